// The rules of the scrolling-note game: what its material asks for, how a tap is judged against the note under the
// judge circles, what a play counts, and when it passes. Plain functions over plain records, so that they are tested
// without a screen.
#pragma once

#include "games/rhythm/note_glyphs.h"

#include <string>
#include <vector>

namespace pellomar {
class JsonNode;
}

namespace pellomar::rhythm_games {

/// The material: score and music addresses, whether any play passes, and the grade a play needs.
struct RhythmGameJsonData {
    std::string bgMusic;
    std::string qvtUrl;
    std::string canPass = "0";
    std::string passScore = "A";
};

/// The material of the game data (with or without a "game_group" around it); false when there is none.
bool readRhythmGameJson(const JsonNode& root, RhythmGameJsonData& out);

/// The grade level a play needs. The game's own grade stops at S, so SS and SSS ask for S; any other text keeps
/// `previous`.
int GetScoreLevel(const std::string& passScore, int previous);
/// canPass lets every play pass when it is 1, as a number or as a quoted string.
bool canPassOf(const std::string& canPass);

/// Goods a play needs before it reaches S, the only grade it reaches.
inline constexpr int kGoodsForS = 7;
inline constexpr int kGradeS = 4;
inline constexpr int kPointsPerGood = 10;
/// The grade level a play has reached with so many goods.
inline int playerLevelOf(int goods) { return goods >= kGoodsForS ? kGradeS : 0; }
/// The share of the sounding notes a play must catch as well: rests after good notes pass as good, and tapping on and
/// on without listening catches nearly half of the notes, so the grade alone would pass a child who never listened.
inline constexpr float kSoundingShareToPass = 2.0f / 3.0f;
/// Passing needs the grade and, unless the grade asked is D, that share of the sounding notes good; canPass lets
/// every play pass.
bool passes(int goods, int soundingGoods, int soundingNotes, int scoreLevel, bool canPass);

/// One note of the row as the game judges it.
struct RowNote {
    float time = 0;
    bool rest = false;
};

/// The share of the time to its nearer neighbour that a note's judge window may reach either side. The game's own
/// window is as wide as a note is long, so that in a row of quarters or eighths every moment lay in some note's
/// window and a child tapping at random times passed one play in three; capped, the windows of a row leave half of
/// its time where a tap is for no note, and such a child passes one play in a hundred or fewer.
inline constexpr float kWindowShareOfGap = 0.25f;
/// The half-width of note `index`'s judge window: `widest`, at most `kWindowShareOfGap` of the time to the note
/// before it and to the note after it (rests are beats too).
float judgeWindow(const std::vector<RowNote>& notes, int index, float widest);

/// What a play gathers. A sounding note is good once (a tap inside its window) or missed once (a tap after its
/// window, or never tapped). A rest is kept as part of the run the child played: when it passes the circles it counts
/// good if the note before it was good and missed if not, so a child who sits through the score earns nothing for its
/// rests; a rest before the first note, with no note to be kept by, counts neither way once that note is settled.
/// Notes still pending at the end are settled then.
class RhythmTally {
public:
    explicit RhythmTally(std::vector<RowNote> notes = {});

    int notes() const { return static_cast<int>(notes_.size()); }
    /// The notes that can count either way: all but the rests before the first sounding note.
    int counted() const;
    /// A tap at `now` on the note `index` with the window half-width `window` (capped by `judgeWindow`): true when
    /// it is good. A tap outside
    /// the window, or on a note already settled or on a rest, changes nothing (a late tap is told by `lateTap`).
    bool tap(int index, float now, float window);
    /// A tap after the note's window: a miss, once a note; true when it counted.
    bool lateTap(int index);
    /// A tap that was not good, on the note `index` or while it is settled: it costs the note due, the first
    /// sounding note from `index` on still pending, as a miss. So tapping on and on catches no window. True when it
    /// counted.
    bool strayTap(int index);
    /// The note passed the circles: a rest counts as the note before it, a sounding note not yet tapped is missed.
    /// True when it changed the count (a rest before the first note waits for that note).
    bool passed(int index);
    /// Settles every pending note, as if it had passed.
    void finish();
    bool settled(int index) const;
    bool wasGood(int index) const;
    /// Whether note `index` counts as missed (a rest before the first note, settled, counts neither way).
    bool wasMissed(int index) const;
    /// The notes that sound (not rests), and how many of them are good.
    int soundingNotes() const;
    int soundingGoods() const;

    int good = 0;
    int miss = 0;
    int combo = 0;

private:
    enum class State : unsigned char { Pending, Good, Missed, Uncounted };
    std::vector<RowNote> notes_;
    std::vector<State> state_;
    bool valid(int i) const { return i >= 0 && i < notes(); }
    void settleRest(int index, bool kept);
    /// Once the first sounding note `index` is settled, the rests before it are settled, counting neither way.
    void settleLeadingRests(int index);
};

/// The note under judgement after a frame at `now`: it moves on once its window has closed and the next note's has
/// opened, one note a frame (each window `window` capped by `judgeWindow`).
int nextTarget(const std::vector<RowNote>& notes, int target, float now, float window);

/// How far the background music runs behind the note clock.
constexpr float kMusicLag = 0.6f;
/// Where the background music starts when the note clock stands at `runTime`: `kMusicLag` behind it, within a clip
/// of `length` seconds.
float musicStart(float runTime, float length);

/// minutes ":" seconds: the minutes without a leading zero, the seconds in two digits ("1:05").
std::string clockText(int seconds);

/// The result record: {"goodCount":g,"missCount":m,"replayTimes":r}.
std::string resultCallJson(int goodCount, int missCount, int replayTimes);

} // namespace pellomar::rhythm_games
