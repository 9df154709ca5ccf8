/*
 * Drives the play-along games from the lesson's material to the notice that the child leaves.
 * `InitData` reads the material, `DealGameData` starts one part by its mode, and a part with a
 * score goes through `InitUI` and `CountDownEnd` to the count-down, whose end calls `Play`. One
 * class serves an older and a newer game, told apart by `look_.newer`: the older one starts and
 * stops on `isGamePlay`, the newer one on `isPause`. The audio callback switch, the tuner and
 * `isGameOver` are shared beyond one game, so leaving puts them back.
 */
#include "games/piano/playalong/play_along_game.h"

#include "core/audio/audio_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/timing/timer.h"
#include "engines/audio/audio_process.h"
#include "engines/audio/audio_tune_manager.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/piano/keyboard_manager.h"
#include "games/piano/playalong/piano_game_end.h"
#include "games/piano/playalong/piano_game_scene.h"
#include "games/piano/playalong/play_along_nodes.h"
#include "games/piano/playalong/play_along_recording.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "platform/video/video_display.h"
#include "ui/tools/ui_manager.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr const char* kFruitMonster = "GRhythm_RhythmFruitGame/Prefabs/RhythmFruitGame/RhythmFruitGameMonster";
constexpr const char* kFruitMonsterPool = "FruitGameMonster";
constexpr const char* kUploadingProgress = "recording/uploading_progress.lua";
constexpr int kCountDownSeconds = 3;
constexpr float kHintSeconds = 0.35f;
constexpr float kMiddleCWait = 0.6f;
constexpr int kMiddleC = 60;
// Fourteen white keys from index 16 show 16 to 29, the window that `OnGameKeyDown` moves when a
// note lies outside it.
constexpr int kFirstWhite = 16, kWhiteCount = 14;
constexpr float kSwitchPianoX = -68.5f, kSwitchKeyboardX = 68.5f;
// The grand staff's fixed layout.
constexpr float kGrandNoteWidth = 38, kGrandLineSpace = 16, kGrandTrackSpace = 150;
constexpr float kSingleLyricsOffset = -15;

using play_along::imageOf;
using play_along::show;
// An empty sprite leaves the picture as it is, so a theme that lacks one keeps what was shown
// before.
void setSprite(Image* image, const std::shared_ptr<Sprite>& sprite) {
    if (image && sprite) image->setSprite(sprite);
}
// The parent changes first, since the scale, position and anchors that follow are relative to it.
// Anchors at both corners with zero offsets make the child fill its parent and follow its size; a
// node without a `RectTransform` only gets the scale and the position.
void stretchInto(Node& child, Node& parent, float scale) {
    child.setParent(&parent, false);
    child.transform().setLocalScale({scale, scale, 1});
    child.transform().setLocalPosition({0, 0, 0});
    if (RectTransform* r = RectTransform::of(child)) {
        r->setAnchors({0, 0}, {1, 1});
        r->setOffsetMin({0, 0});
        r->setOffsetMax({0, 0});
    }
}
} // namespace

void PianoPlayAlongGame::describe(Type<PianoPlayAlongGame>& type) {
    // The strings are the names under which fields and methods are looked up, so they must stay
    // when a member is renamed. Two differ from their members: "mnLayer" fills `mnLayerParent`,
    // and "PlayCountDown" runs `startPictureCountDown`.
    type.field("MnLayerMask", &PianoPlayAlongGame::MnLayerMask)
        .field("keyboardManager", &PianoPlayAlongGame::keyboardManager)
        .field("keyborad", &PianoPlayAlongGame::keyborad)
        .field("keyboardMaskObj", &PianoPlayAlongGame::keyboardMaskObj)
        .field("backButton", &PianoPlayAlongGame::backButton)
        .field("pauseButton", &PianoPlayAlongGame::pauseButton)
        .field("againButton", &PianoPlayAlongGame::againButton)
        .field("leftHand", &PianoPlayAlongGame::leftHand)
        .field("bothHands", &PianoPlayAlongGame::bothHands)
        .field("rightHand", &PianoPlayAlongGame::rightHand)
        .field("scoreText", &PianoPlayAlongGame::scoreText)
        .field("gameOverPanel", &PianoPlayAlongGame::gameOverPanel)
        .field("countDownBg", &PianoPlayAlongGame::countDownBg)
        .field("countNum", &PianoPlayAlongGame::countNum)
        .field("countSpriteArr", &PianoPlayAlongGame::countSpriteArr)
        .field("pauseSprite", &PianoPlayAlongGame::pauseSprite)
        .field("spaceMode", &PianoPlayAlongGame::spaceMode)
        .field("maskbgSprite", &PianoPlayAlongGame::maskbgSprite)
        .field("maskPanel", &PianoPlayAlongGame::maskPanel)
        .field("maskPanelBg", &PianoPlayAlongGame::maskPanelBg)
        .field("maskPanelBg1", &PianoPlayAlongGame::maskPanelBg1)
        .field("gameBg", &PianoPlayAlongGame::gameBg)
        .field("pianoBg", &PianoPlayAlongGame::pianoBg)
        .field("slider", &PianoPlayAlongGame::slider)
        .field("sliderBg", &PianoPlayAlongGame::sliderBg)
        .field("pauseBg", &PianoPlayAlongGame::pauseBg)
        .field("resetBg", &PianoPlayAlongGame::resetBg)
        .field("scoreBg", &PianoPlayAlongGame::scoreBg)
        .field("staveLayer", &PianoPlayAlongGame::staveLayer)
        .field("mnLayer", &PianoPlayAlongGame::mnLayerParent)
        .field("staveBackGround", &PianoPlayAlongGame::staveBackGround)
        .field("starposition", &PianoPlayAlongGame::starposition)
        .field("starEndPoint", &PianoPlayAlongGame::starEndPoint)
        .field("starSprite", &PianoPlayAlongGame::starSprite)
        .field("VideoPanel", &PianoPlayAlongGame::VideoPanel)
        .field("videoMask", &PianoPlayAlongGame::videoMask)
        .field("display", &PianoPlayAlongGame::display)
        .field("title", &PianoPlayAlongGame::title)
        .field("yinfuMask", &PianoPlayAlongGame::yinfuMask)
        .field("staveleft", &PianoPlayAlongGame::staveleft)
        .field("starPanel", &PianoPlayAlongGame::starPanel)
        .field("imageNode1Arr", &PianoPlayAlongGame::imageNode1Arr)
        .field("imageNode2Arr", &PianoPlayAlongGame::imageNode2Arr)
        .field("selectPianoSprite", &PianoPlayAlongGame::selectPianoSprite)
        .field("notSelectPianoSprite", &PianoPlayAlongGame::notSelectPianoSprite)
        .field("selectKeyboardSprite", &PianoPlayAlongGame::selectKeyboardSprite)
        .field("notSelectKeyboardSprite", &PianoPlayAlongGame::notSelectKeyboardSprite)
        .field("sliderBgSprites", &PianoPlayAlongGame::sliderBgSprites)
        .field("sliderSprites", &PianoPlayAlongGame::sliderSprites)
        .field("themePauseSprites", &PianoPlayAlongGame::themePauseSprites)
        .field("lineSprites", &PianoPlayAlongGame::lineSprites)
        .field("scoreSprites", &PianoPlayAlongGame::scoreSprites)
        .field("trackNum", &PianoPlayAlongGame::trackNum)
        .field("lineSpaceHeight", &PianoPlayAlongGame::lineSpaceHeight)
        .field("cursorOffset", &PianoPlayAlongGame::cursorOffset)
        .field("beatNoteWidth", &PianoPlayAlongGame::beatNoteWidth)
        .method("backView", &PianoPlayAlongGame::backView)
        .method("onPauseButtonClick", &PianoPlayAlongGame::onPauseButtonClick)
        .method("InitkeyBorad", &PianoPlayAlongGame::InitkeyBorad)
        .method("HideNode", &PianoPlayAlongGame::HideNode)
        .method("SetMusic", &PianoPlayAlongGame::SetMusic)
        .method("SetNodePosition", &PianoPlayAlongGame::SetNodePosition)
        .method("OnEnterModeButton", &PianoPlayAlongGame::OnEnterModeButton)
        .method("OnExitModeButton", &PianoPlayAlongGame::OnExitModeButton)
        .method("PlayCountDown", &PianoPlayAlongGame::startPictureCountDown);
}

void PianoGameMusicPlay::describe(Type<PianoGameMusicPlay>&) {}
void NewPianoGameMusicPlay::describe(Type<NewPianoGameMusicPlay>&) {}

