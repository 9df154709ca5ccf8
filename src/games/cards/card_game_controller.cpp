/*
 * Runs a card game in which the child judges the top card of a pile by swiping left or right, one
 * pile a stage. setup() clears the old game, builds the stages and starts loading their media one
 * item at a time; onFrame() then turns presses and releases into swipes. judge() closes input
 * through isDrag, and takeTopCard() opens it again after the feedback, deals wrongly judged cards
 * again and moves to the next stage. The timers that advance the game and the media queue carry
 * the run number they began in, so that a restart leaves them without effect.
 */
#include "games/cards/card_game_controller.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/material_media.h"
#include "game_kit/media/spoken_words.h"
#include "game_kit/panels/own_end_card.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace pellomar {

using namespace Cards;

namespace {
constexpr const char* kCardTemplate = "games/cards/card.lua";
constexpr const char* kStageTemplate = "games/cards/custom_pre.lua";
// Shared by the mark, the passing message and the wait before a judged card moves on, so that the
// three end together.
constexpr float kJudgedSeconds = 1;
constexpr float kUprightSeconds = 0.3f;
constexpr float kRevealSeconds = 0.6f;
constexpr float kResetSeconds = 0.5f;
/// The last mark is seen before the end card covers the pile.
constexpr float kEndCardWait = 1.2f;
/// The tilt under the finger, held to a lean: the angle times the speed would turn the card round and round.
constexpr float kTiltLimit = 20;
/// Each card lies a little off the one under it, so that the pile looks like one.
constexpr glm::vec2 kPileStep{-7, 7};
// Spoken words share their section with the speaker that says them: the speaker on the left, the words beside it.
constexpr glm::vec2 kWordSpeakerAt{-96, 0}, kWordSpeakerSize{96, 96};
// With centred pivots the speaker spans -144 to -48 and the words -47 to 143, so the two do not
// overlap. Changing one size or place means checking the other.
constexpr glm::vec2 kSpokenWordsAt{48, 0}, kSpokenWordsSize{190, 160};
/// The pause between a card's topic said and its answer said.
constexpr float kBetweenWords = 0.3f;
const Color kRightWords = Color::rgb(0x2E9E52);
const Color kWrongWords = Color::rgb(0xE0483A);

/// Section elements by kind: the topic holds sound, picture, text; the answer and the correct answer text, picture,
/// sound.
int elementOf(int section, Content kind) {
    const bool topic = section == 0;
    switch (kind) {
    case Content::Sound: return topic ? 0 : 2;
    case Content::Picture: return 1;
    case Content::Text: return topic ? 2 : 0;
    }
    return 0;
}

void show(const Ref<Node>& node, bool on) {
    if (node) node->setActive(on);
}
} // namespace

// ---- A card's turn

void CardTurnOver::describe(Type<CardTurnOver>& type) {
    type.field("mFront", &CardTurnOver::mFront)
        .field("mBack", &CardTurnOver::mBack)
        .field("mTime", &CardTurnOver::mTime)
        .method("StartFront", &CardTurnOver::StartFront)
        .method("StartBack", &CardTurnOver::StartBack);
}

void CardTurnOver::onFirstFrame() { Init(); }

// A face turned 90 degrees about y stands edge-on and cannot be seen, so one face lies flat and
// the other is hidden. The state is read on the first frame, so mCardState has to be set before
// then; InitCardState does that in the same call that makes the cards.
void CardTurnOver::Init() {
    const bool front = mCardState == CardState::Front;
    if (mFront) mFront->transform().setLocalEulerAngles({0, front ? 0 : 90, 0});
    if (mBack) mBack->transform().setLocalEulerAngles({0, front ? 90 : 0, 0});
}

void CardTurnOver::StartFront() {
    if (!isActive) turn(mBack, mFront);
}

void CardTurnOver::StartBack() {
    if (!isActive) turn(mFront, mBack);
}

// Turns in two halves, since both faces are separate nodes: the old one goes edge-on, then the new
// one comes flat. With mTime at 0.3 the faces change over at 0.3 seconds and the turn ends at 0.6.
// A missing face returns before isActive is set, which would otherwise block later turns.
void CardTurnOver::turn(const Ref<Node>& going, const Ref<Node>& coming) {
    if (!going || !coming) return;
    isActive = true;
    tween::rotate(*going, {0, 90, 0}, mTime);
    // A Ref of its own lets the timer see whether the face still exists when it fires.
    Ref<Node> face = coming;
    after(mTime, bind(this, [this, face] {
              isActive = false;
              if (face) tween::rotate(*face, {0, 0, 0}, mTime);
          }));
}

