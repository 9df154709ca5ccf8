/*
 * Makes the notes fall: it lays out a score, places blocks above the keys, moves its node down
 * each frame and acts when a group reaches the line. initData fills pointDic, loading turns its
 * entries in order into groups in usePointList, arrive moves a sounding group to
 * isCollidedPointList, and recycle returns its blocks to the pool. Distances along the fall are
 * compared with one offset, the way the node has come down since the reset. Recognizer answers
 * come through a static callback and are matched to arrived groups on the main thread. resetStatus
 * empties the run but keeps pointDic, so the same score can be loaded again.
 */
#include "core/scenes/screen_resolution.h"
#include "game_kit/base/judged_answer.h"
#include "core/tools/util_tools.h"
#include "engines/audio/audio_process.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/piano/piano_keys.h"
#include "games/piano/piano_fingering.h"
#include "games/piano/waterfall/keyboard_waterfall.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// Key events go out this many seconds before the note reaches the line, and carry a start time set
// the same 300 ms ahead.
constexpr float kEarlyTime = 0.3f;
constexpr float kRecycleBeyond = 150;
// How far before its arrival a group is checked for a side scroll, in units of the fall and not in
// seconds.
constexpr float kLookAhead = 400;
constexpr float kScrollSeconds = 2.5f;
// The speed of the centring scroll, so its duration grows with the distance: 600 units take 2
// seconds.
constexpr float kCentrePerSecond = 300;
// kWhiteBlock also serves as the assumed key width when no key can be measured, and as part of the
// right-hand margin when scrolling.
constexpr float kWhiteBlock = 41, kBlackBlock = 32;
constexpr float kScrollMargin = 20, kScrollBeyond = 50;
constexpr int kHeadMeasures = 1;
const Color kWhite{1, 1, 1, 1};

Color hex(const char* text) { return UtilTools::hexToColor(text); }

const WaterfallFlowLook& newerLook() {
    // The values are given by position, so their order has to follow the fields of
    // WaterfallFlowLook. The table is built once, on first use.
    static const WaterfallFlowLook look{true, hex("73CEF4"), hex("F989A8"), hex("AAAAAA"), hex("3fff88"),
                                        60,   false,         true,          true,          false};
    return look;
}
const WaterfallFlowLook& olderLook() {
    static const WaterfallFlowLook look{false, hex("8550ff"), hex("ffe50c"), hex("ff6075"), hex("3fff88"),
                                        100,   true,          false,         false,         true};
    return look;
}

// The hand has to be part of the name, because setBlockStatus finds the blocks to hide by looking
// for Left or Right in it. Hand 1 with isEmpty set and number 12 gives multiLeft12.
std::string blockName(const BeatRender& beat, int number) {
    const bool left = beat.beatRenderIndex == 1;
    const std::string hand = left ? "Left" : "Right";
    return (beat.isEmpty ? "multi" + hand : hand) + std::to_string(number);
}
} // namespace

GRhythm_PianoWaterfallFlowGameScript::GRhythm_PianoWaterfallFlowGameScript() : KeyboardWaterfallFlow(newerLook()) {}
WaterfallFlowMoved::WaterfallFlowMoved() : KeyboardWaterfallFlow(olderLook()) {}

// The two judging colours and the scroll switch are copied into members of their own; the note
// colours are still read from the look.
KeyboardWaterfallFlow::KeyboardWaterfallFlow(const WaterfallFlowLook& look) : look_(look) {
    errorColor = look.errorColor;
    correctColor = look.correctColor;
    isPlayMoveAnim = look.playMoveAnimAtStart;
}

KeyboardWaterfallFlow::~KeyboardWaterfallFlow() = default;

void KeyboardWaterfallFlow::describe(Type<KeyboardWaterfallFlow>& type) {
    using T = KeyboardWaterfallFlow;
    type.field("_pianoController", &T::_pianoController)
        .field("lineTransform", &T::lineTransform)
        .field("block", &T::block)
        .field("gameScoreText", &T::gameScoreText)
        .field("contentRt", &T::contentRt)
        .field("isShowMoveAnimtion", &T::isShowMoveAnimtion)
        .field("isPlayMoveAnim", &T::isPlayMoveAnim)
        .field("animTimeSpace", &T::animTimeSpace)
        .field("enableBackAudioPlay", &T::enableBackAudioPlay)
        .method("startGame", &T::startGame)
        .method("pauseGame", &T::pauseGame)
        .method("resumeGame", &T::resumeGame);
}

// ---- Creation and the audio engine.

void KeyboardWaterfallFlow::onCreated() {
    // The audio callback is static and has no object, so this reference is its only way to the
    // flow. The flow created last takes the place.
    instance = Ref<KeyboardWaterfallFlow>(this);
    // The prototype itself stays hidden and is only cloned. Blocks made in advance spare cloning
    // during play; createBeat still clones when the pool runs dry.
    if (Node* prototype = block.get()) {
        prototype->setActive(false);
        for (int i = 0; i < look_.preloadedBlocks; ++i) {
            Node& made = clone(*prototype, &node(), false);
            made.setActive(false);
            pool.emplace_back(&made);
        }
    }
    if (look_.newer) logError("{}", "----------------- initPool");
    initAudioProcess();
    startAudioProcess();
    GameScoreClass::init(Array<float>({40, 50, 60}));
    GameScoreClass::addRule(Array<Array<float>>({Array<float>({1, 5, 40, 50, 60}), Array<float>({1, 10, 40, 50, 60})}),
                            0);
    // The scorer's callback can outlive this flow, so it holds a reference that it tests, not a
    // bare this.
    Ref<KeyboardWaterfallFlow> self(this);
    GameScoreClass::OnGameScoreUpdate = [self](const GameScore& score) {
        if (!self) return;
        // The snapshot is kept because the scorer is cleared by a reset; onFrame hands this copy
        // to the game-over callback.
        self->_gameScore = score;
        logError("{}", "!!!!!!!!! ---- " + std::to_string(score.curScore));
        if (!self->look_.ownCounter) self->updateCounter();
    };
    // A width of 0 means the resolution is not known yet, and the members keep their defaults. The
    // screen height is also how far ahead notes are loaded.
    if (ScreenResolution::width != 0) {
        realScreenWidth = static_cast<float>(ScreenResolution::width);
        preloadingPositionY = static_cast<float>(ScreenResolution::height);
    }
    // The node is put on the line first and its height read afterwards. That height is the zero
    // point of the fall, so swapping the two would shift each arrival.
    if (Node* line = lineTransform.get()) node().transform().setPosition(line->transform().position());
    if (RectTransform* r = RectTransform::of(node())) initialLocationY = r->anchoredPosition().y;
}