PianoPlayAlongGame::PianoPlayAlongGame(const PlayAlongLook& look) : look_(look) {
    // Copied into the described field so that a template can override it; the newer game's grand
    // staff reads the field, the other layouts read the look.
    cursorOffset = look.cursorOffset;
}

PianoPlayAlongGame::~PianoPlayAlongGame() = default;

// Null when the template has no practice engine or the engine has no layer, so callers test the
// result.
MusicalNotationGameLayer* PianoPlayAlongGame::layer() const {
    MusicalNotationGamePractice* p = practice_.get();
    return p ? p->mnLayer.get() : nullptr;
}

bool PianoPlayAlongGame::inScene() const { return PianoGameMusicPalyScene::isQuPuScene; }

// ---- Creation.

void PianoPlayAlongGame::onCreated() {
    LittleGameBase::onCreated();
    Node& root = node();
    if (Node* mask = MnLayerMask.get()) practice_ = Ref<MusicalNotationGamePractice>(mask->get<MusicalNotationGamePractice>());
    mnPractice = practice_;
    if (Node* video = VideoPanel.get()) mediaPlayAudio = Ref<MediaPlayer>(video->get<MediaPlayer>());
    if (MediaPlayer* player = mediaPlayAudio.get()) player->onEvent.add(bind(this, &PianoPlayAlongGame::onVideoEvent));
    // Four entries are made whatever the lists hold, with null for a missing sprite. With three
    // slider sprites, the fourth theme has none and leaves the slider's picture alone.
    for (std::size_t i = 0; i < 4; ++i) {
        auto at = [i](const std::vector<std::shared_ptr<Sprite>>& list) {
            return i < list.size() ? list[i] : nullptr;
        };
        ChangeThemeModeList.push_back({at(sliderBgSprites), at(sliderSprites), at(themePauseSprites), at(lineSprites),
                                       at(scoreSprites)});
    }
    auto wire = [](const Ref<Node>& n, Callback<void()> action) {
        if (Node* b = n.get())
            if (Button* button = b->get<Button>()) button->onClick.add(std::move(action));
    };
    wire(pauseButton, bind(this, &PianoPlayAlongGame::onPauseButtonClick));
    wire(againButton, bind(this, [this] {
             Reset(true);
             setSprite(imageOf(pauseButton.get()), pauseSprite.empty() ? nullptr : pauseSprite[0]);
             // `Reset` has set the score playing. If the flag stayed on from an earlier pause, the
             // next press of the pause button would turn it off and play instead of pausing.
             if (look_.newer) isPause = false;
         }));
    wire(backButton, bind(this, [this] {
             // Mode 0 is none of the part modes, so there is no video to stop, only a sound.
             if (curMode != 0) stopVideo();
             else AudioManager::Instance()->StopMp3();
             PianoGameMusicPalyScene::isQuPuScene = false;
             ZqSceneManager::Instance()->BackScene();
         }));
    wire(leftHand, bind(this, [this] { applyHandChoice(leftHand.get(), 1, 1); }));
    wire(rightHand, bind(this, [this] { applyHandChoice(rightHand.get(), 0, 0); }));
    // Both hands use track 0 as the right hand does; the -1 makes `applyHandChoice` address all
    // notes and words instead of one part's.
    wire(bothHands, bind(this, [this] { applyHandChoice(bothHands.get(), 0, -1); }));
    // The ring starts as the first child of the both-hands button; `moveRing` carries this same
    // node from button to button.
    if (Node* both = bothHands.get(); both && both->childCount() > 0) yellowCircle = Ref<Node>(&both->child(0));
    pianoGameEnd = Ref<PianoGameEndPanel>(root.get<PianoGameEndPanel>());
    resultParentObj = Ref<Node>(root.find("ResultParent"));
    musicScoreParentObj = Ref<Node>(root.find("MusicScoreParent"));
    recordObj = Ref<Node>(root.find("Controls/Record"));
    bgBtnObj = Ref<Node>(root.find("SwitchType/bg"));
    switchBgObj = Ref<Node>(root.find("SwitchType/bg/switch_bg"));
    pianoImg = Ref<Image>(root.find<Image>("SwitchType/bg/piano"));
    keyboardImg = Ref<Image>(root.find<Image>("SwitchType/bg/keyboard"));
    videoResultObj = Ref<Node>(root.find("VideoResult"));
    ruleControl.DealGameData = bind(this, &PianoPlayAlongGame::DealGameData);
    ruleControl.GameOver = bind(this, &PianoPlayAlongGame::ruleGameover);
    recording_ = std::make_unique<PlayAlongRecording>(*this);
    // A host may start the game before its first frame: the count-down is there from the start.
    {
        // The end of this count-down is what calls `Play`, so each path that starts the panel
        // leads to a play three seconds later unless it is stopped.
        CountDownPanel::Parameter parameter;
        parameter._allTime = kCountDownSeconds;
        parameter.countDownType = 1;
        parameter._endCallBack = bind(this, &PianoPlayAlongGame::Play);
        countDownPanel = Ref<CountDownPanel>(CountDownPanel::Create(root, std::move(parameter)));
        // Its numbers show when it plays, not over the record question that may come first.
        if (CountDownPanel* c = countDownPanel.get()) c->node().setActive(false);
    }
}

void PianoPlayAlongGame::onEnabled() {
    if (recording_) recording_->onGameEnabled();
}

// ---- Data.

void PianoPlayAlongGame::InitData(const JsonNode& node) {
    // Counts and beat maps of an earlier hand-over go before anything is read, or its credited
    // beats would count in the new run.
    beginRun();
    isAllGameOver = false;
    runRight = runJudged = runPoints = 0;
    Dic_beatResult.clear();
    beatObjDic.clear();
    creditedBeats.clear();
    forfeitedBeats.clear();
    // Only the first material of the first group is played. The background comes from the group,
    // all the other values from the material.
    jsonNode = node["game_data"][0]["material_data"][0];
    const JsonNode& group = node["game_data"][0];
    score_id_ = std::to_string(material_id);
    lessonId_ = std::to_string(lesson_id);
    gameBgPath = group["bgImg"].asString();
    xiangKuangPath = jsonNode["xiangkuang"].asString();
    bgMusicPath = jsonNode["bgMusic"].asString();
    startMusic = jsonNode["startmusic"].asString();
    waitTime = jsonNode["wait_time"].asFloat();
    themeMode = jsonNode["theme"].asString();
    inGuideAudio = false;
    show(backButton, false);
    videoNextIndex = 0;
    // While this is 1, `CountDownEnd` may play the guide sound before a count-down; an interlude
    // sets it to 2 and ends that.
    startIndex = 1;
    if (look_.newer) {
        isMaxStave = jsonNode["is_max_stave"].asInt() == 1;
        isHaveRecord = jsonNode["is_have_record"].asBool();
        curGameMode = jsonNode["cur_game_mode"].asInt();
        pianoOrKey = jsonNode["pianoOrKey"].asInt();
        emptyIsDog = jsonNode["emptyIsDog"].asBool();
        // This prepares the first `ClickSwithType`, which goes to the opposite side. A
        // `pianoOrKey` of 1 gives false here and so lands on the screen keys; any other value
        // lands on the piano.
        isSelectPiano = pianoOrKey != 1;
        isRePlay = false;
        totalBeat = rigthBeat = 0;
        // The pool is shared under its name, so a later game finds it and makes no second one. The
        // copy it is built from is kept inactive under this node.
        if (emptyIsDog && !ObjectPool::getInstance().hasPool(kFruitMonsterPool))
            if (const Template* monster = LittleGameAssets::Load(kFruitMonster)) {
                Node& copy = monster->instantiate(&this->node());
                copy.setActive(false);
                ObjectPool::getInstance().createPool(kFruitMonsterPool, 10, copy);
            }
    } else {
        // The older game knows only the grand staff and asks no record question, so it does not
        // look for either in the material.
        isMaxStave = true;
        isHaveRecord = false;
    }
    gameMode = !isMaxStave;
    // The newer game loads its background here, the older one with its theme in `setThemebyId`.
    // The picture is handed over through a callback, which tests it and the image before use.
    if (look_.newer && gameBg && !gameBgPath.empty())
        MaterialMedia::picture(mediaSource(gameBgPath), bind(this, [this](std::shared_ptr<Sprite> s) {
                                   if (s && gameBg) gameBg->setSprite(s);
                               }));
    recording_->readMaterial();
    // `InitData` may run again on the same game; the recording is set up only the first time.
    if (look_.newer && !inStage() && !recordSetUpDone) {
        recordSetUpDone = true;
        recording_->setUp(isHaveRecord);
    }
    MusicalNotationGamePractice* p = practice_.get();
    MusicalNotationGameLayer* l = layer();
    if (!p || !l) {
        logError("钢琴大谱表: 模板里没有乐谱层");
        return;
    }
    p->startAudioProcess();
    // The stave area takes its size before the score is laid out in it.
    if (!(inStage() && isMaxStave)) layOutStaveArea();
    // The grand staff has a fixed layout, while a single staff takes its note width, line height
    // and track space from the game's fields.
    const bool grand = isMaxStave;
    const float noteWidth = grand ? kGrandNoteWidth : beatNoteWidth;
    const float lineSpace = grand ? kGrandLineSpace : lineSpaceHeight;
    // Off while the first part is dealt below, so the newer game lays out its score without
    // starting. It goes on at the end of this method: later parts then count down by themselves,
    // and the first one starts with the host's play. The older game counts down in either case.
    isCountDown = false;
    p->initUI(noteWidth, lineSpace, grand ? kGrandTrackSpace : trackSpace, 0, false,
              grand && look_.newer ? cursorOffset : look_.cursorOffset, look_.newer ? gameMode : false, true, false);
    if (look_.newer && !isMaxStave) l->OnCreateBeatNodeEvent = bind(this, &PianoPlayAlongGame::CreateBeatNodeOver);
    localqvtPath = lessonPath(jsonNode["qvt"].asString());
    localStartMp3 = lessonPath(startMusic);
    if (!p->initData(localqvtPath)) log("乐谱读不出, 用示例乐谱: " + localqvtPath);
    if (!look_.newer) p->Reset();
    l->setLyricsOffset(grand ? look_.grandLyricsOffset : kSingleLyricsOffset);
    curBeatRender = l->GetBeatRender(trackNum, 0);
    prepared = false;
    DealGameData(0, 0, 0);
    ruleControl.setJsonNode(jsonNode);
    if (look_.newer) {
        OnThinkAgainCallBack = bind(this, [this] { recording_->OnThinkAgainCall(); });
        OnRecordBeginCallBack = bind(this, [this] { recording_->OnRecordBeginCall(); });
        // Away from the stage the input switch always needs its first position. On the stage only
        // a single staff does, because `prepare` hides the keys and the switch for a grand staff
        // there.
        if (!inStage()) {
            ClickSwithType(true);
            if (isHaveRecord) recording_->listen();
        } else if (!isMaxStave) {
            ClickSwithType(true);
        }
        isCountDown = true;
    }
}

