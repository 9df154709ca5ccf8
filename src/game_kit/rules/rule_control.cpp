/*
 * Picks what follows a finished part by reading its entry in the "parts" array: its mode, the next
 * part's mode and its list of score thresholds. The outcome leaves through one of two callbacks,
 * or there is none and neither is called. `curModeIndex` is only read here, so the game must move
 * it on before reporting the next score.
 */
#include "game_kit/rules/rule_control.h"

namespace pellomar {

namespace {
constexpr int kNoPartIndex = -2;
constexpr int kEnd = -1;
} // namespace

void RuleControl::over(bool showResult) {
    // An unset callback is skipped, so the decision is then silently dropped.
    if (GameOver) GameOver(true, showResult);
}

void RuleControl::deal(int index, int previousMode, int mode) {
    if (DealGameData) DealGameData(index, previousMode, mode);
}

void RuleControl::GameOverCallback(float score) {
    const JsonNode& parts = curJsonNode["parts"];
    const int i = curModeIndex;
    if (i < 0 || static_cast<std::size_t>(i) >= parts.size()) return;
    const JsonNode& part = parts[i];
    const JsonNode& next = part["next"];
    const int n = next.isArray() ? static_cast<int>(next.size()) : 0;
    const int partIndex = part["data"].isNull() ? kNoPartIndex : part["data"]["part_index"].asInt();
    const int mode = part["mode"].asInt();
    const bool last = static_cast<std::size_t>(i) + 1 >= parts.size();
    const int nextMode = last ? 0 : parts[i + 1]["mode"].asInt();

    if (mode != 2 && nextMode != 5 && n >= 1) {
        if (n == 1 && next[0]["precent"].asInt() == 0 && next[0]["index"].asInt() == kEnd) return over(false);
        if (score > 0) {
            // Scanning from the back lets the last threshold reached win, so thresholds need to be
            // listed in rising order: with 0 and 60, a score of 85 takes the entry for 60.
            for (int e = n - 1; e >= 0; --e) {
                const int precent = next[e]["precent"].asInt();
                const int index = next[e]["index"].asInt();
                if (partIndex == kEnd) {
                    if ((mode == 3 || mode == 4) && precent <= score)
                        return index == kEnd ? over(false) : deal(index, nextMode, 0);
                } else if (score - precent >= 0) {
                    if (mode != 4) return;
                    return index == kEnd ? over(false) : deal(index, 4, 0);
                }
            }
            return;
        }
        // A score of 0 or less ignores the thresholds and follows the first entry.
        if (mode != 1 && mode != 4 && mode != 5) return;
        const int k = next[0]["index"].asInt();
        if (k == kEnd) return over(false);
        const int m = parts[k]["mode"].asInt();
        return deal(k, m, m);
    }

    // Reached by mode 2, by a part followed by one of mode 5, or by a part with no "next" entries.
    if (last) return over(true);
    int k = 0;
    if (mode == 4) {
        for (int e = n - 1; e >= 0; --e) {
            // `k` is set before the test, so when no threshold is reached the first entry's index
            // remains.
            k = next[e]["index"].asInt();
            if (score - next[e]["precent"].asInt() >= 0) {
                if (k == kEnd) return over(false);
                break;
            }
        }
    } else if (mode == 5) {
        k = n > 0 ? next[0]["index"].asInt() : 0;
    } else {
        k = parts[i + 1]["index"].asInt();
    }
    deal(k, mode, parts[k]["mode"].asInt());
}

} // namespace pellomar
