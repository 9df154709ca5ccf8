/*
 * Gathers the files a target scene needs, then opens that scene. The `redirect` parameter picks a
 * route; a route that needs files resets the queue, fills it and calls startDownload. Files are
 * fetched one at a time, and each completion checks, renames and, for an archive, unpacks its file
 * before the queue moves on. When no download or unpacking is left, AllResourcesComplete opens the
 * target with the parameters collected on the way. A failure shows a message and goes back after a
 * delay. Once leaving_ is set, late callbacks neither start a download nor open a scene.
 */
#include "content/router/load_resource_scene.h"

#include "bridge/api/api_request.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_download_manager.h"
#include "content/lessons/lesson_util.h"
#include "content/lessons/zip_manager.h"
#include "content/minigames/handle_data.h"
#include "content/minigames/handle_download_ab_data.h"
#include "content/minigames/little_game_type_list.h"
#include "content/records/stave_practice_data.h"
#include "content/router/file_checks.h"
#include "content/router/lesson_reply.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/node_text.h"
#include "core/scenes/question_bank_scene.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/user_helper.h"
#include "core/tools/util_tools.h"
#include "platform/base/log.h"
#include "platform/data/text.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/io/storage.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "utils/io/file_sources.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <filesystem>

namespace pellomar {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDataFault = "ERROR：数据异常！";
constexpr const char* kMissingParams = "缺少参数!";

/// An int parameter; 0 when missing or not a number.
int intParam(const std::optional<std::string>& text) {
    if (!text) return 0;
    int value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The number must use up the whole text: "12" gives 12, while "12a", " 12", "+12" and a value
    // too large for an int all give 0.
    return ec == std::errc() && end == text->data() + text->size() ? value : 0;
}

std::optional<std::string> param(const char* name) { return ZqSceneManager::Instance()->GetParams(name); }

bool exists(const std::string& path) {
    // With an error code the call does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    return fs::exists(path, ec);
}

void removeFile(const std::string& path) {
    // A file that is not there is no error, and a failed removal goes unreported.
    std::error_code ec;
    fs::remove(path, ec);
}

bool moveFile(const std::string& from, const std::string& to) { return replaceFile(from, to); }

std::string withoutAll(std::string text, std::string_view what) {
    // The search starts again from the front after each cut, so a match formed by a cut goes too:
    // "a.m.mp4p4" without ".mp4" becomes "a.mp4", then "a". `what` must not be empty, or the loop
    // would never end.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, what.size());
    return text;
}

bool oneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

void toast(const std::string& text) { Tipsmanager::Instance().ShowTips(TipType::none, nullptr, text); }

} // namespace

// One set of hooks shared by all loading scenes. A hook may be unset, so each one is tested before
// it is called.
RouterServices& LoadResourceScene::services() {
    static RouterServices s;
    return s;
}

void LoadResourceScene::describe(Type<LoadResourceScene>& type) {
    using L = LoadResourceScene;
    type.field("progressLineImage", &L::progressLineImage)
        .field("redirectScene", &L::redirectScene)
        .method("BackScene", &L::BackScene)
        .method("AllResourcesComplete", &L::AllResourcesComplete);
}

void LoadResourceScene::onCreated() {
    ScreenResolution::SetAppropriateResolution();
    _redirectParams.clear();
    // Either text may be missing from the template; setProgress and setStatus then skip it.
    if (Node* text = node().find("loadingText/progressText")) progressText.reset(text);
    if (Node* text = node().find("loadingText")) loadingText.reset(text);
    setProgress(0);
    bitLessonId.clear();
    bitLessonName.clear();
    // The host supplies some request headers; without a host there are none to refresh.
    if (hostApp()) APIRequest::resetNativeHeaders();
    if (const auto redirect = param("redirect"); redirect && services().opening) services().opening(*redirect);
}

void LoadResourceScene::onFirstFrame() {
    // The download lists need the mini-game index: no route runs before it is in.
    LittleGameAssetsTools::HandleData::whenReady([alive = Ref<LoadResourceScene>(this)] {
        // The index may arrive after the scene has gone or has begun to leave, so both are tested
        // before a route starts.
        if (alive && !alive->leaving_) alive->route();
    });
}

