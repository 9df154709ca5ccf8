// The live-classroom test page's rules as plain functions: the tuner-tip dispatch, the student room's parameters and
// the small self-checks' arithmetic.
#pragma once

#include "practice/tuner/tuning_core.h"

#include <optional>
#include <string>
#include <vector>

namespace pellomar::devscenes {

/// The tune's state is the tuner's own; the page numbers its tips its own way: the tuner's, without its opening tip.
using TuneState = pellomar::TuneState;
enum class TuneTipsState {
    None = -1,
    Correct,
    Lower,
    Highter,
    LowerCarryOn,
    LowerWrong,
    LowerTooHight,
    HighterCarryOn,
    HighterWrong,
    HightTooLow,
    LowerWrongWrong,
    LowerCarryOnAudio,
    HightWrongWrong,
    HightCarryOnAudio
};
/// Why a user left a live channel.
enum class USER_OFFLINE_REASON { QUIT = 0, DROPPED = 1, BECOME_AUDIENCE = 2 };

/// The tip for a frequency offset after the previous ones; writes the offset, its state and the tip back. `log`
/// gets the line each step says.
TuneTipsState dispatchTunePath(int freOff, float& lastFreOff, TuneState& lastTs, TuneTipsState& lastTTs,
                               std::vector<std::string>* log = nullptr);

/// Typed text that may go into a room's parameter text: "&" and "=" would add or change parameters.
bool spliceable(const std::string& typed);
/// The student room's parameter text for the loading scene: lesson "580" when none is typed.
std::string studentRoomParams(const std::string& lesson, const std::string& uid, const std::string& channel,
                              const std::string& profileVideo);
/// The lesson preview's parameter text; none for an empty lesson id.
std::optional<std::string> previewParams(const std::string& lesson);

/// The kalimba's key numbers from the middle out (10 keys: 10 8 6 4 2 1 3 5 7 9) and their labels, the number
/// mod `interval` (the interval itself for 0) followed by a dot an octave.
std::vector<int> kalimbaNumbers(int keys);
std::vector<std::string> kalimbaLabels(int keys, int interval);
/// "{1,2,3}"; "{}" for none.
std::string list2String(const std::vector<int>& values);
/// Ascending, each value after a blank.
std::string sortedText(std::vector<int> values);
/// Five rows of ten (row k holds k, 10 + k ... 90 + k), each raised by the offsets of the rows before it.
std::vector<int> joinedRows();
/// The fourteen old slots moved to the new layout: slots 0 to 9 from 0, 4, 2, 5, 10, 7, 5, 8, 12, 2; 10 to 13 zero.
std::vector<int> relaidSlots(const std::vector<int>& old);

} // namespace pellomar::devscenes
