// The resource-loading scene: every content screen (lessons, score practice, mini-games, homework, question sets,
// the test library) is opened through it. It reads `redirect` and the target's parameters, asks the server for what
// the target needs, fetches the missing files one after the other, unpacks archives, checks that everything is
// there, and opens the target with its own launch parameters plus what the loading added.
//
//   ZqSceneManager::Instance()->Open("LoadResourceScene", "redirect=ZEZErizuz&mode=play&lessonId=600");
//
// There is always a way back: a failure says why and goes back after a moment, and the back button leaves at once.
#pragma once

#include "content/router/material_rules.h"
#include "core/scenes/scene_params.h"
#include "platform/base/callback.h"
#include "platform/data/json.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class APIRequest;
class Image;
class Node;
enum class ZipStatusType : int32_t;

/// What the router asks of the layers above it; `app/` fills these in. Each may be left empty.
struct RouterServices {
    /// Whether the game hosts run a challenge (the next game is loaded by the host) or a single game.
    std::function<void(bool)> setChallenge;
    /// An analytics event with its label.
    std::function<void(const std::string& event, const std::string& label)> analyticsEvent;
    /// Told the screen a tap is opening, as the loader comes up and before anything is fetched for it, so that
    /// work the screen's first frame would otherwise do can start meanwhile off the main thread.
    std::function<void(const std::string& redirect)> opening;
};

class LoadResourceScene : public Behaviour, public MediaQueue {
public:
    static constexpr const char* kScene = "LoadResourceScene";
    static constexpr const char* kTemplate = "content/load_resource_scene.lua";
    /// Said when the target screen is not part of this build yet.
    static constexpr const char* kNotReady = "这个内容还没有准备好，敬请期待！";

    static void describe(Type<LoadResourceScene>& type);
    static RouterServices& services();

    /// A file the completeness check must find.
    struct DownLoadFile {
        std::string url;
        /// The final local path, without ".tmp".
        std::string savePath;
        bool isMp4 = false;
    };

    void AllResourcesComplete();
    void BackScene();
    Routine delayBackScene(float seconds);

    // The download queue.
    std::string addDownloadQueue(const std::string& lessonId, const std::string& downloadUrl, bool isMp4) override;
    std::string addDownloadQvt(const std::string& downloadUrl);
    std::string addDownloadAudio(const std::string& downloadUrl);
    std::string AddQuestionResToDownList(const std::string& questionId, const std::string& downloadUrl, bool isMp4);
    void startDownloadFile();
    bool CheckFileEx();
    void OnZipCall(const std::string& zipFilePath, const std::string& outDirPath, ZipStatusType state, float percent,
                   const std::string& log);

    // Loaders.
    void loadLessonResource(const std::string& lessonId);
    void loadCombineLessonResource(const std::string& lessonId, const std::string& courseId);
    void loadLessonBlockResource(const std::string& lessonId);
    void loadScoreResourse(const std::string& scoreId, bool isGame);
    void loadScoreGuide(const std::string& scoreId);
    void loadPracticeResource(const std::string& lessonId);
    void loadQuestionBankResource(const std::string& materialId, bool isMock);
    void loadTestLibrary(const std::string& questionId, int index);
    void LoadTestLibraryForGameID(const std::string& gameId, const std::string& questionBank,
                                  const std::string& labelOneId, int index);
    void loadMaterialResource(const std::string& materialId);

    Ref<Image> progressLineImage;
    Ref<Node> progressText;
    Ref<Node> loadingText;
    std::string redirectScene;
    float needDownloadFileCount = 0;
    int currentDownloadIndex = 0;
    int needUnZipNum = 0;
    std::vector<std::string> _downloadUrlArr;
    std::vector<std::string> _savePathArr;
    std::string bitLessonId, bitLessonName, bitLessonTips, bitCourseId;
    std::vector<std::string> bitCombinIds;
    int isbitCombineLesson = 0;
    SceneParams _redirectParams;
    std::map<std::string, DownLoadFile> _fileIsMp4Dic;
    /// A sign-in alert waits for the loading to end; set by the host bridge's sign-in watch.
    bool needBack = false;
    std::function<void()> allResourcesCompleteCallback;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void route();
    void routeLesson(const std::string& playMode, const std::string& otherMode);
    void routeHomework();
    void routePictureGame();
    /// The music challenge, or the recording of more videos when `challenge` is false.
    void routeChallenge(bool challenge);
    void routeGameShow();
    void routeLittleGame();
    void routeTestLibrary();
    void openTargetNow();
    void openTarget(const SceneParams& params);
    /// Toasts, and goes back after `seconds`.
    void fail(const std::string& toast, float seconds = 2);
    void resetDownloadList();
    void startDownload();
    void append(const std::string& url, const std::string& savePath);
    void dealBundlesSceneLoad();
    void setProgress(float progress);
    void setStatus(const std::string& text);
    void onDownloadProgressCallback(APIRequest& request, float progress);
    void onDownloadCompleteCallback(APIRequest& request, bool isSuccess, int code, const std::string& savePath);
    /// Tells what failed (`why`), unless an earlier version of the file is stored whole and serves instead.
    void downloadFailed(APIRequest& request, int code, const std::string& why);
    void fetchCurrent();
    void finishWhenDone();
    /// Sends an API request whose reply comes back to this scene only while it lives.
    void request(int method, const std::string& path, double timeout,
                 std::function<void(bool ok, const std::string& text)> reply);
    /// Parses a reply that must carry "data" and no error; otherwise says why, goes back and returns false.
    bool usableReply(bool ok, const std::string& text, JsonNode& reply);
    void onTestLibraryReply(int index, bool ok, const std::string& text);
    void lessonReplyFailed(bool requestFailed, const JsonNode& reply, const std::string& url);
    /// Asks for a lesson's record; a failed request or an error reply ends the page, a good reply hands on its "data".
    void requestLesson(const std::string& path, std::function<void(const JsonNode& data, const std::string& text)> use);
    /// A lesson that comes as one archive not stored yet: the queue holds the archive alone, and the check after it
    /// fetches only what the archive did not bring.
    void fetchArchiveAlone(const std::string& lessonId, bool useZip, const std::string& zip);

    MaterialRules rules_{*this};
    std::shared_ptr<APIRequest> download_;
    /// The page's own API requests, stopped when it goes.
    std::vector<std::shared_ptr<APIRequest>> requests_;
    bool leaving_ = false;
    /// Stored files found unreadable and fetched again in this run: a second time is a failure.
    std::set<std::string> refetched_;
};

} // namespace pellomar
