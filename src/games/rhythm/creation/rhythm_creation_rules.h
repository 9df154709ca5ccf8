// The rules of the rhythm-creation game as plain functions: its game data, the grid a time signature makes, the
// timing of the sweep and the metronome, the names that tie cells to instruments and animals, and what is shown.
#pragma once

#include "game_kit/base/game_result.h"

#include <optional>
#include <string>
#include <vector>

namespace pellomar::creation {

/// The percussion instruments, in the order their names are given.
enum class InstrumentType { Bell = 0, Guiro, Triangle, Castanet, HandDrum, EggShaker, TwinToneBlock, Candy };
inline constexpr int kInstrumentCount = 8;

const char* instrumentName(InstrumentType type);
/// The instrument of an exact, case-sensitive name.
std::optional<InstrumentType> instrumentOf(const std::string& name);

struct TimeSignData {
    int fenzi = 0; // beats a measure
    int fenmu = 0; // the note value of a beat
};
/// "4/4", "6/8": two decimal integers joined by "/"; none for anything else.
std::optional<TimeSignData> parseTimeSign(const std::string& text);

struct InstrumentList {
    std::string instrument;
    int note = 0; // the note-value mark: 2, 8, 16, −4, 0 none
    std::string id;
};

struct RhythmCreation_MonoJson {
    float speedMin = 0, speedMax = 0, speedDefault = 0;
    std::string timeSign;
    float countdown = 0;
    std::vector<InstrumentList> instrumentList;
    TimeSignData timeSignData;
};

/// Reads the material of the game data (element 0 of "game_data", then of its "material_data"); numbers given for
/// text fields are taken as their decimal text.
RhythmCreation_MonoJson readMonoData(const std::string& json);
/// Why the data cannot be played (an unknown instrument, a malformed metre, bad speeds), or empty when it can.
std::string dataProblem(const RhythmCreation_MonoJson& data);

/// Columns of one sixteenth each: per beat, and in the measure.
int columnsPerBeat(const TimeSignData& sign);
int columnCount(const TimeSignData& sign);
/// Seconds a column lasts at a speed, and a whole pass of the sweep.
float tickPeriod(const TimeSignData& sign, float speed);
float sweepPeriod(const TimeSignData& sign, float speed);

/// Beats alternate between plain columns and columns with coloured cells, starting plain.
bool plainColumn(int column, int perBeat);

/// A filled cell is named by the palette position of its instrument, "_" and the instrument: "2_Guiro".
std::string cellName(int palettePosition, const std::string& instrument);
struct CellName {
    std::string position;
    std::string instrument;
};
/// The two parts of a filled cell's name; none without "_".
std::optional<CellName> splitCellName(const std::string& name);
/// The animal that plays the instruments of a palette position: 1 fox, 2 rabbit, 3 raccoon, 0 none.
int animalOfPosition(const std::string& position);

/// "01:15" for 75 seconds.
std::string clockText(int seconds);
/// The speed, rounded, in at least two digits: 7.4 "07", 120 "120".
std::string speedText(float speed);
/// The slider's value for a speed, and the speed for a value.
float sliderValue(float speed, float speedMin, float speedMax);
float speedAt(float value, float speedMin, float speedMax);
/// The report's record: {"countdown":75}, the length in its shortest form.
std::string resultRecord(float countdown);
/// What the end card says of a run with `placed` cells holding an instrument when the clock ran out: nothing in a
/// rhythm the child made up is right or wrong, so a grid with something on it is finished, with no stars and no
/// praise; an empty grid made no music, and the card asks the child to put an instrument on it.
GameVerdict endVerdict(int placed);

} // namespace pellomar::creation
