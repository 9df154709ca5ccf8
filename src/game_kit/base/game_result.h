// What one run of a mini-game reports, and the rule every report keeps before a host sees it.
//
//   GameResult result(ResultChannel::Record);
//   result.info.status = passed ? 0 : 4;
//   result.info.passCut = rightCount;   // counted from what was played
//   result.info.allCut = playedCount;
//   result.verdict = GameVerdict::of(passed, rightCount, playedCount, shownScore); // what the end card says
//   report(std::move(result));          // LittleGameBase: once a run, to whichever callback the host registered
//
// A game names the channel its kind reports on, since hosts treat them differently (the numbers of the older games,
// the record, the 2021 record, the record of the newer games). A host that did not register that channel gets the
// result on the nearest one it did register, so no report is lost for want of a matching host.
#pragma once

#include "game_kit/base/game_result_info.h"
#include "platform/script/value.h"

#include <array>
#include <optional>
#include <string>

namespace pellomar {

/// The given result callbacks: `onResultCallback` (numbers), `onResultCallback_new` (record),
/// `onResultCallback_2021` and `onResultCallbackNormal`.
enum class ResultChannel { Numbers = 0, Record = 1, Record2021 = 2, Normal = 3 };

inline constexpr int kResultChannels = 4;

/// The most stars a lost run's card shows, of three: never as many as a won one's.
inline constexpr int kLostStarsAtMost = 1;

/// What the end card tells the child about a run: the game's own verdict, in the game's own words. It is never
/// posted; the posted record (`GameResultInfo`) stays as the game's kind gives it, even where that says status 0 for
/// every run and leaves the verdict to a share or to the game's own panel.
struct GameVerdict {
    bool won = false;
    /// 0 to 3. A lost run has at most 1, so that its card never looks like a win's; a won one at least 1.
    int stars = 0;
    /// The score the game showed the child; none where it showed none, and the card shows no number.
    std::optional<int> score;
    /// The game's words for how the run ended ("你敲错了三次"); empty: the host's own words for a win or a loss.
    std::string words;
    /// False for a run of a game that judges nothing (a photo taken, a piece listened to, a take filmed): it is
    /// finished, and its card says what was done, with no stars and no praise of a win nobody judged.
    bool judged = true;

    /// A verdict with its stars from the share of parts right: `right` of `all` (none counted: 3 for a win, 0 for a
    /// loss), held to the rule above.
    static GameVerdict of(bool won, int right, int all, std::optional<int> score = std::nullopt,
                          std::string words = {});
    /// The verdict of a result whose game gives none: won when its status is 0 and at least half of the parts
    /// counted passed (or none were counted); stars from that share; the score when it is above 0.
    static GameVerdict of(const GameResultInfo& info);
    /// The verdict of a finished run of a game that judges nothing: the host goes on as after a pass, and the card
    /// shows only `words`, what the child did.
    static GameVerdict unjudged(std::string words);

    friend bool operator==(const GameVerdict&, const GameVerdict&) = default;
};

struct GameResult {
    GameResult() = default;
    explicit GameResult(ResultChannel on) : channel(on) {}

    ResultChannel channel = ResultChannel::Record;
    GameResultInfo info;
    /// What the end card says; none: `GameVerdict::of(info)`. A game whose kind posts status 0 for every run, or
    /// whose score is not the posted one, gives it.
    std::optional<GameVerdict> verdict;
};

/// What the short result card of a piano game (score, stars, the shares right in time and in pitch) shows of a run.
struct RankCard {
    /// None: the card shows no number.
    std::optional<int> score;
    /// 0 to 3; none: the card's own rule from the score.
    std::optional<int> stars;
    float rhythmShare = 0, pitchShare = 0;
    /// The game reviews its score in the band under the card, which the card's shade then leaves clear.
    bool reviewUnder = false;

    friend bool operator==(const RankCard&, const RankCard&) = default;
};

/// The card of a reported result: score and stars from the game's verdict where it gave one (the score it showed the
/// child, not the posted one), else the posted score; the shares as reported.
RankCard rankCardOf(const GameResultInfo& info, const std::optional<GameVerdict>& verdict);
/// The card's keys for the rank panel: "score" (or "noScore" true), "stars" when given, "rhythmRightPercent",
/// "pitchRightPercent" and, when the game reviews its score under the card, "reviewUnder".
ValueEntries rankCardEntries(const RankCard& card);

/// What a report may carry: counts are not negative, no more parts passed than played (where parts are counted at
/// all), shares are numbers.
GameResult checkedResult(GameResult result);

/// The channel a result reaches, given which channels a host registered: its own, else the nearest of the same
/// form, else any; none when the host registered nothing.
std::optional<ResultChannel> routeResult(ResultChannel wanted, const std::array<bool, kResultChannels>& registered);

} // namespace pellomar
