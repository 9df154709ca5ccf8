/*
 * Runs a tapping game in which the notes of a score scroll towards circles while its music plays,
 * and each must be tapped as it arrives. Loading turns the score into parallel lists that share
 * one index, rests included: note data, positions, glyphs and the row the tally judges. A volcano
 * intro then runs as a chain of tweens, and the play starts only when BranchPlay has been called
 * and the intro is over. From there runTime is the one clock: each frame derives the scroll, the
 * spawning, the missed notes and the end from it, while taps are judged against it. The tally
 * holds the verdicts that the badge, the slider, the result panel and the report read.
 */
#include "games/rhythm/scrolling/rhythm_game.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "game_kit/score/game_midi_managers.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
using ZqGame::Utils::ZqExternalGameObjectPool;
using rhythm_games::RhythmGameNoteType;

constexpr int kFrameRate = 60;
// The count handed to CreatePool for the note prefab.
constexpr int kPooledNotes = 8;
/// The score is laid out so that one layout unit scrolls as one unit of the screen.
constexpr float kBaseNoteWidth = 120, kSpaceHeight = 30, kViewWidth = 1334, kViewHeight = 750;
/// The judge window: the time the notes take to scroll this far.
constexpr float kGoodDistance = 80;
/// The notes move this long before the intro holds them.
constexpr float kIntroHold = 0.4f;
// The pause between the end of the tune and the result panel, in seconds.
constexpr float kEndViewSeconds = 0.5f;
/// How long past the eruption clip's end the play waits for the sound's own end before going on.
constexpr float kEruptionSlack = 0.25f;
/// A whole note rides lower than the others: its picture has no stem.
constexpr float kWholeNoteRise = 100, kNoteRise = 250;
// The bar swings from -30 to 30 degrees; one sweep takes a second during the intro and half a
// second in play.
constexpr float kFireBarDegrees = 30, kFireBarIntroSeconds = 1, kFireBarPlaySeconds = 0.5f;
constexpr float kBadgeRise = 100, kBadgeSeconds = 0.5f;
const glm::vec3 kBadgeRest{50, 0, 0};
// pulse uses a quarter of each: a note grows by 30 units, in a quarter of the time the row takes
// to scroll 200.
constexpr float kPulseHeight = 120, kPulseDistance = 200;
/// Reported while the panel decides: a play not yet passed.
constexpr int kStatusPlaying = 1, kStatusPassed = 0, kStatusDone = 2;
/// The mode of a report made when the child goes on from the panel.
constexpr int kModeCompleted = 6;
// Played when the lesson names no score or its file is not on disk; the music below has the same
// fallback.
constexpr const char* kPackagedScore = "qvt/rhythm_game.qvt";
constexpr const char* kPackagedMusic = "mp3/Game/RhythmGame/rhythm_bg.mp3";
constexpr const char* kResultSound = "mp3/Game/Common/result.mp3";
const Color kGreen{0.48f, 0.83f, 0.54f, 1}, kRed{1, 0.48f, 0.42f, 1};

// Accepts null, so optional nodes can be passed straight in and only the result needs a check.
RectTransform* rectOf(Node* n) { return n ? RectTransform::of(*n) : nullptr; }
} // namespace

// The strings are the names under which fields and methods are exposed. ShowEndView and
// afterEruption are also passed to invoke as strings further down, so a rename has to change both
// places.
void RhythmGame::describe(Type<RhythmGame>& type) {
    type.field("Empty_Four", &RhythmGame::Empty_Four)
        .field("Empty_Two", &RhythmGame::Empty_Two)
        .field("Empty_All", &RhythmGame::Empty_All)
        .field("All", &RhythmGame::All)
        .field("Two", &RhythmGame::Two)
        .field("Two_Dot", &RhythmGame::Two_Dot)
        .field("Four", &RhythmGame::Four)
        .field("Eight_Single", &RhythmGame::Eight_Single)
        .field("Eight_Mult_L", &RhythmGame::Eight_Mult_L)
        .field("Eight_Mult_M", &RhythmGame::Eight_Mult_M)
        .field("Eight_Mult_R", &RhythmGame::Eight_Mult_R)
        .field("All_Cry", &RhythmGame::All_Cry)
        .field("Two_Cry", &RhythmGame::Two_Cry)
        .field("Two_Dot_Cry", &RhythmGame::Two_Dot_Cry)
        .field("Four_Cry", &RhythmGame::Four_Cry)
        .field("Eight_Single_Cry", &RhythmGame::Eight_Single_Cry)
        .field("Eight_Mult_L_Cry", &RhythmGame::Eight_Mult_L_Cry)
        .field("Eight_Mult_M_Cry", &RhythmGame::Eight_Mult_M_Cry)
        .field("Eight_Mult_R_Cry", &RhythmGame::Eight_Mult_R_Cry)
        .field("spriteGood", &RhythmGame::spriteGood)
        .field("spriteMiss", &RhythmGame::spriteMiss)
        .field("eruptionClip", &RhythmGame::eruptionClip)
        .field("beatNotePrefab", &RhythmGame::beatNotePrefab)
        .method("OnDown", &RhythmGame::OnDown)
        .method("OnUp", &RhythmGame::OnUp)
        .method("ShowEndView", &RhythmGame::ShowEndView)
        .method("PauseIntro", &RhythmGame::PauseIntro)
        .method("afterEruption", &RhythmGame::afterEruption);
}

RhythmGame* RhythmGame::Create() { return LittleGameAssets::instantiateGame<RhythmGame>(kGameType); }

// Levels 0 to 6 map to D up to SSS. Any other number gives "S": both -1 and 7 do.
std::string RhythmGame::GetGameLevelStr(int levelInt) {
    static const char* kNames[] = {"D", "C", "B", "A", "S", "SS", "SSS"};
    return levelInt >= 0 && levelInt < 7 ? kNames[levelInt] : "S";
}

