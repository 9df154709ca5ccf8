#include "game_kit/base/game_result.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
float share(float value) { return std::isfinite(value) ? value : 0; }

/// For each wanted channel, the others in the order a host is best served by them: the same form first.
constexpr std::array<std::array<ResultChannel, kResultChannels>, kResultChannels> kNearest = {{
    {ResultChannel::Numbers, ResultChannel::Record, ResultChannel::Normal, ResultChannel::Record2021},
    {ResultChannel::Record, ResultChannel::Normal, ResultChannel::Record2021, ResultChannel::Numbers},
    {ResultChannel::Record2021, ResultChannel::Record, ResultChannel::Normal, ResultChannel::Numbers},
    {ResultChannel::Normal, ResultChannel::Record, ResultChannel::Record2021, ResultChannel::Numbers},
}};
} // namespace

GameResult checkedResult(GameResult result) {
    GameResultInfo& info = result.info;
    info.allCut = std::max(info.allCut, 0);
    info.passCut = std::clamp(info.passCut, 0, info.allCut);
    info.pitchRightPercent = share(info.pitchRightPercent);
    info.rhythmRightPercent = share(info.rhythmRightPercent);
    return result;
}

std::optional<ResultChannel> routeResult(ResultChannel wanted, const std::array<bool, kResultChannels>& registered) {
    for (ResultChannel channel : kNearest[static_cast<std::size_t>(wanted)])
        if (registered[static_cast<std::size_t>(channel)]) return channel;
    return std::nullopt;
}

} // namespace pellomar
