/*
 * Turns the counts and per-beat results of a run into grades, percentages, advice and tempo
 * suggestions, and pairs drum hits with beats. Apart from DrumJudge, the functions work on their
 * arguments alone and keep nothing between calls. DrumJudge collects hits, holds at most one
 * unfinished beat and gives each reached beat an entry in its status map. drumScore reduces such a
 * map to a percentage, the scale that drumVerdictOf and adaptedTempo split into bands.
 */
#include "practice/score/score_practice_rules.h"

#include "platform/data/json.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pellomar::scorepractice {

Grade gradeOf(const GameScore& score) {
    Grade g;
    const auto& counts = score.statusExclusiveCountArr;
    // A take in which no beat was judged earns nothing: no invented counts stand in for it.
    if (counts.count() < 3 || score.involveCount <= 0) {
        g.level = GameScoreClass::GameResultLevelStr.back();
        return g;
    }
    const float n = static_cast<float>(score.involveCount);
    const float c0 = static_cast<float>(counts[0]), c1 = static_cast<float>(counts[1]), c2 = static_cast<float>(counts[2]);
    // The three counts are taken as shares of involveCount: counts 1, 2 and 6 over 10 beats give a
    // right share of 0.9 and a perfect share of 0.6.
    g.right = c2 / n + c1 / n + c0 / n;
    g.perfect = c2 / n;
    int index = 0;
    g.level = GameScoreClass::CalGameLevel(g.right, g.perfect, index);
    g.empty = false;
    return g;
}

int countInBeats(int numerator) {
    const int n = numerator == 12 ? 6 : numerator;
    return std::max(n, 4);
}

float countInBeatSeconds(int tempo, int denominator) {
    // Guards both divisions below. With valid input, tempo 120 and denominator 8 give 0.5 * 4 / 8
    // = 0.25 seconds.
    if (tempo <= 0 || denominator <= 0) return 0;
    return ((60.f / static_cast<float>(tempo)) * 4) / static_cast<float>(denominator);
}

namespace {
/// part / whole of `scale`, rounded up, in integers: in single precision 3 of 5 times 100 comes to just over 60 and
/// would round up to 61.
int shareRoundedUp(int part, int whole, int scale) { return (part * scale + whole - 1) / whole; }
} // namespace

ReportScores reportScores(const ResultTable& table) {
    ReportScores s;
    const int total = static_cast<int>(table.size());
    int hit = 0, inTime = 0;
    for (const auto& [key, r] : table) {
        if (r.status != 0) ++hit;
        if (r.status == 5) ++inTime;
    }
    // The rhythm share divides by hit, so a table without a hit beat leaves here with both scores
    // at 0.
    if (total == 0 || hit == 0) return s;
    s.pitch = shareRoundedUp(hit, total, 100);
    // Timing gives up to 50 points and half the pitch score the rest: of 4 beats, 3 hit and 2 with
    // status 5, pitch is 75 and rhythm 34 + 37 = 71.
    s.rhythm = shareRoundedUp(inTime, hit, 50) + s.pitch / 2;
    return s;
}

std::string pitchAdvice(int pitch) {
    if (pitch < 40) return "错音比较多，建议通过分手、唱谱等方式提升乐谱熟练度";
    if (pitch < 70) return "加油弹的更好吧，要注意演奏的音准哦";
    return "哇，你的音准弹的很准哦";
}

std::string rhythmAdvice(int rhythm) {
    if (rhythm < 40) return "建议打开节拍器，慢速练习";
    if (rhythm < 80) return "注意节拍节奏，你能做的更好";
    return "弹的很棒哦，节奏很稳";
}

Verdict verdictOf(const std::string& level) {
    if (level == "A+" || level == "A" || level == "B+") return {"弹的好棒，Tobbi给你鼓掌！", 0};
    if (level == "B" || level == "C+" || level == "C") return {"不错哦，继续练习，你能做的更好！", 1};
    return {"集中精力再来一遍吧", 2};
}