// ---- A sound button

void CardGameAudioPlay::describe(Type<CardGameAudioPlay>& type) { type.method("Play", &CardGameAudioPlay::Play); }

void CardGameAudioPlay::onFirstFrame() {
    if (Button* button = node().get<Button>()) button->onClick.add(bind(this, &CardGameAudioPlay::Play));
}

void CardGameAudioPlay::setClip(std::shared_ptr<AudioClip> clip) {
    // The source is given a bare pointer, so clip_ has to hold the clip for as long as the source
    // may play it.
    clip_ = std::move(clip);
    if (AudioSource* source = node().get<AudioSource>()) source->setClip(clip_.get());
}

void CardGameAudioPlay::Play() {
    AudioSource* source = node().get<AudioSource>();
    // A tap while the sound is running is ignored, so it neither restarts nor overlaps itself.
    if (source && source->clip() && !source->isPlaying()) source->play();
}

float CardGameAudioPlay::clipLength() const { return clip_ ? clip_->length() : 0; }

void CardGameAudioPlay::stop() {
    if (AudioSource* source = node().get<AudioSource>()) source->stop();
}

// ---- The game

void CardGameController::describe(Type<CardGameController>& type) {
    type.field("digits", &CardGameController::digits)
        .field("smileface_g", &CardGameController::smileface_g)
        .field("tearface", &CardGameController::tearface)
        .field("konw", &CardGameController::konw)
        .field("card_nm", &CardGameController::card_nm)
        .field("card_correct", &CardGameController::card_correct)
        .field("card_incorrect", &CardGameController::card_incorrect)
        .field("right", &CardGameController::right)
        .field("wrong", &CardGameController::wrong)
        .field("guideVoice", &CardGameController::guideVoice)
        .field("knowVoice", &CardGameController::knowVoice)
        .field("flipSound", &CardGameController::flipSound)
        .method("NextCard", &CardGameController::NextCard)
        .method("RePlay", &CardGameController::RePlay);
}

CardGameController* CardGameController::Create() {
    return LittleGameAssets::instantiateGame<CardGameController>(3);
}

void CardGameController::onCreated() {
    LittleGameBase::onCreated();
    Node& root = node();
    voice.reset(root.get<AudioSource>());
    pivot.reset(root.find("BGImg/pivot"));
    classGame.reset(root.find("BGImg/class"));
    workGame.reset(root.find("BGImg/work"));
    leftImg.reset(root.find<Image>("BGImg/leftImg"));
    rightImg.reset(root.find<Image>("BGImg/rightImg"));
    mouseImg.reset(root.find("BGImg/mousePos"));
    promptText.reset(root.find<Text>("BGImg/promptText"));
    promptImgNode.reset(root.find("BGImg/promptImg"));
    promptImg.reset(root.find<Image>("BGImg/promptImg"));
    scoreImg.reset(root.find("BGImg/work/ScoreBGImg/ScoreImg"));
    timeText.reset(root.find<Text>("BGImg/work/TimeImg/Text"));
    customText.reset(root.find<Text>("BGImg/work/CustomImg/Text"));
    // Missing nodes are logged and the game goes on, so code that uses these refs has to test them
    // first.
    if (!classGame || !workGame || !leftImg || !rightImg || !promptText || !promptImg || !scoreImg || !timeText ||
        !customText)
        logError("模板缺少卡牌游戏的节点");
    if (promptImgNode)
        if (Button* button = promptImgNode->get<Button>()) button->onClick.add(bind(this, &CardGameController::NextCard));
    cardTemplate = LittleGameAssets::LoadFile(kCardTemplate);
    stageTemplate = LittleGameAssets::LoadFile(kStageTemplate);
}

void CardGameController::InitData(const JsonNode& data) {
    IsGame = false;
    std::string error;
    ready = GetData(data, gameData, error);
    // The games shelf hands its group's pass mark beside the stages.
    if (ready && !data["rate"].exists() && data["passRate"].exists()) gameData.Rate = data["passRate"].asInt();
    if (!ready) logError("卡牌游戏数据不能用：" + error);
    setup();
}

void CardGameController::setMiniGameData(const JsonNode& data) {
    // In this mode a stage is a single pass: a wrongly judged card is taken away without showing
    // the right answer, and JungleChance deals nothing again.
    IsGame = true;
    std::string error;
    ready = GetGameData(data, gameData, error);
    if (!ready) logError("卡牌游戏数据不能用：" + error);
    setup();
}