// ---- Creation.

void RhythmGame::onCreated() {
    LittleGameBase::onCreated();
    Engine::current().setTargetFrameRate(kFrameRate);
    audioSource = &node().add<AudioSource>();
    music.source = audioSource;
    findNodes();
    // The prefab only serves as the pattern for pooled notes, so it is not to appear on the row
    // itself.
    if (beatNotePrefab) beatNotePrefab->setActive(false);
    // The row's starting place is kept because onFrame sets the scroll as this value minus the
    // distance covered. Reading it later, from a row already moved, would shift every note.
    if (RectTransform* rt = rectOf(beatOriPos.get())) noteParentOriAnchorX = rt->anchoredPosition().x;
    // The passed and not-passed rows have buttons of the same names, and both rows lead to the
    // same two handlers.
    for (const char* row : {"ResultPanel/Buttons/PassBtns/", "ResultPanel/Buttons/NoPassBtns/"}) {
        if (Node* b = node().find(std::string(row) + "RestartBtn"))
            UIEventListener::Get(*b).onClick = bind(this, &RhythmGame::ReplayClick);
        if (Node* b = node().find(std::string(row) + "ContinueBtn"))
            UIEventListener::Get(*b).onClick = bind(this, &RhythmGame::NextGameClick);
    }
    if (Node* area = node().find("TapArea"))
        EventTriggerListener::Get(*area).onPointerDown = bind(this, [this](Node&, PointerEvent&) { OnDown(); });
}

// A path the template lacks leaves its reference empty. The code that uses these members therefore
// checks them first, and a template may omit decorations without stopping the game.
void RhythmGame::findNodes() {
    Node& root = node();
    auto textAt = [&](const char* path) -> Text* {
        Node* n = root.find(path);
        return n ? n->get<Text>() : nullptr;
    };
    bg = root.find("BG");
    beatOriPos = root.find("NoteClip/BeatOriPos");
    cycles = root.find("Cycles");
    comboText = textAt("Cycles/ComboCount");
    beatStateObj = root.find("Cycles/BeatState");
    if (beatStateObj) beatStateImage = beatStateObj->get<Image>();
    perfectComboText = textAt("Cycles/BeatState/PerfectCombo");
    cloud = root.find("BG/cloud");
    flames = root.find("BG/flames");
    fire = root.find("BG/fire");
    fireBar = root.find("BG/fireBar");
    point = root.find("BG/point");
    if (Node* s = root.find("ScorePanel/Slider")) scoreSlider = s->get<Slider>();
    scoreText = textAt("ScorePanel/bg/Text");
    currentTimeText = textAt("Title/Slash/RunTime");
    totleTimeText = textAt("Title/Slash/TotleTime");
    titleText = textAt("Title/TitleText");
    resultPanelObj = root.find("ResultPanel");
    passBG = root.find("ResultPanel/BGs/PassBG");
    noPassBG = root.find("ResultPanel/BGs/NoPassBG");
    resultTitleText = textAt("ResultPanel/TitleText");
    passText = textAt("ResultPanel/Score/PassText");
    goodText = textAt("ResultPanel/ResultScorePanel/Good/Percentage");
    missText = textAt("ResultPanel/ResultScorePanel/Miss/Percentage");
    passBtns = root.find("ResultPanel/Buttons/PassBtns");
    noPassBtns = root.find("ResultPanel/Buttons/NoPassBtns");
    passContinueBtn = root.find("ResultPanel/Buttons/PassBtns/ContinueBtn");
}

void RhythmGame::onFirstFrame() { log("总音符数" + std::to_string(_totalNodeCount)); }

// ---- Data and loading.

void RhythmGame::InitData(const JsonNode& data) {
    // A result panel or an end of eruption still scheduled from an earlier run must not fire into
    // the new one.
    cancelInvokes();
    playMarks.show();
    awaitingEruption = false;
    hasData = GetJsonData(data);
    // A failed read is no stop: GetJsonData has reset the settings, so both paths are empty and
    // the packaged score and music are loaded.
    if (!hasData) logError("material_data 为空: 用内置的谱子");
    InitGameData(rhythmGameJsonData);
    // The intro starts here, but BranchPause then turns taps off and leaves isGameing false. Notes
    // and music wait for BranchPlay, whether that comes during the intro or after it.
    ShowMounAnimation(bind(this, &RhythmGame::onIntroDone));
    BranchPause();
}

bool RhythmGame::GetJsonData(const JsonNode& root) {
    logError(root.dump());
    // Reading goes into a local first, so a failed read leaves default settings and not a
    // half-filled mixture of old and new.
    RhythmGameJsonData data;
    if (!rhythm_games::readRhythmGameJson(root, data)) {
        rhythmGameJsonData = {};
        return false;
    }
    rhythmGameJsonData = data;
    return true;
}

// Shared by the first load and by replay, and the order matters. The score must be read before the
// note list, the list and its speed before InitVariable builds the row and the judge window, and
// the groups of eighths before the glyphs.
void RhythmGame::InitGameData(const RhythmGameJsonData& data) {
    ZqExternalGameObjectPool::RecycleAll();
    std::string track = data.bgMusic.empty() ? "" : lessonPath(data.bgMusic);
    if (track.empty() || !fileExists(track)) track = packagedFile(kPackagedMusic);
    music.PlayLocalAudio(track, false, bind(this, [this](bool ok) {
                             // Music that arrives after the play began joins it where the notes are.
                             AudioSource* s = audioSource.get();
                             if (ok && s && isGameing && isShowedVolcanoAnimation && !s->isPlaying()) PlayBgMusic();
                         }));
    InitQvt(data.qvtUrl);
    noteDataList = GetNoteDataList();
    _totalNodeCount = static_cast<int>(noteDataList.size());
    InitVariable();
    InitNotePool();
    SplitEight_NodeDataByDuration();
    SetnoteDataListSpriteType();
    ShowEightNoteDictionary();
}

