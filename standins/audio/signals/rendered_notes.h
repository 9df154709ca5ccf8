// Notes the build renders from General MIDI sound fonts other than the tests' own (tools/test-notes): guitars and
// voices whose samples the hearing code was never tuned on.
#pragma once

#include "test_signals.h"

#include <string>
#include <vector>

namespace pellomar::testsignals {

struct RenderedNote {
    // "guitar", "voice", "steel-e2", "flute-a4", "off-key", "held-choir", "piano", "sung", "tigers", "tigers-high" or
    // "run"
    std::string material;
    std::string font;     // "musescore", "csound", "fluid", and for the takes "timgm"
    int pitch = 0, velocity = 0, program = 0;
    double vibratoCents = 0;
    double offCents = 0; // sung off its key `pitch` by this much
    double onset = 0, length = 0; // within `sound`: the note sounds from `onset` for `length` seconds
    std::vector<float> sound;     // mono, at the rate asked for, from a little before the onset to after the release
};

/// The fonts the build renders with.
std::vector<std::string> renderedFonts();
/// The fonts the build renders the takes with ("piano", "sung", "tigers", "tigers-high", "held-choir", "run"): those
/// above, and the one the app plays its own music with, whose choir swells and sinks by more than 10 dB as it holds a
/// note.
std::vector<std::string> renderedTakeFonts();

/// The notes of one material in one font, read from `folder` (the build's test-notes folder); empty when the build
/// did not render them.
std::vector<RenderedNote> renderedNotes(const std::string& folder, const std::string& material, const std::string& font,
                                        int rate = kMicRate);

/// A material rendered as one performance of notes close together ("piano"): the whole sound, from the start of the
/// file, and its notes with their onsets in it (their own `sound` left empty); empty when the build did not render it.
struct RenderedTake {
    std::vector<float> sound;
    std::vector<RenderedNote> notes;
};
RenderedTake renderedTake(const std::string& folder, const std::string& material, const std::string& font,
                          int rate = kMicRate);

} // namespace pellomar::testsignals
