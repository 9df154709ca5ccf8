/*
 * Runs the newer bell game: it reads lesson data, lays out the score, may film or record the
 * child, plays, and afterwards turns the staff into a review. Loading parses first, because the
 * later setup steps use the parsed fields. A start may ask about filming; then a countdown runs,
 * and its end starts the engine, the video and the audio recording. During play, touches and the
 * engine's colour events write a verdict per beat into Dic_Result, and the review colours its
 * beats from it. Entering the review saves the places it changes, and leaving it restores them.
 */
#include "games/rhythm/bells/rhythm_press_clock_new2.h"

#include "bridge/host/native_bridge_helper.h"
#include "content/records/result_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/tools/device_services.h"
#include "core/state/application_data.h"
#include "core/timing/timer.h"
#include "engines/audio/audio_recorder.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "game_kit/panels/count_down_panel.h"
#include "games/rhythm/bells/press_clock_game_over.h"
#include "lesson/resources/bit_video_player.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/gamenodes/mn_node.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"
#include "ui/input/click_listener.h"
#include "platform/ui/rect_transform.h"
#include "recording/capture/record_video.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr int kFrameRate = 60;
constexpr const char* kLogTag = "RhythmPressClockNew2...........";
constexpr const char* kFallbackScore = "qvt/ClockQvt6.qvt";
constexpr const char* kFallbackTrack = "mp3/testBg.mp3";
/// Results in the per-beat record: pressed right by touch, right by colour or not the child's beat, wrong.
constexpr int kPressedRight = 5, kColourRight = 1, kWrong = 0;
// Colours of right and wrong notes, used during the play and again in the review.
const Color kGreen{0, 1, 0, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr std::uint32_t kCursorColour = 0x79FF00;
constexpr float kCustomCursorHeight = 375;
constexpr float kStageShowTop = 268;
constexpr float kReviewBottom = 30;
constexpr glm::vec2 kReviewPivot{0.5f, 0};
constexpr float kReviewStaffLift = 12;
/// The section strips' height and position: beside the teacher's video, and without it.
constexpr glm::vec2 kSectionBgWithVideo{300, 48}, kSectionBgAlone{460, 80};
constexpr float kEffectPulse = 1.2f, kEffectPulseSeconds = 0.15f;
constexpr int kLeaveMode = 5, kLeaveIntegral = 3;

// Takes the first two numbers of each inner list as a range and skips lists that are shorter:
// [[0,3],[8],[5,7,9]] gives (0,3) and (5,7). Anything but an array gives no ranges.
bells::BeatRanges rangesOf(const JsonNode& list) {
    bells::BeatRanges out;
    if (!list.isArray()) return out;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].isArray() && list[i].size() >= 2) out.emplace_back(list[i][0].asInt(), list[i][1].asInt());
    return out;
}

// Sets the area's top and bottom offsets and leaves the sides alone. The top is negated because
// offsetMax counts upwards: a top of 268 becomes -268. A null area is ignored.
void setOffsets(Node* area, float top, float bottom) {
    if (RectTransform* rt = area ? RectTransform::of(*area) : nullptr) {
        rt->setOffsetMax({rt->offsetMax().x, -top});
        rt->setOffsetMin({rt->offsetMin().x, bottom});
    }
}
} // namespace

void RhythmScene::describe(Type<RhythmScene>&) {}
void RhythmScene::onFirstFrame() { ScreenResolution::SetAppropriateResolution(); }

void RhythmPressClockNew2::describe(Type<RhythmPressClockNew2>& type) {
    type.field("cursorSprite", &RhythmPressClockNew2::cursorSprite)
        .field("rightColor", &RhythmPressClockNew2::rightColor)
        .field("overMusicScoreTop", &RhythmPressClockNew2::overMusicScoreTop)
        .field("bgMaskObj", &RhythmPressClockNew2::bgMaskObj)
        .field("noteBg", &RhythmPressClockNew2::noteBg)
        .field("videoBtnObj", &RhythmPressClockNew2::videoBtnObj)
        .field("previewPanel", &RhythmPressClockNew2::previewPanel)
        .field("videoPanel", &RhythmPressClockNew2::videoPanel)
        .field("effectImgRectTrans", &RhythmPressClockNew2::effectImgRectTrans)
        .field("studentSectionBgTipSprite", &RhythmPressClockNew2::studentSectionBgTipSprite)
        .field("teacherSectionBgTipSprite", &RhythmPressClockNew2::teacherSectionBgTipSprite)
        .field("sectionHeadImg", &RhythmPressClockNew2::sectionHeadImg)
        .field("videoRawImg", &RhythmPressClockNew2::videoRawImg)
        .field("videoUserText", &RhythmPressClockNew2::videoUserText)
        .field("videoSwitchSprArr", &RhythmPressClockNew2::videoSwitchSprArr)
        .method("OnStartPlayGame", &RhythmPressClockNew2::OnStartPlayGame)
        .method("OnStopPlayGame", &RhythmPressClockNew2::OnStopPlayGame)
        .method("ReStartGame2", &RhythmPressClockNew2::ReStartGame2)
        .method("Again", &RhythmPressClockNew2::Again)
        .method("GameEnd", &RhythmPressClockNew2::GameEnd)
        .method("OnEndGame", &RhythmPressClockNew2::OnEndGame)
        .method("OpenRecord", &RhythmPressClockNew2::OpenRecord)
        .method("DownRecord", &RhythmPressClockNew2::DownRecord)
        .method("VideoSaveOk", &RhythmPressClockNew2::VideoSaveOk)
        .method("ChangeVideo", &RhythmPressClockNew2::ChangeVideo)
        .method("InitReplayKit", &RhythmPressClockNew2::InitReplayKit)
        .method("StartReplay", &RhythmPressClockNew2::StartReplay)
        .method("StopReplay", &RhythmPressClockNew2::StopReplay)
        .method("OpenVideoProcess", &RhythmPressClockNew2::OpenVideoProcess)
        .method("StopVideoProcess", &RhythmPressClockNew2::StopVideoProcess)
        .method("FreeVideoProcess", &RhythmPressClockNew2::FreeVideoProcess)
        .method("GetNormalScore", &RhythmPressClockNew2::GetNormalScore)
        .method("Temp_EndGameMode", &RhythmPressClockNew2::Temp_EndGameMode);
}

