/*
 * Writes one played measure of one track into the render records: its beats, chords, repeat and
 * jump marks, and a nested measure for each extra voice that sounds. Clefs, key and accidentals
 * are settled first in a context that the voice layout and the beat writer receive; the beats
 * follow, and then the records that copy from them. Clef, marks, open spans and the beam group
 * counter live in the track's shared state and run on from measure to measure, so a track's
 * measures must be written in playing order. Main-voice beats go into track-wide arrays, while
 * extra voices get arrays of their own.
 */
#include "measure_writer.h"

#include "beat_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace pellomar::score {

using namespace QVTParse_Internal;

// The last listed change at or before the tick wins, which relies on the changes being in time
// order.
Clef MeasureContext::clefAt(int64_t at) const {
    Clef c = clef;
    for (const ClefChange& ch : clefChanges)
        if (ch.start <= at) c = ch.clef;
    return c;
}

// Searches by note address, so the list must be sorted the way findAccidentals leaves it. A result
// of 0 means nothing to draw, and is also the answer for a note that is not listed, such as an
// unpitched one.
int MeasureContext::accidentalOf(const Note* n) const {
    auto it = std::lower_bound(accidentals.begin(), accidentals.end(), n,
                               [](const std::pair<const Note*, int>& e, const Note* key) { return e.first < key; });
    return it != accidentals.end() && it->first == n ? it->second : 0;
}

namespace {

// Numbers the beam groups of a voice as its beats are written; every group takes the next number of the track.
class GroupNumbers {
public:
    // Takes the first number at once. With groups {2, 1} and the counter at 5, three beats get 6,
    // 6 and 7, and the counter stands at 7. As the counter is shared by reference, no number comes
    // back in a later voice or measure.
    GroupNumbers(const std::vector<int>& groups, int& counter)
        : groups(groups), counter(counter), left(groups.empty() ? 0 : groups[0]), number(++counter) {}

    // Steps on to the next beat and gives its group number.
    int next() {
        if (left == 0) {
            ++group;
            // Beats beyond the listed groups each form a group of one.
            left = group < static_cast<int>(groups.size()) ? groups[static_cast<size_t>(group)] : 1;
            number = ++counter;
        }
        --left;
        return number;
    }
    // Whether the beat just numbered is in a beamed group.
    bool beamed() const { return group < static_cast<int>(groups.size()) && groups[static_cast<size_t>(group)] >= 2; }

private:
    // A reference, so the layout that owns the list has to outlive this object.
    const std::vector<int>& groups;
    int& counter;
    int group = 0, left, number;
};

// Index i counts over the whole track for main-voice beats and from 0 for an extra voice; the
// caller passes the arrays that match.
void copyBeatPlace(const BeatRender& br, size_t i, float* widths, float* offsets, float* times, float* timeOffsets) {
    widths[i] = br.beatWidth;
    offsets[i] = br.beatOffsetWidth;
    times[i] = br.beatTime;
    timeOffsets[i] = br.beatOffsetTime;
}

// The four arrays must have been allocated for the measure before this is called.
void copyBeatValue(const BeatRender& br, size_t i, MeasureRender& mr) {
    mr.numArr[i] = br.numerator;
    mr.denArr[i] = br.denominator;
    mr.durationArr[i] = br.duration;
    mr.directionArr[i] = br.direction;
}

// The lists are copied into the arena because the layout is a local of the caller and ends with
// it.
void writeGroups(Arena& a, const VoiceLayout& layout, MeasureRender& mr) {
    mr.lineGroupArr = a.copy(layout.groups);
    mr.lineGroupLength = static_cast<int32_t>(layout.groups.size());
    mr.tupletArr = a.copy(layout.tuplets);
    mr.tupletIndexArr = a.copy(layout.tupletIndex);
    mr.tupletCountArr = a.copy(layout.tupletCount);
    mr.tupletLength = static_cast<int32_t>(layout.tuplets.size());
}

} // namespace

