/*
 * Turns a chord choice into its written name and its intervals in semitones, tells which
 * alterations may be offered, and orders the fingerings found for a chord. qualityFlags reads the
 * suffix, and both allowedAlterations and nameAndRule build on those flags. SelectSort orders
 * fingerings by lowest fret, and preferShapes then lifts a listed shape to the front; sorting
 * again afterwards would undo that.
 */
#include "practice/chords/library/chord_library_rules.h"

#include <algorithm>

namespace pellomar::chordlibrary {

namespace {
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
// The search resumes behind the inserted text, so turning "9" into "add9" does not match its own
// result. An empty pattern would match forever.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
int value(const std::map<int, int>& m, int d) {
    auto it = m.find(d);
    return it == m.end() ? 0 : it->second;
}
// Zero would give "b", so callers skip unaltered degrees first.
std::string sign(int v) { return v > 0 ? "#" : "b"; }
} // namespace

QualityFlags qualityFlags(const std::string& q, const std::vector<int>& intervals) {
    QualityFlags f;
    f.q6 = endsWith(q, "6");
    // A "dim7" suffix is kept out of the sevenths. At most one of the five suffix flags can be
    // set, since the endings exclude one another.
    f.q7 = endsWith(q, "7") && q.find("dim") == std::string::npos;
    f.q9 = endsWith(q, "9");
    f.q11 = endsWith(q, "11");
    f.q13 = endsWith(q, "13");
    f.fifth = std::find(intervals.begin(), intervals.end(), 7) != intervals.end();
    return f;
}

AllowedAlterations allowedAlterations(const QualityFlags& q, bool addOn) {
    AllowedAlterations a;
    a.add = q.any();
    a.pairs[5] = q.fifth;
    // Without add, an 11 chord offers 9 and 11; with add, only 11. A 6 or 7 chord offers none of
    // the three until add is on.
    std::array<bool, 3> on{false, false, false}; // 9, 11, 13
    const bool add = addOn && a.add;
    if (q.q6) on = add ? std::array<bool, 3>{true, true, false} : std::array<bool, 3>{false, false, false};
    else if (q.q7) on = add ? std::array<bool, 3>{false, true, true} : std::array<bool, 3>{false, false, false};
    else if (q.q9) on = {true, false, false};
    else if (q.q11) on = add ? std::array<bool, 3>{false, true, false} : std::array<bool, 3>{true, true, false};
    else if (q.q13) on = add ? std::array<bool, 3>{false, false, true} : std::array<bool, 3>{true, true, true};
    a.pairs[9] = on[0];
    a.pairs[11] = on[1];
    a.pairs[13] = on[2];
    return a;
}

NamedRule nameAndRule(const ChordChoice& c) {
    const QualityFlags q = qualityFlags(c.suffix, c.intervals);
    NamedRule r;
    std::string& text = r.text;
    text = c.suffix == "M" ? "" : c.suffix;
    const bool six7 = q.q6 || q.q7;
    if (c.add) {
        if (q.q9) replaceAll(text, "9", "add9");
        if (q.q11) replaceAll(text, "11", "add11");
        if (q.q13) replaceAll(text, "13", "add13");
        if (six7)
            for (int d : {9, 11, 13})
                if (const int p = value(c.alterations, d); p != 0) text += "add" + sign(p) + std::to_string(d);
    }
    for (int d : kDegrees) {
        const int p = value(c.alterations, d);
        if (p == 0) continue;
        const std::string mark = sign(p) + std::to_string(d);
        if (!c.add) text += "(" + mark + ")";
        else if (d == 5) {
            // The altered fifth goes ahead of the added note: "7add#11" becomes "7(b5)add#11", and
            // "madd9" becomes "m(b5)add9".
            if (six7) replaceAll(text, c.suffix, c.suffix + "(" + mark + ")");
            else replaceAll(text, "add", "(" + mark + ")add");
        } else if (!six7) {
            replaceAll(text, std::to_string(d), mark);
        }
    }
    r.ruleArr = c.intervals;
    // The finished text decides the intervals, so a change to how names are spelled also changes
    // the notes.
    const bool hasAdd = text.find("add") != std::string::npos;
    if (hasAdd && !six7) {
        // The added note replaces the seventh: {4, 7, 10, 2} named "add#9" is cut to {4, 7, 10},
        // then becomes {4, 7, 2}, and the raised ninth below gives {4, 7, 3}.
        const std::size_t keep = r.ruleArr.size() <= 2 ? 2 : 3;
        if (r.ruleArr.size() > keep) r.ruleArr.resize(keep);
        if (r.ruleArr.size() >= 3) {
            if (endsWith(text, "9")) r.ruleArr[2] = 2;
            else if (endsWith(text, "11")) r.ruleArr[2] = 5;
            else if (endsWith(text, "13")) r.ruleArr[2] = 9;
        }
    } else if (hasAdd && six7) {
        // The plain degree is appended here and altered below: {4, 7, 10} with a raised 11 gets 5,
        // which then becomes 6.
        int extra = -1;
        if (value(c.alterations, 9) != 0) extra = 2;
        if (value(c.alterations, 11) != 0) extra = 5;
        if (value(c.alterations, 13) != 0) extra = 9;
        if (extra >= 0) r.ruleArr.push_back(extra);
    }
    for (auto [d, base] : std::array<std::pair<int, int>, 4>{{{5, 7}, {9, 2}, {11, 5}, {13, 9}}}) {
        const int p = value(c.alterations, d);
        if (p == 0) continue;
        for (int& v : r.ruleArr)
            if (v == base) v += p;
    }
    return r;
}

// Values of 0 and below are skipped, so {-1, 3, 2, 0, 0, 0} gives 2. The result is 0 when nothing
// is fretted.
int minFretOfArr(const std::vector<int>& frets) {
    int m = 0;
    for (int f : frets)
        if (f > 0 && (m == 0 || f < m)) m = f;
    return m;
}

bool isAllEmptyChordData(const std::vector<int>& frets) {
    return std::none_of(frets.begin(), frets.end(), [](int f) { return f > 0; });
}

// Fingerings without a fretted string count as 0 and come first. The swap can reorder entries with
// equal lowest frets.
void SelectSort(std::vector<Fingering>& list) {
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (minFretOfArr(list[j].frets) < minFretOfArr(list[best].frets)) best = j;
        if (best != i) std::swap(list[i], list[best]);
    }
}

