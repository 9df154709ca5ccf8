// The loaders of the resource-loading scene: each asks the server for one description, hands what the target needs
// to the shared records or to the target's parameters, queues the files and starts the download.
#include "bridge/api/api_request.h"
#include "bridge/share/play_data.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "content/records/stave_practice_data.h"
#include "content/router/lesson_reply.h"
#include "content/router/load_resource_scene.h"
#include "core/logs/log_tracker.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/node_text.h"
#include "core/scenes/question_bank_scene.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "utils/io/file_sources.h"

#include <fmt/format.h>

namespace pellomar {

namespace {

// Goes to the log when a reply has no "data"; the child sees `kNoContent` instead.
constexpr const char* kDataFault = "ERROR：数据异常！";
// Ends with a space because `refusal` joins the server's words straight onto it.
constexpr const char* kRequestFailed = "请求报错 ";
// A pattern for `replyText`: {0} takes the reply's code and {1} its message.
constexpr const char* kReplyFailed = "请求报错 error={0},message={1}";
/// Shown when a reply cannot be used and the scene has nothing left to do.
constexpr const char* kNoContent = "内容为空";
constexpr const char* kNetworkFailed = "数据请求失败，请检查网络";

/// The server's words in a reply: API replies carry them in `msg`, a few in `message`.
const JsonNode& messageNode(const JsonNode& reply) {
    // `message` wins when both are there, whatever its type, so callers that want words still test
    // `isText()`. The result is a reference, to be used while `reply` is alive.
    return reply["message"].exists() ? reply["message"] : reply["msg"];
}

/// The log line of a refused reply: its code and message as JSON text.
std::string replyText(const JsonNode& reply, const char* pattern) {
    // `fmt::runtime` is needed because the pattern arrives as a parameter and cannot be checked at
    // compile time. `dump()` keeps the JSON form, so code 5 with the message "x" under
    // `kReplyFailed` gives: 请求报错 error=5,message="x".
    return fmt::format(fmt::runtime(pattern), reply["error"].dump(), messageNode(reply).dump());
}

/// A refused reply: the code goes to the log, the child sees the server's plain words.
std::string refusal(const JsonNode& reply, const char* pattern) {
    const std::string line = replyText(reply, pattern);
    // The line is passed as an argument, not as the format, because the server's words may hold
    // braces that would be read as placeholders.
    logError("{}", line);
    const JsonNode& message = messageNode(reply);
    // `pattern` shapes the log line only. A message that is missing or not text (a number, an
    // object) leaves the bare prefix as the toast.
    return message.isText() ? kRequestFailed + message.asString() : std::string(kRequestFailed);
}

// Zero means accepted. The score request does not go through here: its replies are judged by
// `errcode`.
bool failed(const JsonNode& reply) { return reply["error"].asInt() != 0; }

// Stores the lesson's timeline as main.json in the lesson's folder. Callers run `CreateLessonPath`
// for the same id first, so that the folder is there to write into.
void writeTimeline(const std::string& lessonId, const std::string& text) {
    writeFileAtomic(LessonUtil::lessonPath(lessonId) + "main.json", text);
}

} // namespace

// Common way out for the loaders' API calls. A `timeout` of 0 or less sets none and leaves the
// request with its own default; the lesson loaders that go through `requestLesson` pass 10.
void LoadResourceScene::request(int method, const std::string& path, double timeout,
                                std::function<void(bool ok, const std::string& text)> reply) {
    auto api = APIRequest::Create();
    if (timeout > 0) api->SetTimeOut(timeout);
    // Kept so that leaving the page stops what it asked for.
    requests_.push_back(api);
    api->Send(method, path, nullptr,
              bind(this, [this, reply = std::move(reply)](APIRequest&, bool ok, const std::string& text) {
                  // The scene can still exist while it is on its way out. Dropping the reply then
                  // keeps a loader from filling shared records or starting a download for a page
                  // that is being left.
                  if (!leaving_) reply(ok, text);
              }));
}

// ---------------------------------------------------------------------------------------------------------------
// Lessons

void LoadResourceScene::lessonReplyFailed(bool requestFailed, const JsonNode& reply, const std::string& url) {
    // The shared record must not go on naming a lesson that did not load.
    LessonData::Instance().lessonId.clear();
    std::string words;
    if (requestFailed) {
        // A failed request brings no usable reply, so `reply` is not read here and `words` stays
        // empty: the status line alone tells what happened.
        setStatus("请求课程数据失败!");
    } else {
        LogTracker::LogWithURL(url, replyText(reply, "加载课程数据失败 error={0},message={1}"),
                               LogTrackerType::NetworkError);
        setStatus("加载课程数据失败!");
        // The server's own words ("登录已失效，请重新登录") outlast the page: a refusal that signs the learner out
        // closes it before its status line can be read.
        if (messageNode(reply).isText() && !messageNode(reply).asString().empty()) words = refusal(reply, kReplyFailed);
    }
    // The percentage would otherwise stay beside the failure text until the page closes, which
    // here takes 3 seconds instead of the usual 2.
    if (progressText) setNodeText(*progressText, "");
    fail(words, 3);
}

// `use` runs only for a reply without an error whose "data" is an object, so the loaders need not
// test for that again. `text` is the raw reply, for a loader that needs the whole of it.
void LoadResourceScene::requestLesson(const std::string& path,
                                      std::function<void(const JsonNode& data, const std::string& text)> use) {
    request(APIRequest::kHttpMethodGET, path, 10, [this, path, use = std::move(use)](bool ok, const std::string& text) {
        // Part ids left from a combined lesson must not survive into a single one, so they go
        // before the reply is judged, on failure too.
        bitCombinIds.clear();
        const JsonNode reply = JsonNode::parse(text);
        if (!ok) return lessonReplyFailed(true, reply, path);
        // A reply that is not a lesson's record (a proxy's page, a cut or empty body, no record) fails as a refusal
        // does; it is not a lesson without a video.
        if (failed(reply) || !reply["data"].isObject()) return lessonReplyFailed(false, reply, path);
        // `data` points into `reply`, which ends with this callback. Whatever `use` keeps for
        // later has to be copied out of it.
        use(reply["data"], text);
    });
}

// Call it after all the lesson's files are queued and before `startDownload`: it throws the queue
// away and puts the archive in its place. Called earlier, the files added afterwards would be
// fetched along with the archive.
void LoadResourceScene::fetchArchiveAlone(const std::string& lessonId, bool useZip, const std::string& zip) {
    // The queue stays as it is, file by file, when the lesson offers no archive or when the `.dat`
    // file in the lesson's folder shows that this very archive address is already stored.
    if (!useZip || zip.empty() ||
        holdsSource(LessonUtil::lessonPath(lessonId) + LessonUtil::getLastPath(zip) + ".dat", zip))
        return;
    // The address list and the path list run in parallel and the count belongs to them, so the
    // three are emptied together. `_fileIsMp4Dic` is left alone: it holds what the completeness
    // check must find, and the loose files still have to turn up, from the archive or by a later
    // fetch.
    _downloadUrlArr.clear();
    _savePathArr.clear();
    needDownloadFileCount = 0;
    addDownloadQueue(lessonId, zip, false);
}

void LoadResourceScene::loadLessonResource(const std::string& lessonId) {
    const auto& app = ApplicationData::Instance();
    std::string path;
    // Both organization kinds ask for the materials by one parameter. The others ask for the
    // children, and their path goes through `GetLessonMaterialtype` with the lesson type before it
    // is sent.
    if (app.appType == Appersion::Organization || app.appType == Appersion::OrganizationNursery) {
        path = "lessons/" + lessonId + "?with_material=true";
    } else {
        path = "lessons/" + lessonId + "?include_children=true";
        LessonData::GetLessonMaterialtype(lessonId, app.GetLessonType(), path);
    }
    requestLesson(path, [this, lessonId](const JsonNode& data, const std::string& text) {
        // Tested before anything is written, so a lesson without a video leaves the shared lesson
        // record and the download list untouched.
        if (data["video_url"].asString().empty()) return fail("课件视频都没有！");

        LessonData& lesson = LessonData::Instance();
        // Fills `lesson` as well as returning `r`; `lesson.video_url` is read just below, so this
        // has to come first.
        const LessonReply r = readLessonReply(data, lessonId, text, lesson);
        _redirectParams["mainVideoPath"] = lesson.video_url;
        _redirectParams["event_data"] = r.eventData;
        bitCourseId = r.courseId;
        bitLessonName = r.name;

        // From here the order matters: empty the list, make the folder, write the timeline into
        // it, queue the loose files, let the archive replace them if there is one, and only then
        // start.
        resetDownloadList();
        LessonUtil::CreateLessonPath(lessonId);
        writeTimeline(lessonId, r.eventData);
        addDownloadQueue(lessonId, r.videoUrl, true);
        addDownloadQueue(lessonId, r.caption, false);
        addDownloadQueue(lessonId, r.profileVideo, true);
        // `rules_` was built on this scene as its `MediaQueue`, so the files it finds in the
        // materials join the same queue as the ones above.
        rules_.dealLessResource(lessonId, data["materials"]);
        fetchArchiveAlone(lessonId, r.useZip, r.zipSrc);
        startDownload();
    });
}

// Unlike `loadLessonResource`, this one does not insist on a main video and queues none. It also
// puts nothing into `_redirectParams`; the target gets its data from the shared lesson record, the
// stored timeline and the `bit...` fields.
void LoadResourceScene::loadLessonBlockResource(const std::string& lessonId) {
    const std::string path = "lessons/" + lessonId + "?include_children=true&with_material=true";
    requestLesson(path, [this, lessonId](const JsonNode& data, const std::string&) {
        const std::string caption = data["caption"].asString(), events = data["event_data"].asString();
        const std::string zip = data["zip_src"].asString();
        const bool useZip = data["is_use_zip"].asBool();
        bitCourseId = data["course_id"].asString();
        bitLessonName = data["name"].asString();
        LessonData& lesson = LessonData::Instance();
        readLessonBasics(data, lessonId, lesson);
        lesson.profile_video = data["profile_video"].asString();

        resetDownloadList();
        LessonUtil::CreateLessonPath(lessonId);
        writeTimeline(lessonId, events);
        addDownloadQueue(lessonId, caption, false);
        addDownloadQueue(lessonId, lesson.profile_video, true);
        rules_.dealLessResource(lessonId, data["materials"]);
        fetchArchiveAlone(lessonId, useZip, zip);
        startDownload();
    });
}

void LoadResourceScene::loadCombineLessonResource(const std::string& lessonId, const std::string& courseId) {
    Tipsmanager::Instance().ShowTips(TipType::wait, nullptr, "正在请求资源...");
    const std::string path = "lessons/lesson_info?lesson_id=" + lessonId + "&course_id=" + courseId;
    request(APIRequest::kHttpMethodGET, path, 0, [this, lessonId, path](bool ok, const std::string& text) {
        // Hidden before the reply is judged, so that no early return below leaves the waiting tip
        // on the screen.
        Tipsmanager::Instance().HideTips();
        const JsonNode reply = JsonNode::parse(text);
        if (!ok) {
            LessonData::Instance().lessonId.clear();
            // What a failed request carries is the server's error page or the network's own words: the log keeps
            // them, the child is told plainly.
            logWarning("{} {}", kRequestFailed, maskCredentials(logExcerpt(text)));
            return fail(kNetworkFailed);
        }
        if (failed(reply)) {
            LessonData::Instance().lessonId.clear();
            return fail(refusal(reply, kReplyFailed));
        }
        // A reply that is not a lesson's record is no lesson that is not a combination: it is not opened as one.
        if (!reply["data"].isObject()) return lessonReplyFailed(false, reply, path);
        resetDownloadList();
        _redirectParams["lessonId"] = lessonId;
        const JsonNode& data = reply["data"];
        // A lesson that is not a combination is still a success: nothing is queued for it, and the
        // target is handed its `lessonId` to go on with.
        if (!data["is_combination"].asBool()) return startDownload();

        const JsonNode& parts = data["knowledge_set"];
        // A combination without a part has nothing to play.
        if (!parts.isArray() || parts.size() == 0) return lessonReplyFailed(false, reply, path);
        // Sized at once and filled by position, so slot `i` belongs to entry `i` of
        // `knowledge_set`: three parts give three slots in the server's order.
        bitCombinIds.assign(parts.size(), std::string());
        bitLessonName = data["name"].asString();
        bitLessonTips = data["transfer_tips"].asString();
        bitCourseId = data["course_id"].asString();
        readLessonBasics(data, lessonId, LessonData::Instance());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const JsonNode& part = parts[i];
            const std::string id = part["id"].asString();
            bitCombinIds[i] = id;
            // `dump()` writes the node in JSON form, so an `event_data` that is text lands in
            // main.json with its quotes and escapes. A part without `event_data` gets an empty
            // file.
            const std::string timeline = part["event_data"].exists() ? part["event_data"].dump() : std::string();
            addDownloadQueue(id, part["caption"].asString(), false);
            LessonUtil::CreateLessonPath(id);
            writeTimeline(id, timeline);
            const std::string video = part["video_url"].asString();
            // One part without a video ends the whole combination. Parts before it are already
            // queued, but `startDownload` is not reached, so nothing is fetched for them.
            if (video.empty()) return fail("课件视频都没有！");
            addDownloadQueue(id, video, true);
            rules_.dealLessResource(id, part["practice_materials"]);
            if (!timeline.empty()) {
                // `asString()` gives the text without the outer quotes that `timeline` carries,
                // and parsing it opens up the resources inside. Each one is queued under the
                // part's own id, not the combination's.
                const JsonNode events = JsonNode::parse(part["event_data"].asString());
                for (const auto& resource : events["resources"].items()) rules_.timelineResource(id, resource);
            }
        }
        startDownload();
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Scores

void LoadResourceScene::loadScoreResourse(const std::string& scoreId, bool isGame) {
    // Cleared before the request goes out, so a failure leaves no earlier score's play data
    // behind.
    PlayData::Instance().clearAll();
    const std::string path = "score/" + scoreId;
    request(APIRequest::kHttpMethodPOST, path, 0, [this, scoreId, isGame, path](bool ok, const std::string& text) {
        const JsonNode reply = JsonNode::parse(text);
        if (!ok) {
            LessonData::Instance().lessonId.clear();
            return fail(kRequestFailed);
        }
        // This reply reports refusal in `errcode`, so `failed`, which looks at `error`, would not
        // notice it.
        if (reply["errcode"].asInt() != 0) {
            LessonData::Instance().lessonId.clear();
            constexpr const char* kScoreRefused = "loadScoreResourse请求报错 error={0},message={1}";
            LogTracker::LogWithURL(path, replyText(reply, kScoreRefused), LogTrackerType::NetworkError);
            return fail(refusal(reply, kScoreRefused));
        }
        const JsonNode& score = reply["data"]["score"];
        const std::string qvt = score["qvtsrc"].asString();
        resetDownloadList();
        PlayData::Instance().qvt_src = qvt;
        const std::string qvtPath = addDownloadQvt(qvt);
        // The qvt is the one file a score cannot do without. The two audio paths are not tested,
        // so a score lacking either is still opened.
        if (qvtPath.empty()) return fail("qvt链接是空的！");
        const std::string original = addDownloadAudio(score["original_url"].asString());
        const std::string accompaniment = addDownloadAudio(score["accompaniment_url"].asString());

        ResultData& result = ResultData::Instance();
        result.scoreId = scoreId;
        result.staveName = score["name"].asString();
        result.singer = score["singer"].asString();
        result.thumb = score["thumb"].asString();

        StavePracticeData& stave = StavePracticeData::Instance();
        stave.jsonNode = score;
        stave.scoreId = scoreId;
        stave.scoreName = score["name"].asString();
        stave.diff = score["diff"].asInt();
        // The practice record gets the paths returned by the queue, whereas `PlayData::qvt_src`
        // above keeps the server's address.
        stave.qvt_url = qvtPath;
        stave.mp3_url1 = original;
        stave.mp3_url2 = accompaniment;
        // The record is shared, and `loadPracticeResource` queues whatever `video_url` it finds
        // there. A score brings no video, so an earlier one has to be wiped.
        stave.video_url.clear();
        stave.cover_url = score["thumb"].asString();

        PlayData& play = PlayData::Instance();
        // 2 for a game, 1 otherwise. A guide without chords falls back to this loader with
        // `isGame` true and so gets 2.
        play.type = isGame ? 2 : 1;
        play.id = scoreId;
        play.title = score["name"].asString();
        play.diff = stave.diff;
        play.tempo = score["song"]["tempo"].asInt();
        play.beats_count = score["song"]["beats"].asInt();
        play.instrument = 0;

        dealBundlesSceneLoad();
        startDownload();
    });
}

// Returns true only when "data" exists and `error` is 0. What kind of value "data" is stays open,
// so callers test for the array or object they need. After false the scene is already going back
// and the caller just returns.
bool LoadResourceScene::usableReply(bool ok, const std::string& text, JsonNode& reply) {
    if (!ok || text.empty()) {
        fail(kNetworkFailed);
        return false;
    }
    reply = JsonNode::parse(text);
    // Tested before the error code: a reply such as {"error":7,"msg":"x"} ends with `kNoContent`,
    // and the server's words are shown only when the refusal also carries "data".
    if (!reply["data"].exists()) {
        logError("{}", kDataFault);
        fail(kNoContent);
        return false;
    }
    if (failed(reply)) {
        logError("{} {}", messageNode(reply).dump(), reply["error"].dump());
        fail(refusal(reply, kReplyFailed));
        return false;
    }
    return true;
}

void LoadResourceScene::loadScoreGuide(const std::string& scoreId) {
    const ApiParams query{{"score_id", scoreId},
                          {"instrument_type", std::to_string(ApplicationData::Instance().instrumentTypeInt())}};
    const std::string path = APIRequest::withQuery("score/guide", query);
    request(APIRequest::kHttpMethodGET, path, 0, [this, scoreId](bool ok, const std::string& text) {
        // Where the guide cannot be used the scene has nothing left to do: it says so and goes back.
        JsonNode reply;
        if (!usableReply(ok, text, reply)) return;
        const JsonNode& chords = reply["data"]["chords"];
        // A song without chords has no guide to play and opens as an ordinary score game. The
        // target is changed before the other loader starts, because the end of its download opens
        // `redirectScene`. Nothing is queued yet at this point.
        if (!chords.isArray() || chords.size() == 0) {
            redirectScene = "GameScene";
            return loadScoreResourse(scoreId, true);
        }
        // The song's score comes with its guide; the path plays its segments from it.
        const JsonNode& score = reply["data"]["score"];
        resetDownloadList();
        const std::string qvtPath = addDownloadQvt(score["qvtsrc"].asString());
        // A segment may come with a score of its own; the path is told where each one lands, in segment order.
        std::string partPaths = "[";
        for (const JsonNode& part : reply["data"]["parts"].items()) {
            // A length above 1 means an entry already follows the bracket. Two parts landing at a
            // and b grow from [ to ["a" and then ["a","b". Without parts the result is [].
            if (partPaths.size() > 1) partPaths += ",";
            // A part without a score of its own still adds an entry, otherwise the later paths
            // would slip to the wrong segment. `JsonNode(...).dump()` supplies the quotes and
            // escapes.
            partPaths += JsonNode(addDownloadQvt(part["qvtsrc"].asString())).dump();
        }
        partPaths += "]";
        ResultData& result = ResultData::Instance();
        result.scoreId = scoreId;
        result.staveName = score["name"].asString();
        result.singer = score["singer"].asString();
        _redirectParams["json_data"] = text;
        _redirectParams["qvtPath"] = qvtPath;
        _redirectParams["partQvtPaths"] = partPaths;
        dealBundlesSceneLoad();
        startDownload();
    });
}

// Asks the server for nothing: the addresses must already be in `StavePracticeData`. Each field is
// read as an address and overwritten with the path the queue returns, so the record has to be
// filled anew before this runs again.
void LoadResourceScene::loadPracticeResource(const std::string& lessonId) {
    resetDownloadList();
    LessonUtil::CreateLessonPath(lessonId);
    StavePracticeData& stave = StavePracticeData::Instance();
    stave.qvt_url = addDownloadQueue(lessonId, stave.qvt_url, false);
    stave.mp3_url1 = addDownloadQueue(lessonId, stave.mp3_url1, false);
    stave.mp3_url2 = addDownloadQueue(lessonId, stave.mp3_url2, false);
    stave.video_url = addDownloadQueue(lessonId, stave.video_url, true);
    dealBundlesSceneLoad();
    startDownload();
}

// ---------------------------------------------------------------------------------------------------------------
// Question sets and the test library

void LoadResourceScene::loadQuestionBankResource(const std::string& materialId, bool isMock) {
    // The two addresses answer in different shapes, which is why `isMock` is needed again when the
    // reply is read.
    const std::string path =
        isMock ? "mock/get_mock/?mock_id=" + materialId : "question/get_material/?question_ids=" + materialId;
    request(APIRequest::kHttpMethodGET, path, 0, [this, isMock](bool ok, const std::string& text) {
        const JsonNode reply = JsonNode::parse(text);
        if (!ok) {
            logWarning("{}", kRequestFailed);
            return fail(kRequestFailed);
        }
        if (failed(reply)) return fail(refusal(reply, kReplyFailed));
        // The question screen gets the raw reply and not the parsed items. It is replaced only
        // after the reply was accepted, so a refusal leaves the earlier text in place.
        QuestionBankScene::questionString = text;
        resetDownloadList();
        // A mock exam keeps its list one level deeper, under `mock_material`; for plain questions
        // "data" is the list itself.
        const JsonNode& items = isMock ? reply["data"]["mock_material"] : reply["data"];
        for (const auto& item : items.items()) {
            const std::string q = item["question_id"].asString();
            const JsonNode& d = item["data"];
            for (const char* key :
                 {"topic_voice", "music_img", "music_img1", "qvt", "music_file", "count_down_voice", "voice2"})
                AddQuestionResToDownList(q, d[key].asString(), false);
            AddQuestionResToDownList(q, d["answer_detail"]["audio"].asString(), false);
            const std::string main = d["topic_main"].asString();
            // The topic may be plain words or an address. Only text starting with "http", which
            // covers https too, is a file to fetch.
            if (main.starts_with("http")) AddQuestionResToDownList(q, main, false);
            for (const auto& option : d["options"].items()) {
                const std::string o = option.asString();
                // Options follow the same rule as the topic: an option "C4" is shown as it is and
                // not queued, one starting with "https" is.
                if (o.starts_with("http")) AddQuestionResToDownList(q, o, false);
            }
        }
        startDownload();
    });
}

// A question of the question bank, by either address: the reply lists the questions; `index` is the one to play.
void LoadResourceScene::onTestLibraryReply(int index, bool ok, const std::string& text) {
    JsonNode reply;
    if (!usableReply(ok, text, reply)) return;
    // These questions belong to no lesson, so the folder of id "0" serves them, as it does the
    // demo material.
    LessonUtil::CreateLessonPath("0");
    const JsonNode& data = reply["data"];
    // `usableReply` only proved that "data" exists. This also catches an `index` past the end:
    // with three questions, index 3 yields no object and the page goes back with `kNoContent`.
    if (!data.isArray() || data.size() == 0 || !data[index].isObject()) return fail(kNoContent);
    const JsonNode& question = data[index];
    // The type of the question's first game stands for the question; it goes to the target and
    // also decides which files `testLibrary` queues.
    const int gameType = question["game_data"][0]["game_type"].asInt();
    // The target receives the full list together with `curIndex`, not just the one question. Only
    // the files of the question at `index` are queued here.
    _redirectParams["jsonData"] = reply.dump();
    _redirectParams["curIndex"] = std::to_string(index);
    _redirectParams["gameType"] = std::to_string(gameType);
    resetDownloadList();
    rules_.testLibrary(question, gameType);
    startDownload();
}

void LoadResourceScene::loadTestLibrary(const std::string& questionId, int index) {
    const std::string path = APIRequest::withQuery("new_question/detail/", {{"question_id", questionId}});
    request(APIRequest::kHttpMethodGET, path, 0,
            [this, index](bool ok, const std::string& text) { onTestLibraryReply(index, ok, text); });
}

// Finds the questions by game, bank and label instead of by id. The reply has the same shape, so
// it shares `onTestLibraryReply` with `loadTestLibrary`.
void LoadResourceScene::LoadTestLibraryForGameID(const std::string& gameId, const std::string& questionBank,
                                                 const std::string& labelOneId, int index) {
    const std::string path =
        APIRequest::withQuery("new_question/sing_detail",
                              {{"game_id", gameId}, {"questionBank", questionBank}, {"label_one_id", labelOneId}});
    request(APIRequest::kHttpMethodGET, path, 0,
            [this, index](bool ok, const std::string& text) { onTestLibraryReply(index, ok, text); });
}

// ---------------------------------------------------------------------------------------------------------------
// Demo material

void LoadResourceScene::loadMaterialResource(const std::string& materialId) {
    Tipsmanager::Instance().ShowTips(TipType::wait, nullptr, "正在请求资源...");
    request(APIRequest::kHttpMethodGET, "materials/" + materialId, 0,
            [this, materialId](bool ok, const std::string& text) {
                // Comes before the checks for the same reason as in the combined lesson: each way
                // out has to take the waiting tip down.
                Tipsmanager::Instance().HideTips();
                const JsonNode reply = JsonNode::parse(text);
                if (!ok) {
                    logWarning("{}", kRequestFailed);
                    return fail(kRequestFailed);
                }
                if (failed(reply)) return fail(refusal(reply, kReplyFailed));
                resetDownloadList();
                const JsonNode& data = reply["data"];
                const std::string video = data["url"].asString(), score = data["score"]["url"].asString();
                // Launch parameters are text, so the number is converted here and the target has
                // to parse it back.
                _redirectParams["offset_time"] = std::to_string(data["offset_time"].asInt());
                _redirectParams["scoreName"] = data["name"].asString();
                _redirectParams["videoFilePath"] = LessonUtil::URLtoDemoPath(video, materialId, true);
                _redirectParams["qvtFilePath"] = LessonUtil::URLtoDemoPath(score, materialId, false);
                LessonUtil::CreateLessonPath("0");
                addDownloadQueue("0", video, true);
                addDownloadQueue("0", score, false);
                startDownload();
            });
}

} // namespace pellomar