void PianoPlayAlongGame::layOutStaveArea() {
    removeStar();
    Node* area = staveBackGround.get();
    if (!area) return;
    // The area is moved by a third of the screen height plus `offsetY`: a height of 750 gives 250
    // plus the offset. The same 750 stands in while the manager has no height yet.
    const float screen = UIManager::Instance().screenY > 0 ? UIManager::Instance().screenY : 750;
    UIManager::Instance().SetUIOffset(Ref<Node>(area), {0, 0}, {0, screen / 3 + offsetY});
}

void PianoPlayAlongGame::onFirstFrame() { prepare(); }

// A second call does nothing until `InitData` clears the flag. Both games get their key handlers
// here; the rest is for the newer one.
void PianoPlayAlongGame::prepare() {
    if (prepared) return;
    prepared = true;
    if (KeyboardManager* k = keyboardManager.get()) {
        k->InitKeyboard(kFirstWhite, kWhiteCount);
        k->onKeyDownToPitch = bind(this, &PianoPlayAlongGame::KeyDownPitch);
        k->onKeyUpStopMidi = bind(this, &PianoPlayAlongGame::KeyUp);
    }
    if (!look_.newer) return;
    NewPianoGameMusicPlay::newPianoGameMusicPlay = Ref<NewPianoGameMusicPlay>(dynamic_cast<NewPianoGameMusicPlay*>(this));
    // A negative top offset lowers the upper edge of the stave layer: by 430 for a grand staff on
    // the stage, by 59 otherwise.
    if (RectTransform* r = staveLayer ? RectTransform::of(*staveLayer) : nullptr)
        r->setOffsetMax({r->offsetMax().x, -(inStage() && isMaxStave ? 430.0f : 59.0f)});
    show(recordObj, isHaveRecord);
    if (!isHaveRecord) isCountDown = true;
    UploadingProgress(node(), kUploadingProgress);
    if (Node* b = bgBtnObj.get())
        if (Button* button = b->get<Button>())
            button->onClick.add(bind(this, [this] { ClickSwithType(false); }));
    setResultButtons();
    recording_->wireResultPanel();
    LittleGameBase::playGameCallBack = bind(this, &PianoPlayAlongGame::CountDownEnd);
    // A grand staff on the stage is played on a real piano: keys and switch are hidden, and the
    // audio process is turned on to listen, as no screen key can answer.
    if (inStage() && isMaxStave) {
        show(keyborad, false);
        show(bgBtnObj, false);
        if (MusicalNotationGameLayer* l = layer())
            if (Node* lyrics = l->GetLyricsContentNode()) GameObjectPanelExtend::setPositionY(*lyrics, -120);
        SetBaseGameCtrlObj(false);
        if (MusicalNotationGamePractice* p = practice_.get()) p->setEnableAudioProcess(true);
        if (Node* bg = countDownBg.get()) GameObjectPanelExtend::setPositionY(*bg, -170);
    } else {
        show(keyborad, true);
        show(bgBtnObj, true);
    }
}

// ---- Parts.

void PianoPlayAlongGame::readPart(const JsonNode& part) {
    // Fills the fields that the start methods read, so it must run before them. A part that names
    // no video or audio keeps the path of an earlier part.
    curMode = part["mode"].asInt();
    const std::string video = part["video_url"].asString();
    if (!video.empty()) videoPath = lessonPath(video, true);
    const std::string audio = part["audio_url"].asString();
    if (!audio.empty()) audioPath = lessonPath(audio);
    // An interlude takes this as the index of the part to deal next; at the end of a video, 0
    // means the next one in list order.
    nextIndex = part["next"][0]["index"].asInt();
    // Rounded to a whole number, so that 59.6 becomes 60 and the exact comparisons in `SetMusic`
    // hold.
    Playspeed = std::nearbyint(part["data"]["temp"].asFloat());
    const std::string slow = part["data"]["slow_bgMusic"].asString();
    // Unlike the video and the audio, the slow track is emptied when the part names none, so that
    // an earlier part's track is not played with it.
    slowBgMusic = slow.empty() ? "" : lessonPath(slow);
    localBgMusicpath = bgMusicPath.empty() ? "" : lessonPath(bgMusicPath);
    isRight = strayKeyOwed = false;
}

// Starts the part at `index`. Mode 1 is a video alone, 2 a video with the score, 3 a score that
// waits for the notes, 4 a score that runs on, 5 a sound between parts. A missing part is logged
// and starts nothing; an unknown mode is logged as well. The last two arguments are ignored, and
// are there to fit the callback's shape.
void PianoPlayAlongGame::DealGameData(int index, int, int) {
    ruleControl.curModeIndex = index;
    // Cleared first, or `BranchPlay` would still take the new part for an interlude and play the
    // sound again.
    awaitingInterlude = false;
    const JsonNode& part = jsonNode["parts"][index];
    if (!part.isObject()) {
        logError("没有第 " + std::to_string(index) + " 部分");
        return;
    }
    readPart(part);
    switch (curMode) {
    case 1: startVideoPart(false); break;
    case 2: startVideoPart(true); break;
    case 3: startScorePart(true); break;
    case 4: startScorePart(false); break;
    case 5: startInterlude(); break;
    default: logError("不认识的部分模式 " + std::to_string(curMode) + ", 跳过"); break;
    }
    if (!look_.newer && inScene() && !bgMusicPath.empty())
        if (MusicalNotationGamePractice* p = practice_.get()) {
            p->AddAudioTrackPath(lessonPath(bgMusicPath), true);
            p->setBackAudioEnable(true);
        }
}