void CardGameController::setup() {
    // Whatever the previous game left waiting compares its own run number with this one and stops.
    // The number has to change before new cards are made, or an old timer could take a card from
    // the new pile.
    ++run;
    clearStages();
    score = 0;
    finalScore = 0;
    time = 0;
    custom = 1;
    // allCards starts at zero here because Init adds to it stage by stage.
    firstPassRight = allCards = stagesWon = wrongThisPass = wrongJudged = 0;
    showScore();
    if (!ready) return;
    Init();
    LoadSource();
    InitCustom();
    play(guideVoice);
}

// Destroying a stage takes its cards with it, as they are its children; the lists hold refs to the
// same nodes and are emptied too. Input is opened again here, because a restart may come while a
// judged card still has it closed.
void CardGameController::clearStages() {
    for (auto& stage : Custom)
        if (stage) pellomar::destroy(*stage);
    Custom.clear();
    CustomPre.clear();
    card.clear();
    Card.clear();
    ChanceOne.clear();
    ChanceTwo.clear();
    ChanceThree.clear();
    loading.clear();
    chance = 0;
    isDrag = true;
    pressed = false;
    isEnterNextCustom = false;
    currentVector = SlideVector::nullVector;
    show(promptImgNode, false);
    if (promptText) promptText->node().setActive(false);
    if (leftImg) leftImg->node().setActive(false);
    if (rightImg) rightImg->node().setActive(false);
    stopRoutines();
}

// Builds every stage at once and leaves three views of the cards: card by stage and position,
// CustomPre with the stages still to play, the current one in front, and Card with the current
// pile, its top in front. It relies on gameData holding at least one stage.
void CardGameController::Init() {
    const Ref<Node>& container = gameData.Is_Work != 0 ? workGame : classGame;
    show(classGame, gameData.Is_Work == 0);
    show(workGame, gameData.Is_Work != 0);
    if (!container || !cardTemplate || !stageTemplate) {
        logError("卡牌游戏缺少卡片或关卡模板");
        ready = false;
        return;
    }
    for (std::size_t i = 0; i < gameData.stages(); ++i) {
        Node& stage = stageTemplate->instantiate(container.get());
        stage.setName("Stage" + std::to_string(i + 1));
        if (gameData.Is_Work == 0) stage.setAsFirstSibling();
        Custom.emplace_back(&stage);
        auto& cards = card.emplace_back();
        const int n = gameData.Count[i];
        for (int j = 0; j < n; ++j) {
            Node& made = cardTemplate->instantiate(&stage);
            made.setName("Card" + std::to_string(j + 1));
            // The last card made is drawn on top and lies at the origin. In a pile of three the
            // cards stand at (14, -14), (7, -7) and (0, 0).
            if (RectTransform* rect = RectTransform::of(made))
                rect->setAnchoredPosition(kPileStep * static_cast<float>(j - (n - 1)));
            setBackground(made, card_nm);
            cards.emplace_back(&made);
        }
        allCards += n;
    }
    InitCardState();
    for (auto& stage : Custom) CustomPre.push_back(stage);
    // Walked backwards so that the front of Card is the card drawn on top.
    for (auto it = card.front().rbegin(); it != card.front().rend(); ++it) Card.push_back(*it);
}

void CardGameController::InitCardState() {
    for (std::size_t i = 0; i < card.size(); ++i) {
        for (std::size_t j = 0; j < card[i].size(); ++j) {
            CardTurnOver* turn = card[i][j] ? card[i][j]->get<CardTurnOver>() : nullptr;
            if (!turn) continue;
            // Just the top card of each pile starts face up; the rest are turned over as they
            // reach the top.
            turn->mCardState = j + 1 < card[i].size() ? CardState::Back : CardState::Front;
            // The row is what judge() later compares the swipe with.
            turn->mCardRoW = rowOf(gameData.Status[i][j]);
        }
    }
}

void CardGameController::InitCustom() {
    for (std::size_t i = 1; i < Custom.size(); ++i) show(Custom[i], false);
}

// ---- The cards' pictures, sounds and words, one at a time

void CardGameController::LoadSource() {
    for (std::size_t i = 0; i < card.size(); ++i)
        for (std::size_t j = 0; j < card[i].size(); ++j) {
            // The numbers are the section indices that section() and elementOf() expect: topic,
            // answer, then the right answer shown after a mistake.
            loading.push_back({card[i][j], 0, gameData.TopicUrl[i][j]});
            loading.push_back({card[i][j], 1, gameData.AnswerUrl[i][j]});
            loading.push_back({card[i][j], 2, gameData.RespondUrl[i][j]});
        }
    loadNext(run);
}