namespace {
// root counts semitones up from C: the open G major shape {3, 2, 0, 0, 0, 3} has root 7 and rule
// {4, 7}.
struct Shape {
    int strings, root;
    std::vector<int> rule, frets;
};
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> s = {
        {4, 4, {4, 7}, {4, 4, 4, 2}},
        {4, 4, {3, 7}, {0, 4, 3, 2}},
        {4, 5, {4, 7}, {2, 0, 1, 0}},
        {4, 5, {3, 7}, {1, 0, 1, 3}},
        {6, 5, {4, 7}, {1, 3, 3, 2, 1, 1}},
        {6, 7, {4, 7}, {3, 2, 0, 0, 0, 3}},
        {6, 9, {3, 7}, {0, 0, 2, 2, 1, 0}},
        {6, 4, {3, 7}, {0, 2, 2, 0, 0, 0}},
        {6, 1, {3, 7, 10}, {-1, 4, 6, 4, 5, 4}},
        {6, 1, {3, 7}, {-1, 4, 6, 6, 5, 4}},
        {6, 11, {3, 7}, {-1, 2, 4, 4, 3, 2}},
        {6, 11, {4, 7}, {-1, 2, 4, 4, 4, 2}},
        {6, 9, {2, 7}, {-1, 0, 2, 2, 0, 0}},
        {6, 0, {4, 7, 10}, {-1, 3, 2, 3, 1, 0}},
        {6, 0, {4, 7, 11}, {-1, 3, 2, 0, 0, 0}},
        {6, 4, {3, 7, 10}, {0, 2, 2, 0, 3, 0}},
        {6, 6, {3, 7}, {2, 4, 4, 2, 2, 2}},
        {6, 5, {4, 7, 11}, {-1, -1, 3, 2, 1, 0}},
        {6, 7, {3, 7}, {3, 5, 5, 3, 3, 3}},
        {6, 8, {3, 7}, {4, 6, 6, 4, 4, 4}},
    };
    return s;
}
} // namespace

void preferShapes(std::vector<Fingering>& list, int strings, int root, const std::vector<int>& ruleArr) {
    for (const Shape& s : shapes()) {
        // The rule must match in order as well as content. No two rows share strings, root and
        // rule, so at most one shape is lifted.
        if (s.strings != strings || s.root != root || s.rule != ruleArr) continue;
        // The second entry is overwritten with the listed shape and its fingers, so the search
        // below is sure to find it.
        if (strings == 6 && root == 0 && ruleArr == std::vector<int>{4, 7, 10} && list.size() >= 2)
            list[1] = {{-1, 3, 2, 3, 1, 0}, {-1, 3, 2, 4, 1, 0}};
        auto it = std::find_if(list.begin(), list.end(), [&](const Fingering& f) { return f.frets == s.frets; });
        // Moves only the match: [A, B, C] with C found becomes [C, A, B].
        if (it != list.end()) std::rotate(list.begin(), it, it + 1);
    }
}

} // namespace pellomar::chordlibrary
