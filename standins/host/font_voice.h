// The notes a scenario hears, sounded by a General MIDI sound font instead of the built-in tones: what a child at the
// microphone sounds like to hearing code that was never tuned on those samples.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/program/devices.h"

#include <string>

namespace pellomar::standin {

/// The General MIDI instruments the timbres sound as: a choir's "ah" sings, a piano plays, a steel-string guitar
/// is plucked and a nylon-string guitar strummed.
int fontProgram(Timbre timbre, bool strummed);

/// A voice that renders each `hear` from `soundFont` at the microphone's rate, with white room noise 60 dB under
/// full scale. Each note sounds for its length and then rings out as its sample does, over the rests and notes that
/// follow, until the sound the scenario gave ends. Nothing when the font cannot be read.
NoteVoice soundFontVoice(const std::string& soundFont);

} // namespace pellomar::standin
