/*
 * Runs a timed game of playing chords, and a separate strip of diagrams that scrolls without
 * listening. In the game, ChordGameData supplies the list, ChordListener delivers the heard frames
 * to static callbacks, and these pass them through `instance` to setChordStatus. A chord judged
 * right leads through playNext and flipTo to showChord, which turns the diagram and tells the
 * listener what to expect next. gameRunning gates both the clock and the frames, while inAnimation
 * holds frames back during a success or a flip. The data must be filled before the scene's first
 * frame, which reads it once.
 */
#include "practice/chords/games/chord_game_scene.h"

#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/judged_answer.h"
#include "notation/chords/chord_node.h"
#include "notation/chords/chord_records.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/device/profile.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/chord_listener.h"
#include "ui/input/click_listener.h"
#include "ui/input/listeners.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr float kFlip = 0.3f;
/// A chord played right stays marked this long before the diagram turns to the next one.
constexpr float kSuccessShown = 1;
/// The diagram's size on the screen, against the template's.
constexpr float kDiagramScale = 2.6f;

std::vector<std::int8_t> bytes(const JsonNode& list) {
    std::vector<std::int8_t> out;
    // Values are held to -1 through 24 before narrowing, so a stray number in the JSON cannot wrap
    // around in the small type.
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(static_cast<std::int8_t>(std::clamp(list[i].asInt(), -1, 24)));
    return out;
}
} // namespace

// ---- the chord list ----

bool ChordGameData::fill(const std::string& json) {
    // Everything is reset before parsing, so nothing from an earlier list mixes with the new one.
    instrument_type = 0;
    tuneArr.clear();
    capo = key = 0;
    chordInforArr.clear();
    const JsonNode root = JsonNode::parse(json);
    // The list may sit under "data" or at the top level. This is a reference into root, which must
    // stay alive while it is read.
    const JsonNode& data = root.has("data") ? root["data"] : root;
    instrument_type = data["instrument_type"].asInt() == 1 ? 1 : 0;
    const std::size_t strings = instrument_type == 1 ? kUkuleleStrings : kGuitarStrings;
    for (std::size_t i = 0; i < data["tuneArr"].size(); ++i) tuneArr.push_back(data["tuneArr"][i].asInt());
    // A tuning whose length does not match the instrument is replaced as a whole by the built-in
    // one, never padded, so tuneArr ends up with one entry per string.
    if (tuneArr.size() != strings) {
        const std::vector<int> guitar = {64, 59, 55, 50, 45, 40}, ukulele = {69, 64, 60, 67};
        tuneArr = instrument_type == 1 ? ukulele : guitar;
    }
    capo = std::clamp(data["capo"].asInt(), 0, 12);
    key = data["key"].asInt();
    const JsonNode& chords = data["chords"];
    for (std::size_t i = 0; i < chords.size(); ++i) {
        ChordInfor chord;
        chord.name = chords[i]["name"].asString();
        chord.baseFret = static_cast<std::uint8_t>(std::clamp(chords[i]["baseFret"].asInt(), 0, 24));
        chord.fretArr = bytes(chords[i]["fretArr"]);
        chord.fingerArr = bytes(chords[i]["fingerArr"]);
        // Both arrays need one entry per string. A chord that fails is logged and skipped, and the
        // rest of the list still loads.
        if (chord.fretArr.size() != strings || chord.fingerArr.size() != strings) {
            logError("ChordGameData: chord {} has {} strings, not {}", chord.name, chord.fretArr.size(), strings);
            continue;
        }
        chordInforArr.push_back(std::move(chord));
    }
    return !chordInforArr.empty();
}

std::string chordGameClock(float secondsLeft) {
    // The negated test also sends NaN to "0.0".
    if (!(secondsLeft > 0)) return "0.0";
    return fmt::format("{:.1f}", secondsLeft);
}

// ---- the game ----

ChordGameScene::ChordGameScene() = default;
// Constructors and destructors are defined here because the header only forward-declares
// ChordNode, and destroying a unique_ptr to it needs the full type.
ChordGameScene::~ChordGameScene() = default;
ChordGame::ChordGame() = default;
ChordGame::~ChordGame() = default;

