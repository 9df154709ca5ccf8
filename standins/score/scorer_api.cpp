// The performance scorer: one status a judged beat, points by the status and by the current streak of hits.
//
// A scorer knows its status values (say 20, 40, 60: fair, good, perfect). A rule row is five numbers: a kind, then
// "from a streak of this many hits, the three statuses are worth these points". A beat scores the points of the row
// with the longest streak that the current streak has reached, or its own status value while no row applies; a status
// of 0, or one not in the list, is a miss that scores nothing and ends the streak.

#include "engines/native/ruvarozizi.h"
#include "score_log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#define RUVAROZIZI_EXPORT extern "C" __attribute__((visibility("default")))

namespace pellomar::score {
namespace {

using GameScore_Internal::GameScore_Ptr;

struct Rule {
    float streak = 0;
    float points[3] = {0, 0, 0};
};

// The state record comes first, so that the scorer's handle is also a pointer to it.
struct Scorer {
    GameScore_Ptr state{};
    std::vector<float> statuses;
    std::vector<Rule> rules;
    std::vector<float> continueRules;
    std::vector<int32_t> statusCounts, continueCounts, exclusiveCounts;
    int streak = 0;

    void publish() {
        state.statusRuleArr = statuses.empty() ? nullptr : statuses.data();
        state.statusRuleArrLength = static_cast<int32_t>(statuses.size());
        state.continueRuleArr = continueRules.empty() ? nullptr : continueRules.data();
        state.continueRuleArrLength = static_cast<int32_t>(continueRules.size());
        state.statusCountArr = statusCounts.empty() ? nullptr : statusCounts.data();
        state.continueCountArr = continueCounts.empty() ? nullptr : continueCounts.data();
        state.statusExclusiveCountArr = exclusiveCounts.empty() ? nullptr : exclusiveCounts.data();
    }

    void reset() {
        std::fill(statusCounts.begin(), statusCounts.end(), 0);
        std::fill(exclusiveCounts.begin(), exclusiveCounts.end(), 0);
        std::fill(continueCounts.begin(), continueCounts.end(), 0);
        streak = 0;
        state.involveCount = 0;
        state.curStatus = 0;
        state.statusIndex = -1;
        state.curScore = 0;
        state.curTotalScore = 0;
        publish();
    }

    float update(float status) {
        ++state.involveCount;
        state.curStatus = status;
        int index = -1;
        for (size_t i = 0; i < statuses.size(); ++i)
            if (statuses[i] == status && status != 0) index = static_cast<int>(i);
        state.statusIndex = index;
        float points = 0;
        if (index < 0) {
            streak = 0;
        } else {
            ++streak;
            exclusiveCounts[static_cast<size_t>(index)]++;
            // Counted from the best status down: a perfect beat is also at least good and fair.
            for (int i = 0; i <= index; ++i) statusCounts[static_cast<size_t>(i)]++;
            int best = -1;
            for (size_t r = 0; r < rules.size(); ++r)
                if (static_cast<float>(streak) >= rules[r].streak &&
                    (best < 0 || rules[r].streak >= rules[static_cast<size_t>(best)].streak))
                    best = static_cast<int>(r);
            if (best >= 0) {
                continueCounts[static_cast<size_t>(best)]++;
                points = index < 3 ? rules[static_cast<size_t>(best)].points[index] : status;
            } else {
                points = status;
            }
        }
        state.curScore = points;
        state.curTotalScore += points;
        return points;
    }
};

std::mutex registryLock;
std::unordered_map<void*, std::unique_ptr<Scorer>>& scorers() {
    static std::unordered_map<void*, std::unique_ptr<Scorer>> all;
    return all;
}

Scorer* find(void* p) {
    auto it = scorers().find(p);
    return it == scorers().end() ? nullptr : it->second.get();
}

} // namespace
} // namespace pellomar::score

using namespace pellomar::score;

RUVAROZIZI_EXPORT void* gameScore_init(float* statusArr, int32_t length) {
    if (length < 0 || length > 64 || (length > 0 && !statusArr)) {
        logLine("scorer refused: %d statuses", length);
        return nullptr;
    }
    auto scorer = std::make_unique<Scorer>();
    scorer->statuses.assign(statusArr, statusArr + length);
    scorer->statusCounts.assign(static_cast<size_t>(length), 0);
    scorer->exclusiveCounts.assign(static_cast<size_t>(length), 0);
    scorer->reset();
    void* handle = &scorer->state;
    std::lock_guard guard(registryLock);
    scorers().emplace(handle, std::move(scorer));
    return handle;
}

RUVAROZIZI_EXPORT void gameScore_addRule(void* handle, float** ruleRows, int32_t rowCount, int32_t priority) {
    std::lock_guard guard(registryLock);
    Scorer* s = find(handle);
    if (!s || !ruleRows || rowCount < 0 || rowCount > 256) {
        logLine("scorer rules refused");
        return;
    }
    for (int32_t r = 0; r < rowCount; ++r) {
        const float* row = ruleRows[r];
        if (!row) continue;
        Rule rule;
        rule.streak = std::isfinite(row[1]) ? row[1] : 0;
        for (int i = 0; i < 3; ++i) rule.points[i] = std::isfinite(row[2 + i]) ? row[2 + i] : 0;
        s->rules.push_back(rule);
        s->continueRules.push_back(rule.streak);
        s->continueCounts.push_back(0);
    }
    s->state.priority = priority;
    s->publish();
}

RUVAROZIZI_EXPORT float gameScore_update(void* handle, float status) {
    std::lock_guard guard(registryLock);
    Scorer* s = find(handle);
    return s ? s->update(status) : 0.f;
}

RUVAROZIZI_EXPORT void gameScore_resetData(void* handle) {
    std::lock_guard guard(registryLock);
    if (Scorer* s = find(handle)) s->reset();
}

RUVAROZIZI_EXPORT void gameScore_free(void* handle) {
    std::lock_guard guard(registryLock);
    scorers().erase(handle);
}