DrumVerdict drumVerdictOf(int score) {
    if (score >= 80) return {"S", "哇，你打的很准哦", 0};
    if (score >= 50) return {"A", "加油，要注意节奏哦", 0};
    if (score >= 30) return {"B", "打错比较多，建议降低打击速度，提升乐谱熟练度", 1};
    if (score >= 15) return {"C", "注意节拍节奏，你能做的更好", 1};
    return {"D", "建议打开节拍器，慢速练习", 2};
}

int drumScore(const std::map<int, int>& playStatus) {
    const int reached = static_cast<int>(playStatus.size());
    if (reached == 0) return 0;
    int hit = 0;
    for (const auto& [beat, value] : playStatus)
        if (value != kNoHit) ++hit;
    return shareRoundedUp(hit, reached, 100);
}

int adaptedTempo(int tempo, int score) {
    if (score >= 30) return std::min(100, tempo + 10);
    // Scores from 15 to 29 fall through and keep the tempo, the same band that drumVerdictOf
    // grades C.
    if (score <= 14) return std::max(40, tempo - 10);
    return tempo;
}

std::string scoreDataJson(const ResultTable& table) {
    JsonNode data = JsonNode::object();
    for (const auto& [key, r] : table) {
        JsonNode entry = JsonNode::object();
        entry.set("status", JsonNode(r.status));
        entry.set("offsetTime", JsonNode(r.offsetTime));
        data.set(key, entry);
    }
    return data.dump();
}

std::optional<ResultTable> parseResults(const std::string& json) {
    const JsonNode root = JsonNode::parse(json);
    if (!root.isObject()) return std::nullopt;
    ResultTable table;
    for (const std::string& key : root.keys()) {
        const JsonNode& entry = root[key];
        // One entry that is not an object rejects the whole table, so a caller never works on part
        // of an evaluation.
        if (!entry.isObject()) return std::nullopt;
        table[key] = BeatResult{entry["status"].asInt(), entry["offsetTime"].asInt()};
    }
    return table;
}

// ---------------------------------------------------------------------------------------------------------------
// Drum judge

bool DrumJudge::matches(std::int64_t at, const std::vector<int>& pitches, std::int64_t* found) const {
    int matched = 0;
    for (int p : pitches) {
        for (const Hit& h : hits_) {
            // The window is open at its ends: a hit 99 ms away counts, one 100 ms away does not.
            if (std::llabs(h.time - at) >= kHitWindowMs) continue;
            const std::vector<int> plays = pitchesOf_ ? pitchesOf_(h.note) : std::vector<int>{};
            if (std::find(plays.begin(), plays.end(), p) == plays.end()) continue;
            if (found) *found = h.time;
            ++matched;
            break;
        }
    }
    return !pitches.empty() && matched == static_cast<int>(pitches.size());
}

std::optional<int> DrumJudge::hit(std::int64_t now, int note) {
    // Stored before the match so that this hit can complete the pending beat, and kept so that it
    // can match a beat that arrives shortly after.
    hits_.push_back({now, note});
    if (!pending_) return std::nullopt;
    if (!matches(pending_->time, pending_->pitches, nullptr)) return std::nullopt;
    const int beat = pending_->index;
    // The completing hit sets the offset: a beat at 1000 with hits at 1030 and 1060 for its two
    // pitches records 60.
    playStatus_[beat] = static_cast<int>(now - pending_->time);
    // A completed beat is done: later hits cannot move its offset.
    pending_.reset();
    return beat;
}

bool DrumJudge::beatReached(std::int64_t now, int beat, const std::vector<int>& pitches) {
    // Entered as missed at once, so drumScore counts the beat as reached even if no hit completes
    // it. An earlier beat still pending is dropped here and keeps its own kNoHit.
    playStatus_[beat] = kNoHit;
    pending_.reset();
    std::int64_t found = 0;
    if (matches(now, pitches, &found)) {
        // The hits were there before the beat, so the offset is zero or negative: a hit at 960 for
        // a beat at 1000 gives -40.
        playStatus_[beat] = static_cast<int>(found - now);
        return true;
    }
    pending_ = Beat{now, beat, pitches};
    return false;
}

void DrumJudge::reset() {
    hits_.clear();
    pending_.reset();
    playStatus_.clear();
}

} // namespace pellomar::scorepractice
