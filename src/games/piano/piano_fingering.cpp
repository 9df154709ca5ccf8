/*
 * Turns beats of pitches into key indexes and gives each note or chord its fingers and a status.
 * Single notes collect into a run, which is worked out when a chord or the end of the beats
 * arrives; a chord is fingered alone, from its span and gaps. In a run, a finger depends on the
 * finger before it and on up to two changes of key ahead, so notes are worked in order. There,
 * status 0 marks a hand placed afresh, and a group's trial fingerings are compared first by how
 * few of these they hold.
 */
#include "games/piano/piano_fingering.h"

#include "game_kit/piano/piano_keys.h"

#include <algorithm>
#include <cstdlib>

namespace pellomar {

namespace {

constexpr int kRight = 1;
// Stands both for a missing key and for a move that finds no finger. As it is below every key
// index, a missing key also compares as lower than a real one.
constexpr int kNone = -1;
/// A run is cut where it leaps by more than this interval.
constexpr int kGroupLeap = 5;
/// A group's ending is not scored before a leap wider than this.
constexpr int kScoredLeap = 8;

struct Pair {
    int status = 0;
    int finger = 0;
};

/// A key's place among the white keys, a black key counting as the white key just above it; −1 above the top key.
int getPostionForWhiteKey(int key) { return pianokeys::whitePositionAbove(key); }
int position(int key) { return getPostionForWhiteKey(key); }
int interval(int a, int b) { return PianoFingeringProcess::getKeyInterval(a, b); }
bool black(int key) { return PianoFingeringProcess::isBlackKey(key); }
bool white(int key) { return PianoFingeringProcess::isWhiteKey(key); }
/// Whether two keys lie further apart than the interval `du`; never for the same key.
bool checkIsOutOf(int k1, int k2, int du) { return k1 != k2 && interval(k1, k2) > du; }

/// The notes around one step of a run.
struct Step {
    // Held by reference, so the run must outlive the step. The position must be at least 1,
    // because prev() reads the key before it.
    const std::vector<int>& keys;
    int pos;
    int direction;
    int mode; // 1 ascending
    int pf;   // finger of the previous note
    int prev() const { return keys[pos - 1]; }
    int curr() const { return keys[pos]; }
    // The next two changes of key, with repeats skipped. next2 may equal curr(), as in a trill.
    int next1 = kNone, next2 = kNone;
    // True when the step moves towards the little finger: rising in the right hand, falling in the
    // left.
    bool outward() const { return mode == direction; }
    bool right() const { return direction == kRight; }
};

// Places the hand afresh at key i by looking ahead as far as the keys still fit within a fifth,
// then counting white steps from the thumb's end of that stretch. In the right hand C E G starts
// with finger 0, and G E C with finger 4.
int calStartFinger(const std::vector<int>& keys, std::size_t i, int direction) {
    int lo = keys[i], hi = keys[i];
    std::size_t m = 0;
    for (std::size_t j = i; j < keys.size(); ++j) {
        const int nlo = std::min(lo, keys[j]), nhi = std::max(hi, keys[j]);
        if (interval(nhi, nlo) > kGroupLeap) break;
        lo = nlo;
        hi = nhi;
        ++m;
    }
    // The stretch spans at most an interval of 5, so the difference of positions stays within 0 to
    // 4.
    if (m >= 2) return direction == kRight ? position(keys[i]) - position(lo) : position(hi) - position(keys[i]);
    const int next1 = i + 1 < keys.size() ? keys[i + 1] : kNone;
    const int next2 = i + 2 < keys.size() ? keys[i + 2] : kNone;
    // Reached when the next key does not fit under the hand or there is none. A missing neighbour
    // is −1 and counts as lower, so a lone key gets 4 in the right hand and 1 in the left.
    if (next1 < keys[i] && next2 < keys[i]) return direction == kRight ? 4 : 1;
    if (next1 > keys[i] && next2 > keys[i]) return direction == kRight ? 1 : 4;
    return 2;
}

// Moves as many fingers as white steps; right hand, finger 1 on C, then E gives finger 3. A
// semitone is taken from the raw indexes, since C sharp and D share one white position and would
// otherwise land on the same finger. A result outside 0 to 4 means the hand has run out of
// fingers.
int matchShunZhi(const Step& s) {
    const int d = std::abs(s.prev() - s.curr()) == 1 ? s.prev() - s.curr() : position(s.prev()) - position(s.curr());
    const int finger = s.right() ? s.pf - d : s.pf + d;
    return finger >= 0 && finger <= 4 ? finger : kNone;
}

// The hand's outward sense: up for the right hand, down for the left.
bool beyond(const Step& s, int a, int b) { return s.right() ? a > b : a < b; }

// Offers the thumb on an outward step, when the run goes on outward from a middle finger. In a
// right-hand scale C D E F G A the fingers 0 1 2 reach E; F could take 3, but G and A still
// follow, so the thumb goes there.
int matchChuanZhi(const Step& s, int state) {
    if (s.pf == 0 || s.pf == 4 || interval(s.prev(), s.curr()) > 4 || s.next1 == kNone) return kNone;
    if (white(s.prev()) && black(s.curr())) return kNone;
    if (!beyond(s, s.next1, s.curr())) return kNone;
    // With no sequential finger to fall back on, the thumb is taken without the stricter tests
    // below.
    if (state != 0) return 0;
    int result = 0;
    // Between two steps of a second or less, the thumb passes only after finger 2 and only when a
    // further key continues outward.
    if (interval(s.curr(), s.prev()) <= 2 && interval(s.curr(), s.next1) <= 2)
        result = s.pf == 2 && s.next2 != kNone && beyond(s, s.next2, s.next1) ? 0 : kNone;
    // A run that turns back after the next key does not need the hand moved, so the sequential
    // finger stands.
    if (s.next2 != kNone && !beyond(s, s.next2, s.next1)) result = kNone;
    return result;
}

// The inward counterpart: from the thumb, where no lower finger is left, finger 1 crosses over, or
// finger 2 when the key is black and another key follows.
int matchKuaZhi(const Step& s, int state) {
    if (s.pf != 0) return kNone;
    if (interval(s.prev(), s.curr()) > 4 || (black(s.prev()) && white(s.curr()))) return kNone;
    if (s.next1 == kNone) return state == -1 ? 1 : kNone;
    if (state != 0 || beyond(s, s.curr(), s.next1)) return black(s.curr()) ? 2 : 1;
    return kNone;
}

// Spreads the fingers over more keys than they would cover side by side. The state tells whether
// an earlier move already found a finger, and in that case the extension replaces it only under
// tighter conditions.
int matchKuoZhi(const Step& s, int state, int finger) {
    const int a = interval(s.prev(), s.curr());
    if ((s.outward() && s.pf == 4) || (!s.outward() && s.pf == 0) || a > 9) return kNone;
    std::vector<int> candidates;
    if (s.outward()) {
        // A finger qualifies when it lies fewer steps away than the key does. From a fifth on, two
        // neighbouring fingers are refused unless one of them is the thumb.
        for (int f = s.pf + 1; f <= 4; ++f)
            if (f - s.pf < a - 1 && !(f == s.pf + 1 && a >= 5 && s.pf != 0)) candidates.push_back(f);
    } else {
        for (int j = 0; j < s.pf; ++j)
            if (s.pf - j < a - 1 && !(j == s.pf - 1 && a >= 5 && j != 0)) candidates.push_back(j);
    }
    if (candidates.empty()) return kNone;
    int candidate = candidates.front();
    if (s.outward()) {
        // A run that continues outward takes the finger nearest the previous one and keeps the
        // rest free; one that turns takes the farthest. Right hand, thumb on C, then G: the
        // candidates are 1, 2 and 3, giving 1 if a higher key follows.
        const bool continues = s.mode == 1 ? s.next1 > s.curr() : s.next1 < s.curr();
        if (candidates.size() > 1 && !continues) candidate = candidates.back();
    }
    if (state == -1) return candidate;
    // The sequential move would use up the little finger although the run still goes outward, so a
    // nearer finger is worth taking.
    const bool keeps = state == 0 && s.next1 != kNone && beyond(s, s.next1, s.curr()) && finger == 4;
    // Otherwise a finger already found gives way only to 0, to 4, or to 1 coming from the thumb.
    // In the example with G, a falling next key proposes 3, which is refused here, and the
    // sequential 4 stands.
    if ((candidate == 2 || candidate == 3 || (candidate == 1 && s.pf != 0)) && !keeps) return kNone;
    if (s.next1 == kNone) return kNone;
    return candidate;
}

// Draws the hand together: the new finger lies more steps away than the interval, so that the keys
// after it fall under the hand. Without a following key there is nothing to prepare for.
int matchSuoZhi(const Step& s, int state) {
    if (s.next1 == kNone || (s.outward() && s.pf == 4) || (!s.outward() && s.pf == 0)) return kNone;
    const int a = interval(s.prev(), s.curr());
    int candidate = kNone;
    if (s.outward()) {
        std::vector<int> candidates;
        for (int f = s.pf + 1; f <= 4; ++f)
            if (f - s.pf > a) candidates.push_back(f);
        if (candidates.empty()) return kNone;
        // The run must turn back past the previous key, or return to it and then go on past it.
        // Right hand, finger 1 on C, then D and B: only 4 is more than two fingers away, and B
        // lies below C, so D takes 4.
        const bool back = s.mode == 0 ? s.next1 > s.prev() : s.next1 < s.prev();
        const bool returns = s.next1 == s.prev() && s.next2 != kNone &&
                             (s.mode == 0 ? s.next2 > s.next1 : s.next2 < s.next1);
        if (!back && !returns) return kNone;
        candidate = candidates.back();
    } else {
        std::vector<int> candidates;
        for (int j = 0; j < s.pf; ++j)
            if (s.pf - j > a) candidates.push_back(j);
        if (candidates.empty()) return kNone;
        // If the next key passes the previous one outward, the finger nearest the thumb is taken;
        // if it only returns there before going on, the nearest finger that qualifies is enough.
        if (beyond(s, s.next1, s.prev()))
            candidate = candidates.front();
        else if (s.next1 == s.prev() && s.next2 != kNone && beyond(s, s.next2, s.next1))
            candidate = candidates.back();
        else
            return kNone;
    }
    if (state == -1) return candidate;
    // A finger found by an earlier move is given up only for the thumb or the little finger.
    return candidate == 0 || candidate == 4 ? candidate : kNone;
}

// Tries the moves in a fixed order, each later match replacing the earlier one. The state carries
// the last match along: −1 none, 0 sequential, 1 thumb under or crossing over, 2 extension, 3
// contraction. The order matters because later moves read the state to decide how strict to be.
Pair matchFingering(const std::vector<int>& keys, int pos, int direction, int mode, int pf) {
    Step s{keys, pos, direction, mode, pf};
    // Skipping repeats lets the moves see where the melody goes next rather than the same key
    // again.
    std::size_t i = static_cast<std::size_t>(pos) + 1;
    while (i < keys.size() && keys[i] == s.curr()) ++i;
    if (i < keys.size()) {
        s.next1 = keys[i];
        while (i < keys.size() && keys[i] == s.next1) ++i;
        if (i < keys.size()) s.next2 = keys[i];
    }
    int finger = matchShunZhi(s);
    int state = finger != kNone ? 0 : -1;
    if (const int f = s.outward() ? matchChuanZhi(s, state) : matchKuaZhi(s, state); f != kNone) {
        finger = f;
        state = 1;
    }
    if (const int f = matchKuoZhi(s, state, finger); f != kNone) {
        finger = f;
        state = 2;
    }
    if (const int f = matchSuoZhi(s, state); f != kNone) {
        finger = f;
        state = 3;
    }
    // No move fits, so the hand is placed anew from this key, and status 0 records the restart.
    if (state == -1 || finger == kNone) return {0, calStartFinger(keys, static_cast<std::size_t>(pos), direction)};
    const int status = state == 0 ? 1 : state == 1 ? (s.outward() ? 2 : 3) : state == 2 ? 4 : 5;
    return {status, finger};
}

// Chains the notes, each starting from the finger just given, and returns one pair per key. A
// repeated key keeps its finger, so matchFingering only sees steps that change key.
std::vector<Pair> calSingleGroupFinger(const std::vector<int>& keys, int direction, int firstFinger) {
    std::vector<Pair> out;
    if (keys.empty()) return out;
    out.push_back(firstFinger == kNone ? Pair{0, calStartFinger(keys, 0, direction)} : Pair{4, firstFinger});
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i] == keys[i - 1]) {
            out.push_back({1, out.back().finger});
            continue;
        }
        out.push_back(matchFingering(keys, static_cast<int>(i), direction, keys[i] > keys[i - 1] ? 1 : 0,
                                     out.back().finger));
    }
    return out;
}