void RhythmGame::InitQvt(const std::string& qvtUrl) {
    // This opens the gate in BranchPlay at once, without waiting for the music. Music that loads
    // later starts through the callback in InitGameData.
    isLoadMp3Over = true;
    std::string path = qvtUrl.empty() ? "" : lessonPath(qvtUrl);
    if (path.empty() || !fileExists(path)) path = packagedFile(kPackagedScore);
    musicScoreData = VDMiDiManager::Instance().GetMusicScoreRenderData(path, 0, kBaseNoteWidth, kSpaceHeight,
                                                                       kViewWidth, kViewHeight, 0, {});
}

std::vector<RhythmGame::RhythmGameNoteData> RhythmGame::GetNoteDataList() {
    std::vector<RhythmGameNoteData> list;
    auto& tracks = musicScoreData.trackBeatDic();
    // Only track 0 is played. If it is absent or has no beats, hasScore stays false and an empty
    // list is returned.
    auto it = tracks.find(0);
    hasScore = it != tracks.end() && it->second.size() > 0;
    if (!hasScore) {
        logError("qvt文件解析有误");
        return list;
    }
    totalTime = musicScoreData.totalTime;
    // Scroll speed is the engraved width over the length of the tune. A track 6000 wide that lasts
    // 30 seconds moves 200 units a second, which puts a note due at 2.5 seconds at x = 500. A
    // length of zero gives speed 0 and avoids the division.
    moveSpeed = totalTime > 0 ? musicScoreData.GetTrackRenderWidth(0) / totalTime : 0;
    // Rests stay in the list, marked by isEmpty, so that an index means the same beat in the data,
    // the row, the positions and the glyphs.
    for (const BeatRender& b : it->second) {
        RhythmGameNoteData n;
        n.isEmpty = b.isEmpty ? 1 : 0;
        n.measureRenderIndex = b.measureRenderIndex;
        n.duration = b.duration;
        n.isDotted = b.isDotted;
        n.beatOffsetWidth = b.beatOffsetWidth;
        n.maxPositionIndex = b.maxPositionIndex;
        n.offsetTime = b.beatOffsetTime;
        list.push_back(n);
    }
    // A note reaches the circles when its time comes: it is placed by its time, not by the engraved spacing, which
    // gives an eighth nearly a quarter's room.
    noteXs.clear();
    for (const RhythmGameNoteData& n : list) noteXs.push_back(n.offsetTime * moveSpeed);
    return list;
}

// Puts a run back to its start. It relies on noteDataList, moveSpeed and totalTime being those of
// the current score, and it leaves playRound alone so that replays go on counting.
void RhythmGame::InitVariable() {
    if (beatStateObj) {
        // The badge starts at scale 0 because SetBeatNoteSprite grows it from whatever scale it
        // has.
        beatStateObj->transform().setLocalScale(glm::vec3(0));
        beatStateObj->setActive(false);
    }
    if (resultPanelObj) resultPanelObj->setActive(false);
    if (point) point->setActive(false);
    beatNoteObjList.clear();
    beatNoteTypeDic.clear();
    isShowedVolcanoAnimation = false;
    gameStatus = kStatusPlaying;
    if (scoreSlider) {
        // Three units per entry, rests included: 20 entries give a maximum of 60. The lower bound
        // of 1 keeps the slider's range from being empty when there are no notes.
        scoreSlider->maxValue = static_cast<float>(std::max(1, _totalNodeCount * 3));
        scoreSlider->setValue(0);
    }
    playerScoreLevel = 0;
    moveDis = 0;
    disCycleToLeftScreen = 0;
    // Three cursors walk the same list: _curBeatIndex is the next note to spawn, rightPointIndex
    // the one being judged, recycleNoteIndex the next to return to the pool. Each only moves
    // forward until it is reset here.
    recycleNoteIndex = 0;
    rightPointIndex = 0;
    _curBeatIndex = 0;
    runTime = 0;
    missOnceInt = -1;
    setLabel(perfectComboText.get(), "");
    setLabel(comboText.get(), "");
    setLabel(scoreText.get(), "0");
    setLabel(currentTimeText.get(), rhythm_games::clockText(0));
    // Turns the judge distance into seconds. At 200 units a second the 80 units become 0.4
    // seconds; with no speed the window is 0.
    goodIntervalTime = moveSpeed > 0 ? kGoodDistance / moveSpeed : 0;
    scoreLevel = rhythm_games::GetScoreLevel(rhythmGameJsonData.passScore, scoreLevel);
    canPass = rhythm_games::canPassOf(rhythmGameJsonData.canPass);
    isGameing = false;
    isGameEnd = false;
    // The tally is built from the row just filled, so this must follow the note list and also
    // wipes the verdicts of the last run.
    rowNotes.clear();
    for (const RhythmGameNoteData& n : noteDataList) rowNotes.push_back({n.offsetTime, n.isEmpty == 1});
    tally_ = rhythm_games::RhythmTally(rowNotes);
    if (!hasScore) {
        logError("musicScoreData数据为空 !!! ");
        return;
    }
    setLabel(titleText.get(), musicScoreData.title);
    setLabel(resultTitleText.get(), musicScoreData.title);
    // The total is rounded to the nearest second, while the running clock in onFrame drops the
    // fraction: a tune of 61.6 seconds shows 62 here.
    setLabel(totleTimeText.get(), rhythm_games::clockText(static_cast<int>(std::nearbyint(totalTime))));
}

