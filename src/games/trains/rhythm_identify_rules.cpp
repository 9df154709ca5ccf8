/*
 * Reads the identification game's own keys from a material and settles which beats are judged by
 * their timing. readRhythmIdentifyMaterial builds the follow ranges through followRangesOf, and
 * identifyStatus checks a beat against them. The functions keep no state between calls.
 */
#include "games/trains/rhythm_identify_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pellomar::trains {

namespace {
constexpr int kRightAnyway = 1;
} // namespace

std::optional<RhythmIdentifyMaterial> readRhythmIdentifyMaterial(const JsonNode& data) {
    const JsonNode& levels = data["game_data"];
    if (levels.size() == 0 || levels[0]["material_data"].size() == 0) return std::nullopt;
    const JsonNode& m = levels[0]["material_data"][0];
    RhythmIdentifyMaterial out;
    out.bgImg = levels[0]["bgImg"].asString();
    out.config = {m["mainVideo"].asString(), m["showRestNote"].asString()};
    out.isHaveRecord = m["is_have_record"].asBool();
    out.followRanges = followRangesOf(m["startNote"], m["endNote"], &out.unpairedRangeEnds);
    return out;
}

FollowRanges followRangesOf(const JsonNode& starts, const JsonNode& ends, int* unpaired) {
    if (unpaired) *unpaired = 0;
    FollowRanges out;
    // Without starts the unpaired count stays 0, even when ends were given.
    if (starts.size() == 0) return out;
    const std::size_t pairs = std::min(starts.size(), ends.size());
    for (std::size_t i = 0; i < pairs; ++i)
        out.push_back({starts[static_cast<int>(i)].asInt(), ends[static_cast<int>(i)].asInt()});
    // Three starts and five ends give three pairs and 2 unpaired.
    if (unpaired) *unpaired = static_cast<int>(std::max(starts.size(), ends.size()) - pairs);
    return out;
}

// A first range such as 0 to 0 switches the ranges off, whatever ranges follow it.
bool followRangesApply(const FollowRanges& ranges) { return !ranges.empty() && ranges[0].start != ranges[0].end; }

bool isFollow(const FollowRanges& ranges, int index) {
    return std::any_of(ranges.begin(), ranges.end(), [index](const FollowRange& r) {
        return r.start <= index && index <= r.end;
    });
}

int identifyStatus(const FollowRanges& ranges, std::optional<int> beatIndex, int timed) {
    // With the single range 2 to 4, beat 5 or an unknown beat gives 1, while beat 3 gives timed.
    if (followRangesApply(ranges) && !(beatIndex && isFollow(ranges, *beatIndex))) return kRightAnyway;
    return timed;
}

// Rounds up before dropping the sign: 3.2 gives 4, but -3.2 gives 3.
int collisionKey(float x) { return std::abs(static_cast<int>(std::ceil(x))); }

} // namespace pellomar::trains
