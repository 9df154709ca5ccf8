/*
 * Runs a note-reading game in which one picture of a beat shows at a time and is answered by key,
 * bell or sound before its time is up. InitData parses the level and score into beats_, the
 * countdown ends in PlayGame, and each answer goes through a judge to UpdatePicture,
 * UpdatePictureFre or ClockPlayAnimation. Those score or reject it, and moveOn then starts the
 * timer that slides the picture out and brings the next, until GameOver reports the result.
 * leaving_, shaking_, isDoTunering and canKeyDown decide which answers count at a given moment.
 * isNew splits the run into the bell form and the classic keyboard form.
 */
#include "games/pitch/small_crocodile_game.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/timing/timer.h"
#include "engines/audio/audio_process.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/piano/keyboard_manager.h"
#include "game_kit/pictures/picture_screen.h"
#include "game_kit/rules/bell_notes.h"
#include "games/pitch/numbered_mgr.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "notation/birdstaff/bird_staff_nodes.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

#include <algorithm>

namespace pellomar {

namespace {
using namespace crocodile;

constexpr const char* kRightSound = "mp3/Game/PianoGame/ohYeah.mp3";
constexpr const char* kWrongSound = "mp3/Game/PianoGame/uhOh.mp3";
constexpr const char* kHappySound = "mp3/Game/PictureGame/crocodile_happy.mp3";
constexpr const char* kSadSound = "mp3/Game/PictureGame/crocodile_sad.mp3";
constexpr const char* kPianoTip = "mp3/Game/PictureGame/pianoTip.mp3";
constexpr const char* kKeyboardTip = "mp3/Game/PictureGame/keyboardTip.mp3";
/// Said as a classic run first starts to listen: the note is to be sung, or played on a piano at hand.
constexpr const char* kSingTip = "mp3/Game/PictureGame/singTip.mp3";
constexpr const char* kDemoScore = "qvt/demo.qvt";
// These flags are the keys of timers_->byFlag, so at most one timer per flag runs at a time: time
// to answer, move to the next picture, key hint and second chord bell.
constexpr const char* kOverTimeFlag = "OVERTIMEFLAG";
constexpr const char* kMoveFlag = "MoveFlag";
constexpr const char* kHintFlag = "timer";
constexpr const char* kChordFlag = "TheSameAs";
constexpr float kSpaceHeight = 60, kSpaceX = 520;
constexpr float kFeedbackVolume = 0.8f;
// A fresh picture gets its key hint after 3 seconds; a wrong answer arms the same timer again with
// 0.1, which brings the hint almost at once.
constexpr float kHintSeconds = 3, kWrongHintSeconds = 0.1f;
// Seconds between an answer and the slide out. The bell form waits a full second after a right
// answer, the classic form 0.2.
constexpr float kMoveNew = 1, kMoveClassic = 0.2f;
constexpr float kPictureScale = 2;
// Bell pictures rest at 0.3 and pulse to 0.32 when wrong. The classic picture rests at 1 and
// pulses to 1.1, so code that resets a scale must choose by isNew.
constexpr float kNewPictureScale = 0.3f, kNewPulse = 0.32f;
constexpr float kClassicPulse = 1.1f, kStarPulse = 1.3f, kScorePulse = 1.2f, kPulseSeconds = 0.2f;
constexpr glm::vec2 kStarSize{208, 204}, kStarAt{-37, 79};
constexpr int kKeyboardStart = 23, kKeyboardKeys = 7;
// One picture shows at a time with a few markers; the pools grow when ever more are wanted.
constexpr int kNodePoolSize = 2, kImagePoolSize = 8;

// The object's address makes the id differ between games alive at the same time, so killing or
// pausing by id leaves another game's tweens alone.
std::string tweenIdOf(const void* game) { return "SmallCrocodileGame" + std::to_string(reinterpret_cast<std::uintptr_t>(game)); }

// The timer is handed back so that the caller can later pause, resume or delete this very one
// instead of looking it up by its flag.
std::shared_ptr<Timer> startTimer(float seconds, const char* flag, Callback<void()> done) {
    auto timer = Timer::AddTimer(seconds, flag, false, true, 0);
    timer->OnCompleted(std::move(done));
    return timer;
}

// Looks for the word in both the sprite's name and its path, and a match in either is enough. An
// image without a sprite matches nothing.
bool spriteNamedWith(const Image& image, std::string_view word) {
    const Sprite* s = image.sprite();
    return s && (s->name().find(word) != std::string::npos || s->path().find(word) != std::string::npos);
}
} // namespace

// Named one-shot timers held by the game, so that it cancels its own and no other game's of the same name.
struct SmallCrocodileGameTimers {
    std::map<std::string, std::shared_ptr<Timer>> byFlag;
};

// Both are defined here and not in the header because timers_ owns a SmallCrocodileGameTimers,
// which is complete only from the struct above on. A unique_ptr needs the complete type to delete
// it.
SmallCrocodileGame::SmallCrocodileGame() = default;
SmallCrocodileGame::~SmallCrocodileGame() = default;

// The quoted names are what the type system gets, separate from the C++ identifiers. Renaming a
// member needs no change to its string, while changing a string changes the name it is reached by.
void SmallCrocodileGame::describe(Type<SmallCrocodileGame>& type) {
    type.field("keyboardObj", &SmallCrocodileGame::keyboardObj)
        .field("maskObj", &SmallCrocodileGame::maskObj)
        .field("testButton", &SmallCrocodileGame::testButton)
        .field("downObjGrid", &SmallCrocodileGame::downObjGrid)
        .field("keyboardImg", &SmallCrocodileGame::keyboardImg)
        .field("pianoImg", &SmallCrocodileGame::pianoImg)
        .field("notSelectkeyboardSprite", &SmallCrocodileGame::notSelectkeyboardSprite)
        .field("selectkeyboardSprite", &SmallCrocodileGame::selectkeyboardSprite)
        .field("notSelectPianoSprite", &SmallCrocodileGame::notSelectPianoSprite)
        .field("selectPianoSprite", &SmallCrocodileGame::selectPianoSprite)
        .field("scoreSpr", &SmallCrocodileGame::scoreSpr)
        .field("birdPosX", &SmallCrocodileGame::birdPosX)
        .field("cursorOffsetWidth", &SmallCrocodileGame::cursorOffsetWidth)
        .field("celfScale", &SmallCrocodileGame::celfScale)
        .field("isEmpty", &SmallCrocodileGame::isEmpty)
        .field("bTestFilter", &SmallCrocodileGame::bTestFilter)
        .method("SelectToggleCallBack", &SmallCrocodileGame::SelectToggleCallBack)
        .method("testChange", &SmallCrocodileGame::testChange);
}

// ---- Life of the object ----------------------------------------------------------------------------------------

void SmallCrocodileGame::onCreated() {
    LittleGameBase::onCreated();
    // The recognition callback is a plain static function without an object, so it finds the
    // running game through instance.
    instance.reset(this);
    // setTimer uses timers_ without a check, so it has to exist before anything can arm a timer.
    // cancelTimer does check, and may be called earlier.
    timers_ = std::make_unique<SmallCrocodileGameTimers>();
    tweenId_ = tweenIdOf(this);
    CountDownPanel::Parameter p;
    p._allTime = 3;
    p.countDownType = 1;
    // The countdown ends in PlayGame both at the first start and after a pause, since BranchPlay
    // goes through the same panel each time.
    p._endCallBack = bind(this, &SmallCrocodileGame::PlayGame);
    countDownPanel.reset(CountDownPanel::Create(node(), std::move(p)));
}

void SmallCrocodileGame::onFirstFrame() {
    LittleGameBase::onFirstFrame();
    if (!toolbox.held()) {
        toolbox = MidiToolboxLease::acquire();
        // The bells have a track of their own, so that the tool box's other users keep their sound.
        MidiToolbox::addTrack(1, 1);
        // Tracks count from 0, so the one just added is the last: with 3 tracks its index is 2.
        // max keeps the index at 0 should the count come back as 0.
        midiTrack_ = std::max(0, MidiToolbox::midiToolbox_getTrackCount() - 1);
    }
    if (Node* b = testButton.get()) b->setActive(false);
}

void SmallCrocodileGame::onDisabled() {
    for (const char* flag : {kMoveFlag, kOverTimeFlag, kHintFlag, kChordFlag}) cancelTimer(flag);
    // Only the game's own tweens: other screens' go on.
    tween::kill(tweenId_);
    // The timers and tweens that would have finished a departure were just cancelled. Left true,
    // leaving_ would go on refusing answers with nothing left to clear it.
    leaving_ = false;
}

void SmallCrocodileGame::onDestroyed() {
    cancelTimer(kMoveFlag);
    for (const char* flag : {kOverTimeFlag, kHintFlag, kChordFlag}) cancelTimer(flag);
    stopTune();
    toolbox.release();
    LittleGameBase::onDestroyed();
    // A newer game may have put itself in instance by now, and must not be cleared by the older
    // one going away.
    if (instance.get() == this) instance.reset();
}

// Does nothing if the flag has no entry, so callers cancel freely without asking first. The timer
// is deleted through the held pointer and not by name.
void SmallCrocodileGame::cancelTimer(const char* flag) {
    if (!timers_) return;
    auto it = timers_->byFlag.find(flag);
    if (it == timers_->byFlag.end()) return;
    if (it->second) Timer::DelTimer(it->second);
    timers_->byFlag.erase(it);
}

// Arming a flag replaces the timer already held under it, which restarts its time from the
// beginning.
void SmallCrocodileGame::setTimer(const char* flag, float seconds, Callback<void()> done) {
    cancelTimer(flag);
    std::string name = flag;
    timers_->byFlag[name] = startTimer(seconds, flag, bind(this, [this, name, done = std::move(done)] {
                                           // The entry goes before done runs. When time runs out,
                                           // for example, done reaches moveOn, which cancels
                                           // kOverTimeFlag: it then finds no entry and leaves the
                                           // timer that is just firing alone. done may also arm
                                           // the same flag again.
                                           timers_->byFlag.erase(name);
                                           done();
                                       }));
}

// ---- Loading -----------------------------------------------------------------------------------------------------

void SmallCrocodileGame::InitData(const JsonNode& data) {
    curBeatIndex = 0;
    isDoTunering = false;
    const std::string text = data.dump();
    // The same level text again is a replay: the parsed score, pictures and panel are kept and
    // only the run's state goes back to the start. The text is compared whole, so any difference
    // in the dump means a full load.
    if (!jsonStr.empty() && jsonStr == text && panelReady_) {
        ResetData();
        return;
    }
    lastClockEffectObj.clear();
    // Must come before the new level is read: it uses the isNew and curPitchArr of the earlier run
    // to put out the keys that run had lit.
    ClearHighLight();
    jsonStr = text;
    // New data is a new run: nothing of an earlier one stays, the octave range included.
    for (const char* flag : {kMoveFlag, kOverTimeFlag, kHintFlag, kChordFlag}) cancelTimer(flag);
    tween::kill(tweenId_);
    stopTune();
    // octaves only ever widens while beats are read, so without this a new score would be judged
    // in the range of the old one as well.
    octaves = {};
    score = firstTryRight = 0;
    isPlay = false;
    IsGameInit = false;
    ended_ = false;
    leaving_ = false;
    canKeyDown = true;
    clockRollCallMp3Url.clear();
    chord_.clear();
    CurrentClock.reset();
    Dic_ClockNumber.clear();
    clockEffectObjDict.clear();
    toneDataQueue.clear();

    const JsonNode& level = data["game_data"][0];
    const JsonNode& md = level["material_data"][0];
    isNew = md["isNew"].asBool();
    overTime = overTimeOf(md["overTime"].asInt());
    const std::string qvt = md["qvt"].asString();
    const std::string bgImg = level["bgImg"].asString();
    pictureType = md["picture_type"].asInt();
    passRate = data["passRate"].asInt();
    logError("passRate:" + std::to_string(passRate));
    // The background by address is read before the panel shows it, so that it is this data's.
    bg_url = md["bg_url"].asString();
    // Set before InitPanel, which shows or hides the bell grid by it, and before initData, which
    // sets the bells up only when it is true.
    isShowDownObj = isNew && md["isShowClock"].asBool();
    // The classic form has one voice type whatever the data says. In the bell form 0 stays 0 and
    // every other number becomes 1, so a stray 5 still gives a value in range.
    voiceType = isNew ? static_cast<VoiceType>(md["voiceType"].asInt() == 0 ? 0 : 1) : VoiceType::KouFengQin;
    InitPanel();
    const JsonNode& sounds = md["mp3_url"];
    // Comes after InitPanel, which puts the packaged sounds in these paths. The level's own sounds
    // then replace them, and an empty entry keeps the packaged one.
    if (const std::string s = sounds[0].asString(); !s.empty()) ohYeahAudioPath = mediaSource(s);
    if (const std::string s = sounds[1].asString(); !s.empty()) uhOhAudioPath = mediaSource(s);
    noteImgDict.clear();
    downObjArr.clear();
    if (isNew) {
        // A repeated number overwrites the earlier entry, so the last pair of pictures listed for
        // it is used. The first address is for a single note, the second for a chord.
        for (const JsonNode& e : md["noteImgArr"].items())
            noteImgDict[e["numbered"].asInt()] = {e["note_url"].asString(), e["note2_url"].asString()};
        for (const JsonNode& e : md["clockImgArr"].items())
            downObjArr.push_back({e["clockImg"].asString(), e["clockName"].asString(), e["clockmp3_url"].asString(),
                                  e["audioName"].asString(), e["numbered"].asInt()});
    }
    // Last, because initData spreads the score at once, and that sets up the bells from
    // downObjArr.
    initData(qvt.empty() ? std::string() : lessonPath(qvt), bgImg);
}

void SmallCrocodileGame::InitPanel() {
    screen_.find(node());
    bgImage = screen_.bg;
    // Runs once in the object's life. Later levels find the pools and templates in place, while
    // the rest of the method runs again for each new level.
    if (!panelReady_) {
        // The pooled parts of a picture: bare nodes to hold it, images for the picture and its markers.
        ObjectPool& pools = ObjectPool::getInstance();
        Node& holder = node().addChild("sccNodeTemplate");
        holder.add<RectTransform>();
        pools.createPool(SmallCrocodilePictureNode::kNodePool, kNodePoolSize, holder);
        // The node is hidden after the pool has been made from it, so that the template itself
        // does not show on the screen.
        holder.setActive(false);
        Node& image = node().addChild("spriteNode");
        image.add<RectTransform>();
        Image& img = image.add<Image>();
        img.raycastTarget = false;
        pools.createPool(SmallCrocodilePictureNode::kImagePool, kImagePoolSize, image);
        image.setActive(false);
        spriteNode.reset(&image);
    }
    contentNode = screen_.contentNode;
    singlePictureBeatContentNode = screen_.singlePictureBeatContentNode;
    scoreText = screen_.scoreText;
    selectPianoToggle = screen_.selectPianoToggle;
    Node* toggleNode = selectPianoToggle ? &selectPianoToggle->node() : nullptr;
    keyboardManager = keyboardObj ? keyboardObj->get<KeyboardManager>() : nullptr;
    if (scoreText) scoreText->setText("0");
    ddSinglePictureNode.remove();
    if (Node* c = singlePictureBeatContentNode.get()) GameObjectPanelExtend::removeAllChildren(*c);
    ohYeahAudioPath = packagedFile(kRightSound);
    uhOhAudioPath = packagedFile(kWrongSound);
    crocodileHappyPath = packagedFile(kHappySound);
    crocodileSadPath = packagedFile(kSadSound);
    selectPianoTipPath = packagedFile(kPianoTip);
    selectKeyBoardTipPath = packagedFile(kKeyboardTip);
    setSwitch(true, false);
    if (selectPianoToggle) {
        // The panel is set up again for each new level. Without clearing, the handler would be
        // added a second time and one turn of the switch would call it twice.
        selectPianoToggle->onValueChanged.clear();
        selectPianoToggle->onValueChanged.add(bind(this, &SmallCrocodileGame::SelectToggleCallBack));
    }
    if (isNew) {
        if (toggleNode) toggleNode->setActive(false);
        if (keyboardObj) keyboardObj->setActive(false);
        if (maskObj) maskObj->setActive(false);
        if (!bg_url.empty()) loadPicture(bg_url, bind(this, [this](std::shared_ptr<Sprite> p) {
                                             if (p && bgImage) bgImage->setSprite(std::move(p));
                                         }));
    } else {
        if (toggleNode) toggleNode->setActive(true);
        if (keyboardObj) keyboardObj->setActive(true);
    }
    if (downObjGrid) downObjGrid->setActive(isShowDownObj);
    // Only the classic form takes answers from the keyboard. The handler is in place before the
    // keys are built.
    if (keyboardManager && !isNew) {
        keyboardManager->onKeyDownToPitch = bind(this, &SmallCrocodileGame::OnKeyDown);
        keyboardManager->InitKeyboard(kKeyboardStart, kKeyboardKeys);
    }
    screen_.fitBand(node());
    panelReady_ = true;
}

// Turns the score file into musicScoreRender and from there into beats_. An empty path or a
// missing file falls back to the packaged demo score, so the game still has something to show.
void SmallCrocodileGame::initData(const std::string& qvtPath, const std::string& bgUrl) {
    if (!bgUrl.empty())
        loadPicture(bgUrl, bind(this, [this](std::shared_ptr<Sprite> p) {
                        if (p && bgImage) bgImage->setSprite(std::move(p));
                    }));
    std::string path = qvtPath;
    if (path.empty() || !fileExists(path)) {
        logError("QVT文件不存在");
        path = packagedFile(kDemoScore);
    }
    const RectTransform* rt = RectTransform::of(node());
    RenderInfor info;
    info.baseNoteWidth = 60;
    info.type = 1;
    info.spaceHeight = kSpaceHeight;
    info.viewWidth = rt ? rt->rect().width : 1334;
    // Four spaces between five staff lines: 4 times 60 gives a view 240 high.
    info.viewHeight = kSpaceHeight * 4;
    // The calls work on state kept inside QVTParse, as parse returns nothing that is used here and
    // render takes no score. The order has to stay: new renderer, parse, render.
    QVTParse::newQvtRender();
    const QvtConfig config(0);
    QVTParse::parse(path, &config);
    musicScoreRender = QVTParse::render(info, Array<int>(), Array<int>(), -1, 1);
    if (scoreText) scoreText->setText("0");
    spreadMusicScore(0);
}

// Copies one track into beats_ and resets what depends on it. An index outside the tracks leaves
// beats_ empty. Replays come through here too, so it sets the position and the key data afresh.
void SmallCrocodileGame::spreadMusicScore(int trackIndex) {
    beats_.clear();
    if (trackIndex >= 0 && trackIndex < musicScoreRender.trackRenderArr.count())
        for (const BeatRender& b : musicScoreRender.trackRenderArr[trackIndex].beatRenderArr) beats_.push_back(b);
    _calBeatSpeedArr();
    allBeatNum = 0;
    for (const BeatRender& b : beats_) {
        // Rests are not counted, since they get no picture: ten beats with two rests give 8, the
        // number the pass rate is measured against at the end.
        if (b.isEmpty != 1) ++allBeatNum;
        octaves.widen(b.octave);
    }
    if (isShowDownObj) InitDownObj();
    curPictureBeatIndex = 0;
    // Leading rests have no picture; the template's flag stays, so a replay passes them over too.
    if (isEmpty)
        while (curPictureBeatIndex < static_cast<int>(beats_.size()) &&
               beats_[static_cast<std::size_t>(curPictureBeatIndex)].isEmpty == 1)
            ++curPictureBeatIndex;
    // One entry for each beat, rests included, so that the beat index also serves as index here;
    // createTwoBirdGameBeat reads it with at(), which throws if the sizes differ.
    keyDatasArr.assign(beats_.size(), KeyData{});
    GetBeatSpeed();
}

void SmallCrocodileGame::_calBeatSpeedArr() {
    std::vector<float> widths, times;
    for (const BeatRender& b : beats_) {
        widths.push_back(b.beatWidth);
        times.push_back(b.beatTime);
    }
    beatSpeedArr = beatSpeeds(widths, times);
}

// Works from the beats' offset widths and fills contentSpeedArr; the speeds by beat width and time
// are made in _calBeatSpeedArr.
void SmallCrocodileGame::GetBeatSpeed() {
    std::vector<float> offsets;
    for (const BeatRender& b : beats_) offsets.push_back(b.beatOffsetWidth);
    contentSpeedArr = contentSpeeds(offsets);
}

// Takes a beat index, unlike the bool overload, which works on the current beat. GetSprite(1) and
// GetSprite(true) are therefore different calls.
std::shared_ptr<Sprite> SmallCrocodileGame::GetSprite(int index) const {
    const BeatRender* b = beatAt(index);
    if (!b) return nullptr;
    log("是否是休止符：" + std::to_string(b->isEmpty));
    const int count = static_cast<int>(NumberedMgr::modes().size());
    // Forces the number into 0 to the count of modes: with 7 modes, 9 becomes 7 and -1 becomes 0.
    const int number = std::clamp(static_cast<int>(b->numbered), 0, std::max(0, count));
    return NumberedMgr::GetSprite(number, true);
}

void SmallCrocodileGame::RecoveryPutBird() {
    ddSinglePictureNode.remove();
    if (Node* c = singlePictureBeatContentNode.get()) GameObjectPanelExtend::removeAllChildren(*c);
}

void SmallCrocodileGame::InitDownObj() {
    for (const BellItem& item : downObjArr) {
        // The key joins name and number and is also the name of the bell's node in the grid.
        // ClockItemOnClick relies on this when it looks a bell up by its node name.
        const std::string key = clockKey(item.clockName, item.numbered);
        // If two items give the same key, the first one's sound and number stay.
        if (!Dic_ClockNumber.contains(key)) Dic_ClockNumber[key] = {key, item.clockmp3_url, item.numbered};
        Node* bell = downObjGrid ? downObjGrid->find(key) : nullptr;
        if (!bell) {
            logError("没有这个钟：" + key);
            continue;
        }
        if (Node* effect = bell->find("effect")) {
            if (Node* t = effect->find("Text"))
                if (Text* label = t->get<Text>()) label->setText(item.audioName);
            effect->setActive(false);
            // Filed by number and not by key, because a picture knows just the degrees it wants.
            // With two bells of one number the later one's effect is kept.
            clockEffectObjDict[item.numbered] = Ref<Node>(effect);
        }
        // The picture may arrive after the bell is gone, so the callback holds a Ref and tests it.
        // When loading yields no sprite, the bell is still shown, with the look it had.
        Ref<Node> shown(bell);
        if (item.clockImg.empty()) {
            bell->setActive(true);
        } else {
            loadPicture(mediaSource(item.clockImg), bind(this, [shown](std::shared_ptr<Sprite> p) {
                            Node* b = shown.get();
                            if (!b) return;
                            if (Image* img = b->get<Image>(); img && p) img->setSprite(std::move(p));
                            b->setActive(true);
                        }));
        }
        ClickListener::Get(*bell).onClick = bind(this, &SmallCrocodileGame::ClockItemOnClick);
    }
}

// Brings the run back to its start without parsing again; octaves and the bells' data stay, as the
// level is the same. Lit keys are cleared while curPitchArr still names them.
void SmallCrocodileGame::ResetData() {
    for (const char* flag : {kMoveFlag, kOverTimeFlag, kHintFlag, kChordFlag}) cancelTimer(flag);
    tween::kill(tweenId_);
    IsGameInit = false;
    canKeyDown = true;
    setSwitch(true, false);
    if (scoreText) scoreText->setText("0");
    score = firstTryRight = 0;
    isPlay = false;
    isHavePiano = true;
    ended_ = false;
    leaving_ = false;
    ClearHighLight();
    ddSinglePictureNode.remove();
    if (Node* c = singlePictureBeatContentNode.get()) GameObjectPanelExtend::removeAllChildren(*c);
    ddSinglePictureNode.setKeyDown(false);
    toneDataQueue.clear();
    spreadMusicScore(0);
}

// ---- The picture sequence ----------------------------------------------------------------------------------------

const BeatRender* SmallCrocodileGame::beatAt(int index) const {
    if (index < 0 || index >= static_cast<int>(beats_.size())) return nullptr;
    return &beats_[static_cast<std::size_t>(index)];
}

// Puts up the first picture of a run. It does not end the game when there are no beats; later
// pictures come through layoutCurrentTwoBirdBeatNode.
void SmallCrocodileGame::reloadSinglePicture() {
    if (curPictureBeatIndex >= static_cast<int>(beats_.size())) return;
    Node* parent = singlePictureBeatContentNode.get();
    if (!parent) return;
    createReuseNode(*parent, curPictureBeatIndex, 0);
    JumpStep();
}

void SmallCrocodileGame::layoutCurrentTwoBirdBeatNode() {
    if (ended_) return;
    // JumpStep stops at the number of beats, so reaching it means the last picture has left and
    // the run is over.
    if (curPictureBeatIndex >= static_cast<int>(beats_.size())) {
        GameOver();
        return;
    }
    Node* parent = singlePictureBeatContentNode.get();
    if (!parent) return;
    createReuseNode(*parent, curPictureBeatIndex, 0);
    log("可以点击了");
    isDoTunering = true;
    // Must follow the making of the picture, which reads notes and sprite at curPictureBeatIndex.
    // From here on that index names the next picture, not the one shown.
    JumpStep();
}

// Gets the pitches first, since the picture takes its hand flag and key data from them. The
// pending wrong mark is cleared here, so a wrong try counts against one picture only.
Node& SmallCrocodileGame::createReuseNode(Node& parent, int index, int slot) {
    triedWrong_ = false;
    JudgePictureType(index);
    // The hint reads curPitchArr when its timer fires, so it lights the keys of the picture being
    // made here.
    if (isPlay) ShowHighLight(kHintSeconds);
    Node& n = createTwoBirdGameBeat(index, slot);
    n.transform().setLocalScale({kPictureScale, kPictureScale, 1});
    (void)parent;
    return n;
}

// Moves at least one beat on, then over rests. For note, rest, note it goes from 0 to 2; when just
// rests remain it ends at the count, which makes the next layout call end the game.
void SmallCrocodileGame::JumpStep() {
    const int count = static_cast<int>(beats_.size());
    do {
        ++curPictureBeatIndex;
        ++curBeatIndex;
        isDoTunering = true;
    } while (curPictureBeatIndex < count && beats_[static_cast<std::size_t>(curPictureBeatIndex)].isEmpty == 1);
    if (curPictureBeatIndex > count) curPictureBeatIndex = count;
}

int SmallCrocodileGame::GetKeyType(const std::vector<int>* keyArr, int index) {
    // The qualifier is needed: inside the class the plain name finds this member first and hides
    // the free function.
    return pellomar::GetKeyType(keyArr, index, keyDatasArr);
}

// Sets what the judges compare with: curPitchArr, curHandFlag and needFre. In the bell form it
// also moves the glow to the bells of this picture.
void SmallCrocodileGame::JudgePictureType(int index) {
    const BeatRender* b = beatAt(index);
    if (!b) return;
    if (b->noteRenderArr.count() > 0) curHandFlag = b->noteRenderArr[0].isGhost == 0 ? 1 : 0;
    if (b->pitchArr.count() == 0) return;
    std::vector<int> pitches(b->pitchArr.begin(), b->pitchArr.end());
    GetKeyType(&pitches, index);
    curPitchArr = pitches;
    // A piano frequency to begin with, which is what the classic form keeps. The bell form
    // replaces it below with one made from the degree and octave of the first note.
    needFre = pitchFrequency(curPitchArr[0]);
    if (!isNew) return;
    if (b->noteRenderArr.count() > 0) needFre = NormalFree(b->noteRenderArr[0].numbered1, b->noteRenderArr[0].octave1);
    for (const Ref<Node>& e : lastClockEffectObj)
        if (Node* n = e.get()) n->setActive(false);
    lastClockEffectObj.clear();
    // GetNumbered looks at curPictureBeatIndex, which still equals index here because JumpStep has
    // not run yet.
    for (int number : GetNumbered()) {
        auto it = clockEffectObjDict.find(number);
        if (it == clockEffectObjDict.end() || !it->second) continue;
        // Two notes of one degree share an effect node, so it is entered once.
        if (std::find(lastClockEffectObj.begin(), lastClockEffectObj.end(), it->second) == lastClockEffectObj.end())
            lastClockEffectObj.push_back(it->second);
    }
    showBellEffects();
}

void SmallCrocodileGame::showBellEffects() {
    for (const Ref<Node>& e : lastClockEffectObj)
        if (Node* n = e.get()) n->setActive(true);
}

// Fills the one reused picture node from the beat and puts it on the screen. The beat is copied to
// curBeatRender, which goes on describing the shown picture after curPictureBeatIndex has moved
// on.
Node& SmallCrocodileGame::createTwoBirdGameBeat(int index, int slot) {
    const BeatRender& b = beats_.at(static_cast<std::size_t>(index));
    curBeatRender = b;
    shownIndex_ = index;
    // The earlier picture's departure, shake and half-played chord end here. A chord timer left
    // running would mark the new picture wrong for a bell struck at the old one.
    leaving_ = false;
    shaking_ = false;
    chord_.clear();
    cancelTimer(kChordFlag);
    SmallCrocodilePictureNode& n = ddSinglePictureNode;
    n.beatRender = b;
    n.beatCount = static_cast<int>(beats_.size());
    n.spaceHeight = kSpaceHeight;
    n.spriteSet = nullptr;
    n.spriteNode = spriteNode;
    n.cursorOffsetWidth = cursorOffsetWidth;
    n.keyData = keyDatasArr.at(static_cast<std::size_t>(index));
    n.i = slot;
    n.curHandFlag = curHandFlag;
    n.pictureType = pictureType;
    n.posX = birdPosX;
    n.birdSpace = kSpaceX;
    // true selects the overload for the current beat, which works as long as JumpStep has not run.
    // The bell form gets its picture by address further down instead.
    n.birdSprite = isNew ? nullptr : GetSprite(true);
    if (pictureType != 2) startOverTime(isNew);
    Node& parent = singlePictureBeatContentNode ? *singlePictureBeatContentNode : node();
    // Answers open again when initBeatNode calls back. The lambda captures nothing because both
    // flags are static members, shared by the whole class, which is also why each load resets
    // them.
    Node& made = n.initBeatNode(*this, parent, bind(this, [] {
                                    isDoTunering = true;
                                    canKeyDown = true;
                                }));
    Image* image = n.drawBeatNode();
    if (isNew && image) {
        // Hidden until its own picture has loaded, so the placeholder does not show. A beat whose
        // number has no entry in noteImgDict stays without an image.
        image->setEnabled(false);
        auto it = b.numbered > 0 ? noteImgDict.find(b.numbered) : noteImgDict.end();
        const BeatRender* shown = &b;
        if (it != noteImgDict.end()) {
            // The pitch count picks the address: one pitch takes the single bell's picture, two or
            // more the chord's.
            const std::string& url = shown->pitchArr.count() >= 2 ? it->second.ClockImage_Mulit : it->second.ClockImage_Single;
            Ref<Image> target(image);
            loadPicture(mediaSource(url), bind(this, [target](std::shared_ptr<Sprite> p) {
                            Image* img = target.get();
                            if (!img || !p) return;
                            img->setSprite(std::move(p));
                            img->setNativeSize();
                            img->node().transform().setLocalScale({kNewPictureScale, kNewPictureScale, 1});
                            img->setEnabled(true);
                        }));
        }
    }
    return made;
}

void SmallCrocodileGame::startOverTime(bool pitchForm) {
    // Cancelled before the test below, so that a picture made while not playing does not keep the
    // timer of the one before.
    cancelTimer(kOverTimeFlag);
    if (!isPlay || ended_) return;
    setTimer(kOverTimeFlag, overTime, bind(this, [this, pitchForm] {
                 // The 0 is a placeholder: UpdatePictureFre puts needFre in its place when time
                 // runs out in the bell form.
                 if (pitchForm) UpdatePictureFre(0, true);
                 else UpdatePicture(false, true);
             }));
}

// Finds the picture by the node name of slot 0, the slot both callers of createReuseNode pass.
// Returns null between pictures, which the answer methods use to drop late calls.
Node* SmallCrocodileGame::currentPicture() const {
    Node* c = singlePictureBeatContentNode.get();
    return c ? c->find("sccNode-0") : nullptr;
}

Image* SmallCrocodileGame::currentImage() const {
    Node* c = singlePictureBeatContentNode.get();
    Node* n = c ? c->find("sccNode-0/simageNode") : nullptr;
    return n ? n->get<Image>() : nullptr;
}

// ---- Note values and pictures --------------------------------------------------------------------------------

float SmallCrocodileGame::NormalFree(int numbered, int octave) const {
    // Adds the run's octave range and voice type, so bells, notes and recognition all get their
    // frequency under the same terms.
    return crocodile::NormalFree(numbered, octave, octaves, voiceType);
}

// Gives the degrees of the beat at curPictureBeatIndex. It returns a single -1 for a beat without
// notes, so callers can take the first element without a test.
std::vector<int> SmallCrocodileGame::GetNumbered() const {
    const BeatRender* b = beatAt(curPictureBeatIndex);
    if (!b || b->noteRenderArr.count() == 0) return {-1};
    std::vector<int> out;
    for (const NoteRender& note : b->noteRenderArr) out.push_back(heardDegree(note.numbered1, note.octave1, octaves));
    return out;
}

// true gives the sprite for the first degree of the current beat, false the error look of the
// current mode, or null when there is no mode.
std::shared_ptr<Sprite> SmallCrocodileGame::GetSprite(bool isRigth) const {
    if (!isRigth) {
        const NumberedMode* mode = NumberedMgr::current();
        return mode ? mode->errorSpr : nullptr;
    }
    const std::vector<int> numbers = GetNumbered();
    return NumberedMgr::GetSprite(numbers.empty() ? -1 : numbers.front(), true);
}

std::vector<std::shared_ptr<Sprite>> SmallCrocodileGame::laughSprite() const {
    std::vector<std::shared_ptr<Sprite>> out;
    for (int number : GetNumbered()) {
        // The -1 that stands for no note becomes 0 before it is used to pick a sprite.
        const int n = number < 0 ? 0 : number;
        log("<Color=yellow>当前音符：" + std::to_string(n) + "</Color>");
        out.push_back(NumberedMgr::GetSprite(n, true));
    }
    return out;
}

BGMeasureNode& SmallCrocodileGame::createMeasureNode(int index) {
    // Made on first use and then filled anew at each call. An index outside the measures leaves
    // the measureRender of the call before in place.
    if (!ddMeasureNode) ddMeasureNode = std::make_unique<BGMeasureNode>();
    BGMeasureNode& m = *ddMeasureNode;
    m.spaceHeight = kSpaceHeight;
    m.cursorOffsetWidth = cursorOffsetWidth;
    m.baseNoteWidth = 60;
    m.spriteNode = spriteNode;
    m.spriteSet = BGSpriteSet::Instance();
    if (musicScoreRender.trackRenderArr.count() > 0) {
        const TrackRender& track = musicScoreRender.trackRenderArr[0];
        m.beatRenderArr = track.beatRenderArr;
        m.beatCount = track.beatRenderArr.count();
        m.measureRenderArr = track.measureRenderArr;
        m.measureCount = track.measureRenderArr.count();
        if (index >= 0 && index < track.measureRenderArr.count()) m.measureRender = track.measureRenderArr[index];
    }
    m.initMeasureNode();
    if (Node* holder = m.gameObject.get(); holder && contentNode) holder->setParent(contentNode.get(), false);
    m.drawMeasureNode("SmallCrocodileGame");
    return m;
}

// ---- Play, pause and the end ----------------------------------------------------------------------------------

void SmallCrocodileGame::BranchPlay() {
    if (countDownPanel) countDownPanel->Play(0);
}

void SmallCrocodileGame::PlayGame() {
    if (ended_) return;
    // The first call of a run puts up a picture; later ones resume after a pause. InitData and
    // ResetData clear the flag, so a replay starts with its first picture again.
    if (!IsGameInit) {
        // Has to be true before the picture is made, as neither its first hint nor its time limit
        // is armed outside play.
        isPlay = true;
        reloadSinglePicture();
        IsGameInit = true;
        // The sign over the keys shows a child singing beside a piano; a child who cannot read hears it as well.
        if (!isNew && isHavePiano) AudioManager::Instance()->PlayMp3(packagedFile(kSingTip), {}, {}, 1);
    }
    isPlay = true;
    // Held timers and tweens go on from where the pause left them.
    tween::play(tweenId_);
    if (timers_)
        for (auto& [flag, timer] : timers_->byFlag)
            if (timer && flag != kOverTimeFlag) timer->Resum();
    // The picture on show takes answers again once it has arrived.
    if (ddSinglePictureNode.isKeyDown() && !leaving_) isDoTunering = true;
    if (!leaving_) {
        cancelTimer(kOverTimeFlag);
        setTimer(kOverTimeFlag, overTime, bind(this, [this] { UpdatePicture(false, true); }));
    }
    ShowHighLight(kHintSeconds);
    // One voice type is judged by the recogniser, which is sent the expected notes from onFrame;
    // the others by a stream of frequencies that arrives in tuneCallBack.
    if (voiceType != VoiceType::AnZhong) startTune();
    else startTune2();
}

// Stops sound, listening and the countdown, so a pause during the count does not run into
// PlayGame. The time limit is dropped, the other timers are held where they are.
void SmallCrocodileGame::BranchPause() {
    logError("暂停");
    isPlay = false;
    isDoTunering = false;
    cancelTimer(kOverTimeFlag);
    if (countDownPanel) countDownPanel->Stop();
    // A picture leaving, a star or a shake waits for the game to go on.
    tween::pause(tweenId_);
    if (timers_)
        for (auto& [flag, timer] : timers_->byFlag)
            if (timer) timer->Pause();
    AudioManager::Instance()->StopMp3();
    stopTune();
}

void SmallCrocodileGame::BranchBack() {
    for (const char* flag : {kOverTimeFlag, kMoveFlag, kHintFlag, kChordFlag}) cancelTimer(flag);
    isPlay = false;
    isDoTunering = false;
    AudioManager::Instance()->StopMp3();
    stopTune();
}

// Closes the run once: ended_ is set first, and PlayGame, startOverTime and the picture layout all
// turn back on it.
void SmallCrocodileGame::GameOver() {
    if (ended_) return;
    ended_ = true;
    isPlay = false;
    isDoTunering = false;
    for (const char* flag : {kOverTimeFlag, kHintFlag, kChordFlag}) cancelTimer(flag);
    const float accuracy = accuracyOf(score, allBeatNum);
    logError("最低通过率：" + std::to_string(passRate) + " 正确率：" + std::to_string(accuracy));
    GameResult result(ResultChannel::Record);
    result.info.status = 0;
    result.info.showIntegralTime = showIntegralTime;
    result.info.integral = integral;
    // Only the pictures answered right at the first try pass the run: a child who tries every bell or key until the
    // crocodile eats has not read the notes. The points stay every note eaten.
    result.info.passCut = passCutOf(firstTryRight * kRightPoints, allBeatNum, passRate);
    // Turns points back into notes, since each right answer added kRightPoints. Ten pictures with
    // 7 eaten, 4 of them at the first try, give right = 7, while the pass is worked out from the
    // 4.
    const int right = score / kRightPoints;
    // A run without any picture is not won, whatever passCutOf returns for it.
    const bool won = allBeatNum > 0 && result.info.passCut == 0;
    std::string words;
    if (!won && allBeatNum > 0) {
        // Three messages for a run that failed: nothing eaten, some notes eaten after wrong tries,
        // and every eaten note right at once but too few of them.
        if (right == 0)
            words = "小鳄鱼没有吃到音符";
        else if (firstTryRight < right)
            words = "小鳄鱼吃到了" + std::to_string(right) + "个音符\n一次就对的有" + std::to_string(firstTryRight) + "个";
        else
            words = "小鳄鱼吃到了" + std::to_string(right) + "个音符，还差一点";
    }
    result.verdict = GameVerdict::of(won, firstTryRight, allBeatNum, score, words);
    playSound(won ? crocodileHappyPath : crocodileSadPath);
    // result is moved away here, so the verdict has to be in it before and nothing may read it
    // afterwards.
    report(std::move(result));
    stopTune();
    logError("游戏结束 弹出结果页");
}

// ---- Listening ---------------------------------------------------------------------------------------------------

void SmallCrocodileGame::startTune() {
    logError("startTune-----");
    log(std::string("识别模式：") + (voiceType != VoiceType::KouFengQin ? "1" : "0"));
    listening = PitchListener::shared().subscribe(TuneCallBackDelegate(bind(this, &SmallCrocodileGame::tuneCallBack)),
                                                  {.volume = false});
}

void SmallCrocodileGame::startTune2() {
    AudioProcess::audioCallBackWith(CallBackDelegate(&SmallCrocodileGame::audioEventCallBack), 1);
    AudioProcess::setPlayType(0);
    AudioProcess::enableES(0);
    AudioProcess::setRecognizeType(0);
    AudioProcess::enableRecognize(1);
    AudioProcess::enableCal(1);
    // Remembers that this game switched recognition on. stopTune switches it off only then, and
    // onFrame sends beats only then.
    recognising_ = true;
}

void SmallCrocodileGame::stopTune() {
    listening.cancel();
    if (recognising_) {
        AudioProcess::enableRecognize(0);
        recognising_ = false;
    }
}

// Frames that arrive between pictures or during a pause stop here and do not enter the filter
// queue.
void SmallCrocodileGame::tuneCallBack(float fre, float amp) {
    if (!isDoTunering) {
        logError("当前状态不可识别音频");
        return;
    }
    dealWithFreData(ToneDataFilter::frame(fre, amp));
}

void SmallCrocodileGame::dealWithFreData(const ToneData& data) {
    // The frame goes through the queue first. If the picture is already matched the queue is then
    // emptied, so that the rest of the answered note does not count for the next picture.
    const ToneData filtered = toneDataQueue.filterToneData(data);
    isShowMatch = ddSinglePictureNode.isShowMatch();
    if (isShowMatch) {
        toneDataQueue.clear();
        return;
    }
    // A filtered frequency of 0 or below is not judged, so it counts neither as right nor as
    // wrong.
    if (filtered.fre > 0) {
        effectiveFre = filtered.fre;
        JudgeCurFre(effectiveFre);
    }
}

// Feeds a frequency in by hand. With bTestFilter it goes through the filter like a heard frame;
// otherwise it is cut to whole hertz, 440.7 to 440, and judged while answers are open.
void SmallCrocodileGame::testChange(float fre) {
    if (bTestFilter) {
        dealWithFreData(ToneDataFilter::frame(fre, 0));
        return;
    }
    if (fre < 0) return;
    effectiveFre = static_cast<float>(static_cast<int>(fre));
    if (isDoTunering) JudgeCurFre(effectiveFre);
}

void SmallCrocodileGame::onFrame() {
    if (voiceType != VoiceType::AnZhong || !recognising_) return;
    if (!isDoTunering) {
        // Back to 0 so that the next picture is sent on the first frame after answers open,
        // without waiting out the old interval.
        curTime = 0;
        return;
    }
    // 0 means nothing has been sent for this picture yet. After that the beat is sent again each
    // time maxTime has passed; adding the frame time below moves curTime off 0.
    if (curTime == 0 || curTime >= maxTime) {
        curTime = 0;
        AudioProcess::audioDispatch(UpdateBeatRender(curBeatRender));
    }
    curTime += Time::delta();
}

// Packs the shown beat with the frequencies to expect. For bells that is one for each note of the
// chord, otherwise a single one for the beat.
AudioEvent SmallCrocodileGame::UpdateBeatRender(const BeatRender& beat) const {
    AudioEvent e;
    e.timeStamp = AudioProcess::getTimeStamp();
    e.duration = 1.0f;
    e.soundArr = beat.soundArr;
    e.beatIndex = beat.beatRenderIndex;
    if (musicScoreRender.trackRenderArr.count() > 0) e._tuneArr = musicScoreRender.trackRenderArr[0].tuneArr;
    e.sfftFlag = 1;
    e.sfft_isFirst = beat.beatRenderIndex == 0 ? 1 : 0;
    std::vector<float> refer;
    if (voiceType == VoiceType::AnZhong) {
        for (const NoteRender& note : beat.noteRenderArr) refer.push_back(NormalFree(note.numbered, note.octave));
    } else {
        refer.push_back(NormalFree(beat.numbered, beat.octave));
    }
    e.sfft_referFreArr = Array<float>(refer);
    return e;
}

// Static, as the recogniser takes a plain function; the game comes from instance. Results are
// dropped while answers are closed or when no game is there.
void SmallCrocodileGame::audioEventCallBack(int status, int beatIndex, int isExistEndPoint, int, int, int) {
    SmallCrocodileGame* game = instance.get();
    if (!game || !isDoTunering) return;
    game->log("status：" + std::to_string(status));
    // No match: where a sound began in the window, the child rang a bell, and a wrong one.
    if (status < 1) {
        if (isExistEndPoint == 1) game->heardWrongBell();
        return;
    }
    // Closed before the answer is handled, so that a second result for the same ringing is not
    // scored. Answers open again with the next picture.
    isDoTunering = false;
    const BeatRender* b = nullptr;
    for (const BeatRender& beat : game->beats_)
        if (beat.beatRenderIndex == beatIndex) b = &beat;
    // One note takes the frequency path with needFre itself, which lies in its own tolerance. More
    // than one goes straight to the chord's right answer, as the recogniser has judged the notes
    // together.
    if (!b || b->noteRenderArr.count() <= 1) game->UpdatePictureFre(game->needFre, false);
    else game->ClockPlayAnimation(true);
}

void SmallCrocodileGame::heardWrongBell() {
    // Between pictures, during a shake and just after a sound of the game's own, what began is not the child's answer.
    if (leaving_ || shaking_ || ddSinglePictureNode.isShowMatch() ||
        Time::now() - ownSoundAt_ < crocodile::kOwnSoundSeconds)
        return;
    ShowHighLight(kWrongHintSeconds);
    // playSound also sets ownSoundAt_, so this sound starts a new quiet time and is not itself
    // heard as the next wrong bell.
    playSound(uhOhAudioPath);
    wrongShake();
}

// ---- Answers -----------------------------------------------------------------------------------------------------

void SmallCrocodileGame::JudgeCurFre(float fre) {
    if (curPitchArr.size() > 1 || curPitchArr.empty() || leaving_) return;
    // The key data is read from the front entry below whichever picture is shown, so GetKeyType is
    // called for index 0 right before.
    GetKeyType(&curPitchArr, 0);
    const KeyData& keys = keyDatasArr.empty() ? KeyData{} : keyDatasArr.front();
    if (heardAnswers(fre, keys, needFre)) {
        // Marked first: from now on further frames and bell clicks are turned away until the
        // picture has changed.
        ddSinglePictureNode.setShowMatch(true);
        UpdatePictureFre(needFre, false);
        return;
    }
    // A wrong note heard again while the picture still shakes is the same wrong answer.
    if (shaking_) return;
    ShowHighLight(kWrongHintSeconds);
    playSound(uhOhAudioPath);
    wrongShake();
}

// Tells whether one bell belongs to the shown chord by holding it against every note of it.
// Whether the chord is complete is decided by chord_, not here.
bool SmallCrocodileGame::JudgeSingleNoteRender(float fre) {
    GetKeyType(&curPitchArr, 0);
    const KeyData keys = keyDatasArr.empty() ? KeyData{} : keyDatasArr.front();
    std::vector<float> targets;
    if (isNew) {
        for (const NoteRender& note : curBeatRender.noteRenderArr) targets.push_back(NormalFree(note.numbered, note.octave));
    } else {
        for (int p : curPitchArr) targets.push_back(pitchFrequency(p));
    }
    return chordNoteAnswers(fre, keys, targets);
}

// Judges the first pitch of the press against the first pitch of the picture. UpdatePicture gives
// the sound and the shake; after a wrong key the hint follows 0.1 seconds later.
void SmallCrocodileGame::OnKeyDown(std::vector<int> pitches) {
    if (!canKeyDown) {
        log("不能点击");
        return;
    }
    if (pitches.empty() || !isPlay || curPitchArr.empty() || leaving_) return;
    if (keyAnswers(pitches.front(), curPitchArr.front())) {
        log("正确");
        ClearHighLight();
        UpdatePicture(true, false);
        return;
    }
    log("错误");
    UpdatePicture(false, false);
    ShowHighLight(kWrongHintSeconds);
}

// The bell sounds before it is judged, right or wrong. One pitch is judged like a heard note, two
// or more go through the chord.
void SmallCrocodileGame::ClockItemOnClick(Node& bell) {
    if (!isPlay || ddSinglePictureNode.isShowMatch() || voiceType != VoiceType::AnZhong || leaving_) return;
    auto it = Dic_ClockNumber.find(bell.name());
    if (it == Dic_ClockNumber.end()) return;
    const ClockData clock = it->second;
    // Remembered for the feedback: once a bell has a recording of its own, the game's praise or
    // error sound is left out in several places so as not to cover it.
    if (!clock.mp3Url.empty()) clockRollCallMp3Url = clock.mp3Url;
    PlayMidiToolBoxNode(clock.numbered, clock.mp3Url);
    if (curPitchArr.size() >= 2) {
        JudegMulitNoteRender(clock, bell);
        return;
    }
    FirstBeatCorrect = false;
    JudgeCurFre(NormalFree(clock.numbered, 0));
}

void SmallCrocodileGame::PlayMidiToolBoxNode(int numbered, const std::string& mp3Url) {
    // Noted for both ways of sounding the bell, so that heardWrongBell does not take the game's
    // own bell for the child's.
    ownSoundAt_ = Time::now();
    if (mp3Url.empty()) {
        if (MidiToolbox::isCreated())
            MidiToolbox::midiToolbox_playNode(Array<int>({bells::degreePitch(numbered)}), Array<int>({127}), midiTrack_, 0);
        return;
    }
    AudioManager::Instance()->StopMp3();
    AudioManager::Instance()->PlayUrl(mediaSource(mp3Url));
}

// Handles one bell of a chord. A Waiting verdict gives the next bell kChordSeconds to follow; any
// other verdict ends the wait and is shown at once.
void SmallCrocodileGame::JudegMulitNoteRender(const ClockData& clock, Node& bell) {
    const bool hit = JudgeSingleNoteRender(NormalFree(clock.numbered, 0));
    // Bells are told apart by their number: the same bell twice is no chord.
    const ChordBells::Verdict verdict = chord_.tap(clock.numbered, hit);
    if (verdict == ChordBells::Verdict::Waiting) {
        FirstBeatCorrect = true;
        CurrentClock.reset(&bell);
        // If no further bell comes in time, the chord is given up and counts as a wrong answer. A
        // bell that does come either restarts this timer or cancels it below.
        setTimer(kChordFlag, kChordSeconds, bind(this, [this] {
                     CurrentClock.reset();
                     FirstBeatCorrect = false;
                     chord_.expire();
                     ClockPlayAnimation(false);
                 }));
        return;
    }
    CurrentClock.reset();
    FirstBeatCorrect = false;
    cancelTimer(kChordFlag);
    ClockPlayAnimation(verdict == ChordBells::Verdict::Right);
}

// ---- Feedback ----------------------------------------------------------------------------------------------------

void SmallCrocodileGame::playSound(const std::string& path) {
    if (path.empty()) return;
    // The time is taken for every feedback sound, as the microphone may pick it up. An empty path
    // returns earlier and starts no quiet time.
    ownSoundAt_ = Time::now();
    AudioManager::Instance()->PlayMp3(path, {}, {}, kFeedbackVolume);
}

void SmallCrocodileGame::addPoints() {
    judgedAnswer(true, "picture " + std::to_string(curPictureBeatIndex));
    score += kRightPoints;
    // Points grow with every right answer, firstTryRight only if wrongShake has not marked this
    // picture.
    if (!triedWrong_) ++firstTryRight;
    if (!scoreText) return;
    scoreText->setText(std::to_string(score));
    Node& n = scoreText->node();
    // A pulse still running is stopped and the scale set back to 1 first; otherwise a quick second
    // answer would start from an enlarged number.
    tween::kill(n);
    n.transform().setLocalScale({1, 1, 1});
    tween::scale(n, kScorePulse, kPulseSeconds).loops(2, LoopType::Yoyo).id(tweenId_);
}

void SmallCrocodileGame::showStar() {
    Image* image = currentImage();
    // The star is the first child of the picture's image, the same node that wrongShake hides.
    // Without a child there is no star and the answer still counts.
    if (!image || image->node().childCount() == 0) return;
    Node& star = *image->node().children().front();
    if (Image* img = star.get<Image>()) {
        img->setSprite(scoreSpr);
        img->setColor(palette::white);
    }
    if (RectTransform* rt = RectTransform::of(star)) {
        rt->setSizeDelta(kStarSize);
        rt->setAnchoredPosition(kStarAt);
    }
    star.setActive(true);
    tween::kill(star);
    star.transform().setLocalScale({1, 1, 1});
    tween::scale(star, kStarPulse, kPulseSeconds)
        .loops(2, LoopType::Yoyo)
        .id(tweenId_)
        .onComplete(bind(this, [s = Ref<Node>(&star)] {
            if (Node* n = s.get()) n->transform().setLocalScale({1, 1, 1});
        }));
}

void SmallCrocodileGame::wrongShake() {
    Image* image = currentImage();
    if (!image || leaving_) return;
    // Every wrong answer shakes: the picture has had its wrong try, and guessing on until it is right is not a pass.
    triedWrong_ = true;
    judgedAnswer(false, "picture " + std::to_string(curPictureBeatIndex));
    // A picture already in its wrong look gets no second shake.
    if (spriteNamedWith(*image, "error")) return;
    Ref<Image> shown(image);
    Node& n = image->node();
    tween::kill(n);
    shaking_ = true;
    // Hides the node used for the star, so a mark from before does not stay on a picture just
    // answered wrong.
    if (n.childCount() > 0) n.children().front()->setActive(false);
    if (isNew) {
        n.transform().setLocalScale({kNewPictureScale, kNewPictureScale, 1});
        tween::scale(n, kNewPulse, kPulseSeconds)
            .loops(2, LoopType::Yoyo)
            .id(tweenId_)
            .onComplete(bind(this, [this, shown] {
                shaking_ = false;
                if (Image* img = shown.get()) img->node().transform().setLocalScale({kNewPictureScale, kNewPictureScale, 1});
            }));
        return;
    }
    // Kept from before the swap so that the end of the shake can restore it. The name test above
    // keeps the error look from being saved here as the normal one.
    std::shared_ptr<Sprite> before = image->sharedSprite();
    // A sprite with this word in its name or path keeps its look and just pulses.
    if (!spriteNamedWith(*image, "备份")) {
        if (std::shared_ptr<Sprite> error = GetSprite(false)) image->setSprite(error);
    }
    n.transform().setLocalScale({1, 1, 1});
    tween::scale(n, kClassicPulse, kPulseSeconds)
        .loops(2, LoopType::Yoyo)
        .id(tweenId_)
        .onComplete(bind(this, [this, shown, before] {
            shaking_ = false;
            Image* img = shown.get();
            if (!img) return;
            // Once the picture is on its way out its sprite is left as it is; the scale is still
            // set back.
            if (!leaving_) img->setSprite(before);
            img->node().transform().setLocalScale({1, 1, 1});
        }));
}

// Closes every way of answering before the timer starts, so one picture is scored or let go once.
// createTwoBirdGameBeat opens leaving_ again for the next picture.
void SmallCrocodileGame::moveOn(float seconds) {
    leaving_ = true;
    isDoTunering = false;
    cancelTimer(kOverTimeFlag);
    setTimer(kMoveFlag, seconds, bind(this, &SmallCrocodileGame::slideOut));
}

void SmallCrocodileGame::slideOut() {
    Image* image = currentImage();
    if (!image) {
        // With no image there is nothing to slide, but the run still has to go on to its next
        // picture.
        ddSinglePictureNode.remove();
        layoutCurrentTwoBirdBeatNode();
        return;
    }
    // Puts the keys out while curPitchArr still holds this picture's pitches; making the next
    // picture replaces them.
    ClearHighLight();
    ddSinglePictureNode.slideOut(image->node(), bind(this, [this] {
                                     // The old picture goes first: both use slot 0 and are found
                                     // by the same node name.
                                     ddSinglePictureNode.remove();
                                     layoutCurrentTwoBirdBeatNode();
                                 }));
}

// Three cases: a right key scores and moves on, a wrong key shakes and the picture stays, and time
// running out (isAuto) moves on without points. After that leaving_ turns away further calls.
void SmallCrocodileGame::UpdatePicture(bool isCorrect, bool isAuto) {
    Image* image = currentImage();
    if (!currentPicture() || leaving_) return;
    if (isCorrect) {
        canKeyDown = false;
        logError("播放正确音频:" + ohYeahAudioPath);
        playSound(ohYeahAudioPath);
        addPoints();
        showStar();
        moveOn(isNew ? kMoveNew : kMoveClassic);
        return;
    }
    logError("播放错误音频:" + uhOhAudioPath);
    playSound(uhOhAudioPath);
    if (image && !isAuto) {
        log("点击错误：" + std::to_string(curPictureBeatIndex - 1));
        wrongShake();
    }
    if (!isAuto) return;
    // The time is up: the picture leaves unscored.
    judgedAnswer(false, "picture " + std::to_string(curPictureBeatIndex) + " let go by");
    canKeyDown = false;
    moveOn(isNew ? kMoveNew : kMoveClassic);
}

void SmallCrocodileGame::UpdatePictureFre(float fre, bool isOverTime) {
    if (isNew && isOverTime) fre = needFre;
    if (!currentPicture() || leaving_) return;
    // Accepts a frequency within kFeedbackHz on either side of needFre, ends excluded. The judges
    // that found a match pass needFre itself and so get through.
    if (!(fre > needFre - kFeedbackHz && fre < needFre + kFeedbackHz)) return;
    ClearHighLight();
    if (!isOverTime) addPoints();
    else judgedAnswer(false, "picture " + std::to_string(curPictureBeatIndex) + " let go by");
    Image* image = currentImage();
    if (isNew) {
        if (image) image->node().transform().setLocalScale({kNewPictureScale, kNewPictureScale, 1});
        if (isOverTime) {
            playSound(uhOhAudioPath);
        } else {
            showStar();
            // A bell's own recording is still sounding when its address is set, so the praise is
            // played only without one.
            if (clockRollCallMp3Url.empty()) playSound(ohYeahAudioPath);
        }
    } else if (isOverTime) {
        playSound(uhOhAudioPath);
    } else {
        // A sung right answer shows its star in this look too: the child sees what the keys would have shown.
        showStar();
        if (clockRollCallMp3Url.empty()) playSound(ohYeahAudioPath);
    }
    canKeyDown = false;
    // A right answer in the bell form leaves its star up for 1 second; running out of time and the
    // classic form take 0.2.
    moveOn(isNew && !isOverTime ? kMoveNew : kMoveClassic);
}

// Shows the outcome of a chord. A right one is scored and leaves, a wrong one shakes and stays for
// another try.
void SmallCrocodileGame::ClockPlayAnimation(bool state) {
    if (leaving_) return;
    if (state) {
        ddSinglePictureNode.setShowMatch(true);
        // Cuts the recording of the bell just struck, so the praise is heard on its own.
        AudioManager::Instance()->StopMp3();
        playSound(ohYeahAudioPath);
        if (!currentPicture()) return;
        ClearHighLight();
        addPoints();
        if (Image* image = currentImage()) image->node().transform().setLocalScale({kNewPictureScale, kNewPictureScale, 1});
        showStar();
        canKeyDown = false;
        moveOn(kMoveNew);
        return;
    }
    ShowHighLight(kWrongHintSeconds);
    AudioManager::Instance()->StopMp3();
    if (clockRollCallMp3Url.empty()) playSound(uhOhAudioPath);
    wrongShake();
}

// Goes through one timer, so a later call replaces the earlier: a wrong answer after 1 second
// swaps the remaining wait for 0.1. The bell form has no keys to light.
void SmallCrocodileGame::ShowHighLight(float delay) {
    if (isNew) return;
    setTimer(kHintFlag, delay, bind(this, [this] {
                 if (KeyboardManager* k = keyboardManager.get())
                     for (int p : curPitchArr) k->OnLightKeyForPitch(NormalPitch(p));
             }));
}

// Also drops a hint that has not fired yet; otherwise keys could light up after the answer.
void SmallCrocodileGame::ClearHighLight() {
    cancelTimer(kHintFlag);
    if (isNew) return;
    if (KeyboardManager* k = keyboardManager.get())
        for (int p : curPitchArr) k->OnClearLightKey(NormalPitch(p));
}

// ---- The piano switch --------------------------------------------------------------------------------------------

void SmallCrocodileGame::setSwitch(bool piano, bool animate) {
    isHavePiano = piano;
    screen_.showSwitch(piano, animate,
                       {pianoImg, keyboardImg, selectPianoSprite, notSelectPianoSprite, selectkeyboardSprite,
                        notSelectkeyboardSprite},
                       tweenId_);
    if (maskObj) maskObj->setActive(piano && !isNew);
}

void SmallCrocodileGame::SelectToggleCallBack(bool isOn) {
    // Ignores changes outside play, such as those during loading or a pause, so no tip is spoken
    // then.
    if (!isPlay) return;
    setSwitch(isOn, true);
    AudioManager::Instance()->PlayMp3(isOn ? selectPianoTipPath : selectKeyBoardTipPath, {}, {}, 1);
}

// ---- Media -------------------------------------------------------------------------------------------------------

void SmallCrocodileGame::loadPicture(const std::string& url, Callback<void(std::shared_ptr<Sprite>)> done) {
    MaterialMedia::picture(url, std::move(done));
}

} // namespace pellomar