// A video alone plays at once and has no count-down. With a score, the video waits for the same
// count-down as the notes, so that both begin in `Play`.
void PianoPlayAlongGame::startVideoPart(bool withScore) {
    playMode = PlayMode::none;
    show(VideoPanel, true);
    show(keyborad, false);
    show(gameOverPanel, false);
    show(staveBackGround, withScore);
    if (!withScore) show(maskPanel, false);
    // Keeps `Reset` away from the practice engine while only a video is shown; `InitUI` raises it
    // again for a part with a score.
    isInitMnlayer = false;
    if (Node* picture = display.get()) {
        // One picture node serves both modes and moves between the full panel and the masked
        // window beside the score.
        Node* into = withScore ? videoMask.get() : VideoPanel.get();
        if (into) stretchInto(*picture, *into, 1);
    }
    if (!withScore) {
        openPartVideo(false);
        SetThemeMode(themeMode);
        show(title, false);
        if (MediaPlayer* player = mediaPlayAudio.get()) player->play();
        return;
    }
    MusicalNotationGamePractice* p = practice_.get();
    if (p) p->setEnableMidiPlay(false);
    InitUI();
    if (p) p->TurnMidiAllTrackOn(false);
    MusicalNotationGamePractice::needAudioCallBack = false;
    stopVideo();
    if (MusicalNotationGameLayer* l = layer()) l->setSpeed(1);
    // The older game opens the video now without playing it and starts it in `Play`. The newer one
    // opens it only in `Play`, already running.
    if (!look_.newer) {
        if (p) p->setBackAudioEnable(false);
        openPartVideo(false);
        CountDownEnd();
    } else if (isCountDown) {
        CountDownEnd();
    }
}

// The two score modes share this method. With `waitForNotes` the tuner judges a real piano and the
// practice engine's audio callbacks are off; without it the callbacks are on and the engine's own
// audio process listens.
void PianoPlayAlongGame::startScorePart(bool waitForNotes) {
    playMode = waitForNotes ? PlayMode::playFollow : PlayMode::none;
    show(staveBackGround, true);
    MusicalNotationGamePractice* p = practice_.get();
    if (!waitForNotes && look_.newer)
        if (MusicalNotationGameLayer* l = layer()) l->isGameMode = curGameMode == 0 && gameMode;
    InitUI();
    if (waitForNotes) {
        AudioTuneManager::Instance().OnAudioTuneCall = bind(this, &PianoPlayAlongGame::OnAudioTune);
    } else {
        MusicalNotationGamePractice::needAudioCallBack = true;
        // A waiting part before this one may have left the tuner on. It is stopped before the
        // engine's audio process starts; the newer game leaves it alone on macOS.
        if (isStartTune && !look_.newer) {
            AudioTuneManager::Instance().stopTune();
            isStartTune = false;
        }
        if (isStartTune && look_.newer && !PlatformUtil::isMacOS()) {
            AudioTuneManager::Instance().stopTune();
            isStartTune = false;
        }
        if (p) p->startAudioProcess();
    }
    if (p) p->TurnMidiAllTrackOn(false);
    const bool stageGrand = inStage() && isMaxStave;
    show(keyborad, !stageGrand);
    // The window goes back to 16 to 29 for the new part, so that `OnGameKeyDown` measures the next
    // note against it.
    maxKey = kFirstWhite + kWhiteCount - 1;
    minKey = kFirstWhite;
    if (!look_.newer)
        if (KeyboardManager* k = keyboardManager.get()) k->InitKeyboard(kFirstWhite, kWhiteCount);
    // The earlier routine may still be in its wait; stopping it leaves one routine to label middle
    // C.
    stopRoutine("KeyName");
    startRoutine(KeyName(), "KeyName");
    show(VideoPanel, false);
    if (waitForNotes) MusicalNotationGamePractice::needAudioCallBack = false;
    if (!look_.newer && !audioRecorad) startSceneRecorder();
    SetQvtSpeed();
    // During `InitData` the newer game stops here with its score laid out, since `isCountDown` is
    // still off.
    if (!look_.newer || isCountDown) CountDownEnd();
    // Only a real piano has to be heard; the screen keys report their presses through the keyboard
    // manager. The flag records that this game started the tuner, so that it stops it later.
    if (waitForNotes && !isVirtualPiano) {
        isStartTune = true;
        AudioTuneManager::Instance().isStartTune = true;
        AudioTuneManager::Instance().StartAudioTune();
    }
}

void PianoPlayAlongGame::startInterlude() {
    playMode = PlayMode::none;
    if (!look_.newer) show(maskPanel, true);
    awaitingInterlude = true;
    // The end of the sound starts the next part. The mask is hidden after that, because `InitUI`
    // shows it, and the beat totals start again so that the new part is counted on its own.
    interlude = AudioManager::Instance()->PlayMp3(audioPath, {}, bind(this, [this] {
                                          awaitingInterlude = false;
                                          const int next = nextIndex;
                                          DealGameData(next, 0, 0);
                                          show(maskPanel, false);
                                          curPitchArr.clear();
                                          hasCurPitchArr = false;
                                          totalBeat = rigthBeat = 0;
                                      }));
    // Set as soon as the sound starts: from here on the guide is not played before a count-down.
    startIndex = 2;
}

void PianoPlayAlongGame::InitUI() {
    // Brings panels, score text and engine to the ready state without starting anything. The parts
    // with a score, the music scene and its replay all pass through here.
    isGamePlay = false;
    show(gameOverPanel, false);
    if (look_.newer) show(countDownBg, false);
    show(maskPanel, true);
    show(title, true);
    moveRing(bothHands.get());
    scoreNum = 0;
    if (Text* t = scoreText.get()) t->setText("0");
    gameAudioTrackList.clear();
    curPitchArr.clear();
    hasCurPitchArr = false;
    if (Image* bar = slider.get()) bar->setFillAmount(0);
    MusicalNotationGamePractice* p = practice_.get();
    MusicalNotationGameLayer* l = layer();
    // Without an engine or a layer only the panels and counts are cleared; `isInitMnlayer` is not
    // raised, and no theme is applied.
    if (!p || !l) return;
    p->initMIDIPlayer(false, false);
    p->TurnMidiTrackOn(0, false);
    p->Reset();
    if (look_.newer) {
        l->ReloadStave();
        show(l->GetstaveLeftNode(), false);
        show(staveleft, false);
    } else {
        // The older game puts pictures at the head of the staff in place of the first measure; the
        // newer one reloads the stave and hides that side.
        l->setLyricsOffset(look_.grandLyricsOffset);
        show(l->GetstaveLeftNode(), false);
        SetNode();
        show(staveleft, true);
    }
    SetThemeMode(themeMode);
    l->setEnableScroll(false);
    l->hiddenBeatNode(false);
    l->hiddenLyricsNode(false);
    // From here on `Reset` may rewind the practice engine.
    isInitMnlayer = true;
    hookPractice();
}

// ---- Tempo.

void PianoPlayAlongGame::SetQvtSpeed() {
    MusicalNotationGameLayer* l = layer();
    if (!l) return;
    qvtSpeed = static_cast<float>(l->render().tempo);
    // The rule compares the score's tempo with the part's, both cut to whole numbers, and gives
    // the speed together with the backing track. The slow track comes with a length share of its
    // own; the normal one has 1.
    const auto choice = PlayAlongRules::tempoRule(look_.generation, static_cast<int>(qvtSpeed), static_cast<int>(Playspeed));
    speedValue = choice.speed;
    if (choice.track == PlayAlongRules::BackingTrack::Slow) addBackingTrack(slowBgMusic, choice.lengthShare);
    if (choice.track == PlayAlongRules::BackingTrack::Normal) addBackingTrack(localBgMusicpath, 1);
    if (choice.track == PlayAlongRules::BackingTrack::None)
        log("这一部分的速度没有伴奏: 乐谱 " + std::to_string(static_cast<int>(qvtSpeed)) + ", 部分 " +
            std::to_string(static_cast<int>(Playspeed)));
    l->setSpeed(speedValue);
    if (!look_.newer)
        if (MusicalNotationGamePractice* p = practice_.get()) p->setBackAudioEnable(true);
}

void PianoPlayAlongGame::addBackingTrack(const std::string& path, float lengthShare) {
    MusicalNotationGamePractice* p = practice_.get();
    if (!p || path.empty()) return;
    p->AddAudioTrackPath(path, true, lengthShare);
}

// ---- Count-down and play.

void PianoPlayAlongGame::startCountDownPanel() {
    // The same panel serves each count-down, so it is reset before it plays. Without a panel the
    // play starts at once, as nothing else would call `Play`.
    if (CountDownPanel* c = countDownPanel.get()) {
        c->Reset();
        c->Play(0);
    } else {
        Play();
    }
}

bool PianoPlayAlongGame::countDownRunning() const {
    const CountDownPanel* c = countDownPanel.get();
    return c && c->isRuning();
}

void PianoPlayAlongGame::stopCountDownPanel() {
    if (CountDownPanel* c = countDownPanel.get()) c->Stop();
}