void KeyboardWaterfallFlow::initAudioProcess() {
    AudioProcess::resetAudioSession(12);
    // An engine that already exists is reused; only the callback and the running state are set
    // again.
    if (!AudioProcess::AudioPtr()) AudioProcess::create(32000, 19, 0);
    AudioProcess::audioInit();
    AudioProcess::audioCallBackWith(CallBackDelegate(&KeyboardWaterfallFlow::audioCallBack), 1);
    AudioProcess::start();
    AudioProcess::debugFree(1);
}

void KeyboardWaterfallFlow::startAudioProcess() {
    AudioProcess::audioCallBackWith(CallBackDelegate(&KeyboardWaterfallFlow::audioCallBack), 1);
    AudioProcess::enableRecognize(1);
    AudioProcess::enableCal(1);
    AudioProcess::setRecognizeType(0);
    // Playback depends on an accompaniment being present. That is usually not known yet at
    // creation, so addAudioTrackName sets both switches again.
    AudioProcess::setPlayType(hasBackAudioFile ? 1 : 0);
    AudioProcess::enableES(hasBackAudioFile ? 1 : 0);
}

void KeyboardWaterfallFlow::stopAudioProcess() {
    AudioProcess::setAndroidCallbackNone();
    AudioProcess::enableRecognize(0);
}

void KeyboardWaterfallFlow::onDestroyed() {
    isRun = false;
    // The blocks and keys are put in order first, then the callback is removed before the engine
    // is freed, so that no answer arrives for a flow that is going away.
    resetStatus();
    pointDic.clear();
    stopAudioProcess();
    AudioProcess::pause();
    AudioProcess::free();
    // If a newer flow has already taken the place, it must not be cleared by the older one's end.
    if (instance.get() == this) instance = {};
}

// ---- Loading a score.

void KeyboardWaterfallFlow::initData(const std::string& targetQvtUrl, const std::string& backAudioPath,
                                     float baseNoteWidth) {
    totalScoreNum = 0;
    if (Text* t = gameScoreText.get()) t->setText(look_.ownCounter ? "0" : "得分：0");
    if (!fileExists(targetQvtUrl)) {
        logError("{}", "qvt path error");
        return;
    }
    logInfo("{}", targetQvtUrl + "===" + backAudioPath);
    // Blocks on the field belong to the old score and must go back to the pool before pointDic is
    // rebuilt.
    if (!pointDic.empty()) resetStatus();
    processTrack(targetQvtUrl, baseNoteWidth);
    // Comes before addAudioTrackName, which passes on the totalTime worked out here.
    parseData();
    addAudioTrackName(backAudioPath);
}

void KeyboardWaterfallFlow::processTrack(const std::string& path, float baseNoteWidth) {
    RenderInfor layout;
    layout.baseNoteWidth = baseNoteWidth;
    layout.type = 0;
    layout.spaceHeight = 30;
    layout.alterSplitSize.width = 4;
    QvtConfig config;
    config.headNum = kHeadMeasures;
    QVTParse::parse(path, &config);
    // Extra voices are not shown (every entry -1), so the voices' passes of the grouping add nothing.
    const Array<int> voices(std::vector<int>{-1, -1, -1});
    // Laid out once with no track chosen, just to read the instruments. If these yield two piano
    // tracks, the score is laid out again with that pair alone.
    musicScoreRender = QVTParse::render(layout, Array<int>(), voices, -1, 1);
    std::vector<int> instruments;
    for (int i = 0; i < musicScoreRender.trackRenderArr.count(); ++i)
        instruments.push_back(musicScoreRender.trackRenderArr[static_cast<std::size_t>(i)].instrument);
    // A score with fewer than two tracks plays track 0 without looking at instruments.
    trackIndexArr = musicScoreRender.trackNum < 2 ? std::vector<int>{0} : waterfall::pianoTracks(instruments);
    if (trackIndexArr.size() == 2)
        musicScoreRender = QVTParse::render(layout, Array<int>(std::vector<int>(trackIndexArr)), voices, -1, 1);
    // Two tracks start with both hands. A single track counts as the right hand, which the
    // controller takes as having no hand to switch to.
    handMode = trackIndexArr.size() == 2 ? 0 : 1;
}