/// First fingers for a group after a leap from `prevKey` on finger `pf` to `firstKey`.
std::vector<int> matchKuoZhiArr(int pf, int prevKey, int firstKey, int direction) {
    // Groups are cut at leaps above a fifth, so the width rarely excludes a finger. Right hand
    // from finger 1, a sixth up allows 3 and 4 but not the neighbour 2, and a sixth down allows
    // the thumb. Upwards from finger 4 the list is empty.
    const int a = interval(prevKey, firstKey);
    const bool towardsThumb = direction == kRight ? firstKey < prevKey : firstKey > prevKey;
    std::vector<int> out;
    if (towardsThumb) {
        for (int j = 0; j < pf; ++j)
            if (pf - j < a - 1 && !(j == pf - 1 && a >= 5 && j != 0)) out.push_back(j);
    } else {
        for (int f = pf + 1; f <= 4; ++f)
            if (f - pf < a - 1 && !(f == pf + 1 && a >= 5 && pf != 0)) out.push_back(f);
    }
    return out;
}

int restartsOf(const std::vector<Pair>& pairs) {
    return static_cast<int>(std::count_if(pairs.begin(), pairs.end(), [](const Pair& p) { return p.status == 0; }));
}

/// How well a group's last finger hands over to the next group; 0 when it does not.
int handOverScore(int finger, int lastKey, int nextKey, int direction) {
    // Before a leap towards the thumb's side the outer fingers score high, as they leave room to
    // reach back; the other way the thumb scores highest. The finger must be 0 to 4, since it
    // indexes the table below.
    const bool towardsThumb = direction == kRight ? nextKey < lastKey : nextKey >= lastKey;
    if (towardsThumb) {
        if (finger >= 3) return 5;
        if (finger == 2) return 4;
        if (finger == 1) return interval(lastKey, nextKey) < 7 ? 4 : 0;
        return 0;
    }
    static constexpr int kOtherWay[] = {5, 4, 3, 0, 0};
    return kOtherWay[finger];
}

