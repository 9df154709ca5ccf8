/*
 * Runs a choice game in which the child drags an option into an answer slot. New data passes
 * through reset, is read into parallel lists, and becomes one cloned question per entry; ParseData
 * then fills in words, pictures and voices while RandomPos shuffles the places. Choice keeps all
 * questions of the run for the result, while Games is the queue still to be played, with the
 * current question in front. onRelease judges a drop and shows the next button; NextCustom puts
 * the option back, moves on or repeats, and ends the run through gameOver. The voice readers find
 * the controller through its shared instance and obey its isPause.
 */
#include "games/choice/choice_game_ctrl.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/media/guide_video.h"
#include "game_kit/media/material_media.h"
#include "games/choice/choice_old_rules.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/collections/collections.h"
#include "utils/log/log.h"

#include <numeric>

namespace pellomar {

namespace {
constexpr const char* kTag = "ChoiceGameCtrl";
constexpr const char* kTemplate = "games/choice/choice_game_old.lua";

/// The sprite table's looks.
enum Look {
    // The values are child positions under the sprite table's node, so they must keep the
    // template's order.
    kLifted = 0,
    kSlotWrong = 1,
    kSlotRight = 2,
    kMarkedAnswer = 3,
    kAtRest = 4,
    kSlotEmpty = 5,
    kNextAfterWrong = 6,
    kNextAfterRight = 7,
};
// setLook refuses indexes from here up, so this has to grow with the list above.
constexpr int kLooks = 8;

// InitGame gives this name to the right slot and its option, and onRelease tells right from wrong
// by it.
constexpr const char* kAnswer = "Answer";
constexpr const char* kAnnounceA = "mp3/Game/ChoiceGame/A.mp3";
constexpr const char* kAnnounceB = "mp3/Game/ChoiceGame/B.mp3";
/// What stands for an option without a reading.
constexpr const char* kNoReading = "0";

constexpr float kLiftScale = 1.2f, kHoverScale = 1.1f;

bool holds(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

RectTransform* rectOf(Node* node) { return node ? RectTransform::of(*node) : nullptr; }

// Null in or an index past the end gives null out, so look-ups can be chained without a test at
// each level.
Node* childAt(Node* node, std::size_t index) {
    return node && index < node->childCount() ? &node->child(index) : nullptr;
}

// Each number is a child position one level deeper: {0, 0, 2} is the third child of the first
// child of the root's first child. One missing level makes the whole result null.
Node* pathOf(Node& root, std::initializer_list<std::size_t> indexes) {
    Node* at = &root;
    for (std::size_t i : indexes) at = childAt(at, i);
    return at;
}

void show(Node* node, bool on) {
    if (node) node->setActive(on);
}

void fadeGraphic(Node* node, float alpha, float seconds) {
    if (Graphic* g = node ? node->get<Graphic>() : nullptr) {
        // A fade still running would go on writing the alpha against the new one, so it is ended
        // first.
        tween::kill(*g);
        tween::fade(*g, alpha, seconds);
    }
}

// Keeps a key that is absent or null apart from one holding an empty string; ParseData treats the
// two differently.
std::optional<std::string> member(const JsonNode& node, const char* key) {
    if (!node[key].exists() || node[key].isNull()) return std::nullopt;
    return node[key].asString();
}

const std::string& orEmpty(const std::optional<std::string>& value) {
    // Static, so the reference returned for a missing value stays valid after the call.
    static const std::string empty;
    return value ? *value : empty;
}

AudioManager& player() { return *AudioManager::Instance(); }
} // namespace

// ---- The question's state

void ChoiceGameState::describe(Type<ChoiceGameState>& type) {
    type.field("state", &ChoiceGameState::state)
        .field("topic_question_voiceurl", &ChoiceGameState::topic_question_voiceurl)
        .field("topic_main_voiceurl", &ChoiceGameState::topic_main_voiceurl)
        .field("topic_voiceurl", &ChoiceGameState::topic_voiceurl);
}

// ---- The controller

void ChoiceGameCtrl::describe(Type<ChoiceGameCtrl>& type) {
    type.field("btn", &ChoiceGameCtrl::btn)
        .field("isGame", &ChoiceGameCtrl::isGame)
        .field("rightClip", &ChoiceGameCtrl::rightClip)
        .field("wrongClip", &ChoiceGameCtrl::wrongClip)
        .field("onechanceClip", &ChoiceGameCtrl::onechanceClip)
        .field("twochanceClip", &ChoiceGameCtrl::twochanceClip)
        .method("VideoRePlay", &ChoiceGameCtrl::VideoRePlay)
        .method("NextCustom", &ChoiceGameCtrl::NextCustom);
}

void ChoiceGameCtrl::onCreated() {
    LittleGameBase::onCreated();
    instance.reset(this);
    // Starts paused: no option can be dragged, the clock stands still and no topic is read out by
    // itself until isPause is cleared.
    isPause = true;
    Node& root = node();
    BGImg.reset(root.find<Image>("BgImg"));
    ResponseArea.reset(root.find("BgImg/ResponseArea"));
    Node* area = root.find("BgImg/BGArea");
    // These parts are found by position, not by name, so reordering the children of BGArea in the
    // template would swap the reactions.
    WrongUI.reset(childAt(area, 1));
    RightUI.reset(childAt(area, 2));
    RightImg.reset(childAt(area, 3));
    LeftImg.reset(childAt(area, 4));
    spriteRenderer.reset(childAt(&root, 0));
    audio.reset(root.get<AudioSource>());
    ChoicePre.reset(root.find("templates/ChoicePre"));
    if (!BGImg || !ResponseArea || !ChoicePre || !spriteRenderer) logError("选择题模板缺少节点..............");
}

void ChoiceGameCtrl::onFirstFrame() {
    // Written only when absent: gameOver sets the key to 0 once a medal was shown, and a later
    // start must not set it back to 1.
    if (!Settings::shared().has(kFirstEnterKey)) Settings::shared().setInt(kFirstEnterKey, 1);
}

void ChoiceGameCtrl::onFrame() {
    // Counts unpaused time while questions remain; the timed score and the result data are worked
    // out from it.
    if (!Games.empty() && !isPause) timer += Time::delta();
    if (Input::keyDown("v")) isPause = true;
    if (Input::keyDown("b")) isPause = false;
}

void ChoiceGameCtrl::InitData(const JsonNode& data) {
    if (inMiniGame) setGameData(data);
    else setData(data);
}

// The order matters: reset still needs the old questions, InitGame needs the data just read, and
// ParseData and RandomPos work on the questions and shuffles InitGame made. setGameData keeps the
// same order and differs in how the data is read.
void ChoiceGameCtrl::setData(const JsonNode& data) {
    reset();
    GetData(data);
    InitGame();
    startRoutine(ParseData(generation_), "ParseData");
    RandomPos();
}

void ChoiceGameCtrl::setGameData(const JsonNode& data) {
    reset();
    GetGameData(data);
    InitGame();
    startRoutine(ParseData(generation_), "ParseData");
    RandomPos();
}

void ChoiceGameCtrl::reset() {
    // A ParseData begun for the older data compares this number with its own and gives up when
    // they differ.
    ++generation_;
    stopRoutine("ParseData");
    stopRoutine("AudioPlay");
    isDrag = true;
    isPause = true;
    hideReactions(false);
    restoreSlotLook();
    // InitState works on the front of Games, so it has to run before clearData empties the queue.
    if (currentQuestion()) InitState();
    // An option still lying in the answer slot goes with its question.
    if (Image* slot = answerSlot())
        while (slot->node().childCount() > 1) destroyNow(slot->node().child(1));
    for (const Ref<Node>& question : Choice) {
        if (!question) continue;
        question->setActive(false);
        destroyNow(*question);
    }
    clearData();
    // A new hand-over is a new run: nothing of the last one is reported again.
    beginRun();
}

void ChoiceGameCtrl::clearData() {
    Choice.clear();
    Games.clear();
    PosTransVectorList.clear();
    random.clear();
    gameData.reset();
    result = ResultDataClass();
    timer = 0;
    RightCount = 0;
    chance = 0;
    tries = {};
    finalScore = 0;
    hovered_ = Ref<Node>();
    // A run refused for bad data must not block the next one; InitGame sets this again if the new
    // data cannot be played either.
    idle_ = false;
}

void ChoiceGameCtrl::GetData(const JsonNode& data) {
    gameData = std::make_unique<ChoiceGameData>();
    guideVideo = guide_video_url;
    gameData->Rate = data["rate"].asInt();
    const JsonNode& list = data["game_data"];
    medalUrl = list[0]["medal_url"].asString();
    readQuestions(list);
    log("选择题数量：" + std::to_string(gameData->count()));
}

void ChoiceGameCtrl::GetGameData(const JsonNode& data) {
    gameData = std::make_unique<ChoiceGameData>();
    guideVideo = guide_video_url;
    // The framework hands the question list over under "game_data" in every form.
    readQuestions(data.isArray() ? data : data["game_data"]);
}

// Adds one element to every list for each question, missing values included, so that one index
// means the same question in all of them. A list left out in one case would shift every later
// question.
void ChoiceGameCtrl::readQuestions(const JsonNode& list) {
    ChoiceGameData& d = *gameData;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonNode& entry = list[i];
        // One entry is one question, taken from the first of its materials.
        const JsonNode& body = entry["material_data"][0];
        const JsonNode& options = body["options"];
        const JsonNode& readings = body["optionAudios"];
        // Past the end there is no value, so a question of two options gets empty C and D. Options
        // after the fourth are counted in OptionCount, but their content is not kept.
        auto option = [&](std::size_t k) -> std::optional<std::string> {
            if (k >= options.size()) return std::nullopt;
            return options[k].asString();
        };
        auto reading = [&](std::size_t k) -> std::optional<std::string> {
            if (k >= readings.size()) return std::nullopt;
            return readings[k].asString();
        };
        d.OptionCount.push_back(static_cast<int>(options.size()));
        d.Answer.push_back(member(body, "answer"));
        d.OptionA.push_back(option(0));
        d.OptionB.push_back(option(1));
        d.OptionC.push_back(option(2));
        d.OptionD.push_back(option(3));
        d.Topic_Main.push_back(member(body, "topic_main"));
        d.Topic_Resqust.push_back(member(body, "topic_request"));
        d.Topic_Voice.push_back(member(body, "topic_voice"));
        d.Topic_Main_Voice.push_back(member(body, "topic_main_voice"));
        d.AClip.push_back(reading(0));
        d.BClip.push_back(reading(1));
        d.Direction.push_back(body["direction"].asInt());
        d.Game_Id.push_back(entry["game_id"].asString());
    }
}

// One bad question refuses the whole set, since InitGame uses the answer index and layout of each
// question without testing them again. An answer index of 2 with two options, for example, is
// refused: valid indexes are 0 and 1.
bool ChoiceGameCtrl::usable() const {
    if (!gameData || gameData->count() == 0) {
        logError("选择题没有题目，游戏不能开始..............");
        return false;
    }
    for (std::size_t i = 0; i < gameData->count(); ++i) {
        const auto answer = ChoiceOldRules::answerIndex(orEmpty(gameData->Answer[i]));
        const auto layout = ChoiceOldRules::layoutFor(gameData->OptionCount[i], gameData->Direction[i]);
        if (!answer || !layout || *answer >= gameData->OptionCount[i]) {
            logError("第" + std::to_string(i) + "题的答案没有对应的选项：" + orEmpty(gameData->Answer[i]) +
                     "，游戏不能开始..............");
            return false;
        }
    }
    return true;
}

void ChoiceGameCtrl::InitGame() {
    if (!usable() || !BGImg || !ChoicePre) {
        // Nothing can be answered: the game stays idle, and the back button still leaves it.
        idle_ = true;
        isDrag = false;
        Choice.clear();
        Games.clear();
        return;
    }
    const ChoiceGameData& d = *gameData;
    for (std::size_t i = 0; i < d.count(); ++i) {
        Node& question = clone(*ChoicePre, &BGImg->node());
        question.setName("Question" + std::to_string(i));
        question.setActive(false);
        // Both values can be dereferenced here because usable() found them present for every
        // question.
        const int k = *ChoiceOldRules::answerIndex(orEmpty(d.Answer[i]));
        const ChoiceOldRules::Layout layout = *ChoiceOldRules::layoutFor(d.OptionCount[i], d.Direction[i]);
        Node* area = childAt(&question, 1);
        // The layout for this number of options and direction becomes the first child, which is
        // where firstLayout, ParseData and RandomPos look for it.
        if (Node* chosen = childAt(area, static_cast<std::size_t>(layout))) chosen->setAsFirstSibling();
        Node* first = childAt(area, 0);
        // Slot and option are both renamed: the option's name decides the judging, the slot's name
        // lets a wrong drop point out the right place. The other options keep their template
        // names, which need "nswer" in them for canDrag.
        if (Node* slot = childAt(first, static_cast<std::size_t>(k))) {
            slot->setName(kAnswer);
            if (Node* option = childAt(slot, 0)) option->setName(kAnswer);
        }
        question.setSiblingIndex(1);
        Choice.emplace_back(&question);
        // The resting places are noted before RandomPos moves anything, as the shuffle deals out
        // exactly these.
        std::vector<glm::vec3> places;
        const std::size_t n = first ? first->childCount() : 0;
        for (std::size_t s = 0; s < n; ++s) {
            const RectTransform* r = rectOf(&first->child(s));
            const glm::vec2 at = r ? r->anchoredPosition() : glm::vec2(0);
            places.emplace_back(at.x, at.y, 0);
        }
        PosTransVectorList.push_back(std::move(places));
        std::vector<int> order(n);
        // A shuffled list of 0 to n-1: slot s will move to place order[s], so no two slots share a
        // place.
        std::iota(order.begin(), order.end(), 0);
        random.push_back(CToolsExtend::S_随机排序(order));
        Games.emplace_back(&question);
        // Every option is a piece the child carries to the answer slot.
        for (std::size_t s = 0; first && s < n; ++s) {
            Node* option = childAt(&first->child(s), 0);
            if (!option) continue;
            // A drag component already on the option is kept, because ChoiceGameDrag also carries
            // the address of the option's voice.
            DropDrag& drag = option->get<DropDrag>() ? *option->get<DropDrag>() : option->add<DropDrag>();
            drag.carryLayer = Ref<Node>(&BGImg->node());
            drag.rules = {.canDrag = bind(this, &ChoiceGameCtrl::canDrag),
                          .lifted = bind(this, &ChoiceGameCtrl::onLifted),
                          .hover = bind(this, &ChoiceGameCtrl::onHover),
                          .judge = bind(this, &ChoiceGameCtrl::onRelease),
                          .settled = bind(this, &ChoiceGameCtrl::onSettled)};
            ClickListener::Get(*option).onClick = bind(this, &ChoiceGameCtrl::onOptionTap);
        }
        // The next button stays hidden until a drop has been judged, and NextCustom does nothing
        // while it is hidden.
        show(childAt(&question, 2), false);
    }
    if (Node* front = currentQuestion()) front->setActive(true);
    if (btn) btn->setActive(!guideVideo.empty());
}

void ChoiceGameCtrl::showPicture(Node* holder, const std::string& url) {
    if (!holder) return;
    holder->setActive(true);
    // The picture may arrive after its question was destroyed. The Ref is then empty and the
    // callback does nothing, where a plain pointer would dangle.
    Ref<Image> image(holder->get<Image>());
    MaterialMedia::picture(mediaSource(url), bind(this, [image](std::shared_ptr<Sprite> picture) {
                               // A picture that could not be had leaves the holder as the template draws it.
                               if (image && picture) image->setSprite(std::move(picture));
                           }));
}

// Fills the questions one after another as a routine. A topic field without a value gives up one
// frame, so the work can stretch over several frames and a new hand-over can fall in between; the
// generation tells whether the questions are still the ones it began with.
Routine ChoiceGameCtrl::ParseData(unsigned generation) {
    if (idle_ || !gameData) co_return;
    for (std::size_t i = 0; i < Choice.size() && i < gameData->count(); ++i) {
        if (generation != generation_) co_return;
        Node* question = Choice[i].get();
        if (!question) continue;
        ChoiceGameState* state = stateOf(question);
        const ChoiceGameData& d = *gameData;
        // The topic's holder keeps words, picture and voice sign as children 0, 1 and 2, and one
        // of them is switched on to suit the value.
        Node* main = pathOf(*question, {0, 0, 2});
        if (const auto& value = d.Topic_Main[i]) {
            switch (ChoiceOldRules::kindOf(*value)) {
            case ChoiceOldRules::MediaKind::Picture: showPicture(childAt(main, 1), *value); break;
            case ChoiceOldRules::MediaKind::Voice:
                show(childAt(main, 2), true);
                if (state) state->topic_question_voiceurl = URLtoLessonPath(*value, false);
                break;
            case ChoiceOldRules::MediaKind::Text:
                if (Node* words = childAt(main, 0)) {
                    words->setActive(true);
                    if (Text* t = words->get<Text>()) t->setText(*value);
                }
                break;
            }
        } else {
            co_await wait::frame();
        }
        if (const auto& value = d.Topic_Main_Voice[i]) {
            if (ChoiceOldRules::isVoice(*value)) {
                show(pathOf(*question, {0, 0, 3}), true);
                if (state) state->topic_main_voiceurl = URLtoLessonPath(*value, false);
            }
        } else {
            co_await wait::frame();
        }
        Node* request = pathOf(*question, {0, 0, 0});
        if (const auto& value = d.Topic_Resqust[i]) {
            // Whatever is not a picture is shown as words here, unlike the main topic, which also
            // knows voices.
            if (ChoiceOldRules::isPicture(*value)) {
                showPicture(childAt(request, 1), *value);
            } else if (Node* words = childAt(request, 0)) {
                words->setActive(true);
                if (Text* t = words->get<Text>()) t->setText(*value);
            }
        } else {
            co_await wait::frame();
        }
        if (const auto& value = d.Topic_Voice[i]) {
            if (ChoiceOldRules::isVoice(*value)) {
                show(pathOf(*question, {0, 0, 1, 0}), true);
                if (state) state->topic_voiceurl = URLtoLessonPath(*value, false);
            }
        } else {
            co_await wait::frame();
        }
        if (generation != generation_) co_return;
        if (state) {
            state->option_voiceurlArr.clear();
            state->option_voiceurlArr.push_back(d.AClip[i] ? URLtoLessonPath(*d.AClip[i], false) : kNoReading);
            state->option_voiceurlArr.push_back(d.BClip[i] ? URLtoLessonPath(*d.BClip[i], false) : kNoReading);
        }
        const int count = d.OptionCount[i];
        Node* first = childAt(childAt(question, 1), 0);
        if (!first || count < 2 || count > 4) continue;
        first->setActive(true);
        // Values go into slots in data order, and the shuffle moves the slots alone. The slot
        // named as the answer therefore holds the right content wherever it ends up.
        const std::optional<std::string>* values[] = {&d.OptionA[i], &d.OptionB[i], &d.OptionC[i], &d.OptionD[i]};
        for (int j = 0; j < count; ++j) {
            Node* option = childAt(childAt(first, static_cast<std::size_t>(j)), 0);
            if (option && *values[j]) fillOption(*option, **values[j]);
        }
    }
}

void ChoiceGameCtrl::fillOption(Node& option, const std::string& value) {
    switch (ChoiceOldRules::kindOf(value)) {
    case ChoiceOldRules::MediaKind::Picture: showPicture(childAt(&option, 1), value); break;
    case ChoiceOldRules::MediaKind::Voice:
        show(childAt(&option, 2), true);
        // The address is kept on the option itself; onOptionTap plays it from there, and an option
        // of words or a picture leaves it untouched.
        if (auto* drag = option.get<ChoiceGameDrag>()) drag->audiourl = URLtoLessonPath(value, false);
        break;
    case ChoiceOldRules::MediaKind::Text:
        if (Node* words = childAt(&option, 0)) {
            words->setActive(true);
            if (Text* t = words->get<Text>()) t->setText(value);
        }
        break;
    }
}

// Moves the slots to shuffled places without touching their names, contents or child order, so
// judging by name is unaffected. With the order {1, 0}, slot 0 goes to the place noted for slot 1,
// and slot 1 to that of slot 0.
void ChoiceGameCtrl::RandomPos() {
    for (std::size_t q = 0; q < Choice.size() && q < random.size(); ++q) {
        Node* question = Choice[q].get();
        Node* first = question ? childAt(childAt(question, 1), 0) : nullptr;
        if (!first) continue;
        const std::vector<int>& order = random[q];
        const std::vector<glm::vec3>& places = PosTransVectorList[q];
        for (std::size_t j = 0; j < first->childCount() && j < order.size(); ++j) {
            const auto p = static_cast<std::size_t>(order[j]);
            if (RectTransform* r = rectOf(&first->child(j)); r && p < places.size())
                r->setAnchoredPosition({places[p].x, places[p].y});
        }
        const RectTransform* slot0 = first->childCount() > 0 ? rectOf(&first->child(0)) : nullptr;
        // The letters belong to the places, not to the options: once the two slots have changed
        // places, slot 0 must read B and slot 1 A. The label is the fourth child of each option.
        if (slot0 && ChoiceOldRules::swapsLabels(static_cast<int>(first->childCount()), slot0->anchoredPosition())) {
            const char* labels[] = {"B", "A"};
            for (std::size_t j = 0; j < 2; ++j)
                if (Text* label = pathOf(first->child(j), {0, 3}) ? pathOf(first->child(j), {0, 3})->get<Text>()
                                                                 : nullptr)
                    label->setText(labels[j]);
        }
        // Remembered for the voice reader, so that what it says after each letter follows the
        // shuffle: with {1, 0}, the reading asked for after the first letter is entry 1.
        if (ChoiceGameState* state = stateOf(question); state && order.size() >= 2) {
            state->randomArr[0] = order[0];
            state->randomArr[1] = order[1];
        }
    }
}

std::string ChoiceGameCtrl::URLtoLessonPath(const std::string& url, bool isMp4) const {
    // The lesson's copy when the loading scene fetched it; a game opened before that reads the address itself.
    return isMp4 ? lessonPath(url, true) : mediaSource(url);
}

Node* ChoiceGameCtrl::currentQuestion() const { return Games.empty() ? nullptr : Games.front().get(); }

ChoiceGameState* ChoiceGameCtrl::stateOf(Node* question) const {
    return question ? question->get<ChoiceGameState>() : nullptr;
}

Node* ChoiceGameCtrl::firstLayout(Node& question) { return childAt(childAt(&question, 1), 0); }

// A missing image or an unknown look leaves the picture as it is. The table's own sprite is
// shared, not copied, and JungleChance depends on that when it recognises a look by its sprite.
void ChoiceGameCtrl::setLook(Image* image, int look) const {
    Node* holder = childAt(spriteRenderer.get(), static_cast<std::size_t>(look));
    Image* source = holder ? holder->get<Image>() : nullptr;
    if (image && source && look >= 0 && look < kLooks) image->setSprite(source->sharedSprite());
}

// Child 0 of this slot is its own graphic, and a dropped option becomes child 1. This is why more
// than one child means that an option is lying in it.
Image* ChoiceGameCtrl::answerSlot() const {
    Node* slot = childAt(childAt(ResponseArea.get(), 0), 0);
    return slot ? slot->get<Image>() : nullptr;
}

void ChoiceGameCtrl::hideReactions(bool reacting) {
    show(RightUI.get(), false);
    show(WrongUI.get(), false);
    show(LeftImg.get(), !reacting);
    show(RightImg.get(), !reacting);
}

// Undoes dropLook on the slot: the empty look comes back and the slot's own graphic fades in
// again.
void ChoiceGameCtrl::restoreSlotLook() {
    Image* slot = answerSlot();
    if (!slot) return;
    setLook(slot, kSlotEmpty);
    fadeGraphic(childAt(&slot->node(), 0), 1, 0.1f);
}

// ---- Dragging and judging

bool ChoiceGameCtrl::canDrag(DropDrag& option) {
    // Matching without the first letter accepts "Answer" as well as "answer". isDrag is off from a
    // judged drop until NextCustom, so a second option cannot be dropped meanwhile.
    return isDrag && !isPause && !idle_ && holds(option.node().name(), "nswer");
}

void ChoiceGameCtrl::onLifted(DropDrag& option) {
    setLook(option.node().get<Image>(), kLifted);
    tween::kill(option.node());
    tween::scale(option.node(), kLiftScale, 0.3f);
    startRoutine(ActUI(Ref<Node>(&option.node())), "ActUI");
    // The answer area takes pointer hits only while an option is carried; onRelease and onSettled
    // switch that off again.
    if (Node* target = childAt(ResponseArea.get(), 0))
        if (Graphic* g = target->get<Graphic>()) g->raycastTarget = true;
}

Routine ChoiceGameCtrl::ActUI(Ref<Node> option) {
    if (!option) co_return;
    tween::scale(*option, kLiftScale, 0.2f);
    co_await wait::seconds(0.2f);
    // The option may have been destroyed during the wait, so the Ref is tested again.
    if (option) tween::scale(*option, 1.f, 0.2f);
}

void ChoiceGameCtrl::onHover(DropDrag&, Node* under) {
    Node* target = childAt(ResponseArea.get(), 0);
    const bool over = target && under && (under == target || under->isChildOf(*target));
    // hovered_ remembers the side the option was on, so the scaling starts on entering and on
    // leaving and not with every move in between.
    if (over && !hovered_) {
        hovered_.reset(target);
        tween::scale(*target, kHoverScale, 0.1f);
    } else if (!over && hovered_) {
        tween::scale(*hovered_, 1.f, 0.1f);
        hovered_ = Ref<Node>();
    }
}

// Judges a release. Off the target, or with an answer already judged, the option goes home at
// rest. Otherwise sound, looks and counters are set for right or wrong, further dragging is
// locked, and the next button appears with a look that JungleChance later reads back.
DropVerdict ChoiceGameCtrl::onRelease(DropDrag& option, Node* under, glm::vec2) {
    tween::scale(option.node(), 1.f, 0.3f);
    if (hovered_) tween::scale(*hovered_, 1.f, 0.3f);
    hovered_ = Ref<Node>();
    Node* target = childAt(ResponseArea.get(), 0);
    if (Graphic* g = target ? target->get<Graphic>() : nullptr) g->raycastTarget = false;
    const bool onTarget = target && under && (under == target || under->isChildOf(*target));
    Image* slot = answerSlot();
    Node* question = currentQuestion();
    if (!onTarget || !slot || !question || !isDrag) {
        setLook(option.node().get<Image>(), kAtRest);
        return DropVerdict::home();
    }
    const bool right = option.node().name() == kAnswer;
    judgedAnswer(right, option.node().name());
    Node* next = childAt(question, 2);
    if (right) {
        // Both the sound source and the voice player are silenced first, so the praise does not
        // sound over a topic being read.
        if (audio) audio->stop();
        player().StopMp3();
        if (audio && rightClip) {
            audio->setClip(rightClip.get());
            audio->play();
        }
        dropLook(option, kSlotRight);
        show(RightUI.get(), true);
        show(LeftImg.get(), false);
        show(RightImg.get(), false);
        isDrag = false;
        if (ChoiceGameState* state = stateOf(question)) state->state = 1;
        ++RightCount;
        // Counted only while chance is still 0, the value a run starts with; JungleChance changes
        // it when a question is played again.
        if (chance == 0) ++tries.firstTry;
        show(next, true);
        setLook(next ? next->get<Image>() : nullptr, kNextAfterRight);
    } else {
        if (audio && wrongClip) {
            audio->setClip(wrongClip.get());
            audio->play();
        }
        dropLook(option, kSlotWrong);
        ++tries.wrong;
        show(WrongUI.get(), true);
        show(LeftImg.get(), false);
        show(RightImg.get(), false);
        const int n = static_cast<int>(Choice.size());
        // In runs of one or two questions a voice tells the tries left. The present chance is
        // handed over by value, before JungleChance counts this miss.
        if (n <= 2) {
            stopRoutine("AudioPlay");
            startRoutine(AudioPlay(chance), "AudioPlay");
        }
        // The right option is still in its slot after a wrong drop; its slot shakes and the option
        // gets the marked look to show the child the answer.
        if (Node* first = firstLayout(*question))
            for (std::size_t s = 0; s < first->childCount(); ++s) {
                Node& each = first->child(s);
                if (each.name() != kAnswer) continue;
                tween::shakeScale(each, 0.5f, 0.2f, 10);
                setLook(childAt(&each, 0) ? childAt(&each, 0)->get<Image>() : nullptr, kMarkedAnswer);
            }
        isDrag = false;
        show(next, true);
        setLook(next ? next->get<Image>() : nullptr, kNextAfterWrong);
    }
    // Being placed makes the option a child of the answer slot, where InitState and NextCustom
    // look for it.
    return DropVerdict::place(slot->node(), {0, 0});
}

// The slot's look now carries the verdict, so the option and the slot's own graphic fade out. The
// slot is used untested: onRelease has made sure it exists. An option with four children has its
// letter last, and that fades as well.
void ChoiceGameCtrl::dropLook(DropDrag& option, int slotLook) {
    Image* slot = answerSlot();
    fadeGraphic(childAt(&slot->node(), 0), 0, 0.5f);
    setLook(slot, slotLook);
    fadeGraphic(&option.node(), 0, 0.1f);
    if (option.node().childCount() == 4) fadeGraphic(&option.node().child(3), 0, 0.1f);
}

void ChoiceGameCtrl::onSettled(DropDrag& option, DropEnd end) {
    // An option placed in the slot is left alone, as dropLook has already dressed it.
    if (end == DropEnd::Home) {
        // Also a release in a pause: the option is back in its slot, at rest.
        setLook(option.node().get<Image>(), kAtRest);
        tween::scale(option.node(), 1.f, 0.2f);
        if (Node* target = childAt(ResponseArea.get(), 0))
            if (Graphic* g = target->get<Graphic>()) g->raycastTarget = false;
    }
}

void ChoiceGameCtrl::onOptionTap(Node& option) {
    auto* drag = option.get<ChoiceGameDrag>();
    if (drag && !drag->audiourl.empty()) player().PlayMp3(drag->audiourl, {}, {}, 1);
}

Routine ChoiceGameCtrl::AudioPlay(int chanceBefore) {
    player().StopMp3();
    // Waits for the length of the clip now set, which is the wrong-answer sound where there is
    // one, so the voice follows it and does not cut it off. Without a clip the wait is 0.
    const float wait = audio && audio->clip() ? audio->clip()->length() : 0.f;
    co_await wait::seconds(wait);
    const auto left = ChoiceOldRules::triesLeftAfterWrong(static_cast<int>(Choice.size()), chanceBefore);
    AudioClip* voice = left == ChoiceOldRules::TriesLeft::Two   ? twochanceClip.get()
                       : left == ChoiceOldRules::TriesLeft::One ? onechanceClip.get()
                                                                : nullptr;
    if (audio && voice) {
        audio->setClip(voice);
        audio->play();
    }
}

// ---- The next button

void ChoiceGameCtrl::NextCustom() {
    Node* question = currentQuestion();
    if (!question || idle_) return;
    Node* next = childAt(question, 2);
    // A visible button means the current question has been judged. InitState hides it again, so a
    // second tap cannot skip a question.
    if (!next || !next->activeSelf()) return;
    player().StopMp3();
    stopRoutine("AudioPlay");
    isDrag = true;
    hideReactions(false);
    if (audio && audio->isPlaying()) {
        audio->stop();
        audio->setClip(nullptr);
    }
    restoreSlotLook();
    if (Image* slot = answerSlot(); slot && slot->node().childCount() > 1) {
        Node& lying = slot->node().child(1);
        // Brings back the letter that dropLook faded; the option's own image is restored in
        // InitState.
        if (lying.childCount() == 4) fadeGraphic(&lying.child(3), 1, 0.1f);
    }
    // As a game each question is played once, right or wrong, and the end score comes from right
    // answers, time and number of questions. Otherwise JungleChance decides whether the question
    // is repeated.
    if (isGame) {
        question->setActive(false);
        // Has to come before pop_front, because it resets whichever question is in front.
        InitState();
        Games.pop_front();
        if (Games.empty()) {
            finalScore = ChoiceOldRules::timedScore(RightCount, timer, static_cast<int>(Choice.size()));
            Log::E(kTag, "finalScore: " + std::to_string(finalScore), false);
            gameOver(0, finalScore, 0, 0, 0, 0, ResultData());
        }
    } else {
        JungleChance();
    }
    // This is the next question, or the same one when JungleChance granted another try. After the
    // last one the queue is empty and nothing is shown.
    if (Node* front = currentQuestion()) {
        front->setActive(true);
        // The question reads itself again, with its options.
        for (choiceGameAud* reader : front->getAllInChildren<choiceGameAud>(true)) reader->isplay = false;
    }
}

// Puts the current question back as it was before the drop. The slot without children is the one
// the option left, so the option lying in the answer slot returns there; once it has moved, the
// answer slot has a single child and no other empty slot can claim it.
void ChoiceGameCtrl::InitState() {
    Node* question = currentQuestion();
    if (!question) return;
    show(childAt(question, 2), false);
    Node* first = firstLayout(*question);
    Image* slot = answerSlot();
    for (std::size_t s = 0; first && s < first->childCount(); ++s) {
        Node& each = first->child(s);
        if (each.childCount() == 0 && slot && slot->node().childCount() > 1) {
            Node& option = slot->node().child(1);
            option.setParent(&each, false);
            if (RectTransform* r = rectOf(&option)) r->setAnchoredPosition({0, 0});
            option.transform().setLocalScale({1, 1, 1});
            if (Image* image = option.get<Image>()) {
                // The fade begun by dropLook may still be running and would pull the alpha down
                // again after it is set to 1.
                tween::kill(*image);
                setLook(image, kAtRest);
                image->setColor(image->color().withAlpha(1));
            }
        }
        // Also takes away the mark that a wrong drop put on the right option.
        if (each.name() == kAnswer && each.childCount() > 0) setLook(each.child(0).get<Image>(), kAtRest);
    }
}

// Decides what follows a judged question outside the timed game. Whether the drop was right is
// read from the next button's sprite, so the two looks of that button must have different sprites
// and onRelease must have set one.
void ChoiceGameCtrl::JungleChance() {
    const int n = static_cast<int>(Choice.size());
    Node* question = currentQuestion();
    if (!question) return;
    Node* next = childAt(question, 2);
    Image* nextLook = next ? next->get<Image>() : nullptr;
    Node* rightLook = childAt(spriteRenderer.get(), kNextAfterRight);
    const bool right = nextLook && rightLook && rightLook->get<Image>() &&
                       nextLook->sprite() == rightLook->get<Image>()->sprite();
    log(std::to_string(n) + "asaaaa");
    const ChoiceOldRules::PlayStep step = ChoiceOldRules::playStep(
        n, static_cast<int>(Games.size()), right, chance, RightCount, static_cast<float>(gameData ? gameData->Rate : 0));
    question->setActive(false);
    InitState();
    chance = step.chance;
    // With another try granted, the question stays in front and NextCustom shows it afresh.
    if (!step.again) Games.pop_front();
    if (n == 2 && !step.again) log(right ? "局数为二，第一句通关成功" : "局数为二，第一句通关失败");
    if (n >= 3) log(std::to_string(RightCount) + " " + std::to_string(RightCount * 100.f / n) + ";;;;;;;;");
    if (!step.over) return;
    if (n == 1) log(step.status == 0 ? "局数为一，通关成功" : "局数为一，通关失败");
    else if (n == 2) log("局数为2，答对" + std::to_string(RightCount));
    else log(std::to_string(n - RightCount) + " " + std::to_string(RightCount) + "-------局数大于三，通关成功");
    // Emptying the queue stops the clock, and NextCustom then finds no question to show.
    Games.clear();
    isDrag = false;
    gameOver(step.status, step.score, 0, step.passCut, step.allCut, 0, ResultData());
}

// ---- Results

std::string ChoiceGameCtrl::ResultData() {
    // One number per question in the order of Choice, which unlike Games still holds the questions
    // already played; 1 marks those answered right.
    std::vector<int> states;
    for (const Ref<Node>& question : Choice) {
        ChoiceGameState* state = stateOf(question.get());
        states.push_back(state ? state->state : 0);
    }
    result = ChoiceOldRules::result(timer, states);
    return result.toJson();
}

void ChoiceGameCtrl::gameOver(int status, int score, int, int passCut, int allCut, int,
                              const std::string& jsonData) {
    // Filled in before endStatus and endVerdict read the tries. endStatus may turn a pass into
    // another status, so everything below uses the adjusted value.
    tries.items = static_cast<int>(Choice.size());
    // Right in the end only by trying again, or no more often at once than guessing gets, as a child who guesses
    // is: not passed.
    status = ChoiceOldRules::endStatus(status, tries, guessShare());
    Settings& settings = Settings::shared();
    // A medal the host cannot show is not waited for: the pass is reported at once.
    if (status == 0 && !medalUrl.empty() && settings.getInt(kFirstEnterKey, 0) == 1 && onMedalResultCallback) {
        onMedalResultCallback(medalUrl, bind(this, &ChoiceGameCtrl::ShowResult));
        settings.setInt(kFirstEnterKey, 0);
        return;
    }
    report(status, score, passCut, allCut, 0, jsonData);
}

// Handed to the host for a passed run alone, hence the fixed pass values. The result data is built
// when the host calls back.
void ChoiceGameCtrl::ShowResult() { report(0, 100, 1, 1, 6, ResultData()); }

void ChoiceGameCtrl::report(int status, int score, int passCut, int allCut, int mode, const std::string& jsonData) {
    GameResult out(ResultChannel::Numbers);
    out.info.status = status;
    out.info.score = score;
    out.info.passCut = passCut;
    out.info.allCut = allCut;
    out.info.mode = mode;
    out.info.jsonData = jsonData;
    out.info.showIntegralTime = -1;
    out.verdict = ChoiceOldRules::endVerdict(status, RightCount, tries, guessShare());
    LittleGameBase::report(std::move(out));
}

float ChoiceGameCtrl::guessShare() const { return gameData ? guessShareOf(gameData->OptionCount) : 0.f; }

void ChoiceGameCtrl::VideoRePlay() {
    if (guideVideo.empty()) return;
    // Paused before the video starts, with the voice stopped too, so that neither runs on
    // underneath it.
    BranchPause();
    player().StopMp3();
    Log::E(kTag, "PlayProfileVideo_____" + guideVideo, false);
    playGuideVideo(*this, guideVideo, "ChoiceGameCtrl.BranchPlay");
}

// The game comes back inactive, and the caller has to show it. Null means the template's root has
// no controller.
ChoiceGameCtrl* ChoiceGameCtrl::Create() {
    Node& made = TemplateLibrary::global().instantiate(kTemplate);
    made.setActive(false);
    auto* controller = made.get<ChoiceGameCtrl>();
    if (controller) controller->isAlone = false;
    return controller;
}

// ---- The option

void ChoiceGameDrag::describe(Type<ChoiceGameDrag>& type) { type.field("audiourl", &ChoiceGameDrag::audiourl); }

void ChoiceGameDrag::onFirstFrame() { originTrans.reset(node().parent()); }

// ---- The next button

void ChoiceGameNextCustom::describe(Type<ChoiceGameNextCustom>&) {}

void ChoiceGameNextCustom::onFirstFrame() {
    ClickListener::Get(node(), 0.3f).onClick = bind(this, [](Node&) {
        // The game is looked up at each tap and not stored, so a tap after it is gone does
        // nothing.
        if (ChoiceGameCtrl* game = ChoiceGameCtrl::instance.get()) game->NextCustom();
    });
}

// ---- The voice readers

void choiceGameAud::describe(Type<choiceGameAud>& type) { type.field("isplay", &choiceGameAud::isplay); }

void choiceGameAud::onCreated() {}

void choiceGameAud::onFirstFrame() {
    instance.reset(this);
    ClickListener::Get(node()).onClick = bind(this, [this](Node&) { Play(); });
}

namespace {
// Searches upwards from the button, so each reader works with the voices of the question it
// belongs to.
ChoiceGameState* questionStateAbove(const Node& node) { return node.getInParent<ChoiceGameState>(); }
} // namespace

// Starts the spoken topic by asking every frame whether it may. The address stays empty until
// ParseData has filled it in, and the player may be busy with another sound, so a single attempt
// at the start could miss its moment.
void choiceGameAud::onFrame() {
    ChoiceGameCtrl* game = ChoiceGameCtrl::instance.get();
    if (!game) return;
    ChoiceGameState* state = questionStateAbove(node());
    if (game->isPause) {
        // Only a reader that has started silences the sound. isplay stays set through the pause,
        // so the topic does not begin again afterwards until NextCustom clears it.
        if (isplay) {
            player().StopMp3();
            if (game->audio) game->audio->stop();
        }
        return;
    }
    if (isplay || player().isPlaying() || node().name() != "Topic_Voice" || !state || state->topic_voiceurl.empty())
        return;
    isplay = true;
    player().PlayMp3(state->topic_voiceurl, {}, bind(this, [this] { readOptions(0); }), 1);
}

// Speaks a chain in which the end of each sound starts the next step: letter A, its reading,
// letter B, its reading, then step 4 ends it. A missing first reading drops the whole chain, and
// an empty address stops it at that step.
void choiceGameAud::readOptions(int step) {
    ChoiceGameState* state = questionStateAbove(node());
    if (!state || state->option_voiceurlArr.empty() || state->option_voiceurlArr[0] == kNoReading) return;
    const std::vector<std::string>& readings = state->option_voiceurlArr;
    // A question of three or four options can place slot 0 or 1 past the two readings there are.
    auto reading = [&](int slot) { return ChoiceOldRules::optionReading(readings, state->randomArr[slot]); };
    std::string next;
    switch (step) {
    case 0: next = packagedFile(kAnnounceA); break;
    case 1: next = reading(0); break;
    case 2: next = packagedFile(kAnnounceB); break;
    case 3: next = reading(1); break;
    default: return;
    }
    if (next.empty()) return;
    player().PlayMp3(next, {}, bind(this, [this, step] { readOptions(step + 1); }), 1);
}

void choiceGameAud::Play() {
    ChoiceGameCtrl* game = ChoiceGameCtrl::instance.get();
    // Every reader listens for taps, but just the node of this name answers them.
    if (!game || game->isPause || node().name() != "Topic_Main_Voice") return;
    ChoiceGameState* state = questionStateAbove(node());
    if (state && !state->topic_main_voiceurl.empty()) player().PlayMp3(state->topic_main_voiceurl, {}, {}, 1);
}

// ---- The main topic's voice button

void ChoiceGameAudioPlay::describe(Type<ChoiceGameAudioPlay>&) {}

void ChoiceGameAudioPlay::onCreated() { ClickListener::Get(node()).onClick = bind(this, [this](Node&) { Play(); }); }

void ChoiceGameAudioPlay::setPlaying(bool on) {
    // onFrame may call this every frame, so an unchanged state must not restart the pulse.
    if (on == playing_) return;
    playing_ = on;
    // The pulse loops without end and can be at any size when stopped, so it is ended and the
    // scale set back to 1.
    tween::kill(node());
    node().transform().setLocalScale({1, 1, 1});
    if (on) tween::scale(node(), 1.12f, 0.35f).loops(-1, LoopType::Yoyo);
}

void ChoiceGameAudioPlay::Play() {
    ChoiceGameCtrl* game = ChoiceGameCtrl::instance.get();
    if (!game || game->isPause) return;
    ChoiceGameState* state = questionStateAbove(node());
    if (!state || state->topic_question_voiceurl.empty()) return;
    setPlaying(true);
    // The returned handle lets onFrame tell this voice from any other sound the shared player has
    // moved on to.
    voice_ = player().PlayMp3(state->topic_question_voiceurl, {}, bind(this, [this] { setPlaying(false); }), 1);
}

void ChoiceGameAudioPlay::onFrame() {
    ChoiceGameCtrl* game = ChoiceGameCtrl::instance.get();
    if (game && game->isPause) setPlaying(false);
    // Another sound (an answer, an option's reading) cuts the voice off, and its end never comes.
    if (playing_ && !player().isPlaying(voice_)) setPlaying(false);
}

} // namespace pellomar