RhythmPressClockNew2::RhythmPressClockNew2() : PressClockGame(BellLook{}) {}
RhythmPressClockNew2::~RhythmPressClockNew2() = default;

// ---- Creation.

void RhythmPressClockNew2::onCreated() {
    LittleGameBase::onCreated();
    Engine::current().setTargetFrameRate(kFrameRate);
    findBoard();
    Node& root = node();
    videoContentObj = root.find("videoContent");
    videoPlayer = root.find<BITVideoPlayer>("videoContent/BITVideoPlayer");
    resultObj = root.find("Result");
    rawImage = root.find<RawImage>("ReplayPanel/RawImage");
    if (noteBg) noteBg->setActive(false);
    // The small pictures sit where the template puts them, clear of the way back in the corner.
    if (RectTransform* rt = videoPanel ? RectTransform::of(*videoPanel) : nullptr) videoPanelHome_ = rt->anchoredPosition();
    if (RectTransform* rt = previewPanel ? RectTransform::of(*previewPanel) : nullptr)
        previewPanelHome_ = rt->anchoredPosition();
    // The end of the count calls onGameStart, so the play itself begins there and not in
    // StartGame.
    countDownPanel = CountDownPanel::Create(
        root, {._allTime = 3, .countDownType = 1, ._endCallBack = bind(this, &RhythmPressClockNew2::onGameStart)});
    // The count shows once it runs, not while the child is still asked about filming.
    if (CountDownPanel* c = countDownPanel.get()) c->Reset();
}

void RhythmPressClockNew2::onEnabled() {
    LittleGameBase::onEnabled();
    isGameOver = false;
}

void RhythmPressClockNew2::onFirstFrame() {
    PressClockGame::onFirstFrame();
    // This leads to PlayGame, which acts in a stage show alone; there BranchPlay does not start
    // the game itself.
    playGameCallBack = bind(this, &RhythmPressClockNew2::PlayGame);
    OnThinkAgainCallBack = bind(this, [this] {
        if (IsEnterStageShow()) ZqSceneManager::Instance()->BackScene();
    });
    if (videoBtnObj) ClickListener::Get(*videoBtnObj, 0).onClick = bind(this, [this](Node&) { ChangeVideo(); });
    OnRecordBeginCallBack = bind(this, [this] {
        if (isNeedAloneVideo) StartGame();
    });
    // A stage show or a challenge draws its own parts in front of the game's backdrop.
    if (isEnterStageShow || LoadNextGameData::isChallenge) sortBackdropWithHost();
}

void RhythmPressClockNew2::onDisabled() {
    // The effect may be hanging under a beat, so it is brought home before the rest is shut down.
    putEffectBack();
    if (screenFilming()) leaveReplayKit();
    StopVideoProcess();
    if (NativeBridgeHelper::exists())
        NativeBridgeHelper::Instance().onAndroidRecordFinish.remove(bind(this, &RhythmPressClockNew2::VideoSaveOk));
    LittleGameBase::onDisabled();
}

void RhythmPressClockNew2::onDestroyed() {
    // The end panel lets go of the host's notices while the scene still stands.
    overMgr.reset();
    Timer::DelTimer("RecordFinishWaitingFlag");
    // The recording is stopped while the recorder still exists; freeing it comes after, and the
    // base class is torn down last.
    stopAudioRecording(false);
    AudioRecordManager::Instance().freeAudioRecorder();
    leaveReplayKit();
    FreeVideoProcess();
    PressClockGame::onDestroyed();
}

// ---- Data.

void RhythmPressClockNew2::InitData(const JsonNode& node) {
    if (scoreTxt) {
        score = 0;
        scoreTxt->setText("0");
    }
    SetBaseGameCtrlObj(false);
    setData(node);
}

void RhythmPressClockNew2::setData(const JsonNode& node) {
    _tag = kLogTag;
    // With playTimes at 1 and isPlaySecond true, playTimes stays 1 and the layer's mode is left
    // alone. With isPlaySecond false, or playTimes at 2, it drops to 0 and game mode is switched
    // on. Either way isPlaySecond ends false, so a second play has to be asked for before each
    // load.
    if (playTimes == 2 || !isPlaySecond) playTimes = 0;
    if (playTimes != 0) isPlaySecond = false;
    else {
        if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->isGameMode = true;
        isPlaySecond = false;
    }
    if (bgMaskObj) bgMaskObj->setActive(false);
    isPlayGame = false;
    playOver = false;
    rungOnScreen = false;
    // The order matters: InitDataPlay needs the parsed paths and mode, and OnDrawStaveUI needs the
    // section flag, strip sizes and video check that InitDataPlay sets.
    parseData(node);
    InitDataPlay();
    OnDrawStaveUI();
    InItMusicalNatation();
    if (!needNewHint) InitUIElementStatus();
    InitRecordCanvas();
    // Without camera filming the recording flag is dropped and the small picture hidden; with it
    // the picture is left as it is, except in a stage show.
    if (!_isRecordCmera) {
        isRecord = false;
        if (videoPanel) videoPanel->setActive(false);
    } else if (isEnterStageShow && videoPanel) {
        videoPanel->setActive(false);
    }
    if (previewPanel) previewPanel->setActive(false);
    if (videoBtnObj) videoBtnObj->setActive(false);
}