void LoadResourceScene::onDestroyed() {
    // Set before the cancels, so that a download callback arriving during them returns at once.
    leaving_ = true;
    if (download_) download_->Cancel();
    download_.reset();
    for (auto& request : requests_)
        if (request) request->Cancel();
    requests_.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Routing

void LoadResourceScene::route() {
    const auto redirect = param("redirect");
    if (!redirect) {
        fail("缺少url参数！");
        logInfo("{}", kMissingParams);
        return;
    }
    // Stored before any route runs: dealBundlesSceneLoad, AllResourcesComplete and openTarget all
    // read it later.
    redirectScene = *redirect;
    // A screen that is not part of this build says so at once, before anything is fetched for it.
    if (!ZqSceneManager::Instance()->canOpen(redirectScene)) {
        logWarning("LoadResourceScene: no scene \"{}\"", redirectScene);
        fail(kNotReady);
        return;
    }
    const std::string& r = redirectScene;
    if (r == "ZEZErizuz") return routeLesson("play", "");
    // Two modes are accepted here, where the route above accepts one.
    if (r == "VOREviruvi" || r == "RUREzurari") return routeLesson("student", "teacher");
    if (r == "ZURAzudurod") {
        if (auto id = param("lessonId")) return loadLessonResource(*id);
        return fail(kMissingParams);
    }
    if (r == "VURIzazeZ") {
        const auto id = param("lessonId"), material = param("materialId");
        if (id) loadLessonResource(*id);
        if (material) loadMaterialResource(*material);
        if (!id && !material) fail(kMissingParams);
        return;
    }
    if (r == "ROZEriruZuzidUvaviv") {
        bitLessonId = param("lessonId").value_or("");
        // A missing mode is an empty optional, which differs from "play", so it fails just as a
        // wrong mode does.
        if (param("mode") != "play" || bitLessonId.empty()) return fail(kMissingParams);
        isbitCombineLesson = 0;
        return loadLessonBlockResource(bitLessonId);
    }
    if (r == "QuestionBankScene") {
        const auto ids = param("questionIds");
        // Without ids the scene goes back at once, with no message and no delay.
        if (!ids) return BackScene();
        QuestionBankScene::exam_type = intParam(param("exam_type"));
        return loadQuestionBankResource(*ids, param("is_mock") == "1");
    }
    if (oneOf(r, {"StavePractice", "StaveVertical", "DrumGameScene", "DrumStaveScene", "cursorFishGameScene",
                  "DrumDjembePracticeScene", "MusicalNotationScene"})) {
        // A score id wins when both ids are given; the lesson id is then ignored.
        if (auto score = param("scoreId")) return loadScoreResourse(*score, false);
        if (auto lesson = param("lessonId")) return loadPracticeResource(*lesson);
        return fail(kMissingParams);
    }
    if (oneOf(r, {"GameScene", "NumberedScoreScene", "KalimbaGameScene", "NSTestScene"})) {
        if (auto score = param("scoreId")) return loadScoreResourse(*score, true);
        return fail(kMissingParams);
    }
    if (r == "ScorePractice") {
        if (auto score = param("scoreId")) return loadScoreGuide(*score);
        return fail(kMissingParams);
    }
    if (r == "MovePicturePlayGameScene" || r == "PianoGameForMusicScore") return routePictureGame();
    if (r == "HomeWorkScene") {
        if (ScreenResolution::device().setNeverSleep) ScreenResolution::device().setNeverSleep(true);
        if (services().setChallenge) services().setChallenge(false);
        return routeHomework();
    }
    if (r == "MusicChallengeScene" || r == "MoreVideoRecordScene") return routeChallenge(r == "MusicChallengeScene");
    // The developer's scene of a game in its stand-alone mode takes the game show's level list.
    if (r == "GameShowScene" || r == "MiniGameDev") return routeGameShow();
    if (r == "LittleGameScene") return routeLittleGame();
    if (r == "TestLibraryScene") return routeTestLibrary();
    if (r == "MultiScoreScene" || r == "JazzDrumScene") {
        // No file of its own is queued, just what the archive rule adds. If that is nothing,
        // startDownload goes straight to AllResourcesComplete.
        resetDownloadList();
        rules_.archives(0);
        return startDownload();
    }
    if (r == "ORGMobileTunerScene") {
        ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, false);
        ScreenResolution::SetRealAppropriateResolution();
        return openTargetNow();
    }
    // A scene that no route above names, but that the manager can open, needs no files and opens
    // with the current parameters.
    openTargetNow();
}

