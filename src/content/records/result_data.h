// The last practice or game result, and what the result panel's buttons do: the only channel between a practice and
// its result panel. Every writer overwrites what it reports; nothing resets it between practices.
//
//   ResultData& result = ResultData::Instance();
//   result.scoreInt = 87;
//   result.playAgainButtonCallback = bind(this, &Practice::playAgain);   // skipped once the practice is gone
//   PanelManager::Instance().ShowPanel("NewResultRankPanel");
#pragma once

#include "platform/base/callback.h"
#include "utils/engine/singletons.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

/// What a result panel lays out: the branch with its pass rule, a scored or in-class practice, and so on.
enum class ResultPanelType {
    LessonBranch = 0,
    ScoredPractice = 1,
    InClassPractice = 2,
    PassPractice = 3,
    SongPractice = 4,
    Challenge = 5,
};

/// The nine level texts, best first; results, pass rules and panels name a level by its index here.
inline constexpr std::array<std::string_view, 9> kResultLevels = {"A+", "A", "B+", "B", "C+", "C", "D", "E", "F"};

/// The text of a level index; an index outside the table is clamped to it.
std::string_view resultLevelName(int index);

class ResultData : public Singleton<ResultData> {
public:
    /// A button's action. Bound to its owner, so that a panel outliving the practice that opened it does nothing.
    using ButtonCallback = Callback<void()>;

    /// `first`, then `then`; each is skipped when its owner is gone.
    static ButtonCallback chain(ButtonCallback first, ButtonCallback then);

    /// A `ResultPanelType`, as a number, since scripts and records carry it so.
    int resultTypeInt = 0;
    /// 1 in a live class.
    int inLiveMode = 0;
    int scoreInt = 0;
    /// Below 1: no rank (-1 not asked or none given, 0 the request failed).
    int rankInt = 134468;
    /// Index into `kResultLevels`.
    int leve = 7;
    std::string levelStr = "A";
    std::string tipstr = "通关条件需3次达到A级，已完成2/3次";
    bool passed = true;
    /// The next panel offers its close whatever its type: the practice under it has no way out of its own (a
    /// lesson's drum score not yet passed). The panel clears it once shown.
    bool closeOffered = false;
    /// The next panel offers a way home beside its again button though the take leaves the practice unpassed: the
    /// practice's next action leaves its scene (a drum score played on its own). The panel clears it once shown.
    bool leaveOffered = false;
    /// What that way home does when the practice's next action does not leave (a locked practice, not yet passed,
    /// holds the child to it); none runs the next action. The panel takes it once shown.
    ButtonCallback leaveButtonCallback;
    std::string scoreId;
    std::string staveName;
    std::string singer;
    std::string thumb;
    bool hasRecordVideo = false;
    float earlyRateFloat = 1.0f, perfectRateFloat = 1.0f, laterRateFloat = 0, errorRateFloat = 0;
    std::string qiniuKey, qiniuToken;
    std::string videoPath;
    std::string resultBtnCopy;
    int my_rank = 0;
    float pitchRightPercent = 0, rhythmRightPercent = 0, totalScore = 0;
    ButtonCallback onClosePanelCallback, playAgainButtonCallback, playNextButtonCallback, getHelpButtonCallback,
        sendTeacherButtonCallback, playSaveButtonCallBack, playBackMusicButtonCallBack, shareButtonCallBack;

    ResultPanelType type() const;
    /// The action of the result panel's button `index`: 0 share, 1 play the recording back, 2 play again, any other
    /// next.
    ButtonCallback buttonAt(int index) const;
};

/// A result summary, as the mini-game results carry it (as JSON in their `jsonData`).
struct ResultDataClass {
    int total_time = 0;
    int game_type = 0;
    float max_rate = 0;
    std::vector<int> resultArr;
    float percentage = 0;
    std::string toJson() const;
};

} // namespace pellomar