namespace {
// Looks for the button under the game's grandparent, or under its parent when there is no
// grandparent; a game without a parent has none.
Node* wayBack(Node& game) {
    Node* grand = game.parent() ? game.parent()->parent() : nullptr;
    Node* under = grand ? grand : game.parent();
    return under ? under->find("Back") : nullptr;
}

/// The way back just in front of the question while it is asked, or back in its place under whatever covers the game.
void keepOver(Node* back, const Node* question) {
    if (back) DeviceServices::ShowJustOver(*back, question);
}
} // namespace

void RhythmPressClockNew2::showRecordTip() {
    Ref<RhythmPressClockNew2> alive(this);
    // Wraps a member function as a script callable. The Ref is tested at each call, so an answer
    // given after the game is gone does nothing.
    auto answer = [alive](void (RhythmPressClockNew2::*act)(), const char* name) {
        return Value(scriptCallable(
            [alive, act](std::span<const Value>) {
                if (alive) (alive.get()->*act)();
                return Value();
            },
            name));
    };
    ValueEntries table{{"onThinkAgainCall", answer(&RhythmPressClockNew2::OnThinkAgainCall, "BellsThinkAgain")},
                       {"onRecordBeginCall", answer(&RhythmPressClockNew2::OnRecordBeginCall, "BellsRecordBegin")},
                       {"show_type", Value(1)}};
    // This is the node that wayBack searches, so the question is put where the button lives. The
    // button is moved to the end after the panel is shown; done earlier, the panel would come
    // later in the order and cover it.
    Node* grand = node().parent() ? node().parent()->parent() : nullptr;
    Node* under = grand ? grand : node().parent();
    Node* question = PanelManager::Instance().ShowPanel("RecordTipPanel", under, Value(std::move(table)));
    // The way back stays above the question while it is asked: a child may leave instead of answering.
    if (Node* back = wayBack(node())) {
        back->setAsLastSibling();
        keepOver(back, question);
    }
}

// Despite its name this goes on with the game, unfilmed. The filming flags are cleared and the
// recorder is dropped before StartGame, which would otherwise open it.
void RhythmPressClockNew2::OnThinkAgainCall() {
    keepOver(wayBack(node()), nullptr);
    setRecordCmera(false);
    _isreplayKit = false;
    isRecord = false;
    if (videoBtnObj) videoBtnObj->setActive(false);
    if (videoPanel) videoPanel->setActive(false);
    if (previewPanel) previewPanel->setActive(false);
    if (RecordVideo* r = _recordVideo.get()) {
        r->VideoClear();
        r->setEnabled(false);
    }
    _recordVideo = {};
    StartGame();
}

void RhythmPressClockNew2::OnRecordBeginCall() {
    keepOver(wayBack(node()), nullptr);
    // A stage show turns the game's own filming off; otherwise screen recording is preferred to
    // the camera, and at most one of the two begins.
    if (IsEnterStageShow()) {
        setRecordCmera(false);
        _isreplayKit = false;
    } else if (isHaveRecord()) {
        beginScreenRecording();
    } else if (_isRecordCmera) {
        beginCameraRecording();
    }
    if (!fullScreenRecord && videoBtnObj) videoBtnObj->setActive(false);
    StartGame();
}






