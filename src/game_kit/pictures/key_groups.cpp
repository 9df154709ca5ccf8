/*
 * Sorts MIDI pitches into black-key groups and judges whether a heard frequency answers them.
 * `classifyKeys` tries the pair table and then the three table through `findInTable`, which
 * `groupBase` also uses to get back to a group's first key. For listening, `heardAnswers` splits a
 * chord into single keys, `heardKeyMatches` classifies them, and `blackKeyHeard` compares the
 * frequency with that position through the octaves. Nothing is kept between calls.
 */
#include "game_kit/pictures/key_groups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace pellomar {

namespace {

struct Found {
    int tableIndex = -1;
    int position = 0;
};

/// Halving search over the group starts: `pitch` is found at the group whose start lies at most `span` below it on
/// an even step.
std::optional<Found> findInTable(const std::array<int, 7>& table, int span, int pitch) {
    // With the three table and span 4, pitch 46 is tried against 66 (offset −20), then 42 (offset
    // 4), giving index 1, position 2. Pitch 43 has the odd offset 1 from 42, and the search runs
    // out. The table must stay ascending.
    int low = 0, high = static_cast<int>(table.size()) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int offset = pitch - table[static_cast<std::size_t>(middle)];
        if (offset >= 0 && offset <= span && offset % 2 == 0) return Found{middle, offset / 2};
        if (offset < 0) high = middle - 1;
        else low = middle + 1;
    }
    return std::nullopt;
}

bool classifyAs(std::span<const int> keys, const std::array<int, 7>& table, int span, KeyData& out) {
    // An attempt that fails midway leaves the keys it had accepted in `out`, so each attempt
    // starts by clearing both lists.
    out.keyPostionArr.clear();
    out.keyGroupKeyPositionArr.clear();
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto found = findInTable(table, span, keys[k]);
        if (!found) return false;
        if (found->position > 0 && k > 0) {
            const int step = std::abs(keys[k] - keys[k - 1]);
            if (step != 2 && !(span == 4 && step == 4)) return false;
        }
        out.keyPostionArr.push_back(keys[k]);
        out.keyGroupKeyPositionArr.push_back(found->position);
        out.keyGroup = found->tableIndex;
    }
    return true;
}

} // namespace

KeyData classifyKeys(std::span<const int> keys) {
    KeyData data;
    data.keyNum = static_cast<int>(keys.size());
    if (keys.empty()) return data;
    // The tables share no pitch, so trying pairs first cannot hide a three.
    if (classifyAs(keys, twoBlackKeyArr, 2, data)) {
        data.keyGroupType = kTwoBlackKeys;
    } else if (classifyAs(keys, threeBlackKeyArr, 4, data)) {
        data.keyGroupType = kThreeBlackKeys;
    } else {
        data.keyPostionArr.clear();
        data.keyGroupKeyPositionArr.clear();
        data.keyGroup = -1;
    }
    return data;
}

int GetKeyType(const std::vector<int>* keys, int index, std::vector<KeyData>& keyDatasArr) {
    if (!keys) return kNotAGroup;
    KeyData data = classifyKeys(*keys);
    const int type = data.keyGroupType;
    // `type` is copied out before `data` is moved. An empty key list, unlike a null one, is still
    // stored, as no group.
    if (index >= 0 && static_cast<std::size_t>(index) < keyDatasArr.size())
        keyDatasArr[static_cast<std::size_t>(index)] = std::move(data);
    return type;
}

int groupBase(int type, int pitch) {
    if (type == kTwoBlackKeys) {
        if (auto f = findInTable(twoBlackKeyArr, 2, pitch)) return twoBlackKeyArr[static_cast<std::size_t>(f->tableIndex)];
    } else if (type == kThreeBlackKeys) {
        if (auto f = findInTable(threeBlackKeyArr, 4, pitch))
            return threeBlackKeyArr[static_cast<std::size_t>(f->tableIndex)];
    }
    return -1;
}

std::vector<int> groupKeys(int type, int base) {
    std::vector<int> keys;
    if (base < 0 || (type != kTwoBlackKeys && type != kThreeBlackKeys)) return keys;
    // The type code is also the number of keys: type 3 from base 42 gives 42, 44, 46.
    for (int k = 0; k < type; ++k) keys.push_back(base + 2 * k);
    return keys;
}

float pitchFrequency(int pitch) {
    // The division must be in floating point, or pitches within an octave would share a frequency.
    // Pitch 69 gives 440 Hz, 81 gives 880 Hz.
    return static_cast<float>(440.0 * std::pow(2.0, static_cast<double>(static_cast<float>(pitch - 69) / 12.0f)));
}

bool blackKeyHeard(int type, int position, float fre) {
    if ((type != kTwoBlackKeys && type != kThreeBlackKeys) || !(fre > 0)) return false;
    // Half a semitone as a ratio of frequencies: where the sound lies as near the next key.
    const float halfSemitone = std::pow(2.0f, 1.0f / 24.0f);
    const auto& table = type == kTwoBlackKeys ? twoBlackKeyArr : threeBlackKeyArr;
    for (int start : table) {
        const float key = pitchFrequency(start + 2 * position);
        // Low down the ratio is the tighter limit, about 1 Hz around pitch 25 (34.6 Hz). At pitch
        // 73 (554.4 Hz) half a semitone is about 16 Hz, so the 14 Hz limit decides.
        if (std::abs(key - fre) < kKeyMatchHz && fre < key * halfSemitone && fre > key / halfSemitone) return true;
    }
    return false;
}

bool heardKeyMatches(std::span<const int> expected, float fre) {
    if (expected.empty()) return false;
    const KeyData data = classifyKeys(expected);
    if (data.keyGroupType == kNotAGroup || data.keyGroupKeyPositionArr.empty())
        return std::abs(pitchFrequency(expected[0]) - fre) < kKeyMatchHz;
    return blackKeyHeard(data.keyGroupType, data.keyGroupKeyPositionArr.front(), fre);
}

bool heardAnswers(std::span<const int> expected, float fre) {
    if (expected.size() < 2) return heardKeyMatches(expected, fre);
    // Each key goes alone, since `heardKeyMatches` looks only at the first key of what it is
    // given.
    return std::any_of(expected.begin(), expected.end(),
                       [&](int key) { return heardKeyMatches(std::span<const int>(&key, 1), fre); });
}

} // namespace pellomar