// Works through the queue with at most one load of its own under way. Text is applied at once and
// the loop goes on; a picture or sound leaves the loop, and its callback calls back in here. A
// failed load also goes on to the next item, so one bad entry does not hold up the rest.
void CardGameController::loadNext(unsigned forRun) {
    while (forRun == run && !loading.empty()) {
        Media next = loading.front();
        loading.pop_front();
        if (!next.card) continue;
        const Content kind = contentOf(next.content);
        if (kind == Content::Text) {
            apply(*next.card, next.section, kind, next.content, nullptr, nullptr);
            continue;
        }
        const std::string from = mediaSource(next.content);
        if (kind == Content::Picture) {
            MaterialMedia::picture(from, bind(this, [this, next, forRun](std::shared_ptr<Sprite> picture) {
                                       // A callback from an earlier game must not touch the queue,
                                       // which by now belongs to the new one.
                                       if (forRun != run) return;
                                       if (next.card) apply(*next.card, next.section, Content::Picture, {}, picture, {});
                                       loadNext(forRun);
                                   }));
        } else {
            MaterialMedia::sound(from, bind(this, [this, next, forRun](std::shared_ptr<AudioClip> sound) {
                                     if (forRun != run) return;
                                     if (!sound) logError("卡片声音没有取到：" + next.content);
                                     if (next.card) apply(*next.card, next.section, Content::Sound, {}, {}, sound);
                                     loadNext(forRun);
                                 }));
        }
        return;
    }
}

void CardGameController::apply(Node& target, int sectionIndex, Content kind, const std::string& content,
                               std::shared_ptr<Sprite> picture, std::shared_ptr<AudioClip> sound) {
    Node* part = section(target, sectionIndex);
    const int index = elementOf(sectionIndex, kind);
    // A card template with fewer sections or elements than the data asks for skips the item.
    if (!part || static_cast<std::size_t>(index) >= part->childCount()) return;
    Node& element = part->child(static_cast<std::size_t>(index));
    switch (kind) {
    case Content::Text:
        if (content.empty()) return;
        if (Text* words = element.get<Text>()) words->setText(content);
        giveWordsVoice(*part, sectionIndex, content);
        break;
    case Content::Picture:
        // A picture that could not be had leaves its place empty.
        if (!picture) return;
        if (Image* image = element.get<Image>()) image->setSprite(std::move(picture));
        break;
    case Content::Sound:
        // A sound that could not be had leaves no button that plays nothing.
        if (!sound) return;
        if (auto* button = element.get<CardGameAudioPlay>()) button->setClip(std::move(sound));
        break;
    }
    // Reached only when the element has been given something to show or play; the early returns
    // above leave it as it was.
    element.setActive(true);
}

// Gives words that have a recording a speaker button beside them. Words without one return early
// and keep the template's layout. The words move aside at once, while the speaker appears only
// when its clip has come.
void CardGameController::giveWordsVoice(Node& part, int sectionIndex, const std::string& words) {
    const std::string_view sound = spokenWordSound(words);
    const auto at = static_cast<std::size_t>(elementOf(sectionIndex, Content::Sound));
    const auto text = static_cast<std::size_t>(elementOf(sectionIndex, Content::Text));
    if (sound.empty() || at >= part.childCount() || text >= part.childCount()) return;
    if (RectTransform* rect = RectTransform::of(part.child(text))) {
        rect->setAnchoredPosition(kSpokenWordsAt);
        rect->setSizeDelta(kSpokenWordsSize);
    }
    Ref<Node> speaker(&part.child(at));
    if (RectTransform* rect = RectTransform::of(*speaker)) {
        rect->setAnchoredPosition(kWordSpeakerAt);
        rect->setSizeDelta(kWordSpeakerSize);
    }
    MaterialMedia::sound(packagedFile(sound), bind(this, [speaker](std::shared_ptr<AudioClip> clip) {
                             if (!speaker || !clip) return;
                             if (auto* play = speaker->get<CardGameAudioPlay>()) play->setClip(std::move(clip));
                             speaker->setActive(true);
                         }));
}

