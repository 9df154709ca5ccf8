// The sing fruit game's set-up: its scene parts and pools, the material, the notation layer, the parts of a run in
// several parts and their speeds, the buttons, and the lifecycle.
#include "games/fruit/sing_fruit_game.h"

#include "content/records/result_data.h"
#include "content/images/image_loader.h"
#include "core/audio/audio_manager.h"
#include "core/state/user_helper.h"
#include "core/lua/panel_manager.h"
#include "core/timing/timer.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "core/nodes/object_pool.h"
#include "core/tools/util_tools.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "games/fruit/fruit_rules.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/judge/score_judge.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/data/json.h"
#include "platform/io/settings.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "recording/capture/play_preview_video.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"

#include <filesystem>

namespace pellomar {

namespace {
constexpr const char* kUploadingTemplate = "recording/uploading_progress.lua";
constexpr const char* kSpriteSet = "Common/Prefabs/Prefabs/GameSprite";
// The first two stand in when the material gives 0 for the note width or the cursor offset.
constexpr float kDefaultNoteWidth = 120, kDefaultCursorOffset = 390, kTrackSpace = 300;
constexpr float kStageLineSpace = 48;
constexpr float kChickRest = -50;
// kStageTop is used twice: layoutBeside sets it before the score is drawn and stavesBack sets it
// again afterwards. Both must use the same value, or the staff would be laid out for one view and
// shown in another.
constexpr float kStageTop = 315, kStageTimerY = -150;
/// How far in from the screen's sides the badges beside the teacher's video stand, and how far apart in height the
/// round's count and the teacher-sings button are.
constexpr float kBesideVideoSide = 186, kBesideVideoRow = 70;
/// How far past its view's foot (and on the stage its top) the score is still shown: the clef and the notes under
/// the staff reach past a view that only has to cut the ends the score scrolls through.
constexpr float kClipReach = 120;
constexpr float kStageCursorRise = 60;
/// The count before the song stands right of the line the notes are sung at, so that the clef and the time signature
/// it would hide in the middle stay in sight while it counts.
constexpr glm::vec2 kCountDownAt{170, -32};
/// Beside the teacher's video the staff is small and high: the count stands smaller on the staff's first bar, right
/// of the singing line, clear of the clef and of the video.
constexpr glm::vec2 kCountDownBesideVideoAt{140, 135};
constexpr float kCountDownBesideVideoScale = 0.55f;
/// A cursor of the lesson's own picture stands this tall.
constexpr float kCustomCursorHeight = 375;
/// Set once the game has been opened on this device.
constexpr const char* kFirstEnterKey = "inFirst";
// Passed to the submit button's click listener alone; the other buttons pass 0.
constexpr float kSubmitSafeTime = 2;
constexpr const char* kCursorColor = "79FF00";
/// The modes of a run's parts that this game plays: a part to listen to, and a part to sing.
constexpr int kListenPart = 5, kSingPart = 4;

// One row for each kind of node the score draws again and again: the template's name under
// kFolder, the key the pool is fetched by, and the size handed to createPool.
struct PoolRow {
    const char* templateName;
    const char* pool;
    int size;
};
constexpr PoolRow kPools[] = {{"SingFruitBeat", SingFruitGameLayer::kBeatPool, 40},
                              {"SingFruitEmptyBeat", SingFruitGameLayer::kEmptyPool, 30},
                              {"RollCall", SingFruitGameLayer::kRollCallPool, 40},
                              {"VoiceTubeIcon", SingFruitGameLayer::kVoiceTubePool, 30}};

// An empty address stays empty. OnDrawStaveUI relies on that to tell a missing score from one it
// should try to read.
std::string localPath(const std::string& url) { return url.empty() ? std::string() : LittleGameBase::lessonPath(url); }
} // namespace

// The strings are the names by which templates and scripts reach these members. Renaming a C++
// member means changing only the pointer; changing a string cuts off whatever still uses the old
// name.
void SingFruitGameLayer::describe(Type<SingFruitGameLayer>& type) {
    type.field("mnPractice", &SingFruitGameLayer::mnPractice)
        .field("rawImage", &SingFruitGameLayer::rawImage)
        .field("bgMaskObj", &SingFruitGameLayer::bgMaskObj)
        .field("onSprite", &SingFruitGameLayer::onSprite)
        .field("offSprite", &SingFruitGameLayer::offSprite)
        .field("onSingSprite", &SingFruitGameLayer::onSingSprite)
        .field("offSingSprite", &SingFruitGameLayer::offSingSprite)
        .field("cursorSprite", &SingFruitGameLayer::cursorSprite)
        .field("studentSectionBgTipImg", &SingFruitGameLayer::studentSectionBgTipImg)
        .field("teacherSectionBgTipImg", &SingFruitGameLayer::teacherSectionBgTipImg)
        .field("rollCallSpriteArr", &SingFruitGameLayer::rollCallSpriteArr)
        .field("sectionHeadImg", &SingFruitGameLayer::sectionHeadImg)
        .field("videoOffsetTime", &SingFruitGameLayer::videoOffsetTime)
        .field("bitVideoPlayer", &SingFruitGameLayer::bitVideoPlayer)
        .field("bitVideoPlayerObj", &SingFruitGameLayer::bitVideoPlayerObj)
        .field("aspectRatioFitter", &SingFruitGameLayer::aspectRatioFitter)
        .method("Replay", &SingFruitGameLayer::Replay)
        .method("OnBackClick", &SingFruitGameLayer::OnBackClick);
}

// Null until the practice and its layer are set, so callers test the result before they use it.
MusicalNotationGameLayer* SingFruitGameLayer::layer() const {
    MusicalNotationGamePractice* p = mnPractice.get();
    return p ? p->mnLayer.get() : nullptr;
}

// ---- Creation.

void SingFruitGameLayer::onCreated() {
    LittleGameBase::onCreated();
    singFruitGameLayer = Ref<SingFruitGameLayer>(this);
    engine().setTargetFrameRate(60);
    InitParams();
    // Makes the first onEnabled skip its reset, which is meant for a game that is shown again
    // after it was hidden.
    isFirstEnter = true;
    ruleControl.DealGameData = bind(this, &SingFruitGameLayer::DealGameData);
    ruleControl.GameOver = bind(this, &SingFruitGameLayer::RuleGameover);
    // When its count is over the panel calls Play. The pointer is stored only if the panel could
    // be made, and its users test it.
    if (CountDownPanel* count = CountDownPanel::Create(node(), {3, 1, bind(this, &SingFruitGameLayer::Play)})) {
        count->placeNumber(kCountDownAt);
        _countDownPanel = Ref<CountDownPanel>(count);
    }
}

// Looks up the scene's parts by path. A path that is not there leaves an empty Ref, which is why
// nearly every later use is guarded; renaming a node in the scene silently turns its part of the
// game off.
void SingFruitGameLayer::InitParams() {
    Node& root = node();
    auto part = [&root](const char* at) { return Ref<Node>(root.find(at)); };
    auto image = [&root](const char* at) { return Ref<Image>(root.find<Image>(at)); };
    mnPracticeObj = part("Bg/mnPractice");
    mnLayerObj = part("Bg/mnPractice/mnLayer");
    bgImgObj = part("Bg");
    bgImg = image("Bg/bg");
    if (Node* bg = root.find("Bg/bg")) bgCanvas = Ref<Canvas>(bg->get<Canvas>());
    cursorObj = part("Bg/mnPractice/Cursor");
    columnImg = image("Bg/mnPractice/Cursor/Column/Image");
    if (Image* column = columnImg.get()) {
        if (const RectTransform* rt = RectTransform::of(column->node())) columnHeight = rt->rect().height;
        // The full height is read once, before any layout has changed it. layoutBeside takes its
        // share of this number, so with 400 and a share of 0.5 the column is 200 after the second
        // layout too, and not 100.
        if (Node* holder = column->node().parent())
            if (const RectTransform* rt = RectTransform::of(*holder)) columnFullHeight = rt->sizeDelta().y;
    }
    microphoneImg = image("Bg/mnPractice/Cursor/Column/MicrophoneBG/Image");
    chickObj = part("Bg/mnPractice/Cursor/Chick");
    recordObj = part("Bg/Record");
    scoreBadge = part("Bg/ScorePanel");
    scoreText = Ref<Text>(root.find<Text>("Bg/ScorePanel/Text"));
    if (RawImage* camera = rawImage.get())
        if (Node* dot = camera->node().find("dot")) videoRecordDot = Ref<Image>(dot->get<Image>());
    resultObj = part("Result");
    nextObj = part("Result/btns/next");
    saveObj = part("Result/btns/save");
    contineObj = part("Result/btns/continue");
    submitObj = part("Result/btns/submit");
    shareObj = part("Result/btns/share");
    replayObj = part("Result/btns/replay");
    videoPreviewObj = part("Result/VideoPreview");
    if (Node* holder = root.find("Result/PlayPreviewVideo")) {
        // A player already in the scene is used, even an inactive one; otherwise one is made.
        // Either way it stays hidden until there is a take to show.
        PlayPreviewVideo* player = holder->getInChildren<PlayPreviewVideo>(true);
        if (!player) player = PlayPreviewVideo::Create(*holder);
        _playPreviewVideo = Ref<PlayPreviewVideo>(player);
        if (player) player->node().setActive(false);
    }
    recordSwitchBtnObj = part("Bg/RecordSwitchBtn");
    switchImg = image("Bg/RecordSwitchBtn");
    teacherSingButtonObj = part("Bg/TeacherSingButton");
    teacherSingButtonImg = image("Bg/TeacherSingButton");
    topTipObj = part("Bg/topTip");
    teacherHeadImg = image("Bg/topTip/teacherTip/Image");
    studentHeadImg = image("Bg/topTip/studentTip/Image");
    timerBG = part("Bg/TimerBG");
    timerText = Ref<Text>(root.find<Text>("Bg/TimerBG/TimerText"));
    demoVideoObj = part("Bg/DemoVideo");
    if (Node* demo = demoVideoObj.get()) demoVideoMediaPlayer = Ref<MediaPlayer>(demo->getInChildren<MediaPlayer>(true));
    ObjectPool& pools = ObjectPool::getInstance();
    for (const PoolRow& row : kPools) {
        const Template* t = LittleGameAssets::Load(std::string(kFolder) + row.templateName);
        if (!t) continue;
        Node& copy = t->instantiate(&root);
        copy.setActive(false);
        // The pools are shared through one ObjectPool, so a pool of this name may be left from an
        // earlier game. It is removed first, so that the new pool is built on the copy hanging
        // under this game's root.
        if (pools.hasPool(row.pool)) pools.removePool(row.pool);
        pools.createPool(row.pool, row.size, copy);
    }
    if (const Template* set = LittleGameAssets::Load(kSpriteSet)) {
        // This copy is never shown. It stays as a child so that InitSprites can take pictures out
        // of it by name, which is also why InitSprites has to come after it.
        Node& copy = set->instantiate(&root);
        copy.setActive(false);
        singFruitSpriteObj = Ref<Node>(&copy);
    }
    UploadingProgress(root, kUploadingTemplate);
    InitSprites();
    InitEvent();
    recording.attach(*this);
    // After an upload the preview gives way to the result panel. The submit button goes straight
    // to that panel when the upload was done before.
    recording.onJobUploaded = bind(this, [this] {
        if (PlayPreviewVideo* p = _playPreviewVideo.get()) p->node().setActive(false);
        ShowPianoResultPanelNew();
    });
}

// Runs at creation and again from readMaterial for a trial class, because only then is it known
// which pair of note pictures applies. A name missing from the set gives a null picture.
void SingFruitGameLayer::InitSprites() {
    Node* set = singFruitSpriteObj.get();
    if (!set) return;
    auto spriteOf = [set](const char* name) -> std::shared_ptr<Sprite> {
        Node* child = set->find(name);
        Image* image = child ? child->get<Image>() : nullptr;
        return image ? image->sharedSprite() : nullptr;
    };
    peachSprite = spriteOf("peach_two");
    pearSprite = spriteOf("pear_four");
    cherrySprite = spriteOf("cherry_eight");
    twoSprite = spriteOf(isTrialClass ? "two_note2" : "two_note");
    fourSprite = spriteOf(isTrialClass ? "four_note2" : "four_note");
    if (Image* own = set->get<Image>()) setSprite = own->sharedSprite();
}

void SingFruitGameLayer::InitEvent() {
    // Ties an action to a button and passes over one the scene does not have.
    auto onClick = [this](Ref<Node>& target, float safeTime, auto action) {
        if (Node* n = target.get()) ClickListener::Get(*n, safeTime).onClick = bind(this, action);
    };
    onClick(nextObj, 0, [this](Node&) {
        PauseVdieo();
        OnBackClick();
    });
    onClick(saveObj, 0, [this](Node&) { recording.OnSaveBtnClick(); });
    onClick(contineObj, 0, [this](Node&) {
        ShowPianoResultPanelNew();
        PauseVdieo();
    });
    // The preview is paused first in both cases. A take already uploaded is not sent again: the
    // child gets a short notice and the result panel.
    onClick(submitObj, kSubmitSafeTime, [this](Node&) {
        PauseVdieo();
        if (recording.upLoadOk) {
            PanelManager::Instance().ShowToast(1, "你已经上传成功");
            ShowPianoResultPanelNew();
        } else {
            recording.UploadRecord();
        }
    });
    onClick(shareObj, 0, [this](Node&) { recording.OnShareBtnClick(); });
    onClick(replayObj, 0, [this](Node&) { Replay(); });
    // Works only while the song is playing. It flips the flag, shows or hides the recording sign
    // and changes the button's picture to match.
    onClick(recordSwitchBtnObj, 0, [this](Node&) {
        if (!isPlaying) return;
        isOpenRecord = !isOpenRecord;
        if (recordObj) recordObj->setActive(isOpenRecord);
        if (Image* img = switchImg.get()) img->setSprite(isOpenRecord ? onSprite : offSprite);
    });
    // Switches between the child's singing and the teacher's. curPlayMode has to change before the
    // tracks are set, because reseuAudioTrackSlient reads it to decide which of the two sounds.
    onClick(teacherSingButtonObj, 0, [this](Node&) {
        if (!isPlaying) return;
        const bool toTeacher = curPlayMode == PlayMode::Sing;
        curPlayMode = toTeacher ? PlayMode::TeacherDemo : PlayMode::Sing;
        if (Image* img = teacherSingButtonImg.get()) img->setSprite(toTeacher ? offSingSprite : onSingSprite);
        if (MusicalNotationGameLayer* l = layer()) l->isTeacherSing = toTeacher;
        reseuAudioTrackSlient();
    });
    // ResultData is one shared object, so these callbacks replace the ones set before. The next
    // and again buttons first bring the stave back from the result to its place in the game.
    ResultData& results = ResultData::Instance();
    results.playNextButtonCallback = bind(this, [this] {
        stavesBack();
        GameResultInfo notice;
        notice.mode = 5;
        notice.integral = 3;
        notice.showIntegralTime = -1;
        notice.isPostToServer = false;
        // The run's result went already: this only tells the host to go on.
        ::pellomar::GameResult next(ResultChannel::Numbers);
        next.info = std::move(notice);
        goOn(std::move(next));
        AudioManager::Instance()->StopMp3();
    });
    results.shareButtonCallBack = bind(this, [this] {
        AudioManager::Instance()->StopMp3();
        recording.OnShareBtnClick();
    });
    results.playAgainButtonCallback = bind(this, [this] {
        stavesBack();
        if (onReplayCallback) onReplayCallback();
        AudioManager::Instance()->StopMp3();
    });
    results.playBackMusicButtonCallBack = bind(this, [this] {
        // Without a recorded sound file the button does nothing, not even the notice.
        if (mp3FilePath.empty()) return;
        PanelManager::Instance().ShowToast(1, "播放中");
        AudioManager::Instance()->PlayMp3(mp3FilePath, {}, {}, 1);
    });
}

// On a later showing the run's state is reset and, off the stage, audio processing starts again.
// The first showing skips both, as InitData has its own set-up. Score and end flag are cleared on
// both.
void SingFruitGameLayer::onEnabled() {
    LittleGameBase::onEnabled();
    if (!isFollowSing) {
        ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
        isRecordingAPIAvailable = kit.isRecordingAvailable();
        kit.initialise();
    }
    if (!isFirstEnter) {
        ResetData();
        if (!inStage())
            if (MusicalNotationGamePractice* p = mnPractice.get()) p->startAudioProcess();
        beatRenderIdList_changeColor.clear();
    }
    isFirstEnter = false;
    score = 0;
    isGameEnd = false;
}

void SingFruitGameLayer::onFirstFrame() {
    LittleGameBase::onFirstFrame();
    // On the stage and in a challenge the host's own layers sort over the background.
    if (Canvas* canvas = bgCanvas.get(); canvas && (isEnterStageShow || LoadNextGameData::isChallenge))
        canvas->overrideSorting = false;
    setRecognizeMode();
    // Only the key's presence is tested, so it is written the first time and left alone
    // afterwards.
    if (!Settings::shared().has(kFirstEnterKey)) Settings::shared().setInt(kFirstEnterKey, 1);
    if (inStage()) {
        if (recordSwitchBtnObj) recordSwitchBtnObj->setActive(false);
    } else {
        isOpenRecord = true;
        PlayGuideVideo();
    }
    playGameCallBack = bind(this, &SingFruitGameLayer::PlayGame);
    // On the stage the clock stands lower with the score (placed before it was drawn: `layoutBeside`), and the
    // points stand in the middle of the top, clear of the stage's camera picture in its left corner.
    if (isEnterStageShow) {
        if (Node* timer = timerBG.get())
            if (RectTransform* rt = RectTransform::of(*timer)) rt->setAnchoredPosition({rt->anchoredPosition().x, kStageTimerY});
        if (Node* badge = scoreBadge.get())
            if (RectTransform* rt = RectTransform::of(*badge)) rt->setAnchoredPosition({0, rt->anchoredPosition().y});
    }
}

// Leaves the recording kit and cancels the pending finish and the result timer first, so that
// neither fires for a game no longer on screen. The takes are removed after that.
void SingFruitGameLayer::onDisabled() {
    recording.leaveKit();
    takeFinish_.cancel();
    Timer::DelTimer("result");
    if (!isFollowSing || isShowNewResult) {
        if (!inStage() && isHaveRecord && ScreenRecordingKit::Instance().isRecording()) PauseRecording();
        // In a challenge the video file outlives the game, here and in onDestroyed; in other runs
        // it is deleted.
        if (!LoadNextGameData::isChallenge) deleteRecordVideoFile();
        voice_.discard();
    }
    if (pianoResultObj) PanelManager::Instance().ClosePanel("PianoResultRankPanel");
    SetBackObj(false);
    LittleGameBase::onDisabled();
}

void SingFruitGameLayer::onDestroyed() {
    stopVideoProcess();
    if (!LoadNextGameData::isChallenge) deleteRecordVideoFile();
    voice_.discard();
    voice_.release();
    // A newer game may already have put itself here in its onCreated. Only the game that is still
    // the registered one clears the pointer.
    if (singFruitGameLayer.get() == this) singFruitGameLayer = Ref<SingFruitGameLayer>();
    LittleGameBase::onDestroyed();
}

// ---- The material.

void SingFruitGameLayer::InitData(const JsonNode& node_) {
    // isPlaySecond lasts for one call. Unset, playTimes goes back to 0 and the material's mode is
    // used. Set with playTimes at 1, the drawing mode is left alone. Set with playTimes at 2,
    // which has just been turned into 0, the material's mode is used again. Runs in several parts
    // skip all this.
    if (playTimesMode != PlayTimesMode::moreTimesMode) {
        if (playTimes == 2) playTimes = 0;
        MusicalNotationGameLayer* l = layer();
        if (!isPlaySecond) {
            playTimes = 0;
            if (l) l->isGameMode = _curGameMode == 0;
        } else if (playTimes != 0) {
            // The announcement chose how the second play is drawn.
            isPlaySecond = false;
        } else {
            if (l) l->isGameMode = _curGameMode == 0;
            isPlaySecond = false;
        }
    }
    if (bgMaskObj) bgMaskObj->setActive(false);
    const std::string text = node_.dump();
    // The whole material is compared as text, so one changed field is enough for a full reload.
    if (!curJsonNodeStr.empty() && curJsonNodeStr == text) {
        // The same data again: the score stays loaded, only the play starts over.
        if (MusicalNotationGamePractice* p = mnPractice.get()) p->Reset();
        // The teacher's share of the judging belongs to one run and is cleared whenever the
        // practice is reset, here and in OnDrawStaveUI. Left over, it would be counted against the
        // next run.
        teacherJudged_ = {};
        if (MusicalNotationGameLayer* l = layer()) l->ReloadStave();
        ResetData();
    } else {
        curJsonNodeStr = text;
        const JsonNode& game = node_["game_data"][0];
        const JsonNode& material = game["material_data"][0];
        if (!game.isObject() || !material.isObject()) {
            // Nothing to sing and no consent answer could reach the game: the demo score plays without recording.
            log("没有素材：不录像，唱示范曲");
            isHaveRecordemporary = isHaveRecord = false;
        }
        readMaterial(game, material);
        OnDrawStaveUI();
        // The flag lets the voice recorder be made once, however many materials follow.
        if (!inStage() && !enableAudioRecord) {
            enableAudioRecord = true;
            if (!isFollowSing || isShowNewResult) voice_.create();
        }
    }
    // On the stage the consent callbacks are set without joining the recording kit. Elsewhere the
    // game joins it only when recording is wanted and no separate video is needed.
    if (isEnterStageShow) {
        OnThinkAgainCallBack = bind(this, &SingFruitGameLayer::OnThinkAgainCall);
        OnRecordBeginCallBack = bind(this, &SingFruitGameLayer::OnRecordBeginCall);
    } else if (!isNeedAloneVideo && isHaveRecord) {
        recording.joinKit(bind(this, &SingFruitGameLayer::DidRecordingStateChange));
        OnThinkAgainCallBack = bind(this, &SingFruitGameLayer::OnThinkAgainCall);
        OnRecordBeginCallBack = bind(this, &SingFruitGameLayer::OnRecordBeginCall);
    }
    // Comes after the drawing, because it hides or shows parts of a stave that has to exist by
    // then. It also runs for repeated data, where ReloadStave has just renewed the stave.
    showStave();
    InitDemoVideo(demoVideoUrl);
}

// Copies the material into the fields that the drawing, the recording and the result read later.
// It must finish before OnDrawStaveUI, which takes its paths, widths, modes and video state from
// these fields.
void SingFruitGameLayer::readMaterial(const JsonNode& game, const JsonNode& m) {
    recording.score_id = std::to_string(material_id);
    recording.lessonId = std::to_string(lesson_id);
    // Kept whole, because DealGameData reads the run's parts from it long after this call.
    moreTimesJsonNode = m;
    if (const std::string bg = game["bgImg"].asString(); !bg.empty())
        MaterialMedia::picture(MaterialMedia::source(bg), bind(this, [this](std::shared_ptr<Sprite> picture) {
                                   Image* img = bgImg.get();
                                   if (!img || !picture) return;
                                   // A backdrop of the game's own keeps its own shape.
                                   const Rect r = picture->rect();
                                   if (auto* fitter = img->node().get<AspectRatioFitter>(); fitter && r.height > 0) {
                                       fitter->aspectRatio = r.width / r.height;
                                       fitter->apply();
                                   }
                                   img->setSprite(std::move(picture));
                               }));
    guideVideoUrl = m["video_url"].asString();
    restImgUrl = m["rest_image_url"].asString();
    teacherHeadUrl = m["teacher_head_url"].asString();
    loadHeads();
    qvtUrlPath = m["qvt"].asString();
    mp3UrlPath = m["bgMusic"].asString();
    isShowAddLine = m["isDrawLinePos"].asBool();
    teacherDemoMp3UrlPath = m["teacherDemoBgMusic"].asString();
    // Given in percent and kept as a share: 80 becomes 0.8.
    passRate = m["passrate"].asFloat() / 100;
    notPassAudioUrl = m["not_pass_audio_url"].asString();
    passAudioUrl = m["pass_url"].asString();
    isFollowSing = m["is_follow_sing"].asBool();
    isShowStave = m["is_show_stave"].asBool();
    isShowMeasurelLine = m["is_show_Measure_line"].asBool();
    isChick = m["is_chick"].asBool();
    // A 0 asks for no recording, whatever the lenient flag would make of it.
    isHaveRecordemporary = fruit::recordWanted(m["is_have_record"]);
    beatNoteWidth = m["beat_note_width"].asFloat();
    cursorOffset = m["cursor_offset"].asFloat();
    // The cursor's node moves only when the material gives an offset. The default is filled in
    // further down, after this, and serves the score's layout alone.
    if (cursorOffset != 0)
        if (Node* c = cursorObj.get())
            if (RectTransform* rt = RectTransform::of(*c)) rt->setAnchoredPosition({cursorOffset, rt->anchoredPosition().y});
    mode = m["mode"].asInt();
    moreTimes = m["more_times"].asInt();
    playTimesMode = moreTimes == 1 ? PlayTimesMode::moreTimesMode : PlayTimesMode::none;
    _curGameMode = m["cur_game_mode"].asInt();
    // Here, as for the note tails and the fruits below, the material's 0 means yes and other
    // numbers mean no.
    curGameMode = _curGameMode == 0;
    lyricsPosY = m["lyrics_posY"].asFloat();
    demoVideoUrl = m["demo_video_url"].asString();
    isDrawNoteTail = m["is_draw_note_tail"].asInt() == 0;
    isShowFruit = m["is_show_fruit"].asInt() == 0;
    const std::string teacherVideo = m["teacher_demo_video"].asString();
    if (teacherVideo.empty()) {
        if (bitVideoPlayerObj) bitVideoPlayerObj->setActive(false);
        hasVideo = false;
    } else {
        if (bitVideoPlayerObj) bitVideoPlayerObj->setActive(true);
        // This settles hasVideo, on which the later layout of stave, background and badges
        // depends.
        InitVideoPath(lessonPath(teacherVideo, true));
    }
    const fruit::SingLayout strips = fruit::singLayout(!teacherVideo.empty(), PlatformUtil::isIpad());
    sectionBgHeigh = strips.stripHeight;
    sectionBgPosY = strips.stripY;
    // Pairs the two lists into ranges of beats. A start without an end is left out and counted, so
    // the lesson still runs with the pairs that are whole.
    follow_ = fruit::followRanges(m["startNoteIndexArr"], m["endNoteIndexArr"]);
    if (follow_.unmatched > 0)
        logError("SingFruitGameLayer: " + std::to_string(follow_.unmatched) + " follow starts have no end; left out");
    hideNoteIndexDic.clear();
    // The map serves as a set: the key is the hidden beat's index and the 1 has no meaning of its
    // own. Duplicates fall together.
    for (const JsonNode& hidden : m["hideNoteIndexArr"].items()) hideNoteIndexDic[hidden.asInt()] = 1;
    if (course_type == 1) isTrialClass = true;
    if (isTrialClass) InitSprites();

    ruleControl.setJsonNode(m);
    curPlayMode = PlayMode::Sing;
    isShowNewResult = true;
    // A width of 0 would leave the notes no room, so 0 is taken as not given.
    if (beatNoteWidth == 0) beatNoteWidth = kDefaultNoteWidth;
    if (cursorOffset == 0) cursorOffset = kDefaultCursorOffset;
    // isHaveRecord is the working copy for the run. The material's wish stays in
    // isHaveRecordemporary, from which ResetData restores it.
    isHaveRecord = isHaveRecordemporary;
    hasBackAudioFile = !teacherDemoMp3UrlPath.empty();
    if (teacherSingButtonObj) teacherSingButtonObj->setActive(hasBackAudioFile);
    if (chickObj) chickObj->setActive(isChick);
    if (topTipObj) topTipObj->setActive(false);
    if (isFollowSing) {
        if (recordObj) recordObj->setActive(false);
        // In a lesson of sections the strips say who sings: the cursor gives way to them.
        haveSectionTip = isSection == 1;
        showUiType = haveSectionTip ? ShowUIType::sectionBgTip : ShowUIType::none;
        if (cursorObj) cursorObj->setActive(!haveSectionTip);
    } else {
        if (recordObj) recordObj->setActive(isHaveRecord);
        haveSectionTip = false;
        showUiType = ShowUIType::none;
    }
    if (recordSwitchBtnObj) recordSwitchBtnObj->setActive(false);
    if (inStage()) {
        if (recordObj) recordObj->setActive(false);
    } else if (!isFollowSing && isHaveRecord && !isInitVideoProcess) {
        isInitVideoProcess = true;
        createVideoProcess();
    }
    SetBaseGameCtrlObj(false);
    SetBackObj(false);
}

// Builds the playable score. The layout and the callbacks come first, then the score is read, then
// the sound tracks are added, and last come the things that need the finished score, such as
// heights, the child's beats, the strips and the background.
void SingFruitGameLayer::OnDrawStaveUI() {
    _qvtPath = localPath(qvtUrlPath);
    _mp3Path = localPath(mp3UrlPath);
    _teacherDemoMp3Path = localPath(teacherDemoMp3UrlPath);
    MusicalNotationGamePractice* p = mnPractice.get();
    MusicalNotationGameLayer* l = layer();
    if (!p || !l) return;
    // The first part is dealt before initUI, which needs its game mode. Its speed and music wait
    // until the score is read, since the speed is worked out from the score's own tempo.
    if (playTimesMode == PlayTimesMode::moreTimesMode) DealGameData(0, 0, 0);
    // Sets lineSpaceHeight, which initUI takes below, so the order of the two matters.
    layoutBeside(*l);
    if (isCustomCursor == 1) {
        l->SetCursorNodeSprite(cursorSprite, Color{1, 1, 1, 1}, true);
        if (Node* c = l->GetCursorNode())
            if (RectTransform* rt = RectTransform::of(*c)) rt->setSizeDelta({rt->sizeDelta().x, kCustomCursorHeight});
    } else {
        l->SetCursorNodeSprite(nullptr, UtilTools::hexToColor(kCursorColor), false);
    }
    l->splitWidth = isSection == 1 ? 3 : 1;
    p->initUI(beatNoteWidth, lineSpaceHeight, kTrackSpace, 0, false, cursorOffset, curGameMode, isDrawNoteTail,
              haveSectionTip);
    // Each of these callbacks holds a Ref to the game and tests it first, because the practice may
    // still call when the game is gone.
    p->onGameAudioCallBackEvent = [alive = Ref<SingFruitGameLayer>(this)](int status, int beatIndex) {
        if (alive) alive->onGameAudioCallBackEvent(status, beatIndex);
    };
    p->OnCombineBeatCollisionEvent = [alive = Ref<SingFruitGameLayer>(this)](float x,
                                                                             const std::map<int, BeatRender>& beats) {
        if (alive) alive->OnBeatCollisionEvent(x, beats);
    };
    p->onGameOverEvent = [alive = Ref<SingFruitGameLayer>(this)](const GameScore& s) {
        if (alive) alive->OnGameOver(s);
    };
    // The scorer judges every beat; the child's share leaves out the ones the teacher sings.
    p->onGameAudioTrackCallBackEvent = [alive = Ref<SingFruitGameLayer>(this)](int status, int beat, int track, int) {
        MusicalNotationGameLayer* l = alive ? alive->layer() : nullptr;
        // Counts only the track being sung and only the beats IsFollow names, with the points the
        // judge would give for that status. These are what the child's result later leaves out.
        if (l && track == l->CurTrackIndex() && alive->IsFollow(beat))
            fruit::bookJudged(alive->teacherJudged_, ScoreJudge::pointsFor(status));
    };
    l->SetDrawPosLine(isShowAddLine);
    // The hooks are in place before initData, so that whatever it draws already goes through the
    // game's own choice of nodes.
    l->IsCreateBeatNodeEvent = bind(this, &SingFruitGameLayer::IsCreateBeatNodeEvent);
    l->IsCreateMeasureNodeEvent = bind(this, &SingFruitGameLayer::IsCreateMeasureNodeEvent);
    l->OnCreateBeatNodeEvent = bind(this, &SingFruitGameLayer::OnCreateBeatNodeEvent);
    l->OnCreateMeasureNodeEvent = bind(this, &SingFruitGameLayer::OnCreateMeasureNodeEvent);
    l->ChangeBeatColorEvent = bind(this, &SingFruitGameLayer::ChangeBeatColor);
    p->setEnableAudioProcess(true);
    p->setEnableMidiPlay(false);
    p->setBackAudioEnable(true);
    // No score, or one that cannot be read: the demo score is sung.
    if (_qvtPath.empty() || !p->initData(_qvtPath)) {
        logError("SingFruitGameLayer: no score at '" + _qvtPath + "'; the demo score is sung");
        p->initData("qvt/demo.qvt");
    }
    p->Reset();
    teacherJudged_ = {};
    if (playTimesMode == PlayTimesMode::moreTimesMode) {
        SetSpeedAndMusic(curSpeed);
    } else {
        p->AddAudioTrackPath(_mp3Path, true);
        // The count before adding is the index the new track will get. With the accompaniment in,
        // it is 1; once the teacher's track is added the count is 2, and track 1 is silenced.
        const int teacherTrack = p->audioTrackCount();
        p->AddAudioTrackPath(_teacherDemoMp3Path, false);
        // Without an accompaniment the teacher's track would move to index 0 and sound: only a track that was
        // added is the teacher's.
        if (p->audioTrackCount() > teacherTrack) AudioProcess::silentTrack(teacherTrack);
        hasBackAudioFile = hasBackAudioFile && p->audioTrackCount() > teacherTrack;
    }
    p->setBackAudioEnable(true);
    l->setEnableScroll(false);
    if (Node* scroll = mnLayerObj ? mnLayerObj->find("scrollViewNode") : nullptr) {
        if (Node* bar = scroll->find("Scrollbar Horizontal")) bar->setActive(false);
        if (Node* bar = scroll->find("Scrollbar Vertical")) bar->setActive(true);
    }
    if (Node* content = l->GetcontentNode())
        if (RectTransform* rt = RectTransform::of(*content)) contentHeight = rt->rect().height;
    if (Node* part = l->GetPart1ContentNode())
        if (RectTransform* rt = RectTransform::of(*part)) part1ContentNodeHeight = rt->anchoredPosition().y;
    if (Node* part = l->GetPart2ContentNode())
        if (RectTransform* rt = RectTransform::of(*part)) part2ContentNodeHeight = rt->anchoredPosition().y;
    l->setLyricsOffset(lyricsPosY);
    beatRenderIdList_changeColor.clear();
    // Needs a score with at least one track, which both the loaded and the demo score have to
    // provide.
    const TrackRender& track = l->render().trackRenderArr[0];
    // Collects the beats the child sings. If beat 2 is a rest and IsFollow holds for 3 to 5, a
    // score of beats 0 to 5 leaves 0 and 1.
    for (const BeatRender& br : track.beatRenderArr)
        if (!br.isEmpty && !IsFollow(br.beatRenderIndex)) beatRenderIdList_changeColor.push_back(br.beatRenderIndex);
    showSectionStrips(*l);
    fitBackground(*l);
    // Remembered before stavesBack, which passes it on. SetmnPracticeHierarchy takes this very
    // number as the sign that the stave is in its place in the game.
    if (Node* practice = mnPracticeObj.get()) mnPracticeSiblingIndex = practice->siblingIndex();
    stavesBack();
}

void SingFruitGameLayer::loadHeads() {
    // Without a teacher's picture neither head is loaded, the child's included.
    if (teacherHeadUrl.empty()) return;
    MaterialMedia::picture(MaterialMedia::source(teacherHeadUrl), bind(this, [this](std::shared_ptr<Sprite> picture) {
                               if (Image* img = teacherHeadImg.get(); img && picture) img->setSprite(std::move(picture));
                           }));
    if (Image* img = studentHeadImg.get())
        if (const std::string avatar = UserHelper::Instance().getUserAvatar(); !avatar.empty())
            ImageLoader::Instance().LoadImage(avatar, *img, false, {}, true);
}

void SingFruitGameLayer::layoutBeside(MusicalNotationGameLayer& l) {
    if (isEnterStageShow) {
        lineSpaceHeight = kStageLineSpace;
        // The score stands under the stage's own top. The staff is laid out in the view as it will be shown, so
        // the top is set before it is drawn.
        if (Node* practice = mnPracticeObj.get())
            if (RectTransform* rt = RectTransform::of(*practice)) rt->setOffsetMax({rt->offsetMax().x, -kStageTop});
        // A negative padding widens the clip beyond the view instead of narrowing it.
        if (auto* clip = l.node().get<RectMask2D>()) clip->padding.y = clip->padding.w = -kClipReach;
        // The volume column, as tall as off the stage, rises to keep its microphone above the screen's foot.
        if (Node* cursor = cursorObj.get())
            if (RectTransform* rt = RectTransform::of(*cursor); rt && !stageCursorRaised_) {
                rt->setAnchoredPosition(rt->anchoredPosition() + glm::vec2{0, kStageCursorRise});
                stageCursorRaised_ = true;
            }
        return;
    }
    const fruit::SingLayout beside = fruit::singLayout(hasVideo, PlatformUtil::isIpad());
    lineSpaceHeight = beside.lineSpace;
    if (CountDownPanel* count = _countDownPanel.get()) {
        if (beside.video) count->placeNumber(kCountDownBesideVideoAt, kCountDownBesideVideoScale);
        else count->placeNumber(kCountDownAt);
    }
    // Beside the teacher's video the view's foot stands on the video, which the notes must not cover.
    // The clef reaches above the layer's top: the clip lets it.
    if (auto* clip = l.node().get<RectMask2D>()) {
        clip->padding.y = beside.video ? 0 : -kClipReach;
        clip->padding.w = -kClipReach;
    }
    if (Image* column = columnImg.get())
        if (Node* holder = column->node().parent())
            if (RectTransform* rt = RectTransform::of(*holder); rt && columnFullHeight > 0)
                rt->setSizeDelta({rt->sizeDelta().x, columnFullHeight * beside.columnShare});
    if (Node* c = l.GetCursorNode())
        if (RectTransform* rt = RectTransform::of(*c)) rt->setAnchoredPosition({rt->anchoredPosition().x, beside.cursorY});
    l.splitHeight = hasVideo ? sectionBgHeigh : 0;
    l.isHaveVideo = hasVideo;
    // Only stored here. They take effect when stavesBack runs at the end of OnDrawStaveUI.
    practiceRise = beside.practiceRise;
    practiceScale = beside.practiceScale;
}

void SingFruitGameLayer::showSectionStrips(MusicalNotationGameLayer& l) {
    if (follow_.empty() || showUiType != ShowUIType::sectionBgTip) return;
    SectionBgTip& tip = l.sectionBgTip;
    // The tip belongs to the layer and outlives a drawing, so the ranges of the last material are
    // removed first. The two lists run side by side: entry i of one belongs to entry i of the
    // other.
    tip.startBeatIndexArr.clear();
    tip.endBeatIndexArr.clear();
    for (const auto& [start, end] : follow_.ranges) {
        tip.startBeatIndexArr.push_back(start);
        tip.endBeatIndexArr.push_back(end);
    }
    tip.studentSectionBgSprite = studentSectionBgTipImg;
    tip.teacherSectionBgSprite = teacherSectionBgTipImg;
    tip.bgHeigth = sectionBgHeigh;
    tip.posY = sectionBgPosY;
    tip.isHaveVideo = hasVideo;
    tip.teacherHeadUrl = teacherHeadUrl.empty() ? std::string() : MaterialMedia::source(teacherHeadUrl);
    tip.sectionHeadImg = sectionHeadImg;
    l.setSectionBgTip(tip);
}

void SingFruitGameLayer::fitBackground(MusicalNotationGameLayer& l) {
    const fruit::SingLayout beside = fruit::singLayout(hasVideo, PlatformUtil::isIpad());
    Node* bg = bgImgObj.get();
    RectTransform* rt = bg ? RectTransform::of(*bg) : nullptr;
    if (!rt) return;
    // Set without a video too, so that a background raised for an earlier lesson comes back down.
    rt->setOffsetMin({rt->offsetMin().x, beside.bgBottom});
    if (!hasVideo) return;
    // Comes after the material's own lyrics offset was set and overrides it, but only when the
    // layout names one.
    if (beside.lyricsOffset != 0) l.setLyricsOffset(beside.lyricsOffset);
    placeBesideVideo();
    // The teacher's video fills the strip of screen the stave leaves under it.
    if (AspectRatioFitter* fitter = aspectRatioFitter.get(); fitter && beside.bgBottom > 0)
        if (const RectTransform* screen = RectTransform::of(node()))
            if (screen->rect().width > 0) {
                // A screen 1600 wide over a strip 400 high gives a ratio of 4. The tests above
                // keep a strip or a screen of no size from giving a useless ratio.
                fitter->aspectRatio = screen->rect().width / beside.bgBottom;
                fitter->apply();
            }
}

void SingFruitGameLayer::placeBesideVideo() {
    // The points and the round's count stand in the band's left and right, beside the teacher, and the
    // teacher-sings button under the count: the top row then has only the way back and the pause, and the stave has
    // the room under them. They move into the band, which is drawn over the stave.
    Node* band = bitVideoPlayerObj.get();
    if (!band) return;
    // Side 0 is the band's left edge and 1 its right, and the inset turns its sign to match: 186
    // or -186. The places are set outright and not added to, so running this for each drawing does
    // not move the badges further.
    const auto place = [band](Node* n, float side, float rise) {
        if (!n) return;
        n->setParent(band, false);
        if (RectTransform* rt = RectTransform::of(*n)) {
            rt->setAnchors({side, 0.5f}, {side, 0.5f});
            rt->setPivot({0.5f, 0.5f});
            rt->setAnchoredPosition({side == 0 ? kBesideVideoSide : -kBesideVideoSide, rise});
        }
    };
    // The points stand at mid-height on the left. On the right the clock is 70 above the middle
    // and the button 70 below it, which sets them 140 apart.
    place(scoreBadge.get(), 0, 0);
    place(timerBG.get(), 1, kBesideVideoRow);
    place(teacherSingButtonObj.get(), 1, -kBesideVideoRow);
}

// The layer's calls take what to hide, so the flags are turned round. With the stave off and the
// measure lines on, staff, key and time signature vanish while the bar lines stay.
void SingFruitGameLayer::showStave() {
    MusicalNotationGameLayer* l = layer();
    if (!l) return;
    l->hiddenStringNode(!isShowStave);
    l->hiddenMeasureKeyAndTimeNode(!isShowStave);
    l->hiddenMeasureNode(false);
    l->hiddenMeasureSplitNode(!(isShowStave || isShowMeasurelLine));
}

// Enters one part of a run. A listening part plays its sound and moves on by itself; a singing
// part sets the teacher's track, music, mode and speed. An index outside the list is logged and
// changes nothing, and a part of another mode sets no music.
void SingFruitGameLayer::DealGameData(int index, int, int) {
    const JsonNode& parts = moreTimesJsonNode["parts"];
    if (index < 0 || static_cast<std::size_t>(index) >= parts.size()) {
        logError("SingFruitGameLayer: no part " + std::to_string(index));
        return;
    }
    const JsonNode& part = parts[static_cast<std::size_t>(index)];
    ruleControl.curModeIndex = index;
    mode = part["mode"].asInt();
    currentModeIndex = index;
    curMode = mode;
    awaitingListen = mode == kListenPart;
    if (mode == kListenPart) {
        nextIndex = part["next"][0]["index"].asInt();
        listening_ = AudioManager::Instance()->PlayMp3(localPath(part["audio_url"].asString()), {}, bind(this, [this] {
            awaitingListen = false;
            // The next part is dealt before the replay is asked for, so the replay starts with
            // that part's settings. Listening parts can follow one another this way, each waiting
            // for its own sound to end.
            DealGameData(nextIndex, 0, 0);
            if (onReplayCallback) onReplayCallback();
        }));
        return;
    }
    if (mode != kSingPart) return;
    const JsonNode& d = part["data"];
    teacherDemoMp3UrlPath = d["teacherDemoBgMusic"].asString();
    hasBackAudioFile = !teacherDemoMp3UrlPath.empty();
    if (teacherSingButtonObj) teacherSingButtonObj->setActive(hasBackAudioFile);
    if (hasBackAudioFile) _teacherDemoMp3Path = localPath(teacherDemoMp3UrlPath);
    const std::string slow = d["slow_bgMusic"].asString();
    // A part without slow music keeps the music, speed and game mode of the part before it.
    if (slow.empty()) return;
    bgMusicPath = localPath(slow);
    curGameMode = d["is_game_mode"].asInt() == 0;
    if (MusicalNotationGameLayer* l = layer()) l->isGameMode = curGameMode;
    curSpeed = d["temp"].asFloat();
    curPlayMode = PlayMode::Sing;
    // Part 0 is dealt while the score is still unread, so OnDrawStaveUI applies its speed and
    // music afterwards. Later parts find the score loaded and apply them here.
    if (index > 0) SetSpeedAndMusic(curSpeed);
}

void SingFruitGameLayer::SetSpeedAndMusic(float speed) {
    MusicalNotationGameLayer* l = layer();
    if (!l) return;
    const TrackRender& track = l->render().trackRenderArr[0];
    // The tempo of the first measure stands for the whole score. A track without measures passes 0
    // on to partSpeed.
    const int tempo = track.measureRenderArr.empty() ? 0 : track.measureRenderArr[0].tempo;
    if (!bgMusicPath.empty()) SetBgMusic(bgMusicPath, _teacherDemoMp3Path);
    l->setSpeed(fruit::partSpeed(speed, tempo));
}

void SingFruitGameLayer::SetBgMusic(const std::string& bgMusic, const std::string& teacherDemoMusic) {
    MusicalNotationGamePractice* p = mnPractice.get();
    if (!p) return;
    // The old tracks go first, so that the music is index 0 and the teacher index 1 again, the
    // order reseuAudioTrackSlient counts on.
    p->ClearAudioTracks();
    p->AddAudioTrackPath(bgMusic, false);
    const int teacherTrack = p->audioTrackCount();
    p->AddAudioTrackPath(teacherDemoMusic, false);
    if (p->audioTrackCount() > teacherTrack) AudioProcess::silentTrack(teacherTrack);
}

// Puts the stave in its place in the game or, for another index than the remembered one, on the
// result. In the game it does not scroll and keeps its old place among its siblings; on the result
// it scrolls, lies last and has no cursor.
void SingFruitGameLayer::SetmnPracticeHierarchy(int hierarchy, float practiceTop, float scale, Node* parent) {
    Node* practice = mnPracticeObj.get();
    MusicalNotationGameLayer* l = layer();
    if (!practice || !parent) return;
    practice->setParent(parent, false);
    RectTransform* rt = RectTransform::of(*practice);
    // The foot is read once, before the line below changes it. Read anew each time, a rise of 200
    // would be 400 after the second call.
    if (rt && practiceBottom == kNotRead) practiceBottom = rt->offsetMin().y;
    // In its place the stave rises over the teacher's video, its top passing above the screen's; on the result it
    // has the screen.
    const float rise = hierarchy == mnPracticeSiblingIndex ? practiceRise : 0;
    if (rt) rt->setOffsetMin({rt->offsetMin().x, practiceBottom + rise});
    if (hierarchy == mnPracticeSiblingIndex) {
        if (l) l->setEnableScroll(false);
        // The practice's own cursor stays hidden when the lesson brings its own cursor, has a
        // video or is sung in sections.
        if (cursorObj) cursorObj->setActive(!(isCustomCursor == 1 || hasVideo || isSection == 1));
        practice->setSiblingIndex(hierarchy);
    } else {
        if (l) l->setEnableScroll(true);
        if (cursorObj) cursorObj->setActive(false);
        practice->setAsLastSibling();
    }
    // Top and foot move by the same rise, so the stave shifts without changing its height. On the
    // stage, where nothing sets a rise, the top edge ends at -315.
    if (rt) rt->setOffsetMax({rt->offsetMax().x, -practiceTop + rise});
    const float shown = hierarchy == mnPracticeSiblingIndex ? scale * practiceScale : scale;
    practice->transform().setLocalScale({shown, shown, 1});
}

void SingFruitGameLayer::stavesBack() {
    SetmnPracticeHierarchy(mnPracticeSiblingIndex, isEnterStageShow ? kStageTop : 0, 1, bgImgObj.get());
}

// Returns the state, labels and videos to the start of a run but keeps the loaded score. InitData
// calls it for repeated data and onEnabled when the game is shown again.
void SingFruitGameLayer::ResetData() {
    if (CountDownPanel* c = _countDownPanel.get()) c->Reset();
    currentPitch = 0;
    isFollowNote = isGameEnd = isPlaying = isPlayGame = false;
    resultShown_ = false;
    if (Node* chick = chickObj.get())
        if (RectTransform* rt = RectTransform::of(*chick)) rt->setAnchoredPosition({rt->anchoredPosition().x, kChickRest});
    AudioProcess::enableRecordVolumeCal(0);
    SetBaseGameCtrlObj(false);
    SetBackObj(false);
    pianoResultObj = Ref<Node>();
    isHaveRecord = isHaveRecordemporary;
    if (Image* img = teacherSingButtonImg.get()) img->setSprite(onSingSprite);
    // Set before the tracks are chosen two lines on, because the choice follows this mode: each
    // run starts with the accompaniment sounding and the teacher silent.
    curPlayMode = PlayMode::Sing;
    if (MusicalNotationGameLayer* l = layer()) l->isTeacherSing = false;
    reseuAudioTrackSlient();
    // In a follow-sing lesson the recording flags and the video file are left alone.
    if (!isFollowSing) {
        recording.clearFlags();
        isVideoRecording = false;
        deleteRecordVideoFile();
    }
    if (resultObj) resultObj->setActive(false);
    if (scoreText) scoreText->setText("0");
    ResetBitVideo();
    ResetDemoVideo();
}

// Makes one of two tracks sound: 0 is the accompaniment and 1 the teacher. With fewer than two
// tracks, or no teacher's sound, nothing is touched, since silencing track 0 would leave the song
// without music.
void SingFruitGameLayer::reseuAudioTrackSlient() {
    MusicalNotationGamePractice* p = mnPractice.get();
    if (!hasBackAudioFile || !p || p->audioTrackCount() < 2) return;
    const bool teacher = curPlayMode == PlayMode::TeacherDemo;
    p->TurnAudioTrackOn(0, !teacher);
    p->TurnAudioTrackOn(1, teacher);
}

void SingFruitGameLayer::PlayGuideVideo() {
    if (guideVideoUrl.empty()) return;
    // The game and its sound are stopped before the panel opens, so that the two are not heard
    // together. With no guide video the method returns earlier and neither callback is run.
    BranchPause();
    AudioManager::Instance()->StopMp3();
    if (OnVideoStartBackCall) OnVideoStartBackCall();
    ValueEntries table{{"video_url", Value(lessonPath(guideVideoUrl, true))},
                       {"is_advertising", Value(true)},
                       {"advertising_type", Value(2)},
                       {"skipbtn_type", Value(3)},
                       {"onBackCall", Value(scriptCallable(
                                          [alive = Ref<SingFruitGameLayer>(this)](std::span<const Value>) {
                                              // The panel may close after the game has gone, so
                                              // the Ref is tested before the host's callback is
                                              // used.
                                              if (alive && alive->OnGuideVideoCallBack) alive->OnGuideVideoCallBack();
                                              return Value();
                                          },
                                          "SingFruitGuideBack"))}};
    PanelManager::Instance().ShowPanel("PlayVideoPanel", &node(), Value(std::move(table)));
}

void SingFruitGameLayer::OnBackClick() { backToHost(); }

// Puts the layer back to the mode the material asked for, whatever a part of the run or a second
// play has made of it since.
void SingFruitGameLayer::SetGameMode() {
    if (MusicalNotationGameLayer* l = layer()) l->isGameMode = _curGameMode == 0;
}

// ---- Videos.

void SingFruitGameLayer::InitDemoVideo(const std::string& url) {
    Node* holder = demoVideoObj.get();
    // The player is part of the scene whether or not the lesson has a video. Without an address
    // only its holder is hidden, which is why the methods below test the address as well as the
    // player.
    if (url.empty()) {
        if (holder) holder->setActive(false);
        return;
    }
    if (holder) holder->setActive(true);
    if (MediaPlayer* player = demoVideoMediaPlayer.get()) player->open(MaterialMedia::source(url), false);
}

void SingFruitGameLayer::PlayDemoVideo() {
    if (MediaPlayer* player = demoVideoMediaPlayer.get(); player && !demoVideoUrl.empty()) player->play();
}

void SingFruitGameLayer::PauseDemoVideo() {
    if (MediaPlayer* player = demoVideoMediaPlayer.get(); player && !demoVideoUrl.empty()) player->pause();
}

void SingFruitGameLayer::ResetDemoVideo() {
    if (MediaPlayer* player = demoVideoMediaPlayer.get(); player && !demoVideoUrl.empty()) {
        player->pause();
        player->seek(0);
    }
}

void SingFruitGameLayer::InitVideoPath(const std::string& path) {
    std::error_code ec;
    // The video counts only if its file is really there. The error code form makes an unreadable
    // path count as no video instead of throwing.
    hasVideo = !path.empty() && std::filesystem::is_regular_file(path, ec);
    MediaPlayer* player = bitVideoPlayer.get();
    if (!player) return;
    // The teacher is seen, not heard: the teacher's track sings.
    player->setMuted(true);
    if (!hasVideo) return;
    player->open(path, false);
    // The video starts at videoOffsetTime, not at zero. ResetBitVideo goes back to the same point,
    // so that a replay lines up with the song as the first play did.
    player->seek(static_cast<std::int64_t>(videoOffsetTime));
}

void SingFruitGameLayer::PlayBitVideo() {
    if (MediaPlayer* player = bitVideoPlayer.get(); player && hasVideo) player->play();
}

void SingFruitGameLayer::PauseBitVideo() {
    if (MediaPlayer* player = bitVideoPlayer.get(); player && hasVideo) player->pause();
}

void SingFruitGameLayer::ResetBitVideo() {
    if (MediaPlayer* player = bitVideoPlayer.get(); player && hasVideo) {
        player->pause();
        player->seek(static_cast<std::int64_t>(videoOffsetTime));
    }
}

} // namespace pellomar
