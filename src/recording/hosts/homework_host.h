// Running a mini-game as homework, outside a lesson: the game is made in the Homework mode, its result is posted to
// "students/play_score/<material>" and a result panel, a medal or leaving follows, as the result asks. The homework
// scene is this host as it stands; the question bank and the multi-video homework are told by their differences.
#pragma once

#include "bridge/api/api_request.h"
#include "game_kit/base/game_result_info.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/hosts/game_host.h"
#include "platform/data/json.h"
#include "platform/script/value.h"

#include <functional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

/// The result panel's table, keyed by integers, as the script panels read it.
struct ResultPanelFacts {
    int status = 0;
    std::string successImage, failImage;
    int totalIntegral = 0, integral = 0, instrumentType = -1;
    bool hasIntegral = false;
    int gameType = 0;
    std::string sceneName;
};
/// Keys 1..19 of the panel "LessonCompleteNewPanel2" (the button callback and the counter go in by the caller).
ValueList resultPanelTable(const ResultPanelFacts& facts);
/// Game types whose panel hides its "next" (key 19 = 0).
bool hidesNextOnResult(int gameType);

/// The parameters of a score post, in the order the server reads them.
struct ScorePostValues {
    int status = 0, score = 0, level = 0, passCut = 0;
    std::string jsonData;
    int integral = 0, showIntegralTime = -1;
};
ApiParams scorePostParams(const ScorePostValues& post, const std::string& lessonId, const std::string& scoreType,
                          int gameType);

/// What a classic result asks of a homework host, by its mode.
enum class ResultStep { PanelThenPost, Leave, PostAndLeave, Post, PostThenPanel };
ResultStep classicResultStep(int mode, int gameType);

class HomeworkHost : public GameHostBase {
public:
    static void describe(Type<HomeworkHost>& type);

    void onResultCallback(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                          std::string liveResultData, int showIntegralTime, int integral);
    void onResultCallback_New(GameResultInfo info);
    void onResultCallback_2021(GameResultInfo info);
    void onResultCallbackNormal(GameResultInfo info);
    void ShowMedalResultPanel(std::string medalUrl, Callback<void()> onBackCall);
    void ShowRecordTipPanel();
    void replay();

    using PostEnd = std::function<void(const JsonNode& reply, const std::string& text)>;
    /// Posts a score; `endAct` runs after a successful reply. False when nothing could be posted.
    bool postToServer(const ScorePostValues& post, const std::string& id, PostEnd endAct);

    std::string gameData, lessonId, materialId, type;
    std::string resultSuccessImageUrl, resultFailImageUrl;
    int totalIntegralCount = 0, integralCount = 0, instrumentType = -1;
    bool hasIntegral = false;
    Callback<void(int, int, bool)> onShowIntegralCallBack;

protected:
    std::string guideVideoKey() const override { return "GuideVideo_"; }
    /// A homework starts a moment after its scene opens.
    float playDelay() const override { return 0.2f; }
    bool delaysLeaving(int t) const override { return t == 2 || t == 9 || t == 84; }
    /// A game played to its end and left on its own card is still handed in.
    bool recordsRunsLeftAtTheirEnd() const override { return true; }
    void onFirstFrame() override;
    void onFocus(bool focused) override;
    void onFrame() override;

    /// The scene's name in the result table (key 15).
    virtual std::string sceneName() const { return "HomeWorkScene"; }
    /// Reads the scene's parameters into the fields; the homework scene's own.
    virtual void readParams();
    void showGame(int gameType, const std::string& data);
    void showResultPanel(int status);
    void showLongResultPanel(const GameResultInfo& info);
    void resultSwitch(const GameResultInfo& info);
    void onPanelButton(int index);
    bool checkSignedIn();
};

class HomeWorkScene final : public HomeworkHost {
public:
    static void describe(Type<HomeWorkScene>&) {}
};

} // namespace pellomar
