#include "lesson/player/zezerizuz.h"

#include "bridge/host/native_bridge_helper.h"
#include "content/lessons/lesson_data.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/timing/time_util.h"
#include "engines/audio/audio_process.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/branches/stave_branch_practice.h"
#include "lesson/panels/lesson_result_panel.h"
#include "platform/anim/tween.h"
#include "platform/io/settings.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "platform/video/video_display.h"
#include "platform/base/log.h"
#include "utils/log/log.h"

#include <chrono>

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kTag = "ZEZErizuz";
constexpr float kFade = 0.5f;
constexpr float kMove = 0.6f;
constexpr float kChordOffset = 560;
constexpr float kPanelOffset = 440;
constexpr float kStaveOffset = 300;
} // namespace

void ZEZErizuz::describe(Type<ZEZErizuz>& type) {
    type.field("media", &ZEZErizuz::media)
        .field("videoContent", &ZEZErizuz::videoContent)
        .field("objectContent", &ZEZErizuz::objectContent)
        .field("branchLayer", &ZEZErizuz::branchLayer)
        .field("seekSlider", &ZEZErizuz::seekSlider)
        .field("playTimeText", &ZEZErizuz::playTimeText)
        .field("allTimeText", &ZEZErizuz::allTimeText)
        .field("titleText", &ZEZErizuz::titleText)
        .field("subtitleText", &ZEZErizuz::subtitleText)
        .field("playIcon", &ZEZErizuz::playIcon)
        .field("pauseIcon", &ZEZErizuz::pauseIcon)
        .field("resultPanel", &ZEZErizuz::resultPanel)
        .field("faultPanel", &ZEZErizuz::faultPanel)
        .field("faultText", &ZEZErizuz::faultText)
        .method("onPlayClick", &ZEZErizuz::onPlayClick)
        .method("onBackClick", &ZEZErizuz::onBackClick)
        .method("onSliderChanged", &ZEZErizuz::onSliderChanged);
}

void ZEZErizuz::onCreated() {
    openedAt_ = Time::unscaledNow();
    openedWall_ = std::chrono::steady_clock::now();
    player_ = std::make_unique<LessonPlayer>(*this);
    if (media) {
        media->onEvent.add(bind(this, &ZEZErizuz::onVideoEvent));
        if (auto* display = media->node().get<VideoDisplay>()) display->setPlayer(media.get());
    }
    if (seekSlider) seekSlider->onValueChanged.add(bind(this, &ZEZErizuz::onSliderChanged));
    stave_ = IStaveBranchPractice::Create(objectContentNode());
    if (!branchLayer) branchLayer = Ref<BITBranchTimelineLayer>(BITBranchTimelineLayer::Create());
    if (branchLayer) {
        branchLayer->node().setParent(&objectContentNode(), false);
        branchLayer->node().setActive(false);
    }
    if (faultPanel) faultPanel->setActive(false);
    setPlayControlStatus(false, false);
    player_->Init(ZqSceneManager::Instance()->currentParamsDict());
}

void ZEZErizuz::onFirstFrame() { player_->start(); }

void ZEZErizuz::onFrame() {
    player_->update();
    if (subtitleText && media) {
        const std::string& line = media->player().subtitle();
        if (subtitleText->text() != line) subtitleText->setText(line);
    }
}

void ZEZErizuz::onDestroyed() {
    player_.reset();
    if (ownsAudio_) {
        AudioProcess::pause();
        AudioProcess::free();
        ownsAudio_ = false;
    }
}

void ZEZErizuz::startAudioEngine() {
    if (ownsAudio_) return;
    AudioProcess::resetAudioSession(12);
    AudioProcess::create(32000, 83, 0);
    AudioProcess::audioInit();
    AudioProcess::enableES(0);
    AudioProcess::enableChordCal(0);
    AudioProcess::enableTuneCal(0);
    AudioProcess::enableCal(1);
    AudioProcess::start();
    AudioProcess::startTune();
    AudioProcess::startChordTune();
    AudioProcess::debugFree(1);
    ownsAudio_ = true;
}

// ---- Video.