void RhythmPressClockNew2::parseData(const JsonNode& root) {
    const JsonNode& levels = root["game_group"].exists() ? root["game_group"]["game_data"] : root["game_data"];
    // Cleared first, so that data without a level or material leaves OnStartPlayGame with nothing
    // to start.
    hasScore = false;
    if (levels.isArray() && levels.size() > 0) {
        const JsonNode& level = levels[0];
        readLevel(level);
        const JsonNode& materials = level["material_data"];
        if (materials.isArray() && materials.size() > 0) {
            const JsonNode& m = materials[0];
            _qvtPath = lessonPath(m["qvt"].asString());
            if (_qvtPath.empty() || !fileExists(_qvtPath)) _qvtPath = packagedFile(kFallbackScore);
            hasScore = true;
            isKouFengQin = m["type"].asString() == "Melodica";
            // One switch of the lesson fills three fields. The two InitData ones keep the lesson's
            // wish: OnThinkAgainCall clears the working flags, and OnStartPlayGame restores them
            // from here at the first start after a load.
            isHaveRecordInitData = isRecordCmeraInitData = _isreplayKit = m["isLuPing"].asBool();
            setRecordCmera(isRecordCmeraInitData && !isReplayKitAll);
            emptyIsDog = m["emptyIsDog"].asBool();
            if (m["dogScale"].exists()) dogScale = m["dogScale"].asFloat();
            notPassAudioUrl = m["not_pass_audio_url"].asString();
            passAudioUrl = m["pass_url"].asString();
            mode2 = m["mode2"].asInt();
            fullScreenRecord = m["fullScreenRecord"].asBool();
            musicScoreTop = m["musicScoreTop"].asFloat();
            // Both a missing value and -1 keep the current bottom; 40, for example, replaces it.
            if (m["musicScoreBottom"].exists() && m["musicScoreBottom"].asFloat() != -1)
                musicScoreBottom = m["musicScoreBottom"].asFloat();
            if (m["beatWidth"].exists()) beatNoteWidth = m["beatWidth"].asFloat();
            needRecordAudio = newOverPanel = m["newOverPanel"].asBool();
            needNewHint = m["needNewHint"].exists() ? m["needNewHint"].asBool() : needNewHint;
            clockTypeArr = rangesOf(m["clock"]);
            melodicaTypeArr = rangesOf(m["melodica"]);
            voiceTypeArr = rangesOf(m["sing"]);
            drawPosLine = m["isDrawLinePos"].asBool();
            isDrawNoteTail = m["is_draw_note_tail"].asInt() == 0;
            hideNoteIndexDic.clear();
            teacherHeadUrl = m["teacher_head_url"].asString();
            const JsonNode& starts = m["startNoteIndexArr"];
            const JsonNode& ends = m["endNoteIndexArr"];
            if (starts.isArray() && starts.size() > 0) {
                startNoteIndexArr.clear();
                endNoteIndexArr.clear();
                // A section needs both ends: a start without its end is left out.
                for (std::size_t i = 0; ends.isArray() && i < starts.size() && i < ends.size(); ++i) {
                    // Starts [0, 8, 16] with ends [7, 15] give two sections, 0 to 7 and 8 to 15.
                    startNoteIndexArr.push_back(starts[i].asInt());
                    endNoteIndexArr.push_back(ends[i].asInt());
                }
            }
            const JsonNode& hide = m["hideNoteIndexArr"];
            // The map serves as a set: OnCreatBeat checks whether a beat's index is present and
            // ignores the value.
            for (std::size_t i = 0; hide.isArray() && i < hide.size(); ++i) hideNoteIndexDic[hide[i].asInt()] = 1;
            const std::string mp3 = m["mp3"].asString();
            // The first load finds curbgMp3Url empty, so isAgain is false and the name is kept.
            // Loading the same name again gives true, and OnDrawStaveUI then skips initUI. When
            // the file is not on disk, the fallback below decides anew.
            isAgain = !curbgMp3Url.empty() && curbgMp3Url == mp3;
            if (!isAgain) curbgMp3Url = mp3;
            _mp3Path = lessonPath(mp3);
            // A missing backing track plays the packaged one, as a replay of the layout when there is one to replay.
            if (_mp3Path.empty() || !fileExists(_mp3Path)) {
                _mp3Path = packagedFile(kFallbackTrack);
                isAgain = staveLaidOut;
            }
            const std::string video = m["video"].asString();
            _videoPath = video.empty() ? "" : lessonPath(video, true);
            const int modeValue = m["mode"].asInt();
            if (modeValue == 3) gameMode = RhythmGameMode::FullScreen;
            else if (modeValue == 2) gameMode = RhythmGameMode::GameAndPressClock;
            else if (modeValue == 1) gameMode = RhythmGameMode::GameAndVideo;
            // Video mode is the one that fills this list. Left empty, it means that every beat is
            // the child's to play.
            beatRenderIdList_changeColor.clear();
            if (gameMode == RhythmGameMode::GameAndVideo) {
                const JsonNode& ids = m["studentBeatIdArr"];
                for (std::size_t i = 0; ids.isArray() && i < ids.size(); ++i)
                    beatRenderIdList_changeColor.push_back(ids[i].asInt());
            }
        }
    }
    // A list holding just 0 means the same as an empty one: [0] is cleared, while [4, 5] leaves
    // beats 4 and 5 to the child and the rest to the teacher.
    if (beatRenderIdList_changeColor.size() == 1 && beatRenderIdList_changeColor[0] == 0) {
        beatRenderIdList_changeColor.clear();
        log("都是学生，都需要识别");
    } else {
        log("学生演奏数量:" + std::to_string(beatRenderIdList_changeColor.size()));
    }
    ClickRightBeatList.clear();
    // OnCreatBeat colours beats by Dic_Result while IsGameEnd is true, so both are reset here,
    // before the new score is laid out.
    Dic_Result.clear();
    IsGameEnd = false;
}

void RhythmPressClockNew2::InitDataPlay() {
    isFirstInGame = true;
    clockController().gameStatus = RhythmClockGameStatus::Prepare;
    resetPlay();
    // Starts, pauses and the section strips rely on this one check instead of looking at the disk
    // again.
    videoExists = !_videoPath.empty() && fileExists(_videoPath);
    if (gameMode == RhythmGameMode::GameAndPressClock) {
        if (videoContentObj) videoContentObj->setActive(false);
    } else if (gameMode == RhythmGameMode::GameAndVideo) {
        if (videoContentObj) videoContentObj->setActive(true);
        if (BITVideoPlayer* v = videoPlayer.get(); v && videoExists) {
            v->Load(_videoPath);
            v->Seek(0);
        }
        // A lesson in sections marks the teacher's and the child's stretches of the score, lower beside a video.
        haveSectionTip = isSection == 1;
        sectionBgHeight = videoExists ? kSectionBgWithVideo.x : kSectionBgAlone.x;
        sectionBgPos = videoExists ? kSectionBgWithVideo.y : kSectionBgAlone.y;
    }
    // The strips belong to video mode; clearing the flag keeps a value from an earlier lesson from
    // reaching initUI.
    if (gameMode != RhythmGameMode::GameAndVideo) haveSectionTip = false;
    if (BITVideoPlayer* v = videoPlayer.get()) v->setMuteAudio(true);
    InitCurGameModeUI();
}