void LoadResourceScene::routeLesson(const std::string& playMode, const std::string& otherMode) {
    bitLessonId = param("lessonId").value_or("");
    const std::string mode = param("mode").value_or("");
    // An empty otherMode means there is no second mode. Without that test a missing mode, read as
    // "", would equal it and be accepted.
    const bool accepted = mode == playMode || (!otherMode.empty() && mode == otherMode);
    if (!accepted || bitLessonId.empty()) return fail(kMissingParams);
    if (param("combine") == "1") {
        isbitCombineLesson = 1;
        loadCombineLessonResource(bitLessonId, param("courseId").value_or(""));
    } else {
        isbitCombineLesson = 0;
        loadLessonResource(bitLessonId);
    }
}

void LoadResourceScene::routePictureGame() {
    const std::string qvt = param("qvtUrl").value_or("");
    if (qvt.empty()) return fail("曲谱连接有误 ");
    resetDownloadList();
    auto& stave = StavePracticeData::Instance();
    // The add functions return the final path at once, before the file exists; it becomes usable
    // when the queue has finished.
    stave.qvt_url = addDownloadQvt(qvt);
    // Music is optional: an empty address queues nothing and leaves the path empty.
    stave.mp3_url2 = addDownloadAudio(param("musicUrl").value_or(""));
    stave.bg_Url = param("bgUrl").value_or("");
    stave.cursor_Url = param("cursorUrl").value_or("");
    stave.bg_frame_Url = param("bgFrameUrl").value_or("");
    dealBundlesSceneLoad();
    return startDownload();
}

void LoadResourceScene::routeChallenge(bool challenge) {
    if (!challenge && ScreenResolution::device().setNeverSleep) ScreenResolution::device().setNeverSleep(true);
    // The record scene's stage lies down, as the games it films do, and so do a challenge's mini-games: turned
    // before they are built, so that what a game lays out once (a score's staff) fits the screen it is played on.
    ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, false);
    ScreenResolution::SetRealAppropriateResolution();
    if (challenge && services().setChallenge) services().setChallenge(true);
    const JsonNode json = JsonNode::parse(param("jsonData").value_or(""));
    if (!json.exists()) {
        logError("{}", kDataFault);
        return fail(kDataFault);
    }
    const std::string lessonId = param("lessonId").value_or("");
    resetDownloadList();
    LessonData::Instance().lessonId = lessonId;
    LessonUtil::CreateLessonPath(lessonId);
    const JsonNode& materials = json["data"]["materials"];
    // A challenge starts with the first material. For a recording, a missing or malformed index
    // also reads as 0.
    const int index = challenge ? 0 : intParam(param("materialIndex"));
    if (!materials[index].exists()) return fail(kDataFault);
    // The target is told of the chosen material alone, while the loop below handles the files of
    // every material in the list.
    _redirectParams["GameData"] = materials[index].dump();
    for (const auto& m : materials.items()) rules_.dealResource(lessonId, m);
    dealBundlesSceneLoad();
    return startDownload();
}

void LoadResourceScene::routeGameShow() {
    ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, false);
    ScreenResolution::SetRealAppropriateResolution();
    // Opens with the parameters as they came, before the lesson record or the queue is touched.
    if (param("data_type") == "0") return openTargetNow();
    // The prefix gives each game a lesson folder of its own: game_id 12 uses "miniGame-12".
    const std::string lessonId = "miniGame-" + param("game_id").value_or("");
    LessonData::Instance().lessonId = lessonId;
    const std::string text = param("jsonData").value_or("");
    logInfo("loadResource jsonData = {}", text);
    const JsonNode json = JsonNode::parse(text);
    resetDownloadList();
    LessonUtil::CreateLessonPath(lessonId);
    // The list sits two levels down, under `data` inside `data`; a missing or malformed
    // select_index picks entry 0.
    const JsonNode& game = json["data"]["data"][intParam(param("select_index"))];
    if (!game.isObject()) return fail(kDataFault);
    _redirectParams["GameData"] = game.dump();
    rules_.miniGame(lessonId, game, game["game_type"].asInt());
    // The game's own archives too, when the device lacks them.
    rules_.archives(game["game_type"].asInt());
    return startDownload();
}