void ZEZErizuz::onVideoEvent(MediaPlayer&, VideoEvent event, VideoError error) {
    switch (event) {
    case VideoEvent::MetaDataReady:
        player_->_videoDuration = static_cast<int>(media->durationMs());
        if (!player_->isCombineMode) showTotalTime(player_->_videoDuration);
        break;
    case VideoEvent::ReadyToPlay:
        if (player_->readyToPlay) {
            auto ready = std::move(player_->readyToPlay);
            player_->readyToPlay = nullptr;
            ready();
        } else if (!firstPlay_) {
            player_->Play(true);
        }
        firstPlay_ = true;
        break;
    case VideoEvent::FirstFrameReady:
        if (!firstPicture_) {
            firstPicture_ = true;
            const auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - openedWall_).count();
            logInfo("lesson: first picture {:.3f} s after opening ({:.3f} s of wall time)",
                    Time::unscaledNow() - openedAt_, wall);
        }
        break;
    case VideoEvent::FinishedPlaying: onLessonEnd(); break;
    case VideoEvent::Error:
        Log::E(kTag, std::string("视频无法播放: ") + videoErrorName(error), false);
        showLessonFault("视频无法播放");
        break;
    default: break;
    }
}

void ZEZErizuz::onLessonEnd() {
    LessonPlayer& p = *player_;
    if (p.isCombineMode && p.items.currentItemIndex + 1 < p.items.itemTopicCount) {
        // The end of an item belongs to it; the next one starts a millisecond later.
        const int next = p.items.subTime2AllTime(1, p.items.currentItemIndex + 1);
        p.seekTo(next, true, true);
        return;
    }
    if (ended_) return;
    ended_ = true;
    p._masterTimeLinePlaying = false;
    setPlayControlStatus(false, false);
    if (resultPanel) {
        const CourseData& course = LessonData::Instance().courseData;
        resultPanel->Show(true, bind(this, &ZEZErizuz::onBackClick), bind(this, &ZEZErizuz::onBackClick),
                          bind(this, [this] {
                              ended_ = false;
                              player_->seekTo(0, true);
                          }),
                          course.allcompleted, false);
    }
}

// ---- Controls.

void ZEZErizuz::onPlayClick() {
    LessonPlayer& p = *player_;
    if (p._inBranchTimeLine && branchLayer && branchLayer->node().activeSelf()) {
        if (p._branchTimeLinePlaying) BranchPause(true);
        else BranchPlay(true);
        return;
    }
    if (p._masterTimeLinePlaying) Pause(true);
    else {
        if (ended_) {
            ended_ = false;
            p.seekTo(0, true);
            return;
        }
        p.Play(true);
    }
}

void ZEZErizuz::onBackClick() {
    if (media) media->pause();
    ZqSceneManager::Instance()->BackScene();
}

void ZEZErizuz::onSliderChanged(float value) {
    LessonPlayer& p = *player_;
    if (value == p._setVideoSeekSliderValue) return; // set by the player, not dragged
    const float duration = p.getDuration();
    if (duration <= 0) return;
    // A move of the slider while a practice is open leaves the practice, as a tap on the timeline.
    if (branchLayer && branchLayer->node().activeSelf()) branchLayer->OnBackButtonClick(true, 0);
    const bool wasPlaying = p._masterTimeLinePlaying;
    const int from = static_cast<int>(p._setVideoSeekSliderValue * duration);
    int to = static_cast<int>(value * duration);
    p._masterTimeLinePlaying = false;
    if (p.isCombineMode && !p.checkKnowlagePointPassStatus(from, to)) {
        setSliderValue(p._setVideoSeekSliderValue);
        if (wasPlaying) p._masterTimeLinePlaying = true;
        return;
    }
    const int blocking = firstUnpassedBefore(to);
    if (blocking >= 0) {
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr, "请先通过本练习，才能继续学习后面的内容！");
        to = std::max(0, lessonTimeOfEvent(blocking) - kBeforePracticeMs);
    }
    setSliderValue(to / duration);
    p.seekTo(to, wasPlaying);
}

void ZEZErizuz::onSliderReleased() {}

float ZEZErizuz::sliderValue() { return seekSlider ? seekSlider->value() : 0; }

void ZEZErizuz::setSliderValue(float value) {
    player_->_setVideoSeekSliderValue = value;
    if (seekSlider) seekSlider->setValueWithoutNotify(value);
}

void ZEZErizuz::showPlayTime(int lessonMs) {
    if (playTimeText) playTimeText->setText(TimeUtil::millisSecToStr(lessonMs, 0));
}

void ZEZErizuz::showTotalTime(int lessonMs) {
    if (allTimeText) allTimeText->setText("/" + TimeUtil::millisSecToStr(lessonMs, 0));
}

void ZEZErizuz::showTitle(const std::string& title) {
    if (titleText) titleText->setText(title);
}

void ZEZErizuz::resetVideoSubtitlesText() {
    if (subtitleText) subtitleText->setText("");
}

