// The rules of the multi-track score as plain functions over the parse and render records: which tracks are shown
// and how, how high each is, how a score breaks into lines and pages, where a micro-beat, a line or a time lies, the
// keys under which judged beats are kept, and the speed of the reading scroll.
#pragma once

#include "notation/multitrack/multi_score_types.h"

#include <string>
#include <utility>
#include <vector>

namespace pellomar::MultiScore {

/// Whether a score track is drawn as tablature, by its instrument and string count.
bool showAsGuitarTabs(const QvtInfor& info, int trackIndex);

/// The shown tracks of a score type, top first.
struct TrackSetUp {
    std::vector<std::pair<int, TrackType>> shown;
    /// The followed score track.
    int mainTrack = 0;
    /// Where the first line and the title stand below the top. A staff's title and first line stand close under the
    /// top, so that a landscape sheet shows its second line whole rather than paper.
    float topMargin = 90;
    float topTitlePosY = -45;
    /// Tracks of a piano part (a two-staff brace).
    std::vector<int> pianoParts;
};
/// `mainTrackIndex` -1 lets the score choose; `trainerTrack` is the track shown for `ZqTrainer`.
TrackSetUp trackSetUp(const QvtInfor& info, ScoreType scoreType, int mainTrackIndex, bool showJianpu,
                      bool showLyrics, int trainerTrack);

/// What a shown track takes up: its staff or row, the room above and below, and its staff or string lines.
struct TrackHeights {
    float content = 0, top = 0, bottom = 0;
    int lines = 0;
};
/// `chordRoom` is the room chord names need above this kind of track (used only when the track has chords).
TrackHeights trackHeights(TrackType type, const TrackRender& track, ScoreType scoreType, float spaceHeight,
                          float chordRoom);

/// The entries of a micro-beat: parallel track, voice and beat indexes; a list shorter than three gives none.
struct MicroBeatEntries {
    std::vector<int> track, voice, beat;
    int count() const { return static_cast<int>(track.size()); }
};
MicroBeatEntries microBeatEntries(const Array<int>& list);

/// How lines are built: the render of the first shown track gives the breaks and the micro-beats.
struct LineLayout {
    float lineHeight = 0;
    float topMargin = 200, bottomMargin = 200;
    float multipleWidth = 0;
    /// Pages: a line that would reach `viewHeight` starts a new page at `pageTop`.
    bool pages = false;
    float viewHeight = 750, pageTop = 80;
};
struct Lines {
    std::vector<LineInfor> lines;
    std::vector<float> offsets;
    float totalHeight = 0;
};
/// One record per line, over the renders of the shown tracks (in list order).
Lines buildLines(const TrackRender& first, const std::vector<const TrackRender*>& tracks, const LineLayout& layout);

/// The micro-beat of a line under x (x already less margin and cursor): the one whose span holds it, else the last
/// at or before it, else 0.
int microBeatOfX(const LineInfor& line, const Array<float>& offsets, float x);
/// The line a content y lies on: the last whose top is at or above it; 0 when none.
int lineOfY(const std::vector<LineInfor>& lines, float y);
/// How far the content of the line view scrolls to bring a line to the top: to the line's top edge, so that no part
/// of the line before it shows; the first line keeps the title and margin above it, and content that fits the view
/// does not scroll. Near the end it stops at the earliest line top from which every later line shows whole, rather
/// than leave the page half empty.
float lineToTopOffset(const std::vector<LineInfor>& lines, int line, float viewHeight, float totalHeight);
/// The same scroll, kept so that the whole line shows in a view that has grown short (the keys shown to play stand
/// over its foot): the content scrolls on just far enough for the line's foot to show, never past its top edge.
float lineKeptWhole(const LineInfor& line, float offset, float viewHeight);
/// The micro-beat playing at a time: the last that starts before it; 0 when none.
int microBeatAtTime(const Array<float>& startTimes, float time);
/// The line holding a measure: its `index`, or its position in the list; 0 when none holds it.
int lineOfMeasure(const std::vector<LineInfor>& lines, int measure, bool position);

/// The reading scroll's speed in content units a second: tempo (held to 40..200) or a speed (held to 0..1) sets how
/// many times the score's length the whole content takes.
float autoScrollSpeed(float contentHeight, float totalTime, int tempo);
float autoScrollSpeedOf(float contentHeight, float totalTime, float speed);

/// The bar line's x before a measure of a track, at most one base note width and half the room after the last note.
float splitX(const TrackRender& track, int measure, float baseNoteWidth, float wholeHeadWidth,
             const std::vector<int>& voiceShowArr);

/// The drum kit every render is given: pitches and their staff positions.
PercussionInfor drumKitTable();

/// Keys of judged beats: a main-voice beat, and a beat of an extra voice.
std::string beatKey(int track, int beat);
std::string voiceBeatKey(int line, int track, int measure, int voice, int beat);

/// Whether a hand plays a score track: the right hand the upper staff's track, the left hand the lower one's.
bool handPlays(HandMode hand, int track, int upperTrack, int lowerTrack);

/// Chord-tab lines: a chord-name row over lyrics, the beats grouped into the lines a singer reads. A beat counts as
/// sung when it has a syllable, as marked when it has a chord name.
bool isNoLyricsNoChordBeat(const BeatRender& beat);
/// Beats from `pos` on without a syllable, up to the first with one.
int nextNoLyricsNoChordBeatCount(int pos, const std::vector<BeatRender>& beats);
/// Beats from `pos` on that are no rest and have a syllable or a chord name, up to the first that is not.
int nextContinuouslyLyricsCount(int pos, const std::vector<BeatRender>& beats);
int alreadyHasLyricsCount(const std::vector<BeatRender>& beats);
/// The beats of a chord-tab score in one row each for the main and the lyrics track, as read from its micro-beats:
/// where both tracks start a beat, the lyrics track's beat carrying the other's chord name.
std::vector<BeatRender> chordTabBeats(const TrackRender& mainTrack, const TrackRender& lyricsTrack, int mainIndex,
                                      int lyricsIndex);
/// The beats split into lines: a line closes at a rest after sung beats, after a line's third measure while it has
/// fewer than three syllables, or at a pause in the singing before enough singing follows. `linesBefore` is the count
/// before the leading lines without a syllable are left out.
std::vector<std::vector<BeatRender>> chordTabLines(const std::vector<BeatRender>& beats, int* linesBefore = nullptr);

} // namespace pellomar::MultiScore