void ChordGameScene::describe(Type<ChordGameScene>& type) {
    using S = ChordGameScene;
    type.field("contentObj", &S::contentObj)
        .field("progressText", &S::progressText)
        .field("timeText", &S::timeText)
        .field("spriteSet", &S::spriteSet)
        .field("emptyObj", &S::emptyObj)
        .field("backObj", &S::backObj)
        .method("gameReset", &S::gameReset)
        .method("gameStart", &S::gameStart)
        .method("gamePause", &S::gamePause)
        .method("OnBackButtonClick", &S::OnBackButtonClick);
}

void ChordGameScene::onCreated() {
    // The diagram stands upright: a landscape edition turns for it and back afterwards.
    if (!ScreenResolution::isPortrait()) {
        // Remembered so that onDestroyed turns the screen back only if this scene turned it.
        turnedUpright = true;
        ScreenResolution::setOrientation(ScreenOrientation::Portrait, true);
    }
    if (ScreenResolution::device().setNeverSleep) ScreenResolution::device().setNeverSleep(true);
    initAudioProcess();
}

void ChordGameScene::initAudioProcess() { ChordListener::startEngine(ChordEngineUse::ChordJudging); }

// The order matters: the instrument picks the template in initChordNode, and initChordsData draws
// the first chord into the diagram made there. With no chords the method returns before the game
// starts, so gameRunning stays false and the clock stands still.
void ChordGameScene::onFirstFrame() {
    instance = this;
    gameType = ChordGameType::TimeLimit;
    instrument_type = ChordGameData::Instance().instrument_type;
    if (backObj) ClickListener::Get(*backObj).onClickAction = bind(this, &ChordGameScene::OnBackButtonClick);
    initChordNode();
    initChordsData();
    const bool playable = chordInforArrLength > 0;
    if (emptyObj) emptyObj->setActive(!playable);
    if (chordNodeObj) chordNodeObj->setActive(playable);
    if (!playable) {
        // Nothing to play: say so, and the back button leads out.
        if (progressText) progressText->setText("0");
        if (timeText) timeText->setText(chordGameClock(GAME_TIME_LIMIT));
        return;
    }
    const ChordGameData& data = ChordGameData::Instance();
    initAudioWarp(data.tuneArr, data.capo, data.key);
    gameReset();
    gameStart();
    if (contentObj) ClickListener::Get(*contentObj).onClick = bind(this, &ChordGameScene::OnTestButtonClick);
}

void ChordGameScene::onDestroyed() {
    freeAudioProcess();
    // Cleared only if it still points here, so a scene that registered itself in the meantime
    // keeps receiving its frames.
    if (instance.get() == this) instance = nullptr;
    if (turnedUpright) ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, true);
}

// Makes the diagram once, from the template of the instrument. If that fails, chordNodeObj and
// chordNode both stay empty, and the methods that draw check for this.
void ChordGameScene::initChordNode() {
    if (!spriteSet) spriteSet = CCStaveSpriteSet::Instance();
    if (spriteSet) spriteSet->node().setParent(&node(), false);
    if (!chordNodeObj && contentObj) {
        const char* path = instrument_type != 0 ? ChordNode::kUkuleleTemplate : ChordNode::kGuitarTemplate;
        try {
            Node& copy = TemplateLibrary::global().instantiate(ChordNode::templateFile(path), contentObj.get());
            chordNodeObj = &copy;
        } catch (const std::exception& e) {
            logError("ChordGameScene: no diagram template {}: {}", path, e.what());
            return;
        }
        if (auto* r = chordNodeObj->get<RectTransform>()) {
            r->setAnchorMin({0.5f, 0.5f});
            r->setAnchorMax({0.5f, 0.5f});
            r->setAnchoredPosition({0, 0});
        }
        chordNodeObj->transform().setLocalScale({kDiagramScale, kDiagramScale, 1});
        chordNode = instrument_type != 0 ? std::unique_ptr<ChordNode>(std::make_unique<UkuleleChordNode>(*chordNodeObj, spriteSet.get()))
                                         : std::make_unique<ChordNode>(*chordNodeObj, spriteSet.get());
        chordNode->drawSharper(kDiagramScale);
    }
}

void ChordGameScene::initChordsData() {
    // The game plays from its own copy, so a later fill of the shared data does not change the
    // list under a running game.
    chordInforArr = ChordGameData::Instance().chordInforArr;
    chordInforArrLength = static_cast<int>(chordInforArr.size());
    if (chordInforArr.empty()) return;
    currentChordInforIndex = 0;
    if (chordNode) chordNode->initUI(chordInforArr.front(), instrument_type, 1);
}