// Leads into the count-down; it does not follow one. The guide sound comes first when there is
// one, the mode is not 3 and no interlude has come yet, and its end starts the panel. The older
// game also marks the guide as running, which keeps `BranchPlay` from starting a count-down over
// it and lets `BranchPause` cut it off.
void PianoPlayAlongGame::CountDownEnd() {
    if (look_.newer) {
        if (startMusic.empty() || curMode == 3 || startIndex != 1) return startCountDownPanel();
        AudioManager::Instance()->PlayMp3(localStartMp3, {}, bind(this, &PianoPlayAlongGame::startCountDownPanel));
        return;
    }
    // The older game's count-down: the guide plays before the count-downs of its parts until an interlude came.
    if (!inGuideAudio && !startMusic.empty() && curMode != 3 && startIndex == 1) {
        inGuideAudio = true;
        AudioManager::Instance()->PlayMp3(localStartMp3, {}, bind(this, [this] {
                                              inGuideAudio = false;
                                              startCountDownPanel();
                                          }));
        return;
    }
    startCountDownPanel();
}

void PianoPlayAlongGame::Play() {
    if (Image* bar = sliderBg.get()) bar->node().setActive(true);
    // A play that starts is a run of its own; only it reopens the report that a result panel closed.
    beginRun();
    MusicalNotationGamePractice* p = practice_.get();
    if (look_.newer) {
        if (!inStage()) recording_->startAudioRecorder();
        // Opened only now and set to run, so that the picture and the score start together after
        // the count-down.
        if (curMode == 2) openPartVideo(true);
        if (inScene() && p) p->AddAudioTrackPath(lessonPath(bgMusicPath), true);
        if (p) p->Play();
        show(maskPanel, false);
        isGamePlay = true;
        if (setGameStatusCallBack) setGameStatusCallBack(true);
        return;
    }
    isGamePlay = true;
    show(maskPanel, false);
    // Mode 1 has only a video, mode 2 a video and a score, the others only a score; `holdPlay` and
    // `PlayGame` split them the same way.
    if (curMode == 1 || curMode == 2)
        if (MediaPlayer* player = mediaPlayAudio.get()) player->play();
    if (curMode != 1 && p) p->Play();
    showPlayingPauseSprite();
}

void PianoPlayAlongGame::Pause() {
    isGamePlay = false;
    holdPlay();
}

// Stops video and score but leaves `isGamePlay` alone. The newer game's `BranchPause` calls it
// directly and marks the pause in `isPause`, while `Pause` also clears `isGamePlay` for the older
// game, whose next play counts down again.
void PianoPlayAlongGame::holdPlay() {
    if (littleGameMode == LittleGameMode::In_Class) showLessonControlBar(true);
    if (curMode == 1 || curMode == 2)
        if (MediaPlayer* player = mediaPlayAudio.get()) player->pause();
    if (curMode != 1)
        if (MusicalNotationGamePractice* p = practice_.get()) p->Pause();
    if (pauseSprite.size() > 1) setSprite(imageOf(pauseButton.get()), pauseSprite[1]);
}

void PianoPlayAlongGame::onFrame() {
    if (isGamePlay) {
        // A total of 0 would divide by zero, so the bar waits until the score has a length. At 30
        // of 120 seconds it is filled to 0.25.
        if (MusicalNotationGameLayer* l = layer(); l && slider && l->TotalTime() > 0)
            slider->setFillAmount(std::clamp(l->CurPlayTime() / l->TotalTime(), 0.0f, 1.0f));
        moveStar();
    }
    if (look_.newer && isGameOver && isMaxStave) ChangeBeatColor();
    callToWaitingNote();
}

// Calls the child to the note the score has stopped at. The time builds up only while all the
// conditions hold, and any break, such as a pause or an emptied note list, sets it back to 0.
void PianoPlayAlongGame::callToWaitingNote() {
    const bool waiting = isGamePlay && !isPause && !isGameOver && curMode == 3 && isModePause && !pitchList.empty();
    lightWaitingKeys(waiting);
    waitedFor = waiting ? waitedFor + Time::delta() : 0;
    if (waitedFor < kCallAfter) return;
    // Starting again from 0 repeats the call after another `kCallAfter` of waiting.
    waitedFor = 0;
    for (const PitchInfo& n : pitchList) ShowEffect(n.beatIndex);
    // The game does not hear itself calling: what the microphone takes while the words sound is no answer.
    deafUntil = Time::unscaledNow() + kCallSeconds;
    AudioManager::Instance()->PlayOneShot(packagedFile("mp3/Game/PianoGame/play_the_note.mp3"));
}

// The hint of a coming note lights its key for a moment; a note the score stops at keeps its key lit while it waits,
// so that a child who looks away and back still sees which key to play.
void PianoPlayAlongGame::lightWaitingKeys(bool waiting) {
    // Only the difference to the last frame reaches the keyboard. With 60 and 64 lit and 64 and 67
    // wanted, 60 is cleared, 67 is lit and 64 stays untouched. When the game is not waiting, the
    // wanted list is empty and all of them are cleared. Pitches of 0 or less and repeats are left
    // out.
    KeyboardManager* k = keyboardManager.get();
    std::vector<int> wanted;
    if (waiting)
        for (const PitchInfo& n : pitchList)
            if (n.pitch > 0 && std::find(wanted.begin(), wanted.end(), n.pitch) == wanted.end()) wanted.push_back(n.pitch);
    for (int pitch : waitLitPitches)
        if (k && std::find(wanted.begin(), wanted.end(), pitch) == wanted.end()) k->OnClearLightKey(pitch);
    for (int pitch : wanted)
        if (k && std::find(waitLitPitches.begin(), waitLitPitches.end(), pitch) == waitLitPitches.end())
            k->OnLightKeyForPitch(pitch);
    waitLitPitches = std::move(wanted);
}

// ---- Reset and moving the score.

void PianoPlayAlongGame::Reset(bool isPlay) {
    if (Image* bar = sliderBg.get()) bar->node().setActive(true);
    scoreNum = 0;
    if (Text* t = scoreText.get()) t->setText("0");
    AudioTuneManager::Instance().currentFre = 0;
    removeStar();
    GameOverChangeColor();
    gameAudioTrackList.clear();
    pitchList.clear();
    curPitchArr.clear();
    hasCurPitchArr = false;
    creditedBeats.clear();
    forfeitedBeats.clear();
    // The tune starts again from its first note: so do the counts the card reads.
    totalBeat = rigthBeat = 0;
    // `stopVideo` has already paused and rewound the player. The newer game opens the file anew
    // and plays it if asked; the older one stays at the start until its count-down ends.
    if (curMode == 1 || curMode == 2) {
        stopVideo();
        if (look_.newer) openPartVideo(isPlay);
        else if (MediaPlayer* player = mediaPlayAudio.get()) player->seek(0);
    }
    // The engine is rewound only after `InitUI` has prepared it. With `isPlay` the newer game
    // plays on at once, while the older one counts down first.
    if (isInitMnlayer) {
        if (MusicalNotationGamePractice* p = practice_.get()) p->Reset();
        AudioProcess::stopAllTracks();
        if (isPlay) {
            if (look_.newer) {
                if (MusicalNotationGamePractice* p = practice_.get()) p->Play();
                isGamePlay = true;
                show(maskPanel, false);
            } else {
                startCountDownPanel();
            }
        }
        if (!look_.newer) HideNode();
    }
    if (!look_.newer) return;
    if (!inStage()) {
        // Put back from the material before the call, because `ClickSwithType` works from this
        // flag and turns it over: the replay begins on the input the lesson asks for.
        isSelectPiano = pianoOrKey != 1;
        ClickSwithType(true);
    } else if (!isMaxStave) {
        ClickSwithType(true);
    }
}

// The music scene's replay, which has no part list to deal from. It rewinds, restores the ready
// state, brings the score back from the result view into the stave layer and counts down.
void PianoPlayAlongGame::GameSceneMode() {
    show(staveBackGround, true);
    MusicalNotationGamePractice* p = practice_.get();
    if (!look_.newer && !bgMusicPath.empty() && p) p->AddAudioTrackPath(lessonPath(bgMusicPath), true);
    Reset(false);
    InitUI();
    MusicalNotationGamePractice::needAudioCallBack = true;
    if (p) p->startAudioProcess();
    SetParent(staveLayer.get());
    show(gameOverPanel, false);
    if (!look_.newer) {
        startSceneRecorder();
        // With the mark cleared, `CountDownEnd` may play the guide sound again before the replay.
        inGuideAudio = false;
    }
    CountDownEnd();
}