void KeyboardWaterfallFlow::parseData() {
    pointDic.clear();
    BeatRender previous;
    totalTime = musicScoreRender.totalTime;
    logInfo("{}", "totalTime ================== " + std::to_string(totalTime));
    // One head measure is placed before the music. The accompaniment lacks it, so this time is
    // subtracted when the track is started.
    qvtHeadTime = QVTParse::getHeadMeasureTime(musicScoreRender, kHeadMeasures);
    for (std::size_t hand = 0; hand < trackIndexArr.size(); ++hand) {
        const std::size_t index = static_cast<std::size_t>(trackIndexArr[hand]);
        // A track number the layout does not contain is skipped.
        if (index >= musicScoreRender.trackRenderArr.size()) continue;
        const TrackRender& track = musicScoreRender.trackRenderArr[index];
        for (int i = 0; i < track.beatRenderArr.count(); ++i) {
            BeatRender beat = track.beatRenderArr[static_cast<std::size_t>(i)];
            beat.isEmpty = 0;
            // The index from the layout is overwritten with the hand: 0 for the first chosen
            // track, 1 for the second. Colours, names and hand switching treat 1 as left.
            beat.beatRenderIndex = static_cast<int>(hand);
            // Both hands go into the same pointDic, so the hands can share a group, and loadBeat
            // later relies on walking it in the order of the fall.
            waterfall::addPoint(pointDic, beat, previous);
            previous = beat;
        }
    }
    logInfo("{}", "dic count =" + std::to_string(pointDic.size()));
}

void KeyboardWaterfallFlow::addAudioTrackName(const std::string& audioPath) {
    if (!audioPath.empty() && fileExists(audioPath)) {
        logInfo("{}", "add backAudioPath = " + audioPath);
        hasBackAudioFile = true;
        // Old tracks go first, so that the new accompaniment is the track the later start calls
        // address as 0.
        AudioProcess::clearAllTracks();
        AudioProcess::addAudioTrackFileName(audioPath, static_cast<int>(totalTime), {});
    } else {
        hasBackAudioFile = false;
    }
    AudioProcess::setPlayType(hasBackAudioFile ? 1 : 0);
    AudioProcess::enableES(hasBackAudioFile ? 1 : 0);
}

void KeyboardWaterfallFlow::clearAllTracks() {
    // With the flag down, later starts and resumes leave the engine's tracks alone.
    hasBackAudioFile = false;
    AudioProcess::stopAllTracks();
    AudioProcess::clearAllTracks();
}

void KeyboardWaterfallFlow::setBackAudioEnable(bool enable) {
    // No track is started here; the setting is read the next time _playBG or skipBgAudioTime runs.
    enableBackAudioPlay = enable;
    AudioProcess::setPlayType(enable && hasBackAudioFile ? 1 : 0);
    AudioProcess::enableES(enable && hasBackAudioFile ? 1 : 0);
}

// ---- Commands.

void KeyboardWaterfallFlow::startGame() {
    // Has to come before loading, because createBeat sizes and measures the blocks with
    // contentScale.
    updataContentScale();
    // A start after a pause finds the score loaded and goes on with the groups on the field.
    if (!isLoadGame) loadGame();
    isRun = true;
    _playBG();
}

void KeyboardWaterfallFlow::restartGame() {
    if (hasBackAudioFile) _stopAllTracks();
    // The reset turns isRun off and sets the play time to 0, so loading, accompaniment and isRun
    // all have to follow it.
    resetStatus();
    updataContentScale();
    loadGame();
    _playBG();
    isRun = true;
}

void KeyboardWaterfallFlow::pauseGame() {
    // onFrame returns at once while this is false, so the field freezes where it is and nothing is
    // unloaded.
    isRun = false;
    if (hasBackAudioFile) _stopAllTracks();
}

void KeyboardWaterfallFlow::resumeGame() {
    isRun = true;
    _playBG();
}

void KeyboardWaterfallFlow::stopGame() {
    isRun = false;
    if (hasBackAudioFile) _stopAllTracks();
    // After this the run is gone, not held: the next startGame loads from the first group.
    resetStatus();
    if (KeyboardWaterfallController* c = _pianoController.get()) c->ClearKeyGroupColor(KeyGroup::所有组);
}

void KeyboardWaterfallFlow::pauseMoveAnim() {
    if (_tweener.isPlaying()) _tweener.pause();
}

void KeyboardWaterfallFlow::updataContentScale() {
    if (RectTransform* r = contentRt.get()) contentScale = r->node().transform().localScale().x;
}

void KeyboardWaterfallFlow::resetBlockScale(float KeyScale) {
    // The reciprocal cancels the stretch of the keyboard, so a block keeps its width: a scale of 2
    // gives 0.5. A scale of 0 is treated as 1.
    const float x = KeyScale != 0 ? 1 / KeyScale : 1;
    for (auto* list : {&usePointList, &isCollidedPointList})
        for (Group& g : *list)
            for (Ref<Node>& b : g.blocks)
                if (b) b->transform().setLocalScale({x, 1, 1});
    // Groups already loaded were measured under the old scale, so lookAhead has to pass over them.
    // With 8 groups waiting and 3 already looked at, the next 5 cause no scroll.
    notMoveCount = static_cast<int>(usePointList.size()) - (isShowMoveAnimtion ? currAnimtionIndex : 0);
}

// Mode 1 hides blocks named Left, mode 2 those named Right, and 0 shows all. Other modes leave the
// block as it is.
void KeyboardWaterfallFlow::setBlockStatus(int mode, Node& block) {
    const std::string& name = block.name();
    if (mode == 1) block.setActive(name.find("Left") == std::string::npos);
    else if (mode == 2) block.setActive(name.find("Right") == std::string::npos);
    else if (mode == 0) block.setActive(true);
}

void KeyboardWaterfallFlow::switchHand(int mode) {
    // Keys lit for a hand that is about to be hidden would otherwise stay coloured.
    if (KeyboardWaterfallController* c = _pianoController.get()) c->ClearKeyGroupColor(KeyGroup::所有组);
    handMode = mode;
    for (auto* list : {&usePointList, &isCollidedPointList})
        for (Group& g : *list)
            for (Ref<Node>& b : g.blocks)
                if (b) setBlockStatus(mode, *b);
    notMoveCount = static_cast<int>(usePointList.size()) - (isShowMoveAnimtion ? currAnimtionIndex : 0);
    // Asks onFrame to scroll to the next loaded group that has a visible block, since the
    // remaining hand may lie outside the view.
    isAnimMoveCenter = true;
}

