// Picture-note games show each note as a picture that says what to play: the black-key group (as a face, or as a
// note value) or, for a white key, the scale degree and note value, drawn for the left or the right hand. The
// pictures are named by one scheme, and small markers on a picture tell which keys of the group to press. The
// games differ only in a few words and numbers, so each game gives its table (`PictureWords`, `MarkerTable`).
#pragma once

#include "game_kit/pictures/key_groups.h"

#include <glm/vec2.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pellomar {

/// How a game draws black-key groups: faces (laughing, crying) or note values (minim, crotchet). A game's picture
/// type 2 means note values; every other type means faces.
enum class PictureLook { Faces, NoteValues };
inline PictureLook pictureLookOf(int pictureType) { return pictureType == 2 ? PictureLook::NoteValues : PictureLook::Faces; }

/// What the choice needs of a beat.
struct PictureBeat {
    bool hasNotes = false;
    /// The first note is a ghost note: the left hand plays it.
    bool ghost = false;
    bool rest = false;
    /// 1 whole, 2 half, 4 quarter.
    int duration = 4;
    /// The first note's scale degree in numbered notation, 1 to 7.
    int degree = 0;
    int keyGroupType = kNotAGroup;
};

/// The pictures of one beat, by sprite name: `right` once answered, `wrong` on a wrong answer, `start` before.
struct PictureNames {
    std::string right, wrong, start;
    bool operator==(const PictureNames&) const = default;
};

/// The words a game's face pictures use for a wrong answer ("Error" or "Cry").
struct PictureWords {
    const char* wrongFace = "Error";
};

/// The hand of a beat: 1 right, 0 left; a beat without notes keeps `previous`.
int handOf(const PictureBeat& beat, int previous);
/// The pictures of `beat`, or none when the scheme has none for it (a rest drawn as note values, a degree outside 1
/// to 7, another duration): the game then keeps the pictures it showed before.
std::optional<PictureNames> choosePictures(const PictureBeat& beat, PictureLook look, const PictureWords& words = {});
/// The words of the scheme, for making sprite sets: "Crotchet", "Minim", "Whole" for 4, 2, 1 (else empty), and
/// "Do" ... "Si" for 1 to 7 (else empty).
const char* durationWord(int duration);
const char* degreeWord(int degree);
/// Every picture name the scheme makes, for a game's look: faces with the given words, note values, degrees.
std::vector<std::string> allPictureNames(const PictureWords& words = {});

/// Where a game puts its markers: the first marker's x, the step per key position, and y.
struct MarkerPlace {
    float x = 0, step = 0, y = 0;
};
enum class HandIs { Any, Right, Left };
enum class DurationIs { Any, Whole, NotWhole, Minim, NotMinim };
/// One row of a game's marker table; the first row that fits a picture decides.
struct MarkerRow {
    int keyGroupType = kNotAGroup;
    std::optional<PictureLook> look; // none: any look
    HandIs hand = HandIs::Any;
    DurationIs duration = DurationIs::Any;
    MarkerPlace place;
};
struct MarkerTable {
    std::span<const MarkerRow> rows;
    /// Marker sizes: on white-key pictures, on note-value pictures, on faces.
    glm::vec2 whiteSize, noteValueSize, faceSize;
};

/// One marker to draw on a picture: the sprite set's sprite name, its place and size.
struct Marker {
    std::string sprite;
    glm::vec2 position{0};
    glm::vec2 size{0};
};

/// What the markers of a picture show: the keys' group positions, or, when `fingers` are given (a game that shows
/// fingers on note-value pictures), a list one shorter than the fingers in which only entry `column` takes its
/// finger (unless -2, no finger) and the rest are 0.
std::vector<int> markerDigits(const KeyData& keys, const std::vector<int>* fingers, int column);
/// The markers of a picture: one for a white key, one per digit for a group, none when there is no digit. Digit v
/// shows `number_`(v + 1) for 0 to 3 and `number_5` above (`black_number_` on white keys); faces always show
/// `number_3`.
std::vector<Marker> layoutMarkers(const MarkerTable& table, const KeyData& keys, std::span<const int> digits,
                                  PictureLook look, int hand, int duration);

} // namespace pellomar