// Settles the groups from left to right, each choice fixing which first fingers the next group may
// try. Groups must not be empty, and total must be the sum of their sizes.
std::vector<Pair> calMultiGroupFinger(const std::vector<std::vector<int>>& groups, int direction, std::size_t total) {
    std::vector<Pair> out(total + 2);
    std::size_t p = 0;
    bool afterFallback = false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<int>& group = groups[g];
        const bool last = g + 1 == groups.size();
        // The group borrows the next group's first key and its next different one, so that the
        // look-ahead at its end sees where the melody goes. These borrowed notes also count
        // towards the restarts.
        std::vector<int> extended = group;
        if (!last) {
            const std::vector<int>& next = groups[g + 1];
            extended.push_back(next.front());
            for (std::size_t k = 1; k < next.size(); ++k)
                if (next[k] != next.front()) {
                    extended.push_back(next[k]);
                    break;
                }
        }
        // Here −1 asks for the start rule. All starts are open to the first group and to a group
        // whose predecessor ended without a scored hand-over; otherwise the previous group's last
        // finger, at p - 1, limits them.
        std::vector<int> candidates = {-1, 0, 1, 2, 3, 4};
        if (g > 0 && !afterFallback) {
            candidates = matchKuoZhiArr(out[p - 1].finger, groups[g - 1].back(), group.front(), direction);
            // No finger reaches the leap: the hand is placed afresh.
            if (candidates.empty()) candidates = {-1};
        }
        struct Try {
            std::vector<Pair> pairs;
            int restarts;
            int score;
        };
        std::vector<Try> scored, fallback;
        int firstTried = kNone - 1;
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            std::vector<Pair> pairs = calSingleGroupFinger(extended, direction, candidates[c]);
            // The start rule's own finger is remembered, so that trying the same finger again by
            // number is skipped.
            if (c == 0)
                firstTried = pairs.front().finger;
            else if (candidates[c] == firstTried)
                continue;
            const int restarts = restartsOf(pairs);
            const int nextKey = last ? kNone : groups[g + 1].front();
            // After the last group there is nothing to hand over to, and before a leap wider than
            // an octave the ending is left unscored. The first trial without a restart is then
            // good enough.
            if (last || interval(group.back(), nextKey) > kScoredLeap) {
                fallback.push_back({std::move(pairs), restarts, 0});
                if (restarts == 0) break;
                continue;
            }
            const int score = handOverScore(pairs[group.size() - 1].finger, group.back(), nextKey, direction);
            if (score > 0) {
                scored.push_back({std::move(pairs), restarts, score});
                // 5 is the highest score, so no later candidate can do better.
                if (score == 5 && restarts == 0) break;
            } else {
                fallback.push_back({std::move(pairs), restarts, 0});
            }
        }
        const Try* chosen = nullptr;
        if (!scored.empty()) {
            // Fewer restarts outweigh a better score: 3 with no restart beats 5 with one. Sorting
            // first means that equal restarts go to the higher score, and equal scores to the
            // earlier candidate.
            std::stable_sort(scored.begin(), scored.end(), [](const Try& a, const Try& b) { return a.score > b.score; });
            for (const Try& t : scored)
                if (!chosen || t.restarts < chosen->restarts) chosen = &t;
            afterFallback = false;
        } else {
            for (const Try& t : fallback)
                if (!chosen || t.restarts < chosen->restarts) chosen = &t;
            afterFallback = true;
        }
        if (chosen)
            for (std::size_t k = 0; k < chosen->pairs.size() && p + k < out.size(); ++k) out[p + k] = chosen->pairs[k];
        // Advances by the group's own length only, so the next group overwrites the pairs written
        // for the borrowed keys.
        p += group.size();
    }
    out.resize(total);
    return out;
}