// Measures the whole score without putting it on the field: each group is placed over the keys to
// learn its extent, and its blocks go straight back to the pool. The group works on a copy, so
// pointDic stays unchanged.
int KeyboardWaterfallFlow::calShowMaxKeyNumber() {
    KeyboardWaterfallController* c = _pianoController.get();
    Node* white = c ? c->key(2) : nullptr;
    RectTransform* r = white ? RectTransform::of(*white) : nullptr;
    std::vector<waterfall::PointBean> measured;
    for (const auto& [key, bean] : pointDic) {
        Group g{bean, {}};
        createBeat(g, false);
        measured.push_back(g.bean);
    }
    const int keys = waterfall::keysForWidestRun(measured, r ? r->size().x : kWhiteBlock);
    logInfo("{}", "最大宽度 = " + std::to_string(keys));
    // Measuring has advanced the block number, so it is set back for the names of the real blocks.
    currBlockIndex = 0;
    return keys;
}

// Logs the fingering worked out for a built-in sample melody; it leaves the flow's own state
// alone.
void KeyboardWaterfallFlow::test() {
    std::vector<std::vector<int>> melody = PianoFingeringProcess::testData();
    const FingerEntity fingers = PianoFingeringProcess::calPianoFingering(melody, {}, 0);
    auto groups = [](const std::vector<std::vector<int>>& arr) {
        std::string out;
        for (const auto& group : arr) {
            for (int v : group) out += std::to_string(v) + " ";
            out += ", ";
        }
        return out;
    };
    std::string statuses;
    for (int s : fingers.statusArr) statuses += " " + std::to_string(s) + ", ";
    logInfo("keyStr === {}", groups(fingers.keyIndexArrArr));
    logInfo("finger === {}", groups(fingers.fingerIndexArrArr));
    logInfo("status === {}", statuses);
}

// Time is taken from the last arrived group that had a speed. With a start time of 4, a start
// point of 1000, a speed of 200 and an offset of 1100, the result is 4 + 100 / 200 = 4.5. Before
// such a group there is nothing to reckon from.
void KeyboardWaterfallFlow::updataCurrTime(float offset) {
    if (hasCurrPointBean && moveSpeed > 0)
        curPlayTime = currPointBean.startTime + (offset - currPointBean.startPiont) / moveSpeed;
}

// ---- Groups and blocks.

void KeyboardWaterfallFlow::loadBeat() {
    // Loads a single entry of pointDic and does nothing once all are loaded, so onFrame can call
    // it freely near the end of the score.
    if (currLoadIndex >= static_cast<int>(pointDic.size())) return;
    auto it = std::next(pointDic.begin(), currLoadIndex);
    Group g{it->second, {}};
    createBeat(g, true);
    usePointList.push_back(std::move(g));
    ++currLoadIndex;
}

// Fills the field from empty until the loaded groups span a screen height; with a height of 1080
// and a first group at 0 it stops at the first group at 1080 or beyond. onFrame then tops it up by
// at most one group a frame.
void KeyboardWaterfallFlow::loadGame() {
    int loop = 0;
    while (currLoadIndex < static_cast<int>(pointDic.size())) {
        loadBeat();
        // Only the first group with a visible block is centred, because moveToCenter clears
        // isFirstMoveCenter.
        if (look_.centring && isFirstMoveCenter && loop < static_cast<int>(usePointList.size()) &&
            usePointList[static_cast<std::size_t>(loop)].bean.isActive)
            moveToCenter(usePointList[static_cast<std::size_t>(loop)]);
        ++loop;
        if (usePointList.back().bean.startPiont - usePointList.front().bean.startPiont >= preloadingPositionY) break;
    }
    isLoadGame = true;
}

Node* KeyboardWaterfallFlow::keyOf(int pitch) const {
    const KeyboardWaterfallController* c = _pianoController.get();
    return c ? c->key(pitch - pianokeys::kLowestPitch) : nullptr;
}

