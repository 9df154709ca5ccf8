/*
 * Plays a lesson made of separate materials, such as videos, pictures and practices, as one merged
 * timeline. Init reads the launch parameters and in play mode requests the lesson; the reply
 * becomes resources and events, then the first video is opened, and a first material of another
 * kind is shown at once. After that _curEventIndex names the current material, and its timeNode
 * plus the open video's clock gives the lesson position. Play, doBITEvent and resetObjectsStatus
 * read that index without moving it, so it must be right before they are called.
 */
#include "lesson/player/media_block_player.h"

#include "bridge/api/api_request.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/state/application_data.h"
#include "core/state/prefs.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/player/lesson_player_screen.h"
#include "lesson/views/image_views.h"
#include "lesson/views/lesson_view.h"
#include "platform/anim/tween.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/video/media_player.h"
#include "utils/log/log.h"

#include <exception>
#include <filesystem>

namespace pellomar {

using namespace ZIR;

namespace {

// A missing key and an empty value look the same to the caller.
std::string param(const SceneParams& params, const char* key) {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

// Prefers the picture a BITImage holds and falls back to a Graphic on the view's own node. The
// result can be null, and callers then skip the fade.
Graphic* pictureOf(IBITResourceObject& view) {
    if (auto* image = dynamic_cast<BITImage*>(&view); image && image->image) return image->image.get();
    return view.GetGameObject().get<Graphic>();
}

void setOpacity(Graphic& g, float alpha) {
    Color c = g.color();
    c.a = alpha;
    g.setColor(c);
}

void stopVoice() {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopMp3();
}

} // namespace

MediaBlockPlayer::MediaBlockPlayer(LessonPlayerScreen& screen, MediaBlockShell& shell)
    : LessonPlayer(screen), shell_(shell) {}

// ---- Loading.

void MediaBlockPlayer::Init(const SceneParams& params) {
    launch = LessonLaunch::read(params);
    bAlone = launch.bAlone;
    if (params.find("mode") == params.end()) {
        // Opened without a lesson: what a developer left for the next run is cleared, and nothing is loaded.
        if (!prefs::GetString("bitJSON").empty()) prefs::DeleteKey("bitJSON");
        const std::string recorded = prefs::GetString("recordPath");
        // Taking an error code keeps a failed removal from throwing; the failure is ignored.
        std::error_code error;
        if (!recorded.empty() && fileExists(recorded)) std::filesystem::remove(recorded, error);
        return;
    }
    lessonId = launch.lessonId;
    materialId = launch.materialId;
    courseId = launch.courseId;
    const std::string mode = launch.mode;
    // Preview and local modes stop here without a request, so no materials or events are set up by
    // this method. A mode it does not know ends the same way a little further down.
    if (mode == "preview") {
        isPreview = true;
        return;
    }
    if (mode == "local") {
        screen_.showTitle(launch.lessonName);
        lessonId = kLocalLessonId;
        LessonData::Instance().lessonId = kLocalLessonId;
        return;
    }
    if (mode != "play") return;
    playGameType = launch.playGameMode;
    // A second way to be a preview: the mode is play and the lesson is loaded as usual, but the
    // flag is set from its own parameter.
    isPreview = param(params, "preview") == "1";
    bIsTeacher = true;
    Log::i(kTag,
           "ROZEriruZuzidUvaviv-------------type >" +
               std::to_string(static_cast<int>(ApplicationData::Instance().GetLessonType())),
           false);
    loadingToast(launch.lessonName);
    const bool organization = ApplicationData::Instance().isOrganisation();
    // The two paths differ in one thing: an organisation's request leaves out include_children.
    const std::string path = organization ? "lessons/" + lessonId + "?with_material=true"
                                          : "lessons/" + lessonId + "?include_children=true&with_material=true";
    Log::i(kTag, "ROZEriruZuzidUvaviv-------------url >" + path, false);
    request_ = APIRequest::Create();
    request_->Send(APIRequest::kHttpMethodGET, path, nullptr, bind(this, &MediaBlockPlayer::onLessonDataCallback));
}

// Turns the reply into a playable lesson. The try block covers parsing and building alike, and an
// exception or an early return means startListening is not reached.
void MediaBlockPlayer::onLessonDataCallback(APIRequest& request, bool isSuccess, const std::string& responseText) {
    try {
        JsonNode reply;
        if (!acceptLessonReply(request, isSuccess, responseText, reply)) return;
        const JsonNode& data = reply["data"];
        const JsonNode& materials = data["materials"];
        // A missing list, a value that is not an array and an empty array are treated alike.
        if (!materials.isArray() || materials.size() == 0) {
            PanelManager::Instance().ShowToast(1, "这节课还没有内容");
            screen_.showLessonFault("这节课还没有内容");
            return;
        }
        dealMaterials(materials);
        // Materials may be present and still yield no events. This second check is also what
        // allows the first event to be read by index further down.
        if (_bitEvents.empty()) {
            screen_.showLessonFault("这节课还没有内容");
            return;
        }
        const LessonData& lesson = LessonData::Instance();
        // The reply's caption just decides whether there are subtitles; the address itself comes
        // from LessonData.
        openFirstVideo(data["caption"].asString().empty() ? "" : lesson.caption_url, responseText);
        Log::i(kTag, "videoDur___________________" + std::to_string(_videoDuration), false);
        screen_.showTotalTime(_videoDuration);
        // Not an error: a lesson of pictures and practices alone carries on after this notice.
        if (timeline_.videosResourceList.empty()) PanelManager::Instance().ShowToast(1, "这节课没有视频");
        screen_.buildSliderDots();
        const BITEvent first = _bitEvents[static_cast<std::size_t>(_curEventIndex)];
        const BITMediaBlockResourcePtr r = materialOf(first);
        // A first video has already been handed to openFirstVideo. Anything else must be
        // dispatched here, because update acts only while a video is playing and would not get
        // round to it.
        if (r && r->type != ResourceType_Video) {
            doBITEvent(first, _curEventIndex);
            shell_.markEvent(_curEventIndex, 2);
        }
    } catch (const std::exception& e) {
        failParsing(e);
        return;
    }
    startListening();
}

void MediaBlockPlayer::dealMaterials(const JsonNode& materials) {
    // The resources and events are copied into the base class's members below, since the inherited
    // dispatch reads them there.
    timeline_ = buildMediaBlockTimeline(materials, lessonId, shell_.sliderDotWidth());
    _bitResources = timeline_.bitResources;
    _bitEvents = timeline_.bitEvents;
    _videoDuration = timeline_.videoDuration;
    for (const JsonNode& m : timeline_.bitMaterialsNodeArr) {
        const std::string url = m["type"].asString() == "video" ? m["url"].asString() : "";
        // Keyed by the local path, so that openBlockVideo can find the address of a file that is
        // not there yet. Videos whose address does not start with http get no entry.
        if (url.rfind("http", 0) == 0) remoteOf_[LessonUtil::URLtoLessonPath(url, lessonId, true)] = url;
    }
    // Makes the views, so it has to come before callbacks are registered on them below.
    _dealResourceObject();
    for (const auto& [id, r] : _bitResources)
        if (r && (r->type == ResourceType_Image || r->type == Resourcetype_ImageAndAudio))
            if (IBITResourceObject* view = objectFor(r->type)) shell_.registerAllCallback(*view, r);
}

void MediaBlockPlayer::openFirstVideo(const std::string& captionUrl, const std::string& jsonSource) {
    screen_.showTitle(LessonData::Instance().lessonName.empty() ? launch.lessonName
                                                                : LessonData::Instance().lessonName);
    // This is the first video, not necessarily the first event: in a lesson that starts with a
    // picture, the video is opened while the picture is on screen.
    if (!timeline_.videosResourceList.empty()) {
        const BITMediaBlockResourcePtr& first = timeline_.videosResourceList.front();
        curPlayVideoIndex = 0;
        openBlockVideo(localVideoPath(first->id));
    }
    if (!captionUrl.empty()) openSubtitles(captionUrl);
    pellomar::AppendJsonBit_MedalState(_bitResources, JsonNode::parse(jsonSource)["data"]["materials"]);
    // The lesson starts at its first event; the caller reads _bitEvents at this index straight
    // afterwards.
    _curEventIndex = 0;
    _eventsEnd = false;
}

// Opens a web address or an existing file directly, and otherwise downloads the file if its
// address is known. True can therefore mean that a download has only begun, not that the video is
// open.
bool MediaBlockPlayer::openBlockVideo(const std::string& path) {
    MediaPlayer* media = screen_.mediaPlayer();
    if (!media) return false;
    const bool openable = path.rfind("http", 0) == 0 || (!path.empty() && fileExists(path));
    if (openable) {
        media->open(path, false);
        return true;
    }
    auto remote = remoteOf_.find(path);
    // Neither a file nor a known address: the shell is told, and this is the one failure reported
    // before returning.
    if (remote == remoteOf_.end()) {
        Log::E(kTag, "视频文件不存在 " + path, false);
        shell_.videoUnplayable("视频文件不存在");
        return false;
    }
    // Not downloaded yet: fetched into the lesson's folder first, so that it plays and seeks as a file.
    LessonUtil::CreateLessonPath(lessonId);
    Tipsmanager::Instance().ShowTips(TipType::wait, nullptr, "正在加载");
    videoRequest_ = APIRequest::Create();
    videoRequest_->DownloadFile(remote->second, path, {},
                                bind(this, [this, path](APIRequest&, bool ok, int, const std::string&) {
                                    Tipsmanager::Instance().HideTips();
                                    // Removed whether or not the download worked. On success the
                                    // call below finds the file and opens it; after a failure a
                                    // new attempt for this path has no address and ends in the
                                    // missing file message.
                                    remoteOf_.erase(path);
                                    if (ok && fileExists(path)) {
                                        // Only the video the lesson stands at now is opened.
                                        if (GetCurLocalVideoPath() == path || openVideoPath().empty())
                                            openBlockVideo(path);
                                        return;
                                    }
                                    shell_.videoUnplayable("视频下载失败");
                                }));
    return true;
}

// ---- The merged timeline.

BITMediaBlockResourcePtr MediaBlockPlayer::GetCurRes() const {
    // An index outside the list gives null instead of reading past it, which is what lets the
    // position and dispatch code run before a lesson is loaded.
    if (_curEventIndex < 0 || _curEventIndex >= static_cast<int>(_bitEvents.size())) return nullptr;
    return materialOf(_bitEvents[static_cast<std::size_t>(_curEventIndex)]);
}

std::string MediaBlockPlayer::localVideoPath(int materialId) const {
    for (const JsonNode& m : timeline_.bitMaterialsNodeArr) {
        // Matches on id and type together, so the id of a picture or practice gives an empty path.
        if (m["id"].asInt() != materialId || m["type"].asString() != "video") continue;
        const std::string url = m["url"].asString();
        // Must build the path just as dealMaterials does, because the result is looked up in
        // remoteOf_ and compared with the source of the open video.
        return url.empty() ? std::string() : LessonUtil::URLtoLessonPath(url, lessonId, true);
    }
    return {};
}

std::string MediaBlockPlayer::GetCurLocalVideoPath() const {
    // The current event's own material: events and materials are not one to one.
    const BITMediaBlockResourcePtr r = GetCurRes();
    return r && r->type == ResourceType_Video ? localVideoPath(r->id) : std::string();
}

std::string MediaBlockPlayer::openVideoPath() const {
    MediaPlayer* media = screen_.mediaPlayer();
    return media ? media->player().source() : std::string();
}

int MediaBlockPlayer::getCurrentPosition() const {
    const BITMediaBlockResourcePtr r = GetCurRes();
    if (!r) return 0;
    MediaPlayer* media = screen_.mediaPlayer();
    const std::string path = GetCurLocalVideoPath();
    // The video's clock counts only if the open file belongs to the current material. With
    // timeNode 30000 and the clock at 4500 the position is 34500; if another video is still open,
    // its time would be added to the wrong block, so the block's start is returned.
    if (r->type == ResourceType_Video && media && !path.empty() && path == media->player().source())
        return r->timeNode + static_cast<int>(media->currentTimeMs());
    return r->timeNode;
}

float MediaBlockPlayer::getDuration() const {
    // A total of 0 becomes 1, so that dividing by the duration is defined for an empty lesson.
    return timeline_.totalDuration == 0 ? 1.0f : static_cast<float>(timeline_.totalDuration);
}

// With a total of 60000, 15000 gives 0.25.
float MediaBlockPlayer::fractionOf(int ms) const { return static_cast<float>(ms) / getDuration(); }

// Finds the last event at or before ms and relies on the events being sorted by time. With events
// at 0, 5000, 5000 and 9000, both 5000 and 8999 give index 2. A time before the first event, or an
// empty list, gives 0.
int MediaBlockPlayer::eventIndexAt(int ms) const {
    int index = 0;
    for (std::size_t k = 0; k < _bitEvents.size(); ++k) {
        if (_bitEvents[k].absoluteTime > ms) break;
        index = static_cast<int>(k);
    }
    return index;
}

// ---- Dispatch.

void MediaBlockPlayer::update() {
    if (!_masterTimeLinePlaying) return;
    MediaPlayer* media = screen_.mediaPlayer();
    const bool playing = media && media->durationMs() > 0 && media->isPlaying();
    if (playing) {
        const int p = getCurrentPosition();
        // The slider stops at the end of its block while the time label goes on. For a block
        // starting at 30000 and lasting 10000, position 40000 still moves the slider and 40001
        // does not.
        if (const BITMediaBlockResourcePtr cur = GetCurRes(); cur && p <= cur->timeNode + cur->duration) {
            _setVideoSeekSliderValue = fractionOf(p);
            screen_.setSliderValue(_setVideoSeekSliderValue);
        }
        screen_.showPlayTime(p);
        _curPlayTime = p;
    }
    // The flag is tested again because the screen calls above may have changed it since the start
    // of the method.
    if (!_masterTimeLinePlaying || _eventsEnd || !playing || _bitEvents.empty()) return;
    screen_.checkPracticePassStatus(true, 0);
    const int index = _curEventIndex;
    if (index < 0 || index >= static_cast<int>(_bitEvents.size())) return;
    const BITEvent e = _bitEvents[static_cast<std::size_t>(index)];
    if (e.absoluteTime > getCurrentPosition()) return;
    const bool stop = screen_.CheckEventScrollItemNeedPaurse(e, index, true);
    // Before the last event this method dispatches nothing and does not move the index; it just
    // pauses if the screen asks for it.
    if (!isLastEvent(index)) {
        if (stop) screen_.Pause(true);
        return;
    }
    if (stop) {
        screen_.Pause(true);
        return;
    }
    // Set before the dispatch, so the last event goes out once and later updates return early.
    _eventsEnd = true;
    doBITEvent(e, index);
}

// Shows or opens one material. The time argument is unnamed and ignored: the time is taken from
// the current material instead, so _curEventIndex must already point at it.
void MediaBlockPlayer::doBITEvent(const BITEvent& e, int index, int) {
    // Whatever voice the previous material left running ends before the new one appears.
    stopVoice();
    shell_.showAudioButton(false);
    if (const BITMediaBlockResourcePtr c = GetCurRes()) {
        // Moves the lesson to the start of the block. The slider is part of this, not just
        // display, because Play derives its time from it.
        _curPlayTime = c->timeNode;
        _setVideoSeekSliderValue = fractionOf(c->timeNode);
        screen_.setSliderValue(_setVideoSeekSliderValue);
        screen_.showPlayTime(c->timeNode);
        shell_.markEvent(_curEventIndex, 2);
    }
    const BITMediaBlockResourcePtr r = materialOf(e);
    if (!r) {
        Log::E(kTag, "事件的资源不存在，跳过: res " + std::to_string(e.resourceId), false);
        return;
    }
    curBranchType = r->type;
    if (r->type != ResourceType_Video) {
        shell_.showControls(true);
        shell_.showDotLabels(true, true);
    }
    IBITResourceObject* o = objectFor(r->type);
    if (e.type == BITEventType_Show) {
        if (!o) {
            // The view could not be made: the material is passed over.
            Log::E(kTag, "资源没有视图，跳过: " + r->name, false);
            return;
        }
        o->ShowEvent(screen_.objectContentNode(), r, BITShowMode_Reserve1, e);
        if (r->type == ResourceType_Image) fadeIn(*o);
        // A practice may still be open from the material before, so its layer is closed to uncover
        // the picture.
        if (r->type == Resourcetype_ImageAndAudio) {
            if (BITBranchTimelineLayer* layer = screen_.branchTimelineLayer(); layer && layer->node().activeSelf())
                layer->Hidden();
            fadeIn(*o);
            shell_.showAudioButton(true);
        }
        shell_.materialShown(index);
    } else if (e.type == BITEventType_BranchTimeline) {
        _inShowBranchTimeLine = true;
        const auto* b = e.payload<BITEvent_BranchTimeline>();
        if (b && (b->subType == 1 || b->subType == 3)) {
            _currentPracticeIndex = index;
            // For a video, opening the branch means playing it in the lesson's own player, so the
            // branch layer is not involved.
            if (r->type == ResourceType_Video) {
                Play(true);
                return;
            }
            // A practice whose view could not be made opens empty, with only its skip button.
            if (!o) PanelManager::Instance().ShowToast(1, LessonView::kCannotOpenText);
            openBranch(e, index);
        }
    } else {
        // Gets the block's start as its time, since _curPlayTime was set above. The return avoids
        // a second log line, as the base method writes its own.
        LessonPlayer::doBITEvent(e, index, _curPlayTime);
        return;
    }
    Log::i(kTag,
           "BITEvent index:" + std::to_string(index) + "  " + std::to_string(e.absoluteTime) + " / " +
               std::to_string(_curPlayTime) + "  " + e.debug + " type:" + std::to_string(e.type) + " res:[" + r->name +
               "]",
           false);
}

void MediaBlockPlayer::fadeIn(IBITResourceObject& view) {
    Graphic* g = pictureOf(view);
    if (!g) return;
    // A fade still running is finished first, so the opacity read next is a final value and not
    // one from halfway.
    tween::complete(*g);
    // An opacity of 0 is taken as 1, or the picture would fade in to nothing; a picture at 0.8
    // returns to 0.8.
    const float alpha = g->color().a > 0 ? g->color().a : 1.0f;
    setOpacity(*g, 0);
    tween::fade(*g, alpha, kFade).ease(Ease::Linear);
}

// Hides the material of the given event, which need not be the current one. An index outside the
// list is ignored.
void MediaBlockPlayer::DoHidden(int index, float animationTime) {
    if (index < 0 || index >= static_cast<int>(_bitEvents.size())) return;
    const BITMediaBlockResourcePtr r = materialOf(_bitEvents[static_cast<std::size_t>(index)]);
    IBITResourceObject* o = r ? objectFor(r->type) : nullptr;
    shell_.showAudioButton(false);
    if (!o) return;
    if (r->type == Resourcetype_ImageAndAudio) stopVoice();
    if (r->type == ResourceType_Image || r->type == Resourcetype_ImageAndAudio) {
        Graphic* g = pictureOf(*o);
        // Nothing to fade, so the view is hidden at once.
        if (!g) {
            o->Hidden();
            return;
        }
        tween::complete(*g);
        // The fade ends after this call, so the view and the picture are held through references
        // and tested again before use.
        ResourceObjectRef ref(o);
        Ref<Graphic> picture(g);
        tween::fade(*g, 0, animationTime).ease(Ease::Linear).onComplete(bind(this, [this, ref, picture] {
            // Puts back the opacity that the fade took away, so that the view is not invisible the
            // next time it is shown.
            if (picture) setOpacity(*picture, 1);
            if (IBITResourceObject* v = ref.get()) v->Hidden();
            shell_.showAudioButton(false);
        }));
        return;
    }
    // Other kinds take the base class's way out, which also resets the video's layout for scores.
    hideWithAnimation(*o, *r);
}

// Replaces the base rebuild: the tables are filled here from the materials, and just the current
// material's view is shown. It does not set _curEventIndex, so a caller that jumps must do that
// first.
void MediaBlockPlayer::resetObjectsStatus(int playTime) {
    tables.clear();
    for (std::size_t k = 0; k < _bitEvents.size(); ++k) {
        const BITEvent& e = _bitEvents[k];
        const BITMediaBlockResourcePtr r = materialOf(e);
        if (!r) continue;
        // The first material that starts after playTime ends the walk, which relies on time order.
        // One that starts exactly at playTime counts as reached.
        if (static_cast<float>(r->timeNode) > static_cast<float>(playTime)) {
            _eventsEnd = false;
            Log::i(kTag, "!!!!! CurEventIndex maybe is " + std::to_string(_curEventIndex), false);
            break;
        }
        if (k + 1 == _bitEvents.size()) _eventsEnd = true;
        if (e.type == BITEventType_Show) {
            // Keyed by type, so of two pictures already reached, the later one replaces the
            // earlier.
            tables._resetObjectsActiveStatusDict[r->type] = true;
            tables._resetObjectsActiveResources[r->type] = r;
            tables._resetNeedToShowEvent[r->type] = e;
        } else if (e.type == BITEventType_BranchTimeline && r->type != ResourceType_Video) {
            // One fixed key is used for practices, so the last one reached is what remains. Videos
            // are left out because they play in the main player.
            tables._resetNeedToShowBrachEvent[ResourceType_BranchTimeline] = e;
        }
    }
    const BITMediaBlockResourcePtr cur = GetCurRes();
    Node& content = screen_.objectContentNode();
    // Completes the views before the loop below walks their map.
    makeLaterViews();
    for (const auto& [t, ref] : _bitResourceObjects) {
        IBITResourceObject* o = ref.get();
        if (!o) continue;
        // Materials take turns on screen. If a picture was reached earlier but the current
        // material is a tuner, the picture's view is hidden although the table has it as shown.
        if (!tables.shown(t) || !cur || cur->type != t) {
            screen_.resetVideoDisplayUI(false, t);
            o->Hidden();
            continue;
        }
        const BITShowMode mode =
            t == ResourceType_Image || t == Resourcetype_ImageAndAudio ? BITShowMode_Reserve0 : BITShowMode_Master;
        o->ShowEvent(content, tables._resetObjectsActiveResources[t], mode, tables._resetNeedToShowEvent[t]);
        if (t == Resourcetype_ImageAndAudio) shell_.showAudioButton(true);
        if (BITResourcePtr shown = o->GetBITResource()) screen_.SetCurrentEventItemByResId(shown->id, 2);
        screen_.resetVideoDisplayUI(true, t);
    }
    // A practice that has been reached keeps its layer; branches are closed just when playTime
    // lies before the first of them.
    if (tables._resetNeedToShowBrachEvent.empty()) closeBranchesAtRebuild();
}

void MediaBlockPlayer::Play(bool setControlAnimation) {
    screen_.beforePlay();
    // The slider gives the time: 0.5 of 60000 is 30000. The lower limit of 1 matches getDuration
    // for an empty lesson.
    _curPlayTime = static_cast<int>(screen_.sliderValue() * static_cast<float>(std::max(1, timeline_.totalDuration)));
    screen_.checkPracticePassStatus(false, 0);
    PlayNeedToPlayObjects(_curPlayTime);
    const BITMediaBlockResourcePtr r = GetCurRes();
    // The player is started for videos alone. For a picture or practice the remembered views are
    // started and the controls updated, but the master flag is not set here.
    if (r && r->type == ResourceType_Video) {
        shell_.showAudioButton(false);
        _inBranchTimeLine = false;
        // A practice from an earlier material may still cover the video, so its layer and the game
        // buttons go before the video node is switched on.
        if (BITBranchTimelineLayer* layer = screen_.branchTimelineLayer(); layer && layer->node().activeSelf())
            layer->Hidden();
        screen_.showGameControl(false, false);
        if (Node* video = screen_.videoContentNode()) video->setActive(true);
        _masterTimeLinePlaying = true;
        const std::string path = GetCurLocalVideoPath();
        MediaPlayer* media = screen_.mediaPlayer();
        // The right file is already open, so it goes on from where it stands. Otherwise the player
        // is set back to 0 and the current material's file is opened in its place.
        if (media && !path.empty() && path == media->player().source()) {
            media->play();
        } else if (media) {
            media->seek(0);
            curPlayVideoIndex = GetVideoIndex(r->id);
            isFinishPlaying = false;
            openBlockVideo(path);
        }
    }
    Log::i(kTag, "=========== ZIR Play at CurrentTimeMs=" + std::to_string(_curPlayTime), false);
    screen_.setPlayControlStatus(true, setControlAnimation);
}

// Takes one view off the screen with a fade and brings the lesson's controls back. Neither the
// index nor the tables change.
void MediaBlockPlayer::onRemove(IBITResourceObject& view) {
    shell_.showControls(true);
    const BITResourcePtr resource = view.GetBITResource();
    // The voice belongs to the picture with audio, so it stops as the fade starts, not when it
    // ends.
    if (resource && resource->type == Resourcetype_ImageAndAudio) {
        shell_.showAudioButton(false);
        stopVoice();
    }
    Graphic* g = pictureOf(view);
    if (!g) {
        view.Hidden();
        return;
    }
    ResourceObjectRef ref(&view);
    Ref<Graphic> picture(g);
    tween::fade(*g, 0, kFade).ease(Ease::Linear).onComplete(bind(this, [ref, picture] {
        // As in DoHidden, full opacity is restored before hiding so that the next showing is
        // visible.
        if (picture) setOpacity(*picture, 1);
        if (IBITResourceObject* v = ref.get()) v->Hidden();
    }));
}

} // namespace pellomar
