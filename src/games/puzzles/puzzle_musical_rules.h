// The instrument assembly game as plain data and plain functions: the instrument a material names, the symbol and
// the colour of a note's cell, the count-down's text, where scattered pieces land, when a drop places a piece, and
// the record.
#pragma once

#include "platform/base/color.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

/// The instruments the game builds, by the numbers hosts know them by.
enum class InstrumentPresentID { Piano_ID = 2, Xylophone_ID = 13, Guitar_ID = 25 };

namespace assembly {

/// The instrument a material's "instrucment" names: its first letter upper-cased, "_ID" added, then looked up
/// among the member names as they are written. None for a name that is no member ("PIANO", "drum", "").
std::optional<InstrumentPresentID> instrumentNamed(const std::string& instrucment);
/// The member name without "_ID": "Piano", "Xylophone", "Guitar".
std::string nameOf(InstrumentPresentID id);

/// What a note's cell shows: numbered notation for the guitar and the xylophone, the pitch itself on the piano;
/// none for a pitch the instrument has no symbol for.
std::optional<std::string> GetMusicalSymbol(InstrumentPresentID id, int pitch);
/// A cell's colour: the piece's colour on the piano and the xylophone ("#" and six hexadecimal digits; white when
/// it is none), cyan on the guitar.
Color GetMusicalPitchItemColor(InstrumentPresentID id, const std::string& htmlColor);
/// Whether dark text reads better on the colour: its weighted brightness at least 192 of 255.
bool IsLightColor(Color colour);

/// The whole seconds left at progress t (0 to 1) of a count-down of `countDown` seconds.
int remainingTime(float t, int countDown);
/// Minutes and seconds, "01:15".
std::string countDownText(int remaining);

/// A piece's scattered place: x between 10 % and 90 % of the design width, y in the tray band; `draw(lo, hi)` gives
/// a value in [lo, hi].
struct Scatter {
    float x = 0, y = 0, angle = 0;
};
Scatter scatterPlace(const std::function<float(float, float)>& draw);
/// The same band shared among `count` pieces so that they do not land in a heap: the band is cut into `count` lanes
/// across, the piece in `lane` lies near its lane's middle, and neighbouring lanes take turns low and high in the
/// band, so that every piece keeps a part of its own to be picked up by.
Scatter scatterPlace(const std::function<float(float, float)>& draw, int lane, int count);
/// Which lane each of `count` pieces takes: every lane once, in an order drawn by `draw`, so that the tray does not
/// line the pieces up in the order of their places.
std::vector<int> scatterLanes(int count, const std::function<float(float, float)>& draw);
/// Where a dropped piece falls back to, near where it was let go. A piece `width` by `height` that its turn would
/// leave reaching below the tray's bottom edge, the screen's, lies higher in the band by as much, whole on the screen.
Scatter fallBack(float x, float screenWidth, const std::function<float(float, float)>& draw, float width = 0,
                 float height = 0);
/// How far a piece `width` by `height`, turned by `angle` degrees about its middle, reaches below its middle.
float reachBelow(float width, float height, float angle);

/// A drop places the piece when it is no farther than this from its slot, in world units.
inline constexpr float kPlaceDistance = 1.0f;
inline bool placedAt(float distance) { return distance <= kPlaceDistance; }

/// A note of the song: its pitch and how long it lasts, in seconds.
struct SongNote {
    int pitch = 0;
    float beatTime = 0;
};
/// The song's panel: a cell for each note that has a piece of its pitch, in order, each waiting its own note's beat
/// before the next plays; the notes with no piece are skipped and listed, and the rest go on.
struct SongCells {
    std::vector<SongNote> cells;
    std::vector<SongNote> skipped;
};
SongCells songCells(const std::vector<SongNote>& notes, const std::function<bool(int pitch)>& hasPiece);

/// A number as the record writes it: no trailing zeros ("12.5", "30").
std::string generalNumber(float value);
/// The record: "title", "trackNum", "totalTime" and "time_consumed", every value a text.
std::string resultJson(const std::string& title, int trackNum, float totalTime, int timeConsumed);

} // namespace assembly
} // namespace pellomar