// Puts the score at full size for playing; `SetStaveLayer` is the counterpart that shows it small
// for review.
void PianoPlayAlongGame::SetParent(Node* parent) {
    Node* mask = MnLayerMask.get();
    if (!mask || !parent) return;
    stretchInto(*mask, *parent, 1);
    mask->setActive(true);
    if (MusicalNotationGameLayer* l = layer()) {
        l->setEnableScroll(true);
        l->setShownScale(1);
    }
}

void PianoPlayAlongGame::SetStaveLayer(Node* parentObj, float scale) {
    Node* mask = MnLayerMask.get();
    if (!mask || !parentObj) return;
    const RectTransform* own = RectTransform::of(*mask);
    // The size must be read before `stretchInto`, which makes the mask as large as its new parent.
    const glm::vec2 played = own ? own->size() : glm::vec2{0};
    stretchInto(*mask, *parentObj, 1);
    const RectTransform* band = RectTransform::of(*parentObj);
    // Take staves 400 high, a band 160 high and a scale of 0.6: the fit is 0.4, below the scale,
    // so the words are hidden and 0.4 is used. A scale of 1 or more, or a size of 0, skips this
    // and leaves the mask stretched into the band.
    if (RectTransform* r = RectTransform::of(*mask); r && band && scale < 1 && played.y > 0 && band->size().y > 0) {
        // Shown small for review, the staves keep the room they were laid out in while playing, shrunk until every
        // one of them (both hands of a grand staff) fits the band; stretched into it, the band would clip the upper.
        const float fit = band->size().y / played.y;
        // Words shrunk with staves too small for them would lie across the lower staff: the review shows the notes.
        if (fit < scale)
            if (MusicalNotationGameLayer* l = layer()) l->hiddenLyricsNode(true);
        scale = std::min(scale, fit);
        r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The size is given before scaling, so the band's width is divided by the scale: a band
        // 600 wide at 0.4 has room for 1500. The width never exceeds the one used while playing.
        r->setSizeDelta({std::min(played.x, band->size().x / scale), played.y});
        r->setAnchoredPosition({0, 0});
    }
    mask->transform().setLocalScale({scale, scale, 1});
    if (MusicalNotationGameLayer* l = layer()) {
        l->setEnableScroll(scale <= 0.6f);
        // Shown small for review, its lyrics still read at their size.
        l->setShownScale(scale);
    }
}

void PianoPlayAlongGame::SetUrl(const std::string& bgUrl, const std::string& xiangKuangUrl,
                                const std::string& bgMusicUrl, const std::string& starMusicUrl,
                                const std::string& themeModeUrl) {
    gameBgPath = bgUrl;
    xiangKuangPath = xiangKuangUrl;
    bgMusicPath = bgMusicUrl;
    startMusic = starMusicUrl;
    themeMode = themeModeUrl;
}

void PianoPlayAlongGame::InitkeyBorad() {
    // The reference goes in as a parameter, not as a capture: a coroutine keeps its parameters in
    // its own frame, while captures would die with the lambda object at the end of this statement.
    // It is tested after the wait, as the game may be gone.
    startRoutine([](Ref<PianoPlayAlongGame> self) -> Routine {
        co_await wait::seconds(0.4f);
        if (self && self->keyboardManager) self->keyboardManager->InitKeyboard(kFirstWhite, kWhiteCount);
    }(Ref<PianoPlayAlongGame>(this)));
}

void PianoPlayAlongGame::SetMusic() {
    // A part tempo of 60 takes the slow track, 70 or 0 the normal one. Any other tempo adds no
    // track and only sets the speed that `SetQvtSpeed` worked out last.
    if (Playspeed == 60) addBackingTrack(slowBgMusic, 1);
    if (Playspeed == 70 || Playspeed == 0) addBackingTrack(localBgMusicpath, 1);
    if (MusicalNotationGameLayer* l = layer()) l->setSpeed(speedValue);
    if (!look_.newer)
        if (MusicalNotationGamePractice* p = practice_.get()) p->setBackAudioEnable(true);
}

void PianoPlayAlongGame::SetNodePosition(float Node1x, float Node2x) {
    MusicalNotationGameLayer* l = layer();
    if (!l) return;
    // The shifts are added to the present position, so calls add up: 10 given twice moves the
    // first child by 20. Only the first child of each measure node moves.
    const std::pair<Node*, float> shifts[] = {{l->GetMeasureNode1(), Node1x}, {l->GetMeasureNode2(), Node2x}};
    for (const auto& [measures, dx] : shifts) {
        if (!measures || measures->childCount() == 0) continue;
        if (RectTransform* r = RectTransform::of(measures->child(0)))
            r->setAnchoredPosition(r->anchoredPosition() + glm::vec2{dx, 0});
    }
}

void PianoPlayAlongGame::OnEnterModeButton(Ref<Node> go) {
    if (go)
        if (Node* panel = go->find("ModePanel")) panel->setActive(true);
}

void PianoPlayAlongGame::OnExitModeButton(Ref<Node> go) {
    if (go)
        if (Node* panel = go->find("ModePanel")) panel->setActive(false);
}

Routine PianoPlayAlongGame::PlayCountDown() {
    show(countDownBg, true);
    // A copy, so that the list may change while the routine waits. Each picture stands for a
    // second and `Play` follows the last; with no pictures it comes at once.
    const auto pictures = countSpriteArr;
    for (const auto& picture : pictures) {
        if (Image* number = countNum.get()) number->setSprite(picture);
        co_await wait::seconds(1);
    }
    show(countDownBg, false);
    Play();
}

void PianoPlayAlongGame::VideoPlayerEnd(MediaPlayer&) { videoEnded(); }

void PianoPlayAlongGame::waitForSomeTimes(float time, Callback<void()> action) {
    // Time and action are parameters for the same reason as in `InitkeyBorad`: they must live as
    // long as the routine, not as long as the lambda.
    startRoutine([](float seconds, Callback<void()> then) -> Routine {
        co_await wait::seconds(seconds);
        then();
    }(time, std::move(action)));
}

// ---- Video parts.

void PianoPlayAlongGame::openPartVideo(bool autoPlay) {
    if (MediaPlayer* player = mediaPlayAudio.get(); player && !videoPath.empty()) player->open(videoPath, autoPlay);
}

// Rewinds as well as pauses, so that the next play starts the opened file from its beginning.
void PianoPlayAlongGame::stopVideo() {
    if (MediaPlayer* player = mediaPlayAudio.get()) {
        player->pause();
        player->seek(0);
    }
}

void PianoPlayAlongGame::onVideoEvent(MediaPlayer&, VideoEvent event, VideoError) {
    if (event == VideoEvent::FinishedPlaying) videoEnded();
    if (event == VideoEvent::Error) {
        // A video that cannot be played is passed over as if it had been watched.
        logError("视频放不了: " + videoPath);
        // Only a video on its own is passed over. In mode 2 the score goes on without its picture.
        if (curMode == 1) videoEnded();
    }
}

void PianoPlayAlongGame::videoEnded() {
    isGamePlay = false;
    stopVideo();
    // With a next of 0 the parts follow in list order: the counter starts at 0, so the first end
    // deals part 1.
    if (nextIndex == 0) {
        ++videoNextIndex;
        if (curMode == 1 || curMode == 2) DealGameData(videoNextIndex, 0, 0);
    }
    if (nextIndex == -1) backView();
}

// ---- Host branch interface.

void PianoPlayAlongGame::BranchPlay() {
    // An interlude's end, not a count-down, starts the next part: one that a pause (or any other sound) cut off, so
    // that its end never comes, plays again.
    if (awaitingInterlude) {
        isPause = false;
        if (!AudioManager::Instance()->isPlaying(interlude)) startInterlude();
        return;
    }
    if (!look_.newer) {
        // A guide or a count-down that is running leads to the play by itself; starting another
        // would count twice.
        if (!inGuideAudio && !countDownRunning()) startCountDownPanel();
        return;
    }
    recording_->branchPlay();
    // On the stage the record tip comes first until `isPlayGame` is set. Elsewhere a game that is
    // not paused and has a record question shows the tip, unless the screen is already being
    // recorded.
    if (inStage()) {
        if (!isPlayGame) {
            if (OnRecordTipCallBack) OnRecordTipCallBack();
            return;
        }
    } else if (!isPause && OnRecordTipCallBack && isHaveRecord) {
        if (!recording_->alreadyRecordingScreen()) {
            OnRecordTipCallBack();
            return;
        }
    } else if (curMode == 3 || startIndex != 1) {
        PlayGame();
        return;
    }
    CountDownEnd();
}

