// The base of a game's game-over panel logic: a fixed set-up order (the panel, then its events), sharing a
// screenshot of the game-over screen, and uploading the child's performance video through the host with a progress
// panel, turning the server's share data into a link for the share panel.
//
//   class DrumGameOver : public PWN::MyGameOverBase {
//       DrumGameOver(LittleGameBase* game) : MyGameOverBase(game) { InitInfo(); }
//       void InitPanel() override { ... }   // find the panel's nodes
//       void InitEvent() override { ... }   // attach the buttons
//   };
//
// The derived class calls `InitInfo` at the end of its own constructor, once its members exist.
//
// Every game ends on one look, the panel "GameOverPanel" (template game_kit/panels/game_over.lua): the stars the run
// earned, the score the game showed, the mascot cheering a win or cheering the child on, the words and two buttons;
// a run of a game that judges nothing shows the mascot as it is, with no stars, and only the game's words.
// Hosts open it with `showGameOver`, from the game's own verdict (`LittleGameBase::verdictOf`), never from the
// posted status alone.
#pragma once

#include "game_kit/base/game_result.h"
#include "platform/base/callback.h"
#include "platform/base/lifetime.h"
#include "platform/script/value.h"
#include "platform/ui/rect_transform.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pellomar {

class LittleGameBase;
class Node;
class Camera;
class Slider;
class Text;
class Routine;

namespace PWN {

/// What the end of a game shows.
struct GameOverView {
    /// The game's verdict: the mascot, the stars and the number (none: no number). Its words go into `message`.
    GameVerdict verdict;
    std::string message;
    std::string rightWord = "好的";
    /// Empty: one button only.
    std::string leftWord;
    /// A sound to play as it opens; empty: the app's right or wrong sound.
    std::string sound;
};

/// Opens the game-over panel; `choose` is a script callable that gets 1 for the right button, 2 for the left.
void showGameOver(const GameOverView& view, const Value& choose);

class MyGameOverBase : public Trackable {
public:
    using UploadTokenDone = std::function<void(std::string key, std::string token, std::string shareContent,
                                               std::string shareCoverUrl, std::string shareUrl)>;

    /// Logs and stays unusable when there is no game.
    explicit MyGameOverBase(LittleGameBase* gameManager);
    ~MyGameOverBase() override;

    virtual void Init(const ValueList& objs) = 0;
    virtual void InitPanel() = 0;
    virtual void InitEvent() = 0;
    virtual void ShowPanel() {}
    virtual void Back() {}
    virtual void Restart() {}
    virtual void OnDestroy() {}
    /// Captures the screen into "share.png" with `sharePanel` shown, then opens the share panel under `parent`.
    virtual void ShareImg(Node* parent, Node* sharePanel, Camera* camera = nullptr, std::optional<Rect> rect = {});
    virtual void CaptureBefore() {}
    virtual void CaptureEnd() {}
    /// "1" (or "1,key" naming this upload) is a finished upload.
    virtual void OnVideoUploadCompleteCallback(const std::string& content);
    /// A fraction between 0 and 1, as text.
    virtual void OnQiniuUploadProgress(const std::string& progress);

    /// Runs `InitPanel` then `InitEvent` the first time; later calls only log.
    void InitInfo();
    void SetShareVideoBaseUrl(const std::string& url);
    /// Uploads the video and prepares the share link `base + firstUrl + "?url=" + share url + extras + "#/" + lastUrl`.
    void UpLoadVideoToWX(const std::string& videoPath,
                         const std::vector<std::pair<std::string, std::string>>& urlDataDict,
                         const std::string& firstUrl, const std::string& lastUrl);
    void GetUploadToken(UploadTokenDone onGetOver);
    void InitUploadingProgressPanel();
    bool initialised() const { return isInitInfo; }

    /// The share page base; a setting, with the content server's share pages by default.
    static inline std::string defaultShareVideoBaseUrl = "http://127.0.0.1:8080/zqh5/";

    Ref<LittleGameBase> gameMgr;
    Callback<void()> OnClickShareBackAct;
    bool isInitInfo = false;
    std::string shareVideoBaseUrl;
    /// The share data of the last good token request, for the share panel; none before.
    std::optional<ValueEntries> shareVideoTable;
    std::string jobVideoKey;
    std::string savePath;
    std::string uploadingProgressPrefabPath;
    Ref<Node> uploadingProgressObj;
    Ref<Slider> progressSlider;
    Ref<Text> uploadingText;

protected:
    /// Ends this panel's upload on the host's notice: leaves the notices and hides the progress; whether it went up,
    /// or nothing when the notice names somebody else's upload.
    std::optional<bool> finishUpload(const std::string& content);
    /// The link of a share page; exposed for derived panels and tests.
    std::string shareLink(const std::string& shareUrl, const std::vector<std::pair<std::string, std::string>>& extra,
                          const std::string& firstUrl, const std::string& lastUrl) const;

private:
    Routine Capture(Ref<Camera> camera, std::optional<Rect> rect, Callback<void()> beforeAct, Callback<void()> endAct);
    void subscribeUpload();
    void unsubscribeUpload();
    /// The storage key of the upload under way.
    std::string pendingKey_;
};

} // namespace PWN
} // namespace pellomar
