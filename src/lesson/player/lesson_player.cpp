// The lesson player's launch: what lesson is asked for and how, the replies of the lesson and course requests, the
// video and subtitles it opens, the combined lessons, and the progress it reports.
#include "lesson/player/lesson_player.h"

#include "bridge/api/api_request.h"
#include "bridge/host/native_bridge_helper.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/router/lesson_reply.h"
#include "core/lua/panel_manager.h"
#include "core/state/application_data.h"
#include "core/timing/time_util.h"
#include "game_kit/base/little_game_assets.h"
#include "lesson/player/lesson_player_screen.h"
#include "lesson/resources/bit_resource_object_factory.h"
#include "lesson/timeline/bit_parse.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/video/media_player.h"
#include "utils/io/file_sources.h"
#include "utils/log/log.h"

#include <exception>
#include <filesystem>

namespace pellomar {

using namespace ZIR;

namespace {

constexpr const char* kTag = LessonPlayer::tag_;

// A file that cannot be read gives the same empty text as an empty file.
std::string textOf(const std::string& path) { return readTextFile(path).value_or(std::string()); }

// A missing key and an empty value look the same to the caller; where presence itself matters,
// LessonLaunch::read uses find.
std::string param(const SceneParams& params, const char* key) {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

// An address starting with "http" is accepted without any check; anything else must be an existing
// file.
bool isVideoOpenable(const std::string& path) {
    return path.rfind("http", 0) == 0 || (!path.empty() && fileExists(path));
}

/// A developer's lesson: the events and the recording left in the settings, else the packaged sample.
void readDeveloperLesson(std::string& videoPath, std::string& eventJson) {
    Settings& settings = Settings::shared();
    eventJson = settings.getString("bitJSON");
    // Removed once read, so that the setting serves a single launch and the next one falls back to
    // the packaged sample.
    if (!eventJson.empty()) settings.remove("bitJSON");
    else eventJson = textOf(packagedFile("bit.json"));
    const std::string recorded = settings.getString("recordPath");
    // The recordPath setting is cleared only when its file exists; otherwise it stays and the
    // packaged video is used.
    if (fileExists(recorded)) {
        videoPath = recorded;
        settings.remove("recordPath");
    } else {
        videoPath = packagedFile("mp4/class.mp4");
    }
}

} // namespace

// Sorts the scene parameters into one launch kind. No "mode" at all means a developer's lesson,
// while an unknown mode gives Empty.
LessonLaunch LessonLaunch::read(const SceneParams& params) {
    LessonLaunch l;
    // Only the presence of the key counts: even an empty "notAlone" makes this false.
    l.bAlone = params.find("notAlone") == params.end();
    if (params.find("mode") == params.end()) {
        l.source = Source::Developer;
        return l;
    }
    l.mode = param(params, "mode");
    l.lessonId = param(params, "lessonId");
    l.materialId = param(params, "materialId");
    l.courseId = param(params, "courseId");
    // A preview brings its video, events and captions in the parameters, whereas "play" brings ids
    // and flags and gets its content from a reply.
    if (l.mode == "preview") {
        l.source = Source::Preview;
        l.preview = true;
        l.videoPath = param(params, "mainVideoPath");
        l.eventJson = param(params, "eventJSON");
        l.captionPath = param(params, "captionPath");
    } else if (l.mode == "play") {
        l.source = Source::Play;
        // The flags are on only for the exact text "1"; "true" counts as off.
        l.combine = param(params, "combine") == "1";
        l.lessonName = param(params, "lessonName");
        l.localTest = param(params, "localTest") == "1";
        l.playGameMode = param(params, "playGameMode");
        l.preview = param(params, "preview") == "1";
        l.teacherMode = param(params, "teacherMode") == "1";
        l.transferTips = param(params, "transferTips");
    } else if (l.mode == "local") {
        l.source = Source::Local;
        l.lessonName = param(params, "lessonName");
        l.videoPath = param(params, "videoPath");
    } else {
        l.source = Source::Empty;
    }
    return l;
}

LessonPlayer::LessonPlayer(LessonPlayerScreen& screen) : screen_(screen) {}

// The callbacks of these two requests are bound to this player, so they are cancelled before it
// goes.
LessonPlayer::~LessonPlayer() {
    if (request_) request_->Cancel();
    if (reportRequest_) reportRequest_->Cancel();
}

// ---- Launch.

void LessonPlayer::Init(const SceneParams& params) {
    // Each source other than Play fills the three locals in its case, or leaves them empty, and
    // meets the others at OnAPIDataOK below.
    launch = LessonLaunch::read(params);
    bAlone = launch.bAlone;
    LessonData& lesson = LessonData::Instance();
    std::string videoPath, eventJson, captionPath;
    switch (launch.source) {
    case LessonLaunch::Source::Developer: readDeveloperLesson(videoPath, eventJson); break;
    case LessonLaunch::Source::Preview:
        lessonId = launch.lessonId;
        materialId = launch.materialId;
        courseId = launch.courseId;
        isPreview = true;
        videoPath = launch.videoPath;
        eventJson = launch.eventJson;
        captionPath = launch.captionPath;
        break;
    // Returns early because the content comes with a reply; the reply handlers then open the video
    // and make the views themselves.
    case LessonLaunch::Source::Play: startPlay(); return;
    case LessonLaunch::Source::Local:
        screen_.showTitle(launch.lessonName);
        lessonId = kLocalLessonId;
        lesson.lessonId = kLocalLessonId;
        eventJson = textOf(LessonUtil::lessonPath(kLocalLessonId) + "/main.json");
        videoPath = launch.videoPath;
        break;
    // Goes on with empty texts: openVideo then reports the empty address and shows the fault
    // screen.
    case LessonLaunch::Source::Empty: break;
    }
    OnAPIDataOK(videoPath, eventJson, captionPath);
    // These launches have no reply to finish loading; their views are made here, so that the dispatch and the
    // rebuild find one for every resource type the timeline uses.
    _dealResourceObject();
}

void LessonPlayer::startPlay() {
    LessonData& lesson = LessonData::Instance();
    // The ids must be set before requestLesson, which builds its address from them and compares
    // lessonId with the prefetched reply.
    lessonId = launch.lessonId;
    materialId = launch.materialId;
    courseId = launch.courseId;
    playGameType = launch.playGameMode;
    isPreview = launch.preview;
    bIsTeacher = launch.teacherMode;
    Log::i(kTag, "ZEZErizuz-------------type >" + std::to_string(lesson.type), false);
    // A plain lesson only shows its toast and goes on to the request. A combined one may already
    // be complete from local data, and then nothing is requested.
    if (!launch.combine) loadingToast(launch.lessonName);
    else if (!startCombined()) return;
    requestLesson();
}

// Prepares the screen of a combined lesson. Returns false when the lesson was built from the local
// test items, so that startPlay sends no request.
bool LessonPlayer::startCombined() {
    LessonData& lesson = LessonData::Instance();
    // Set before anything is loaded: the choice of request, the making of views and the duration
    // all depend on it.
    isCombineMode = true;
    screen_.showTitle(launch.lessonName);
    firstTransferTips = launch.transferTips;
    if (launch.localTest) {
        lesson.completed = true;
        // The arrays have to be filled first, since OnCombineAPIDataOK joins whatever they hold.
        initMergeModeTestData();
        OnCombineAPIDataOK();
        return false;
    }
    if (firstTransferTips.empty()) {
        loadingToast(launch.lessonName);
    } else {
        // The first time a course's lesson is loaded the loading screen stays a little longer.
        Settings& settings = Settings::shared();
        const std::string key = "local_flag" + lesson.getCourserId() + lesson.lessonId;
        const bool first = !settings.has(key);
        // The flag is written when the loading screen appears, not when the lesson has loaded, so
        // a first attempt that fails also counts. The first showing takes 3 seconds, later ones 2.
        if (first) settings.setInt(key, 1);
        screen_.showTransferLoading(firstTransferTips, first ? 3.0f : 2.0f);
    }
    return true;
}

void LessonPlayer::start() {
    // Launches that carry no lesson id, such as a developer's lesson, skip this log line.
    if (!lessonId.empty()) Log::i(kTag, "课程页-" + lessonId, false);
    Log::i(kTag, "home-400", false);
    inclassTime = TimeUtil::currentMillisecond();
    if (NativeBridgeHelper::isNativeDebugBuild())
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr, "测试模式，可以自由拖动未练习节点");
    org_lessonStarTime = TimeUtil::getTimeStamp();
}

void LessonPlayer::loadingToast(const std::string& lessonName) {
    Tipsmanager::Instance().ShowTips(TipType::wait, nullptr,
                                     lessonName.empty() ? "正在加载" : "正在加载:" + lessonName);
}

// Asks for the lesson in one of three ways: the combined address, the plain address, or a reply
// already held in LessonData, which goes straight to the handler.
void LessonPlayer::requestLesson() {
    LessonData& lesson = LessonData::Instance();
    std::string path;
    // Created before the way is chosen, because the prefetched case also needs a request object to
    // hand to the callback, though it is never sent.
    request_ = APIRequest::Create();
    if (isCombineMode) {
        path = "lessons/lesson_info?include_children=true&current_practice=1&lesson_id=" + lessonId +
               "&course_id=" + courseId;
        request_->Send(APIRequest::kHttpMethodGET, path, nullptr,
                       bind(this, &LessonPlayer::onCombineLessonDataCallback));
        return;
    }
    // A reply fetched by the opener is used only when it is this lesson's: an old one would play the previous
    // lesson under this lesson's name.
    const bool prefetched = !lesson.responseTextStr.empty() && lesson.lessonId == lessonId;
    // An organisation asks the server even when a prefetched reply is there, as its address
    // requests the material in another form.
    const bool organization = ApplicationData::Instance().isOrganisation();
    if (organization) path = "lessons/" + lessonId + "?with_material=true";
    else if (!prefetched) path = "lessons/" + lessonId + "?include_children=true";
    Log::i(kTag, "ZEZErizuz-------------url >" + path, false);
    // The path is still empty only for a prefetched reply outside an organisation.
    if (path.empty()) {
        // Copied and cleared before use, so the reply serves one opening and the next one asks the
        // server again. The handler runs inside this call, not later.
        const std::string reply = lesson.responseTextStr;
        lesson.responseTextStr.clear();
        onLessonDataCallback(*request_, true, reply);
        return;
    }
    request_->Send(APIRequest::kHttpMethodGET, path, nullptr, bind(this, &LessonPlayer::onLessonDataCallback));
}

// ---- Loading.

void LessonPlayer::storeCourseReply(const JsonNode& data) {
    CourseData& course = LessonData::Instance().courseData;
    const JsonNode& c = data["course"];
    if (c["id"].exists()) course.courseId = c["id"].asString();
    // Written after the id inside "course", so the outer course_id wins when the reply has both.
    if (data["course_id"].exists()) course.courseId = data["course_id"].asString();
    if (c["name"].exists()) course.courseName = c["name"].asString();
    course.type = c["type"].asString();
    const std::string level = c["level"].asString();
    // A missing or unknown level ends up as advanced.
    course.level = level == "template"   ? CourseLevel::template_
                   : level == "tutorial" ? CourseLevel::tutorial
                                         : CourseLevel::advanced;
    // A value whose text is "0" counts as false, whatever asBool makes of it.
    course.is_tutorial = c["is_tutorial"].asBool() && c["is_tutorial"].asString() != "0";
    course.share_url = c["share_url"].asString();
    course.share_content = c["share_content"].asString();
    course.completed_lessons_count = c["completed_lessons_count"].asInt();
    course.lessons_count = c["lessons_count"].asInt();
    course.diploma = c["diploma"].exists() && c["diploma"].asBool() && c["diploma"].asString() != "0";
    course.allcompleted = c["study_status"].asString() == "completed";
    readCourseTeacher(c, course);
    if (data["course_complete_guide_video"].exists() && !data["course_complete_guide_video"].asString().empty())
        course.course_complete_guide_video = data["course_complete_guide_video"].asString();
    // Cleared only when the reply brings a list; without one the earlier list stays.
    if (data["game_audio_list"].isArray()) {
        course.game_audio_list.clear();
        for (const JsonNode& a : data["game_audio_list"].items()) course.game_audio_list.push_back(a.asString());
    }
}

// Copies the reply into the shared LessonData, which the later steps read instead of the reply.
// Video and caption are stored as local paths, and remoteOf_ keeps the server address of each so
// that a missing file can be downloaded.
void LessonPlayer::storeLessonReply(const JsonNode& data) {
    LessonData& lesson = LessonData::Instance();
    lesson.type = isCombineMode ? 1 : 0;
    // Both ids come from the launch, not from the reply; a combined lesson later replaces
    // currentLessonId with that of its first item.
    lesson.lessonId = lessonId;
    lesson.currentLessonId = lessonId;
    lesson.video_url = LessonUtil::URLtoLessonPath(data["video_url"].asString(), lessonId, true);
    remoteOf_[lesson.video_url] = data["video_url"].asString();
    const std::string caption = data["caption"].asString();
    // Without a caption, caption_url keeps its earlier value, so callers must test the reply's
    // caption before using it.
    if (!caption.empty()) {
        lesson.caption_url = LessonUtil::URLtoLessonPath(caption, lessonId, false);
        remoteOf_[lesson.caption_url] = caption;
    }
    lesson.event_data = data["event_data"].asString();
    lesson.order = data["order"].asInt();
    lesson.share_title = data["share_title"].asString();
    lesson.share_slogan = data["share_slogan"].asString();
    lesson.sub_share_title = data["sub_share_title"].asString();
    lesson.lessonName = data["name"].asString();
    lesson.previous_lesson_id = data["previous_lesson_id"].asString();
    lesson.next_lesson_id = data["next_lesson_id"].asString();
    lesson.is_next_combine = data["is_next_combine"].asBool();
    lesson.completed = data["study_status"].asString() == "completed";
    lesson.cover_url = data["cover_url"].asString();
    showIntegralTimes = data["property"]["show_intrgral_time"].asInt();
    currentNeedIntegral = data["property"]["integral"].asInt();
    if (data["id"].exists()) materialId = data["id"].asString();
    storeCourseReply(data);
    // Needs storeCourseReply first, which reads the teacher. Help is offered only when that
    // teacher has a wechat_id.
    showGetHelp = !lesson.courseData.teacherUserData.wechat_id.empty();
    screen_.setHelpTeacher(showGetHelp, lesson.courseData.teacherUserData.avatar_url);
}

// The common gate for a plain lesson's reply. A failed request or a refusal is shown to the user
// and gives false; a success without a data object throws, which the caller turns into the parsing
// fault.
bool LessonPlayer::acceptLessonReply(APIRequest& apiRequest, bool isSuccess, const std::string& responseText,
                                     JsonNode& reply) {
    // Hidden before the outcome is known, so the waiting toast goes away on failure as well.
    Tipsmanager::Instance().HideTips();
    if (isSuccess) reply = JsonNode::parse(responseText);
    // Logs only a reply in which the server itself refused; a failed request has no parsed error
    // to print.
    if (isSuccess && !replySucceeded(reply))
        Log::E(tag(),
               "onLessonDataCallback 请求报错 " + reply["error"].asString() + " - " + reply["msg"].asString() + " " +
                   apiRequest.url(),
               false);
    if (!isSuccess || !replySucceeded(reply)) {
        // The child is told, and has a way back.
        PanelManager::Instance().ShowToast(1, "课程数据获取失败");
        screen_.showLessonFault("课程数据获取失败");
        return false;
    }
    if (!reply["data"].isObject()) throw std::runtime_error("reply without data");
    storeLessonReply(reply["data"]);
    lessonReplyText = responseText;
    return true;
}

// The order matters: OnAPIDataOK parses the timeline into _bitResources, the two material steps
// then add to those resources, and only after that are the views made from them.
void LessonPlayer::onLessonDataCallback(APIRequest& apiRequest, bool isSuccess, const std::string& responseText) {
    try {
        JsonNode reply;
        if (!acceptLessonReply(apiRequest, isSuccess, responseText, reply)) return;
        const JsonNode& data = reply["data"];
        const LessonData& lesson = LessonData::Instance();
        // The caption is judged by the reply, because lesson.caption_url may still hold the path
        // of an earlier lesson.
        OnAPIDataOK(lesson.video_url, lesson.event_data, data["caption"].asString().empty() ? "" : lesson.caption_url,
                    responseText);
        dealctivityNodeData(data["materials"]);
        dealMaterialsRemarks(data["materials"]);
        materials = data["materials"].dump();
        _dealResourceObject();
    } catch (const std::exception& e) {
        failParsing(e);
        // A lesson that could not be read does not start the listening engine.
        return;
    }
    startListening();
}

void LessonPlayer::failParsing(const std::exception& e) {
    Log::Ex(tag(), "课程解析异常", e);
    PanelManager::Instance().ShowToast(1, "课程解析异常");
    screen_.showLessonFault("课程解析异常");
}

void LessonPlayer::startListening() {
    // Without the listening engine the lesson still plays; only the practices that listen cannot hear.
    if (!bAlone) return;
    // An exception from the engine ends here as a log line and does not reach the loading code
    // that called this.
    try {
        screen_.startAudioEngine();
    } catch (const std::exception& e) { Log::E(tag(), std::string("识别引擎无法启动: ") + e.what(), false); }
}

// Opens the video at once if it can, otherwise downloads it when its server address is known, and
// shows the fault screen when neither works. A download returns immediately and the opening
// happens in its callback.
void LessonPlayer::openVideo(const std::string& path) {
    MediaPlayer* media = screen_.mediaPlayer();
    std::string message;
    if (path.empty()) message = "视频地址为空";
    else if (!isVideoOpenable(path)) {
        // Not downloaded yet: it is fetched into the lesson's folder first, so that it plays and seeks as a file.
        if (auto it = remoteOf_.find(path); it != remoteOf_.end() && media) {
            // The folder is made first, since the download writes directly to the final path.
            LessonUtil::CreateLessonPath(LessonData::Instance().getCurrentLessonId());
            Tipsmanager::Instance().ShowTips(TipType::wait, nullptr, "正在加载");
            videoRequest_ = APIRequest::Create();
            videoRequest_->DownloadFile(it->second, path, {},
                                        bind(this, [this, path](APIRequest&, bool ok, int, const std::string&) {
                                            Tipsmanager::Instance().HideTips();
                                            // Calls openVideo again only once the file exists, so
                                            // the second call takes the opening branch and cannot
                                            // start another download.
                                            if (ok && fileExists(path)) return openVideo(path);
                                            PanelManager::Instance().ShowToast(1, "视频下载失败");
                                            screen_.showLessonFault("视频下载失败");
                                        }));
            return;
        }
        message = "视频文件不存在";
    }
    if (!message.empty()) {
        PanelManager::Instance().ShowToast(1, message);
        Log::E(kTag, message + " " + path, false);
        // The lesson has nothing to show: the child is told so and has a way back.
        screen_.showLessonFault(message);
        return;
    }
    // Reached with a path that can be opened but no player to open it.
    if (!media) {
        Log::E(kTag, "打开视频失败 " + path, false);
        return;
    }
    media->open(path, false);
}

// Captions are optional: problems are logged and the lesson goes on, unlike a missing video, which
// brings up the fault screen.
void LessonPlayer::openSubtitles(const std::string& path) {
    MediaPlayer* media = screen_.mediaPlayer();
    if (!media || path.empty()) return;
    // A missing file is fetched if remoteOf_ knows its source, and the callback comes back here to
    // load it.
    if (!fileExists(path)) {
        auto it = remoteOf_.find(path);
        if (it == remoteOf_.end()) {
            Log::E(kTag, "字幕文件不存在 " + path, false);
            return;
        }
        LessonUtil::CreateLessonPath(LessonData::Instance().getCurrentLessonId());
        subtitleRequest_ = APIRequest::Create();
        subtitleRequest_->DownloadFile(it->second, path, {},
                                       bind(this, [this, path](APIRequest&, bool ok, int, const std::string&) {
                                           if (!ok) Log::E(kTag, "字幕下载失败 " + path, false);
                                           else openSubtitles(path);
                                       }));
        return;
    }
    if (!media->player().loadSubtitles(path)) {
        Log::E(kTag, "字幕加载失败 " + path, false);
        // A caption file fetched from the server that holds no caption is broken: the lesson plays without
        // captions, and the file goes, so that the next opening fetches it again instead of keeping it for good.
        if (remoteOf_.count(path)) {
            // With an error code, remove reports a failure there instead of throwing; a file that
            // cannot be deleted does not stop the lesson.
            std::error_code ec;
            std::filesystem::remove(path, ec);
            forgetSource(path);
        }
    }
    // Runs after a failed load as well as after a good one.
    screen_.resetVideoSubtitlesText();
}

// An item's video path was made local when the items were read, but its subtitle is still the
// server address. It is converted here and its source noted, so that openSubtitles can download
// it.
void LessonPlayer::openItemSubtitles(const std::string& url) {
    const std::string local = LessonUtil::URLtoLessonPath(url, LessonData::Instance().getCurrentLessonId(), false);
    remoteOf_[local] = url;
    openSubtitles(local);
}

// The common step of all single lessons, whether their content came from parameters, files or a
// reply. Views are not made here: the caller does that afterwards, once it has finished adding to
// the resources.
void LessonPlayer::OnAPIDataOK(const std::string& videoPath, const std::string& jsonStr, const std::string& caption_url,
                               const std::string& jsonSource) {
    screen_.showTitle(LessonData::Instance().lessonName.empty() ? launch.lessonName
                                                                : LessonData::Instance().lessonName);
    // This may only start a download; the timeline below is parsed without waiting for the video.
    openVideo(videoPath);
    if (!caption_url.empty()) openSubtitles(caption_url);
    _bitEvents = BITParse::ParseEvents(jsonStr, _bitResources, true);
    if (!jsonStr.empty() && _bitEvents.empty() && _bitResources.empty())
        Log::E(kTag, "课程时间轴为空或无法读取", false);
    // Comes after the parsing, since it looks up the medal state's resources in _bitResources.
    // Launches without a reply pass no source and skip it.
    if (!jsonSource.empty()) AppendJsonBit_MedalState(jsonSource);
    // The new timeline is played from its first event, so the position left by an earlier one must
    // go.
    _curEventIndex = 0;
    _eventsEnd = false;
    screen_.buildSliderDots();
}

// For the listed game types, replaces the resource's data with the whole material as JSON text. It
// runs after AppendJsonBit_MedalState and overwrites its result, but the material's text carries
// its own medal_stat.
void LessonPlayer::dealctivityNodeData(const JsonNode& list) {
    static constexpr int kTypes[] = {8, 14, 24, 26, 47, 56};
    for (const JsonNode& m : list.items()) {
        if (m["type"].asString() != "game") continue;
        const int gameType = m["game_type"].asInt();
        bool listed = false;
        for (int t : kTypes) listed = listed || t == gameType;
        if (!listed) continue;
        // Materials that the timeline does not use have no entry here and are passed over.
        auto it = _bitResources.find(m["id"].asInt());
        if (it != _bitResources.end() && it->second) it->second->data = SampleData{m.dump()};
    }
}

// Rebuilds _bitMaterials from the reply, and gives resources already on the timeline only the
// remarks, leaving their other fields as parsed.
void LessonPlayer::dealMaterialsRemarks(const JsonNode& list) {
    _bitMaterials.clear();
    for (const JsonNode& m : list.items()) {
        BITResourcePtr r = BITParse::ParseAPIResource(m);
        if (!r) continue;
        _bitMaterials[r->id] = r;
        auto it = _bitResources.find(r->id);
        if (it != _bitResources.end() && it->second) it->second->remarks = r->remarks;
    }
}

// Writes each material's medal state into the JSON text that its timeline resource holds.
// Resources of another data kind are left alone.
void LessonPlayer::AppendJsonBit_MedalState(const std::string& jsonSource) {
    const JsonNode reply = JsonNode::parse(jsonSource);
    for (const JsonNode& m : reply["data"]["materials"].items()) {
        if (!m.has("medal_stat")) continue;
        auto it = _bitResources.find(m["id"].asInt());
        if (it == _bitResources.end() || !it->second) continue;
        auto* sample = std::get_if<SampleData>(&it->second->data);
        // The url field may hold either an address or JSON text; only text that begins with a
        // brace is parsed and written back.
        if (!sample || sample->url.empty() || sample->url[0] != '{') continue;
        JsonNode data = JsonNode::parse(sample->url);
        data.set("medal_stat", m["medal_stat"]);
        sample->url = data.dump();
    }
}

namespace {
/// A view whose resource is first used later than this into the lesson (ms) is made after the lesson's first frame.
constexpr int kSoonMs = 3000;

/// Whether a resource's view may wait: one of its own type, first used late. A game makes a view for each of its
/// resources, and a type that shares its view with others takes the first one made, so both are made at once.
bool mayWait(const ZIR::BITResource& r, const std::map<int, int>& firstUse) {
    if (r.type == ResourceType_MusicalBasisGame || r.type == ResourceType_StaveGame || !viewPartnersOf(r.type).empty())
        return false;
    auto it = firstUse.find(r.id);
    // A resource that no event uses may wait as well. First use at exactly 3000 ms is still made
    // at once, 3001 waits.
    return it == firstUse.end() || it->second > kSoonMs;
}
} // namespace

// Gives every resource of the lesson its view: at once, or for a plain lesson partly later through
// laterViews_. Views are kept by type, so resources of one type normally share one.
void LessonPlayer::_dealResourceObject() {
    _bitResourceObjects.clear();
    laterViews_.clear();
    ResourceMap cover;
    // A combined lesson needs the resources of all its items and of their practices. emplace keeps
    // the timeline's resource when a practice has the same id.
    if (isCombineMode) {
        cover = items.allResMap;
        // The practices are added only when there is one record for each item, that is, after
        // join.
        if (items.itemTopicCount > 0 && static_cast<int>(items.playerDataArr.size()) == items.itemTopicCount)
            for (const ZEZErizuzData& d : items.playerDataArr)
                for (const auto& [id, r] : d.practiceResMap) cover.emplace(id, r);
    } else {
        cover = _bitResources;
    }
    // When each resource is first used: what the first moments of a plain lesson do not use waits for later frames.
    std::map<int, int> firstUse;
    // emplace keeps the first event of a resource, which is its earliest use as long as the events
    // are in time order.
    if (!isCombineMode)
        for (const BITEvent& e : _bitEvents) firstUse.emplace(e.resourceId, e.absoluteTime);
    for (const auto& [id, r] : cover) {
        if (!r) continue;
        // Combined lessons never wait; all their views are made in this pass.
        if (!isCombineMode && mayWait(*r, firstUse)) laterViews_.push_back(r);
        else makeView(r);
    }
    // A resource whose type got its view meanwhile shares it at once.
    std::erase_if(laterViews_, [this](const BITResourcePtr& r) {
        // Say a resource first used at 9000 ms was put off, and then another of its type, used at
        // 1000 ms, got a view. The first one takes that view here and leaves the waiting list.
        auto it = _bitResourceObjects.find(r->type);
        if (it == _bitResourceObjects.end()) return false;
        r->obj = it->second;
        return true;
    });
    laterViewsFrom_ = Time::frameCount() + 1;
}

// Finds or makes the view for one resource and stores it in r->obj. A view of the same type is
// reused, then one of a partner type, and only then is a new one created.
void LessonPlayer::makeView(const BITResourcePtr& r) {
    Node& parent = screen_.playerNode();
    const ResourceType t = r->type;
    if (!_bitResourceObjects.count(t)) {
        for (ResourceType p : viewPartnersOf(t)) {
            auto it = _bitResourceObjects.find(p);
            if (it != _bitResourceObjects.end() && it->second) {
                _bitResourceObjects[t] = it->second;
                break;
            }
        }
    }
    // A musical basis game gets a new view even if its type has one, since the view depends on
    // sub_type. The map then points to the newest, while earlier resources keep theirs in obj.
    if (t == ResourceType_MusicalBasisGame || !_bitResourceObjects.count(t)) {
        if (t == ResourceType_MusicalBasisGame) {
            Log::i(kTag, " - !!!!!! - gamet_type: " + std::to_string(r->sub_type), false);
            // The game's assets are loaded before the factory creates its view.
            LittleGameAssets::LoadAssetBundle(r->sub_type);
        } else if (t == ResourceType_StaveGame) {
            Log::i(kTag, " ResourceType.ResourceType_StaveGame - !!!!!! - gamet_type: 65", false);
            LittleGameAssets::LoadAssetBundle(kStaveGameType);
        }
        IBITResourceObject* view =
            BITResourceObjectFactory::CreateObject(t, t == ResourceType_MusicalBasisGame ? r->sub_type : -1);
        if (view) {
            view->GetGameObject().setParent(&parent, false);
            _bitResourceObjects[t] = ResourceObjectRef(view);
            screen_.viewCreated(*view, t);
        }
    }
    auto it = _bitResourceObjects.find(t);
    // If the factory made nothing and the type has no view, obj becomes an empty reference.
    r->obj = it == _bitResourceObjects.end() ? ResourceObjectRef() : it->second;
}

// Makes at most atMost new views in a call, so the cost can be spread over frames. With atMost 1
// and waiting resources of types A, A and B, the first call makes A's view; the second lets the
// other A share it for free and makes B's.
void LessonPlayer::makeLaterViews(std::size_t atMost) {
    std::size_t made = 0;
    while (!laterViews_.empty() && made < atMost) {
        // The pointer is copied because erasing the front element would leave a reference to it
        // dangling.
        const BITResourcePtr r = laterViews_.front();
        laterViews_.erase(laterViews_.begin());
        if (auto it = _bitResourceObjects.find(r->type); it != _bitResourceObjects.end()) {
            r->obj = it->second;
            continue;
        }
        makeView(r);
        ++made;
    }
}

void LessonPlayer::HandleEventData(const std::string& responseText) {
    const JsonNode reply = JsonNode::parse(responseText);
    // event_data is a string that itself holds JSON, so it needs a second parse. Only the number
    // of events is logged.
    const JsonNode events = JsonNode::parse(reply["data"]["event_data"].asString());
    Log::i(kTag, "events: " + std::to_string(events["events"].size()), false);
}

// ---- Combined lessons.

void LessonPlayer::onCombineLessonDataCallback(APIRequest&, bool isSuccess, const std::string& responseText) {
    Log::E(kTag, "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", false);
    Tipsmanager::Instance().HideTips();
    // A failed request is represented by an empty node, so the error branch can read msg without
    // parsing the response.
    const JsonNode reply = isSuccess ? JsonNode::parse(responseText) : JsonNode();
    if (!isSuccess || !replySucceeded(reply)) {
        Log::E(kTag, "请求报错 " + reply["msg"].asString(), false);
        screen_.showLessonFault("课程数据获取失败");
        return;
    }
    const JsonNode& data = reply["data"];
    storeLessonReply(data);
    lessonReplyText = responseText;
    if (!data["is_combination"].asBool()) return;
    const JsonNode& set = data["knowledge_set"];
    // A missing list and an empty one end the same way, with the fault screen.
    if (!set.isArray() || set.size() == 0) {
        Log::E(kTag, "知识点内容为空————————————————————————", false);
        screen_.showLessonFault("课程内容为空");
        return;
    }
    items.read(set);
    // Lets openVideo download an item's video that is not on the device yet; paths already known
    // keep their address.
    remoteOf_.insert(items.remoteOf.begin(), items.remoteOf.end());
    OnCombineAPIDataOK();
}

// Fills the same arrays as LessonItems::read, one value for each item, so that join can treat them
// alike. No server addresses are noted, so the three videos must already be in their lesson
// folders.
void LessonPlayer::initMergeModeTestData() {
    items = LessonItems();
    const char* ids[] = {"171", "172", "173"};
    // In ms: item 1 starts at 469590, item 2 at 773830, and the whole lesson lasts 977220.
    const int durations[] = {469590, 304240, 203390};
    items.itemTopicCount = 3;
    for (int i = 0; i < 3; ++i) {
        const std::string folder = LessonUtil::lessonPath(ids[i]);
        items.durArr.push_back(durations[i]);
        items.pathArr.push_back(folder + "main.mp4");
        items.subtitleArr.push_back(folder + "main.srt");
        items.jsonArr.push_back(R"({"resources":[],"events":[]})");
        items.lessonIdArr.push_back(ids[i]);
        items.lessonNameArr.emplace_back();
        items.lessonTipsArr.emplace_back();
        items.practiceIdArr.push_back(0);
        items.bHasPracticeArr.push_back(false);
        // The first two items count as finished. As none has a practice, blockingItemBetween stops
        // no move.
        items.bCompleteArr.push_back(i < 2);
        items.practiceResMapArr.emplace_back();
    }
}

void LessonPlayer::OnCombineAPIDataOK() {
    // Must come first: the views, the dots, the total time and the first video below all come from
    // the joined data.
    items.join();
    LessonData& lesson = LessonData::Instance();
    lesson.type = 1;
    lesson.currentLessonId = items.curLessonId;
    _curEventIndex = 0;
    _eventsEnd = false;
    _dealResourceObject();
    screen_.buildSliderDots();
    screen_.showTitle(lesson.lessonName);
    screen_.showTotalTime(static_cast<int>(getDuration()));
    if (items.playerDataArr.empty()) return;
    const ZEZErizuzData& first = items.playerDataArr.front();
    // Only the first item's video is opened, though the views of all items have been made by now.
    openVideo(first.videoPath);
    if (!first.subtitle.empty()) openItemSubtitles(first.subtitle);
    // With transfer tips the loading screen is already up and readyToPlay is not set here; without
    // them playing is put into this callback instead of starting now.
    if (firstTransferTips.empty()) readyToPlay = [this] { Play(true); };
}

// A combined lesson knows its length from the reply, before any video is open. A single lesson
// takes it from the video and gives 0 until that is known.
float LessonPlayer::getDuration() const {
    if (isCombineMode) return static_cast<float>(items.getDuration());
    MediaPlayer* media = screen_.mediaPlayer();
    if (!media || media->durationMs() <= 0) return 0;
    return static_cast<float>(media->durationMs());
}

int LessonPlayer::getCurrentPosition() const {
    MediaPlayer* media = screen_.mediaPlayer();
    const int t = media ? static_cast<int>(media->currentTimeMs()) : 0;
    if (!isCombineMode) return t;
    // The item is told by the path of the open video, not by currentItemIndex.
    const int k = media ? items.itemOfPath(media->player().source()) : -1;
    // Time in the first item is already lesson time, and a video that belongs to no item passes
    // through unchanged. For item 1 after a first item of 60000 ms, 5000 becomes 65000.
    if (k <= 0) return t;
    return items.subTime2AllTime(t, k);
}

// Returns true when the move may go ahead. A move backwards is allowed, as is one that skips no
// unfinished practice; otherwise the user is told why.
bool LessonPlayer::checkKnowlagePointPassStatus(int oldMs, int newMs) {
    if (items.blockingItemBetween(oldMs, newMs) < 0) return true;
    Tipsmanager::Instance().ShowTips(TipType::none, nullptr, "你还未完成中间内容的学习，暂时无法查看后面的内容！");
    return false;
}

// Begins a new report with a fresh retry count. Later tries go through retryItemComplete directly,
// because a reset there would remove the limit.
void LessonPlayer::sendItemComplete(const std::string& id) {
    currentCompleteId = id;
    reportTries_ = 0;
    retryItemComplete(id);
}

void LessonPlayer::retryItemComplete(const std::string& id) {
    // The path names the completed item, while this parameter carries the id of the lesson it
    // belongs to.
    const ApiParams params{{"intercection_id", LessonData::Instance().lessonId}};
    const bool organization = ApplicationData::Instance().isOrganisation();
    reportRequest_ = APIRequest::Create();
    reportRequest_->Send(organization ? APIRequest::kHttpMethodPOST : APIRequest::kHttpMethodGET,
                         "students/complete_lesson/" + id, params, bind(this, &LessonPlayer::onDataCallback));
}

void LessonPlayer::onDataCallback(APIRequest&, bool isSuccess, const std::string& responseText) {
    // The marker line log readers search for; the next line says what came back.
    Log::E(kTag, "111111111", false);
    const JsonNode reply = isSuccess ? JsonNode::parse(responseText) : JsonNode();
    // A reply that arrives but reports no success is treated like a failed request and tried
    // again.
    const bool accepted = isSuccess && replySucceeded(reply);
    Log::i(kTag, "课程项完成回复 " + currentCompleteId + (accepted ? " 成功" : " 失败: " + responseText), false);
    if (accepted) {
        // The item to mark is the one the server names, not currentCompleteId. Once finished, it
        // no longer blocks moves past it, and the dots are rebuilt to match.
        const std::string done = reply["data"]["lesson_id"].asString();
        if (!done.empty())
            for (ZEZErizuzData& d : items.playerDataArr)
                if (d.lessonId == done) d.isFinished = true;
        screen_.buildSliderDots();
        return;
    }
    Log::E(kTag, "completelesson__________Err", false);
    // Without a network the request fails at once: a bounded number of later tries, never from inside the handler.
    if (currentCompleteId.empty() || ++reportTries_ > kReportRetries) return;
    // Captured by value, because currentCompleteId may name another item by the time the delay is
    // over.
    const std::string id = currentCompleteId;
    // The wait grows with each try: one delay, then two, then three. Without a behaviour on the
    // player node there is nothing to time it and the retries end.
    if (Behaviour* owner = screen_.playerNode().get<Behaviour>())
        owner->after(kReportRetryDelay * static_cast<float>(reportTries_),
                     bind(this, [this, id] { retryItemComplete(id); }));
}

} // namespace pellomar