void RhythmPressClockNew2::OnDrawStaveUI() {
    MusicalNotationGamePractice* p = mnPractice.get();
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!p || !layer) return;
    if (!isShowBeatNote) layer->hiddenMeasureEffect(true);
    // The picture cursor is tinted white, which leaves its own colours unchanged, and gets a fixed
    // height below; the plain one is drawn from a colour without a sprite.
    if (isCustomCursor == 1) layer->SetCursorNodeSprite(cursorSprite, Color{1, 1, 1, 1}, true);
    else layer->SetCursorNodeSprite(nullptr, Color::rgb(kCursorColour), false);
    if (isCustomCursor == 1)
        if (Node* cursor = layer->GetCursorNode())
            if (RectTransform* rt = RectTransform::of(*cursor)) rt->setSizeDelta({rt->sizeDelta().x, kCustomCursorHeight});
    layer->splitWidth = isSection == 1 ? 3 : 1;
    // A replay of the same backing track keeps the layout the first play made.
    if (!isAgain) {
        p->initUI(beatNoteWidth, look().lineSpaceHeight, 120, 0, false, cursorOffset, true, isDrawNoteTail,
                  haveSectionTip);
        staveLaidOut = true;
    }
    fitCursorBand();
    if (!p->initData(_qvtPath)) logError("乐谱读不出......" + _qvtPath);
    p->setBackAudioEnable(true);
    p->setEnableAudioProcess(true);
    p->setEnableMidiPlay(false);
    layer->changeTrack(trackNum);
    // Empty beats get no node when isHideEmpty is set; every other beat gets one.
    layer->IsCreateBeatNodeEvent = bind(this, [this](const TrackRender&, int, const BeatRender& br) {
        return !(br.isEmpty == 1 && isHideEmpty);
    });
    layer->OnCreateBeatNodeEvent = bind(this, &RhythmPressClockNew2::OnCreatBeat);
    layer->IsCreateMeasureNodeEvent =
        bind(this, [this](const TrackRender&, int index, const MeasureRender&) { return isDrawNoteTail || index == 0; });
    layer->OnCreateMeasureNodeEvent = bind(this, [](const TrackRender&, int, Node*, const MeasureRender&) {});
    p->Reset();
    p->ClearAudioTracks();
    p->AddAudioTrackPath(_mp3Path, true);
    layer->EmptyISDog(emptyIsDog, dogScale);
    // InitSection gives up while allBeatRenders is empty, so the track is taken before it is
    // called.
    takeTrack();
    InitSection();
}

void RhythmPressClockNew2::InitUIElementStatus() {
    showScore();
    showFirstHint();
}

// Hands the layer the teacher's and the child's stretches, using the lists from parseData and the
// height, position and video flag from InitDataPlay. Without beats or section starts the layer is
// given no strips.
void RhythmPressClockNew2::InitSection() {
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer || allBeatRenders.empty() || startNoteIndexArr.empty()) return;
    SectionBgTip tip;
    tip.startBeatIndexArr = startNoteIndexArr;
    tip.endBeatIndexArr = endNoteIndexArr;
    tip.studentSectionBgSprite = studentSectionBgTipSprite;
    tip.teacherSectionBgSprite = teacherSectionBgTipSprite;
    tip.bgHeigth = sectionBgHeight;
    tip.posY = sectionBgPos;
    tip.isHaveVideo = videoExists;
    tip.teacherHeadUrl = teacherHeadUrl;
    tip.sectionHeadImg = sectionHeadImg;
    layer->setSectionBgTip(tip);
}

void RhythmPressClockNew2::InItMusicalNatation() {
    MusicalNotationGamePractice* p = mnPractice.get();
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!p || !layer) return;
    wirePractice();
    // The engine's handlers hold a Ref and test it: once the game is gone, the end is ignored and
    // the pitch shift is 0.
    p->onGameOverEvent = [alive = Ref<RhythmPressClockNew2>(this)](const GameScore& s) {
        if (alive) alive->OnGameOver(s);
    };
    p->pitchChangeEvent = [alive = Ref<RhythmPressClockNew2>(this)](int beat) {
        return alive ? alive->GetPitchChangeValue(beat) : 0;
    };
    layer->ChangeBeatColorEvent = bind(this, &RhythmPressClockNew2::ChangeBeatColor);
    layer->SetDrawPosLine(drawPosLine);
    layer->setLyricsOffset(lyricsOffset);
    // Scrolling stays off during the play; SetmnPracticeHierarchy turns it on for the review.
    layer->setEnableScroll(false);
    layer->WrongBeatColor(kGrey);
    layer->RightBeatColor(rightColor);
    if (needRecordAudio) AudioRecordManager::Instance().createAudioRecorder();
    // One hidden copy is made and reused across reloads; flashRight moves it from note to note,
    // while the original stays as the template.
    if (!effectImgCloneRect)
        if (Node* effect = effectImgRectTrans.get()) {
            Node& made = clone(*effect, effect->parent());
            made.setActive(false);
            effectImgCloneRect = &made;
        }
}

void RhythmPressClockNew2::InitCurGameModeUI() {
    Node* area = mnPractice ? &mnPractice->node() : nullptr;
    setOffsets(area, musicScoreTop, musicScoreBottom);
    // Kept for RewindmnPracticeHierarchy, which returns the staff to this bottom and this place
    // among its siblings after a review.
    startMusicScoreBottom = musicScoreBottom;
    startSiblingIndex = area ? area->siblingIndex() : 0;
    // A stage show hides both the bells and the video, whatever the mode, and gets its own offsets
    // for the staff, 268 at the top and 0 at the bottom.
    const bool bellsShown = gameMode == RhythmGameMode::GameAndPressClock && !isEnterStageShow;
    if (clocksObj) clocksObj->setActive(bellsShown);
    if (videoContentObj) videoContentObj->setActive(gameMode == RhythmGameMode::GameAndVideo && !isEnterStageShow);
    if (isEnterStageShow) setOffsets(area, kStageShowTop, 0);
    hideAllHints();
}