// Has to run after InitVariable, which sets disCycleToLeftScreen to 0. The half width and the
// circles' place measured here decide where notes are put, spawned and recycled.
void RhythmGame::InitNotePool() {
    if (Node* prefab = beatNotePrefab.get()) {
        ZqExternalGameObjectPool::CreatePool(prefab, kPooledNotes);
        if (RectTransform* rt = RectTransform::of(*prefab)) beatNoteHalfWidth = rt->sizeDelta().x * 0.5f;
    }
    if (RectTransform* rt = rectOf(cycles.get())) disCycleToLeftScreen = rt->anchoredPosition().x;
}

// Copies just what the glyph choice needs, in the same order as noteDataList, and then groups the
// eighths. The next step looks up its pictures by these indices.
void RhythmGame::SplitEight_NodeDataByDuration() {
    glyphBeats.clear();
    for (const RhythmGameNoteData& n : noteDataList)
        glyphBeats.push_back({n.isEmpty == 1, n.measureRenderIndex, n.duration, n.isDotted != 0});
    eight_NodeDic = rhythm_games::SplitEight_NodeDataByDuration(glyphBeats);
}

void RhythmGame::SetnoteDataListSpriteType() {
    const std::vector<RhythmGameNoteType> glyphs = rhythm_games::glyphsOf(glyphBeats, eight_NodeDic);
    // Both lengths are checked, so a shorter glyph list leaves the remaining notes with the type
    // they had.
    for (std::size_t i = 0; i < noteDataList.size() && i < glyphs.size(); ++i) noteDataList[i].nodeSpriteType = glyphs[i];
}

void RhythmGame::ShowEightNoteDictionary() const {
    logError(rhythm_games::describeGroups(glyphBeats, eight_NodeDic));
}

// ---- The volcano intro.

void RhythmGame::swingFireBar(float seconds) {
    Node* bar = fireBar.get();
    if (!bar) return;
    // The bar is swung again at each start of play, so the old endless swing is ended first and
    // the angle set back to one extreme. The new tween then goes to and fro between the two sides.
    tween::kill(*bar);
    bar->transform().setLocalEulerAngles({0, 0, -kFireBarDegrees});
    fireBarSwing = tween::rotate(*bar, {0, 0, kFireBarDegrees}, seconds).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
}

// First link of the chain: shake, rise from the crater, flight to the circle, lighting of the
// circles, then the callback. When a node needed for a step is missing, the chain moves on without
// that step, so the callback is still reached.
void RhythmGame::ShowMounAnimation(Callback<void()> done) {
    if (cycles) cycles->setActive(false);
    swingFireBar(kFireBarIntroSeconds);
    // Cloud and fire shrink to nothing at the crater, and their tweens are dropped, so the intro
    // looks the same when InitData runs again.
    for (Node* n : {cloud.get(), fire.get()})
        if (RectTransform* rt = rectOf(n)) {
            tween::kill(*n);
            rt->setAnchoredPosition({0, 0});
            rt->setSizeDelta({0, 0});
        }
    if (Node* f = flames.get()) {
        tween::kill(*f);
        if (RectTransform* rt = RectTransform::of(*f)) rt->setAnchoredPosition({0, 0});
        f->transform().setLocalScale(glm::vec3(0));
        if (Graphic* g = f->get<Graphic>()) g->setColor(Color{1, 1, 1, 1});
    }
    if (fire) fire->setActive(true);
    // Kept in a member because the steps in between are separate callbacks; lightCircles takes it
    // out at the end.
    introDone_ = std::move(done);
    if (Node* b = bg.get())
        tween::shake(*b, 2, 10, 30).onComplete(bind(this, &RhythmGame::riseFromCrater));
    else
        riseFromCrater();
}

// Cloud and flames are only decoration here. The fire carries the chain on, which is why its
// absence jumps straight to lightCircles.
void RhythmGame::riseFromCrater() {
    if (RectTransform* rt = rectOf(cloud.get())) {
        tween::anchorPosAxis(*rt, 1, 250, 2);
        tween::size(*rt, {149, 124}, 2);
    }
    if (Node* f = flames.get()) {
        tween::scale(*f, 1.0f, 2);
        if (Graphic* g = f->get<Graphic>()) tween::fade(*g, 0, 2);
    }
    RectTransform* rt = rectOf(fire.get());
    if (!rt) {
        lightCircles();
        return;
    }
    tween::size(*rt, {57, 63}, 2);
    // The next step hangs on this one-second rise, not on the two-second growth started just
    // before it.
    tween::anchorPosAxis(*rt, 1, 50, 1).snapping().onComplete(bind(this, &RhythmGame::flyFireToCircle));
}

void RhythmGame::flyFireToCircle() {
    Node* f = fire.get();
    Node* circle = cycles ? cycles->find("Cycle") : nullptr;
    if (!f || !circle) {
        lightCircles();
        return;
    }
    // The target is read when the flight starts. The chain continues from the size tween below,
    // which lasts the same one second.
    tween::move(*f, circle->transform().position(), 1);
    if (RectTransform* rt = RectTransform::of(*f))
        tween::size(*rt, {114, 126}, 1).onComplete(bind(this, &RhythmGame::lightCircles));
}

void RhythmGame::lightCircles() {
    if (fire) fire->setActive(false);
    if (cycles) {
        cycles->setActive(true);
        if (RectTransform* a = rectOf(cycles->find("Cycle/Cycle (1)")))
            tween::anchorPosAxis(*a, 1, 15, 1).loops(-1, LoopType::Yoyo);
        if (RectTransform* b = rectOf(cycles->find("Cycle/Cycle (2)")))
            tween::anchorPosAxis(*b, 1, 20, 0.8f).loops(-1, LoopType::Yoyo);
    }
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // itself store a new one.
    Callback<void()> done = std::move(introDone_);
    introDone_ = {};
    if (done) done();
}

