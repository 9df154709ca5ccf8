// Judges expected sound events against what was heard. Each event is answered exactly once: as soon as a sound on
// time has begun and its pitches have settled (a single note or two within two frames; a voice's note once it has held
// its pitch), else when the frames after its expected time are in (or at once when the engine stops listening): status
// 1 when its notes began within the window around the expected time, 0 otherwise, with the offset in 32 ms frames. An
// answer given early judges as the whole window would.
#pragma once

#include "frames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellomar::audio {

/// `Sung`: a voice, which sings one line: an event of several pitches (both staves of a piece for two hands) is met by
/// a note that meets any one of them, the upper line's tried first. Instruments keep every note of an event.
enum class RecognizeType { Pitched = 0, Numbered = 1, Strokes = 2, Sung = 3 };

struct ExpectedEvent {
    double timeMs = 0; // expected time, event delay included
    int32_t beatIndex = 0;
    std::vector<double> pitchesHz;   // must begin sounding
    std::vector<double> tiedHz;      // may ring on from before
    std::vector<double> forbiddenHz; // must not sound (open strings of fretted ones)
};

struct Verdict {
    /// The offset of an event that was not heard: it has no timing, and the games leave it out of their rhythm counts.
    static constexpr int32_t kNoTiming = -9;
    int32_t status = 0;
    int32_t beatIndex = 0;
    int32_t isExistEndPoint = 0;
    int32_t offsetTime = kNoTiming;
    int32_t packageLength = 0;
    int32_t collisionIndex = 0;
    std::string text() const;
};

class Follower {
public:
    static constexpr int kEarlyFrames = 10; // how far back a note may have begun, in frames
    static constexpr int kLateFrames = 10;
    // A drum stroke is a moment, not a note that swells in: one further from its beat than this was not struck on
    // it. At a hundred beats a minute wider windows would meet, and a child striking at any moment would meet
    // every beat.
    static constexpr int kStrokeEarlyFrames = 5;
    static constexpr int kStrokeLateFrames = 5;
    static constexpr int kSettleFrames = 3; // frames after an onset before its pitch is read
    // An answer given before the window is complete reads the pitch this many frames after its onset: the child sees
    // a note taken as soon as it holds its pitch, not a frame later.
    static constexpr int kEarlySettleFrames = 2;
    static constexpr size_t kEarlyMostPitches = 2; // events of more pitches wait for the settled frame
    static constexpr int kOnTimeFrames = 3;        // offsets up to this many frames either way count as on time
    static constexpr int kAheadFrames = 1;         // how far before its time a sound may begin to be answered at once
    // A drum stroke this many frames or more before the one a beat takes, since the stroke the beat before took (or
    // that beat's time, when it was not struck) and taken by no other beat, was struck where nothing was due: the
    // beat counts as not played. Nearer to either, it is the same blow heard twice.
    static constexpr int kStrayStrokeFrames = 3;

