/*
 * Runs a listening game in which a dragged record starts a piece of music. GramophoneGame reads
 * the data, readies the layer once, then resets it and starts the load; the branch calls go on to
 * the layer's Play and Pause. The drag handlers lead to placed(), which sets isSet and starts the
 * music through the shared AudioManager; its end comes back through musicEnded and gameOver to
 * GameEnd. Loading runs beside the play, so the record may be placed before the clip is there. The
 * flags isSet, isPlayAudio and isPlayingEnjoyAudio tell the steps apart, and pauseTime carries the
 * position over a pause.
 */
#include "games/choice/gramophone_game.h"

#include "core/audio/audio_manager.h"
#include "game_kit/media/material_media.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"
#include "utils/log/log.h"

#include <glm/geometric.hpp>

namespace pellomar {

namespace {
constexpr const char* kTag = "GramophoneGame";
/// The sign over the play: what to do before the record is on, and what the child does once it plays.
constexpr const char* kSignToPlace = "把唱片放到留声机上";
constexpr const char* kSignListening = "听，留声机在唱歌";
/// Seconds without dragging before the reminder plays.
constexpr double kReminderSeconds = 25;
/// How close to the gramophone's record place a drop counts as on it.
constexpr float kDropRadius = 100;
constexpr float kSlideSeconds = 0.5f;

void show(Graphic* graphic, bool on) {
    if (graphic) graphic->node().setActive(on);
}
} // namespace

// ---- The layer

void GramophoneGameLayer::describe(Type<GramophoneGameLayer>& type) {
    type.field("audios", &GramophoneGameLayer::audios);
}

double GramophoneGameLayer::now() const { return Time::now(); }

void GramophoneGameLayer::Init() {
    Node& root = node();
    gramophonePointRectTrans = root.find<RectTransform>("gramophone/point");
    recordPosTrans = root.find<RectTransform>("point");
    recordTrans = root.find<RectTransform>("point/record");
    recordShadowImg = root.find<Image>("point/record");
    recordhandTrans = root.find<RectTransform>("point/record/hand");
    gramophoneShadowImg = root.find<Image>("gramophone/point/Image");
    beatImg = root.find<Image>("gramophone/beat");
    Image_Progress = root.find<Slider>("Progress");
    signText = root.find<Text>("sign/words");
    audioSourse.reset(root.get<AudioSource>());
    // These three carry the whole drag, so without one of them no listener is attached. The other
    // nodes are optional and are tested for null wherever they are used.
    if (!gramophonePointRectTrans || !recordPosTrans || !recordTrans) {
        Log::E(kTag, "模板缺少唱片或留声机节点..............", false);
        return;
    }
    if (Image_Progress) Image_Progress->node().setActive(false);
    if (recordhandTrans) {
        recordhandTrans->setAnchoredPosition({0, -33});
        // The hand starts at y -33, set just above, and bobs to -25 and back, one second each way,
        // without end.
        tween::anchorPosAxis(*recordhandTrans, 1, -25, 1).loops(-1, LoopType::Yoyo);
    }
    DragListener& drag = DragListener::Get(recordTrans->node());
    drag.onBeginDrag = bind(this, &GramophoneGameLayer::onBeginDrag);
    drag.onDrag = bind(this, &GramophoneGameLayer::onDrag);
    drag.onEndDrag = bind(this, &GramophoneGameLayer::onEndDrag);
    isPlayingEnjoyAudio = false;
    pauseTime = 0;
    IsPlayMusic = false;
}

void GramophoneGameLayer::loadMusic() {
    // Each load supersedes the one before; a late answer of an older one is dropped.
    ++loadGeneration;
    stopRoutine("InitBackGroundAudio");
    // With the clip gone and loading up, PlayTargetAudio waits for the new music instead of ending
    // the game.
    mp3BgClip.reset();
    loading = true;
    // The path goes in by value, so the routine keeps its own copy when mp3Path is changed later.
    startRoutine(InitBackGroundAudio(mp3Path, loadGeneration), "InitBackGroundAudio");
}

Routine GramophoneGameLayer::InitBackGroundAudio(std::string url, unsigned generation) {
    bgMusicPath = url.empty() ? "" : LittleGameBase::lessonPath(url);
    // The callback and this routine share both holders. If the routine is stopped first, a late
    // callback still writes into live memory.
    auto answer = std::make_shared<std::shared_ptr<AudioClip>>();
    auto done = std::make_shared<bool>(false);
    // The lesson's copy is what plays; a game opened before its files were fetched plays the address itself.
    MaterialMedia::sound(url.empty() ? "" : LittleGameBase::mediaSource(url),
                         bind(this, [answer, done](std::shared_ptr<AudioClip> clip) {
                             *answer = std::move(clip);
                             *done = true;
                         }));
    co_await wait::until([done] { return *done; });
    if (generation != loadGeneration) co_return;
    // Cleared before PlayTargetAudio runs below. With a null clip and loading still up, that call
    // would only go back to waiting and the game would not end.
    loading = false;
    mp3BgClip = *answer;
    if (!mp3BgClip) Log::E(kTag, "playLocalAudio________playLocalAudio failed-->" + url, false);
    if (waitingForMusic) {
        waitingForMusic = false;
        PlayTargetAudio();
    }
}

// Brings the layer back to the state before the first drag; InitData calls it for every new set of
// data. The slide is killed first, since it would go on moving the record after it has been put
// back. The parent is set before the position because an anchored position is measured from the
// parent.
void GramophoneGameLayer::Reset() {
    if (recordTrans && recordPosTrans) {
        tween::kill(*recordTrans);
        recordTrans->node().setParent(&recordPosTrans->node(), true);
        recordTrans->setAnchoredPosition({0, 0});
    }
    show(gramophoneShadowImg.get(), true);
    if (recordShadowImg) recordShadowImg->setColor(recordShadowImg->color().withAlpha(0));
    if (recordhandTrans) recordhandTrans->node().setActive(true);
    if (beatImg) {
        tween::kill(*beatImg);
        beatImg->node().setActive(false);
    }
    if (Image_Progress) {
        Image_Progress->setValueWithoutNotify(0);
        Image_Progress->node().setActive(false);
    }
    isPlaying = false;
    isSet = false;
    isPlayAudio = false;
    isFrist = true;
    isPlayingEnjoyAudio = false;
    IsPlayMusic = false;
    waitingForMusic = false;
    pauseTime = 0;
    if (signText) signText->setText(kSignToPlace);
}

// Serves both start and resume. The first prompt is spent once per Reset, even when the game's own
// guide audio takes its place. Restarting dumpingTime keeps the length of a pause from counting
// towards the reminder. With the record already placed, the music goes on from pauseTime, unless
// isPlayAudio says it has ended.
void GramophoneGameLayer::Play() {
    isPlaying = true;
    if (!isSet && isFrist) {
        if (!littleGame || littleGame->GuideAudioPath.empty()) PlayAudio(0);
        isFrist = false;
    }
    dumpingTime = now();
    if (isSet && !isPlayAudio) PlayTargetAudio();
}

void GramophoneGameLayer::Pause() {
    isPlaying = false;
    // Only hidden here. The pulse tween is killed and built again when PlayTargetAudio next runs.
    if (beatImg) beatImg->node().setActive(false);
    StopAudio();
}

void GramophoneGameLayer::PlayAudio(int index) {
    // An index outside the list or an empty slot is passed over silently, so a template with fewer
    // clips simply plays no prompt.
    if (!audioSourse || index < 0 || index >= static_cast<int>(audios.size()) || !audios[index]) return;
    audioSourse->setClip(audios[static_cast<std::size_t>(index)].get());
    StopAudio();
    audioSourse->play();
}

void GramophoneGameLayer::StopAudio() {
    if (audioSourse) audioSourse->stop();
    AudioManager& player = *AudioManager::Instance();
    // Only music that is really sounding moves the resume point; stopping it again keeps where it was.
    if (isPlayingEnjoyAudio && player.isPlaying()) {
        pauseTime = player.GetAudioTime();
        Log::E(kTag, "暂停时间：" + std::to_string(pauseTime), false);
    } else if (!isPlayingEnjoyAudio) {
        // Outside the music the resume point goes back to zero, which is why placed() can call
        // StopAudio first and have the piece begin at its top.
        pauseTime = 0;
    }
    player.StopMp3();
}

void GramophoneGameLayer::onFrame() {
    // The test is strict: with dumpingTime at 100, nothing plays at exactly 125, and the first
    // later frame gives the reminder. The clock then restarts, so the next one is due another 25
    // seconds on.
    if (isPlaying && !isSet && now() - dumpingTime > kReminderSeconds) {
        PlayAudio(1);
        dumpingTime = now();
    }
    AudioManager& player = *AudioManager::Instance();
    // The length test guards the division. Half a minute into a clip of 120 seconds gives 0.25;
    // while the player is stopped the bar stays where it was.
    if (IsPlayMusic && Image_Progress && mp3BgClip && mp3BgClip->length() > 0 && player.isPlaying())
        Image_Progress->setValueWithoutNotify(player.GetAudioTime() / mp3BgClip->length());
}

void GramophoneGameLayer::onDisabled() {
    // The player is shared, so it is stopped only when the music in it was started by this game.
    if (isPlayingEnjoyAudio) AudioManager::Instance()->StopMp3();
    if (audioSourse) audioSourse->stop();
    // Leaving the game starts its music from the top next time.
    pauseTime = 0;
}

void GramophoneGameLayer::onBeginDrag(Node&) {
    dumpingTime = now();
    if (isSet || !recordTrans || !gramophonePointRectTrans) return;
    tween::kill(*recordTrans);
    // Under the gramophone's point an anchored position of zero means exactly on the target, which
    // lets the drop be judged by length alone. The start position is read after this, in the new
    // parent's terms.
    recordTrans->node().setParent(&gramophonePointRectTrans->node(), true);
    startMousePos = Input::mousePosition();
    startItemPos = recordTrans->anchoredPosition();
    if (RectTransform* own = RectTransform::of(node()); own && Screen::width() > 0 && Screen::height() > 0) {
        // Turns screen pixels into layout units: a layout 1000 wide on a screen of 2000 gives 0.5,
        // so 100 pixels of drag move the record 50 units. With an empty screen size the earlier
        // scale stays.
        xScale = own->rect().width / static_cast<float>(Screen::width());
        yScale = own->rect().height / static_cast<float>(Screen::height());
    }
    if (recordhandTrans) recordhandTrans->node().setActive(false);
    if (recordShadowImg) recordShadowImg->setColor(recordShadowImg->color().withAlpha(1));
}

void GramophoneGameLayer::onDrag(Node&) {
    dumpingTime = now();
    if (!isPlaying || isSet || !recordTrans) return;
    const glm::vec2 d = Input::mousePosition() - startMousePos;
    // Each move is worked out from the start of the drag, not from the last move, so errors do not
    // add up. The quarter of the height is a fixed offset, and the drop distance is measured with
    // it included.
    recordTrans->setAnchoredPosition(
        {startItemPos.x + d.x * xScale, startItemPos.y + d.y * yScale + 0.25f * recordTrans->rect().height});
}

void GramophoneGameLayer::onEndDrag(Node&) {
    dumpingTime = now();
    if (isSet || !recordTrans || !recordPosTrans) return;
    tween::kill(*recordTrans);
    // The drop counts only while the branch plays. The limit is strict: an offset of (60, 80) has
    // length 100 and misses, while (60, 79) at about 99.2 lands.
    const bool onGramophone = isPlaying && recordTrans->node().parent() == &gramophonePointRectTrans->node() &&
                              glm::length(recordTrans->anchoredPosition()) < kDropRadius;
    if (onGramophone) {
        // isSet stays false until the slide ends, so the child can still grab the record in that
        // half second; onBeginDrag then kills this tween.
        tween::anchorPos(*recordTrans, {0, 0}, kSlideSeconds).onComplete(bind(this, &GramophoneGameLayer::placed));
    } else {
        recordTrans->node().setParent(&recordPosTrans->node(), true);
        tween::anchorPos(*recordTrans, {0, 0}, kSlideSeconds);
        if (recordhandTrans) recordhandTrans->node().setActive(true);
    }
    if (recordShadowImg) recordShadowImg->setColor(recordShadowImg->color().withAlpha(0));
}

void GramophoneGameLayer::placed() {
    isSet = true;
    if (signText) signText->setText(kSignListening);
    if (recordTrans && recordPosTrans) recordTrans->node().setParent(&recordPosTrans->node(), true);
    StopAudio();
    // Without a music path there is nothing to wait for, and placing the record ends the game at
    // once.
    if (!mp3Path.empty()) PlayTargetAudio();
    else gameOver();
}

void GramophoneGameLayer::PlayTargetAudio() {
    if (beatImg) {
        beatImg->node().setActive(true);
        // A resume comes through here again, so the old pulse is removed before a new one starts
        // from alpha 0.
        tween::kill(*beatImg);
        beatImg->setColor(beatImg->color().withAlpha(0));
        tween::fade(*beatImg, 1, 1).loops(-1, LoopType::Yoyo);
    }
    Log::E(kTag, "播放音乐欣赏，开始时间：" + std::to_string(pauseTime), false);
    IsPlayMusic = true;
    if (Image_Progress) Image_Progress->node().setActive(true);
    if (!mp3BgClip) {
        // Still on its way: it plays once it is there. Music that could not be had ends the game, so that the child
        // is not left on a silent gramophone.
        if (loading) {
            waitingForMusic = true;
            return;
        }
        Log::E(kTag, "背景音乐无法播放，游戏结束", false);
        gameOver();
        return;
    }
    AudioManager::Instance()->Play(mp3BgClip.get(), bind(this, &GramophoneGameLayer::musicEnded), pauseTime);
    isPlayingEnjoyAudio = true;
}

void GramophoneGameLayer::musicEnded() {
    isPlayingEnjoyAudio = false;
    // The last frame update may stop a little short of the end, so the bar is filled here.
    if (Image_Progress) Image_Progress->setValueWithoutNotify(1);
    gameOver();
}

void GramophoneGameLayer::gameOver() {
    // From now on Play does not start the music again; only Reset lowers this flag.
    isPlayAudio = true;
    IsPlayMusic = false;
    if (beatImg) {
        tween::kill(*beatImg);
        beatImg->node().setActive(false);
    }
    if (onGameOverCall) onGameOverCall();
    isPlaying = false;
}

// ---- The game

void GramophoneGame::describe(Type<GramophoneGame>& type) {}

void GramophoneGame::InitData(const JsonNode& root) {
    const JsonNode& group = root["game_group"];
    const bool fromGroup = group.exists() && group.size() > 0;
    const JsonNode& data = fromGroup ? group : root;
    isInCourse = fromGroup;
    const std::string music = data["game_data"][0]["material_data"][0]["bgMusic"].asString();
    // Stays true when the layer is not found, so the next data tries again. The back link set
    // below lets Play look at GuideAudioPath.
    if (fristInit) {
        layer.reset(node().get<GramophoneGameLayer>());
        if (!layer) {
            logError("没有GramophoneGameLayer..............");
            return;
        }
        layer->littleGame.reset(this);
        layer->Init();
        fristInit = false;
    }
    if (!layer) return;
    // Reset clears the waiting flag of the previous round before the new load begins, and mp3Path
    // must be set before loadMusic reads it.
    layer->Reset();
    // New data brings its own music.
    layer->mp3Path = music;
    layer->loadMusic();
    layer->onGameOverCall = bind(this, &GramophoneGame::GameEnd);
}

void GramophoneGame::BranchPlay() {
    if (layer) layer->Play();
}

void GramophoneGame::BranchPause() {
    if (layer) layer->Pause();
}

// May follow BranchPause: the second StopAudio finds the player silent while isPlayingEnjoyAudio
// is still set, and leaves pauseTime as it was.
void GramophoneGame::BranchBack() {
    if (layer) layer->Pause();
}

void GramophoneGame::GameEnd() {
    if (reportedThisRun()) return;
    GameResult result(ResultChannel::Normal);
    GameResultInfo& info = result.info;
    info.status = 0;
    info.mode = 6;
    info.showIntegralTime = showIntegralTime;
    info.integral = integral;
    info.isCanNext = true;
    info.isPostToServer = true;
    info.isShowDefaultPanel = false;
    info.isCanShowResultPanel = true;
    // A piece to listen to asks nothing: the card says what was done, not that every level was passed.
    result.verdict = GameVerdict::unjudged("你听完了这首曲子");
    log("游戏结束..............");
    report(std::move(result));
}

} // namespace pellomar