void LoadResourceScene::routeLittleGame() {
    LessonData::Instance().type = 0;
    // Games from this list share the lesson id "0", and so one lesson folder.
    LessonData::Instance().lessonId = "0";
    const JsonNode json = JsonNode::parse(param("jsonData").value_or(""));
    resetDownloadList();
    LessonUtil::CreateLessonPath("0");
    // Here the list sits directly under `data`, one level higher than in the game show's reply.
    const JsonNode& game = json["data"][intParam(param("materialIndex"))];
    if (!game.isObject()) {
        logError("LittleGameScene: no game at {} in the game list", intParam(param("materialIndex")));
        return fail(kDataFault);
    }
    _redirectParams["GameData"] = game.dump();
    // The type comes from the gameType parameter, not from the game's own game_type as in
    // routeGameShow.
    rules_.miniGame("0", game, intParam(param("gameType")));
    rules_.archives(intParam(param("gameType")));
    return startDownload();
}

void LoadResourceScene::routeTestLibrary() {
    // The bank's mini-games are landscape, as on the game show.
    ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, false);
    ScreenResolution::SetRealAppropriateResolution();
    LessonData::Instance().type = 0;
    LessonData::Instance().lessonId = "0";
    const std::string text = param("jsonData").value_or("");
    // Without a question list in the parameters the questions are loaded by id: by question_id
    // when there is no game_id, otherwise by the game and its bank and label.
    if (text.empty()) {
        const std::string gameId = param("game_id").value_or("");
        if (gameId.empty()) return loadTestLibrary(param("question_id").value_or(""), 0);
        return LoadTestLibraryForGameID(gameId, param("questionBank").value_or(""), param("labelOneName").value_or(""),
                                        0);
    }
    const JsonNode json = JsonNode::parse(text);
    resetDownloadList();
    LessonUtil::CreateLessonPath("0");
    const JsonNode& question = json["data"][intParam(param("curIndex"))];
    if (!question.isObject()) {
        logError("TestLibraryScene: no question at {}", intParam(param("curIndex")));
        return fail(kDataFault);
    }
    // Unlike the other list routes, this one puts nothing into _redirectParams, so the target
    // works from the parameters it was opened with.
    rules_.testLibrary(question, intParam(param("gameType")));
    return startDownload();
}

void LoadResourceScene::routeHomework() {
    // A homework's mini-games are landscape, as on the game show: turned before the game is built, so that what it
    // lays out once (a score's staff) is laid out for the screen it is played on.
    ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, false);
    ScreenResolution::SetRealAppropriateResolution();
    const std::string lessonId = param("lessonId").value_or("");
    const std::string text = param("jsonData").value_or("");
    // The mere presence of allCount, whatever its value, selects the form that prepares several
    // materials at once.
    if (param("allCount")) {
        const JsonNode json = JsonNode::parse(text);
        // Past the last material there is nothing to queue: a count larger than the list (2,000,000,000 from a
        // careless card) would only hold the screen.
        const int n = std::min(intParam(param("allCount")), std::max(1, static_cast<int>(json["materials"].size())));
        resetDownloadList();
        for (int i = 0; i < n; ++i) {
            if (!json.exists()) {
                logError("{}", kDataFault);
                return fail(kDataFault);
            }
            const JsonNode& m = json["materials"][i];
            // Set on the first pass alone, since the target takes one GameData for the whole
            // homework: the full text for gameType "20", otherwise the first material's group.
            if (i == 0)
                _redirectParams["GameData"] =
                    param("gameType") == "20" ? text : json["materials"][0]["game_group"].dump();
            LessonUtil::CreateLessonPath(lessonId);
            rules_.dealResource(lessonId, m);
        }
        return startDownload();
    }
    const JsonNode json = JsonNode::parse(text);
    if (!json.exists()) {
        logError("{}", kDataFault);
        return fail(kDataFault);
    }
    resetDownloadList();
    LessonUtil::CreateLessonPath(lessonId);
    // For "playAndPlay" the JSON is itself the material; otherwise the material is picked from the
    // list by index.
    const JsonNode& m =
        param("playGameType") == "playAndPlay" ? json : json["data"]["materials"][intParam(param("materialIndex"))];
    if (!m.exists()) return fail(kDataFault);
    _redirectParams["GameData"] = m.dump();
    rules_.dealResource(lessonId, m);
    startDownload();
}