    void setType(RecognizeType type) { type_ = type; }
    /// Whether `event` is judged as a drum stroke: by its onset alone, whatever sounds.
    bool judgesStroke(const ExpectedEvent& event) const {
        return type_ == RecognizeType::Strokes || (event.pitchesHz.empty() && event.tiedHz.empty());
    }
    /// How many frames after its expected time a sound may begin and still answer `event`.
    int lateFramesOf(const ExpectedEvent& event) const { return judgesStroke(event) ? kStrokeLateFrames : kLateFrames; }
    int earlyFramesOf(const ExpectedEvent& event) const {
        return judgesStroke(event) ? kStrokeEarlyFrames : kEarlyFrames;
    }
    void add(ExpectedEvent event);
    /// Verdicts of the events whose window is complete in `history`; with `flush`, of every pending event. An event not
    /// yet added expects its sound at `unsentFromMs` or later (the host clock now, with the event delay): a scene sends
    /// an event when its beat reaches the judgement point, stamped with that moment.
    std::vector<Verdict> judge(const FrameHistory& history, bool flush, double unsentFromMs = 0);
    size_t pending() const { return events.size(); }
    void clear();

private:
    /// The event's verdict from the frames heard so far; `early`, only once it is certain (else none). A voice's event
    /// of several pitches is judged line by line.
    std::optional<Verdict> judgeEvent(const ExpectedEvent& event, const FrameHistory& history, bool early,
                                      double unsentFromMs);
    std::optional<Verdict> judgeOne(const ExpectedEvent& event, const FrameHistory& history, bool early,
                                    double unsentFromMs);
    /// Whether `other` expects the sound `event` looks for: the same pitches, or for a voice's line, that pitch among
    /// its own.
    bool expectsTheSame(const ExpectedEvent& other, const ExpectedEvent& event) const;
    /// Whether a stroke that no beat took lies between the stroke (or time) of the beat before, `fromMs`, and the
    /// stroke `event` takes at `toMs`, apart from both: struck where nothing was due.
    bool struckBetween(const ExpectedEvent& event, const FrameHistory& history, double fromMs, double toMs) const;
    /// Whether the sound at `best` answers the event before its window closes: nothing heard later, and no event
    /// sent later, could change the verdict.
    bool answerable(const ExpectedEvent& event, const FrameHistory& history, int64_t best, double bestMs,
                    double unsentFromMs) const;
    /// Whether the event's pitches begin at `onset`; `wrong`, whether enough of them did but a semitone neighbour began
    /// there in the place of one.
    bool pitchesBeginAt(const ExpectedEvent& event, const FrameHistory& history, int64_t onset, int& heard,
                        int& firstHeard, bool& wrong) const;
    /// How one expected pitch fares at an onset: heard, not heard, or replaced by a semitone neighbour (a wrong
    /// note). `firstHeard` takes the earliest settle frame it was present in.
    enum class PitchStart { Heard, Unheard, Neighbour };
    PitchStart pitchStart(const ExpectedEvent& event, const FrameHistory& history, int64_t onset, double hz,
                          int& firstHeard) const;
    /// Far from the expected time a soft start must be a new sound: its fundamentals grew from next to nothing, where
    /// a swell of a note sounding on can light the bands of a pitch among its partials. Just after a sound that an
    /// earlier event took, it is still that sound.
    bool softStartIsNewSound(const ExpectedEvent& event, const FrameHistory& history, int64_t index,
                             int64_t middle) const;
    /// `others`, and the notes the last answered event took where a voice's note rings on into this one's onset: a
    /// semitone neighbour of `hz` owes the partials it shares with them to them (an E4's third is a B3's fourth), not
    /// to a note of its own. A ringing note that would explain a neighbour's fundamental is left out.
    std::vector<double> apartFromRinging(const ExpectedEvent& event, const FrameHistory& history, int64_t onset,
                                         double hz, const std::vector<double>& others) const;
    /// Whether a voice is due to sing again at `onset` the note the last answered event took: near the event's time,
    /// where a breath that has only begun to lift is already the voice coming back.
    bool singsAgainOnTime(const ExpectedEvent& event, const FrameHistory& history, int64_t onset) const;
    /// Whether every pitch of the event sounded at its fundamental in each of the frames just before `index` and went
    /// on with no cut or breath: a swell of a held note, not a new one. In the note the last answered event took, a dip
    /// no deeper than its own swing is no cut; with `sungAgain`, that note is never held on, as it may be sung again
    /// over a hidden breath.
    bool soundedBefore(const ExpectedEvent& event, const FrameHistory& history, int64_t index, bool sungAgain) const;
    /// Whether a voice whose note began at `onsetMs` came to `hz` (or an octave of it) and held it before it clearly
    /// sang another pitch: a siren passes through every note and holds none. A sound that never clearly repeats at
    /// one pitch (a choir, whose voices drift apart) is held as far as this can tell. Unknown until heard far enough.
    enum class Hold { Held, NotHeld, NotYetHeard };
    Hold holdsItsPitch(const FrameHistory& history, double hz, double onsetMs) const;
    Hold readHold(const FrameHistory& history, double hz, double onsetMs) const;
    /// How the sound heard over a short stretch up to `untilMs` repeats itself: clearly at the period of `hz` (or an
    /// octave of it), clearly at another, or neither.
    enum class Stretch { Own, Elsewhere, Unclear, NotYetHeard };
    Stretch stretchAt(const FrameHistory& history, double hz, double untilMs, double& repeatsHz) const;
    /// Where a soft attack heard in frame `heard` began, on the host clock.
    double softOnsetMs(const ExpectedEvent& event, const FrameHistory& history, int64_t heard, double frameMs) const;
    /// Whether the event's note or two began at the onset among a crowd of others begun with them and still sounding
    /// with them: a hand flat on a keyboard, not a voice, nor an instrument played as asked. A chord's strings are
    /// judged as a chord. `early`, the frames that tell may not be in yet.
    enum class Crowd { No, Yes, NotYetKnown };
    /// The notes that events took and that may ring on (or still swell) at `onset`.
    std::vector<double> ringingAt(const FrameHistory& history, int64_t onset) const;
    Crowd crowdAt(const ExpectedEvent& event, const FrameHistory& history, int64_t onset, bool early) const;
    /// Whether, between frames `from` and `to`, a note of none of the event's pitch classes (nor the notes taken
    /// last, which ring on) came to stand out and held there: a sound begun, however softly, as a voice's next note
    /// swells out of the last with no sharp onset.
    bool otherNoteBegan(const ExpectedEvent& event, const FrameHistory& history, int64_t from, int64_t to) const;
    /// Whether the one note the event expects began at the onset only as a faint resonance of another note begun there.
    bool drowned(const ExpectedEvent& event, const FrameHistory& history, int64_t onset) const;
    /// Whether a semitone neighbour of an expected note began at the onset in its place: a wrong note. A low note's
    /// neighbour counts once it stands `over` times the note.
    bool wrongNoteAt(const ExpectedEvent& event, const FrameHistory& history, int64_t onset,
                     const std::vector<double>& unheard, float over) const;