// ---- Host controls and the start.

void RhythmPressClockNew2::BranchPlay() {
    if (!isEnterStageShow) OnStartPlayGame();
    else if (OnRecordTipCallBack) OnRecordTipCallBack();
}

void RhythmPressClockNew2::BranchPause() { OnStopPlayGame(); }

void RhythmPressClockNew2::OnStartPlayGame() {
    if (!hasScore) return;
    // The question comes at the first start after a load: StartGame clears isFirstInGame, so a
    // start after a pause skips it. Setting the two flags again undoes a refusal from an earlier
    // play.
    if (isFirstInGame && !IsEnterStageShow()) {
        _isreplayKit = isHaveRecordInitData;
        setRecordCmera(isRecordCmeraInitData && !isReplayKitAll);
        if (!_isRecordCmera) _recordVideo = {};
        if (isHaveRecord() || _isRecordCmera) {
            showRecordTip();
            return;
        }
    }
    StartGame();
}

void RhythmPressClockNew2::PlayGame() {
    if (isEnterStageShow) StartGame();
}

void RhythmPressClockNew2::StartGame() {
    if (filming() && _recordVideo) OpenRecord();
    isFirstInGame = false;
    if (node().activeInHierarchy())
        if (CountDownPanel* c = countDownPanel.get()) c->Play(0);
}

// Runs at the end of every count. StartGame counts each time, after a pause as well, so this also
// resumes what OnStopPlayGame paused.
void RhythmPressClockNew2::onGameStart() {
    log("开始游戏");
    clockController().gameStatus = RhythmClockGameStatus::Playing;
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Play();
    if (gameMode == RhythmGameMode::GameAndVideo && videoExists)
        if (BITVideoPlayer* v = videoPlayer.get()) v->Play();
    if (setGameStatusCallBack) {
        setGameStatusCallBack(true);
        isPlayGame = true;
    }
    if (needRecordAudio) startAudioRecording();
}

void RhythmPressClockNew2::OnStopPlayGame() {
    clockController().gameStatus = RhythmClockGameStatus::Stop;
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Pause();
    if (gameMode == RhythmGameMode::GameAndVideo && videoExists)
        if (BITVideoPlayer* v = videoPlayer.get()) v->Pause();
    // A count left running would reach its end and start the play after all.
    if (CountDownPanel* c = countDownPanel.get()) c->Stop();
    if (needRecordAudio && AudioRecordManager::Instance().isAudioRecording) AudioRecorder::pauseRecord();
    if (setGameStatusCallBack) setGameStatusCallBack(false);
}

void RhythmPressClockNew2::onFocus(bool focused) {
    LittleGameBase::onFocus(focused);
    // Acts on gaining focus: the game is left paused and the controls are made to show it, by the
    // two buttons outside a lesson and by a callback in class.
    if (!focused) return;
    if (onSetPlayingStatusCallback) onSetPlayingStatusCallback(false);
    if (Node* bar = GetBaseGameCtrlObj()) {
        if (littleGameMode != LittleGameMode::In_Class) {
            if (Node* play = bar->find("PlayImgae")) play->setActive(true);
            if (Node* pause = bar->find("PauseImgae")) pause->setActive(false);
        } else if (onBranchPlayStatesChange) {
            onBranchPlayStatesChange(false);
        }
    }
    if (BITVideoPlayer* v = videoPlayer.get(); v && videoExists) v->Pause();
    OnStopPlayGame();
}

// Can be called with the question still open or with filming under way: it closes the question,
// stops a capture that has not ended, and ends the audio recording.
void RhythmPressClockNew2::BranchBack() {
    PanelManager::Instance().ClosePanel("RecordTipPanel");
    keepOver(wayBack(node()), nullptr);
    if (screenFilming()) leaveReplayKit();
    if (filming() && !isEndRecord && !isGameOver)
        if (RecordVideo* r = _recordVideo.get()) {
            r->stopVideoCapture();
            r->stopVideoProcess();
        }
    stopAudioRecording(false);
    // Outside a lesson the host that called leaves the scene itself.
    if (littleGameMode != LittleGameMode::In_Class) return;
    GameResult result(ResultChannel::Numbers);
    result.info.mode = kLeaveMode;
    result.info.showIntegralTime = -1;
    result.info.integral = kLeaveIntegral;
    report(std::move(result));
}



// ---- Beats.

bool RhythmPressClockNew2::studentBeat(int beat) const {
    // An empty list gives false here, although it means that all beats are the child's, so the
    // callers test for emptiness first.
    return std::find(beatRenderIdList_changeColor.begin(), beatRenderIdList_changeColor.end(), beat) !=
           beatRenderIdList_changeColor.end();
}

// Tells whether a heard note counts now; a value below 1 does not. In video mode with the list [4,
// 5], a note is ignored while the layer stands at beat 3 and counts at beat 4, and without a layer
// none counts. In the other modes, or with an empty list, each value from 1 up counts.
bool RhythmPressClockNew2::hearsNow(int s) const {
    if (s < 1) return false;
    if (gameMode == RhythmGameMode::GameAndVideo && !beatRenderIdList_changeColor.empty()) {
        const MusicalNotationGameLayer* layer = mnLayer.get();
        return layer && studentBeat(layer->GetCurBeatIndex(trackNum));
    }
    return true;
}

void RhythmPressClockNew2::onTouchRight(int beat) {
    // Replaces any earlier verdict with 5; ChangeBeatColor keeps it over a lower right value
    // unless the beat ends up wrong.
    Dic_Result[beat] = {kPressedRight};
    rungOnScreen = true;
}

