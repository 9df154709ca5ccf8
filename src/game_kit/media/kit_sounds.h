// The kit's sounds for what a child does in time with music: a drum's strike as a tap lands, and the knock of each
// number of a count-in. Games whose templates carry no clips of their own play these, so that every strike and every
// count-in is heard the same way across the games.
#pragma once

namespace pellomar::KitSounds {

/// A drum's strike (packaged "mp3/touch.mp3").
inline constexpr const char* kStrike = "mp3/touch.mp3";
/// One number of a count-in (packaged "mp3/CountDown/tick.mp3"), as the kit's count-down panel knocks it.
inline constexpr const char* kCountIn = "mp3/CountDown/tick.mp3";

/// Plays a packaged kit sound once, over whatever else is playing.
void play(const char* sound);

} // namespace pellomar::KitSounds
