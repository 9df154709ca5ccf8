/*
 * Reads the spot-the-difference material from JSON into plain data, fits pictures into their
 * boxes, and judges how a run went. For the judging, slipsAllowed takes the mean size of a
 * difference from areaShareOf and asks blindPassChance how often aimless tapping would pass. Its
 * limit is meant for SpotRun::allowedWrong, which allFoundEnd weighs against the misses and tips
 * counted during play. The functions keep no state between calls.
 */
#include "games/cards/find_difference_rules.h"

#include "game_kit/base/first_material.h"
#include "platform/data/json.h"

#include <algorithm>
#include <vector>

namespace pellomar::FindDifferences {

// The kind is compared as text: "0" is the music, "1" the pictures, and any other value, an empty
// one included, is Neither.
Variant DifferenceData::variant() const {
    if (type == "0") return Variant::Audio;
    if (type == "1") return Variant::Picture;
    return Variant::Neither;
}

bool GetDifferenceData(const std::string& jsonText, DifferenceData& out, std::string& error) {
    // Cleared before parsing, so a failed read leaves defaults and not the values of an earlier
    // material.
    out = {};
    const JsonNode root = JsonNode::parse(jsonText);
    const JsonNode* first = firstMaterial(root, error);
    if (!first) return false;
    const JsonNode& material = *first;
    out.type = material["type"].asString();
    out.imgLeft = material["imgLeft"].asString();
    out.imgRight = material["imgRight"].asString();
    out.audioLeft = material["audioLeft"].asString();
    out.audioRight = material["audioRight"].asString();
    out.audioTopic = material["audioTopic"].asString();
    out.answer = material["answer"].asInt();
    out.tips_num = material["tips_num"].asInt();
    out.count_down = material["count_down"].asFloat();
    const JsonNode& areas = material["area"];
    for (std::size_t k = 0; k < areas.size(); ++k) {
        const JsonNode& a = areas[k];
        out.area.push_back({a["x"].asFloat(), a["y"].asFloat(), a["width"].asFloat(), a["height"].asFloat(),
                            a["isCorrect"].asFloat()});
    }
    const JsonNode& options = material["options"];
    for (std::size_t i = 0; i < options.size(); ++i) out.options.push_back(optionLabel(options[i]));
    return true;
}

std::string optionLabel(const JsonNode& option) {
    if (option.isText()) return option.asString();
    return option.dump();
}

glm::vec2 fitPicture(glm::vec2 texture, glm::vec2 box) {
    // A zero size would divide by zero below, so it gives an empty picture.
    if (texture.x <= 0 || texture.y <= 0 || box.x <= 0 || box.y <= 0) return {0, 0};
    const float ratio = texture.x / texture.y;
    // The tighter side decides: 800 by 400 in a box of 400 by 400 has ratio 2, fills the width and
    // becomes 400 by 200, while 400 by 800 becomes 200 by 400.
    if (ratio >= box.x / box.y) return {box.x, box.x / ratio};
    return {box.y * ratio, box.y};
}

int scoreAfterMiss(int score) { return score > 100 ? score - 100 : 0; }

std::string ResultCall::text() const {
    JsonNode record = JsonNode::object();
    record.set("status", status);
    record.set("score", score);
    record.set("countDown", countDown);
    return record.dump();
}

float areaShareOf(const std::vector<Area>& area) {
    if (area.empty()) return 0;
    double covered = 0;
    // Overlapping areas count twice, hence the cap at 1 below. Areas of 0.5 by 0.4 and 0.2 by 0.5
    // cover 0.3 together, a share of 0.15 each.
    for (const Area& a : area) covered += std::clamp(a.width, 0.f, 1.f) * std::clamp(a.height, 0.f, 1.f);
    return static_cast<float>(std::min(covered, 1.0) / static_cast<double>(area.size()));
}

// Works backwards over every state of a run. With one difference of share 0.2, no tips and one
// miss allowed, the last tap passes with 0.2, so the run passes with 0.2 + 0.8 * 0.2 = 0.36.
double blindPassChance(int items, float areaShare, int tips, int wrongAllowed) {
    if (items <= 0 || wrongAllowed < 0) return 0;
    // Half, rounded up: 2 of 3 differences.
    const int needed = (items + 1) / 2;
    const double share = std::clamp(static_cast<double>(areaShare), 0.0, 1.0);
    tips = std::clamp(tips, 0, items);
    // chance[found][byChild][wrong][tipsLeft], filled from the end of the run back.
    const auto at = [&](int found, int byChild, int wrong, int tipsLeft) {
        return ((static_cast<std::size_t>(found) * (items + 1) + byChild) * (wrongAllowed + 1) + wrong) * (tips + 1) +
               tipsLeft;
    };
    std::vector<double> chance(static_cast<std::size_t>(items + 1) * (items + 1) * (wrongAllowed + 1) * (tips + 1), 0);
    // A state reads states with one more found, or with the same number found and one more wrong,
    // so both of these loops must run downwards.
    for (int found = items; found >= 0; --found)
        for (int byChild = found; byChild >= 0; --byChild)
            for (int wrong = wrongAllowed; wrong >= 0; --wrong)
                for (int tipsLeft = 0; tipsLeft <= tips; ++tipsLeft) {
                    double& c = chance[at(found, byChild, wrong, tipsLeft)];
                    if (found == items) {
                        c = byChild >= needed ? 1 : 0;
                        continue;
                    }
                    const double hit = std::min(1.0, share * (items - found));
                    double tap = hit * chance[at(found + 1, byChild + 1, wrong, tipsLeft)];
                    if (wrong < wrongAllowed) tap += (1 - hit) * chance[at(found, byChild, wrong + 1, tipsLeft)];
                    // A tap that cannot miss ends no run: the child taps on until one finds something.
                    if (hit >= 1) tap = chance[at(found + 1, byChild + 1, wrong, tipsLeft)];
                    // A tip uses up one of the allowed wrongs and adds nothing to byChild, so tips
                    // alone cannot reach the needed half.
                    const double tip = tipsLeft > 0 && wrong < wrongAllowed
                                           ? chance[at(found + 1, byChild, wrong + 1, tipsLeft - 1)]
                                           : 0;
                    c = std::max(tap, tip);
                }
    return chance[at(0, 0, 0, tips)];
}

int slipsAllowed(const std::vector<Area>& area, int tips) {
    const int items = static_cast<int>(area.size());
    const float share = areaShareOf(area);
    // A tip button stays after use: with one at all, a child may ask for every difference.
    tips = tips > 0 ? items : 0;
    int allowed = 0;
    // More allowed wrongs never lower the chance, so the search can stop at the first number that
    // passes too often. Without areas the loop does not run and 0 is returned.
    for (int wrong = 1; wrong <= items; ++wrong)
        if (blindPassChance(items, share, tips, wrong) < kRarelyByLuck) allowed = wrong;
        else break;
    return allowed;
}

SpotEnd allFoundEnd(const SpotRun& run, std::optional<int> shown, const std::string& words) {
    const TriedRun tries{run.items, run.found, run.misses + run.tips};
    std::string named;
    if (run.misses > 0) named += "，点错了" + std::to_string(run.misses) + "次";
    if (run.tips > 0) named += "，用了" + std::to_string(run.tips) + "次提示";
    SpotEnd end;
    // A child who tapped about enough to find them without looking has not found them.
    const bool tappedAbout = run.allowedWrong >= 0 ? tries.wrong > run.allowedWrong : false;
    // A negative allowedWrong turns off the luck check alone; knewAnswers still judges misses and
    // tips, added together as wrong tries.
    if (!knewAnswers(tries) || tappedAbout) {
        end.status = kGuessedStatus;
        end.verdict = GameVerdict::of(false, 0, 1, shown, "都找到了" + named);
        return end;
    }
    const std::string bang = "！";
    // The closing mark is dropped when misses or tips are named, so the added clause continues the
    // sentence. The length test comes first because the subtraction would wrap round on shorter
    // words.
    const bool ends = words.size() >= bang.size() && words.compare(words.size() - bang.size(), bang.size(), bang) == 0;
    end.verdict = triedVerdict(tries, shown, !named.empty() && ends ? words.substr(0, words.size() - bang.size()) + named
                                                                     : words + named);
    return end;
}

} // namespace pellomar::FindDifferences