void RhythmGame::onIntroDone() {
    // Set even when nobody has started the play yet. A BranchPlay that comes later then finds the
    // intro over and starts the music at once, without the eruption sound.
    isShowedVolcanoAnimation = true;
    if (!isGameing) return;
    // The play goes on when the eruption has sounded, and as long as the clip lasts when it cannot sound.
    AudioClip* clip = eruptionClip.get();
    // Two paths lead to afterEruption, the sound's own end and the timer below, and this flag lets
    // only the first through.
    awaitingEruption = true;
    AudioManager::Instance()->Play(clip, bind(this, &RhythmGame::afterEruption));
    // A clip of 2 seconds gives a timer of 2.25. Without a clip the delay is 0 and the play goes
    // on without a wait.
    invoke("afterEruption", clip ? clip->length() + kEruptionSlack : 0);
}

void RhythmGame::afterEruption() {
    cancelInvoke("afterEruption");
    if (!awaitingEruption) return;
    awaitingEruption = false;
    // If the game was paused while the eruption sounded, nothing starts here; the next BranchPlay
    // does it.
    if (isGameing) BranchPlay();
}

void RhythmGame::PauseIntro() {
    for (Node* n : {cloud.get(), flames.get(), fire.get(), fireBar.get()})
        if (n) tween::pause(*n);
}

// ---- Play and pause.

void RhythmGame::BranchPlay() {
    // Taps reach the game only while it plays; BranchPause turns this off again.
    if (CanvasGroup* g = node().get<CanvasGroup>()) g->blocksRaycasts = true;
    // Releases the hold that onFrame sets when the notes have moved for 0.4 seconds and the intro
    // is still running.
    isNotePauseMove = true;
    if (isLoadMp3Over)
        StartPlayGame();
    else
        logError("MP3文件未加载完毕");
}

void RhythmGame::BranchPause() {
    if (CanvasGroup* g = node().get<CanvasGroup>()) g->blocksRaycasts = false;
    PausePlayGame();
}

void RhythmGame::BranchBack() {
    // Stops what could still act after leaving: the scheduled calls, the intro's tweens, the music
    // and the MIDI player.
    cancelInvokes();
    for (Node* n : {cloud.get(), flames.get(), fire.get(), fireBar.get()})
        if (n) tween::kill(*n);
    if (AudioSource* s = audioSource.get()) s->stop();
    VDMiDiManager::Instance().StopMiDiPlayer();
    log("释放完毕");
}

void RhythmGame::StartPlayGame() {
    // A finished run cannot be resumed by another play command. InitVariable clears isGameEnd when
    // a new run is set up.
    if (isGameEnd) return;
    isGameing = true;
    swingFireBar(kFireBarPlaySeconds);
    PlayBgMusic();
}

void RhythmGame::PlayBgMusic() {
    // While the intro runs, a start of play stays silent; afterEruption comes back here through
    // BranchPlay.
    if (!isShowedVolcanoAnimation) return;
    AudioSource* s = audioSource.get();
    if (!s || !s->clip()) return;
    // The start is worked out from runTime, so after a pause or a late load the music takes up
    // where the notes are instead of at its beginning.
    s->setTime(rhythm_games::musicStart(runTime, s->clip()->length()));
    s->play();
}

void RhythmGame::PausePlayGame() {
    log("----Pause---");
    // With isGameing false, onFrame returns before it advances runTime, so notes, clock and
    // judging all stand still together.
    isGameing = false;
    PauseBGMusic();
    if (fireBarSwing.valid()) fireBarSwing.pause();
}

void RhythmGame::PauseBGMusic() {
    if (AudioSource* s = audioSource.get()) s->pause();
}

// ---- The frame.

void RhythmGame::onFrame() {
    if (!isGameing || isGameEnd || !isNotePauseMove) return;
    runTime += Time::delta();
    // Holds the row until BranchPlay sets isNotePauseMove again. runTime stops at just over 0.4
    // seconds, so no note is lost while the volcano finishes.
    if (runTime > kIntroHold && !isShowedVolcanoAnimation) {
        isNotePauseMove = false;
        return;
    }
    const int n = _totalNodeCount;
    if (n > 0) {
        // The distance is computed afresh from the time and not added up frame by frame, so the
        // row cannot drift from the judging, which uses the same runTime.
        moveDis = moveSpeed * runTime;
        if (RectTransform* rt = rectOf(beatOriPos.get())) rt->setAnchoredPosition({noteParentOriAnchorX - moveDis, 0});
        // At most one note is spawned per frame, as it nears the right edge. With a screen 1334
        // wide and the circles at 300, a note at x = 2000 appears once moveDis passes 966.
        if (_curBeatIndex < n && beatNotePrefab &&
            noteXs[std::size_t(_curBeatIndex)] - moveDis < static_cast<float>(Screen::width()) - disCycleToLeftScreen) {
            Node& note = ZqExternalGameObjectPool::Spawn(*beatNotePrefab, beatOriPos.get());
            SetPoolObjPosition(note, noteXs[std::size_t(_curBeatIndex)], _curBeatIndex);
            ++_curBeatIndex;
        }
        // A note is given up only when its time plus its window is over and it has been spawned.
        // At 2.5 seconds with a window of 0.4 that is after 2.9.
        if (rightPointIndex < n &&
            runTime > rowNotes[std::size_t(rightPointIndex)].time +
                          rhythm_games::judgeWindow(rowNotes, rightPointIndex, goodIntervalTime) &&
            rightPointIndex < _curBeatIndex) {
            const bool rest = rowNotes[std::size_t(rightPointIndex)].rest;
            // The tint below applies either way, but the crying, the report, the badge and the
            // combo label depend on this answer, so a verdict is not shown twice.
            const bool counted = tally_.passed(rightPointIndex);
            if (Node* obj = noteObject(rightPointIndex)) {
                if (Graphic* g = obj->get<Graphic>()) g->setColor(colorFlowMiss);
                if (counted && !rest) ShowMissEffect(*obj, beatNoteTypeDic[rightPointIndex]);
            }
            if (counted) recordPassed(rightPointIndex);
            // A rest has no tap to judge, so its badge shows the verdict the tally gave it; a
            // missed note gets the red point and loses the combo label instead.
            if (counted && rest) SetBeatNoteSprite(tally_.wasGood(rightPointIndex));
            else if (counted) {
                showPoint(false);
                setLabel(comboText.get(), "");
            }
            rightPointIndex = rhythm_games::nextTarget(rowNotes, rightPointIndex, runTime, goodIntervalTime);
        }
        // A note goes back to the pool two full widths past the left edge. With a half width of 60
        // and the circles at 300, that is when it lies more than 540 left of the circles.
        if (recycleNoteIndex < n &&
            noteXs[std::size_t(recycleNoteIndex)] - moveDis < -4 * beatNoteHalfWidth - disCycleToLeftScreen) {
            // A node that no longer hangs on the row is left alone; the cursor moves on in either
            // case.
            if (Node* obj = noteObject(recycleNoteIndex))
                if (obj->parent() == beatOriPos.get()) ZqExternalGameObjectPool::Recycle(*obj);
            ++recycleNoteIndex;
        }
    }
    const int whole = static_cast<int>(runTime);
    setLabel(currentTimeText.get(), rhythm_games::clockText(whole));
    if (runTime >= totalTime) {
        logError("游戏结束");
        ShowGameEnd();
    }
}