// Finds the speaker only when it can be used: the words are showing, they have a recording, and
// its clip has arrived. A null therefore also means "not loaded yet", which sayTopCard tells apart
// from "nothing to say".
CardGameAudioPlay* CardGameController::wordSpeaker(Node& target, int sectionIndex) const {
    Node* part = section(target, sectionIndex);
    const auto text = static_cast<std::size_t>(elementOf(sectionIndex, Content::Text));
    const auto at = static_cast<std::size_t>(elementOf(sectionIndex, Content::Sound));
    if (!part || text >= part->childCount() || at >= part->childCount() || !part->child(text).activeSelf()) return nullptr;
    const Text* words = part->child(text).get<Text>();
    if (!words || spokenWordSound(words->text()).empty()) return nullptr;
    auto* play = part->child(at).get<CardGameAudioPlay>();
    return play && play->clipLength() > 0 ? play : nullptr;
}

void CardGameController::sayTopCard() {
    Node* top = topCard();
    // Called every frame, so this has to be cheap and repeatable: it waits while input is closed
    // or the guide voice is speaking, and does nothing for a card already said.
    if (!top || top == saidCard.get() || !isDrag || (voice && voice->isPlaying())) return;
    if (const CardTurnOver* turn = top->get<CardTurnOver>(); turn && turn->isActive) return;
    // Words still waiting for their voice are said once it has come.
    for (int part : {0, 1}) {
        // One section still without its clip holds back both, which keeps the topic ahead of the
        // answer.
        const Node* s = section(*top, part);
        const auto text = static_cast<std::size_t>(elementOf(part, Content::Text));
        if (s && text < s->childCount() && s->child(text).activeSelf() && !wordSpeaker(*top, part) &&
            !spokenWordSound(s->child(text).get<Text>() ? s->child(text).get<Text>()->text() : "").empty())
            return;
    }
    // Noted before anything plays, so that the next frame does not start the words again.
    saidCard.reset(top);
    CardGameAudioPlay* topic = wordSpeaker(*top, 0);
    CardGameAudioPlay* answer = wordSpeaker(*top, 1);
    if (topic) topic->Play();
    if (!answer) return;
    if (!topic) return answer->Play();
    Ref<CardGameAudioPlay> later(answer);
    // A topic lasting 1.2 seconds puts the answer 1.5 seconds after the topic began. The speaker
    // is held by a Ref because its card may be destroyed in that time.
    after(topic->clipLength() + kBetweenWords, bind(this, [later] {
              if (later) later->Play();
          }));
}

// ---- Swipes

void CardGameController::onFrame() {
    const glm::vec2 pointer = Input::mousePosition();
    if (mouseImg) {
        // A sparkle under the finger while it touches: a tablet has no pointer to follow otherwise.
        mouseImg->setActive(Input::mouseButton(0));
        if (Canvas* canvas = mouseImg->getInParent<Canvas>()) mouseImg->transform().setPosition(canvas->screenToWorld(pointer));
    }
    // Card is empty before a game is set up and after its last stage, so the clock stands still
    // then and the final time is kept.
    if (Card.empty()) return;
    sayTopCard();
    time += Time::delta();
    if (timeText) timeText->setText(TimeFormat(static_cast<int>(time)));
    if (customText) customText->setText(std::to_string(custom) + "/" + std::to_string(stageCards()));
    if (Input::mouseButton(0)) tilt();
    // Forgetting the press here means that a finger held down through the feedback does not count
    // as a swipe when input opens again.
    if (!isDrag) {
        pressed = false;
        return;
    }
    if (Input::mouseButtonDown(0)) onPress(pointer);
    else if (Input::mouseButtonUp(0)) onRelease(pointer);
}

void CardGameController::tilt() {
    Node* top = topCard();
    if (!top) return;
    const float degrees = cardTilt(Input::mousePosition(), screenPointOf(*top), rotateSpeed, kTiltLimit);
    top->transform().setLocalEulerAngles({0, 0, degrees});
}

void CardGameController::onPress(glm::vec2 at) {
    touchFirst = at;
    pressed = true;
}

// The distance is start minus end: a press at x 500 let go at 300 gives 200, a drag to the left.
// One that swipeOf does not count as a swipe judges nothing.
void CardGameController::onRelease(glm::vec2 at) {
    touchSecond = at;
    // A release whose press came while input was closed is no swipe: it would measure from the last release.
    const SlideVector swipe = pressed ? swipeOf(touchFirst.x - touchSecond.x, SlidingDistance) : SlideVector::nullVector;
    pressed = false;
    if (swipe != SlideVector::nullVector) judge(swipe);
    currentVector = SlideVector::nullVector;
    touchFirst = touchSecond;
}