void LoadResourceScene::openTargetNow() { openTarget(ZqSceneManager::Instance()->currentParamsDict()); }

void LoadResourceScene::openTarget(const SceneParams& params) {
    // Tested before leaving_ is set: fail ends in BackScene, which does nothing once leaving_ is
    // true, and the child would stay on the loading screen.
    if (!ZqSceneManager::Instance()->canOpen(redirectScene)) return fail(kNotReady);
    // From here on the target owns the screen; a late reply or report changes nothing.
    leaving_ = true;
    if (download_) download_->Cancel();
    ZqSceneManager::Instance()->Open(redirectScene, params);
}

void LoadResourceScene::dealBundlesSceneLoad() {
    const auto& scenes = LittleGameTypeList::gameSceneIdDic();
    // A target that is not in the table adds no archives.
    auto found = scenes.find(redirectScene);
    if (found != scenes.end()) rules_.archives(found->second);
}

// ---------------------------------------------------------------------------------------------------------------
// Finishing and leaving

void LoadResourceScene::AllResourcesComplete() {
    // Guards against a second finish, such as the pause dialog's callback coming after the child
    // has already gone back.
    if (leaving_) return;
    if (needBack) {
        // Cleared before the callback runs, so that the next call to this method gets past this
        // branch and opens the target.
        needBack = false;
        if (allResourcesCompleteCallback) allResourcesCompleteCallback();
        return;
    }
    logInfo("AllResourcesComplete---全部资源下载完成........");
    setProgress(1);
    SceneParams params = ZqSceneManager::Instance()->currentParamsDict();
    // Collected values are written over the current parameters, so a key present in both takes the
    // route's value.
    for (const auto& [key, value] : _redirectParams) params[key] = value;
    if (!bitLessonTips.empty()) params["transferTips"] = bitLessonTips;
    if (redirectScene == "ZEZErizuz" || redirectScene == "VOREviruvi") {
        // The lesson is on the device now: the download list shows it.
        std::int64_t size = 0;
        // A combined lesson is spread over several lesson folders, so its size is the sum over all
        // its ids.
        if (isbitCombineLesson != 0) {
            for (const auto& id : bitCombinIds) size += UtilTools::getDirectorySize(LessonUtil::lessonPath(id));
        } else {
            size = UtilTools::getDirectorySize(LessonUtil::lessonPath(bitLessonId));
        }
        // A single lesson whose folder measures 0 bytes is not listed; a combined one is listed
        // whatever its size.
        if (isbitCombineLesson != 0 || size > 0)
            LessonDownloadManager::Instance().addLessonDownLoadData(bitLessonId, bitLessonName, size, bitCourseId,
                                                                    bitCombinIds, isbitCombineLesson);
    }
    if (!bitLessonId.empty()) LessonUtil::RefreshLessonTag(bitLessonId);
    LessonUtil::LimitLessonLocalFileSize();
    openTarget(params);
}

void LoadResourceScene::BackScene() {
    // Going back happens once: the delayed return after a failure and a press of the back button
    // cannot both leave the scene.
    if (leaving_) return;
    leaving_ = true;
    if (download_) download_->Cancel();
    ZqSceneManager::Instance()->BackScene();
}

Routine LoadResourceScene::delayBackScene(float seconds) {
    co_await wait::seconds(seconds);
    // If the scene has been left during the wait, BackScene returns without doing anything.
    BackScene();
}

void LoadResourceScene::fail(const std::string& text, float seconds) {
    if (!text.empty()) toast(text);
    // A later failure replaces the pending return, so its own delay counts from now. leaving_
    // stays unset until BackScene runs, so a download under way is cancelled there and not here.
    stopRoutine("back");
    startRoutine(delayBackScene(seconds), "back");
}

// The bar and its percentage move together: a new file starts both at 0, so the text never says 100% over an
// empty bar.
void LoadResourceScene::setProgress(float progress) {
    if (progressLineImage) progressLineImage->setFillAmount(progress);
    // The bar takes the fraction and the text a rounded percentage: 0.456 shows as "46%".
    if (progressText) setNodeText(*progressText, fmt::format("{}%", std::lround(progress * 100)));
}

void LoadResourceScene::setStatus(const std::string& text) {
    if (loadingText) setNodeText(*loadingText, text);
}