// Cuts the run after each key that is followed by a leap above a fifth: C to G stays together, C
// to A is cut. A run without such a leap needs no trials and begins with the start rule.
std::vector<Pair> singleFingerProcess(const std::vector<int>& run, int direction) {
    std::vector<std::vector<int>> groups(1);
    for (std::size_t i = 0; i < run.size(); ++i) {
        groups.back().push_back(run[i]);
        if (i + 1 < run.size() && checkIsOutOf(run[i], run[i + 1], kGroupLeap)) groups.emplace_back();
    }
    if (groups.size() == 1) return calSingleGroupFinger(run, direction, kNone);
    return calMultiGroupFinger(groups, direction, run.size());
}

} // namespace

bool PianoFingeringProcess::isWhiteKey(int keyIndex) { return pianokeys::isWhiteIndex(keyIndex); }

bool PianoFingeringProcess::isBlackKey(int keyIndex) {
    const auto& blacks = pianokeys::blackKeyIndexArr();
    return std::find(blacks.begin(), blacks.end(), keyIndex) != blacks.end();
}

// Different keys can be 1 apart: a black key shares its position with the white key just above, as
// C sharp does with D. Only the same key gives 0.
int PianoFingeringProcess::getKeyInterval(int key1, int key2) {
    if (key1 == key2) return 0;
    return std::abs(position(key1) - position(key2)) + 1;
}