void CardGameController::judge(SlideVector swipe) {
    Node* top = topCard();
    CardTurnOver* turn = top ? top->get<CardTurnOver>() : nullptr;
    // Has to come before isDrag is cleared: without a card to judge no timer would follow to open
    // input again.
    if (!turn) return;
    currentVector = swipe;
    // Closed until takeTopCard(), so a second swipe cannot judge the same card twice. After a
    // mistake that can last until the child taps the prompt picture.
    isDrag = false;
    const bool rightJudgement = judgedRight(swipe, turn->mCardRoW);
    judgedAnswer(rightJudgement, "card " + std::to_string(custom + 1));
    if (rightJudgement) {
        // Counts cards right at first sight; repeats add to the score but not to this.
        if (chance == 0) ++firstPassRight;
        IsAnswerTrue();
    } else {
        // wrongThisPass is cleared for each pass and helps decide whether the stage is won;
        // wrongJudged runs through the whole game for the end card.
        ++wrongThisPass;
        ++wrongJudged;
        IsAnawerFalse();
    }
    // The side comes from the swipe and the picture from the judgement, so a wrong swipe to the
    // left shows the wrong mark on the left.
    showMark(swipe == SlideVector::left ? leftImg : rightImg, rightJudgement);
}

void CardGameController::showMark(Ref<Image> mark, bool rightJudgement) {
    if (!mark) return;
    mark->setSprite(rightJudgement ? right : wrong);
    mark->node().setActive(true);
    after(kJudgedSeconds, bind(this, [mark] {
              if (mark) mark->node().setActive(false);
          }));
}

void CardGameController::showMessage(const std::string& words, Color color, const std::shared_ptr<Sprite>& picture,
                                     bool stays) {
    // An earlier message may still have its hiding routine waiting, which would take the new
    // message away too soon.
    stopRoutine("ShowUI");
    if (promptText) {
        promptText->setText(words);
        promptText->setColor(color);
        promptText->node().setActive(true);
    }
    if (promptImg) {
        promptImg->setSprite(picture);
        promptImg->node().setActive(true);
    }
    if (stays) return;
    Ref<Text> text = promptText;
    Ref<Image> image = promptImg;
    // The refs are passed as parameters, not captured: a coroutine keeps its parameters in its own
    // frame, while the captures would go with the temporary lambda at the first wait.
    startRoutine(
        [](Ref<Text> text, Ref<Image> image) -> Routine {
            co_await wait::seconds(kJudgedSeconds);
            if (text) text->node().setActive(false);
            if (image) image->node().setActive(false);
        }(text, image),
        "ShowUI");
}

void CardGameController::IsAnswerTrue() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Right);
    showMessage("回答正确！+1", kRightWords, smileface_g, false);
    if (Node* top = topCard()) setBackground(*top, card_correct);
    score += 1;
    showScore();
    const unsigned forRun = run;
    after(kJudgedSeconds, bind(this, [this, forRun] {
              if (forRun == run) ShowAnswerRightCardUI();
          }));
}

void CardGameController::IsAnawerFalse() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
    // Outside the single-pass mode the message stays up, because ShowAnswerWrongCardUI replaces it
    // a second later and NextCard hides it.
    showMessage("回答错误！", kWrongWords, tearface, !IsGame);
    if (Node* top = topCard()) setBackground(*top, card_incorrect);
    const unsigned forRun = run;
    after(kJudgedSeconds, bind(this, [this, forRun] {
              if (forRun == run) ShowAnswerWrongCardUI();
          }));
}

// Also takes away wrongly judged cards in the single-pass mode, so it must not add to the score;
// IsAnswerTrue has done that already.
void CardGameController::ShowAnswerRightCardUI() {
    // The counter stops at the stage's card count, so in a pile of five it stays at 5/5 through
    // the repeats.
    if (custom < stageCards()) ++custom;
    if (Node* top = topCard()) top->setActive(false);
    takeTopCard();
}

// The order matters: the card leaves the pile first, JungleChance then sees whether the pass is
// over, and NextCustom acts on its verdict. Only after that is the new top card known and turned.
// After the last stage there is none, and neither turn nor sound follows.
void CardGameController::takeTopCard() {
    if (!Card.empty()) Card.pop_front();
    isDrag = true;
    JungleChance();
    NextCustom();
    if (Node* top = topCard()) {
        if (CardTurnOver* turn = top->get<CardTurnOver>()) turn->StartFront();
        play(flipSound);
    }
}

