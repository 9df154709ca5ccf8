/*
 * Works out staff positions from plain numbers, without nodes or stored state, so the drawers can
 * ask in any order.
 */
#include "notation/birdstaff/bird_staff_rules.h"

#include <algorithm>

namespace pellomar::birdstaff {

namespace {
/// The top staff line's place; ledger lines above start one line higher.
constexpr int kTopLine = 8;
} // namespace

std::vector<int> ledgerPlacesAbove(int maxPositionIndex) {
    std::vector<int> out;
    // Lines lie on even places, so a top note at 11 gets the line at 10, and one at 9 gets none.
    for (int k = kTopLine + 2; k <= maxPositionIndex; k += 2) out.push_back(k);
    return out;
}

std::vector<int> ledgerPlacesBelow(int minPositionIndex) {
    std::vector<int> out;
    for (int k = -2; k >= minPositionIndex; k -= 2) out.push_back(k);
    return out;
}

float barLineShift(int measureIndex, float baseNoteWidth, float previousBeatWidth) {
    if (measureIndex == 0) return 0;
    // With a base width of 30, a beat 100 wide gives min(30, 40), a shift of -30; one 50 wide
    // gives -15.
    return -std::min(baseNoteWidth, (previousBeatWidth - 20) / 2);
}

bool drawsClef(int measureIndex, int previousClef, int clef) {
    if (measureIndex < 0) return false;
    return measureIndex == 0 || previousClef != clef;
}

ClefPlace clefPlace(int clef, bool firstMeasure, float h, float gs) {
    ClefPlace place;
    switch (clef) {
    case 4: place = {ClefPicture::CClef, 2.5f * h, 0}; break;
    case 3: place = {ClefPicture::CClef, 2 * h, 0}; break;
    case 2: place = {ClefPicture::Bass, (4 * h + 22 * gs) / 2, 0}; break;
    default: place = {ClefPicture::Treble, (4 * h - 1.2f * h) / 2, 0}; break;
    }
    place.scale = (firstMeasure ? 1.3f : 1.2f) * gs;
    // Replaces the height for an opening clef of code 1 alone: with a space of 40 it is 75 instead
    // of 56. Other codes drawn as treble keep 56.
    if (firstMeasure && clef == 1) place.y = 2 * h - 5;
    return place;
}

int birdIndexOfRootName(const std::string& name) {
    // "ccNode-" is seven characters: the bird's digit follows.
    constexpr std::size_t kDigitAt = 7;
    if (name.size() <= kDigitAt || name.compare(0, kDigitAt, "ccNode-") != 0) return -1;
    const char c = name[kDigitAt];
    // One digit is read, so this tells birds 0 to 9 apart.
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

} // namespace pellomar::birdstaff