// Expects ascending keys, since the first and last are taken as the span. Fewer than two keys,
// more than six, or a span above an octave give no fingers.
std::vector<int> PianoFingeringProcess::chordFingerProcess(const std::vector<int>& keys, int direction) {
    const std::size_t n = keys.size();
    const bool right = direction == kRight;
    if (n < 2) return {};
    const int span = interval(keys.front(), keys.back());
    if (n > 6 || checkIsOutOf(keys.front(), keys.back(), 8)) return {};
    if (n == 2) {
        if (span >= 5) return right ? std::vector<int>{0, 4} : std::vector<int>{4, 0};
        if (black(keys[0]) && black(keys[1])) {
            if (span < 3) return right ? std::vector<int>{1, 2} : std::vector<int>{2, 1};
            return right ? std::vector<int>{1, 3} : std::vector<int>{3, 1};
        }
        // The span itself numbers the outer finger: C and E span 3, giving 0 and 3 in the right
        // hand and 3 and 0 in the left.
        return right ? std::vector<int>{0, span} : std::vector<int>{span, 0};
    }
    if (n == 5) return right ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{4, 3, 2, 1, 0};
    if (n == 6) {
        if (right) return {};
        if (interval(keys[4], keys[5]) < 3) return {0, 0, 1, 2, 3, 4};
        if (interval(keys[0], keys[1]) > 2) return {};
        return {4, 3, 2, 1, 0, 0};
    }
    std::vector<int> fingers(n);
    fingers.front() = right ? 0 : 4;
    fingers.back() = right ? 4 : 0;
    // Within a fifth each key takes the finger lying over its white position: C D F gives 0 1 3 in
    // the right hand and 4 3 1 in the left.
    if (span <= 5) {
        for (std::size_t i = 1; i < n; ++i) {
            const int c = interval(keys.front(), keys[i]);
            fingers[i] = right ? c - 1 : 5 - c;
        }
        return fingers;
    }
    // In a wide chord of four the skipped finger falls in the widest gap, measured in semitones. C
    // E G C has gaps of 4, 3 and 5, so the right hand plays 0 1 2 4 and the left 4 3 2 0.
    if (n == 4) {
        const int x = std::abs(keys[1] - keys[0]), y = std::abs(keys[2] - keys[1]), z = std::abs(keys[3] - keys[2]);
        if (x > y && x > z) {
            fingers[1] = 2;
            fingers[2] = right ? 3 : 1;
        } else if (y > x && y > z) {
            fingers[1] = right ? 1 : 3;
            fingers[2] = right ? 3 : 1;
        } else if (z > x && z > y) {
            fingers[1] = right ? 1 : 3;
            fingers[2] = 2;
        } else {
            fingers[1] = right ? 1 : 2;
            fingers[2] = right ? 2 : 1;
        }
        return fingers;
    }
    // In a wide chord of three the middle key takes the finger next to whichever outer key lies
    // within a second, and finger 2 when neither does.
    if (interval(keys[0], keys[1]) < 3)
        fingers[1] = right ? 1 : 3;
    else if (interval(keys[1], keys[2]) < 3)
        fingers[1] = right ? 3 : 1;
    else
        fingers[1] = 2;
    return fingers;
}