MeasureWriter::MeasureWriter(Engraver& engraver, TrackWork& track, int measure)
    : engraver(engraver), track(track), tr(track.out), mr(track.out.measureRenderArr[measure]),
      played(engraver.timeline.played[static_cast<size_t>(measure)]), own(engraver.beatsOf(track.track, measure, 0)),
      first(track.beatOffset[static_cast<size_t>(measure)]), count(static_cast<int>(own.size())) {
    const Timeline& tl = engraver.timeline;
    context.index = measure;
    context.played = &played;
    // A part with fewer measures than the score leaves this null, just as a lead-in measure does;
    // directions, words and harmonies are then skipped.
    if (played.written >= 0 && static_cast<size_t>(played.written) < track.part.measures.size())
        context.written = &track.part.measures[static_cast<size_t>(played.written)];
    // Taken from the first part whatever part the track belongs to, so all tracks show the same
    // repeats and jumps.
    if (played.written >= 0 && static_cast<size_t>(played.written) < tl.score.parts[0].measures.size())
        context.lead = &tl.score.parts[0].measures[static_cast<size_t>(played.written)];
    context.x = engraver.xAt(played.start);
    // At a line break xAt would give the start of the next line, 0, and the measure would seem to
    // end before it begins.
    context.end = engraver.xEndAt(played.start + played.length);
    // Parts, and the staves of one part, may be in keys of their own (a transposing instrument); a lead-in measure
    // takes the key the part starts in.
    const Measure* keyed = context.written ? context.written
                           : track.part.measures.empty() ? nullptr
                           : played.written < 0          ? &track.part.measures.front()
                                                         : &track.part.measures.back();
    // The fallbacks cover a part shorter than the score, which keeps its last key, and a part
    // without measures, which takes the key of the played measure. The mode is held per measure,
    // not per staff.
    context.fifths = keyed ? keyed->fifthsOf(track.track.staff) : played.fifths;
    context.minor = keyed ? keyed->minor : played.minor;
}

void MeasureWriter::write() {
    readClefs();
    findAccidentals();
    context.tonic = tonicOf(context.fifths, context.minor);
    // Has to be known before the main voice is laid out, since the layout is told whether other
    // voices share the staff.
    for (int slot = 1; slot <= kMaxExtraVoices; ++slot)
        context.hasVoices |= engraver.voiceSounds(track.track, context.index, slot);
    const VoiceLayout layout = layoutVoice(engraver, track, context, own, 0, context.hasVoices);
    // Must come before the beats, which look up their directions in the pending list.
    gatherDirections();
    writeOwnBeats(layout);
    // Must come before countBeats, which copies the beat records and looks for chord names in
    // them.
    writeChords();
    writeRecord(layout);
    countBeats();
    writeRepeatsAndJumps();
    mr.isTie = count > 0 && tr.beatRenderArr[first]._isTie;
    // Comes after the measure's own fields are set, because every extra voice starts as a copy of
    // that record.
    writeVoices();
    tr.measureWidthArr[context.index] = mr.measureWidth;
    tr.measureWidthOffsetArr[context.index] = mr.measureOffsetWidth;
}

// The clef at the measure's start. The tree holds one clef a measure, so a change within a measure is drawn at the
// next bar line, and until then the notes stand where the clef that is drawn puts them.
void MeasureWriter::readClefs() {
    std::optional<Clef> within;
    if (context.written)
        for (const ClefChange& c : context.written->clefChanges) {
            if (c.staff != track.track.staff) continue;
            // A change at tick 0 takes effect at once. Of several later ones in the measure, the
            // last listed is the one carried over.
            if (c.start == 0) track.clef = c.clef;
            else within = c.clef;
        }
    // Fixed before the change within the measure is stored, so this measure keeps its opening clef
    // and the next one starts with the new clef.
    context.clef = track.clef;
    if (within) track.clef = *within;
}

