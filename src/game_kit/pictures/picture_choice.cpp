/*
 * Builds the sprite names and marker layout of a note picture from the beat's hand, group,
 * duration and degree. `choosePictures` joins the scheme's words into names, and `allPictureNames`
 * joins the same words in the same order to list them ahead, so a change to the scheme must be
 * made in both. `markerDigits` gives the digits that `layoutMarkers` turns into sprites and
 * places, using the first table row that `fits` accepts. No state is held here; the previous hand
 * comes in as an argument.
 */
#include "game_kit/pictures/picture_choice.h"

#include <array>

namespace pellomar {

namespace {
// A beat without notes is named "left", whatever hand `handOf` carries over for it.
const char* side(const PictureBeat& beat) { return beat.hasNotes && !beat.ghost ? "right" : "left"; }
// Anything but a three reads as "Two", so the caller checks for a group first.
const char* groupWord(int type) { return type == kThreeBlackKeys ? "Three" : "Two"; }

bool fits(const MarkerRow& row, int type, PictureLook look, int hand, int duration) {
    if (row.keyGroupType != type) return false;
    if (row.look && *row.look != look) return false;
    // Hand 1 is right; any other value counts as left.
    if (row.hand == HandIs::Right && hand != 1) return false;
    if (row.hand == HandIs::Left && hand == 1) return false;
    switch (row.duration) {
    case DurationIs::Any: return true;
    case DurationIs::Whole: return duration == 1;
    case DurationIs::NotWhole: return duration != 1;
    case DurationIs::Minim: return duration == 2;
    case DurationIs::NotMinim: return duration != 2;
    }
    return true;
}
} // namespace

int handOf(const PictureBeat& beat, int previous) {
    if (!beat.hasNotes) return previous;
    return beat.ghost ? 0 : 1;
}

const char* durationWord(int duration) {
    switch (duration) {
    case 4: return "Crotchet";
    case 2: return "Minim";
    case 1: return "Whole";
    default: return "";
    }
}

const char* degreeWord(int degree) {
    static constexpr std::array<const char*, 7> words = {"Do", "Re", "Mi", "Fa", "Soul", "La", "Si"};
    return degree >= 1 && degree <= 7 ? words[static_cast<std::size_t>(degree - 1)] : "";
}

std::optional<PictureNames> choosePictures(const PictureBeat& beat, PictureLook look, const PictureWords& words) {
    const std::string h = side(beat);
    if (beat.keyGroupType == kTwoBlackKeys || beat.keyGroupType == kThreeBlackKeys) {
        const std::string g = groupWord(beat.keyGroupType);
        // Faces come before the rest check, so a rest in a group still gets its face pictures, and
        // the duration plays no part.
        if (look == PictureLook::Faces)
            return PictureNames{h + g + "LaughSprite", h + g + words.wrongFace + "Sprite", h + g + "CrySprite"};
        if (beat.rest) return std::nullopt;
        const std::string value = beat.duration == 2 ? "Minim" : "Crotchet";
        // A left-hand half note on a three gives "leftThreeMinimSprite", and
        // "leftErrorThreeMinimSprite" when wrong.
        const std::string right = h + g + value + "Sprite";
        return PictureNames{right, h + "Error" + g + value + "Sprite", right};
    }
    if (beat.rest) return std::nullopt;
    // The pictures go down to the crotchet: a quicker note shows its own note as a crotchet, not the picture of the
    // note before it.
    const int drawnAs = beat.duration > 4 ? 4 : beat.duration;
    // For the right hand, duration 8 and degree 5 give "rightCrotchetSoulSprite". Duration 3 has
    // no word, so there is no picture.
    const std::string value = durationWord(drawnAs), degree = degreeWord(beat.degree);
    if (value.empty() || degree.empty()) return std::nullopt;
    const std::string right = h + value + degree + "Sprite";
    return PictureNames{right, h + "Error" + value + degree + "Sprite", right};
}

std::vector<std::string> allPictureNames(const PictureWords& words) {
    std::vector<std::string> names;
    for (const char* h : {"left", "right"}) {
        for (const char* g : {"Two", "Three"}) {
            for (const char* mood : {"Laugh", "Cry"}) names.push_back(std::string(h) + g + mood + "Sprite");
            // "Cry" is already listed among the moods, so it is not added twice. The names come to
            // 112 with "Error" and 108 with "Cry". The comparison needs a `std::string`, as two
            // `const char*` would compare addresses.
            if (std::string(words.wrongFace) != "Cry") names.push_back(std::string(h) + g + words.wrongFace + "Sprite");
            for (const char* value : {"Minim", "Crotchet"}) {
                names.push_back(std::string(h) + g + value + "Sprite");
                names.push_back(std::string(h) + "Error" + g + value + "Sprite");
            }
        }
        for (int duration : {4, 2, 1})
            for (int degree = 1; degree <= 7; ++degree) {
                names.push_back(std::string(h) + durationWord(duration) + degreeWord(degree) + "Sprite");
                names.push_back(std::string(h) + "Error" + durationWord(duration) + degreeWord(degree) + "Sprite");
            }
    }
    return names;
}

std::vector<int> markerDigits(const KeyData& keys, const std::vector<int>* fingers, int column) {
    if (!fingers || fingers->empty()) return keys.keyGroupKeyPositionArr;
    // The list is known not to be empty here, so the subtraction cannot wrap. Fingers {2, 1, 3, 0}
    // with column 1 give {0, 1, 0}; a single finger gives no digits, and so no markers.
    std::vector<int> digits(fingers->size() - 1, 0);
    if (column >= 0 && static_cast<std::size_t>(column) < digits.size()) {
        const int finger = (*fingers)[static_cast<std::size_t>(column)];
        if (finger != -2) digits[static_cast<std::size_t>(column)] = finger;
    }
    return digits;
}

std::vector<Marker> layoutMarkers(const MarkerTable& table, const KeyData& keys, std::span<const int> digits,
                                  PictureLook look, int hand, int duration) {
    std::vector<Marker> markers;
    if (digits.empty()) return markers;
    const int type = keys.keyGroupType;
    const MarkerRow* row = nullptr;
    // Row order matters: a row with "any" conditions must stand after the narrower rows of its
    // type, or it hides them.
    for (const MarkerRow& r : table.rows)
        if (fits(r, type, look, hand, duration)) {
            row = &r;
            break;
        }
    if (!row) return markers;
    const bool white = type == kNotAGroup;
    // A white key gets one marker however many digits come in.
    const std::size_t count = white ? 1 : digits.size();
    const glm::vec2 size = white ? table.whiteSize : look == PictureLook::NoteValues ? table.noteValueSize : table.faceSize;
    for (std::size_t k = 0; k < count; ++k) {
        const int v = digits[k];
        // Outside faces, digit 0 shows 1 and digit 3 shows 4; a negative digit shows 5, as do
        // those above 3.
        const int shown = look == PictureLook::Faces ? 3 : v >= 0 && v <= 3 ? v + 1 : 5;
        // The place follows the key's position in its group, not its order in the list: with x 10
        // and step 20, position 2 lands at 50 even for the first digit.
        const int position = !white && k < keys.keyGroupKeyPositionArr.size() ? keys.keyGroupKeyPositionArr[k] : 0;
        const char* family = white && look == PictureLook::NoteValues ? "black_number_" : "number_";
        markers.push_back({family + std::to_string(shown),
                           {row->place.x + row->place.step * static_cast<float>(position), row->place.y}, size});
    }
    return markers;
}

} // namespace pellomar