// ---------------------------------------------------------------------------------------------------------------
// The download queue

void LoadResourceScene::resetDownloadList() {
    // Empties the lists and the file count. The position in the queue and the count of running
    // unpacks are reset by startDownload instead.
    _downloadUrlArr.clear();
    _savePathArr.clear();
    _fileIsMp4Dic.clear();
    needDownloadFileCount = 0;
}

void LoadResourceScene::append(const std::string& url, const std::string& savePath) {
    // The two lists run in step: entry i of one is the address and entry i of the other its save
    // path. Adding through this method keeps them and the count equal.
    _downloadUrlArr.push_back(url);
    _savePathArr.push_back(savePath);
    needDownloadFileCount = static_cast<float>(_downloadUrlArr.size());
}

std::string LoadResourceScene::addDownloadQueue(const std::string& lessonId, const std::string& downloadUrl,
                                                bool isMp4) {
    if (downloadUrl.empty()) return {};
    const std::string path = LessonUtil::URLtoLessonPath(downloadUrl, lessonId, isMp4);
    // _fileIsMp4Dic lists what CheckFileEx must find at the end. Archives stay out because
    // OnZipCall deletes them after unpacking, and they would look missing. For a path queued twice
    // the first address is kept.
    if (!trim(downloadUrl).ends_with(".zip") && !_fileIsMp4Dic.count(path))
        _fileIsMp4Dic[path] = DownLoadFile{downloadUrl, path, isMp4};
    append(downloadUrl, path + ".tmp");
    logInfo("addDownloadQueue {} -> {}", downloadUrl, path);
    // The caller gets the final path, while the queue holds the same path with ".tmp" until the
    // file has been checked.
    return path;
}

std::string LoadResourceScene::addDownloadQvt(const std::string& downloadUrl) {
    if (downloadUrl.empty()) return {};
    const std::string folder = dataFolder() + "/qvt/";
    makeFolders(folder);
    // Scores are not entered in _fileIsMp4Dic, so the final check does not cover them; they are
    // judged when their download completes.
    const std::string path = folder + LessonUtil::getLastPath(downloadUrl);
    // Through a temporary name like every other file, so that a cut-off score never takes the final name.
    append(downloadUrl, path + ".tmp");
    logInfo("addDownloadQvt {}", downloadUrl);
    return path;
}

std::string LoadResourceScene::addDownloadAudio(const std::string& downloadUrl) {
    if (downloadUrl.empty()) return {};
    const std::string folder = dataFolder() + "/audio/";
    makeFolders(folder);
    const std::string path = folder + LessonUtil::getLastPath(downloadUrl);
    // Queued like a score: through a temporary name and outside the final check.
    append(downloadUrl, path + ".tmp");
    logInfo("addDownloadAudio {}", downloadUrl);
    return path;
}

std::string LoadResourceScene::AddQuestionResToDownList(const std::string& questionId, const std::string& downloadUrl,
                                                        bool isMp4) {
    if (downloadUrl.empty()) return {};
    const std::string path = QuestionBankUtils::URLtoQuestionPath(downloadUrl, questionId, isMp4);
    // An empty result means that nothing was queued, which is also the answer for a file already
    // on the device.
    if (exists(path)) return {};
    append(downloadUrl, path + ".tmp");
    return path;
}

void LoadResourceScene::startDownload() {
    // Expects a filled queue: the lists must be complete before this call. CheckFileEx calls it
    // again for its repair round, when no unpack is running, so zeroing that count loses nothing.
    currentDownloadIndex = 0;
    needUnZipNum = 0;
    startDownloadFile();
}

void LoadResourceScene::startDownloadFile() {
    if (leaving_) return;
    // Nothing to fetch counts as finished, so a route may call startDownload with an empty queue.
    if (_downloadUrlArr.empty()) {
        AllResourcesComplete();
        return;
    }
    fetchCurrent();
}