// Accidentals to draw, over all voices of the staff in time order.
void MeasureWriter::findAccidentals() {
    // Voices that are not shown are read too, so an accidental in one of them still counts for
    // later notes on its degree.
    std::vector<const Note*> all;
    for (int slot = 0; slot <= kMaxExtraVoices; ++slot)
        for (const Beat& b : engraver.beatsOf(track.track, context.index, slot)) {
            for (const Note* n : b.grace) all.push_back(n);
            for (const Note* n : b.notes) all.push_back(n);
        }
    // A stable sort keeps notes with equal starts as collected: lower slots first, and a beat's
    // grace notes before its own notes.
    std::stable_sort(all.begin(), all.end(), [](const Note* x, const Note* y) { return x->start < y->start; });
    // The alteration in force on each staff degree (octave and step, as the reader clamps them), once a note set it.
    constexpr int kDegrees = 10 * 7;
    // Left without values on purpose; an entry is read only once stateSet says that a note has
    // written it.
    std::array<int, kDegrees> state;
    std::array<bool, kDegrees> stateSet{};
    context.accidentals.reserve(all.size());
    for (const Note* n : all) {
        if (n->unpitched) continue;
        // Octave 4 and step 3 give degree 31. The clamp keeps unusual octaves inside the table.
        const size_t d = static_cast<size_t>(std::clamp(n->octave * 7 + n->step, 0, kDegrees - 1));
        // Until a note sets the degree, the key signature decides. In C major a first F sharp gets
        // 1, a second one in the same measure 0, and an F natural after them 3.
        int expected = stateSet[d] ? state[d] : keyAlter(context.fifths, n->step);
        int shown = 0;
        // A sign that the score asks for is drawn even where the state already agrees, except on a
        // note that ends a tie.
        if (n->alter != expected || (n->accidentalShown && !n->tieStop)) {
            shown = n->alter == 0 ? 3 : std::clamp(n->alter, -2, 2);
        }
        if (n->tieStop && n->alter == expected) shown = 0;
        context.accidentals.emplace_back(n, shown);
        // Updated even when no sign is drawn, so the next note on the degree is compared with the
        // one sounding last. The table is local, so every measure begins again from the key.
        state[d] = n->alter;
        stateSet[d] = true;
    }
    // By note, for the lookups of the beats; every note is listed once.
    std::sort(context.accidentals.begin(), context.accidentals.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
}

// Directions of this staff in this measure, applied from the beat they fall in.
void MeasureWriter::gatherDirections() {
    if (!context.written) return;
    // A direction given for staff 0 applies to every staff of the part.
    for (const Direction& d : context.written->directions)
        if (d.staff == 0 || d.staff == track.track.staff) pending.emplace_back(beatAt(d.start), &d);
}

// With beats at 0, 480 and 960, tick 700 belongs to the second. A tick past the end goes to the
// last beat. A measure without beats returns first, which is then not a beat of this measure, so
// callers have to check count.
int MeasureWriter::beatAt(int64_t tick) const {
    int idx = first;
    for (int k = 0; k < count; ++k)
        if (own[static_cast<size_t>(k)].start <= tick) idx = first + k;
    return idx;
}

void MeasureWriter::writeOwnBeats(const VoiceLayout& layout) {
    GroupNumbers groups(layout.groups, track.groupCounter);
    for (int k = 0; k < count; ++k) {
        const int bi = first + k;
        // Applied ahead of the beat so that the beat is written with the marks that hold from it
        // on.
        applyDirections(k, bi);
        // Kept as a separate step before beamed() is asked, because that answers for the beat
        // numbered last.
        const int groupNum = groups.next();
        writeOwnBeat(k, bi, layout, groupNum, groups.beamed());
    }
}

void MeasureWriter::applyDirections(int k, int bi) {
    MarkState& marks = track.marks;
    SpanRuns& spans = track.spans;
    for (auto& [at, d] : pending) {
        if (at != bi) continue;
        switch (d->kind) {
        case DirectionKind::CrescendoStart:
        case DirectionKind::DiminuendoStart:
            // A new wedge ends a running one on the beat before; the check keeps the index from
            // going below 0 on the track's first beat.
            spans.close(kWedgeSpan, bi > 0 ? bi - 1 : 0);
            spans.open(kWedgeSpan, d->kind == DirectionKind::CrescendoStart ? 1 : 2, bi);
            marks.crescendo = d->kind == DirectionKind::CrescendoStart;
            marks.diminuendo = !marks.crescendo;
            break;
        case DirectionKind::WedgeStop: {
            // A wedge that stops exactly where a later beat starts ends with the beat before it.
            const int64_t beatStart = own[static_cast<size_t>(k)].start;
            const int wedgeStart = spans.start(kWedgeSpan);
            int end = bi;
            // For a wedge opened at beat 4, a stop exactly where beat 6 starts ends it at 5, while
            // a stop inside beat 6 ends it at 6. A wedge opened on the same beat is not shortened,
            // nor is one whose stop lies at the measure's tick 0.
            if (beatStart >= d->start && bi > wedgeStart && wedgeStart >= 0 && d->start == beatStart && d->start > 0)
                end = bi - 1;
            spans.close(kWedgeSpan, end);
            marks.crescendo = marks.diminuendo = false;
            break;
        }
        // An octave span holds the beats written under its shift: a stop or a new shift at this beat ends it
        // with the beat before.
        case DirectionKind::OctaveStart: {
            int size = static_cast<int>(std::abs(d->value));
            // Positive values give 1, or 3 from a size of 15 up; negative ones give 2 or 4. So 8
            // becomes 1 and -15 becomes 4.
            marks.octaveShift = d->value > 0 ? (size >= 15 ? 3 : 1) : (size >= 15 ? 4 : 2);
            spans.closeAtLastBeat(kOctaveSpan);
            spans.open(kOctaveSpan, marks.octaveShift, bi);
            break;
        }
        case DirectionKind::OctaveStop:
            spans.closeAtLastBeat(kOctaveSpan);
            marks.octaveShift = 0;
            break;
        case DirectionKind::LetRingStart:
            marks.letRing = true;
            // A new let ring also cancels an end still waiting for its beat to be written.
            marks.letRingEndsWithBeat = false;
            break;
        case DirectionKind::LetRingStop:
            // A stop at tick 700 in a beat that starts at 480 still lets that beat ring, and
            // markRuns clears the mark afterwards. A stop at 480 itself takes the beat out.
            if (d->start <= own[static_cast<size_t>(k)].start) marks.letRing = false;
            else marks.letRingEndsWithBeat = true;
            break;
        // Holds until the next dynamic, over bar lines too, and is kept within the MIDI velocities
        // 1 to 127.
        case DirectionKind::Dynamic: marks.dynamic = std::clamp(static_cast<int>(d->value), 1, 127); break;
        default: break;
        }
    }
}

void MeasureWriter::writeOwnBeat(int k, int bi, const VoiceLayout& layout, int groupNum, bool beamed) {
    const Beat& b = own[static_cast<size_t>(k)];
    BeatRender& br = tr.beatRenderArr[bi];
    BeatWriter beats(engraver, track, context);
    // Geometry and notes run parallel to the voice's beats, hence the index k; bi is the beat's
    // place in the track.
    beats.write(br, b, layout.geometry[static_cast<size_t>(k)], layout.notes[static_cast<size_t>(k)], k, bi, groupNum);
    writeWords(br, bi);
    br._isGroup = beamed ? 1 : 0;
    // Pedal marks go straight into the beat record, so they wait until the beat has been written;
    // applyDirections passes over them.
    for (auto& [at, d] : pending)
        if (at == bi && (d->kind == DirectionKind::PedalStart || d->kind == DirectionKind::PedalStop)) {
            if (d->kind == DirectionKind::PedalStart) br.isPedalStart = 1;
            else br.isPedalStop = 1;
        }
    beats.writeGrace(br, b);
    // The track-wide arrays repeat the finished record, so the copy has to follow the writing.
    copyBeatPlace(br, static_cast<size_t>(bi), tr.beatWidthArr, tr.beatWidthOffsetArr, tr.beatTimeArr,
                  tr.beatTimeOffsetArr);
    // Notes run from the lowest up, so this is the top pitch, with -1 for a rest.
    tr.data1[bi] = b.notes.empty() ? -1 : b.notes.back()->pitch;
    // A larger divisor is a shorter value: a quarter (4) and a sixteenth (16) leave 16.
    track.minUnit = std::max(track.minUnit, br.duration);
    track.spans.extend(kWedgeSpan, bi);
    track.spans.extend(kOctaveSpan, bi);
    markRuns(b, bi);
    writeLyric(br, b, bi);
}

// The words of the staff that fall on a beat become its text; several are joined by ";".
void MeasureWriter::writeWords(QVTParse_Internal::BeatRender& br, int bi) {
    if (!context.written) return;
    std::string text;
    // The words "dolce" and "rit." on one beat become "dolce;rit.".
    for (const Words& w : context.written->words)
        if ((w.staff == 0 || w.staff == track.track.staff) && beatAt(w.start) == bi)
            text += (text.empty() ? "" : ";") + w.text;
    if (!text.empty()) br.text = engraver.arena.text(text);
}

void MeasureWriter::markRuns(const Beat& b, int bi) {
    MarkState& marks = track.marks;
    // One note with the mark is enough for the whole beat. The spans are told of every beat,
    // marked or not, so that they can see where a run stops.
    bool vib = false, tri = false, ring = marks.letRing, trem = false;
    for (const Note* n : b.notes) {
        vib |= n->vibrato;
        tri |= n->trill;
        ring |= n->letRing;
        trem |= n->tremolo;
    }
    track.spans.mark(kLetRingSpan, ring, bi);
    track.spans.mark(kVibratoSpan, vib, bi);
    track.spans.mark(kTrillSpan, tri, bi);
    track.spans.mark(kTremoloSpan, trem, bi);
    // Cleared only after the beat has been marked, so the beat in which the let ring stops still
    // belongs to it.
    if (marks.letRingEndsWithBeat) marks.letRing = marks.letRingEndsWithBeat = false;
}

// A beat shows the lyric of its lowest note that has one.
void MeasureWriter::writeLyric(BeatRender& br, const Beat& b, int bi) {
    for (const Note* n : b.notes)
        if (!n->lyric.empty()) {
            const std::string& text = n->lyric;
            br.lyrics = engraver.arena.text(text);
            LyricsRender lr{};
            // The beat and the list entry share one arena string.
            lr.data = br.lyrics;
            lr.lyricsRenderIndex = static_cast<int32_t>(track.lyrics.size());
            lr.beatRenderIndex = bi;
            lr.lyricsOffsetWidth = br.beatOffsetWidth;
            lr.lyricsWidth = br.beatWidth;
            track.lyrics.push_back(lr);
            if (!engraver.allLyrics.empty()) engraver.allLyrics += ' ';
            engraver.allLyrics += text;
            // Further lyrics on higher notes of the beat are left out of both the track's list and
            // the joined text.
            return;
        }
}

// Chord names and diagrams stand on the beat they fall in.
void MeasureWriter::writeChords() {
    if (!context.written) return;
    Arena& a = engraver.arena;
    for (const Harmony& h : context.written->harmonies) {
        // Unlike directions, a harmony must name the staff exactly; 0 does not match every staff
        // here.
        if (h.staff != track.track.staff) continue;
        int bi = beatAt(h.start);
        if (bi >= track.beatTotal || count == 0) continue;
        BeatRender& br = tr.beatRenderArr[bi];
        ChordRender cr{};
        cr.markName = a.text(h.name);
        // With two harmonies on one beat the beat keeps the later name, while the track's chord
        // list gets an entry for each.
        br.chordName = br.markName = br.rawName = cr.markName;
        // A working copy, so that a diagram looked up for a chord without frets does not alter the
        // score. The lookup is made for fretted tracks with six or four strings.
        Harmony shaped = h;
        if (shaped.frets.empty() && track.fretted && (track.stringNum == 6 || track.stringNum == 4))
            diagramFor(shaped, track.tuning, track.capo);
        if (!shaped.frets.empty()) {
            const int strings = track.diagramStrings;
            cr.baseFret = static_cast<uint8_t>(shaped.firstFret);
            cr.fretArr = a.make<int8_t>(static_cast<size_t>(strings));
            cr.fingerArr = a.make<int8_t>(static_cast<size_t>(strings));
            // Strings beyond the given frets are filled as muted, with finger 0. The test looks at
            // frets alone, so fingers must be at least as long.
            for (int s = 0; s < strings; ++s) {
                bool has = static_cast<size_t>(s) < shaped.frets.size();
                cr.fretArr[s] = static_cast<int8_t>(has ? shaped.frets[static_cast<size_t>(s)] : -1);
                cr.fingerArr[s] = static_cast<int8_t>(has ? shaped.fingers[static_cast<size_t>(s)] : 0);
            }
            br.fretArr = cr.fretArr;
            br.fingerArr = cr.fingerArr;
        }
        // The beat reserves a fixed room, 105.6 at a note width of 48, whereas the chord record
        // below takes the width of the beat itself.
        br.chordWidth = 2.2f * engraver.noteWidth;
        cr.chordRenderIndex = static_cast<int32_t>(track.chords.size());
        cr.beatRenderIndex = bi;
        cr.chordOffsetWidth = br.beatOffsetWidth;
        cr.chordWidth = br.beatWidth;
        track.chords.push_back(cr);
    }
}

// The measure record: metre, tempo, clef, key, place and time, the split points of its beats and bar lines, and
// its beam groups and tuplets.
void MeasureWriter::writeRecord(const VoiceLayout& layout) {
    const Timeline& tl = engraver.timeline;
    Arena& a = engraver.arena;
    const float mx = context.x, mEnd = context.end;
    mr.measureInforIndex = played.written;
    mr.measureRenderIndex = context.index;
    // The floor of 1 matters further down, where the numerator is a divisor and the split array
    // gets one entry fewer than it.
    mr.numerator = std::max(played.beats, 1);
    mr.denominator = std::max(played.beatType, 1);
    mr.numerator1 = static_cast<uint8_t>(mr.numerator);
    mr.denominator1 = static_cast<uint8_t>(mr.denominator);
    // A measure the score does not count (a pick-up) is a weak one; a lead-in measure is counted by its headNum.
    mr.isWeak = context.written && context.written->implicit ? 1 : 0;
    mr.tempo = static_cast<int32_t>(std::lround(tl.tempoAt(played.start)));
    mr.clef = static_cast<uint8_t>(track.part.percussion ? 1 : clefCode(context.clef));
    mr.point = {mx, 0};
    mr.scaleX = mr.scaleY = 1;
    mr.key = static_cast<int8_t>(keyCode(context.fifths, context.minor));
    mr.length = count;
    mr.beatOffsetLength = first;
    mr.measureOffsetWidth = mx;
    // Width and time are kept above 0 even for a measure of no length.
    mr.measureWidth = std::max(mEnd - mx, 1.0f);
    mr.measureOffsetTime = static_cast<float>(tl.secondsAt(played.start));
    mr.measureTime =
        std::max(static_cast<float>(tl.secondsAt(played.start + played.length)) - mr.measureOffsetTime, 1e-4f);
    // Compound eighth metres count in threes: 6/8 has 2 pulses and 12/8 has 4, while 3/8 keeps 3
    // and 6/4 keeps 6.
    const int pulsesHere =
        (mr.denominator == 8 && mr.numerator % 3 == 0 && mr.numerator > 3) ? mr.numerator / 3 : mr.numerator;
    // At least one tick, as the pulse loop below steps by this amount and would not end with 0.
    const int64_t pulseTicks = played.length > 0 ? std::max<int64_t>(played.length / std::max(pulsesHere, 1), 1) : 1;
    mr.alterSplitPointArr = a.make<QVTPoint>(static_cast<size_t>(mr.numerator - 1));
    for (int k = 1; k < mr.numerator; ++k) {
        // Multiplying before dividing keeps rounding from adding up. In 3/4 a length of 1440
        // splits at 480 and 960.
        int64_t at = played.start + played.length * k / mr.numerator;
        // A split may fall inside a held note where there is no onset, which is why xBetween is
        // used instead of xAt.
        mr.alterSplitPointArr[k - 1] = {engraver.xBetween(at), 0};
    }
    mr.borderSplitPointArr = a.make<QVTPoint>(2);
    mr.borderSplitPointArr[0] = {mx, 0};
    mr.borderSplitPointArr[1] = {mEnd, 0};
    for (int64_t at = 0; at < played.length; at += pulseTicks)
        track.pulses.push_back(static_cast<int32_t>(played.start + at));
    writeGroups(a, layout, mr);
    mr.triplet = layout.tuplets.empty() ? 0 : 1;
}

// The measure's own beats, copied into its record, and what they count for the measure and the track.
void MeasureWriter::countBeats() {
    Arena& a = engraver.arena;
    if (count > 0) {
        mr.numArr = a.make<int32_t>(static_cast<size_t>(count));
        mr.denArr = a.make<int32_t>(static_cast<size_t>(count));
        mr.durationArr = a.make<int32_t>(static_cast<size_t>(count));
        mr.directionArr = a.make<int32_t>(static_cast<size_t>(count));
        mr.beatRenderArr = a.make<BeatRender>(static_cast<size_t>(count));
        // These point into the track's arrays rather than copying them, so a value changed there
        // shows in both places.
        mr.beatWidthArr = tr.beatWidthArr + first;
        mr.beatWidthOffsetArr = tr.beatWidthOffsetArr + first;
        mr.beatTimeArr = tr.beatTimeArr + first;
        mr.beatTimeOffsetArr = tr.beatTimeOffsetArr + first;
    }
    int valid = 0, notes = 0;
    bool chord = false;
    for (int k = 0; k < count; ++k) {
        const BeatRender& br = tr.beatRenderArr[first + k];
        // A copied beat points at the same notes, so the table of note pointers stays right.
        mr.beatRenderArr[k] = br;
        copyBeatValue(br, static_cast<size_t>(k), mr);
        valid += br.isEmpty ? 0 : 1;
        notes = std::max(notes, br.length);
        chord |= br.chordName != nullptr;
    }
    mr.validLength = valid;
    mr.isEmpty = valid == 0;
    // Mono needs at least one beat that is not empty, and no beat with a length above 1.
    mr.isMono = valid > 0 && notes == 1;
    mr.isChord = chord;
    // The flags add 0 or 1. These totals cover the main voice only; beats of extra voices are not
    // counted.
    tr.emptyMeasureLength += mr.isEmpty;
    tr.monoMeasureLength += mr.isMono;
    tr.chordMeasureLength += mr.isChord;
    tr.validBeatLength += valid;
    tr.standardBeatLength += count;
}

void MeasureWriter::writeRepeatsAndJumps() {
    const Measure* lead = context.lead;
    if (!lead) return;
    Arena& a = engraver.arena;
    mr.isBeginRepeat = lead->repeatForward;
    // Capped to fit the byte it is stored in; a plain cast would wrap 256 to 0.
    mr.endRepeatNum = static_cast<uint8_t>(std::min(lead->repeatTimes, 255));
    std::vector<uint8_t> endings(lead->endings.begin(), lead->endings.end());
    mr.alternateNumArr = a.copy(endings);
    mr.alternateNumLength = static_cast<uint8_t>(endings.size());
    // Jump codes of readers: the marks (1 fine, 2 segno, 4 coda) and the jumps (1 da capo, 2 dal segno, 4 to coda;
    // a jump back gets 10 more when it goes on to a coda and 30 more when it ends at a fine).
    std::vector<uint8_t> starts, ends;
    if (lead->fine) starts.push_back(1);
    if (lead->segno) starts.push_back(2);
    if (lead->coda) starts.push_back(4);
    // A fine takes precedence when the score has both: a da capo then gets 31, not 11.
    if (lead->daCapo) ends.push_back(track.scoreFine ? 31 : track.scoreCoda ? 11 : 1);
    if (lead->dalSegno) ends.push_back(track.scoreFine ? 32 : track.scoreCoda ? 12 : 2);
    if (lead->toCoda) ends.push_back(4);
    mr.jumpStartArr = a.copy(starts);
    mr.jumpStartLength = static_cast<uint8_t>(starts.size());
    mr.jumpEndArr = a.copy(ends);
    mr.jumpEndLength = static_cast<uint8_t>(ends.size());
}

// Extra voices, each a measure of its own beats.
void MeasureWriter::writeVoices() {
    // Gathered before anything is allocated, because the arrays are sized by the voices that sound
    // and not by the slots there are.
    std::vector<int> shownSlots;
    for (int slot = 1; slot <= kMaxExtraVoices; ++slot)
        if (engraver.voiceSounds(track.track, context.index, slot)) shownSlots.push_back(slot);
    if (shownSlots.empty()) return;
    mr.voiceNum = static_cast<uint8_t>(shownSlots.size());
    mr.voiceArr = engraver.arena.make<MeasureRender>(shownSlots.size());
    mr.voiceIndexArr = engraver.arena.make<uint8_t>(shownSlots.size());
    for (size_t vi = 0; vi < shownSlots.size(); ++vi) {
        const int slot = shownSlots[vi];
        // Slot 1 is stored as 0, the same numbering that the request uses for extra voices.
        mr.voiceIndexArr[vi] = static_cast<uint8_t>(slot - 1);
        writeVoice(mr.voiceArr[vi], slot);
    }
}

// A voice's measure is the measure's own record with the voice's beats, groups and tuplets.
void MeasureWriter::writeVoice(MeasureRender& vm, int slot) {
    Arena& a = engraver.arena;
    const auto& vb = engraver.beatsOf(track.track, context.index, slot);
    // The last argument is fixed to true, since a voice gets here only when it sounds beside the
    // main one.
    const VoiceLayout layout = layoutVoice(engraver, track, context, vb, slot, true);
    // Brings over metre, key, clef, place and time. The copied pointers still lead to the main
    // voice's beats, so each per-beat array has to be replaced below.
    vm = mr;
    // Without this reset the voice would claim the measure's list of voices, itself included, as
    // its own.
    vm.voiceNum = 0;
    vm.voiceArr = nullptr;
    vm.voiceIndexArr = nullptr;
    const int vc = static_cast<int>(vb.size());
    vm.length = vc;
    // The voice's beats start at 0 in its own arrays, which is also why k is passed as both beat
    // indices further down.
    vm.beatOffsetLength = 0;
    writeGroups(a, layout, vm);
    vm.beatRenderArr = a.make<BeatRender>(static_cast<size_t>(vc));
    vm.beatWidthArr = a.make<float>(static_cast<size_t>(vc));
    vm.beatWidthOffsetArr = a.make<float>(static_cast<size_t>(vc));
    vm.beatTimeArr = a.make<float>(static_cast<size_t>(vc));
    vm.beatTimeOffsetArr = a.make<float>(static_cast<size_t>(vc));
    vm.numArr = a.make<int32_t>(static_cast<size_t>(vc));
    vm.denArr = a.make<int32_t>(static_cast<size_t>(vc));
    vm.durationArr = a.make<int32_t>(static_cast<size_t>(vc));
    vm.directionArr = a.make<int32_t>(static_cast<size_t>(vc));
    BeatWriter beats(engraver, track, context);
    // Continues the track's counter, so these groups do not share numbers with those of the main
    // voice.
    GroupNumbers groups(layout.groups, track.groupCounter);
    int valid = 0;
    for (int k = 0; k < vc; ++k) {
        const int groupNum = groups.next();
        BeatRender& br = vm.beatRenderArr[k];
        const Beat& b = vb[static_cast<size_t>(k)];
        beats.write(br, b, layout.geometry[static_cast<size_t>(k)], layout.notes[static_cast<size_t>(k)], k, k,
                    groupNum);
        beats.writeGrace(br, b);
        copyBeatPlace(br, static_cast<size_t>(k), vm.beatWidthArr, vm.beatWidthOffsetArr, vm.beatTimeArr,
                      vm.beatTimeOffsetArr);
        copyBeatValue(br, static_cast<size_t>(k), vm);
        valid += br.isEmpty ? 0 : 1;
    }
    // Flags not set here, such as isMono and isChord, keep the values copied from the measure.
    vm.validLength = valid;
    vm.isEmpty = valid == 0;
}

} // namespace pellomar::score