// Places one block for each note over its key and widens the group's extent by it. With create
// true the blocks stay in the group; with false they are only measured and given back.
void KeyboardWaterfallFlow::createBeat(Group& group, bool create) {
    RectTransform* content = contentRt.get();
    for (const BeatRender& beat : group.bean.beatRenderArr) {
        for (int j = 0; j < beat.pitchArr.count(); ++j) {
            const int pitch = beat.pitchArr[static_cast<std::size_t>(j)];
            Node* key = keyOf(pitch);
            Node* made = nullptr;
            // A pooled block is taken first, and a new one is cloned only when none is left.
            if (!pool.empty()) {
                made = pool.back().get();
                pool.pop_back();
            } else if (Node* prototype = block.get()) {
                made = &clone(*prototype, &node(), false);
            }
            if (!key) logError("瀑布流: 音高 {} 不在键盘上, 跳过", pitch);
            if (!made || !key) {
                if (made) despawn(*made);
                // The number advances for a skipped note too, so block names keep counting the
                // notes of the score.
                ++currBlockIndex;
                continue;
            }
            made->setActive(true);
            // A pooled block may still show the fill from its last use, so it is cleared before
            // the block is seen again.
            if (Node* fill = made->find("Image")) {
                fill->setActive(false);
                if (Image* image = fill->get<Image>()) image->setFillAmount(0);
            }
            made->setName(blockName(beat, currBlockIndex));
            if (Graphic* g = made->get<Graphic>())
                g->setColor(beat.beatRenderIndex == 1 ? look_.leftColor : look_.rightColor);
            made->setParent(&node(), false);
            // The key's world position serves for the sideways place only. The height is
            // overwritten below with the beat's own offset above the line.
            made->transform().setPosition(key->transform().position());
            const bool white = pianokeys::isWhiteIndex(pitch - pianokeys::kLowestPitch);
            RectTransform* r = RectTransform::of(*made);
            if (r) {
                r->setSizeDelta({white ? kWhiteBlock : kBlackBlock, beat.beatWidth});
                // Over the middle of its key, whatever the key's pivot.
                const RectTransform* k = RectTransform::of(*key);
                // The distance from the key's pivot to its middle: a key 41 wide with its pivot at
                // the left edge gives 20.5, a centred pivot 0.
                const float centre = k ? (0.5f - k->pivot().x) * k->size().x : 0;
                r->setAnchoredPosition({r->anchoredPosition().x + centre, beat.beatOffsetWidth});
            }
            made->transform().setLocalScale({contentScale != 0 ? 1 / contentScale : 1, 1, 1});
            float position = 0;
            if (r && content) {
                // The block moves under the content for a moment, keeping its place on screen, so
                // that its x can be read in the content's terms. With scale 1, content 2000 wide,
                // x -300 and width 40, the left edge lies at -300 - 20 + 1000 = 680.
                made->setParent(&content->node(), true);
                const float w = r->size().x;
                position = contentScale * (r->anchoredPosition().x - w / 2 + content->size().x / 2);
                made->setParent(&node(), true);
            }
            // Blocks of the hidden hand are still made, so that switchHand can show them later.
            // They do not count towards the extent, or the view would scroll to notes nobody sees.
            if (!waterfall::handShown(static_cast<waterfall::HandMode>(handMode), beat.beatRenderIndex)) {
                made->setActive(false);
            } else {
                group.bean.minPositionX = std::min(group.bean.minPositionX, position);
                group.bean.maxPositionX = std::max(group.bean.maxPositionX, position);
                group.bean.isActive = true;
            }
            if (create) group.blocks.emplace_back(made);
            else despawn(*made);
            ++currBlockIndex;
        }
    }
}

// Once a block is here it can be handed out again, so the caller has to drop its own reference or
// two notes would share one block.
void KeyboardWaterfallFlow::despawn(Node& n) {
    n.setActive(false);
    pool.emplace_back(&n);
}

// ---- Every frame.

void KeyboardWaterfallFlow::onFrame() {
    if (!isRun) return;
    RectTransform* r = RectTransform::of(node());
    if (!r) return;
    // How far the node has fallen: from a start height of 500 down to 380 the offset is 120. It is
    // taken once, and the steps of this frame all use that same value.
    const float offset = initialLocationY - r->anchoredPosition().y;
    // The run ends when no group is waiting and the last arrived one has been recycled, not when
    // the last note reaches the line.
    if (usePointList.empty() && isCollidedPointList.empty()) {
        // The reset clears the scorer: the run's last snapshot is kept for the report first.
        const GameScore last = _gameScore;
        isRun = false;
        resetStatus();
        // Called after the reset, so a callback that starts a new run does not have that run
        // wiped.
        if (onGameOver) onGameOver(last);
        logInfo("{}", "结束");
        return;
    }
    if (!usePointList.empty() &&
        usePointList.back().bean.startPiont - usePointList.front().bean.startPiont < preloadingPositionY) {
        // loadBeat does nothing at the end of the score, so the counter is compared to avoid
        // centring on the last group again and again.
        const int before = currLoadIndex;
        loadBeat();
        if (look_.centring && currLoadIndex > before && usePointList.back().bean.isActive) {
            if (isFirstMoveCenter) moveToCenter(usePointList.back());
            if (isAnimMoveCenter) animMoveToCenter(usePointList.back());
        }
    }
    lookAhead(offset);
    // Has to come before arrive, which takes the front group off the list; a group due in this
    // very frame would otherwise go unannounced.
    if (recognizeMode == 0) raiseKeyEvents(offset);
    arrive(offset);
    // The speed is 0 after a reset, so the fall begins only when arrive has taken up a group with
    // a speed at offset 0. Multiplying by the frame time keeps the pace independent of the frame
    // rate.
    r->setAnchoredPosition({r->anchoredPosition().x, r->anchoredPosition().y - moveSpeed * Time::delta()});
    recycle(offset);
    if (hasBackAudioFile) updataCurrTime(offset);
    skipBgAudioTime();
}

void KeyboardWaterfallFlow::raiseKeyEvents(float offset) {
    if (currKeyRecognizeIndex >= static_cast<int>(usePointList.size())) return;
    Group& g = usePointList[static_cast<std::size_t>(currKeyRecognizeIndex)];
    // The lead is turned into distance by the current speed: at 200 units a second, 0.3 s is 60
    // units before the line.
    if (offset < g.bean.startPiont - moveSpeed * kEarlyTime) return;
    ++currKeyRecognizeIndex;
    std::size_t blockIndex = 0;
    for (const BeatRender& beat : g.bean.beatRenderArr) {
        const int notes = beat.pitchArr.count();
        if (notes == 0) continue;
        if (!waterfall::handShown(static_cast<waterfall::HandMode>(handMode), beat.beatRenderIndex)) {
            // The hidden hand's blocks are in the group too, so their count is stepped over to
            // keep notes and blocks paired.
            blockIndex += static_cast<std::size_t>(notes);
            continue;
        }
        for (int j = 0; j < notes; ++j, ++blockIndex) {
            if (!onCollisionCallback) continue;
            WaterfallFlow::KeyEvent e;
            e.pitch = beat.pitchArr[static_cast<std::size_t>(j)];
            if (blockIndex < g.blocks.size()) e.blockObj = g.blocks[blockIndex];
            e.startTime = Time::wallClockMs() + static_cast<std::int64_t>(kEarlyTime * 1000);
            // Length along the fall divided by speed gives seconds: 100 units at 200 a second last
            // 0.5 s.
            e.duration = moveSpeed > 0 ? beat.beatWidth / moveSpeed : 0;
            onCollisionCallback(e);
        }
    }
}

