// How full a microphone meter shows for a volume the audio engine reports. The engine's levels are negative dB:
// -40 to -10 on Android and 80 lower elsewhere. Most meters fill as the child gets louder; some pictures are a
// cover drawn away by the voice, and fill as the room gets quieter.
#pragma once

namespace pellomar {

enum class MeterFullAt { Loud, Quiet };

/// 0 to 1 over the platform's span; a level outside it reads as the nearer end, and one that is not a number as
/// silence.
float microphoneMeterFill(float volumeDb, bool android, MeterFullAt full = MeterFullAt::Loud);

} // namespace pellomar