void ChordGameScene::initAudioWarp(const std::vector<int>& turnArr, int capo, int key) {
    initCallback();
    ChordListener::setTuning(turnArr, capo, key);
}

// The listener gets a function that captures no scene. It finds the game through `instance` at
// each call, so a frame arriving after the scene is gone is simply dropped.
void ChordGameScene::initCallback() {
    ChordListener::listen(detached([](Array<int> statusArr, Array<float> freArr, int status, int length, int valid) {
        audioCallBackWithValidLocal(std::move(statusArr), std::move(freArr), status, length, valid);
    }));
}

void ChordGameScene::audioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int,
                                                 int validStatus) {
    ChordGameScene* game = instance.get();
    // Frames heard during the success pause or the flip are dropped here, so a chord still ringing
    // is not judged against the next one.
    if (!game || !game->gameRunning || game->inAnimation || !statusArr) return;
    game->setChordStatus(status, statusArr.vector(), freArr ? freArr.vector() : std::vector<float>{}, validStatus);
}

// Takes raw tone data instead of ready arrays. Of the converted batch only the first frame is
// judged; a missing frequency array is passed on as an empty one.
void ChordGameScene::audioCallBackWithValid1(const void* toneDataArrPtr, int length) {
    ChordGameScene* game = instance.get();
    if (!game || !game->gameRunning || game->inAnimation || !toneDataArrPtr || length <= 0) return;
    const Array<ToneData> frames = AudioProcess::convertToneDataArr(toneDataArrPtr, length);
    if (frames.empty()) return;
    const ToneData& first = frames[0];
    if (!first.chord_statusArr) return;
    game->setChordStatus(first.chord_status, first.chord_statusArr.vector(),
                         first.chord_freArr ? first.chord_freArr.vector() : std::vector<float>{},
                         first.chord_validStatus);
}

// Sets count, position and clock back and flips to the first chord, but does not touch
// gameRunning; gameStart has to follow for play to begin.
void ChordGameScene::gameReset() {
    playSucceedCount = 0;
    currentChordInforIndex = 0;
    gameTimeLeft = GAME_TIME_LIMIT;
    rightTimes = 0;
    if (timeText) timeText->setText(chordGameClock(gameTimeLeft));
    if (!chordInforArr.empty()) showChord(chordInforArr.front());
}

void ChordGameScene::gameStart() {
    gameRunning = true;
    ChordListener::setRecognize(true);
}

// Keeps the time left, the count and the chord, so gameStart goes on from the same point.
void ChordGameScene::gamePause() {
    gameRunning = false;
    ChordListener::setRecognize(false);
}

void ChordGameScene::showChord(const ChordInfor& chordInfor) {
    inAnimation = true;
    updateProgressText();
    if (!chordNodeObj || !chordNode) {
        // Without a diagram no tween will end and clear the flag, so it is cleared at once;
        // otherwise every later frame would be dropped.
        inAnimation = false;
        return;
    }
    Node& diagram = *chordNodeObj;
    // Stops a flip still under way, so two do not turn the same node at once.
    tween::kill(diagram);
    // The callback runs after this call has returned, so it carries its own copy of the chord
    // instead of the caller's reference.
    ChordInfor next = chordInfor;
    tween::rotate(diagram, {0, 90, 0}, kFlip).onComplete(bind(this, [this, next] {
        if (!chordNode || !chordNodeObj) return;
        chordNode->clearUI();
        chordNode->setChordStatus(0, 0);
        chordNode->initUI(next, instrument_type, 1);
        setChordFret(next.fretArr);
        tween::rotate(*chordNodeObj, {0, 0, 0}, kFlip).onComplete(bind(this, [this] { inAnimation = false; }));
    }));
}

void ChordGameScene::setChordFret(const std::vector<std::int8_t>& fretArr) {
    std::vector<int> frets(fretArr.begin(), fretArr.end());
    // Brought to exactly one entry per string: missing ones are filled with -1, extra ones cut
    // off.
    frets.resize(instrument_type == 1 ? kUkuleleStrings : kGuitarStrings, -1);
    // The returned array is kept because setChordStatus hands it to the diagram with every heard
    // frame.
    curChordFreArr = ChordListener::expectChord(frets, instrument_type == 1);
}

