// The rules of the rhythm-instrument identification game as plain functions: its own keys of a material, the follow
// ranges, how a recognition result is judged, and the record of the run.
#pragma once

#include "platform/data/json.h"

#include <optional>
#include <string>
#include <vector>

namespace pellomar::trains {

/// A range of beats the child plays along with, both ends included.
struct FollowRange {
    int start = 0;
    int end = 0;
    friend bool operator==(const FollowRange&, const FollowRange&) = default;
};
using FollowRanges = std::vector<FollowRange>;

/// The identification game's own switches and addresses, besides the train game's.
struct RhythmInstrumentIdentifyGameJsonData {
    /// The teaching video ("mainVideo").
    std::string videoUrl;
    /// "1" shows the rest picture on the rest monsters.
    std::string showRestNote;
};

/// The keys only the identification game reads.
struct RhythmIdentifyMaterial {
    RhythmInstrumentIdentifyGameJsonData config;
    /// The mask's background, from the first level; shown only without a video.
    std::string bgImg;
    bool isHaveRecord = false;
    FollowRanges followRanges;
    /// Follow-range starts or ends left without their partner, which judge nothing.
    int unpairedRangeEnds = 0;
};

/// Reads the first material of the first level; none when there is none.
std::optional<RhythmIdentifyMaterial> readRhythmIdentifyMaterial(const JsonNode& data);

/// The complete pairs of "startNote" and "endNote"; `unpaired` (when given) counts the values of the longer list
/// that have no partner. No ranges when "startNote" is empty.
FollowRanges followRangesOf(const JsonNode& starts, const JsonNode& ends, int* unpaired = nullptr);

/// Whether the ranges decide anything: there are some, and the first does not start where it ends.
bool followRangesApply(const FollowRanges& ranges);
/// Whether beat `index` lies in a range (`IsFollow`).
bool isFollow(const FollowRanges& ranges, int index);

/// The status a result is judged by: a beat outside every applying range is right (1) whatever the engine heard;
/// otherwise `timed`, the engine's status mapped by its timing offset. `beatIndex` is none when the beat is not known.
int identifyStatus(const FollowRanges& ranges, std::optional<int> beatIndex, int timed);
/// A status of 1 or more is a right beat.
inline bool identifyIsRight(int status) { return status >= 1; }

/// The key the score gives a collision at content position `x`, the same key its audio event carries.
int collisionKey(float x);

} // namespace pellomar::trains
