// The question bank: the games of a bank one after another, one scene visit each. Every answer is submitted to
// "new_question/submit/" (or, for sung answers, "new_question/sing_submit/"); the next game comes through the loading
// scene, and after the last the scene goes back and tells the event bus "TestLibraryScene".
#pragma once

#include "bridge/api/api_request.h"
#include "game_kit/hosts/game_host.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

/// The dialog a bank's game result opens, by game type.
const char* testLibraryDialogFor(int gameType);
/// "亲爱的同学\n" and what the status says.
std::string testLibraryMessage(int status);

/// What a classic result asks of the bank, by its mode and the game's type.
enum class BankStep { Submit, DialogOnly, SubmitQuietly, Next, SubmitThenDialog };
BankStep bankResultStep(int mode, int gameType);

/// The fields of an answer, in the order the server reads them; `sung` leaves out the question and the index.
struct BankAnswer {
    std::string gameId, questionId, questionBank, labelOneId;
    int score = 0, level = 0, status = 0, index = 0, gameType = 0, contentType = -1;
    std::string jsonData;
};
ApiParams bankAnswerParams(const BankAnswer& answer, bool sung);

class TestLibraryScene final : public GameHostBase {
public:
    static constexpr const char* kDoneEvent = "TestLibraryScene";
    static void describe(Type<TestLibraryScene>& type);

    void doPause();
    void doPlay();
    void replay();
    void leave();
    void onResultCallback(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                          std::string liveResultData, int contentType, int integral);
    void ShowMedalResultPanel(std::string medalUrl, Callback<void()> onBackCall);

    std::string jsonData, gameData, gameId, questionId, questionBank, label_one_id;
    std::vector<std::string> gameDataList;
    int currentIndex = 0;
    bool is_newSubmit = false;

protected:
    std::string guideVideoKey() const override { return "GuideVideo_"; }
    std::string guideAudioKey() const override { return "TestLibraryGuideAudio_"; }
    bool delaysLeaving(int t) const override { return t == 2 || t == 9; }
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onPlayStarted() override;

private:
    void showGame();
    void submit(const BankAnswer& answer, bool sung);
    void showDialog(int status);
    void nextGame();
    void finish();
};

} // namespace pellomar