void KeyboardWaterfallFlow::setKeysOfBeats(const std::vector<BeatRender>& beats, bool lit) {
    KeyboardWaterfallController* c = _pianoController.get();
    if (!c) return;
    for (const BeatRender& beat : beats) {
        // The hand matters only for lighting. Putting out covers both hands, so a key lit before
        // the hand was switched does not stay coloured.
        if (lit && !waterfall::handShown(static_cast<waterfall::HandMode>(handMode), beat.beatRenderIndex)) continue;
        std::vector<int> pitches;
        for (int j = 0; j < beat.pitchArr.count(); ++j) pitches.push_back(beat.pitchArr[static_cast<std::size_t>(j)]);
        c->SetKeysColor(pitches, lit ? (beat.beatRenderIndex == 1 ? look_.leftColor : look_.rightColor) : kWhite);
    }
}

void KeyboardWaterfallFlow::arrive(float offset) {
    if (usePointList.empty() || offset < usePointList.front().bean.startPiont) return;
    // The group is moved out before the list entry is erased, since its beats and blocks are still
    // needed below.
    Group g = std::move(usePointList.front());
    usePointList.erase(usePointList.begin());
    // A group without a speed leaves the present one in force, so the fall does not stop at it.
    if (g.bean.speed > 0) {
        currPointBean = g.bean;
        hasCurrPointBean = true;
        moveSpeed = g.bean.speed;
    }
    // The previous keys go out before the new ones light up; the other way round, a repeated note
    // would end up dark.
    setKeysOfBeats(g.bean.preBeatRenderArr, false);
    if (g.bean.pitchArrLength > 0) {
        // Sent before the group is moved into the arrived list, where dealAudioCallBack later
        // looks for it.
        if (recognizeMode == 1) sendRecognition(g);
        setKeysOfBeats(g.bean.beatRenderArr, true);
        isCollidedPointList.push_back(std::move(g));
    } else {
        // A group without pitches has nothing to judge, so it does not join the arrived groups and
        // its blocks go back at once.
        for (Ref<Node>& b : g.blocks)
            if (b) despawn(*b);
    }
    // Both counters index usePointList, which has just lost its front, so they step back by one
    // and stop at 0.
    currAnimtionIndex = std::max(0, currAnimtionIndex - 1);
    currKeyRecognizeIndex = std::max(0, currKeyRecognizeIndex - 1);
}

void KeyboardWaterfallFlow::sendRecognition(const Group& group) {
    std::vector<const BeatRender*> taken;
    for (const BeatRender& beat : group.bean.beatRenderArr) {
        // At most two beats go into one request. Beats with isEmpty set, without pitches or of the
        // hidden hand are passed over.
        if (taken.size() == 2) break;
        if (beat.isEmpty == 0 && beat.pitchArr.count() > 0 &&
            waterfall::handShown(static_cast<waterfall::HandMode>(handMode), beat.beatRenderIndex))
            taken.push_back(&beat);
    }
    if (taken.empty()) return;
    std::vector<int> sounds, pitches;
    float duration = taken[0]->beatTime;
    for (const BeatRender* b : taken) {
        for (int i = 0; i < b->soundArr.count(); ++i) sounds.push_back(b->soundArr[static_cast<std::size_t>(i)]);
        for (int i = 0; i < b->pitchArr.count(); ++i) pitches.push_back(b->pitchArr[static_cast<std::size_t>(i)]);
        // The shorter beat sets the length: 1.0 and 0.5 give 0.5.
        duration = std::min(duration, b->beatTime);
    }
    AudioEvent e;
    e.timeStamp = AudioProcess::getTimeStamp();
    e.duration = duration;
    e.soundArr = Array<int>(sounds);
    // The start point, cut to a whole number, is the tag by which the answer finds its group
    // again.
    e.beatIndex = static_cast<int>(group.bean.startPiont);
    if (!trackIndexArr.empty() && static_cast<std::size_t>(trackIndexArr[0]) < musicScoreRender.trackRenderArr.size()) {
        const TrackRender& first = musicScoreRender.trackRenderArr[static_cast<std::size_t>(trackIndexArr[0])];
        e._tuneArr = first.tuneArr;
        e._adKey = first._adKey;
    }
    e.sfftFlag = 1;
    e.sfft_isFirst = 1;
    e.sfft_referFreArr = Array<float>(waterfall::referenceFrequencies(pitches));
    e.sfft_validFreArr = Array<float>::emptyArray();
    AudioProcess::audioDispatch(e);
}

void KeyboardWaterfallFlow::audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int, int) {
    const KeyboardWaterfallFlow* live = instance.get();
    if (live && live->look_.newer)
        logInfo("{}", "audioCallBack status=" + std::to_string(status) + " index=" + std::to_string(reserve) +
                          " isExistEndPoint=" + std::to_string(isExistEndPoint) +
                          " offsetTime=" + std::to_string(offsetTime));
    const int judged = AudioProcess::getNewStatus(status, offsetTime);
    // Results may come on the engine's thread: the flow hears of them on the main thread, between frames.
    if (Engine::exists())
        Engine::current().queue().post([judged, reserve] {
            // The reference is read again here, because the flow may have been destroyed or
            // replaced between the posting and this turn.
            if (KeyboardWaterfallFlow* flow = instance.get()) flow->dealAudioCallBack(judged, reserve);
        });
}

