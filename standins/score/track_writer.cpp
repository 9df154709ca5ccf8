/*
 * Fills the render record of one track in two passes over its played measures: one counts beats
 * and sizes the arrays, the next hands each measure to a MeasureWriter. What belongs to the track
 * as a whole, such as chords, lyrics, pulses and effect spans, is held in TrackWork and turned
 * into arena arrays once the measures are done. The order in write() therefore matters: sizes and
 * offsets first, measures next, lists last. Micro-beats are the same for all rendered tracks, so
 * the first track written builds them and later ones point at its arrays.
 */
#include "track_writer.h"

#include "measure_writer.h"

#include <algorithm>

namespace pellomar::score {

using namespace QVTParse_Internal;

namespace {

// Staffs count from 1, the clef list from 0. A part that lists fewer clefs than staffs gives a
// default Clef instead of a read past the end.
Clef firstClef(const Track& track, const Part& part) {
    const size_t staff = static_cast<size_t>(track.staff - 1);
    return staff < part.firstClefs.size() ? part.firstClefs[staff] : Clef{};
}

} // namespace

// C++ initialises members in the order they are declared, not the order written here. Since
// stringNum is taken from tuning and diagramStrings from stringNum, the declarations have to keep
// that order. A four-string tuning gives stringNum 4 but diagramStrings 6.
TrackWork::TrackWork(const Engraver& engraver, int index, TrackRender& out)
    : index(index), track(engraver.timeline.tracks[static_cast<size_t>(index)]),
      part(engraver.timeline.score.parts[static_cast<size_t>(track.part)]), out(out), tuning(track.tuning),
      capo(track.capo), fretted(track.fretted), stringNum(static_cast<int>(tuning.size())),
      diagramStrings(std::max(stringNum, 6)), measures(static_cast<int>(engraver.timeline.played.size())),
      clef(firstClef(track, part)) {
    // Reads the first part whatever part this track belongs to, so a fine or to-coda mark there
    // counts for all tracks. The score needs at least one part.
    for (const Measure& om : engraver.timeline.score.parts[0].measures) {
        scoreFine |= om.fine;
        scoreCoda |= om.toCoda;
    }
}

void TrackWriter::write() {
    writeIdentity();
    allocateBeats();
    for (int m = 0; m < work.measures; ++m) MeasureWriter(engraver, work, m).write();
    // Ends the spans that are still open on the track's last beat, which has index beatTotal - 1.
    // This has to come before writeTo puts the spans into the record.
    work.spans.closeAll(work.beatTotal - 1);
    tr.minUnitDuration = work.minUnit;
    writeChordList();
    writeLyricList();
    work.spans.writeTo(engraver.arena, tr);
    writeTempoMarks();
    writeMicroBeats();
    writeLines();
    writeVoiceList();
}

// Name, instrument, channel and strings.
void TrackWriter::writeIdentity() {
    Arena& a = engraver.arena;
    const Part& part = work.part;
    const int stringNum = work.stringNum;
    tr.trackIndex = work.index;
    tr.voiceIndex = 0;
    tr.stringNum = stringNum;
    tr.tuneArr = a.make<uint8_t>(static_cast<size_t>(stringNum));
    tr.strYArr = a.make<float>(static_cast<size_t>(stringNum));
    tr.yArr = a.make<float>(static_cast<size_t>(stringNum));
    for (int s = 0; s < stringNum; ++s) {
        // Clamped before narrowing, since a value of -1 would otherwise wrap to 255 in a uint8_t.
        tr.tuneArr[s] = static_cast<uint8_t>(std::clamp(work.tuning[static_cast<size_t>(s)], 0, 127));
        tr.strYArr[s] = tr.yArr[s] = static_cast<float>(s) * engraver.space;
    }
    tr.capo = static_cast<uint8_t>(work.capo);
    std::string name = part.name;
    // Tells the staffs of one part apart: "Piano" on staff 2 becomes "Piano 2".
    if (part.staves > 1) name += " " + std::to_string(work.track.staff);
    tr.name = a.text(name.empty() ? part.id : name);
    // Percussion overrides the part's own program, bank and channel. Channel 9, counted from zero,
    // is the General MIDI drum channel, and bank 128 is where SoundFonts keep drum kits by
    // convention.
    tr.instrument = tr.preset = part.percussion ? 0 : part.program;
    tr.bank = part.percussion ? 128 : part.bank;
    tr.volume = static_cast<uint8_t>(part.volume);
    tr.channel = tr.channelE = part.percussion ? 9 : part.channel;
    tr.part = static_cast<uint8_t>(work.track.part);
    tr.majorTempo = engraver.score().tempo;
    tr.totalWidth = engraver.totalWidth;
}

// Counts beats first so that every array of the track is allocated once.
void TrackWriter::allocateBeats() {
    Arena& a = engraver.arena;
    const int measures = work.measures;
    int beatTotal = 0;
    // One entry more than there are measures, so that measure m covers the beats from
    // beatOffset[m] up to beatOffset[m + 1], the last measure included. Measures of 4, 3 and 4
    // beats give 0, 4, 7, 11.
    work.beatOffset.assign(static_cast<size_t>(measures) + 1, 0);
    for (int m = 0; m < measures; ++m) {
        work.beatOffset[static_cast<size_t>(m)] = beatTotal;
        // Slot 0 alone is counted, so the beat arrays below have no room for the beats of extra
        // voices.
        beatTotal += static_cast<int>(engraver.beatsOf(work.track, m, 0).size());
    }
    work.beatOffset[static_cast<size_t>(measures)] = beatTotal;
    work.beatTotal = beatTotal;
    tr.beatRenderLength = beatTotal;
    tr.beatRenderArr = a.make<BeatRender>(static_cast<size_t>(beatTotal));
    tr.beatWidthArr = a.make<float>(static_cast<size_t>(beatTotal));
    tr.beatWidthOffsetArr = a.make<float>(static_cast<size_t>(beatTotal));
    tr.beatTimeArr = a.make<float>(static_cast<size_t>(beatTotal));
    tr.beatTimeOffsetArr = a.make<float>(static_cast<size_t>(beatTotal));
    tr.data1 = a.make<int32_t>(static_cast<size_t>(beatTotal));
    tr.measureRenderLength = measures;
    tr.measureRenderArr = a.make<MeasureRender>(static_cast<size_t>(measures));
    tr.measureWidthArr = a.make<float>(static_cast<size_t>(measures));
    tr.measureWidthOffsetArr = a.make<float>(static_cast<size_t>(measures));
}

void TrackWriter::writeChordList() {
    Arena& a = engraver.arena;
    std::vector<ChordRender>& chords = work.chords;
    // Sorting comes before numbering, so that chordRenderIndex equals the chord's place in the
    // copied array. The sort is stable: chords on the same beat keep the order in which they were
    // collected.
    std::stable_sort(chords.begin(), chords.end(),
                     [](const ChordRender& x, const ChordRender& y) { return x.beatRenderIndex < y.beatRenderIndex; });
    for (size_t k = 0; k < chords.size(); ++k) chords[k].chordRenderIndex = static_cast<int32_t>(k);
    tr.chordRenderLength = static_cast<int32_t>(chords.size());
    tr.chordRenderArr = a.copy(chords);
    tr.hasChord = !chords.empty();
    tr.chordWidthArr = a.make<float>(chords.size());
    tr.chordWidthOffsetArr = a.make<float>(chords.size());
    for (size_t k = 0; k < chords.size(); ++k) {
        tr.chordWidthArr[k] = chords[k].chordWidth;
        tr.chordWidthOffsetArr[k] = chords[k].chordOffsetWidth;
    }
}

void TrackWriter::writeLyricList() {
    Arena& a = engraver.arena;
    const std::vector<LyricsRender>& lyrics = work.lyrics;
    tr.lyricsRenderLength = static_cast<int32_t>(lyrics.size());
    tr.lyricsRenderArr = a.copy(lyrics);
    tr.lyricsWidthArr = a.make<float>(lyrics.size());
    tr.lyricsWidthOffsetArr = a.make<float>(lyrics.size());
    // Lyrics keep the order in which they were collected. The two float arrays run parallel to
    // lyricsRenderArr, with the same index for the same lyric.
    for (size_t k = 0; k < lyrics.size(); ++k) {
        tr.lyricsWidthArr[k] = lyrics[k].lyricsWidth;
        tr.lyricsWidthOffsetArr[k] = lyrics[k].lyricsOffsetWidth;
    }
}

// Tempo marks: one at every pulse of the metre, also where a note is held over it.
void TrackWriter::writeTempoMarks() {
    const std::vector<int32_t>& pulses = work.pulses;
    tr.tempoRenderLength = static_cast<int32_t>(pulses.size());
    tr.tempoWidthOffsetArr = engraver.arena.make<float>(pulses.size());
    // A pulse need not meet an onset, so its place comes from xBetween, while the onsets in
    // writeMicroBeats go through xAt.
    for (size_t k = 0; k < pulses.size(); ++k) tr.tempoWidthOffsetArr[k] = engraver.xBetween(pulses[k]);
}

namespace {

// A beat of a rendered track, voice and measure at its tick, as a micro-beat lists it.
struct MicroEntry {
    // Counted from the start of the played timeline, not of the measure, so that entries of
    // different measures can be sorted together.
    int64_t tick;
    int track, voice, beat;
};

// The beats of every rendered track in time order; a voice is numbered by its place in the measure's list.
std::vector<MicroEntry> microEntries(const Engraver& engraver, int measures) {
    const Timeline& tl = engraver.timeline;
    std::vector<MicroEntry> entries;
    for (int t : engraver.request.tracks) {
        const Track& other = tl.tracks[static_cast<size_t>(t)];
        // Beats of the main voice are numbered through the whole track, in step with beatOffset:
        // after a first measure of 4 beats, the second beat of the next measure is 4 + 1 = 5.
        // Beats of extra voices start again from 0 in each measure.
        int beatBase = 0;
        for (int m = 0; m < measures; ++m) {
            const PlayedMeasure& pm = tl.played[static_cast<size_t>(m)];
            const auto& ownBeats = engraver.beatsOf(other, m, 0);
            for (size_t k = 0; k < ownBeats.size(); ++k)
                entries.push_back({pm.start + ownBeats[k].start, t, 0, beatBase + static_cast<int>(k)});
            beatBase += static_cast<int>(ownBeats.size());
            // Counts the extra voices that sound in this measure. If slot 1 is silent and slot 2
            // sounds, slot 2 is listed as voice 1.
            int listed = 0;
            for (int slot = 1; slot <= kMaxExtraVoices; ++slot) {
                if (!engraver.voiceSounds(other, m, slot)) continue;
                const auto& vb = engraver.beatsOf(other, m, slot);
                ++listed;
                for (size_t k = 0; k < vb.size(); ++k)
                    entries.push_back({pm.start + vb[k].start, t, listed, static_cast<int>(k)});
            }
        }
    }
    // A stable sort keeps entries of the same tick in the order they were pushed: by requested
    // track, and the main voice before the extra ones.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const MicroEntry& x, const MicroEntry& y) { return x.tick < y.tick; });
    return entries;
}

} // namespace

// Micro-beats: every onset of every rendered track, with the beats that start there.
void TrackWriter::writeMicroBeats() {
    // The rows already cover all requested tracks, so a later track shares the pointers instead of
    // building the arrays again. The holder is a pointer to the first track's record, which must
    // stay in place while the others are written.
    if (const TrackRender* holder = engraver.microBeatsHolder) {
        tr.microBeatRenderLength = holder->microBeatRenderLength;
        tr.microBeatWidthArr = holder->microBeatWidthArr;
        tr.microBeatWidthOffsetArr = holder->microBeatWidthOffsetArr;
        tr.microBeatTimeArr = holder->microBeatTimeArr;
        tr.microBeatTimeOffsetArr = holder->microBeatTimeOffsetArr;
        tr.microBeatIndexLenArr = holder->microBeatIndexLenArr;
        tr.microBeatIndexArrArr = holder->microBeatIndexArrArr;
        return;
    }
    engraver.microBeatsHolder = &tr;
    const Timeline& tl = engraver.timeline;
    Arena& a = engraver.arena;
    const std::vector<MicroEntry> entries = microEntries(engraver, work.measures);
    std::vector<int64_t> ticks;
    // The entries are sorted, so comparing with the last tick is enough to drop duplicates: 0,
    // 240, 240, 480 gives three micro-beats.
    for (const MicroEntry& e : entries)
        if (ticks.empty() || ticks.back() != e.tick) ticks.push_back(e.tick);
    const size_t n = ticks.size();
    tr.microBeatRenderLength = static_cast<int32_t>(n);
    tr.microBeatWidthArr = a.make<float>(n);
    tr.microBeatWidthOffsetArr = a.make<float>(n);
    tr.microBeatTimeArr = a.make<float>(n);
    tr.microBeatTimeOffsetArr = a.make<float>(n);
    tr.microBeatIndexLenArr = a.make<int32_t>(n);
    tr.microBeatIndexArrArr = a.make<int32_t*>(n);
    size_t e = 0;
    for (size_t k = 0; k < n; ++k) {
        // A micro-beat lasts until the next onset, and the last one until the end of the timeline.
        // The lower limits of 1.0 and 1e-4 below keep width and duration above zero.
        int64_t end = k + 1 < n ? ticks[k + 1] : tl.totalTicks;
        tr.microBeatWidthOffsetArr[k] = engraver.xAt(ticks[k]);
        tr.microBeatWidthArr[k] = std::max(engraver.xEndAt(end) - engraver.xAt(ticks[k]), 1.0f);
        tr.microBeatTimeOffsetArr[k] = static_cast<float>(tl.secondsAt(ticks[k]));
        tr.microBeatTimeArr[k] = std::max(static_cast<float>(tl.secondsAt(end)) - tr.microBeatTimeOffsetArr[k], 1e-4f);
        // The index e moves through the entries once over the whole loop, and s to e is the group
        // that starts at this tick. Each entry takes three numbers in the row, so two entries make
        // a row of 6, with the second at 3 to 5.
        size_t s = e;
        while (e < entries.size() && entries[e].tick == ticks[k]) ++e;
        tr.microBeatIndexLenArr[k] = static_cast<int32_t>(3 * (e - s));
        int32_t* row = a.make<int32_t>(3 * (e - s));
        for (size_t q = s; q < e; ++q) {
            row[3 * (q - s)] = entries[q].track;
            row[3 * (q - s) + 1] = entries[q].voice;
            row[3 * (q - s) + 2] = entries[q].beat;
        }
        tr.microBeatIndexArrArr[k] = row;
    }
}

// Lines, when a line width is given: the engraver's breaks.
void TrackWriter::writeLines() {
    const std::vector<int>& lines = engraver.lineStarts();
    // Without line breaks the line fields are left as they were.
    if (lines.empty() || work.measures <= 0) return;
    tr.multipleLength = static_cast<int32_t>(lines.size());
    tr.multipleIndexArr = engraver.arena.copy(lines);
}

// Every extra voice the track has, shown or not, so that a reader can offer to show the hidden ones.
void TrackWriter::writeVoiceList() {
    std::vector<int> voices;
    for (size_t index = 0; index < work.track.extraVoices.size(); ++index) voices.push_back(static_cast<int>(index));
    tr.voiceNum = static_cast<int32_t>(voices.size());
    tr.voiceIndexArr = engraver.arena.copy(voices);
}

} // namespace pellomar::score