void ChordGameScene::updateProgressText() {
    if (!progressText) return;
    // The timed game shows only the number played right; the other mode shows the place in the
    // list, such as "3/8" at index 2 of eight chords.
    if (gameType == ChordGameType::TimeLimit) progressText->setText(std::to_string(playSucceedCount));
    else progressText->setText(std::to_string(currentChordInforIndex + 1) + "/" + std::to_string(chordInforArrLength));
}

// Judges one heard frame. Only status 1 together with validStatus 0 counts as right, and
// needRightTimes such frames must come in a row, since any other frame sets the count back to 0.
// With the present value of 1, the first right frame is enough.
void ChordGameScene::setChordStatus(int status, const std::vector<int>& statusArr, const std::vector<float>& freArr,
                                    int validStatus) {
    if (!isActiveAndEnabled() || inAnimation) return;
    bool played = false;
    if (status == 1 && validStatus == 0) {
        ++rightTimes;
        played = rightTimes >= needRightTimes;
    } else {
        rightTimes = 0;
    }
    // The diagram is updated for wrong frames too, so the player sees the state of the strings
    // before the chord is complete.
    if (chordNode) chordNode->updateChordStatus(status, statusArr, freArr, curChordFreArr, validStatus, played);
    if (auto right = strums.frame(validStatus == 0, played))
        judgedAnswerShown(*right, "chord " + std::to_string(playSucceedCount + 1),
                          *right ? "every string's bar rises" : "the bars of the strings not heard stay low");
    if (!played) return;
    rightTimes = 0;
    // Set before the pause begins; otherwise the next frames of the same chord would schedule
    // playNext again.
    inAnimation = true;
    after(kSuccessShown, bind(this, &ChordGameScene::playNext));
}

void ChordGameScene::playNext() {
    // The count rises only as the next chord shows, so one heard in the last second is not counted.
    if (!gameRunning) {
        // No flip follows on this path, so the flag that setChordStatus set has to be cleared
        // here, or a new game could stay deaf to frames.
        inAnimation = false;
        return;
    }
    ++playSucceedCount;
    flipTo(currentChordInforIndex + 1);
}

void ChordGameScene::flipTo(int index) {
    if (chordInforArrLength <= 0) return;
    // Past the end the list starts over: with four chords, index 4 becomes 0. The timed game
    // therefore never runs out of chords.
    currentChordInforIndex = index >= chordInforArrLength ? 0 : index;
    updateProgressText();
    showChord(chordInforArr[static_cast<std::size_t>(currentChordInforIndex)]);
}

void ChordGameScene::OnTestButtonClick(Node&) {
    // A desk aid: the tap counts as the chord played.
    if (!device().keyboard) return;
    ++playSucceedCount;
    // Goes straight to the flip, without the one-second success pause of a heard chord.
    flipTo(currentChordInforIndex + 1);
}

void ChordGameScene::onFrame() {
    if (!gameRunning || gameType != ChordGameType::TimeLimit) return;
    // The clock also runs during flips and success pauses, as only gameRunning stops it.
    gameTimeLeft -= Time::delta();
    if (timeText) timeText->setText(chordGameClock(gameTimeLeft));
    if (gameTimeLeft <= 0) {
        if (timeText) timeText->setText("0.0");
        gameTimeOut();
    }
}

void ChordGameScene::gameTimeOut() {
    // Stopping first keeps onFrame from calling this again at the next frame and opening a second
    // dialog.
    gameRunning = false;
    ChordListener::setRecognize(false);
    PanelManager::Instance().ShowDialogPanel(bind(this, &ChordGameScene::onDialogChoice), kTimeUp,
                                             "你总共弹对了" + std::to_string(playSucceedCount) + "个和弦，继续努力哦！",
                                             kAgain, kCancel, node());
}

void ChordGameScene::onDialogChoice(int choice) {
    // 1 is the right button, "再弹一次"; "取消" leaves the game stopped.
    if (choice != 1) return;
    // Both calls are needed: the reset restores the full 60 seconds and the count, and the start
    // lets the clock and the recogniser run again.
    gameReset();
    gameStart();
}

void ChordGameScene::OnBackButtonClick() { ZqSceneManager::Instance()->BackScene(); }