void KeyboardWaterfallFlow::dealAudioCallBack(int status, int start) {
    if (look_.newer) logInfo("{}", "dealAudioCallBack: " + std::to_string(status));
    for (Group& g : isCollidedPointList) {
        // Both sides are cut to whole numbers in the same way, so 1234.7 matches the tag 1234. An
        // answer for a group that has already been recycled finds nothing and is dropped.
        if (static_cast<int>(g.bean.startPiont) != start) continue;
        judgedAnswerShown(status >= 1, "the blocks at " + std::to_string(start),
                          status >= 1 ? "the blocks turn green" : "the blocks turn red");
        changePointRecognizeStatus(g, status >= 1);
        updateGameScore(status);
        return;
    }
}

void KeyboardWaterfallFlow::changePointRecognizeStatus(Group& group, bool right) {
    for (Ref<Node>& ref : group.blocks) {
        Node* b = ref.get();
        if (!b) continue;
        Graphic* g = b->get<Graphic>();
        if (!right) {
            if (g) g->setColor(errorColor);
            continue;
        }
        if (g) g->setColor(correctColor);
        // Only a look with the marker goes on to the moving score sign; otherwise the colour is
        // the whole answer.
        if (!look_.marker) continue;
        Node* fill = b->find("Image");
        Node* marker = fill ? fill->find("score") : nullptr;
        RectTransform* rb = RectTransform::of(*b);
        RectTransform* rm = marker ? RectTransform::of(*marker) : nullptr;
        if (!fill || !rm || !rb) continue;
        fill->setActive(true);
        marker->setActive(true);
        const float height = rb->size().y;
        const float speed = group.bean.speed > 0 ? group.bean.speed : moveSpeed;
        // The time the block takes to pass the line at the group's speed: 300 units at 150 a
        // second are 2 s. The sign climbs the block for just as long.
        const float seconds = speed > 0 ? height / speed : 0;
        logInfo("{}", "changePointRecognizeStatus duration: " + std::to_string(seconds));
        rm->setAnchoredPosition({rm->anchoredPosition().x, 0.25f * height});
        // References, not pointers, because a block may be gone by the time the slide ends.
        Ref<Node> f(fill), m(marker);
        tween::anchorPosAxis(*rm, 1, height, seconds).ease(Ease::Linear).onComplete(bind(this, [f, m] {
            if (m) {
                // The sign goes back to the bottom, since the block is pooled and will be used for
                // another note.
                if (RectTransform* rr = RectTransform::of(*m)) rr->setAnchoredPosition({rr->anchoredPosition().x, 0});
                m->setActive(false);
            }
            if (f) f->setActive(false);
        }));
    }
}

void KeyboardWaterfallFlow::recycle(float offset) {
    // Groups arrive in order, so checking the front one is enough, one group a frame. A group
    // ending at 1000 leaves at an offset of 1150.
    if (isCollidedPointList.empty() || offset < isCollidedPointList.front().bean.endPiont + kRecycleBeyond) return;
    for (Ref<Node>& b : isCollidedPointList.front().blocks)
        if (b) despawn(*b);
    isCollidedPointList.erase(isCollidedPointList.begin());
}

// ---- Scoring.

void KeyboardWaterfallFlow::updateGameScore(int status) {
    if (look_.newer) logInfo("{}", "updateGameScore: " + std::to_string(status));
    // The scorer hears of each judged group, misses included. It answers through
    // OnGameScoreUpdate, which refreshes the text for looks without their own counter.
    GameScoreClass::update(waterfall::scorerValue(status));
    if (!look_.ownCounter || status == waterfall::kMissed) return;
    logInfo("{}", "UpdateGameScoreText: " + std::to_string(status));
    // The look's own counter adds ten for any judged group that is not a miss, apart from what the
    // scorer reckons.
    totalScoreNum += 10;
    updateCounter();
}

void KeyboardWaterfallFlow::updateCounter() {
    Text* t = gameScoreText.get();
    if (!t) return;
    if (look_.ownCounter) {
        t->setText(std::to_string(totalScoreNum));
        return;
    }
    const float total = _gameScore.curTotalScore;
    // A whole total is printed without decimals, because to_string would turn a float of 30 into
    // 30.000000.
    const bool whole = total == std::floor(total);
    t->setText("得分：" + (whole ? std::to_string(static_cast<int>(total)) : std::to_string(total)));
}

void KeyboardWaterfallFlow::resetGameScore() {
    // Scorer, own counter and text are cleared together, so the display cannot show points of an
    // earlier run.
    GameScoreClass::resetData();
    totalScoreNum = 0;
    if (Text* t = gameScoreText.get()) t->setText(look_.ownCounter ? "0" : "得分：0");
}

// ---- Accompaniment.

void KeyboardWaterfallFlow::_playBG() {
    if (!enableBackAudioPlay || !hasBackAudioFile) return;
    // Past the head measure the track is picked up at the matching place: play time 5 with a head
    // of 2 starts it at 3. Earlier than that the start is left to skipBgAudioTime.
    if (curPlayTime >= qvtHeadTime) {
        AudioProcess::setTrackStartTime(0, curPlayTime - qvtHeadTime);
        AudioProcess::playAllTracks();
    } else {
        needSkipBgAudio = true;
    }
}

void KeyboardWaterfallFlow::_stopAllTracks() { AudioProcess::stopAllTracks(); }

void KeyboardWaterfallFlow::skipBgAudioTime() {
    if (!enableBackAudioPlay || !hasBackAudioFile || !needSkipBgAudio || curPlayTime < qvtHeadTime) return;
    // Cleared first so that the track is started once and not again in the next frame.
    needSkipBgAudio = false;
    AudioProcess::setTrackStartTime(0, curPlayTime - qvtHeadTime);
    AudioProcess::setTrackStartTime(1, curPlayTime - qvtHeadTime);
    AudioProcess::playAllTracks();
}