void ZEZErizuz::setPlayControlStatus(bool playing, bool) {
    if (playIcon) playIcon->setActive(!playing);
    if (pauseIcon) pauseIcon->setActive(playing);
}

RectTransform* ZEZErizuz::videoDisplayUI() { return media ? media->node().get<RectTransform>() : nullptr; }

void ZEZErizuz::Pause(bool setControlAnimation) {
    LessonPlayer& p = *player_;
    p._masterTimeLinePlaying = false;
    if (media) media->pause();
    p.PauseAllObjects();
    setPlayControlStatus(false, setControlAnimation);
}

void ZEZErizuz::BranchPlay(bool setControlAnimation) {
    player_->_branchTimeLinePlaying = true;
    if (branchLayer && branchLayer->node().activeSelf()) branchLayer->BranchPlay();
    setPlayControlStatus(true, setControlAnimation);
}

void ZEZErizuz::BranchPause(bool setControlAnimation) {
    player_->_branchTimeLinePlaying = false;
    if (branchLayer && branchLayer->node().activeSelf()) branchLayer->BranchPause();
    setPlayControlStatus(false, setControlAnimation);
}

void ZEZErizuz::showButtonGuide(Callback<void()> onClosed) {
    Settings::shared().setInt("bit_player_btn_guide", 1);
    if (onClosed) onClosed();
}

void ZEZErizuz::showTransferLoading(const std::string& tip, float seconds) {
    Tipsmanager::Instance().ShowTips(TipType::wait, nullptr, tip);
    after(seconds, bind(this, [this] {
              Tipsmanager::Instance().HideTips();
              if (!player_->_masterTimeLinePlaying && !player_->readyToPlay) player_->Play(false);
          }));
}

void ZEZErizuz::showLessonFault(const std::string& message) {
    Log::E(kTag, "课程无法播放: " + message, false);
    if (faultText) faultText->setText(message);
    if (faultPanel) {
        faultPanel->setActive(true);
        faultPanel->setAsLastSibling();
    }
}

// ---- Practices.

int ZEZErizuz::lessonTimeOfEvent(int index) const {
    const auto& events = player_->getAllEventArr();
    return index >= 0 && index < static_cast<int>(events.size()) ? events[static_cast<std::size_t>(index)].absoluteTime
                                                                 : 0;
}

void ZEZErizuz::buildSliderDots() {
    _practiceEventPassedDict.clear();
    const auto& events = player_->getAllEventArr();
    const ResourceMap& resources = player_->getAllResMap();
    for (int i = 0; i < static_cast<int>(events.size()); ++i) {
        const BITEvent& e = events[static_cast<std::size_t>(i)];
        const auto* branch = e.payload<BITEvent_BranchTimeline>();
        if (e.type != BITEventType_BranchTimeline || !branch || (branch->subType != 1 && branch->subType != 3))
            continue;
        auto r = resources.find(e.resourceId);
        if (r == resources.end() || !r->second || !branchNeedsPass(r->second->type, *branch)) continue;
        _practiceEventPassedDict[i] = false;
    }
}

int ZEZErizuz::firstUnpassedBefore(int lessonMs) const {
    const LessonPlayer& p = *player_;
    if (p.isPreview || p.bIsTeacher || LessonData::Instance().completed || NativeBridgeHelper::isNativeDebugBuild() ||
        Settings::shared().getInt("isBITDragMode") == 1)
        return -1;
    for (const auto& [index, passed] : _practiceEventPassedDict)
        if (!passed && lessonMs > lessonTimeOfEvent(index)) return index;
    return -1;
}

bool ZEZErizuz::checkPracticePassStatus(bool goPlay, int itemIndex) {
    LessonPlayer& p = *player_;
    const int lessonMs = p.isCombineMode ? p.items.subTime2AllTime(p._curPlayTime, itemIndex) : p._curPlayTime;
    const int blocking = firstUnpassedBefore(lessonMs);
    if (blocking < 0) return true;
    // A practice that has not fired yet is on its way: the lesson is arriving at it, not past it.
    const int fired = p.isCombineMode ? p.items.subIndex2AllIndex(itemIndex, p._curEventIndex) : p._curEventIndex;
    if (blocking >= fired && !p._eventsEnd) return true;
    Tipsmanager::Instance().ShowTips(TipType::none, nullptr, "请先通过本练习，才能继续学习后面的内容！");
    const int target = std::max(0, lessonTimeOfEvent(blocking) - kBeforePracticeMs);
    const float duration = p.getDuration();
    if (duration > 0) setSliderValue(target / duration);
    if (p._masterTimeLinePlaying) Pause(false);
    p.seekTo(target, false);
    return false;
}