void LoadResourceScene::fetchCurrent() {
    const auto i = static_cast<std::size_t>(currentDownloadIndex);
    if (i >= _downloadUrlArr.size()) return;
    setProgress(0);
    download_ = APIRequest::Create();
    std::string finalPath = _savePathArr[i];
    // Version records and the stored file go by the final name, so the four characters of ".tmp"
    // come off: "a.zip.tmp" becomes "a.zip".
    if (finalPath.ends_with(".tmp")) finalPath.resize(finalPath.size() - 4);
    // An earlier version of a mini-game archive stays in place while the current one is fetched beside it.
    const bool replacing = LittleGameAssetsTools::HandleDownloadABData::awaitsVersion(finalPath);
    download_->DownloadFile(_downloadUrlArr[i], _savePathArr[i],
                            bind(this, &LoadResourceScene::onDownloadProgressCallback),
                            bind(this, &LoadResourceScene::onDownloadCompleteCallback), replacing);
}

void LoadResourceScene::onDownloadProgressCallback(APIRequest&, float progress) {
    if (leaving_) return;
    setProgress(progress);
}

void LoadResourceScene::downloadFailed(APIRequest& request, int code, const std::string& why) {
    // The label goes to analytics and the log, so credentials in the address are masked first.
    const std::string label =
        UserHelper::Instance().UID() + " - " + fmt::format("下载失败-{}-{}", code, maskCredentials(request.url()));
    if (services().analyticsEvent) services().analyticsEvent("error-601", label);
    logWarning("{} {}", label, why);
    const auto i = static_cast<std::size_t>(currentDownloadIndex);
    std::string finalPath = i < _savePathArr.size() ? _savePathArr[i] : std::string();
    if (finalPath.ends_with(".tmp")) finalPath.resize(finalPath.size() - 4);
    // An earlier version of a mini-game archive is still whole where it was: the game opens with it, and the
    // current one is asked for again next time.
    if (LittleGameAssetsTools::HandleDownloadABData::downloadFileMd5Dic.count(finalPath) &&
        LittleGameAssetsTools::HandleDownloadABData::storedWhole(finalPath)) {
        logWarning("keeping the stored {}: its update failed ({})", finalPath, why);
        // The kept archive counts as done, so the queue moves on to the next file. It skips the
        // steps that follow a successful download.
        ++currentDownloadIndex;
        finishWhenDone();
        return;
    }
    // A full or read-only disk is told as such: trying again, or a repair, would not help.
    if (const StorageFault fault = lastStorageFault(); fault != StorageFault::None)
        return fail(std::string(storageFaultWords(fault)));
    fail("文件下载失败：" + why);
}

void LoadResourceScene::onDownloadCompleteCallback(APIRequest& request, bool isSuccess, int code,
                                                   const std::string& savePath) {
    if (leaving_) return;
    // A positive code is shown as a number; without one the message says that the network failed.
    if (!isSuccess) return downloadFailed(request, code, code > 0 ? std::to_string(code) : "网络错误");
    std::string finalPath = savePath;
    if (finalPath.ends_with(".tmp")) {
        finalPath.resize(finalPath.size() - 4);
        // The temporary file's presence tells the two cases apart: with it, new data has arrived
        // and must pass the checks; without it, the final file that is already there is checked
        // instead.
        if (exists(savePath)) {
            // A listed mini-game archive must be what the version table says before it takes its name, and any
            // file must be one that can be read.
            if (!LittleGameAssetsTools::HandleDownloadABData::acceptDownload(finalPath, savePath) ||
                !readableAs(finalPath, savePath)) {
                // The rejected file and the record of its address go together, so that the next
                // attempt starts afresh.
                removeFile(savePath);
                forgetSource(finalPath);
                return downloadFailed(request, code, "文件不完整或已损坏");
            }
            if (!moveFile(savePath, finalPath)) return downloadFailed(request, code, "文件无法保存");
        } else if (exists(finalPath) && !readableAs(finalPath, finalPath)) {
            // Kept before it was checked, and unreadable: it goes, and is fetched once more.
            logWarning("{} cannot be read: fetching it again", finalPath);
            removeFile(finalPath);
            forgetSource(finalPath);
            // insert reports true the first time a path is seen, so each path gets one extra
            // attempt. currentDownloadIndex has not moved, so fetchCurrent asks for the same
            // entry; a second unreadable result is a failure.
            if (refetched_.insert(finalPath).second) return fetchCurrent();
            return downloadFailed(request, code, "文件不完整或已损坏");
        }
    }
    // Moved on before unpacking starts, because OnZipCall compares it with the file count.
    ++currentDownloadIndex;
    if (trim(finalPath).ends_with(".zip")) {
        // Raised before UnZip is called, so the count is right even if the callback comes during
        // that call.
        ++needUnZipNum;
        // Archives unpack into the folder they were saved in, beside the files fetched one by one.
        // The queue does not wait for this and goes on downloading.
        ZipManager::Instance().UnZip(finalPath, fs::path(finalPath).parent_path().string(), "",
                                     [alive = Ref<LoadResourceScene>(this)](const std::string& zip,
                                                                            const std::string& out, ZipStatusType state,
                                                                            float percent, const std::string& log) {
                                         if (alive) alive->OnZipCall(zip, out, state, percent, log);
                                     });
    }
    LittleGameAssetsTools::HandleDownloadABData::DownloadCompleteSaveMd5(finalPath);
    finishWhenDone();
}