void CardGameController::ShowAnswerWrongCardUI() {
    if (IsGame) {
        ShowAnswerRightCardUI();
        return;
    }
    showMessage("正确答案提示", kRightWords, konw, true);
    play(knowVoice);
    Node* top = topCard();
    if (!top) return;
    // The card may still lean from the swipe, so it is set upright for reading.
    tween::rotate(*top, {0, 0, 0}, kUprightSeconds);
    setBackground(*top, card_correct);
    // The shown answer shrinks away while the right one grows in its place.
    if (Node* answer = section(*top, 1)) tween::scale(*answer, 0, kRevealSeconds);
    if (Node* respond = section(*top, 2)) tween::scale(*respond, 1, kRevealSeconds);
}

void CardGameController::NextCard() {
    // The prompt picture is a button all the time it shows, also with a smiling or crying face.
    // Only the picture set together with the right answer lets a tap go on; otherwise the card
    // could be taken before its timer fires.
    if (!promptImg || !konw || promptImg->sprite() != konw.get() || Card.empty()) return;
    if (custom < stageCards()) ++custom;
    show(promptImgNode, false);
    if (promptText) promptText->node().setActive(false);
    Node* top = topCard();
    if (top) {
        // Stops the upright turn first, as it would go on changing the angle set in the next line.
        tween::kill(*top);
        top->transform().setLocalEulerAngles({0, 0, 0});
        setBackground(*top, card_nm);
        // A bulb tapped while the right answer is still coming in: that reveal stops here, or it would finish
        // after the reset and deal the card again showing its answer.
        for (int part : {1, 2})
            if (Node* shown = section(*top, part)) tween::kill(*shown);
        // Undoes the reveal, so that a card dealt again shows the answer to be judged.
        if (Node* answer = section(*top, 1)) tween::scale(*answer, 1, kResetSeconds);
        if (Node* respond = section(*top, 2)) tween::scale(*respond, 0, kResetSeconds);
        if (CardTurnOver* turn = top->get<CardTurnOver>()) {
            // Laid face down again, as StartFront turns it up when it next comes to the top.
            if (turn->mBack) turn->mBack->transform().setLocalEulerAngles({0, 0, 0});
            if (turn->mFront) turn->mFront->transform().setLocalEulerAngles({0, 90, 0});
        }
        // Puts the card under the others. With A and then B judged wrongly, B lies under A, the
        // order in which the list deals them again.
        top->setAsFirstSibling();
        // The pass with chance 3 is the last, so nothing is collected from it.
        if (chance < 3) passList().emplace_back(top);
    }
    takeTopCard();
}

// The list for cards judged wrongly in the current pass. NextCard fills it and JungleChance deals
// from it, so both have to ask before chance is raised.
std::vector<Ref<Node>>& CardGameController::passList() {
    return chance == 0 ? ChanceOne : chance == 1 ? ChanceTwo : ChanceThree;
}

// Decides what follows an emptied pile. chance 0 is the first pass and 1 to 3 are repeats, so a
// card is judged four times at most before its stage ends.
void CardGameController::JungleChance() {
    if (!Card.empty()) return;
    // The score runs on through the repeats, so a stage can reach the mark in a later pass.
    // stageCards() still means this stage here, because NextCustom has not yet taken it off
    // CustomPre.
    const bool passed = passMarkExceeded(score, stageCards(), gameData.Rate);
    if (IsGame || passed || chance >= 3) {
        // A stage that misses the mark is still won when its last pass had no mistake.
        stageWon = passed || wrongThisPass == 0;
        isEnterNextCustom = true;
        return;
    }
    const std::vector<Ref<Node>>& again = passList();
    for (const auto& dealt : again) Card.push_back(dealt);
    // Raised only after the list was read, since passList() chooses by it.
    ++chance;
    if (Card.empty()) {
        // Nothing was judged wrongly in the pass before.
        stageWon = true;
        isEnterNextCustom = true;
        return;
    }
    wrongThisPass = 0;
}