// Resumes from a pause without a count-down and does nothing when the game is not paused. Away
// from the stage the audio recorder is started again too.
void PianoPlayAlongGame::PlayGame() {
    if (!isPause) return;
    isPause = false;
    if (littleGameMode == LittleGameMode::In_Class) showLessonControlBar(false);
    if (curMode == 1 || curMode == 2)
        if (MediaPlayer* player = mediaPlayAudio.get()) player->play();
    if (curMode != 1)
        if (MusicalNotationGamePractice* p = practice_.get()) p->Play();
    if (!inStage()) recording_->startAudioRecorder();
}

void PianoPlayAlongGame::BranchPause() {
    // The older game is in one of three states: the guide sounds, the count-down runs, or the
    // score plays. Only the current one is stopped. Clearing the guide's mark lets the next play
    // go on to the count-down.
    if (!look_.newer) {
        if (inGuideAudio) {
            AudioManager::Instance()->StopMp3();
            inGuideAudio = false;
        } else if (countDownRunning()) {
            countDownPanel->Stop();
        } else {
            Pause();
        }
        return;
    }
    // A pause is a pause: a second one keeps the game paused, so that the next play resumes it.
    isPause = true;
    holdPlay();
    if (setGameStatusCallBack) setGameStatusCallBack(false);
    // A count-down left running would end during the pause and call `Play`.
    if (CountDownPanel* c = countDownPanel.get()) c->Stop();
}

void PianoPlayAlongGame::BranchBack() {
    if (curMode != 0) stopVideo();
    else AudioManager::Instance()->StopMp3();
    AudioManager::Instance()->StopMp3();
    // These named timers would otherwise still fire after the child has left.
    Timer::DelTimer("result");
    Timer::DelTimer("Error_Beat");
    Timer::DelTimer("WaitTimeModeNote");
    if (MusicalNotationGamePractice* p = practice_.get()) {
        p->Pause();
        // Tracks added for this run are dropped, so that they do not sound in the next one.
        p->ClearAudioTracks();
    }
    if (CountDownPanel* c = countDownPanel.get()) c->Stop();
    recording_->leave();
    isGamePlay = false;
    isPause = false;
}

void PianoPlayAlongGame::onDisabled() {
    Timer::DelTimer("result");
    if (MusicalNotationGamePractice* p = practice_.get()) p->ClearAudioTracks();
    isPause = false;
    isGamePlay = false;
    // This one is static, and `onFrame` reads it: left on, it would make the next game look
    // finished from its start.
    isGameOver = false;
    isRePlay = false;
    GameOverChangeColor();
    gameAudioTrackList.clear();
    pitchList.clear();
    curPitchArr.clear();
    hasCurPitchArr = false;
    if (recording_) recording_->onGameDisabled();
}

void PianoPlayAlongGame::onDestroyed() {
    LittleGameBase::onDestroyed();
    if (recording_) recording_->release();
    isInitMnlayer = false;
    audioRecorad = false;
    Timer::DelTimer("WaitTimeModeNote");
    Timer::DelTimer("Error_Beat");
    // The tuner has one shared callback. It is emptied only if it is still this game's, so that a
    // game which has set its own in the meantime keeps it.
    if (AudioTuneManager::Instance().OnAudioTuneCall == bind(this, &PianoPlayAlongGame::OnAudioTune))
        AudioTuneManager::Instance().OnAudioTuneCall = {};
    // What this game switched off or on for its waiting part ends with it: the next game takes judgements, and
    // the tuner it started does not listen on at home.
    MusicalNotationGamePractice::needAudioCallBack = true;
    if (isStartTune) {
        AudioTuneManager::Instance().stopTune();
        AudioTuneManager::Instance().isStartTune = false;
        isStartTune = false;
    }
}

void PianoPlayAlongGame::startSceneRecorder() {
    // The scene's start, its replay and each score part may ask for the recorder; the flag makes
    // one recorder serve them all until the game is destroyed. On macOS none is made.
    if (audioRecorad || PlatformUtil::isMacOS()) return;
    recording_->createAudioRecorder();
    recording_->startAudioRecorder();
    audioRecorad = true;
}

// ---- Controls, themes and hints.

void PianoPlayAlongGame::showPlayingPauseSprite() {
    // Theme "4" has its own playing picture, the same third one of `spaceMode` that `SetThemeMode`
    // gives the button. The other themes use the first of `pauseSprite`, and with none the button
    // stays as it is.
    std::shared_ptr<Sprite> sprite = themeMode == "4" && spaceMode.size() > 2 ? spaceMode[2]
                                     : pauseSprite.empty()                   ? nullptr
                                                                             : pauseSprite[0];
    setSprite(imageOf(pauseButton.get()), sprite);
}

void PianoPlayAlongGame::showLessonControlBar(bool showIt) {
    Scene* scene = node().scene();
    if (!scene) return;
    // The bar belongs to the lesson around the game, so it is searched from the scene's "Canvas"
    // root, inside its first child only.
    for (const auto& root : scene->roots()) {
        if (root->name() != "Canvas" || root->childCount() == 0) continue;
        if (Node* bar = root->child(0).find("controlContentNode")) bar->setActive(showIt);
    }
}

// The older game toggles on `isGamePlay`, goes through the count-down again when it resumes, and
// tells the host of both changes. The newer one toggles `isPause` and resumes at once from where
// it stopped.
void PianoPlayAlongGame::onPauseButtonClick() {
    if (!look_.newer) {
        if (isGamePlay) {
            Pause();
            if (onBranchPlayStatesChange) onBranchPlayStatesChange(false);
        } else {
            startCountDownPanel();
            if (onBranchPlayStatesChange) onBranchPlayStatesChange(true);
        }
        return;
    }
    isPause = !isPause;
    MusicalNotationGamePractice* p = practice_.get();
    if (isPause) {
        if (littleGameMode == LittleGameMode::In_Class) showLessonControlBar(true);
        if (curMode == 1 || curMode == 2)
            if (MediaPlayer* player = mediaPlayAudio.get()) player->pause();
        if (curMode != 1 && p) p->Pause();
        if (pauseSprite.size() > 1) setSprite(imageOf(pauseButton.get()), pauseSprite[1]);
    } else {
        if (littleGameMode == LittleGameMode::In_Class) showLessonControlBar(false);
        if (curMode == 1 || curMode == 2)
            if (MediaPlayer* player = mediaPlayAudio.get()) player->play();
        if (curMode != 1 && p) p->Play();
        showPlayingPauseSprite();
    }
}

void PianoPlayAlongGame::moveRing(Node* to) {
    Node* ring = yellowCircle.get();
    if (!ring || !to) return;
    // The ring becomes the first child, the place it was taken from. Position and scale are set
    // again because they now count from the new button.
    ring->setParent(to, false);
    ring->setSiblingIndex(0);
    ring->transform().setLocalPosition({0, 0, 0});
    ring->transform().setLocalScale({1, 1, 1});
}

void PianoPlayAlongGame::applyHandChoice(Node* ring, int track, int hidePart) {
    // The choice restarts the piece before the notes are changed. A negative `hidePart` addresses
    // every part, 0 or 1 a single one.
    Reset(true);
    if (MusicalNotationGameLayer* l = layer()) {
        if (hidePart < 0) {
            l->hiddenBeatNode(false);
            l->hiddenLyricsNode(false);
        } else {
            l->HiddenBeatNodeByIndex(hidePart, false);
            l->hiddenLyricsNodeByIndex(hidePart, false);
        }
    }
    moveRing(ring);
    trackIndex = track;
    showPlayingPauseSprite();
    if (look_.newer) isPause = false;
}

void PianoPlayAlongGame::setNativeSized(Node* n) {
    if (Image* image = imageOf(n)) image->setNativeSize();
}