// Both calculations are switched off before the engine they belong to is freed.
void ChordGameScene::freeAudioProcess() {
    AudioProcess::enableChordCal(0);
    AudioProcess::enableCal(0);
    ChordListener::freeEngine();
}

// ---- the scrolling strip ----

void ChordGame::describe(Type<ChordGame>& type) {
    type.field("spriteSet", &ChordGame::spriteSet)
        .field("chordType", &ChordGame::chordType)
        .field("gameSpeedScale", &ChordGame::gameSpeedScale);
}

std::vector<ChordInfor> ChordGame::testChords() {
    // Each chord gives four frets and then four fingers, one per ukulele string; an open string
    // has fret 0 and finger -1. Five rounds of four make 20 entries.
    const ChordInfor group[] = {
        {"C", 1, {3, 0, 0, 0}, {3, -1, -1, -1}, 0, {}, {}, {}, 0, 0},
        {"Am", 1, {0, 0, 0, 2}, {-1, -1, -1, 2}, 0, {}, {}, {}, 0, 0},
        {"F", 1, {0, 1, 0, 2}, {-1, 1, -1, 2}, 0, {}, {}, {}, 0, 0},
        {"G", 1, {2, 3, 2, 0}, {2, 3, 1, -1}, 0, {}, {}, {}, 0, 0},
    };
    std::vector<ChordInfor> out;
    for (int r = 0; r < 5; ++r) out.insert(out.end(), std::begin(group), std::end(group));
    return out;
}

void ChordGame::onCreated() {
    // Measured here because both the content width in initChordsUI and the stop in onFrame depend
    // on it.
    if (auto* r = node().get<RectTransform>()) GAME_VIEW_WIDTH = r->rect().width;
    contentNode = node().find<RectTransform>("ContentNode");
    EventTriggerListener::Get(node()).onClick = bind(this, [this](Node&, PointerEvent&) { isGameRuning = !isGameRuning; });
}

void ChordGame::onFirstFrame() {
    chordInderArr = testChords();
    initChordsUI();
}

// Loads the template once, hides it and clones it for each chord, 400 units apart: the first
// diagram stands at x 800, the second at 1200. chordNodeArr owns the drawing objects, while the
// copies hang under contentNode.
void ChordGame::initChordsUI() {
    if (!contentNode) return;
    const char* path = chordType != 0 ? ChordNode::kUkuleleTemplate : ChordNode::kGuitarTemplate;
    Node* templateNode = nullptr;
    try {
        templateNode = &TemplateLibrary::global().instantiate(ChordNode::templateFile(path), &node());
    } catch (const std::exception& e) {
        logError("ChordGame: no diagram template {}: {}", path, e.what());
        return;
    }
    templateNode->setActive(false);
    float x = GAME_LEFT_OFFSET;
    for (std::size_t i = 0; i < chordInderArr.size(); ++i) {
        Node& copy = clone(*templateNode, &contentNode->node(), false);
        copy.setName("Chord" + std::to_string(i));
        // The copy comes from a hidden node, so it has to be switched on itself.
        copy.setActive(true);
        if (auto* r = copy.get<RectTransform>()) {
            r->setAnchorMin({0, 0.5f});
            r->setAnchorMax({0, 0.5f});
            r->setAnchoredPosition({x, 0});
        }
        auto diagram = makeChordNode(copy, spriteSet.get(), chordInderArr[i], chordType);
        diagram->drawChordUI();
        chordNodeArr.push_back(std::move(diagram));
        x += CHORD_WIDTH + CHORD_PADDING;
    }
    // After 20 chords x is 8800, so the content is 8000 units wider than the view, and that
    // difference is the distance onFrame can scroll.
    contentNode->setSizeDelta({x + GAME_VIEW_WIDTH - GAME_LEFT_OFFSET, contentNode->sizeDelta().y});
}

void ChordGame::onFrame() {
    if (!isGameRuning || !contentNode) return;
    glm::vec2 p = contentNode->anchoredPosition();
    p.x -= GAME_SPEED * gameSpeedScale * Time::delta();
    contentNode->setAnchoredPosition(p);
    // The strip stops once its right end reaches the view's right edge, at x -8000 for the 20 test
    // chords. At 240 units a second and scale 1, that takes about 33 seconds from x 0.
    if (p.x <= GAME_VIEW_WIDTH - contentNode->sizeDelta().x) isGameRuning = false;
}

} // namespace pellomar