// Rewrites the caller's beats in place, so passing the same array again would subtract the lowest
// pitch twice.
FingerEntity PianoFingeringProcess::calPianoFingering(std::vector<std::vector<int>>& pitchArrArr,
                                                      const std::vector<int>& beatRenderIndexArr, int direction) {
    FingerEntity result;
    std::vector<int> run;
    auto flush = [&] {
        if (run.empty()) return;
        for (const Pair& pair : singleFingerProcess(run, direction)) {
            result.statusArr.push_back(pair.status);
            result.fingerIndexArrArr.push_back({pair.finger});
        }
        run.clear();
    };
    for (std::vector<int>& beat : pitchArrArr) {
        for (int& pitch : beat) pitch -= pianokeys::kLowestPitch;
        if (beat.size() > 1) std::sort(beat.begin(), beat.end());
        result.keyIndexArrArr.push_back(beat);
        if (beat.size() == 1) {
            run.push_back(beat.front());
            continue;
        }
        // The waiting notes must be written before the chord, or statuses and fingers would no
        // longer line up with the beats. The notes after the chord begin a new run, without regard
        // to the chord's fingers.
        flush();
        std::vector<int> fingers = chordFingerProcess(beat, direction);
        result.statusArr.push_back(fingers.empty() ? 1 : 0);
        result.fingerIndexArrArr.push_back(std::move(fingers));
    }
    flush();
    result.beatRenderIndexArr = beatRenderIndexArr;
    return result;
}