void ZEZErizuz::onBranchBackCallBack(bool needPass, bool passed, bool timelineClick, int passStatus) {
    LessonPlayer& p = *player_;
    const int practice =
        p.isCombineMode ? p.items.subIndex2AllIndex(p.items.currentItemIndex, p._currentPracticeIndex)
                        : p._currentPracticeIndex;
    p._inBranchTimeLine = false;
    p._inShowBranchTimeLine = false;
    p._branchTimeLinePlaying = false;
    if (videoContent) videoContent->setActive(true);
    if (timelineClick) {
        // Left by a move on the timeline: the lesson stays paused where the move put it.
        setPlayControlStatus(p._masterTimeLinePlaying, false);
        return;
    }
    if (needPass && !passed) {
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr, "请先通过本练习，才能继续学习后面的内容！");
        setPlayControlStatus(false, false);
        return;
    }
    if (auto it = _practiceEventPassedDict.find(practice); it != _practiceEventPassedDict.end()) it->second = true;
    Log::i(kTag, "练习完成 " + std::to_string(practice) + " status " + std::to_string(passStatus), false);
    p.Play(true);
}

// ---- Entry and exit animations.

void ZEZErizuz::animateShow(IBITResourceObject& view, ResourceType type) {
    Node& n = view.GetGameObject();
    tween::kill(n, true);
    switch (type) {
    case ResourceType_Image:
    case ResourceType_TipsText:
        if (Graphic* g = n.get<Graphic>()) {
            tween::kill(*g, true);
            const float alpha = g->color().a;
            Color c = g->color();
            c.a = 0;
            g->setColor(c);
            tween::fade(*g, alpha, kFade).ease(Ease::Linear);
        }
        break;
    case ResourceType_Chord:
        tween::localMoveAxis(n, 0, n.transform().localPosition().x + kChordOffset, kMove).from().ease(Ease::OutBack);
        break;
    case ResourceType_Tuner:
    case ResourceType_Metronome:
    case ResourceType_Ex:
        tween::localMoveAxis(n, 1, n.transform().localPosition().y + kPanelOffset, kMove).from().ease(Ease::OutBounce);
        break;
    case ResourceType_Stave:
    case ResourceType_VideoStaveInternal:
    case ResourceType_VideoStaveExternal:
    case ResourceType_NumberedScore:
    case ResourceType_StaveGame:
        tween::localMoveAxis(n, 1, n.transform().localPosition().y - kStaveOffset, kMove).from().ease(Ease::Linear);
        break;
    default: break;
    }
}

void ZEZErizuz::animateHide(IBITResourceObject& view, ResourceType type) {
    Node& n = view.GetGameObject();
    tween::kill(n, true);
    ResourceObjectRef ref(&view);
    switch (type) {
    case ResourceType_Image:
        if (Graphic* g = n.get<Graphic>()) {
            const float alpha = g->color().a;
            tween::fade(*g, 0, kFade).ease(Ease::Linear).onComplete(bind(this, [ref, alpha] {
                IBITResourceObject* v = ref.get();
                if (!v) return;
                if (Graphic* graphic = v->GetGameObject().get<Graphic>()) {
                    Color c = graphic->color();
                    c.a = alpha;
                    graphic->setColor(c);
                }
                v->Hidden();
            }));
            return;
        }
        break;
    case ResourceType_Chord: {
        const float x = n.transform().localPosition().x;
        tween::localMoveAxis(n, 0, x + kChordOffset, kMove).ease(Ease::OutBack).onComplete(bind(this, [ref, x] {
            if (IBITResourceObject* v = ref.get()) {
                glm::vec3 p = v->GetGameObject().transform().localPosition();
                p.x = x;
                v->GetGameObject().transform().setLocalPosition(p);
                v->Hidden();
            }
        }));
        return;
    }
    case ResourceType_Tuner: {
        const float y = n.transform().localPosition().y;
        tween::localMoveAxis(n, 1, y + kPanelOffset, kMove).ease(Ease::OutBack).onComplete(bind(this, [ref, y] {
            if (IBITResourceObject* v = ref.get()) {
                glm::vec3 p = v->GetGameObject().transform().localPosition();
                p.y = y;
                v->GetGameObject().transform().setLocalPosition(p);
                v->Hidden();
            }
        }));
        return;
    }
    default: break;
    }
    if (IBITResourceObject* v = ref.get()) v->Hidden();
}

} // namespace pellomar
