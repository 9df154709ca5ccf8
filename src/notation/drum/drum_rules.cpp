/*
 * Answers the panel's display questions from fixed tables and plain arithmetic; nothing is stored,
 * so the functions can be called in any order, and a value outside a table yields nullopt.
 */
#include "notation/drum/drum_rules.h"

namespace pellomar::drum {

std::optional<DrumHead> drumHead(int pitch) {
    switch (pitch) {
    case 35: return DrumHead{Foot::Elephant, 1, 1};
    case 38: return DrumHead{Foot::Zebra, 1, 1};
    case 41: return DrumHead{Foot::Elephant, 0, 0};
    case 43: return DrumHead{Foot::Star, 1, 1};
    case 45: return DrumHead{Foot::Star, 0, 0};
    case 47: return DrumHead{Foot::Zebra, 0, 0};
    default: return std::nullopt;
    }
}

// Only exact powers of two up to 16 match: 8 gives 3, while 3 or 32 gives nullopt.
std::optional<int> noteValueIndex(int duration) {
    switch (duration) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    default: return std::nullopt;
    }
}

std::optional<int> feedbackPicture(int status) {
    switch (status) {
    case 0: return 3;
    case 1:
    case 2: return 1;
    case 3:
    case 4: return 2;
    case 5: return 0;
    default: return std::nullopt;
    }
}

float feedbackRise(bool strokeOrArpeggio, int notes) {
    if (!strokeOrArpeggio) return 100;
    // Half the chord's height plus the plain rise: three notes give (70 * 2 + 40) * 0.5 + 100 =
    // 190.
    return (kSpaceHeight * static_cast<float>(notes - 1) + 40) * 0.5f + 100;
}

glm::vec2 drumBackSize(float height) { return {height * 0.33238637f, height * 0.47727272f}; }
glm::vec2 glowSize(float height) { return {height * 0.63352275f, height * 0.63352275f}; }

float staffLineY(int i) { return kSpaceHeight - kSpaceHeight * static_cast<float>(i); }

bool runIsOver(float displacement, float lastOffset, float lastWidth) {
    // With a last beat at 1000 and 120 wide, the run is over once displacement passes 1584.
    return displacement - lastOffset - kCursorOffset > lastWidth;
}

} // namespace pellomar::drum
