// The stage game's rules as plain functions: what its material says, the take's clock, when a take runs out of time,
// the result it reports and the link that shares it.
#pragma once

#include "platform/data/json.h"

#include <string>

namespace pellomar::stage {

/// One stage material (the first `material_data` of the first `game_data`), its media keys as given.
struct StageMaterial {
    std::string bg, padBg, iPhonebg, ipadBg, video, bgMusic, photoFrame, resultAudio, songName, title, content,
        demoVideoUrl, resultVideoPath;
    /// Whole seconds a classic take may last; 0: no limit.
    int recordDuration = 0;
};
StageMaterial readStageMaterial(const JsonNode& gameNode);

/// Whole seconds of a limit text: "30" is 30; empty, negative or not a whole number is no limit (0).
int parseRecordDuration(const std::string& text);

/// "{0:D2}:{1:D2}": whole minutes and the seconds left over.
std::string stageClock(float seconds);

/// A take ends when it has a limit and has run past it.
bool takeTimedOut(float seconds, float limit);

/// {"total_time": whole seconds of the take, "percentage": 1, "user_banzou": 1 with the accompaniment on}.
std::string stageResultJson(float takeSeconds, bool accompanimentOn);

/// The share page of a stage take: the work's address, the child's name and the song.
std::string stageShareLink(const std::string& workUrl, const std::string& userName, const std::string& songName);

} // namespace pellomar::stage