// Gives null for a note that has not been spawned yet, which JudgeKeys uses to ignore a tap that
// comes before there is a note to hit.
Node* RhythmGame::noteObject(int index) const {
    auto it = beatNoteObjList.find(index);
    return it == beatNoteObjList.end() ? nullptr : it->second.get();
}

std::shared_ptr<Sprite> RhythmGame::GetBeatSprite(int index) const {
    // Indexed by the numeric value of RhythmGameNoteType, so the order here must follow the enum.
    // A type added in the middle of one and not the other would show wrong pictures.
    static constexpr std::shared_ptr<Sprite> RhythmGame::*kSprites[] = {
        &RhythmGame::Empty_Four,   &RhythmGame::Empty_Two,    &RhythmGame::Empty_All,    &RhythmGame::All,
        &RhythmGame::Two,          &RhythmGame::Two_Dot,      &RhythmGame::Four,         &RhythmGame::Eight_Single,
        &RhythmGame::Eight_Mult_L, &RhythmGame::Eight_Mult_M, &RhythmGame::Eight_Mult_R};
    if (index < 0 || index >= _totalNodeCount) return nullptr;
    const int type = static_cast<int>(noteDataList[std::size_t(index)].nodeSpriteType);
    return type >= 0 && type < rhythm_games::kNoteTypeCount ? this->*kSprites[type] : nullptr;
}

// A pooled node may come back with the crying face, the miss tint or another picture from its last
// use, so everything a note can change is set again here.
void RhythmGame::SetPoolObjPosition(Node& note, float posX, int index) {
    const std::shared_ptr<Sprite> sprite = GetBeatSprite(index);
    const RhythmGameNoteType type = noteDataList[std::size_t(index)].nodeSpriteType;
    // Index to node and index to glyph are remembered now because judging, crying and recycling
    // later know only the index.
    beatNoteObjList[index] = &note;
    beatNoteTypeDic[index] = type;
    note.setName("BeatNote" + std::to_string(index));
    if (Node* miss = note.find("Miss")) miss->setActive(false);
    if (Node* cry = note.find("fire")) cry->setActive(false);
    // Height is taken from the circles: with them at -200, a whole note sits at -100 and the
    // others at 50.
    const float y = (cycles ? cycles->transform().localPosition().y : 0) +
                    (type == RhythmGameNoteType::All ? kWholeNoteRise : kNoteRise);
    note.transform().setLocalPosition({beatNoteHalfWidth + posX, y, 0});
    if (Image* image = note.get<Image>()) {
        if (sprite) {
            image->setSprite(sprite);
            // The pictures differ in size, so the rectangle is fitted again after each change of
            // sprite.
            image->setNativeSize();
        }
        image->setColor(colorFlowDefult);
    }
    note.transform().setLocalScale(glm::vec3(1));
}

void RhythmGame::ShowMissEffect(Node& note, RhythmGameNoteType type) {
    // Sounding glyphs only; rests have no crying picture. For a type not listed, or a picture not
    // set, the face is shown with the sprite it already has.
    static const std::map<RhythmGameNoteType, std::shared_ptr<Sprite> RhythmGame::*> kCry = {
        {RhythmGameNoteType::All, &RhythmGame::All_Cry},
        {RhythmGameNoteType::Two, &RhythmGame::Two_Cry},
        {RhythmGameNoteType::Two_Dot, &RhythmGame::Two_Dot_Cry},
        {RhythmGameNoteType::Four, &RhythmGame::Four_Cry},
        {RhythmGameNoteType::Eight_Single, &RhythmGame::Eight_Single_Cry},
        {RhythmGameNoteType::Eight_Mult_L, &RhythmGame::Eight_Mult_L_Cry},
        {RhythmGameNoteType::Eight_Mult_M, &RhythmGame::Eight_Mult_M_Cry},
        {RhythmGameNoteType::Eight_Mult_R, &RhythmGame::Eight_Mult_R_Cry}};
    Node* cry = note.find("fire");
    if (!cry) return;
    auto it = kCry.find(type);
    if (Image* image = cry->get<Image>(); image && it != kCry.end() && this->*(it->second)) {
        image->setSprite(this->*(it->second));
        image->setNativeSize();
    }
    cry->setActive(true);
}

