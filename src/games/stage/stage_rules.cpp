/*
 * Pure helpers for the stage: they turn the game's JSON into a material record, and a take's
 * seconds into clock text, a time-out decision and a result report. They share no state, so calls
 * can come in any order. Missing texts become empty and unusable durations become 0.
 */
#include "games/stage/stage_rules.h"

#include "recording/capture/video_publisher.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pellomar::stage {

StageMaterial readStageMaterial(const JsonNode& gameNode) {
    const JsonNode& m = gameNode["game_data"][0]["material_data"][0];
    auto text = [&](const char* key) { return m[key].exists() ? m[key].asString() : std::string(); };
    StageMaterial out;
    out.bg = text("bg");
    out.padBg = text("padBg");
    out.iPhonebg = text("iPhonebg");
    out.ipadBg = text("ipadBg");
    out.video = text("video");
    out.bgMusic = text("bgMusic");
    out.photoFrame = text("photo_frame_url");
    out.resultAudio = text("resultAudio");
    out.songName = text("songName");
    out.title = text("title");
    out.content = text("content");
    out.demoVideoUrl = text("demoVideoUrl");
    out.resultVideoPath = text("resultVideoPath");
    out.recordDuration = parseRecordDuration(text("recordDuration"));
    return out;
}

int parseRecordDuration(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "90" gives 90, while "90s", " 90", "", a negative or an
    // overflowing value gives 0, which takeTimedOut reads as no limit.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return 0;
    return value;
}

std::string stageClock(float seconds) {
    // Fractions are cut, not rounded, and minutes never roll into hours: 75.9 gives "01:15", 3600
    // gives "60:00".
    const int whole = static_cast<int>(std::max(0.0f, seconds));
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d", whole / 60, whole % 60);
    return out;
}

// A take exactly at the limit still counts as in time.
bool takeTimedOut(float seconds, float limit) { return limit > 0 && seconds > limit; }

std::string stageResultJson(float takeSeconds, bool accompanimentOn) {
    JsonNode out = JsonNode::object();
    // Whole seconds only: 12.8 is reported as 12, a negative length as 0.
    out.set("total_time", static_cast<int>(std::max(0.0f, takeSeconds)));
    out.set("percentage", 1);
    out.set("user_banzou", accompanimentOn ? 1 : 0);
    return out.dump();
}

std::string stageShareLink(const std::string& workUrl, const std::string& userName, const std::string& songName) {
    return shareLink(workUrl, {{"userName", userName}, {"songName", songName}}, "zqstage_share");
}

} // namespace pellomar::stage
