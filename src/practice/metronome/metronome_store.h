#pragma once

#include "practice/metronome/beat_rules.h"
#include "practice/tuner/pitch_util.h"

namespace pellomar {

class Settings;

/// The metronome remembers tone, tempo, metre, light mode and tempo mode between runs.
MetronomeSettings loadMetronomeSettings(const Settings& settings);
void saveMetronomeSettings(Settings& settings, const MetronomeSettings& values);

/// The stored lists of special tunings, built-in ones when nothing is stored.
std::vector<TunerInfo> storedSpecialTunings(const Settings& settings, bool ukulele);

} // namespace pellomar