// ---- Taps.

void RhythmGame::OnDown() { JudgeKeys(); }

void RhythmGame::JudgeKeys() {
    // A tap counts only during play, with a note left to judge that is already on the row.
    // Otherwise it costs nothing.
    if (!isGameing || isGameEnd) return;
    if (rightPointIndex >= static_cast<int>(rowNotes.size())) return;
    Node* target = noteObject(rightPointIndex);
    if (!target) return;
    const rhythm_games::RowNote& note = rowNotes[std::size_t(rightPointIndex)];
    // Tapping on a rest is neither rewarded nor punished; the rest is settled in onFrame when its
    // window is over.
    if (note.rest) {
        logError("休止符不操作");
        return;
    }
    const std::string what = "note " + std::to_string(rightPointIndex + 1);
    // The tally decides from the index, the current time and the window whether the tap is a hit,
    // and keeps the count that the combo and the score below read.
    if (tally_.tap(rightPointIndex, runTime, goodIntervalTime)) {
        judgedAnswer(true, what);
        AudioManager::Instance()->PlaySoundEffect(SoundEffect::Right);
        pulse(*target);
        ClickRight();
        SetBeatNoteSprite(true);
        // The note is judged: the next tap is for the next note.
        ++rightPointIndex;
        return;
    }
    // Too late, too early or once more after a good one: the note due is missed, so that tapping without
    // listening catches no window.
    judgedAnswer(false, what);
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
    // The wrong sound comes with every such tap, the miss badge only when the tally accepts the
    // stray tap. The index is not advanced here: onFrame moves it on when the note's window has
    // passed.
    if (tally_.strayTap(rightPointIndex)) {
        missOnceInt = rightPointIndex;
        SetBeatNoteSprite(false);
        setLabel(comboText.get(), "");
    }
}

void RhythmGame::recordPassed(int index) {
    // A note or rest settled with no tap of its own counts on the result panel like a tapped one: a sounding note
    // missed, a rest as the note before it. Its verdict is shown on the row (the note cries, the badge says good
    // or miss); a sound at every beat that passes would drown the music the child taps along with.
    const bool good = tally_.wasGood(index);
    // An entry the tally holds as neither good nor missed has no verdict to report.
    if ((!good && !tally_.wasMissed(index)) || index >= static_cast<int>(rowNotes.size())) return;
    const bool rest = rowNotes[std::size_t(index)].rest;
    // Numbers count from 1, as in JudgeKeys: index 4 is reported as "note 5 let pass" or "rest 5".
    const std::string what = (rest ? "rest " : "note ") + std::to_string(index + 1) + (rest ? "" : " let pass");
    judgedAnswerShown(good, what, rest ? (good ? "the badge says good" : "the badge says miss") : "the note cries");
}

void RhythmGame::pulse(Node& note) {
    RectTransform* rt = RectTransform::of(note);
    if (!rt) return;
    // Any tween on this note is ended before its size is read and a new one begins.
    tween::kill(note);
    const glm::vec2 size = rt->sizeDelta();
    // At 200 units a second this gives 1 second, of which a quarter is spent growing and a quarter
    // shrinking back. Without a speed a fixed 0.2 is used, which avoids dividing by zero.
    const float seconds = moveSpeed > 0 ? kPulseDistance / moveSpeed : 0.2f;
    tween::size(*rt, {size.x, size.y + kPulseHeight * 0.25f}, seconds * 0.25f)
        .loops(2, LoopType::Yoyo)
        .onComplete(bind(&note, [rt, size] { rt->setSizeDelta(size); }));
}

void RhythmGame::ClickRight() { setLabel(comboText.get(), "x" + std::to_string(tally_.combo)); }

// The coloured point beside the fire: green for a good verdict, red for a miss. It stays hidden
// until the first verdict of a run.
void RhythmGame::showPoint(bool green) {
    Node* p = point.get();
    if (!p) return;
    p->setActive(true);
    if (Graphic* g = p->get<Graphic>()) g->setColor(green ? kGreen : kRed);
}

void RhythmGame::SetBeatNoteSprite(bool good) {
    if (Node* state = beatStateObj.get()) {
        state->setActive(true);
        tween::kill(*state);
        tween::localMoveAxis(*state, 1, kBadgeRise, kBadgeSeconds);
        // The badge grows as it rises, and at the end is put back at its resting place with scale
        // 0, so the next verdict can start from there.
        tween::scale(*state, 1.0f, kBadgeSeconds).ease(Ease::OutCirc).onComplete(bind(state, [state] {
            state->transform().setLocalPosition(kBadgeRest);
            state->transform().setLocalScale(glm::vec3(0));
        }));
    }
    showPoint(good);
    if (beatStateImage) {
        const std::shared_ptr<Sprite>& badge = good ? spriteGood : spriteMiss;
        // With no picture set for the verdict, the badge keeps the one it has.
        if (badge) beatStateImage->setSprite(badge);
    }
    setLabel(perfectComboText.get(), "");
    showScore();
}

void RhythmGame::showScore() {
    // Points are always recomputed from the tally's count of good notes and never kept separately,
    // so label, slider and level agree.
    const int points = tally_.good * rhythm_games::kPointsPerGood;
    setLabel(scoreText.get(), std::to_string(points));
    if (scoreSlider) scoreSlider->setValue(static_cast<float>(points));
    playerScoreLevel = rhythm_games::playerLevelOf(tally_.good);
}

// ---- The end.

bool RhythmGame::passed() const {
    // The one pass rule, asked by the mini-game branch, the result panel and the report alike, so
    // all three give the same answer.
    return rhythm_games::passes(tally_.good, tally_.soundingGoods(), tally_.soundingNotes(), scoreLevel, canPass);
}

