/*
 * Copies metronome settings between a MetronomeSettings value and the key-value Settings store,
 * and reads the stored tuning lists. Loading and saving use the same six keys, so renaming a key
 * on one side alone would make that setting fall back to its default.
 */
#include "practice/metronome/metronome_store.h"

#include "platform/io/settings.h"

namespace pellomar {

MetronomeSettings loadMetronomeSettings(const Settings& settings) {
    const MetronomeSettings d;
    MetronomeSettings s;
    s.tone = settings.getInt("last_tone", d.tone);
    s.tempo = settings.getInt("last_tempo", d.tempo);
    s.numerator = settings.getInt("last_numerator", d.numerator);
    s.denominator = settings.getInt("last_denominator", d.denominator);
    s.blinking = settings.getInt("blinking_mode", d.blinking);
    // Only a stored 1 turns this on; a missing key or another number, such as 2, reads as false.
    s.quarterNoteMode = settings.getInt("base_quarternote", 0) == 1;
    // A damaged or hand-edited file must not start a metronome that never ends a step.
    return s.sanitised();
}

void saveMetronomeSettings(Settings& settings, const MetronomeSettings& values) {
    settings.setInt("last_tone", values.tone);
    settings.setInt("last_tempo", values.tempo);
    settings.setInt("last_numerator", values.numerator);
    settings.setInt("last_denominator", values.denominator);
    settings.setInt("blinking_mode", values.blinking);
    settings.setInt("base_quarternote", values.quarterNoteMode ? 1 : 0);
}

std::vector<TunerInfo> storedSpecialTunings(const Settings& settings, bool ukulele) {
    return specialTuningsOrDefault(settings.getString(ukulele ? "ukuleleTunerJson" : "guitarTunerJson"), ukulele);
}

} // namespace pellomar
