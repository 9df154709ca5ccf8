/*
 * Runs a quiz in which each question shows two picture options and an OK button that judges the
 * chosen one. InitData turns the data into choiceDatas and shows the first question; from there
 * onOptionClick stores a choice, onConfirm judges it, and next asks nextLiteracyQuestion which
 * question follows, until there is none and gameEnd reports. The option nodes are reused by every
 * question, so showQuestion has to undo all marks, colours and listeners of the one before.
 * Pictures and sounds finish later than they are asked for, and questionSerial tells their
 * callbacks whether their question is still showing.
 */
#include "games/literacy/literacy_class_selection.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/material_media.h"
#include "platform/audio/audio_clip.h"
#include "platform/data/json.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/layout.h"
#include "ui/input/click_listener.h"

namespace pellomar {

namespace {

constexpr int kGameType = 25;
constexpr int kInfoToast = 1;
constexpr float kPulseScale = 1.3f;
constexpr float kPulseSeconds = 1;
constexpr float kNextDelay = 1;
// Sets both the number of entries in each choiceItemArr and the number of option nodes shown, so
// showQuestion can index one by the other.
constexpr int kShownOptions = 2;

// Takes the digits without the leading #, which is added here for the parser.
Color hexColor(const char* rgba) {
    Color c{1, 1, 1, 1};
    Color::parse(std::string("#") + rgba, c);
    return c;
}
const char* const kRight = "98FF8BFF";
const char* const kWrong = "FF8787FF";
const char* const kWhite = "FFFFFFFF";

void paint(Node* node, const char* rgba) {
    if (Graphic* g = node ? node->get<Graphic>() : nullptr) g->setColor(hexColor(rgba));
}

/// Puts an option's right or wrong mark up, or both away.
void mark(Node* option, std::optional<bool> right) {
    if (!option) return;
    // An empty optional equals neither true nor false, so nullopt hides both marks.
    if (Node* tick = option->find("right")) tick->setActive(right == true);
    if (Node* cross = option->find("wrong")) cross->setActive(right == false);
}

// Gives the fitter the picture's own shape: 400 by 200 makes a ratio of 2. A picture without width
// or height is left out, which also avoids dividing by zero.
void fitPicture(Image& image, const Sprite& picture) {
    const Rect px = picture.rect();
    if (auto* fitter = image.node().get<AspectRatioFitter>(); fitter && px.width > 0 && px.height > 0)
        fitter->aspectRatio = px.width / px.height;
}

} // namespace

void LiteracyClassSelection::describe(Type<LiteracyClassSelection>& type) {
    type.field("audioToggle", &LiteracyClassSelection::audioToggle)
        .field("audioBtn", &LiteracyClassSelection::audioBtn)
        .field("choiceParent", &LiteracyClassSelection::choiceParent)
        .field("okBtn", &LiteracyClassSelection::okBtn)
        .field("bgImage", &LiteracyClassSelection::bgImage)
        .field("bg2Image", &LiteracyClassSelection::bg2Image)
        .field("rightAudioClip", &LiteracyClassSelection::rightAudioClip)
        .field("errorAudioClip", &LiteracyClassSelection::errorAudioClip)
        .method("getResultData", &LiteracyClassSelection::getResultData);
}

void LiteracyClassSelection::onCreated() {
    LittleGameBase::onCreated();
    if (okBtn) {
        // The pulse is started once and loops without end; afterwards the button is only shown and
        // hidden.
        nextBtnTween = tween::scale(okBtn->node(), kPulseScale, kPulseSeconds).loops(-1, LoopType::Yoyo);
        okBtn->node().setActive(false);
    }
}

LiteracyClassSelection* LiteracyClassSelection::Create() {
    return LittleGameAssets::instantiateGame<LiteracyClassSelection>(kGameType);
}

std::string LiteracyClassSelection::ConvertLessionUrl(const std::string& url) {
    return url.empty() ? std::string() : MaterialMedia::lessonPath(url);
}

// Null when the index lies outside the list, as with an empty quiz. Callers test for it before
// touching a question.
LiteracyClassSelection::ChoiceData* LiteracyClassSelection::current() {
    const int i = passes_.currentIndex;
    return i >= 0 && i < static_cast<int>(choiceDatas.size()) ? &choiceDatas[static_cast<std::size_t>(i)] : nullptr;
}

// ---- Data.

void LiteracyClassSelection::InitData(const JsonNode& data) {
    // Stops a next() still waiting from an earlier quiz, which would otherwise advance the new
    // one. The state is cleared before the data is tested, so unusable data leaves an empty list,
    // and BranchPlay refuses to start on that.
    stopRoutines();
    judging = false;
    choiceDatas.clear();
    passes_ = {};
    totalTime = 0;
    if (data.isNull() || !data.exists()) {
        PanelManager::Instance().ShowToast(kInfoToast, "数据为空。。", node().parent());
        return;
    }
    gameId = inMiniGame ? std::string() : game_id;
    // A stand-alone mini-game is handed the entries themselves.
    const JsonNode& entries = inMiniGame || data.isArray() ? data : data["game_data"];
    // Only the first material of the first entry is read.
    const JsonNode& quiz = entries[0]["material_data"][0];
    isLiteracyClass = quiz["isSuyangLesson"].asBool();
    for (const LiteracyGroup& group : readLiteracyGroups(quiz["groupArr"])) {
        ChoiceData data;
        data.id = group.id;
        data.title = group.title;
        data.img_url = group.bg;
        data.audio_url = group.contentAudio;
        data.rightAnswerIndex = group.answer;
        for (int k = 0; k < kShownOptions; ++k) {
            // A group may lack an option; empty texts then take its place, so each question still
            // has two items.
            const LiteracyOption* option = chosenOption(group, k);
            data.choiceItemArr.push_back({std::to_string(k), option ? option->img : "", option ? option->audio : "", {}, {}, {}});
        }
        choiceDatas.push_back(std::move(data));
    }
    if (choiceDatas.empty()) {
        logError("no questions");
        PanelManager::Instance().ShowToast(kInfoToast, "数据为空。。", node().parent());
        return;
    }
    if (audioBtn) {
        if (Node* tip = audioBtn->find("tip")) tip->setActive(true);
        ClickListener::Get(*audioBtn, 0).onClick = bind(this, &LiteracyClassSelection::onContentSoundClick);
    }
    if (okBtn) ClickListener::Get(okBtn->node(), 0).onClick = bind(this, &LiteracyClassSelection::onConfirm);
    // Called after the listeners are set. If play has not begun, the question's sound waits for
    // BranchPlay.
    showQuestion(0);
}

// Puts a question on the screen from scratch, also when the same one comes round again: the choice
// is cleared, while clickTimes is kept and goes on counting.
void LiteracyClassSelection::showQuestion(int index) {
    passes_.currentIndex = index;
    ChoiceData* q = current();
    if (!q) return;
    titleAudioIsPlay = false;
    judging = false;
    // Each showing gets its own number, which the callbacks below keep a copy of. A picture
    // requested under serial 3 that arrives under serial 4 is dropped and does not land in the
    // wrong question.
    const int serial = ++questionSerial;
    if (q->img_url.empty()) {
        if (bgImage) bgImage->node().setActive(false);
        if (bg2Image) bg2Image->node().setActive(true);
    } else {
        if (bg2Image) bg2Image->node().setActive(false);
        if (bgImage) {
            bgImage->node().setActive(true);
            Ref<Image> target = bgImage;
            MaterialMedia::picture(MaterialMedia::source(q->img_url),
                                   bind(this, [this, target, serial](std::shared_ptr<Sprite> picture) {
                                       if (serial != questionSerial || !target || !picture) return;
                                       fitPicture(*target, *picture);
                                       target->setSprite(std::move(picture));
                                   }));
        }
    }
    if (audioBtn) {
        // The listen button needs both a sound and a literacy-class quiz. The automatic playing
        // further down depends on the sound alone.
        const bool offer = !q->audio_url.empty() && isLiteracyClass;
        if (offer && audioToggle) audioToggle->setIsOn(false);
        audioBtn->setActive(offer);
    }
    if (choiceParent) {
        for (std::size_t i = 0; i < choiceParent->childCount(); ++i) {
            Node& child = choiceParent->child(i);
            if (i >= kShownOptions) {
                child.setActive(false);
                continue;
            }
            ChoiceItem& item = q->choiceItemArr[i];
            item.itemObj.reset(&child);
            item.imgBg.reset(child.get<Image>());
            Node* mark = child.find("Image");
            item.imgBg1.reset(mark ? mark->get<Image>() : nullptr);
            q->currentSelect = -1;
            paint(mark, kWhite);
            paint(&child, kWhite);
            // The qualified name is needed because the local variable mark hides the function.
            pellomar::mark(&child, std::nullopt);
            child.setActive(true);
            // The images are set by hand to the unchosen look, because the toggle is switched off
            // below without telling its listeners.
            if (item.imgBg) item.imgBg->setEnabled(true);
            if (item.imgBg1) item.imgBg1->setEnabled(false);
            if (auto* toggle = child.get<Toggle>()) {
                // In one group the option chosen last is the only one shown chosen, as it is the one OK judges.
                if (auto* group = choiceParent->get<ToggleGroup>()) toggle->setGroup(group);
                toggle->setIsOnWithoutNotify(false);
                // The node still carries the listener of the question shown before, so the list is
                // emptied; otherwise one more would be added with each question.
                toggle->onValueChanged.clear();
                Ref<Image> plain = item.imgBg, chosen = item.imgBg1;
                toggle->onValueChanged.add(bind(this, [plain, chosen](bool on) {
                    if (plain) plain->setEnabled(!on);
                    if (chosen) chosen->setEnabled(on);
                }));
            }
            if (Node* picture = child.find("mask/Image"); picture && picture->get<Image>()) {
                Ref<Image> target(picture->get<Image>());
                // Clears the former question's picture, which would otherwise stay visible until
                // the new one has loaded, or for good if this option has none.
                target->setSprite(nullptr);
                if (!item.imgUrl.empty())
                    MaterialMedia::picture(MaterialMedia::source(item.imgUrl),
                                           bind(this, [this, target, serial](std::shared_ptr<Sprite> p) {
                                               if (serial != questionSerial || !target || !p) return;
                                               fitPicture(*target, *p);
                                               target->setSprite(std::move(p));
                                           }));
            }
            const int option = static_cast<int>(i);
            ClickListener::Get(child, 0).onClick = bind(this, [this, option](Node&) { onOptionClick(option); });
        }
    }
    // Covers the questions after the first, which appear while play is running.
    if (isPlaying) playContentSound();
    if (okBtn) {
        okBtn->node().setActive(false);
        // onConfirm switched the button off; it is made usable again but stays hidden until an
        // option is chosen.
        okBtn->setInteractable(true);
    }
}

void LiteracyClassSelection::playContentSound() {
    ChoiceData* q = current();
    if (!q || q->audio_url.empty()) return;
    const int serial = questionSerial;
    // The callback notes that the sound has been played, provided the question is unchanged. Until
    // then BranchPlay starts it again after a pause.
    AudioManager::Instance()->PlayMp3(MaterialMedia::source(q->audio_url), {}, bind(this, [this, serial] {
                                          if (serial == questionSerial) titleAudioIsPlay = true;
                                      }));
}

void LiteracyClassSelection::onContentSoundClick(Node&) {
    ChoiceData* q = current();
    if (!isPlaying || !q) return;
    if (Node* tip = audioBtn ? audioBtn->find("tip") : nullptr) tip->setActive(false);
    if (!q->audio_url.empty()) AudioManager::Instance()->PlayMp3(MaterialMedia::source(q->audio_url));
}

// Choosing is closed between OK and the next question, so the judged choice cannot change while
// its result is on show.
void LiteracyClassSelection::onOptionClick(int option) {
    ChoiceData* q = current();
    if (!isPlaying || !q || judging || option < 0 || option >= static_cast<int>(q->choiceItemArr.size())) return;
    ChoiceItem& item = q->choiceItemArr[static_cast<std::size_t>(option)];
    // Sets the toggle on and does not flip it, so a second tap on the same option keeps it chosen.
    if (Toggle* toggle = item.itemObj ? item.itemObj->get<Toggle>() : nullptr) toggle->setIsOn(true);
    q->currentSelect = option;
    if (okBtn) okBtn->node().setActive(true);
    if (!item.audio_url.empty()) {
        // Silences the sound now playing, so that it does not run under the option's own.
        AudioManager::Instance()->StopMp3();
        AudioManager::Instance()->PlayAnswerMdMp3(MaterialMedia::source(item.audio_url), true);
    }
}

// Judges the stored choice once: the button is made unusable at the first press, and later presses
// stop at the guard until showQuestion restores it.
void LiteracyClassSelection::onConfirm(Node&) {
    ChoiceData* q = current();
    if (!isPlaying || !q || !okBtn || !okBtn->interactable() || q->currentSelect == -1) return;
    AudioManager::Instance()->StopMp3();
    judging = true;
    okBtn->setInteractable(false);
    // Counts judged tries for the result: one wrong answer and then a right one for the same
    // question make 2.
    q->clickTimes += 1;
    const std::size_t chosen = static_cast<std::size_t>(q->currentSelect);
    Node* chosenNode = q->choiceItemArr[chosen].itemObj.get();
    const bool right = literacyChoiceRight(q->rightAnswerIndex, q->currentSelect);
    judgedAnswer(right, "option " + std::to_string(q->currentSelect + 1));
    if (right) {
        paint(chosenNode ? chosenNode->find("Image") : nullptr, kRight);
        mark(chosenNode, true);
        if (rightAudioClip) AudioManager::Instance()->Play(rightAudioClip.get());
    } else {
        paint(chosenNode, kWrong);
        paint(chosenNode ? chosenNode->find("Image") : nullptr, kWrong);
        mark(chosenNode, false);
        const int answer = q->rightAnswerIndex;
        // An answer index outside the options, such as -1, has no node to highlight, so only the
        // chosen option is marked.
        if (answer >= 0 && answer < static_cast<int>(q->choiceItemArr.size())) {
            Node* rightNode = q->choiceItemArr[static_cast<std::size_t>(answer)].itemObj.get();
            paint(rightNode, kRight);
            mark(rightNode, true);
        }
        // Recorded before next() runs, since nextLiteracyQuestion picks the following question
        // from passes_.
        passes_.errorIndexList.push_back(passes_.currentIndex);
        if (errorAudioClip) AudioManager::Instance()->Play(errorAudioClip.get());
    }
    // The wait leaves the colours and marks visible for a second before showQuestion wipes them.
    // The object is passed as a parameter, since a lambda capture would not outlive this
    // statement.
    startRoutine([](LiteracyClassSelection* self) -> Routine {
        co_await wait::seconds(kNextDelay);
        self->next();
    }(this));
}

void LiteracyClassSelection::next() {
    const std::optional<int> question = nextLiteracyQuestion(passes_, static_cast<int>(choiceDatas.size()));
    if (question) showQuestion(*question);
    else gameEnd();
}

// ---- The end.

std::string LiteracyClassSelection::getResultData() const {
    // Two parallel lists in question order: the option last chosen and the number of judged tries.
    std::vector<int> resultArr, accuracyArr;
    for (const ChoiceData& q : choiceDatas) {
        resultArr.push_back(q.currentSelect);
        accuracyArr.push_back(q.clickTimes);
    }
    return literacyResultJson(totalTime, kGameType, {gameId, inMiniGame ? 1 : 0},
                              {{"resultArr", resultArr}, {"accuracyArr", accuracyArr}});
}

void LiteracyClassSelection::gameEnd() {
    // Stops the time count first, so totalTime stays fixed from here on.
    isPlaying = false;
    const int asked = static_cast<int>(choiceDatas.size());
    std::vector<LiteracyAnswered> answered;
    // Each question hands over its tries and whether it has no right answer at all, marked by the
    // index -1.
    for (const ChoiceData& q : choiceDatas) answered.push_back({q.clickTimes, q.rightAnswerIndex == -1});
    const LiteracyChoiceEnd end = literacyChoiceEnd(answered);
    log("the quiz ends: " + std::to_string(asked) + " questions, " + std::to_string(end.verdict.stars) + " stars");
    OnResultCallback(end.status, 0, 0, 0, asked, 0, getResultData(), "", -1, 0, end.verdict);
}

// ---- Play and pause.

void LiteracyClassSelection::onFrame() {
    // Paused time is left out of the total.
    if (isPlaying) totalTime += Time::delta();
}

void LiteracyClassSelection::BranchPlay() {
    // Play does not start without questions, nor again once this run has been reported.
    if (choiceDatas.empty() || reportedThisRun()) return;
    isPlaying = true;
    if (!titleAudioIsPlay) playContentSound();
}

// Stops the sound but leaves titleAudioIsPlay alone: a question sound cut short starts over on
// resume, and one already finished stays silent.
void LiteracyClassSelection::BranchPause() {
    isPlaying = false;
    AudioManager::Instance()->StopMp3();
    if (audioToggle) audioToggle->setIsOn(false);
}

} // namespace pellomar