void LoadResourceScene::finishWhenDone() {
    const auto count = static_cast<int>(needDownloadFileCount);
    if (count > currentDownloadIndex) return startDownloadFile();
    // With 3 files, a position of 1 or 2 fetches the next one. At 3 with an unpack still running
    // nothing happens here, and OnZipCall finishes later. CheckFileEx must stay last in the
    // condition: it empties its list and may start a new round, so it may run only when all else
    // is done.
    if (count == currentDownloadIndex && needUnZipNum < 1 && CheckFileEx()) AllResourcesComplete();
}

void LoadResourceScene::OnZipCall(const std::string& zipFilePath, const std::string& outDirPath, ZipStatusType state,
                                  float, const std::string& log) {
    // Other states report progress and must not lower the count, which drops once for each
    // archive.
    if (state != ZipStatusType::Finish && state != ZipStatusType::Error) return;
    // Only a whole unpack is marked: after a failed one the archive is fetched again next time, and the check of
    // the lesson's own list below fetches what it should have brought one by one now.
    if (state == ZipStatusType::Error) logWarning("unpacking {} failed: {}", zipFilePath, log);
    else {
        // The marker keeps the archive's address, so that a republished archive is fetched and unpacked again.
        const std::string marker = outDirPath + "/" + LessonUtil::getLastPath(zipFilePath) + ".dat";
        writeFileAtomic(marker, std::string_view());
        // Must come before forgetSource below, because the marker takes over the address held for
        // the archive.
        passSource(zipFilePath, marker);
    }
    // The archive goes after success and failure alike; its contents or a later fetch take its
    // place.
    removeFile(zipFilePath);
    forgetSource(zipFilePath);
    // Lowered even when the scene is leaving, so the count matches the unpacks still running.
    --needUnZipNum;
    if (leaving_) return;
    // The same finish test as in finishWhenDone: whichever ends last, the final download or the
    // final unpack, completes the loading.
    if (needUnZipNum <= 0 && static_cast<int>(needDownloadFileCount) == currentDownloadIndex && CheckFileEx())
        AllResourcesComplete();
}

// Compares the listed files with what is on the device. True means that loading may finish; false
// means that a second round has just been started for the missing files, and the caller must not
// finish.
bool LoadResourceScene::CheckFileEx() {
    std::vector<DownLoadFile> missing;
    for (const auto& [path, file] : _fileIsMp4Dic) {
        if (file.isMp4) {
            // The bare name is the path without ".mp4": "7/a.mp4" gives "7/a". When the two are
            // equal there is nothing to move, and removing the path would delete the video itself.
            const std::string bare = withoutAll(path, ".mp4");
            // A video an archive has just brought under its bare name replaces the one it had brought before.
            if (bare != path && replacesStored(bare, path)) {
                // The old video and its address record go first, then the new one takes the name.
                removeFile(path);
                forgetSource(path);
                moveFile(bare, path);
            }
        }
        // A file kept from another address is out of date: it is fetched as if it were missing.
        if (!holdsSource(path, file.url)) missing.push_back(file);
    }
    // Emptied before the second round, so the next call finds nothing to check and returns true. A
    // file that is still missing is thus retried once and cannot keep the scene loading for ever;
    // `missing` holds its own copies.
    _fileIsMp4Dic.clear();
    if (missing.empty()) return true;
    _downloadUrlArr.clear();
    _savePathArr.clear();
    needDownloadFileCount = 0;
    // Goes through append directly, so the files are not listed again for another check.
    for (const auto& file : missing) append(file.url, file.savePath + ".tmp");
    startDownload();
    return false;
}

} // namespace pellomar