void RhythmPressClockNew2::onTouchWrong(int beat) { Dic_Result[beat] = {kWrong}; }

int RhythmPressClockNew2::GetPitchChangeValue(int beatRenderId) const {
    return bells::pitchShift(beatRenderId, clockTypeArr, melodicaTypeArr, voiceTypeArr, isKouFengQin);
}

// Settles the verdict of a beat and colours its notes. The rules run in order and a later one
// overrides: a teacher's beat is right, a beat already rung right is right, and a spoiled beat of
// the child's is wrong. A child's beat that arrives as 0 but is in scoredBeats becomes 1, for
// example, unless spoiledBeats holds it too, in which case it ends as 0.
void RhythmPressClockNew2::ChangeBeatColor(int s, Node& beatTrans, const BeatRender& br) {
    const int beat = br.beatRenderIndex;
    if (!beatRenderIdList_changeColor.empty() && !studentBeat(beat)) {
        Dic_Result[beat] = {kColourRight};
        s = 1;
    }
    // A beat the child has already scored on stays right, also when another beat's colour came between.
    if (std::find(ClickRightBeatList.begin(), ClickRightBeatList.end(), beat) != ClickRightBeatList.end() ||
        scoredBeats.count(beat)) {
        log("按钟已经点击正确");
        s = 1;
    }
    // A beat of the child's lost to a wrong bell stays wrong, whatever the microphone heard.
    if (spoiledBeats.count(beat) && (beatRenderIdList_changeColor.empty() || studentBeat(beat))) s = 0;
    // This list serves a single call, whichever beat that was for; scoredBeats is left alone here
    // and is the lasting memory.
    ClickRightBeatList.clear();
    const bool right = s >= 1;
    if (!right) log("错误");
    // Keeps the higher right value: a touch's 5 stays 5 when s is 1, and a beat with no record
    // takes s. A wrong verdict replaces the record with 0.
    Dic_Result[beat] = {right ? std::max(s, Dic_Result[beat].empty() ? s : Dic_Result[beat][0]) : kWrong};
    // The notes are gathered first because flashRight inserts the effect as the beat's first
    // child, which would shift the indexes of a loop still running.
    std::vector<Node*> coloured;
    for (std::size_t i = 0; i < beatTrans.childCount(); ++i) {
        Node& child = beatTrans.child(i);
        const std::string& name = child.name();
        // The length test keeps name.size() - 7 from wrapping around on a shorter name.
        if (name.size() >= 7 && name.compare(name.size() - 7, 7, "doColor") == 0) coloured.push_back(&child);
    }
    for (Node* child : coloured) {
        MusicalNotation::setGlyphColor(*child, right ? kGreen : kGrey);
        if (right) flashRight(*child, beatTrans);
    }
}

void RhythmPressClockNew2::flashRight(Node& note, Node& beat) {
    Node* fx = effectImgCloneRect.get();
    if (!fx) return;
    tween::kill(*fx);
    // The effect is parented to the note at zero to take its position, then moved to the beat with
    // its place in the world kept; as first sibling it is drawn behind the notes.
    fx->setParent(&note, false);
    fx->transform().setLocalPosition(glm::vec3(0));
    fx->setParent(&beat, true);
    fx->setAsFirstSibling();
    fx->transform().setLocalScale(glm::vec3(1));
    fx->setActive(true);
    // Two runs of 0.15 seconds, each growing from 1 to 1.2, so the effect is put away after 0.3
    // seconds.
    tween::scale(*fx, glm::vec3(kEffectPulse), kEffectPulseSeconds)
        .loops(2, LoopType::Restart)
        .onComplete(bind(this, &RhythmPressClockNew2::putEffectBack));
}

// Also called on disabling and on entering the review. Hanging the effect on the game itself again
// keeps it from being destroyed along with a beat's node.
void RhythmPressClockNew2::putEffectBack() {
    Node* fx = effectImgCloneRect.get();
    if (!fx) return;
    tween::kill(*fx);
    fx->transform().setLocalScale(glm::vec3(1));
    fx->setActive(false);
    fx->setParent(&node(), false);
}

void RhythmPressClockNew2::OnCreatBeat(const TrackRender&, int index, Node* beatobj, const BeatRender&) {
    if (!beatobj) return;
    // When a beat's node is made during the review, its colour comes from Dic_Result: a verdict of
    // 5 or 1 gives green, 0 or a missing record gives grey.
    if (IsGameEnd) {
        if (Dic_Result.empty()) logError("选择结果集合为空，Dic_Result is empty");
        else {
            auto it = Dic_Result.find(index);
            int k = 0;
            for (std::size_t i = 0; i < beatobj->childCount(); ++i) {
                Node& child = beatobj->child(i);
                if (child.name() != "imageNode-doColor") continue;
                const bool right = it != Dic_Result.end() && k < static_cast<int>(it->second.size()) &&
                                   it->second[static_cast<std::size_t>(k)] > 0;
                MusicalNotation::setGlyphColor(child, right ? kGreen : kGrey);
                ++k;
            }
        }
    }
    if (Node* image = beatobj->find("imageNode-doColor")) noteObjDict[index] = image;
    if (hideNoteIndexDic.count(index)) beatobj->setActive(false);
}

// ---- The review of the score under the result.

