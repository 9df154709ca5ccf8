// The result panel of every scored practice: the score counting in as digits, the level badge, the rank, the pass
// rule's tip and the buttons whose actions the practice left in `ResultData`. The panel reads nothing else.
// "NewResultRankPanel" is this panel, opened by name:
//
//   ResultData::Instance().playAgainButtonCallback = bind(this, &Practice::playAgain);
//   PanelManager::Instance().ShowPanel("NewResultRankPanel");
//
// Each enabling plays one display: the digits for 0.7 s, then the strip, rank and level come in, then the buttons
// pulse until the panel goes. Disabling stops every routine and count-down.
#pragma once

#include "content/records/result_data.h"
#include "game_kit/base/play_marks.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class Image;
class Button;
class AudioSource;
struct UserFields;

/// Where the panel puts its groups and what its buttons show, for one result type.
struct ResultPanelLayout {
    glm::vec2 score{0, 0};
    glm::vec2 level{0, 0};
    glm::vec2 line{0, 0};
    bool showClose = false;
    bool showNext = false;
    std::string nextCaption;
    /// The again button moves aside for the next button, or stands in the middle alone.
    float againX = 0;
    /// The pass rule's tip, the teacher and the help button belong to a lesson branch.
    bool branch = false;
    /// Next shares the take instead of going on.
    bool nextShares = false;
    /// The tip shows (the pass rule of a branch, or a song step's condition and speed).
    bool tips = false;
    /// A way home stands beside the again button of a take with no way on, where the practice's next action leaves.
    bool showLeave = false;
};

/// A song step always offers its next step, captioned by the practice (`nextCaption` when given). A practice in
/// class shows the tip beside the teacher when its take was counted toward a rule (`ruleTip`: the practice gave one).
ResultPanelLayout resultPanelLayout(ResultPanelType type, bool passed, const std::string& nextCaption = {},
                                    bool ruleTip = false);
/// The ways out a practice asks for beyond its type's: its close (`closeOffered`), or a way home beside the again
/// button of a take with no way on (`leaveOffered`). The level stands lower under a close in the top corner, so that
/// its rays keep clear of it.
void offerWaysOut(ResultPanelLayout& layout, bool closeOffered, bool leaveOffered);
/// The x of each digit of a score, centred on the group: (i - count / 2) × 60.
std::vector<float> digitPositions(int digitCount);
/// A score's decimal digits; a negative score shows its magnitude.
std::string scoreDigits(int score);
/// The level indices that carry a "+": A+, B+, C+.
bool levelHasPlus(int levelIndex);
/// What the share picture says about the score played.
std::string shareText(const std::string& staveName, const std::string& singer);
/// The heading over a result, its words and the kit icon before them.
struct Cheer {
    const char* words;
    const char* icon;
};
/// A cheer only for a good level (B or better), an encouragement otherwise.
Cheer cheerForLevel(int levelIndex);
/// The heading of a take's result. A take that earned nothing is cheered on; a take that leaves its practice unpassed
/// (a branch or a practice whose panel then offers no way on) at a level short of a cheer (C or lower) is shown lost,
/// in the practice's own words; any other take has its level's cheer. A take that would be asked to go once more,
/// while its practice's rule lets the child on (`goesOn`: the panel's way on leads on, after enough tries whatever
/// their grade), says that the way on is open instead, without praise: the words never say the opposite of the
/// buttons.
Cheer cheerForTake(int levelIndex, int score, bool unpassed, bool goesOn = false);
/// Whether the take is celebrated (the rosette's rays and star), or only cheered on or shown lost.
bool cheersTake(int levelIndex, int score, bool unpassed);
/// The teacher's voice for a level text: the URL of the last of A..F that the text contains; empty when none.
const std::string& teacherVoiceFor(std::string_view levelText, const UserFields& teacher);

class ResultPanle : public Behaviour {
public:
    static constexpr const char* kPanelName = "NewResultRankPanel";
    static constexpr float kDigitSpacing = 60;
    static constexpr float kScoreSeconds = 0.7f;
    static constexpr int kCountdownFrom = 10;

    static void describe(Type<ResultPanle>& type);

    void InitScore();
    void InitPanle();
    void InitLevel();
    void share();
    void playVoiceAudio();
    void ShowPlayAgainCountdown();
    void ShowPlayNextCountdown();
    void StopAllAnimation();

    void Clichelp();
    void ClickSend();
    void ClicnextBtn();
    void Clicagain();
    void Clicclose();
    void ClickLeave();

    Ref<Node> scoreparentTrans, LevelParentTrans, LineTrans, guangdiTrans, rankparentTrans;
    Ref<Node> TipsGo, jiaGo;
    Ref<AudioSource> audioScore;
    Ref<Image> leveImage, scaleImage, scoreItemImage, rotateImage, starImage, teacherAvatarImage;
    int score = 0;
    int midInt = 0;
    int typeint = 0;
    int levelInt = 0;
    std::vector<glm::vec2> levelpositionArr;
    std::vector<glm::vec2> linepositonArr;
    std::vector<glm::vec2> scorepositionArr;
    std::vector<std::string> nextbtnstrArr;
    std::vector<Ref<Image>> scoreitemgoList;
    Ref<Button> helpBtn, sendBtn, nextBtn, againBtn, closeBtn;
    /// The way home of a take that leaves its practice unpassed; it runs the practice's next action, or the way home
    /// the practice gave for this card (`leaveAction`).
    Ref<Button> leaveBtn;
    ResultData::ButtonCallback leaveAction;
    Ref<Text> rankTxt, mingTxt, tipTxt, playAgainText, playNextText, ShareText, levelTxt, cheerTxt;
    std::vector<std::string> levelnamestrArr = {"A", "A", "B", "B", "C", "C", "D", "E", "F"};
    std::string scoreStrArr;
    float ratateV3_x = 0, ratateV3_y = 0, ratateV3_z = -0.5f;
    bool issetScore = false;
    float setscoretimeFloat = 0;
    float tweentime = 0.2f;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    Routine finish();
    Routine countdown(Ref<Text> caption, std::string word, bool next);
    void startButtonTweens();
    /// Runs a button's action once, then stops the display.
    void press(const ResultData::ButtonCallback& action);
    void closePanel();
    Routine snapshot();

    std::string againCaption, nextCaption;
    /// What the practice under the panel tagged as its play (its score strip, counters and controls): hidden while
    /// the panel shows, so that the card alone speaks, and shown again before any button's action runs, so that a
    /// replay finds them and a host's end card that the action opens hides them itself.
    PlayMarks underPanel;
};

} // namespace pellomar