void CardGameController::NextCustom() {
    if (!isEnterNextCustom) return;
    // stageWon is fresh here, as JungleChance sets it each time it sets isEnterNextCustom.
    if (stageWon) ++stagesWon;
    chance = 0;
    custom = 1;
    wrongThisPass = 0;
    Card.clear();
    ChanceOne.clear();
    ChanceTwo.clear();
    ChanceThree.clear();
    if (!CustomPre.empty()) {
        show(CustomPre.front(), false);
        // Taking the stage off also moves stageIndex(), and with it stageCards(), to the next one.
        CustomPre.pop_front();
    }
    if (!CustomPre.empty()) {
        // Cleared only when another stage follows; the last stage's score is still needed for
        // finalScore and the end card.
        score = 0;
        showScore();
        Node& stage = *CustomPre.front();
        stage.setActive(true);
        // Last child first, as in Init: the card drawn on top is dealt first.
        for (std::size_t i = stage.childCount(); i-- > 0;) Card.emplace_back(&stage.child(i));
    } else {
        finalScore = score * static_cast<float>(timeMultiplier(time, gameData.Count.empty() ? 0 : gameData.Count[0]));
        log("Game Over!");
        const unsigned forRun = run;
        after(kEndCardWait, bind(this, [this, forRun] {
                  if (forRun == run) gameOver();
              }));
    }
    isEnterNextCustom = false;
}

void CardGameController::gameOver() {
    std::optional<int> shown;
    // The end card is given a score only in work mode; in class mode the optional stays empty.
    if (gameData.Is_Work != 0) shown = static_cast<int>(score);
    const CardRun played{static_cast<int>(gameData.stages()), stagesWon, {allCards, firstPassRight, wrongJudged}};
    showOwnEndCard(*this, cardsVerdict(played, shown), bind(this, &CardGameController::RePlay));
}

void CardGameController::RePlay() {
    log("RePlay");
    gameCallback = bind(this, &CardGameController::GameCall);
    // Has to come before setup(), which sets finalScore back to 0.
    gameCallback(true, static_cast<int>(finalScore));
    setup();
}

void CardGameController::GameCall(bool pass, int) {
    log(std::string(pass ? "True" : "False") + "////////" + std::to_string(static_cast<int>(finalScore)));
}

void CardGameController::BranchBack() {
    for (auto& stage : Custom) {
        if (!stage) continue;
        // Card sounds play from sources of their own, so stopping the game's voice alone would
        // leave them running.
        for (CardGameAudioPlay* button : stage->getAllInChildren<CardGameAudioPlay>(true)) button->stop();
    }
    if (voice) voice->stop();
}

// ---- Small helpers

void CardGameController::showScore() {
    // The digit values are used as indices into digits, so all ten pictures must be there.
    if (!scoreImg || digits.size() < 10) return;
    const std::vector<int> shown = scoreDigits(static_cast<int>(score));
    Node& row = *scoreImg;
    while (row.childCount() < shown.size()) clone(row.child(0), &row, false);
    // By now the row has at least as many places as digits. After a drop from 12 to 0 the second
    // place is hidden, not removed, and serves again later.
    for (std::size_t i = 0; i < row.childCount(); ++i) {
        Node& digit = row.child(i);
        digit.setActive(i < shown.size());
        if (i < shown.size())
            if (Image* image = digit.get<Image>()) image->setSprite(digits[static_cast<std::size_t>(shown[i])]);
    }
}

void CardGameController::setBackground(Node& target, const std::shared_ptr<Sprite>& picture) {
    // A card's first child is its front face; the background picture is that node's own Image.
    if (target.childCount() == 0 || !picture) return;
    if (Image* face = target.child(0).get<Image>()) face->setSprite(picture);
}

void CardGameController::play(const Ref<AudioClip>& clip) {
    if (!voice || !clip) return;
    // A short sound goes over the voice; a voice is the source's own clip, so that leaving stops it.
    if (clip == flipSound) {
        voice->playOneShot(clip.get());
        return;
    }
    voice->setClip(clip.get());
    voice->play();
}

Node* CardGameController::topCard() const { return Card.empty() ? nullptr : Card.front().get(); }

// The sections are children of the front face. Null stands for a card without a face or with too
// few sections, so callers have to test for it.
Node* CardGameController::section(Node& target, int index) const {
    if (target.childCount() == 0) return nullptr;
    Node& front = target.child(0);
    return static_cast<std::size_t>(index) < front.childCount() ? &front.child(static_cast<std::size_t>(index)) : nullptr;
}

// Gives 0 once the last stage is over, when stageIndex() points past the end.
int CardGameController::stageCards() const {
    const std::size_t i = stageIndex();
    return i < gameData.Count.size() ? gameData.Count[i] : 0;
}

// Worked out from the stages left, the current one included: of three stages, 3 left gives index
// 0, 1 left gives 2, and none left gives 3. The min keeps the unsigned subtraction from wrapping
// round.
std::size_t CardGameController::stageIndex() const {
    return gameData.stages() - std::min(CustomPre.size(), gameData.stages());
}

} // namespace pellomar