    RecognizeType type_ = RecognizeType::Pitched;
    int settle_ = kSettleFrames; // the frames after an onset that the judgement under way reads
    std::vector<ExpectedEvent> events;
    std::vector<int64_t> claimedOnsets;
    struct Taken {
        int64_t onset = -1;
        std::vector<double> pitchesHz;
    };
    Taken lastTaken; // the sound the last event answered took, unless it was not heard
    // The notes of the sounds that events took, at their onsets: a sampled choir's notes swell in slowly and ring on,
    // so in a quick run the notes sung before the last one still grow as the next begins. They ring this many frames.
    static constexpr int kRingingFrames = 20;
    struct RecentNotes {
        double atMs;
        std::vector<double> pitchesHz;
    };
    std::vector<RecentNotes> recentNotes;
    std::optional<double> lastStrokeMs; // the stroke the last drum beat took, or its time when it was not struck
    struct HoldFound {
        double onsetMs, hz;
        int64_t after; // the onset of the sound taken before, which may ring on into this one
        Hold hold;
    };
    mutable std::vector<HoldFound> holdsFound; // oldest first, for holdsItsPitch
};

/// The note from C3 to C7 that stands out most in a frame (`pitchPresence`), or -1 where none does.
int strongestNote(const Frame& frame, int rate);

/// The noise floor of a frame's spectrum: the median magnitude of its musical band.
float noiseFloor(const Frame& frame);

/// Whether a pitch sounds in a frame: its harmonics stand out over those of its semitone neighbours and the noise.
/// The neighbours' harmonics that belong to `others` (the other pitches expected with it) do not count against it.
/// Returns its salience, or 0.
float pitchPresence(const Frame& frame, int rate, double hz, const std::vector<double>& others = {});

} // namespace pellomar::audio
