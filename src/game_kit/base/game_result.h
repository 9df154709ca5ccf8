// What one run of a mini-game reports, and the rule every report keeps before a host sees it.
//
//   GameResult result(ResultChannel::Record);
//   result.info.status = passed ? 0 : 4;
//   result.info.passCut = rightCount;   // counted from what was played
//   result.info.allCut = playedCount;
//   report(std::move(result));          // LittleGameBase: once a run, to whichever callback the host registered
//
// A game names the channel its kind reports on, since hosts treat them differently (the numbers of the older games,
// the record, the 2021 record, the record of the newer games). A host that did not register that channel gets the
// result on the nearest one it did register, so no report is lost for want of a matching host.
#pragma once

#include "game_kit/base/game_result_info.h"

#include <array>
#include <optional>
#include <string>

namespace pellomar {

/// The given result callbacks: `onResultCallback` (numbers), `onResultCallback_new` (record),
/// `onResultCallback_2021` and `onResultCallbackNormal`.
enum class ResultChannel { Numbers = 0, Record = 1, Record2021 = 2, Normal = 3 };

inline constexpr int kResultChannels = 4;

struct GameResult {
    GameResult() = default;
    explicit GameResult(ResultChannel on) : channel(on) {}

    ResultChannel channel = ResultChannel::Record;
    GameResultInfo info;
};

/// What a report may carry: counts are not negative, no more parts passed than played, shares are numbers.
GameResult checkedResult(GameResult result);

/// The channel a result reaches, given which channels a host registered: its own, else the nearest of the same
/// form, else any; none when the host registered nothing.
std::optional<ResultChannel> routeResult(ResultChannel wanted, const std::array<bool, kResultChannels>& registered);

} // namespace pellomar