void PianoPlayAlongGame::SetThemeMode(const std::string& theme) {
    struct Row {
        const char* theme;
        int index, again, pause, mask;
        Color note;
    };
    // The first number is the place in `ChangeThemeModeList`, the next two index `spaceMode`, the
    // last one `maskbgSprite`. Theme "3" thus takes entry 2, buttons 0 and 3 and mask 2.
    static constexpr Row rows[] = {
        {"1", 0, 0, 3, 0, {0.8509f, 0.9686f, 1, 1}},
        {"2", 1, 0, 3, 1, {0.9843f, 1, 0.8509f, 1}},
        {"3", 2, 0, 3, 2, {1, 0.9843f, 0.9607f, 1}},
        {"4", 3, 1, 2, 3, {1, 0.9803f, 0.9019f, 1}},
    };
    // A theme outside "1" to "4", such as "0" or an empty one, matches no row, so sprites, colours
    // and the pictures loaded by `setThemebyId` stay as they were.
    for (const Row& row : rows) {
        if (theme != row.theme) continue;
        setThemebyId(row.index);
        auto pick = [](const std::vector<std::shared_ptr<Sprite>>& list, int i) {
            return i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
        };
        setSprite(imageOf(againButton.get()), pick(spaceMode, row.again));
        setSprite(imageOf(pauseButton.get()), pick(spaceMode, row.pause));
        setSprite(maskPanelBg.get(), pick(maskbgSprite, row.mask));
        setSprite(maskPanelBg1.get(), pick(maskbgSprite, row.mask));
        if (Image* mask = imageOf(yinfuMask.get())) mask->setColor(row.note);
        break;
    }
    // Comes after the sprites are changed, so that the buttons take the size of their new
    // pictures.
    setNativeSized(againButton.get());
    setNativeSized(pauseButton.get());
}

void PianoPlayAlongGame::setThemebyId(int index) {
    if (index < 0 || index >= static_cast<int>(ChangeThemeModeList.size())) return;
    const ChangeThemeMode& t = ChangeThemeModeList[static_cast<std::size_t>(index)];
    MusicalNotationGameLayer* l = layer();
    if (l && t.lineSprite) l->SetCursorNodeSprite(t.lineSprite, Color{1, 1, 1, 1}, false);
    auto put = [](Image* image, const std::shared_ptr<Sprite>& sprite) {
        if (!image || !sprite) return;
        image->setSprite(sprite);
    };
    put(slider.get(), t.sliderSprite);
    put(sliderBg.get(), t.sliderBgSprite);
    put(pauseBg.get(), t.pauseSprite);
    put(resetBg.get(), t.pauseSprite);
    put(scoreBg.get(), t.scoreSprite);
    // Left empty for the newer game, whose `InitData` has already asked for the same background.
    const std::string bg = look_.newer ? "" : gameBgPath;
    if (!bg.empty() && gameBg)
        MaterialMedia::picture(mediaSource(bg), bind(this, [this](std::shared_ptr<Sprite> s) {
                                   if (s && gameBg) gameBg->setSprite(s);
                               }));
    if (!xiangKuangPath.empty())
        MaterialMedia::picture(mediaSource(xiangKuangPath), bind(this, [this](std::shared_ptr<Sprite> s) {
                                   if (!s) return;
                                   if (pianoBg) pianoBg->setSprite(s);
                               }));
    // The staff lines stay with the score, over the note mask's tint, so that they travel with it to the result view.
}

void PianoPlayAlongGame::SetNode() {
    // At most the first two pictures of each list count. What is switched on is the parent of a
    // picture's parent, the group it sits in.
    for (auto* list : {&imageNode1Arr, &imageNode2Arr})
        for (std::size_t i = 0; i < list->size() && i < 2; ++i)
            if (Node* image = (*list)[i].get())
                if (Node* parent = image->parent(); parent && parent->parent()) parent->parent()->setActive(true);
    HideNode();
}

void PianoPlayAlongGame::HideNode() {
    MusicalNotationGameLayer* l = layer();
    // The first measure (clef and signatures) makes way only for staff-head pictures that stand in for it.
    if (!l || (imageNode1Arr.empty() && imageNode2Arr.empty())) return;
    for (Node* measures : {l->GetMeasureNode1(), l->GetMeasureNode2()})
        if (measures)
            if (Node* first = measures->find("ccNode-0")) first->setActive(false);
}

// Labels middle C after a short wait, which gives a keyboard laid out just before it time to be
// ready. Each missing piece, from the manager to the label, ends the routine quietly.
Routine PianoPlayAlongGame::KeyName() {
    co_await wait::seconds(kMiddleCWait);
    KeyboardManager* k = keyboardManager.get();
    if (!k) co_return;
    Button* key = k->GetKeyForPitch(kMiddleC);
    if (!key) co_return;
    Node& keyNode = key->node();
    centerKeyName = keyNode.name();
    if (keyNode.childCount() == 0) co_return;
    Node& label = keyNode.child(0);
    label.setActive(true);
    // The label's own graphic is made fully transparent, so only what lies under it shows; the
    // older game writes the key's name there.
    if (Graphic* g = label.get<Graphic>()) g->setColor(Color{0, 0, 0, 0});
    if (!look_.newer && label.childCount() > 0)
        if (Text* t = label.child(0).get<Text>()) t->setText("中央C");
}

void PianoPlayAlongGame::OnGameKeyDown(int, int, const std::vector<int>& pitchArr) {
    if (pitchArr.empty()) return;
    KeyboardManager* k = keyboardManager.get();
    if (!k) return;
    const int pitch = pitchArr[0];
    const int w = KeyboardManager::CalWhiteIndex(pitch);
    bool moved = false;
    // The window of fourteen keys moves just far enough to take in the note. From 16 to 29, key 31
    // gives 18 to 31 and key 14 gives 14 to 27. A note inside it leaves the keyboard as it is.
    if (w > maxKey) {
        maxKey = w;
        minKey = w - (kWhiteCount - 1);
        moved = true;
    } else if (w < minKey) {
        minKey = w;
        maxKey = w + (kWhiteCount - 1);
        moved = true;
    }
    if (moved) k->InitKeyboard(minKey, kWhiteCount);
    k->OnLightKeyForPitch(pitch);
    startRoutine([](Ref<PianoPlayAlongGame> self, Ref<KeyboardManager> keys, int p) -> Routine {
        co_await wait::seconds(kHintSeconds);
        // The score may have stopped at this note during the hint. Its key then belongs to
        // `lightWaitingKeys`, which clears it when the waiting ends.
        const bool waitedAt = self && std::find(self->waitLitPitches.begin(), self->waitLitPitches.end(), p) !=
                                         self->waitLitPitches.end();
        if (keys && !waitedAt) keys->OnClearLightKey(p);
    }(Ref<PianoPlayAlongGame>(this), Ref<KeyboardManager>(k), pitch));
}

void PianoPlayAlongGame::ClickSwithType(bool isInit) {
    MusicalNotationGamePractice* p = practice_.get();
    const bool hasSwitch = pianoImg && keyboardImg;
    // On the keys of the screen the microphone stops listening; on the piano it listens and the keys are masked.
    const bool toKeyboard = !isSelectPiano;
    if (hasSwitch) {
        setSprite(keyboardImg.get(), toKeyboard ? selectKeyboardSprite : notSelectKeyboardSprite);
        setSprite(pianoImg.get(), toKeyboard ? notSelectPianoSprite : selectPianoSprite);
    }
    if (Node* sw = switchBgObj.get())
        GameObjectPanelExtend::setPositionX(*sw, toKeyboard ? kSwitchKeyboardX : kSwitchPianoX);
    isVirtualPiano = toKeyboard;
    // After a change to the screen keys this is true, so the next call works out false and goes
    // back to the piano.
    isSelectPiano = toKeyboard;
    if (p) p->setEnableAudioProcess(!toKeyboard);
    show(keyboardMaskObj, !toKeyboard);
    SetBaseGameCtrlObj(toKeyboard);
    // The first call only sets the look and the listening. A click by the child goes on to restart
    // the piece, since the notes judged so far were played on the other input.
    if (isInit) return;
    pitchList.clear();
    beatObjDic.clear();
    creditedBeats.clear();
    forfeitedBeats.clear();
    Timer::DelTimer("Error_Beat");
    Timer::DelTimer("WaitTimeModeNote");
    if (p) {
        p->Reset();
        p->Play();
        isGamePlay = true;
        show(maskPanel, false);
    }
}

void PianoPlayAlongGame::backView() { reportMode(6, -1, 0); }

// A leave in the middle of a play sets no verdict; after the end panel it carries the one the play
// earned.
void PianoPlayAlongGame::reportMode(int mode, int showIntegral, int integralValue) {
    GameResult result(ResultChannel::Numbers);
    // Leaving after the end panel: the notice is posted as status 0, and the card says how the play went.
    if (isAllGameOver) result.verdict = playVerdict(std::nullopt);
    result.info.mode = mode;
    result.info.showIntegralTime = showIntegral;
    result.info.integral = integralValue;
    // A notice of where the host goes next begins a step of its own.
    beginRun();
    report(std::move(result));
}

} // namespace pellomar
