#include "games/trains/classify_rules.h"

#include "platform/data/format.h"

#include <algorithm>
#include <cmath>

namespace pellomar::trains {

namespace {
constexpr int kReportedGameType = 25;
/// The strip is laid out for six groups; each one fewer takes this much off it.
constexpr int kStripGroups = 6;
constexpr float kStripStep = 41.666668f;
constexpr float kStripWidth = 383, kStripHalf = 191.5f;
constexpr float kBackWidth = 320, kBackHalf = 190;
/// A train passes with one wrong drop for every this many cards boarded.
constexpr int kBoardedForASlip = 6;
} // namespace

ClassifyMaterial readClassifyMaterial(const JsonNode& entries) {
    ClassifyMaterial out;
    const JsonNode& material = entries[0]["material_data"][0];
    if (!entries[0].exists() || !material.isObject()) return out;
    out.found = true;
    out.version = material["version"].asInt();
    out.name = material["name"].asString();
    out.guideAudio = material["guideAudio"].asString();
    out.bg = material["bg"].asString();
    const JsonNode& groups = material["groupArr"];
    out.changeGameMode = material["bg"].exists() && groups[0]["pageAudio"].exists();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const JsonNode& group = groups[i];
        const int key = static_cast<int>(i);
        if (const std::string tip = group["pageAudio"].asString(); !tip.empty()) out.pageAudio[key] = tip;
        std::vector<ZqGameInstrumentData> cards;
        for (const JsonNode& card : group["instrumentList"].items())
            cards.push_back({card["audio"].asString(), card["img"].asString(), card["isTrue"].asInt() == 1});
        if (!cards.empty()) out.groups[key] = std::move(cards);
    }
    return out;
}

LevelStrip levelStripFor(int groups) {
    const float b = static_cast<float>(kStripGroups - groups) * kStripStep;
    return {kStripWidth - b, b / 2 - kStripHalf, kBackWidth - b, b / 2 - kBackHalf};
}

float cardX(int index, int count, float width, float gap) {
    const float i = static_cast<float>(index), n = static_cast<float>(count);
    return (width + gap) * i - ((width * n + gap * (n - 1)) * 0.5f - width * 0.5f);
}

float cardRowWidth(int count, float width, float gap) {
    if (count <= 0) return 0;
    const float n = static_cast<float>(count);
    return width * n + gap * (n - 1);
}

float cardRowScale(float rowWidth, float available) {
    if (rowWidth <= 0 || available <= 0 || rowWidth <= available) return 1;
    return available / rowWidth;
}

int compartmentSlotFor(int maxCapacity, int currentCapacity) { return maxCapacity - currentCapacity - 1; }

std::optional<int> nextGroup(const ClassifyGroups& groups, int index) {
    auto it = groups.upper_bound(index);
    if (it == groups.end()) return std::nullopt;
    return it->first;
}

std::optional<int> firstGroup(const ClassifyGroups& groups) {
    if (groups.empty()) return std::nullopt;
    return groups.begin()->first;
}

int groupSlot(const ClassifyGroups& groups, int index) {
    auto it = groups.find(index);
    if (it == groups.end()) return -1;
    return static_cast<int>(std::distance(groups.begin(), it));
}

int classifyPercentage(int wrongNum, int dragNum) {
    if (dragNum <= 0) return 0;
    const double share = (1.0 - static_cast<double>(std::clamp(wrongNum, 0, dragNum)) / dragNum) * 100.0;
    return static_cast<int>(roundHalfEven(share));
}

std::string classifyResultJson(const ClassifyCounts& c) {
    JsonNode out = JsonNode::object();
    out.set("total_time", JsonNode(static_cast<int>(roundHalfEven(static_cast<double>(c.totalTime)))));
    out.set("game_type", JsonNode(kReportedGameType));
    out.set("game_id", JsonNode(c.gameId));
    out.set("mode", JsonNode(c.mode));
    out.set("clickNum", JsonNode(c.clickNum));
    out.set("dragNum", JsonNode(c.dragNum));
    out.set("wrongNum", JsonNode(c.wrongNum));
    out.set("percentage", JsonNode(classifyPercentage(c.wrongNum, c.dragNum)));
    out.set("time_consumed", JsonNode(c.totalTime));
    return out.dump();
}

ClassifyEnd classifyEndFor(const ClassifyEndCase& c) {
    ClassifyEnd end;
    end.gameCount = c.gameCount;
    if (c.version == 1) {
        if (c.totalIndex >= 2) {
            end.gameCount = c.gameCount + 1;
            if (end.gameCount <= c.totalIndex - 1) {
                end.kind = ClassifyEndKind::PlayAgain;
                return end;
            }
            end.kind = ClassifyEndKind::Report;
            end.isShowDefaultPanel = false;
            end.isCanNext = true;
            return end;
        }
        if (c.challenge) {
            end.kind = ClassifyEndKind::Report;
            end.isShowDefaultPanel = c.gameError;
            end.isPostToServer = !c.gameError;
            end.isCanNext = !c.gameError;
            return end;
        }
        end.kind = ClassifyEndKind::AskAgainOrOn;
        end.isShowDefaultPanel = true;
        return end;
    }
    // Theme 0, and a look the game does not know, which would otherwise leave the child without an end.
    end.kind = c.testLibrary ? ClassifyEndKind::Numbers : ClassifyEndKind::Report;
    end.isShowDefaultPanel = true;
    // A challenge steps on only from a run that may go on; without it the finished challenge stood still, bare.
    end.isCanNext = c.challenge;
    return end;
}

GameVerdict classifyVerdict(int boarded, int wrong) {
    // A child who sorts may slip once in a while. One who drags at random lands a card that does not belong on the
    // train about every third drop, yet with five cards to board one slip in four drops would pass it about one
    // run in twenty-five.
    const bool passed = wrong * kBoardedForASlip <= boarded;
    std::string words = wrong == 0 ? "所有乐器都坐上了火车，一次也没放错！"
                                   : "所有乐器都坐上了火车，放错了" + std::to_string(wrong) + "次";
    if (!passed) words = "放错了" + std::to_string(wrong) + "次，再来一次吧！";
    return GameVerdict::of(passed, boarded, boarded + wrong, std::nullopt, words);
}

} // namespace pellomar::trains