// Built on the first call and shared afterwards. As calPianoFingering changes its input, the
// melody has to be copied before it is fingered.
const std::vector<std::vector<int>>& PianoFingeringProcess::testData() {
    // An exercise of 169 beats: a melody in C with leaps of more than a fifth, repeated notes, chromatic steps and
    // eight chords (beats 26, 61, 62, 99, 100, 101, 103 and 150), pitches 55 to 81.
    static const std::vector<std::vector<int>> data = {
        {64}, {60}, {60}, {65}, {60}, {60}, {64}, {60}, {59}, {60}, {62}, {55}, {60}, {62}, {64}, {65}, {67}, {69},
        {71}, {72}, {71}, {69}, {67}, {65}, {64}, {64, 65, 66}, {62}, {60}, {67}, {72}, {76}, {74}, {72}, {71},
        {69}, {67}, {65}, {64}, {62}, {60}, {62}, {64}, {65}, {67}, {65}, {64}, {62}, {60}, {59}, {57}, {55}, {57},
        {59}, {60}, {64}, {67}, {72}, {69}, {65}, {62}, {56, 60, 63, 65, 68}, {60, 62, 63, 65, 67}, {60}, {64},
        {67}, {72}, {79}, {77}, {76}, {74}, {72}, {71}, {72}, {74}, {76}, {77}, {79}, {81}, {79}, {77}, {76}, {74},
        {72}, {67}, {64}, {60}, {62}, {64}, {66}, {67}, {69}, {71}, {72}, {74}, {72}, {71}, {69}, {67},
        {64, 66, 67, 68}, {60, 62, 63}, {67, 68}, {66}, {71, 72}, {72}, {69}, {65}, {62}, {60}, {55}, {60}, {64},
        {67}, {64}, {60}, {57}, {59}, {62}, {65}, {69}, {72}, {76}, {74}, {71}, {67}, {62}, {59}, {55}, {59}, {62},
        {67}, {71}, {74}, {72}, {71}, {69}, {67}, {65}, {64}, {62}, {64}, {65}, {67}, {69}, {70}, {72}, {74}, {76},
        {77}, {74}, {75, 76, 77, 78, 79}, {77}, {76}, {74}, {72}, {70}, {69}, {67}, {65}, {64}, {62}, {60}, {58},
        {57}, {55}, {60}, {64}, {67}, {64}, {60},
    };
    return data;
}

} // namespace pellomar
