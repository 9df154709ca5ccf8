/*
 * Holds the staff games' rules as functions without shared state: reading an exercise, stepping
 * the clock, turning a finished run into a status and verdict, and matching lamps to targets by
 * name. The clock hands back a new timer for the caller to store, and the end functions judge from
 * the counts they are given.
 */
#include "games/learnstave/learn_stave_rules.h"

#include "platform/data/json.h"

#include <cmath>

namespace pellomar {

// Accepts two shapes: `game_data` at the root, or the same data inside `game_group`. With neither
// there is no exercise.
std::optional<StaveWindowExercise> readStaveWindowExercise(const JsonNode& root) {
    const JsonNode* read = &root;
    if (root["game_data"].size() == 0) {
        if (root["game_group"].size() == 0) return std::nullopt;
        read = &root["game_group"];
    }
    const JsonNode& body = (*read)["game_data"][0]["material_data"][0];
    StaveWindowExercise out;
    for (const JsonNode& w : body["window"].items()) out.roomList.push_back(w.asInt());
    for (const JsonNode& s : body["sprite"].items()) out.spriteNumList.push_back(s.asInt());
    const JsonNode& music = body["musicList"];
    // Sound and name are read by the sprite's index, so the three sprite lists have equal length
    // and surplus `musicList` entries are ignored.
    for (std::size_t i = 0; i < out.spriteNumList.size(); ++i) {
        out.spriteAudioList.push_back(music[i]["audio"].asString());
        out.spriteNameList.push_back(music[i]["name"].asString());
    }
    for (const JsonNode& url : body["spriteUrlArr"].items()) out.spriteUrlArr.push_back(url.asString());
    out.isUseUrlSprite = !out.spriteUrlArr.empty();
    return out;
}

bool windowTakesSprite(const std::string& windowName, const std::string& spriteName) {
    return !spriteName.empty() && windowName == spriteName;
}

// Turns a signed index into a usable one; with a count of 0 nothing passes.
std::optional<std::size_t> pictureIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) return std::nullopt;
    return static_cast<std::size_t>(index);
}

StaveClockStep stepStaveClock(float timer, float frameSeconds, float limit) {
    // The limit is tested before the frame is added. With a limit of 600, a timer at 599.99 may
    // step to 600.01, and the next call reports the time-out with the timer unchanged.
    if (timer > limit) return {timer, true};
    // A negative or non-finite frame counts as zero, so the timer can't run back or turn into NaN.
    if (!std::isfinite(frameSeconds) || frameSeconds < 0) frameSeconds = 0;
    return {timer + frameSeconds, false};
}

StaveWindowEnd staveWindowEnd(int status, int home, const TriedRun& tries) {
    StaveWindowEnd end;
    if (status != 0) {
        end.status = status;
        end.verdict = GameVerdict::of(false, 0, 1, std::nullopt,
                                      "时间用完了，" + std::to_string(home) + "个小精灵回到了家" +
                                          wrongTriesWords(tries.wrong));
        return end;
    }
    // Reached only with status 0: a run that got everyone home but whose tries don't show
    // knowledge becomes status 2 with a failing verdict.
    if (!knewAnswers(tries)) {
        end.status = 2;
        end.verdict = GameVerdict::of(false, 0, 1, std::nullopt,
                                      "敲错了" + std::to_string(tries.wrong) + "次窗户，小精灵才都回了家");
        return end;
    }
    end.verdict = triedVerdict(tries, std::nullopt, "小精灵都回家了" + wrongTriesWords(tries.wrong));
    return end;
}

LampEnd lampEnd(int status, int lit, const TriedRun& tries) {
    LampEnd end;
    if (status != 0) {
        end.status = status;
        end.verdict = GameVerdict::of(false, lit, tries.items, std::nullopt,
                                      "时间用完了，点亮了" + std::to_string(lit) + "个小灯泡");
        return end;
    }
    // A lamp dropped anywhere on the staff lands on its own place one time in as many places as there are lamps.
    const float guessShare = tries.items > 0 ? 1.f / static_cast<float>(tries.items) : 0.f;
    // With nine lamps a blind drop is right about 0.11 of the time, with three about 0.33. The
    // same share and threshold go to triedVerdict below, so both judge luck alike.
    if (!knewAnswers(tries, guessShare, kRarelyByLuck)) {
        end.status = 2;
        end.verdict = GameVerdict::of(false, 0, 1, std::nullopt,
                                      "放错了" + std::to_string(tries.wrong) + "次，小灯泡才都亮了");
        return end;
    }
    end.verdict =
        triedVerdict(tries, std::nullopt, "小灯泡都亮了" + wrongTriesWords(tries.wrong), guessShare, kRarelyByLuck);
    return end;
}

std::string staveGameReport(int gameType, float timer) {
    JsonNode out = JsonNode::object();
    out.set("total_time", JsonNode(static_cast<double>(timer)));
    out.set("time_consumed", JsonNode(static_cast<double>(timer)));
    out.set("game_type", JsonNode(gameType));
    out.set("game_id", JsonNode(std::string()));
    return out.dump();
}

// Values below 2, zero and negatives included, mean mode 1; larger ones pass unchanged, and
// lampPanelLayout returns nothing for those above 4.
int lampModeOf(int dpType) { return dpType >= 2 ? dpType : 1; }

std::optional<LampPanelLayout> lampPanelLayout(int mode) {
    switch (mode) {
    case 1: return LampPanelLayout{1, 1, 4, 5, 9, 9, 9};
    case 2: return LampPanelLayout{2, 1, 4, 5, 7, 7, 7};
    case 3: return LampPanelLayout{3, 1, 1, 2, 3, 3, 3};
    case 4: return LampPanelLayout{4, 1, 2, 3, 3, 3, 3};
    default: return std::nullopt;
    }
}

// The underscore tells a target from a lamp's home: "line2_" is a target, "line2" is not.
bool isLampTarget(const std::string& name) {
    return name.find('_') != std::string::npos &&
           (name.find("line") != std::string::npos || name.find("room") != std::string::npos);
}

bool isRoomTarget(const std::string& name) { return isLampTarget(name) && name.find("room") != std::string::npos; }

// A containment test, so "room1" fits "room1_"; no home's name may be part of another lamp's
// target name.
bool lampFits(const std::string& targetName, const std::string& originName) {
    return !originName.empty() && targetName.find('_') != std::string::npos &&
           targetName.find(originName) != std::string::npos;
}

} // namespace pellomar
