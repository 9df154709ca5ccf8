// Set-up, game data, the audio engine and tracks, the staff and the reset.
#include "games/sight_singing/mn_mode_sing_layer.h"

#include "bridge/host/native_bridge_helper.h"
#include "content/images/image_loader.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/game_score.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/little_game_assets.h"
#include "games/sight_singing/mn_ms_result_panel.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/glyphs/music_notation_config.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"
#include "platform/script/value.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"
#include "utils/engine/platform_util.h"

#include <cmath>

namespace pellomar {

namespace {

constexpr const char* kDemoScore = "qvt/demo.qvt";
// These are the game's own slots, not the engine's track numbers. A voice whose file is missing
// adds no engine track, so the two can differ; engineTrack maps a slot to its track, with -1 for
// none.
constexpr int kModelVoice = 0, kTeacherVoice = 1;
// A child sings one line: the engine's voice recognition takes a note that meets either staff's pitch of a two-staff
// beat, where an instrument's must play both.
constexpr int kRhythmRecognise = 2, kPitchRecognise = 3;
// Paired by position with the slots in GetVoiceTipPath, whose loop runs over the slots. Keep the
// order and the count the same in both, or a tip plays the wrong sound or reads past the end of
// this list.
constexpr const char* kTipFiles[] = {"teachertip.mp3", "singalltip.mp3",     "replaytip.mp3",
                                     "singtip.mp3",    "againTip.mp3",       "passtip.mp3",
                                     "segmenttip.mp3", "segmentpasstip.mp3", "segmentnotpasstip.mp3"};

std::vector<int> intArray(const JsonNode& node) {
    std::vector<int> out;
    for (const JsonNode& item : node.items()) out.push_back(item.asInt());
    return out;
}

/// The levels of the game data, whichever form the host handed in.
const JsonNode& levelsOf(const JsonNode& data) {
    // A bare array is the level list itself; an object carries it under game_data. The result
    // refers into the data passed in, so it must not be kept longer than that data.
    if (data.isArray()) return data;
    return data["game_data"];
}

} // namespace

// The strings are the names by which members are reached from outside C++, so a member can be
// renamed as long as its string stays. The last entry is bound under the name of another member: a
// call by that name reaches dealSpeechCallback.
void MNModeSingLayer::describe(Type<MNModeSingLayer>& type) {
    type.field("staff", &MNModeSingLayer::staff)
        .field("practice", &MNModeSingLayer::practice)
        .field("countdownContentNode", &MNModeSingLayer::countdownContentNode)
        .field("countdownTextNode", &MNModeSingLayer::countdownTextNode)
        .field("microImage", &MNModeSingLayer::microImage)
        .field("resultPanel", &MNModeSingLayer::resultPanel)
        .field("pointContentNode", &MNModeSingLayer::pointContentNode)
        .field("gameScoreObj", &MNModeSingLayer::gameScoreObj)
        .field("gameScoreText", &MNModeSingLayer::gameScoreText)
        .field("playDemoButton", &MNModeSingLayer::playDemoButton)
        .field("playDemoBtn", &MNModeSingLayer::playDemoBtn)
        .field("segmentPlayTeacherBtn", &MNModeSingLayer::segmentPlayTeacherBtn)
        .field("videoPlayBtn", &MNModeSingLayer::videoPlayBtn)
        .field("gameBgImage", &MNModeSingLayer::gameBgImage)
        .field("segmentWhiteBtnBg", &MNModeSingLayer::segmentWhiteBtnBg)
        .field("segmentGreenBtnBg", &MNModeSingLayer::segmentGreenBtnBg)
        .field("segmentTabSprite", &MNModeSingLayer::segmentTabSprite)
        .field("staveBgSprite", &MNModeSingLayer::staveBgSprite)
        .field("isAlone", &MNModeSingLayer::isAlone)
        .field("isMiniGame", &MNModeSingLayer::isMiniGame)
        .field("headNum", &MNModeSingLayer::headNum)
        .field("spaceHeight", &MNModeSingLayer::spaceHeight)
        .field("enableWritePcmFile", &MNModeSingLayer::enableWritePcmFile)
        .field("enableASR", &MNModeSingLayer::enableASR)
        .method("onPlayDemoClick", &MNModeSingLayer::onPlayDemoClick)
        .method("VideoRePlay", &MNModeSingLayer::VideoRePlay)
        .method("Play", &MNModeSingLayer::Play)
        .method("Pause", &MNModeSingLayer::Pause)
        .method("setHiddenCursor", &MNModeSingLayer::setHiddenCursor)
        .method("startRecordStream", &MNModeSingLayer::startRecordStream)
        .method("stopRecordStream", &MNModeSingLayer::stopRecordStream)
        .method("baiduAsrCallback", &MNModeSingLayer::dealSpeechCallback);
}

// Gives null if the template yields no game. The game comes back inactive and the caller has to
// show it. With isAlone off, onFirstFrame takes over an audio engine that already runs and sets
// one up only when there is none.
MNModeSingLayer* MNModeSingLayer::Create(Node* parent) {
    MNModeSingLayer* game = LittleGameAssets::instantiateGame<MNModeSingLayer>(14);
    if (!game) return nullptr;
    game->isAlone = false;
    if (parent) game->node().setParent(parent, false);
    game->node().setActive(false);
    return game;
}

MusicalNotationGameLayer* MNModeSingLayer::layer() const { return staff.get(); }

// True for a score with a second staff to sing along. Both members are filled by initData, so the
// answer counts only after a score is loaded.
bool MNModeSingLayer::combineFlag() const { return combineTrackIndex >= 0 && combineTrackIndex < trackNum; }

int MNModeSingLayer::IsRun() const {
    const MusicalNotationGameLayer* l = layer();
    return l ? l->IsRun() : 0;
}

// Gives 0 without a staff, so a caller that divides by the tempo has to test it first, as
// ComputeTime and _dealGameData do.
int MNModeSingLayer::Tempo() const {
    const MusicalNotationGameLayer* l = layer();
    return l ? l->render().tempo : 0;
}

void MNModeSingLayer::onCreated() {
    LittleGameBase::onCreated();
    // mnLayer names the one current game, through which deferred work finds its way back. The game
    // created or enabled last holds it.
    mnLayer.reset(this);
    beatStatusResultDict = {};
    beatPitchResultDict = {};
    // Every staff view made after this game draws with its settings.
    MusicNotationConfig::headMeasureNum = 0;
    MusicNotationConfig::spaceHeight = 30;
    MusicNotationConfig::baseNoteWidth = 100;
    MusicNotationConfig::globalScale = 1;
    MusicNotationConfig::cursorActive = true;
    MusicNotationConfig::measureSplitActive = true;
    NativeBridgeHelper::onAsrResult = &MNModeSingLayer::baiduAsrCallback;
    asr = std::make_shared<SingAsrQueue>([](int measure, std::vector<std::uint8_t> chunk) {
        // Chunks become due on workers; the recogniser is reached from the main thread.
        auto send = [measure, chunk = std::move(chunk)]() mutable {
            // The game is looked up when the task runs, not captured when it is queued: it may be
            // gone by then, and the chunk is simply dropped.
            if (MNModeSingLayer* game = mnLayer.get()) game->startASR(measure, chunk, true);
        };
        // Without an engine there is no main queue to post to, so the chunk is sent on the calling
        // thread.
        if (Engine::exists()) Engine::current().queue().post(std::move(send));
        else send();
    });
    if (MNMSResultPanel* panel = resultPanel.get()) panel->node().setActive(false);
    if (Node* c = countdownContentNode.get()) c->setActive(false);
    hookStaff();
}

// Connects the staff and the practice to this game once. It gives up quietly while either is
// missing, and initData calls it again, so a staff that is set after onCreated is still hooked
// before its first score.
void MNModeSingLayer::hookStaff() {
    MusicalNotationGameLayer* l = layer();
    MusicalNotationGamePractice* p = practice.get();
    if (!l || !p || hooked) return;
    hooked = true;
    // Noted together with the hooks, so just once: a later call returns early and cannot replace
    // it with a parent the staff has been moved to since.
    staffHome.reset(l->node().parent());
    // The practice's hooks are plain functions: each checks that the game is still there.
    Ref<MNModeSingLayer> alive(this);
    p->onGameAudioTrackCallBackEvent = [this, alive](int status, int beat, int track, int offset) {
        if (alive) onVerdict(status, beat, track, offset);
    };
    p->onGameScoreUpdateEvent = [this, alive](const GameScore& score) {
        if (alive) onScore(score);
    };
    p->onGameOverEvent = [this, alive](const GameScore&) {
        if (alive) onGameOver();
    };
    l->OnPlayTimeEvent = [this, alive](float time) {
        if (alive) onPlayTime(time);
    };
    l->onMeasureCollisionEvent = bind(this, &MNModeSingLayer::onMeasureReached);
    l->RightBeatColor(rightColor);
}

// Starts the segment bookkeeping afresh each time the game is shown, but leaves the loaded score
// and its tracks alone. In whole play it stops before the subsection state and the row of points
// are touched.
void MNModeSingLayer::onEnabled() {
    LittleGameBase::onEnabled();
    mnLayer.reset(this);
    correctSegmentNums = segmentPosXIndex = eachSegmentPlayTimes = previousPointColorIndex = 0;
    twoSegmentStandsrd = touchSegment = touchTeacher = bitPlayTimes = curSegmentIndex = 0;
    playSegmentNumber = curNumber = curPlaySegmentNumbers = 0;
    teachePlayStartTime = 0;
    currenctSegmentPercentage = 0;
    isFirstInitSegment = 1;
    isReplay = -1;
    isSelectSegment = isStopTeacher = isOpenTeacher = isResultBack = false;
    isAudioPlaying = isWholeSection = isFirstPlaySegment = isFirst = isFirstPlay = true;
    teachePlayTimeList.clear();
    curNotStandardSegmentIndexList.clear();
    if (isPlayAll && isCurSection == 1 && OnShowPanelCountineCallBack) {
        // The callback is moved out and its member cleared before the call, so it runs once, and a
        // new one set during the call is not wiped out afterwards.
        onShowPanelCountinePlay go = std::move(OnShowPanelCountineCallBack);
        OnShowPanelCountineCallBack = nullptr;
        go();
        setDemoSelected(true);
        OnPlayAllCallBack = nullptr;
    }
    if (isPlayAll) return;
    SettingSubsectionState(false);
    if (Node* row = pointContentNode.get(); row && row->activeSelf()) {
        row->setActive(false);
        for (std::size_t i = 0; i < pointImgArr.size(); ++i) paintPoint(static_cast<int>(i), false);
    }
}

void MNModeSingLayer::onFirstFrame() {
    // Called for a game that stands alone or finds no engine. Even then initAudioProcess creates
    // an engine only if there is none, and ownership follows creation.
    if (isAlone || !AudioProcess::AudioPtr()) initAudioProcess();
    startAudioProcess();
    initGameScore();
    setRecognizeMode(recognizeMode);
    createAudioRecorder();
    GetVoiceTipPath();
    initSegment();
    if (Node* b = playDemoButton.get()) b->setActive(true);
    if (Node* b = playDemoBtn.get()) b->setActive(false);
    // newBgUrl is filled by _dealGameData, so a picture is loaded here only when the game data
    // came before the first frame.
    if (isChangeBg && !newBgUrl.empty())
        if (Image* bg = gameBgImage.get()) {
            bg->node().setActive(true);
            ImageLoader::Instance().LoadImage(newBgUrl, *bg);
        }
    showStaveBackground();
}

// Runs on the first frame and after each loaded score. It looks for the sheet and its parts before
// adding them, so a repeated call fits the existing sheet to the new width instead of stacking
// another one.
void MNModeSingLayer::showStaveBackground() {
    MusicalNotationGameLayer* l = layer();
    if (!isChangeBg || !staveBgSprite || !l) return;
    // Over a replaced background the staff lines stand on a sheet of paper, so that they can still be read.
    const float space = l->LineSpaceHeight();
    for (int part = 0; part < (combineFlag() ? 2 : 1); ++part) {
        Node* lines = l->partContent(part, "stringContentNode");
        if (!lines) continue;
        Node* sheet = lines->find("stavebg");
        if (!sheet) sheet = &lines->addChild("stavebg");
        auto* rt = RectTransform::of(*sheet);
        if (!rt) rt = &sheet->add<RectTransform>();
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        // The sheet reaches two line spaces below the content's lower left corner and is eight
        // high. With a line space of 30 it runs from -60 to 180.
        rt->setAnchoredPosition({0, -2 * space});
        rt->setSizeDelta({cursorOffsetWidth + totalWidth, 8 * space});
        Image* image = sheet->get<Image>();
        if (!image) image = &sheet->add<Image>();
        image->setSprite(staveBgSprite);
        // The sheet must not catch touches meant for the staff.
        image->raycastTarget = false;
        // The first sibling is drawn first, which puts the paper behind the staff lines.
        sheet->setSiblingIndex(0);
        sheet->setActive(true);
    }
}

void MNModeSingLayer::onDestroyed() {
    // Playing stops first, while the audio engine and the recorder it may use still exist.
    Pause();
    // An engine that was already there when this game started belongs to someone else and is left
    // running.
    if (ownsAudioEngine) freeAudioProcess();
    freeAudioRecorder();
    AudioManager::Instance()->StopMp3();
    // Another game may have taken mnLayer over in the meantime; clearing it without this test
    // would cut that game off from its callbacks.
    if (mnLayer.get() == this) mnLayer.reset();
    LittleGameBase::onDestroyed();
}

// ---- Game data.

void MNModeSingLayer::InitData(const JsonNode& data) {
    beginRun();
    if (inMiniGame) SetGameData(data);
    else setData(data);
}

void MNModeSingLayer::SetGameData(const JsonNode& jsonNode) {
    guideVideo = guide_video_url;
    // A type of 0 counts as not set and becomes 14, the type that Create instantiates.
    gameType = game_Type != 0 ? game_Type : 14;
    // passRate is a percentage: 80 becomes 0.8. Here a missing key keeps the share set before,
    // whereas setData reads the key in any case.
    if (jsonNode.has("passRate")) segmentPassPercentage = jsonNode["passRate"].asFloat() / 100;
    _dealGameData(levelsOf(jsonNode));
}

void MNModeSingLayer::setData(const JsonNode& jsonNode) {
    guideVideo = guide_video_url;
    gameType = game_Type != 0 ? game_Type : 14;
    segmentPassPercentage = jsonNode["passRate"].asFloat() / 100;
    _dealGameData(levelsOf(jsonNode));
}

// Takes the first material of the first level. What stands before the comparison with curJsonData
// is read every time; data equal to the last then only resets the game. Other data loads the
// score, builds the segments, works out the speed and resets, in that order, since each step reads
// what the one before it left.
void MNModeSingLayer::_dealGameData(const JsonNode& jsonNode) {
    const JsonNode& item = jsonNode[0]["material_data"][0];
    // Only logged: the empty score path that follows makes initData fall back to the demo score.
    if (!item.isObject())
        pellomar::logError("MNModeSingLayer: the game data holds no material; the demo score is sung");
    const std::string bg = item["bg"].asString();
    if (!bg.empty()) {
        isChangeBg = true;
        newBgUrl = bg;
    }
    qvt_url = item["qvt"].asString();
    const std::string modelVoice = item["modelVoice"].asString();
    const std::string teacherVoice = item["teacherDemoVoice"].asString();
    const int playMode = item["playMode"].asInt();
    if (MNMSResultPanel* panel = resultPanel.get()) panel->shareInfo = item["share_info"];
    isCurSection = item["isNeedSection"].asInt();
    // The flag may come as text, where only "true" counts, or as a number, where anything but 0
    // does.
    if (item["has_whole_play"].isText() ? item["has_whole_play"].asString() == "true"
                                        : item["has_whole_play"].asInt() != 0)
        isPlayAll = true;
    if (isCurSection == 0 || isCurSection == 1) isSection = 0;
    const std::string text = jsonNode.dump();
    // Compared as text. For the same levels the score, tracks and segments are already in place,
    // so a reset is enough and the costly reload is skipped.
    if (!curJsonData.empty() && curJsonData == text) {
        Reset();
        if (MNMSResultPanel* panel = resultPanel.get()) panel->node().setActive(false);
        return;
    }
    curJsonData = text;
    isNeedNoteSection = item["isNeedNoteSection"].asInt();
    segmentSectionNumsArr = intArray(isNeedNoteSection == 1 ? item["sectionEndIndex"] : item["section"]);
    // Already a share, 0.6 when missing, and so not divided by 100 as passRate is.
    bitPassPrecent = item.has("passPrecent") ? item["passPrecent"].asFloat() : 0.6f;
    bitPlayTimes = 0;
    eachSegmentPlayTimes = 0;
    initData(lessonPath(qvt_url), modelVoice.empty() ? "" : lessonPath(modelVoice),
             teacherVoice.empty() ? "" : lessonPath(teacherVoice));
    // New data: the segments are built again, for this score.
    segmentNums = -1;
    rebuildSegments();
    // The speed becomes a factor of the score's own tempo: 60 on a score of 120 gives 0.5. Tempo()
    // belongs to the score just loaded, so this has to follow initData. A missing speed, a tempo
    // of 0 or a factor of 0 or less gives 1.
    modePlaySpeed = item.has("speed") && Tempo() > 0 ? item["speed"].asFloat() / static_cast<float>(Tempo()) : 1;
    if (modePlaySpeed <= 0) modePlaySpeed = 1;
    if (MNMSResultPanel* panel = resultPanel.get()) panel->node().setActive(false);
    Reset();
    // Mode 2 judges rhythm without recording and mode 1 judges pitch with it. Any other value
    // leaves the recognition and the recording flag as they were.
    if (playMode == 2) {
        setRecognizeMode(RecognizeMode::Rhythm);
        if (Node* b = playDemoButton.get()) b->setActive(false);
        enableAudioRecord = false;
    } else if (playMode == 1) {
        setRecognizeMode(RecognizeMode::Pitch);
        enableAudioRecord = true;
    }
    // Placed after the mode so that it wins: while the teacher demonstrates nothing is recorded,
    // even in mode 1.
    if (curPlayMode == PlayMode::TeacherDemo) enableAudioRecord = false;
    if (Node* v = videoPlayBtn.get()) v->setActive(!guideVideo.empty());
}

// ---- The staff.

void MNModeSingLayer::initData(const std::string& qvtPath, const std::string& backAudioPath1,
                               const std::string& backAudioPath2) {
    MusicalNotationGameLayer* l = layer();
    MusicalNotationGamePractice* p = practice.get();
    if (!l || !p) return;
    hookStaff();
    std::string path = qvtPath;
    // The path may be empty, or name a file that is not there; both lead to the demo score, but
    // only the second is logged.
    if (path.empty() || !fileExists(path)) {
        if (!path.empty()) logInfo("MNModeSingLayer: no score at {}; the demo score is sung", path);
        path = kDemoScore;
    }
    if (isNolinear == 1) headNum = 0;
    const RectTransform* rt = RectTransform::of(l->node());
    const float width = rt ? rt->rect().width : 1334;
    // The cursor stands a third of the way into the view: a width of 1334 gives 444. The shared
    // setting takes the same value before initUI lays the staff out.
    cursorOffsetWidth = std::floor(width / 3);
    MusicNotationConfig::cursorOffsetWidth = cursorOffsetWidth;
    l->groupCallback = &MNModeSingLayer::standardGroupCallback1;
    p->initUI(baseNoteWidth, spaceHeight, 2.6f * 4 * spaceHeight, headNum, false, cursorOffsetWidth, false, true,
              false);
    // A score that exists but cannot be read is replaced by the demo score. If the demo score
    // itself fails, it is not tried a second time.
    if (!p->initData(path) && path != kDemoScore) p->initData(kDemoScore);
    l->RightBeatColor(rightColor);
    // The line the notes pass under, in the kit's sky over the card's paper.
    l->SetCursorNodeSprite(nullptr, palette::sky);
    l->setEnableSelectBeat(false);
    const MusicScoreRender& render = l->render();
    // The track indexes come first because getTrackRender, combineFlag and ComputeTime below all
    // work from them. They are read only after loading, when they describe the new score.
    trackNum = l->TrackNum();
    curTrackIndex = l->CurTrackIndex();
    combineTrackIndex = l->CombineTrackIndex();
    totalTime = render.totalTime;
    qvt_totaltime = render.totalTime;
    qvtHeadTime = l->QvtHeadTime();
    const TrackRender track = getTrackRender(curTrackIndex);
    totalWidth = track.totalWidth;
    measureWidthOffsetArr1.clear();
    // With two staves the measure offsets are those of the combined track, while totalWidth stays
    // that of the current one.
    const TrackRender lower = combineFlag() ? getTrackRender(combineTrackIndex) : track;
    for (const MeasureRender& m : lower.measureRenderArr) measureWidthOffsetArr1.push_back(m.measureOffsetWidth);
    ComputeTime();
    initStandardFrePosition();
    // The old score's voices are dropped before the new ones are added; otherwise they would stay
    // in the engine and shift the new track numbers.
    clearAllTracks();
    addAudioTrackName(kModelVoice, backAudioPath1);
    addAudioTrackName(kTeacherVoice, backAudioPath2);
    resetBeatsColor();
    setEnableScroll(enableScroll);
    showStaveBackground();
}

Array<int> MNModeSingLayer::standardGroupCallback1(const Array<int>& numArr, const Array<int>& denArr,
                                                   const Array<int>&, int length, int num, int den, int& outLen) {
    // Copies the first length entries, held within what the array has: a length of 6 on 4 entries
    // takes 4, and a negative one takes none.
    const auto take = [length](const Array<int>& arr) {
        const std::vector<int>& all = arr.vector();
        const std::size_t n = std::min(static_cast<std::size_t>(std::max(length, 0)), all.size());
        return std::vector<int>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
    };
    const std::vector<int> groups = singrules::standardGroups(take(numArr), take(denArr), num, den);
    outLen = static_cast<int>(groups.size());
    return groups.empty() ? Array<int>{} : Array<int>(groups);
}

// Returns a copy, and an empty track for an index outside the score, such as -1. Callers therefore
// test for emptiness instead of handling an error.
TrackRender MNModeSingLayer::getTrackRender(int index) const {
    const MusicalNotationGameLayer* l = layer();
    if (!l || index < 0 || index >= l->render().trackRenderArr.count()) return {};
    return l->render().trackRenderArr[static_cast<std::size_t>(index)];
}

// Looks at the beats from beatOffsetLength on: an offset of 4 and a length of 4 cover beats 4 to
// 7. A beat outside the track makes the measure count as not empty, and a measure of no beats
// counts as empty.
bool MNModeSingLayer::isEmptyMeasure(const MeasureRender& measure, const TrackRender& track) {
    for (int k = measure.beatOffsetLength; k < measure.beatOffsetLength + measure.length; ++k) {
        if (k < 0 || k >= track.beatRenderArr.count()) return false;
        if (track.beatRenderArr[static_cast<std::size_t>(k)].isEmpty != 1) return false;
    }
    return true;
}

void MNModeSingLayer::ComputeTime() {
    const TrackRender track = getTrackRender(curTrackIndex);
    emptyNumber = 0;
    if (!track.measureRenderArr.empty()) {
        COUNTDOWN_TIME = singrules::countInBeats(track.measureRenderArr[0].numerator);
        for (const MeasureRender& m : track.measureRenderArr) {
            // Only the empty measures at the start count. For empty, empty, notes, empty the
            // result is 2.
            if (!isEmptyMeasure(m, track)) break;
            ++emptyNumber;
        }
    }
    const int tempo = Tempo();
    // Seconds per beat: a tempo of 120 gives 0.5. Without a tempo it is 1, which also avoids
    // dividing by zero.
    tempoTime = tempo > 0 ? 60.f / static_cast<float>(tempo) : 1;
}

void MNModeSingLayer::initStandardFrePosition() {
    static constexpr int kNatural[] = {0, 2, 4, 5, 7, 9, 11};
    // Covers the natural notes of three octaves, from MIDI note 48 up. For n = 12 the octave is 1
    // and the step 9, so the pitch is 69, the frequency 440 Hz and the height 1.5 line spaces.
    // Height 0 falls on n = 9, pitch 64, the lowest line of a treble staff.
    for (int n = 0; n < 21; ++n) {
        const int pitch = 48 + 12 * (n / 7) + kNatural[n % 7];
        standradFreArr[static_cast<std::size_t>(n)] = 440.f * std::pow(2.f, (pitch - 69) / 12.f);
        standradPositionYArr[static_cast<std::size_t>(n)] = static_cast<float>(n - 9) * 0.5f * spaceHeight;
    }
    logInfo("initStandardFrePosition");
}

// tackdIndex counts the staves on view, not the score's tracks: 0 is the current track and
// anything else the combined one. A negative status returns the beat to its plain colour.
void MNModeSingLayer::changeBeatNodeColor(int status, int reserve, int tackdIndex, bool) {
    MusicalNotationGameLayer* l = layer();
    if (!l) return;
    const int track = tackdIndex == 0 ? curTrackIndex : combineTrackIndex;
    l->changeBeatNodeColor(status < 0 ? beatstatus::plain : status, reserve, track, true);
}

// Reaches just the beats noted in beatStatusResultDict and leaves the notes themselves in place.
void MNModeSingLayer::resetBeatsColor() {
    for (int part = 0; part < 2; ++part)
        for (auto& [beat, status] : beatStatusResultDict[static_cast<std::size_t>(part)])
            changeBeatNodeColor(-1, beat, part, false);
}

// A staff other than 0 or 1 is ignored. A second status for the same beat replaces the first.
void MNModeSingLayer::addStaveData(int beatIndex, int status, int trackIndex) {
    if (trackIndex < 0 || trackIndex > 1) return;
    beatStatusResultDict[static_cast<std::size_t>(trackIndex)][beatIndex] = status;
    showPlaybackData = true;
}

void MNModeSingLayer::setStaveData(int beatIndex, int status, int trackIndex) {
    addStaveData(beatIndex, status, trackIndex);
    changeBeatNodeColor(status, beatIndex, trackIndex, false);
}

void MNModeSingLayer::clearStaveData(bool isClearStave) {
    showPlaybackData = false;
    // The colours go first, since resetBeatsColor finds its beats through the maps that are
    // cleared below.
    if (isClearStave) resetBeatsColor();
    for (auto& m : beatStatusResultDict) m.clear();
}

// ---- Audio engine, scorer and tracks.

void MNModeSingLayer::initAudioProcess() {
    AudioProcess::resetAudioSession(12);
    // Ownership is taken only along with creation; onDestroyed relies on it to decide whether to
    // free the engine.
    if (!AudioProcess::AudioPtr()) {
        AudioProcess::create(32000, 83, 0);
        ownsAudioEngine = true;
    }
    AudioProcess::audioInit();
    AudioProcess::start();
    AudioProcess::debugFree(1);
}

void MNModeSingLayer::startAudioProcess() {
    setRecognizeMode(recognizeMode);
    AudioProcess::enableCal(1);
    if (MusicalNotationGamePractice* p = practice.get()) p->startAudioProcess();
    reseuAudioTrackSlient();
}

void MNModeSingLayer::freeAudioProcess() {
    // The callbacks are taken off before the engine is paused and freed, so it has nothing left to
    // call while it shuts down.
    AudioProcess::setRecordVolumeCallback({});
    AudioProcess::setRecordStreamCallBack({});
    AudioProcess::pause();
    AudioProcess::free();
    ownsAudioEngine = false;
}

void MNModeSingLayer::setRecognizeMode(RecognizeMode mode) {
    recognizeMode = mode;
    const int type = mode == RecognizeMode::Rhythm ? kRhythmRecognise : kPitchRecognise;
    // The practice and the engine are given the same type, so that both judge a note by the same
    // rule.
    if (MusicalNotationGamePractice* p = practice.get()) p->recognizeType = type;
    AudioProcess::enableTuneCal(0);
    AudioProcess::setRecognizeType(type);
    AudioProcess::enableRecognize(1);
    // The sound stream is started only for pitch with speech recognition on, and then only with
    // useCRecord or on Android. The volume is reported in both modes.
    if (mode == RecognizeMode::Pitch && enableASR && (useCRecord || PlatformUtil::isAndroid())) {
        AudioProcess::setRecordStreamCallBack(RecordStreamCallBack(&MNModeSingLayer::recordStreamCallback));
        AudioProcess::startRecordStream();
    }
    AudioProcess::setRecordVolumeCallback(RecordVolumeDelegate(&MNModeSingLayer::recordVolumeCallback));
    AudioProcess::startRecordVolume();
}

// Stores the number in recongnizeMode, a different member from recognizeMode. The engine and the
// practice keep their mode until setRecognizeMode is called.
void MNModeSingLayer::setRecognizeModeValue(int mode) {
    logInfo("MNModeSingLayer setRecognizeMode____________________{}", mode);
    recongnizeMode = mode;
}

void MNModeSingLayer::initGameScore() {
    // The practice engine sets the scorer up with the status classes and rules of the staff views.
    if (MusicalNotationGamePractice* p = practice.get()) p->ResetScore();
}

void MNModeSingLayer::createAudioRecorder() {
    if (!recorder.created()) recorder.create();
}

void MNModeSingLayer::freeAudioRecorder() {
    // A take still running is thrown away before the recorder is released.
    if (recorder.recording()) recorder.discard();
    recorder.release();
}

void MNModeSingLayer::GetVoiceTipPath() {
    std::string* slots[] = {&teacherDemoTip, &singAllTip, &replayTip,      &singTip,          &againTip,
                            &passTip,        &segmentTip, &segmentPassTip, &segmentNotPassTip};
    for (std::size_t i = 0; i < std::size(slots); ++i) *slots[i] = std::string("mp3/SingTip/") + kTipFiles[i];
}

void MNModeSingLayer::clearAllTracks() {
    hasBackAudioFile = false;
    audioTrackStatus.clear();
    engineTrack = {-1, -1};
    if (MusicalNotationGamePractice* p = practice.get()) p->ClearAudioTracks();
}

// Notes for a slot whether its file exists, and adds the voice to the practice if it does. A
// missing file is no error: the slot keeps its track of -1 and stays silent.
void MNModeSingLayer::addAudioTrackName(int index, const std::string& audioPath) {
    MusicalNotationGamePractice* p = practice.get();
    const bool exists = !audioPath.empty() && fileExists(audioPath);
    audioTrackStatus[index] = exists;
    if (exists && p && index >= 0 && index < 2) {
        logInfo("add backAudioPath = {}", audioPath);
        // The count before adding is the number the new track will get, so it has to be read
        // before AddAudioTrackPath.
        engineTrack[static_cast<std::size_t>(index)] = p->audioTrackCount();
        p->AddAudioTrackPath(audioPath, false);
    }
    hasBackAudioFile = false;
    for (auto& [i, present] : audioTrackStatus) hasBackAudioFile = hasBackAudioFile || present;
    reseuAudioTrackSlient();
}

// Lets one voice sound at a time: the teacher's in a demonstration, the model voice otherwise. If
// that slot has no track, the other one is still muted and neither is heard.
void MNModeSingLayer::reseuAudioTrackSlient() {
    MusicalNotationGamePractice* p = practice.get();
    if (!hasBackAudioFile || !p) return;
    const int heard = curPlayMode == PlayMode::TeacherDemo ? kTeacherVoice : kModelVoice;
    for (int i = 0; i < 2; ++i) {
        const int track = engineTrack[static_cast<std::size_t>(i)];
        if (track >= 0) p->TurnAudioTrackOn(track, i == heard);
    }
}

// ---- Reset.

void MNModeSingLayer::Reset() {
    // A running game or count-in is stopped before its state is cleared, so that it cannot go on
    // writing into the new attempt.
    if (IsRun() == 1 || isCountingDown) Pause();
    // A new attempt: its result is reported on its own.
    beginRun();
    if (isMoveMusicScore) onResultPanelClosed();
    // A finished take still has its id, so it is discarded here just as a running one is.
    if (recorder.recording() || !recorder.current().id.empty()) recorder.discard();
    currentTakeId.clear();
    curMeasureIndex = 0;
    nextMeasureIndex = 1;
    if (!pointImgArr.empty()) {
        // After the last segment the index can stand one past the last point: with 4 points, 4
        // becomes 3, which paintPoint can reach.
        if (curSegmentIndex == static_cast<int>(pointImgArr.size())) --curSegmentIndex;
        paintPoint(curSegmentIndex, false);
        ChangePointColor(0);
    }
    curContentMoveDistance = 0;
    previousPointColorIndex = 0;
    segmentPosXIndex = 0;
    isPassCurSegment = false;
    if (!pointImgArr.empty()) paintPoint(0, false);
    clearAudioBytes();
    isGameEnd = false;
    curPlayTime = 0;
    for (auto& m : beatPitchResultDict) m.clear();
    for (auto& m : beatStatusResultDict) m.clear();
    if (MusicalNotationGamePractice* p = practice.get()) p->Reset();
    curContentX = 0;
    applyScrollPermission();
}

// ---- Guide video and labels.

void MNModeSingLayer::VideoRePlay() {
    ++videoClickCount;
    if (guideVideo.empty()) return;
    if (OnVideoStartBackCall) OnVideoStartBackCall();
    AudioManager::Instance()->StopMp3();
    BranchPause();
    logInfo("MNModeSingLayer PlayProfileVideo_____{}", guideVideo);
    // The panel may close after this game is gone, so the callback holds a checked reference
    // rather than a bare pointer.
    auto onBack = scriptCallable(
        [alive = Ref<MNModeSingLayer>(this)](std::span<const Value>) {
            if (alive && alive->OnGuideVideoCallBack) alive->OnGuideVideoCallBack();
            return Value();
        },
        "SightSingGuideVideoBack");
    ValueEntries table{{"video_url", Value(lessonPath(guideVideo, true))},
                       {"is_advertising", Value(true)},
                       {"advertising_type", Value(2)},
                       {"skipbtn_type", Value(3)},
                       {"onBackCall", Value(onBack)}};
    PanelManager::Instance().ShowPanel("PlayVideoPanel", nullptr, Value(std::move(table)));
}

int MNModeSingLayer::liveNodes() const {
    const MusicalNotationGameLayer* l = layer();
    return l ? static_cast<int>(l->window().visibleCount()) : 0;
}

} // namespace pellomar