void RhythmPressClockNew2::SetmnPracticeHierarchy(float scale) {
    log("SetmnPracticeHierarchy......可以滑动..");
    // Set before scrolling is enabled and the layer is rewound, so that beats created from here on
    // are coloured by their verdicts.
    IsGameEnd = true;
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (layer) layer->setEnableScroll(true);
    if (Node* area = mnPractice ? &mnPractice->node() : nullptr) {
        area->setSiblingIndex(static_cast<int>(node().childCount()) - 1);
        // Shrunk towards its foot, the area keeps to the band under the result card; it is widened as much as it is
        // shrunk, so that the band spans the screen and the score is not cut off at the card's edges.
        if (RectTransform* rt = RectTransform::of(*area)) {
            // Measured before the area is widened: further down the staff is made narrower than
            // the new area by this same margin, which is held at 0 or more.
            if (const RectTransform* staff = layer ? RectTransform::of(layer->node()) : nullptr)
                layerMargin = std::max(rt->size().x - staff->size().x, 0.0f);
            // The pivot and the sides are saved before they change; RewindmnPracticeHierarchy puts
            // them back.
            areaPivot = rt->pivot();
            areaLeft = rt->offsetMin().x;
            areaRight = rt->offsetMax().x;
            rt->setPivot(kReviewPivot);
            const Node* parent = area->parent();
            const RectTransform* whole = parent ? RectTransform::of(*parent) : nullptr;
            // With a parent 1920 wide and a scale of 0.8, 1920 / 0.8 is 2400, so each side moves
            // out by 240, and 2400 shrunk by 0.8 spans 1920 again. Without a parent, or with a
            // scale of 0 or less, nothing is added.
            const float wider = whole && scale > 0 ? (whole->size().x / scale - whole->size().x) / 2 : 0;
            rt->setOffsetMin({areaLeft - wider, rt->offsetMin().y});
            rt->setOffsetMax({areaRight + wider, rt->offsetMax().y});
        }
        setOffsets(area, overMusicScoreTop, kReviewBottom);
        area->transform().setLocalScale({scale, scale, 1});
    }
    // The staff, centred in its layer, moves to the middle of the area and a little above it, so that the clef over
    // it and a low Do's head under its ledger line both stay inside the area. The game's own badge, the cursor and
    // its band belong to the play, not to the result.
    if (layer)
        if (RectTransform* rt = RectTransform::of(layer->node())) {
            // Holds the layer's place in play until RewindmnPracticeHierarchy resets it. Each call
            // needs a rewind before the next, or the review's own places would be saved as the
            // originals.
            layerPlace = {rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->sizeDelta(), rt->anchoredPosition()};
            // As wide as the widened area, less the margins it had in play.
            const RectTransform* areaRect = mnPractice ? RectTransform::of(mnPractice->node()) : nullptr;
            // With both anchors at one point, sizeDelta is the size itself, so the width set below
            // is the real one: an area of 2400 with a margin of 100 gives 2300.
            rt->setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
            rt->setPivot(glm::vec2(0.5f));
            if (areaRect) rt->setSizeDelta({areaRect->size().x - layerMargin, rt->sizeDelta().y});
            rt->setAnchoredPosition({0, kReviewStaffLift});
        }
    // Back to the score's start, in the wider window.
    if (layer) layer->setPlayProgress(0);
    showBesideScore(false);
}

void RhythmPressClockNew2::RewindmnPracticeHierarchy() {
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (layer) layer->setEnableScroll(false);
    if (Node* area = mnPractice ? &mnPractice->node() : nullptr) {
        area->setSiblingIndex(startSiblingIndex);
        if (RectTransform* rt = RectTransform::of(*area)) {
            rt->setPivot(areaPivot);
            rt->setOffsetMin({areaLeft, rt->offsetMin().y});
            rt->setOffsetMax({areaRight, rt->offsetMax().y});
        }
        setOffsets(area, musicScoreTop, startMusicScoreBottom);
        area->transform().setLocalScale(glm::vec3(1));
    }
    // Empty unless a review was entered, and reset after use, so that a second call leaves the
    // layer alone. The anchors go first, since size and position are measured from them.
    if (layer && layerPlace)
        if (RectTransform* rt = RectTransform::of(layer->node())) {
            rt->setAnchors(layerPlace->anchorMin, layerPlace->anchorMax);
            rt->setPivot(layerPlace->pivot);
            rt->setSizeDelta(layerPlace->sizeDelta);
            rt->setAnchoredPosition(layerPlace->anchoredPosition);
            layerPlace.reset();
        }
    showBesideScore(true);
}

void RhythmPressClockNew2::showBesideScore(bool shown) {
    // Under the result card the review lies on its own paper, so that it reads as the score looked back on and not
    // as the play left behind the card.
    if (Node* area = mnPractice ? &mnPractice->node() : nullptr)
        if (Node* paper = area->find("reviewPaper")) paper->setActive(!shown);
    if (MusicalNotationGameLayer* layer = mnLayer.get()) {
        // The cursor's state is stored on hiding. On the way back it stays hidden if it was hidden
        // before, and shows otherwise.
        if (!shown) cursorWasHidden = layer->cursorHidden();
        layer->hiddenCursorNode(!shown || cursorWasHidden);
    }
    // The bells stand where the review lies; they come back as they were. A host that put them away with the rest of
    // the play before the review shows them again itself.
    if (Node* bells = clocksObj.get()) {
        if (!shown) bellsWereShown = bells->activeSelf();
        if (bellsWereShown) bells->setActive(shown);
    }
    showScoreBadge(shown);
    // The ring of the last note rung right is the play's: the review's notes show their verdicts by colour alone.
    if (!shown) putEffectBack();
    // The cursor is the band's parent, so switching the cursor's node takes the band with it.
    if (Node* band = noteBg.get())
        if (Node* cursor = band->parent()) cursor->setActive(shown);
}

} // namespace pellomar
