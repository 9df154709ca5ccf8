// Plain rules of the tablature practice page, apart from its nodes.
#pragma once

#include <string>
#include <vector>

namespace pellomar {

/// Minutes and seconds of a time, "mm:ss"; negative times are 0.
std::string minutesSeconds(float seconds);

/// The track list's options: the number counted from 1, "-" and the track's name.
std::vector<std::string> trackOptions(const std::vector<std::string>& names);

/// Whether the page offers the switch between the first two tracks: only with several tracks, and for a guitar or
/// ukulele only when the second track is one for that instrument (six strings or four).
/// `instrument` is the app's instrument (0 guitar, 1 ukulele, others).
bool offersTrackSwitch(int trackCount, int instrument, int secondTrackStrings);

/// What the listener dialog's choice makes of the page: the mode to switch to (or none) and whether the child's
/// playing is recognised.
struct ListenChoice {
    /// -1: the mode stays.
    int mode = -1;
    bool recognise = true;
};
/// `target` is the dialog's index (0 teacher, 1 student, 2 nobody), `currentMode` the page's `GameMode`.
ListenChoice listenChoice(int target, int currentMode);

} // namespace pellomar
