#include "game_kit/base/game_result.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
float share(float value) { return std::isfinite(value) ? value : 0; }

// A lost card shows at most one star, so that it never looks like a won one; a won card shows at least one.
constexpr int kWonStarsAtLeast = 1;

/// For each wanted channel, the others in the order a host is best served by them: the same form first.
constexpr std::array<std::array<ResultChannel, kResultChannels>, kResultChannels> kNearest = {{
    {ResultChannel::Numbers, ResultChannel::Record, ResultChannel::Normal, ResultChannel::Record2021},
    {ResultChannel::Record, ResultChannel::Normal, ResultChannel::Record2021, ResultChannel::Numbers},
    {ResultChannel::Record2021, ResultChannel::Record, ResultChannel::Normal, ResultChannel::Numbers},
    {ResultChannel::Normal, ResultChannel::Record, ResultChannel::Record2021, ResultChannel::Numbers},
}};
} // namespace

GameVerdict GameVerdict::of(bool won, int right, int all, std::optional<int> score, std::string words) {
    GameVerdict verdict;
    verdict.won = won;
    if (all > 0) {
        const float part = static_cast<float>(std::clamp(right, 0, all)) / static_cast<float>(all);
        verdict.stars = static_cast<int>(std::lround(3 * part));
    } else {
        verdict.stars = won ? 3 : 0;
    }
    verdict.stars = std::clamp(verdict.stars, won ? kWonStarsAtLeast : 0, won ? 3 : kLostStarsAtMost);
    verdict.score = score;
    verdict.words = std::move(words);
    return verdict;
}

GameVerdict GameVerdict::of(const GameResultInfo& info) {
    const bool half = info.allCut <= 0 || 2 * std::max(info.passCut, 0) >= info.allCut;
    return of(info.status == 0 && half, info.passCut, info.allCut,
              info.score > 0 ? std::optional<int>(info.score) : std::nullopt);
}

GameVerdict GameVerdict::unjudged(std::string words) {
    GameVerdict verdict;
    verdict.won = true;
    verdict.judged = false;
    verdict.words = std::move(words);
    return verdict;
}

RankCard rankCardOf(const GameResultInfo& info, const std::optional<GameVerdict>& verdict) {
    RankCard card;
    card.rhythmShare = share(info.rhythmRightPercent);
    card.pitchShare = share(info.pitchRightPercent);
    card.reviewUnder = info.reviewsScoreUnderCard;
    if (!verdict) {
        card.score = info.score;
        return card;
    }
    card.score = verdict->score;
    card.stars = std::clamp(verdict->stars, 0, 3);
    return card;
}

ValueEntries rankCardEntries(const RankCard& card) {
    ValueEntries entries;
    if (card.score) entries.emplace_back("score", Value(*card.score));
    else entries.emplace_back("noScore", Value(true));
    if (card.stars) entries.emplace_back("stars", Value(*card.stars));
    entries.emplace_back("rhythmRightPercent", Value(card.rhythmShare));
    entries.emplace_back("pitchRightPercent", Value(card.pitchShare));
    if (card.reviewUnder) entries.emplace_back("reviewUnder", Value(true));
    return entries;
}

GameResult checkedResult(GameResult result) {
    GameResultInfo& info = result.info;
    info.allCut = std::max(info.allCut, 0);
    // A report without a count of parts (several kinds hand their status over as `passCut`) keeps what it gives;
    // the server reads it as sent.
    info.passCut = info.allCut > 0 ? std::clamp(info.passCut, 0, info.allCut) : std::max(info.passCut, 0);
    info.pitchRightPercent = share(info.pitchRightPercent);
    info.rhythmRightPercent = share(info.rhythmRightPercent);
    if (result.verdict) {
        GameVerdict& verdict = *result.verdict;
        verdict.stars = std::clamp(verdict.stars, verdict.won ? kWonStarsAtLeast : 0, verdict.won ? 3 : kLostStarsAtMost);
    }
    return result;
}

std::optional<ResultChannel> routeResult(ResultChannel wanted, const std::array<bool, kResultChannels>& registered) {
    for (ResultChannel channel : kNearest[static_cast<std::size_t>(wanted)])
        if (registered[static_cast<std::size_t>(channel)]) return channel;
    return std::nullopt;
}

} // namespace pellomar