void RhythmGame::showPassRows(bool pass) {
    if (passBG) passBG->setActive(pass);
    if (passBtns) passBtns->setActive(pass);
    if (noPassBG) noPassBG->setActive(!pass);
    if (noPassBtns) noPassBtns->setActive(!pass);
}

// Clearing isGameing and setting isGameEnd stops onFrame, so the end runs once for a run.
void RhythmGame::ShowGameEnd() {
    isGameing = false;
    isGameEnd = true;
    if (AudioSource* s = audioSource.get()) s->stop();
    // A note nobody tapped is missed, whether or not it reached the circles before the music ended.
    std::vector<int> pending;
    // The open notes are listed before finish settles them; afterwards they could not be told from
    // those judged during play, and would go unreported.
    for (int i = 0; i < tally_.notes(); ++i)
        if (!tally_.settled(i)) pending.push_back(i);
    tally_.finish();
    for (int i : pending) recordPassed(i);
    showScore();
    // Outside a mini-game the panel follows after half a second and the report waits for the child
    // or for leaving. Inside one there is no panel, and the result is reported at once.
    if (!inMiniGame) {
        invoke("ShowEndView", kEndViewSeconds);
        return;
    }
    const bool pass = passed();
    showPassRows(pass);
    gameStatus = pass ? (playRound > 2 ? kStatusDone : kStatusPassed) : kStatusDone;
    reportResult(gameStatus, std::min(tally_.good, _totalNodeCount), 0);
}

void RhythmGame::ShowEndView() {
    // Counts the runs that reached the panel. The status below and the replay count in UploadData
    // both depend on it.
    ++playRound;
    playMarks.hideGame(node());
    if (resultPanelObj) {
        resultPanelObj->setActive(true);
        // Moved to the last place among its siblings, so that the panel is drawn over the rest of
        // the game.
        resultPanelObj->setSiblingIndex(static_cast<int>(node().childCount()) - 1);
    }
    const int goods = std::min(tally_.good, _totalNodeCount);
    setLabel(goodText.get(), std::to_string(goods));
    // Misses are what the tally counted less the goods: 20 counted with 17 good shows 3. The
    // result never drops below zero.
    setLabel(missText.get(), std::to_string(std::max(tally_.counted() - goods, 0)));
    setLabel(passText.get(), std::to_string(goods * rhythm_games::kPointsPerGood));
    const bool pass = passed();
    showPassRows(pass);
    // A pass on the first or second round gives kStatusPassed, from the third on kStatusDone.
    // After a failed run gameStatus keeps the kStatusPlaying set by InitVariable.
    if (pass) {
        if (passContinueBtn) passContinueBtn->setActive(true);
        AudioManager::Instance()->PlayMp3(packagedFile(kResultSound), {}, {}, 1);
        gameStatus = playRound < 3 ? kStatusPassed : kStatusDone;
        log("--过关---");
    }
}

// Does more than build the JSON: it also returns the notes to the pool and hides the result panel,
// so anything that depends on the panel being visible must be asked before this call.
std::string RhythmGame::UploadData() {
    // The first run to reach the panel is round 1 and so reports 0 replays.
    const ResultCall call{std::min(tally_.good, _totalNodeCount), tally_.miss, playRound - 1};
    const std::string json = rhythm_games::resultCallJson(call.goodCount, call.missCount, call.replayTimes);
    logError("结算jsonData===>" + json);
    ZqExternalGameObjectPool::RecycleAll();
    if (resultPanelObj) resultPanelObj->setActive(false);
    return json;
}

// Common end of the three ways to report: the mini-game's end, the continue button and leaving
// with the panel open. Building the result clears the screen through UploadData.
void RhythmGame::reportResult(int status, int score, int modeValue) {
    GameResult result(ResultChannel::Numbers);
    result.info.status = status;
    result.info.score = score;
    result.info.mode = modeValue;
    result.info.jsonData = UploadData();
    result.info.showIntegralTime = -1;
    // The card says what the game's own result panel said: its pass, and the points of the notes hit.
    const int goods = std::min(tally_.good, _totalNodeCount);
    // A run under the pass mark is posted as status 1, yet the notes do not run on a clock: the card says why.
    result.verdict = GameVerdict::of(passed(), goods, tally_.counted(), goods * rhythm_games::kPointsPerGood,
                                     passed() ? "" : "有的音符没有敲中，再试一次吧");
    report(std::move(result));
}

// Reports the status the panel settled on; the points travel in the JSON and the verdict, the
// score field itself being 0.
void RhythmGame::NextGameClick(Node&) {
    log("--上传数据-设置mode-");
    reportResult(gameStatus, 0, kModeCompleted);
}

void RhythmGame::leaveFinishedRun() {
    // The tune played to its end waits on the result panel for the way on, which records it.
    if (resultPanelObj && resultPanelObj->activeSelf() && !reportedThisRun()) reportResult(gameStatus, 0, kModeCompleted);
}

// Another run of the same score without the volcano. UploadData is called for its clearing up, its
// JSON is not sent, and beginRun comes before the state is set up anew.
void RhythmGame::ReplayClick(Node&) {
    log("--上传数据，但是不结束游戏---");
    UploadData();
    playMarks.show();
    beginRun();
    InitGameData(rhythmGameJsonData);
    // InitGameData has just cleared this flag, so it must be set after that call. Left false, the
    // music would stay silent and the notes would halt after 0.4 seconds, with no intro running to
    // release them.
    isShowedVolcanoAnimation = true;
    if (cycles) cycles->setActive(true);
    BranchPlay();
}

// Labels are optional in the template; a missing one is passed as null and skipped.
void RhythmGame::setLabel(Text* text, const std::string& value) {
    if (text) text->setText(value);
}

} // namespace pellomar
