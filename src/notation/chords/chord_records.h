// The chord records that lessons, games and diagrams exchange, and the finger labels and colours both diagram
// drawers paint with. Arrays hold one element per string, the first string first: frets -1 muted, 0 open, n pressed
// at fret n; fingers 0 thumb, 1 to 4 the fingers, -1 none.
#pragma once

#include "lesson/model/lesson_tunings.h"
#include "notation/tablature/chord_node_infor.h"
#include "platform/base/color.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pellomar {

/// The fingers a diagram knows, by finger number.
inline constexpr int kDiagramFingers = 5;
inline constexpr std::array<const char*, kDiagramFingers> kFingerNames = {"T", "1", "2", "3", "4"};
inline const std::array<Color, kDiagramFingers> kFingerColors = {
    Color::rgb(0x4E5791), Color::rgb(0x9A2ABA), Color::rgb(0x00C6FF), Color::rgb(0xCE7424), Color::rgb(0xD94990)};
/// The dot of a pressed string whose finger the diagram does not know.
inline const Color kUnknownFingerColor{0.5f, 0.5f, 0.5f, 1};

inline bool knownFinger(int finger) { return finger >= 0 && finger < kDiagramFingers; }
/// The colour of a finger; grey for a number outside the hand.
inline Color fingerColor(int finger) {
    return knownFinger(finger) ? kFingerColors[static_cast<std::size_t>(finger)] : kUnknownFingerColor;
}
/// The label of a finger; empty for a number outside the hand.
inline std::string fingerName(int finger) {
    return knownFinger(finger) ? kFingerNames[static_cast<std::size_t>(finger)] : std::string();
}

/// The guitar's and the ukulele's string counts.
inline constexpr int kGuitarStrings = 6;
inline constexpr int kUkuleleStrings = 4;
/// The tuning lessons fall back on when they carry none (a ukulele's, first string first).
inline const std::vector<int> kDefaultChordTuning = {69, 64, 60, 67};

/// A diagram record of a lesson chord: name, base fret, frets and fingers widened.
ChordNodeInfor toNodeInfor(const ChordInfor& chord);
/// A lesson chord of a diagram record: frets and fingers narrowed (values outside a byte are clamped).
ChordInfor toChordInfor(const ChordNodeInfor& chord);

std::vector<int> widen(const std::vector<std::int8_t>& values);
std::vector<std::int8_t> narrow(const std::vector<int>& values);

} // namespace pellomar
