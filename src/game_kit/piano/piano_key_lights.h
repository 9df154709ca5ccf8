// What a screen needs of a piano keyboard to show notes on it: light a key, clear it, clear all. The on-screen
// keyboard is one; screens that only show notes hold this and not the keyboard.
#pragma once

namespace pellomar {

class PianoKeyLights {
public:
    virtual ~PianoKeyLights() = default;
    /// Lights the key of a MIDI pitch; pitches of no key are ignored.
    virtual void OnLightKeyForPitch(int pitch) = 0;
    /// Gives the key of a pitch its plain colour again.
    virtual void OnClearLightKey(int pitch) = 0;
    /// Every key plain.
    virtual void ResetKeyboeardStatus() = 0;
};

} // namespace pellomar
