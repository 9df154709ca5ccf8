// Where a sung tone ends and the next begins, heard in the input volume one analysis hop at a time and in the steady
// pitches. A tone has ended when the volume falls under the game's end-of-tone level, or when the voice is let go: a
// sampled choir's release rings on through a short rest, 10-20 dB under the note it held and never under the
// end-of-tone level, yet a listener hears the note let go. What rings on in the rest is not sung: the next tone begins
// when the volume rises again, or when a steady pitch sounds that is not the one let go. A voice's own sway within a
// held note (a choir's beating voices dip by up to 6 dB for a moment) stays above the let-go line.
#pragma once

namespace pellomar {

class SungToneEnds {
public:
    /// How far, in dB, the volume (the mean power of the last `kSmoothHops`) falls under the highest the tone held
    /// before the voice counts as let go, and how far it then rises over the lowest of the rest as a new tone begins.
    static constexpr float kLetGoDB = 9;
    static constexpr float kRiseDB = 6;
    static constexpr int kSmoothHops = 3;
    /// A steady pitch this far from the tone let go, in cents, is a new tone sung, not the old one ringing on.
    static constexpr float kNewPitchCents = 50;
    /// The steady pitches a new tone takes to settle on its note: a voice scoops into it, a sampled choir's "ah" from
    /// up to 45 cents off.
    static constexpr int kSettleReadings = 4;

    explicit SungToneEnds(float endLevelDB) : endLevel(endLevelDB) {}

    /// Takes the volume of the next hop, in dB; true when the tone that sounded ends with it: the volume is under the
    /// end-of-tone level, or the voice has just been let go.
    bool hear(float db);
    /// Takes a steady pitch heard now, in Hz; true when it is sung (a tone sounds), false when it rings on in a rest.
    bool sung(float hz);
    /// The voice was let go and nothing has been sung since.
    bool resting() const { return resting_; }
    /// The tone sounding has held its pitch long enough to be on its note.
    bool settled() const { return !resting_ && readings >= kSettleReadings; }
    /// True at the one reading on which a tone the voice glided into, without a breath or a let-go, settles: a
    /// steady pitch `kNewPitchCents` or more from the one before began it.
    bool settledAfterGlide() const { return glided && !resting_ && readings == kSettleReadings; }
    void setEndLevel(float db) { endLevel = db; }
    /// Forgets what was heard, as at a long silence.
    void reset();

private:
    float endLevel;
    float recent[kSmoothHops] = {};
    int count = 0;
    bool resting_ = false;
    float held = -200;  // the highest smoothed volume since the tone began
    float lowest = 200; // the lowest since the voice was let go
    float pitch = 0;    // the last steady pitch of the tone, Hz
    int readings = 0;   // steady pitches since the tone began
    bool glided = false; // the tone began with a jump in pitch, not in volume
};

} // namespace pellomar