// ---- Side scroll.

void KeyboardWaterfallFlow::lookAhead(float offset) {
    if (usePointList.empty() || !isShowMoveAnimtion) return;
    if (currAnimtionIndex >= static_cast<int>(usePointList.size())) return;
    const waterfall::PointBean& a = usePointList[static_cast<std::size_t>(currAnimtionIndex)].bean;
    if (offset < a.startPiont - kLookAhead) return;
    // The group counts as looked at from here on, whether or not it leads to a scroll.
    ++currAnimtionIndex;
    if (notMoveCount > 0) {
        --notMoveCount;
        return;
    }
    RectTransform* content = contentRt.get();
    if (!isPlayMoveAnim || !content || !a.isActive) return;
    // The content's x is 0 or negative as it moves left, so its absolute value is where the
    // visible part begins.
    const float x = std::abs(content->anchoredPosition().x);
    // With the view beginning at 300, a group reaching down to 100 scrolls to -(100 - 20) = -80.
    // With a view from 0 to 1280, a group reaching up to 1500 scrolls to -(1500 - 1280 + 41 + 50)
    // = -311. A group inside the view moves nothing.
    if (a.minPositionX < x) showAnim(-(a.minPositionX - kScrollMargin), false);
    else if (x + realScreenWidth < a.maxPositionX + kWhiteBlock)
        showAnim(-(a.maxPositionX - realScreenWidth + kWhiteBlock + kScrollBeyond), true);
}

void KeyboardWaterfallFlow::showAnim(float target, bool towardsHigher) {
    RectTransform* content = contentRt.get();
    if (!content) return;
    const std::int64_t now = Time::wallClockMs();
    if (hasScroll) {
        // A turn back waits until the running scroll has ended and animTimeSpace has passed since
        // the last one began, so the keyboard does not swing to and fro.
        if (preMoveDirection != towardsHigher) {
            if (now - preAnimTime < animTimeSpace || _tweener.isPlaying()) return;
        } else if (_tweener.isPlaying()) {
            // In the same direction a running scroll is replaced only by one that goes further: on
            // the way to -300, a target of -350 takes over and -250 is ignored.
            const bool better =
                towardsHigher ? std::abs(target) > std::abs(preMoveValue) : std::abs(target) < std::abs(preMoveValue);
            if (!better) return;
            _tweener.pause();
        }
    }
    _tweener = tween::anchorPosAxis(*content, 0, target, kScrollSeconds);
    hasScroll = true;
    preMoveValue = target;
    preAnimTime = now;
    preMoveDirection = towardsHigher;
}

void KeyboardWaterfallFlow::moveToCenter(const Group& group) {
    RectTransform* content = contentRt.get();
    if (!content) return;
    // Capped at 0 so the content's left edge cannot come away from the screen's. On a screen 1280
    // wide, a group from 1000 to 1200 gives 640 - 1100 = -460, while one from 100 to 200 would
    // give 490 and becomes 0.
    const float x = std::min(0.0f, realScreenWidth / 2 - (group.bean.minPositionX + group.bean.maxPositionX) / 2);
    content->setAnchoredPosition({x, content->anchoredPosition().y});
    isFirstMoveCenter = false;
}

void KeyboardWaterfallFlow::animMoveToCenter(const Group& group) {
    RectTransform* content = contentRt.get();
    if (!content) return;
    const waterfall::PointBean& a = group.bean;
    float target = 0;
    // A single hand is brought to the middle. With both hands the view moves only if the group
    // sticks out of it; otherwise the method returns with isAnimMoveCenter still set and the next
    // group is tried.
    if (handMode != 0) {
        target = realScreenWidth / 2 - (a.minPositionX + a.maxPositionX) / 2;
    } else {
        const float x = std::abs(content->anchoredPosition().x);
        if (a.minPositionX < x) target = -(a.minPositionX - kScrollMargin);
        else if (x + realScreenWidth < a.maxPositionX + kWhiteBlock)
            target = -(a.maxPositionX - realScreenWidth + kWhiteBlock + kScrollBeyond);
        else return;
    }
    target = std::min(target, 0.0f);
    const float seconds = std::abs(target - content->anchoredPosition().x) / kCentrePerSecond;
    _tweener = tween::anchorPosAxis(*content, 0, target, seconds);
    hasScroll = true;
    isAnimMoveCenter = false;
}

// ---- Reset.

void KeyboardWaterfallFlow::resetStatus() {
    // Putting the node back at its start height makes the offset 0 again, from which the groups'
    // start points are measured.
    if (RectTransform* r = RectTransform::of(node())) r->setAnchoredPosition({0, initialLocationY});
    isRun = false;
    currBlockIndex = currKeyRecognizeIndex = currLoadIndex = currAnimtionIndex = 0;
    for (auto* list : {&usePointList, &isCollidedPointList}) {
        // Blocks are handed back before the lists are cleared, as the lists hold the references by
        // which they can be found.
        for (Group& g : *list)
            for (Ref<Node>& b : g.blocks)
                if (b) despawn(*b);
        list->clear();
    }
    if (KeyboardWaterfallController* c = _pianoController.get()) c->ClearKeyGroupColor(KeyGroup::所有组);
    // Makes the next startGame load from the first entry, since currLoadIndex is 0 again.
    isLoadGame = false;
    isFirstMoveCenter = true;
    curPlayTime = 0;
    moveSpeed = 0;
    hasCurrPointBean = false;
    // Clears the scorer as well, so whoever needs the last score has to copy it before calling
    // this method, as onFrame does.
    resetGameScore();
}

} // namespace pellomar
