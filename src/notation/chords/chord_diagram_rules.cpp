/*
 * Turns fret and finger arrays into the numbers a chord diagram is drawn from: base fret, fret
 * rows, barres, name scale and level bar heights. The functions keep no state, so the caller hands
 * the result of one to the next. Strings are array indexes from 0, a fret below 1 is not pressed,
 * and -1 marks a missing minimum, match or barre string.
 */
#include "notation/chords/chord_diagram_rules.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pellomar::chordrules {

int nodeBaseFret(const std::vector<int>& fretArr) {
    int max = 0, min = -1;
    for (int f : fretArr) {
        max = std::max(max, f);
        if (f > 0 && (min < 0 || f < min)) min = f;
    }
    // Frets {-1, 6, 8, 8, 7, 6} give max 8 and so base fret 6. A max above 5 means that some fret
    // is pressed, so min is not -1 when it is returned.
    return max <= 5 ? 1 : min;
}

std::vector<BarreEntry> nodeBarres(const std::vector<int>& fretArr, const std::vector<int>& fingerArr) {
    std::vector<BarreEntry> entries;
    if (fretArr.empty() || fingerArr.empty()) return entries;
    std::vector<int> seen;
    for (std::size_t i = 0; i < fingerArr.size(); ++i) {
        const int finger = fingerArr[i];
        const int fret = i < fretArr.size() ? fretArr[i] : 0;
        // An open or muted string holds no finger, whatever its fingering says: scores give open strings 0.
        if (finger < 0 || fret < 1 || std::find(seen.begin(), seen.end(), finger) != seen.end()) continue;
        seen.push_back(finger);
        BarreEntry e;
        e.finger = finger;
        e.firstString = static_cast<int>(i);
        e.fret = fret;
        for (std::size_t j = i; j < fingerArr.size(); ++j)
            if (fingerArr[j] == finger) e.lastString = static_cast<int>(j);
        entries.push_back(e);
    }
    return entries;
}

int nodeFretRows(int baseFret, const std::vector<int>& fretArr, const std::vector<BarreEntry>& barres) {
    int maxFret = baseFret;
    for (int f : fretArr) maxFret = std::max(maxFret, f);
    for (const BarreEntry& b : barres) maxFret = std::max(maxFret, b.fret);
    return std::max(3, maxFret - baseFret + 1);
}

std::string nodeGridPicture(int strings, int rows) {
    if (rows < 3 || rows > 5) return {};
    return "new_" + std::to_string(strings == 4 ? 4 : 6) + "_" + std::to_string(rows + 1);
}

float levelBarHeight(int level, float gridHeight) {
    // Level 3 gives 0.16 of the grid's height, level 7 gives 0.8, and from level 9 on the clamp
    // holds.
    if (level < 3) return 0;
    // A loud string fills its line of the grid and no more: the bar stands inside its diagram.
    return std::min(gridHeight, gridHeight * 0.8f * static_cast<float>(level - 2) / 5.0f);
}

int matchingFrequency(float expected, const std::vector<float>& heard) {
    // The first hit wins even if a later one is closer, and a gap of exactly 1 Hz is no match.
    for (std::size_t j = 0; j < heard.size(); ++j)
        if (std::fabs(expected - heard[j]) < 1.0f) return static_cast<int>(j);
    return -1;
}

NameFit nodeNameFit(int characters, float slot, float row) {
    NameFit fit;
    if (characters <= 0) return fit;
    // With slot 26 and row 128, four characters take 104 and are narrow; six take 156 and are
    // scaled by 5/6.
    if (slot * static_cast<float>(characters) < row) {
        fit.narrow = true;
        return fit;
    }
    fit.factor = 5.0f / static_cast<float>(characters);
    return fit;
}

FretSpan fretSpan(const std::vector<int>& fretArr) {
    FretSpan s;
    for (int f : fretArr) {
        s.max = std::max(s.max, f);
        if (f > 0 && (s.min < 0 || f < s.min)) s.min = f;
    }
    return s;
}

int itemBaseFret(int chordBaseFret, FretSpan span, int lineNum) {
    // Base 1 with highest fret 4 needs 4 rows, fewer than 5 lines, so base 1 stays; highest fret 5
    // moves the base to the lowest pressed fret.
    return span.max - chordBaseFret + 1 < lineNum ? chordBaseFret : span.min;
}

int itemLineNum(FretSpan span) { return span.max - span.min + 1 >= 5 ? 6 : 5; }

ItemBarre itemBarre(const std::vector<int>& fingerArr) {
    // Counts of every finger but the thumb, in order of first appearance.
    std::vector<std::pair<int, int>> counts;
    int lastRepeated = -1;
    for (int f : fingerArr) {
        if (f == 0) continue;
        auto it = std::find_if(counts.begin(), counts.end(), [f](const auto& c) { return c.first == f; });
        if (it == counts.end()) counts.emplace_back(f, 1);
        else {
            ++it->second;
            lastRepeated = f;
        }
    }
    ItemBarre barre;
    if (lastRepeated != -1) {
        barre.finger = lastRepeated;
        barre.count = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == lastRepeated; })
                          ->second;
    }
    // Only a strictly larger count replaces the finger that repeated last, so that one wins ties:
    // {1, 1, 2, 2} yields finger 2, {1, 1, 1, 2, 2} yields finger 1.
    for (const auto& [finger, count] : counts)
        if (count > barre.count) barre = {finger, count, -1, -1};
    if (!barre.present()) return barre;
    for (std::size_t i = 0; i < fingerArr.size(); ++i)
        if (fingerArr[i] == barre.finger) {
            if (barre.firstString < 0) barre.firstString = static_cast<int>(i);
            barre.lastString = static_cast<int>(i);
        }
    return barre;
}

} // namespace pellomar::chordrules
