/*
 * Turns the bytes of a partwise MusicXML score into a Score, or into an error text when the input
 * is refused. readMusicXml unpacks and parses the document, takes the header and part list, then
 * runs a fresh PartReader over each part. That reader walks the measures in document order,
 * keeping a running position in ticks that notes, rests, backups and forwards move and that places
 * whatever stands between them. Key, metre, divisions and an open "let ring" carry over from
 * measure to measure. Many odd values are held to a range, while bad durations, divisions, staff
 * counts and exceeded limits refuse the whole score.
 */
#include "musicxml_reader.h"

#include "score_archive.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

namespace pellomar::score {
namespace {

// A fingering mark: a hand drum's "R" is the right hand (-2), its "L" the left (-3); a number is that finger (0 the
// thumb to 5); anything else is no fingering (-1).
int fingerOf(std::string_view text) {
    if (text == "R" || text == "r") return -2;
    if (text == "L" || text == "l") return -3;
    // A single digit is required, so "12" or "6" falls through to -1.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '5') return text[0] - '0';
    return -1;
}


// Words longer than this are passed over: a beat's mark is a line of short items.
constexpr std::size_t kMaxWords = 1024;
// No note, rest, backup or forward of a score lasts longer than this: 64 whole notes.
constexpr int64_t kMaxTicks = kTicksPerQuarter * 4 * 64;
// Quarters a minute that a tempo mark may give.
constexpr float kSlowestTempo = 10;
// Both ends are allowed, and the two bounds serve metronome marks and the tempo of a sound alike.
constexpr float kFastestTempo = 1000;

// Place of a step letter in C D E F G A B, 0 to 6, from the first character in either case; -1 for
// anything else. Callers either skip a -1 or turn it into 0, which is C.
int stepIndex(const char* s) {
    static const char* names = "CDEFGAB";
    // The empty string must be caught here: strchr also finds the terminating zero, which would
    // give index 7, past the last step.
    if (!s || !*s) return -1;
    const char* p = std::strchr(names, std::toupper(static_cast<unsigned char>(s[0])));
    return p ? static_cast<int>(p - names) : -1;
}

// The part of a whole note that a type name stands for, so a quarter gives 4. Values longer than a
// whole count as 1 and those shorter than a 128th as 128. An unknown or missing name gives 0,
// which callers must test before dividing by it.
int typeDivisor(std::string_view t) {
    static const std::pair<std::string_view, int> table[] = {
        {"breve", 1}, {"whole", 1},   {"half", 2},    {"quarter", 4}, {"eighth", 8},   {"16th", 16}, {"32nd", 32},
        {"64th", 64}, {"128th", 128}, {"256th", 128}, {"512th", 128}, {"1024th", 128}, {"long", 1},  {"maxima", 1}};
    for (auto& [name, value] : table)
        if (name == t) return value;
    return 0;
}

// Reads one part element into the Part it is given. A measure joins part.measures after it has
// been read in full, so "part.measures is empty" means that the first measure is still being read;
// the staff count and the opening clefs depend on that.
class PartReader {
public:
    PartReader(Part& part, const ReadLimits& limits, size_t& noteCount, std::string& error)
        : part(part), limits(limits), noteCount(noteCount), error(error) {}

    // Reads the measures in order and stops at the first refusal, with error set. Measures read
    // before the refusal stay in the part, so the caller has to drop it.
    bool read(pugi::xml_node partNode) {
        for (pugi::xml_node m : partNode.children("measure")) {
            if (part.measures.size() >= limits.maxMeasures) return fail("too many measures");
            Measure measure;
            // The measure starts with the key and metre left by the one before. Changes at its
            // very start overwrite these copies; later ones reach the next measure through the
            // reader's own fields.
            measure.fifths = fifths;
            measure.minor = minor;
            measure.staffFifths = staffFifths;
            measure.beats = beats;
            measure.beatType = beatType;
            // Ticks count from the start of the measure, so the three markers begin anew while
            // divisions, key and metre stay.
            position = 0;
            furthest = 0;
            lastStart = 0;
            if (!readMeasure(m, measure)) return false;
            // Worked out after the measure's contents, because a time signature inside it may have
            // changed beats and beatType.
            measure.nominal = nominalLength();
            measure.length = std::max<int64_t>(furthest, 0);
            // "let ring" without dashes holds to the end of its measure; with dashes, to where they stop.
            if (letRing == LetRing::ToBarEnd) closeLetRing(measure, std::max(measure.length, measure.nominal));
            // An empty or over-full measure keeps its metre; only a short one (a pick-up) stays short.
            if (measure.length == 0) measure.length = measure.nominal;
            // The let-ring stop and the length have to be settled before this, since the measure
            // is moved away here.
            part.measures.push_back(std::move(measure));
        }
        // A part with no attributes element has not had its clefs sized yet; this gives each staff
        // a default one.
        if (part.firstClefs.empty()) part.firstClefs.resize(static_cast<size_t>(part.staves));
        return true;
    }

private:
    // Returns false so that a caller can set the reason and leave in one statement.
    bool fail(const char* why) {
        error = why;
        return false;
    }

    // The stop takes the staff remembered from the start, as the dashes that end it may name
    // another or none.
    void closeLetRing(Measure& measure, int64_t at) {
        measure.directions.push_back({at, DirectionKind::LetRingStop, 0, letRingStaff});
        letRing = LetRing::None;
    }

    // Ticks of a full measure: beats times a whole note, divided by the beat type. 6/8 gives six
    // eighths, or three quarters' worth of ticks. Multiplying first keeps the integer division
    // from cutting off a fraction of a beat.
    int64_t nominalLength() const { return kTicksPerQuarter * 4 * std::max(beats, 1) / std::max(beatType, 1); }

    // Ticks of a length in divisions, held to 0..kMaxTicks (an offset past either end is no use to anyone).
    int64_t ticks(double duration) const {
        // With 4 divisions to the quarter, a length of 6 is 1.5 quarters. A negative or non-finite
        // length becomes 0, so a negative offset leaves its mark at the current position.
        double t = duration * static_cast<double>(kTicksPerQuarter) / divisions;
        if (!std::isfinite(t) || t < 0) return 0;
        return std::llround(std::min(t, static_cast<double>(kMaxTicks)));
    }

    // The `duration` child of a note, backup or forward, in ticks. One that is not a number or negative refuses the
    // score, naming the element; one longer than any measure holds is held to kMaxTicks (editors write backups to
    // the measure's start that reach past it, and other readers take them), and a missing one is 0.
    bool durationOf(pugi::xml_node element, int64_t& out) {
        // Set before the look-up, so a missing duration, as on a grace note, reads as 0 and still
        // succeeds.
        out = 0;
        pugi::xml_node d = element.child("duration");
        if (!d) return true;
        const char* text = d.text().get();
        char* end = nullptr;
        // Parsed by strtod rather than the XML library's number reader, because the end pointer
        // shows whether text was left over: "4" and "4 " pass, "4x" and an empty element do not.
        const double value = std::strtod(text, &end);
        while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
        const double t = value * static_cast<double>(kTicksPerQuarter) / divisions;
        // NaN needs its own test, since it compares false with 0. Infinity passes and is cut down
        // to kMaxTicks below.
        if (end == text || *end || std::isnan(t) || t < 0) {
            error = std::string("bad duration in <") + element.name() + ">: " + d.text().get();
            return false;
        }
        // Held before it becomes an integer: a value past int64's range has no integer to round to.
        out = std::llround(std::min(t, static_cast<double>(kMaxTicks)));
        return true;
    }

    // Moves the position by a length that is negative for a backup, within 0 to 64 whole notes.
    // furthest can only grow: four quarters followed by a backup of four leave position at 0 and
    // furthest at four quarters, so a second voice does not shorten the measure.
    void advance(int64_t by) {
        position = std::max<int64_t>(0, position + by);
        position = std::min<int64_t>(position, kTicksPerQuarter * 4 * 64);
        furthest = std::max(furthest, position);
    }

    // Takes the children in document order, because a direction, chord name or clef has no time of
    // its own and lands where the notes before it have brought the position. Unknown elements are
    // passed over; attributes, notes, backups and forwards can refuse the score.
    bool readMeasure(pugi::xml_node m, Measure& measure) {
        measure.implicit = std::string_view(m.attribute("implicit").value()) == "yes";
        for (pugi::xml_node n : m.children()) {
            std::string_view name = n.name();
            if (name == "attributes") {
                if (!readAttributes(n, measure)) return false;
            } else if (name == "note") {
                if (!readNote(n, measure)) return false;
            } else if (name == "backup") {
                int64_t by = 0;
                if (!durationOf(n, by)) return false;
                advance(-by);
                furthest = std::max(furthest, position);
            } else if (name == "forward") {
                int64_t by = 0;
                if (!durationOf(n, by)) return false;
                advance(by);
            } else if (name == "direction") {
                readDirection(n, measure);
            } else if (name == "sound") {
                // A sound that stands directly in the measure takes effect at the current
                // position; one inside a direction comes through readDirection with that
                // direction's offset.
                readSound(n, measure, position);
            } else if (name == "harmony") {
                readHarmony(n, measure);
            } else if (name == "barline") {
                readBarline(n, measure);
            } else if (name == "print") {
                if (std::string_view(n.attribute("new-system").value()) == "yes" ||
                    std::string_view(n.attribute("new-page").value()) == "yes")
                    measure.newSystem = true;
            }
        }
        return true;
    }

    // The order matters: the staff count is settled first, because the lists below are sized by it
    // and clefs and staff details hold their staff numbers to it before using them as an index.
    bool readAttributes(pugi::xml_node a, Measure& measure) {
        if (auto d = a.child("divisions")) {
            double v = d.text().as_double();
            // Written as a negated test so that NaN is refused too; divisions is a divisor
            // wherever ticks are worked out.
            if (!(v > 0) || v > 1e7) return fail("bad divisions");
            divisions = v;
        }
        if (auto s = a.child("staves")) {
            int v = s.text().as_int();
            if (v < 1 || v > limits.maxStaves) return fail("bad staff count");
            // The count is taken just at the opening of the first measure. Later counts are
            // checked against the limit but change nothing, so staff indexes stay valid through
            // the part.
            if (part.measures.empty() && position == 0) part.staves = v;
        }
        part.tunings.resize(static_cast<size_t>(part.staves));
        if (part.firstClefs.size() < static_cast<size_t>(part.staves)) part.firstClefs.resize(part.staves);
        readKey(a, measure);
        readTime(a, measure);
        readClefs(a, measure);
        readStaffDetails(a);
        // Semitones from written to sounding pitch: chromatic -2 with an octave change of -1 gives
        // -14. The value applies to notes read after it, since readPitch adds it as it goes.
        if (auto t = a.child("transpose")) {
            const int octaves = t.child("octave-change").text().as_int(0);
            const int semitones = t.child("chromatic").text().as_int(0) + 12 * octaves;
            part.transpose = std::clamp(semitones, -48, 48);
        }
        return true;
    }

    // A key without a number holds for every staff of the part; one with a number for that staff alone.
    void readKey(pugi::xml_node a, Measure& measure) {
        for (pugi::xml_node k : a.children("key")) {
            auto f = k.child("fifths");
            // A key given in some other way than by fifths leaves the key in force untouched.
            if (!f) continue;
            const int value = std::clamp(f.text().as_int(), -7, 7);
            const int staff = k.attribute("number").as_int(0);
            // The mode is one flag for the whole part, so with several keys the last one read
            // decides it.
            minor = std::string_view(k.child_value("mode")) == "minor";
            // A missing number reads as 0 and lands here, as does a number past the last staff.
            // The common key replaces what single staves had.
            if (staff < 1 || staff > part.staves) {
                fifths = value;
                staffFifths.clear();
            } else {
                // The first numbered key spreads the common key over all staves before changing
                // its own. With two staves at 0 fifths, a key of 3 for staff 2 gives {0, 3}.
                if (staffFifths.empty()) staffFifths.assign(static_cast<size_t>(part.staves), fifths);
                staffFifths[static_cast<size_t>(staff - 1)] = value;
                // The common value follows staff 1, for readers that look at one key for the part.
                if (staff == 1) fifths = value;
            }
            // A change later in the measure leaves its opening key as it was; the next measure
            // starts with the new one.
            if (position == 0) {
                measure.fifths = fifths;
                measure.minor = minor;
                measure.staffFifths = staffFifths;
            }
        }
    }

    void readTime(pugi::xml_node a, Measure& measure) {
        if (auto t = a.child("time")) {
            // Composite metres such as 3+2/8 add up; a lone number or senza misura keeps the last metre.
            int num = 0;
            // "3+2" is split at the plus sign into 3 and 2 and gives 5 beats.
            std::string text = t.child_value("beats");
            std::stringstream ss(text);
            std::string piece;
            while (std::getline(ss, piece, '+')) num += std::atoi(piece.c_str());
            int den = t.child("beat-type").text().as_int();
            // A missing beats or beat-type element comes out as 0 and fails this test, so the last
            // metre goes on.
            if (num >= 1 && num <= 64 && den >= 1 && den <= 64) {
                beats = num;
                beatType = den;
                if (position == 0) {
                    measure.beats = beats;
                    measure.beatType = beatType;
                }
            }
        }
    }

    // A clef at a measure's start, or a change within it; the first measure's clefs are the staves' own.
    void readClefs(pugi::xml_node a, Measure& measure) {
        for (pugi::xml_node c : a.children("clef")) {
            // A clef without a number belongs to staff 1, and the result is safe to use as an
            // index after subtracting 1.
            int staff = std::clamp(c.attribute("number").as_int(1), 1, part.staves);
            Clef clef;
            std::string_view sign = c.child_value("sign");
            // A sign that is missing or not listed becomes a G clef.
            clef.sign = sign == "TAB" ? 'T' : sign == "percussion" ? 'P' : sign == "F" ? 'F' : sign == "C" ? 'C' : 'G';
            // Without a line the usual one is taken: 4 for F, 3 for C and 2 for the rest.
            clef.line = c.child("line").text().as_int(clef.sign == 'F' ? 4 : clef.sign == 'C' ? 3 : 2);
            clef.octaveChange = std::clamp(c.child("clef-octave-change").text().as_int(0), -3, 3);
            if (part.measures.empty() && position == 0) part.firstClefs[staff - 1] = clef;
            // The opening clef is entered here as well, at tick 0, besides being kept in
            // firstClefs.
            measure.clefChanges.push_back({position, staff, clef});
        }
    }

    // Tablature staves: their lines, the strings' tuning and the capo.
    void readStaffDetails(pugi::xml_node a) {
        // Depends on readAttributes having sized part.tunings to the staff count.
        for (pugi::xml_node d : a.children("staff-details")) {
            int staff = std::clamp(d.attribute("number").as_int(1), 1, part.staves);
            StaffTuning& tuning = part.tunings[staff - 1];
            int lines = d.child("staff-lines").text().as_int(0);
            std::vector<std::pair<int, int>> strings;
            for (pugi::xml_node st : d.children("staff-tuning")) {
                int line = st.attribute("line").as_int(0);
                int step = stepIndex(st.child_value("tuning-step"));
                // An entry without a usable step or line is left out; the other strings still
                // count.
                if (step < 0 || line < 1 || line > 12) continue;
                // Octaves and alterations past any instrument's are held to the note range first.
                const int octave = std::clamp(st.child("tuning-octave").text().as_int(4), -1, 10);
                const int alter = std::clamp(st.child("tuning-alter").text().as_int(0), -12, 12);
                // Octave 4 gives a base of (4 + 1) * 12 = 60, to which the step and alteration are
                // added; octave -1 gives 0, the bottom of the range.
                int pitch = (octave + 1) * 12 + kStepSemitone[step] + alter;
                strings.emplace_back(line, std::clamp(pitch, 0, 127));
            }
            // Unless there is at least one string and a usable line count, the tuning set earlier
            // for this staff stays.
            if (!strings.empty() && lines >= 1 && lines <= 12) {
                // Lines count from the bottom; the first string is the top line.
                std::sort(strings.begin(), strings.end(), [](auto& x, auto& y) { return x.first > y.first; });
                tuning.lines = lines;
                // The list is emptied first, so a later change of tuning replaces the strings
                // instead of adding to them.
                tuning.tuning.clear();
                for (auto& s : strings) tuning.tuning.push_back(s.second);
            }
            // Set with or without a new tuning; an element that gives no capo sets it to 0.
            tuning.capo = std::clamp(d.child("capo").text().as_int(0), 0, 24);
        }
    }

    // The child elements of a note that it is read from.
    struct NoteElements {
        // Handles into the parsed document. One whose element is absent stays null, and pugixml
        // reads a null node's text as empty or as the default passed in, so the readers below need
        // not test each one.
        pugi::xml_node grace, voice, staff, type, timeMod, duration, pitch, unpitched, rest, instrument, accidental,
            notehead;
        int dots = 0;
    };

    // One pass over the note's elements; a score has many notes, and each lookup by name walks them all.
    static NoteElements scanNote(pugi::xml_node n, Note& note) {
        // Fills the handles and, in passing, the chord and tie flags of the note. When an element
        // occurs twice, the later one is kept.
        NoteElements e;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            std::string_view name = c.name();
            if (name == "pitch") e.pitch = c;
            else if (name == "duration") e.duration = c;
            else if (name == "voice") e.voice = c;
            else if (name == "type") e.type = c;
            else if (name == "staff") e.staff = c;
            else if (name == "dot") ++e.dots;
            else if (name == "chord") note.chord = true;
            else if (name == "rest") e.rest = c;
            else if (name == "grace") e.grace = c;
            else if (name == "time-modification") e.timeMod = c;
            else if (name == "unpitched") e.unpitched = c;
            else if (name == "instrument") e.instrument = c;
            else if (name == "accidental") e.accidental = c;
            else if (name == "notehead") e.notehead = c;
            else if (name == "tie") {
                // Two separate tests, because a note in the middle of a tied chain has one tie
                // element that stops and another that starts.
                std::string_view tieType = c.attribute("type").value();
                if (tieType == "start") note.tieStart = true;
                if (tieType == "stop") note.tieStop = true;
            }
        }
        return e;
    }

    // place has to come after readValue, whose duration it uses to move the position, and after
    // scanNote, which finds the chord flag.
    bool readNote(pugi::xml_node n, Measure& measure) {
        // The count runs on across parts and takes in rests, grace notes and chord notes.
        if (++noteCount > limits.maxNotes) return fail("too many notes");
        Note note;
        const NoteElements e = scanNote(n, note);
        int64_t duration = 0;
        if (!durationOf(n, duration)) return false;
        readValue(e, duration, note);
        readPitch(e, note);
        readLook(n, e, note);
        readNotations(n, note);
        readLyric(n, note);
        place(note);
        measure.notes.push_back(std::move(note));
        return true;
    }

    // Voice, staff, shown value, tuplet ratio and duration; a grace note keeps the value it shows.
    void readValue(const NoteElements& e, int64_t duration, Note& note) const {
        note.grace = static_cast<bool>(e.grace);
        // A note without a voice or staff belongs to the first one; a number out of range is held
        // to the nearest end.
        note.voice = std::clamp(e.voice.text().as_int(1), 1, 64);
        note.staff = std::clamp(e.staff.text().as_int(1), 1, part.staves);
        // Stays 0 when the type is missing or unknown.
        note.type = typeDivisor(e.type.text().get());
        note.dots = std::min(e.dots, 2);
        // A triplet gives 3 and 2. The ratio is kept for showing; the duration element already has
        // it worked in.
        if (e.timeMod) {
            note.tupletActual = std::clamp(e.timeMod.child("actual-notes").text().as_int(0), 0, 64);
            note.tupletNormal = std::clamp(e.timeMod.child("normal-notes").text().as_int(0), 0, 64);
        }
        if (note.grace) {
            // A grace note has no duration in the score, so it gets that of its type, or of an
            // eighth when it shows none: half a quarter's ticks. Its dots do not lengthen it.
            int type = note.type ? note.type : 8;
            duration = kTicksPerQuarter * 4 / type;
        }
        note.duration = duration;
    }

    // The written and sounding pitch of a note, the drum of an unpitched one, or the place of a rest.
    void readPitch(const NoteElements& e, Note& note) {
        if (pugi::xml_node pitch = e.pitch) {
            note.step = std::max(stepIndex(pitch.child_value("step")), 0);
            note.octave = std::clamp(pitch.child("octave").text().as_int(4), 0, 9);
            // A quarter tone is rounded to a whole semitone, halves away from zero: 0.5 becomes 1
            // and -0.5 becomes -1.
            note.alter = static_cast<int>(std::lround(std::clamp(pitch.child("alter").text().as_double(0), -3.0, 3.0)));
            // The transposition goes into the sounding pitch alone; step, octave and alter keep
            // what is written on the staff.
            note.pitch = (note.octave + 1) * 12 + kStepSemitone[note.step] + note.alter + part.transpose;
        } else if (pugi::xml_node u = e.unpitched) {
            note.unpitched = true;
            // One unpitched note is enough to mark the whole part as percussion.
            part.percussion = true;
            note.step = std::max(stepIndex(u.child_value("display-step")), 0);
            note.octave = std::clamp(u.child("display-octave").text().as_int(4), 0, 9);
            // The place on the staff stands in as the pitch until the instrument's own drum pitch
            // is found below. No transposition is added, as drums are not tuned to one.
            note.pitch = (note.octave + 1) * 12 + kStepSemitone[note.step];
            if (e.instrument) {
                auto it = unpitchedPitch.find(e.instrument.attribute("id").value());
                if (it != unpitchedPitch.end()) note.pitch = it->second;
            }
        } else {
            // Whatever has neither a pitch nor an unpitched element counts as a rest, even without
            // a rest element.
            note.rest = true;
            if (pugi::xml_node r = e.rest) {
                note.measureRest = std::string_view(r.attribute("measure").value()) == "yes";
                int ds = stepIndex(r.child_value("display-step"));
                // A rest that names no place keeps the defaults for step and octave.
                if (ds >= 0) {
                    note.step = ds;
                    note.octave = std::clamp(r.child("display-octave").text().as_int(4), 0, 9);
                }
            }
        }
        // Octave 9 starts at 120, so a high step, an alteration or the transposition can pass the
        // MIDI range of 0 to 127.
        note.pitch = std::clamp(note.pitch, 0, 127);
    }

    // Accidental, loudness and note head.
    static void readLook(pugi::xml_node n, const NoteElements& e, Note& note) {
        if (e.accidental) {
            note.accidentalShown = true;
            note.cautionary = std::string_view(e.accidental.attribute("cautionary").value()) == "yes" ||
                              std::string_view(e.accidental.attribute("parentheses").value()) == "yes";
        }
        // MusicXML gives the loudness as a percentage of velocity 90: 50 becomes 45 and 150 would
        // be 135, held to 127. The lower end of 1 keeps the note from being silent.
        if (pugi::xml_attribute dynamics = n.attribute("dynamics"))
            note.velocity = std::clamp(static_cast<int>(dynamics.as_double() * 0.9), 1, 127);
        std::string_view head = e.notehead.text().get();
        if (head == "x") note.dead = true;
        if (head == "diamond") note.harmonic = true;
        if (std::string_view(e.notehead.attribute("parentheses").value()) == "yes") note.ghost = true;
    }

    // A chord note starts with the note before it; any other note starts at the position and, unless it is a
    // grace note, moves it on.
    void place(Note& note) {
        if (note.chord) {
            // The first note of a chord has already moved the position past itself, so the chord's
            // other notes need the remembered start. They do not move the position again.
            note.start = lastStart;
        } else {
            note.start = position;
            // Grace notes set this too, so a chord of grace notes shares one start.
            lastStart = position;
            if (!note.grace) advance(note.duration);
        }
        // A chord note may outlast the note it joins, and as it does not go through advance, its
        // end is counted here. A grace note adds no length.
        if (!note.grace || note.chord) furthest = std::max(furthest, note.start + (note.grace ? 0 : note.duration));
    }

    // A note may have several notations elements; flags are set and not cleared, so their marks
    // add up.
    void readNotations(pugi::xml_node n, Note& note) {
        for (pugi::xml_node nt : n.children("notations")) {
            for (pugi::xml_node t : nt.children("tied")) {
                std::string_view type = t.attribute("type").value();
                if (type == "start") note.tieStart = true;
                if (type == "stop") note.tieStop = true;
            }
            for (pugi::xml_node t : nt.children("tuplet")) {
                std::string_view type = t.attribute("type").value();
                if (type == "start") note.tupletStart = true;
                if (type == "stop") note.tupletStop = true;
            }
            if (nt.child("fermata")) note.fermata = true;
            if (nt.child("slide") || nt.child("glissando")) note.slide = true;
            // An arpeggio without a direction is taken as upward.
            if (auto arp = nt.child("arpeggiate")) {
                if (std::string_view(arp.attribute("direction").value()) == "down") note.arpeggioDown = true;
                else note.arpeggioUp = true;
            }
            if (auto a = nt.child("articulations")) {
                note.staccato |= a.child("staccato") || a.child("staccatissimo") || a.child("spiccato");
                // The cast is needed because an xml_node's own truth value is not a bool that |=
                // could take.
                note.accent |= static_cast<bool>(a.child("accent"));
                note.strongAccent |= static_cast<bool>(a.child("strong-accent"));
                note.tenuto |= a.child("tenuto") || a.child("detached-legato");
                note.breath |= a.child("breath-mark") || a.child("caesura");
            }
            if (auto o = nt.child("ornaments")) {
                note.trill |= static_cast<bool>(o.child("trill-mark"));
                // Beside a trill mark a wavy line is the trill's extension, so it counts as
                // vibrato when it stands without one.
                note.vibrato |= static_cast<bool>(o.child("wavy-line")) && !o.child("trill-mark");
                note.tremolo |= static_cast<bool>(o.child("tremolo"));
            }
            if (auto t = nt.child("technical")) {
                if (auto s = t.child("string")) note.string = std::clamp(s.text().as_int(0), 0, 12);
                // Written when the element is there, since fret 0 is a real value, the open
                // string.
                if (auto f = t.child("fret")) note.fret = std::clamp(f.text().as_int(0), 0, 36);
                note.harmonic |= static_cast<bool>(t.child("harmonic"));
                note.hammerOn |= static_cast<bool>(t.child("hammer-on"));
                note.pullOff |= static_cast<bool>(t.child("pull-off"));
                note.bend |= static_cast<bool>(t.child("bend"));
                note.tap |= static_cast<bool>(t.child("tap"));
                note.upStroke |= static_cast<bool>(t.child("up-bow"));
                note.downStroke |= static_cast<bool>(t.child("down-bow"));
                note.palmMute |= std::string_view(t.child_value("other-technical")) == "P.M.";
                if (auto f = t.child("fingering")) note.finger = fingerOf(f.text().as_string());
            }
        }
    }

    static void readLyric(pugi::xml_node n, Note& note) {
        // Starts from the first lyric of any verse and prefers the first one numbered 1 or not
        // numbered. A note with verse 2 ahead of verse 1 gives verse 1; one with verse 2 alone
        // gives that.
        pugi::xml_node lyric = n.child("lyric");
        for (pugi::xml_node l : n.children("lyric"))
            if (l.attribute("number").as_int(1) == 1) {
                lyric = l;
                break;
            }
        if (!lyric) return;
        std::string text;
        for (pugi::xml_node t : lyric.children("text")) {
            // Syllables sung on one note are joined by a mark that readers show as a space.
            if (!text.empty()) text += '_';
            text += t.text().get();
        }
        // A syllable that a later note goes on with ("Freu-" of "Freu-de") shows the joining hyphen, as sung words
        // are written under their notes.
        const std::string_view syllabic = lyric.child_value("syllabic");
        // The check of the last character keeps a syllable that is already written with its hyphen
        // from getting a second one.
        if ((syllabic == "begin" || syllabic == "middle") && !text.empty() && text.back() != '-') text += '-';
        note.lyric = text.substr(0, 256);
    }

    // A direction may hold several direction-type elements, which share one tick and one staff;
    // the staff is 0 when none is given.
    void readDirection(pugi::xml_node d, Measure& measure) {
        int64_t at = position + ticks(d.child("offset").text().as_double(0));
        int staff = d.child("staff").text().as_int(0);
        for (pugi::xml_node type : d.children("direction-type")) {
            if (auto w = type.child("wedge")) {
                std::string_view t = w.attribute("type").value();
                DirectionKind kind = t == "crescendo"    ? DirectionKind::CrescendoStart
                                     : t == "diminuendo" ? DirectionKind::DiminuendoStart
                                                         : DirectionKind::WedgeStop;
                measure.directions.push_back({at, kind, 0, staff});
            }
            if (auto o = type.child("octave-shift")) {
                std::string_view t = o.attribute("type").value();
                float size = static_cast<float>(o.attribute("size").as_int(8));
                // The sign tells which way the sound lies from the written notes: "down" means
                // they are written lower than they sound (8va) and gives +8, while "up" gives -8.
                // A size of 15 is two octaves.
                if (t == "stop") measure.directions.push_back({at, DirectionKind::OctaveStop, size, staff});
                else if (t == "up" || t == "down")
                    measure.directions.push_back({at, DirectionKind::OctaveStart, t == "down" ? size : -size, staff});
            }
            if (auto p = type.child("pedal")) {
                std::string_view t = p.attribute("type").value();
                if (t == "start") measure.directions.push_back({at, DirectionKind::PedalStart, 0, staff});
                if (t == "stop") measure.directions.push_back({at, DirectionKind::PedalStop, 0, staff});
            }
            if (auto m = type.child("metronome")) {
                float perMinute = m.child("per-minute").text().as_float(0);
                int unit = typeDivisor(m.child_value("beat-unit"));
                if (perMinute > 0 && unit > 0) {
                    // Brings the mark to quarters a minute: a half at 60 gives 60 * 4 / 2 = 120,
                    // and a dotted quarter at 60 gives 60 * 1.5 = 90.
                    float quarters = perMinute * 4.0f / static_cast<float>(unit);
                    if (m.child("beat-unit-dot")) quarters *= 1.5f;
                    // As a sound's tempo: a mark no player could keep is passed over.
                    if (quarters >= kSlowestTempo && quarters <= kFastestTempo) metronome = quarters;
                }
            }
            if (auto dyn = type.child("dynamics")) {
                static const std::pair<std::string_view, int> levels[] = {
                    {"ppp", 16}, {"pp", 33}, {"p", 49}, {"mp", 64}, {"mf", 80}, {"f", 96}, {"ff", 112}, {"fff", 127}};
                // Marks outside the table, such as sfz, add no direction.
                for (auto& [mark, velocity] : levels)
                    if (dyn.child(std::string(mark).c_str()))
                        measure.directions.push_back({at, DirectionKind::Dynamic, static_cast<float>(velocity), staff});
            }
            if (type.child("segno")) measure.segno = true;
            if (type.child("coda")) measure.coda = true;
            std::string_view words = type.child_value("words");
            if (words == "let ring" || words == "let ring...") {
                measure.directions.push_back({at, DirectionKind::LetRingStart, 0, staff});
                // Held to the bar's end until dashes prove otherwise. The words come in one
                // direction-type and the dashes in a later one, so the state has to outlast this
                // pass of the loop.
                letRing = LetRing::ToBarEnd;
                letRingStaff = staff;
            }
            else if (!words.empty() && words.size() <= kMaxWords) measure.words.push_back({at, std::string(words), staff});
            if (auto dashes = type.child("dashes")) {
                std::string_view t = dashes.attribute("type").value();
                // Dashes also follow other words, such as "cresc."; the state test makes those
                // pass without effect. Once Dashed, the ringing may cross barlines, because read()
                // closes just the ToBarEnd state.
                if (t == "start" && letRing == LetRing::ToBarEnd) letRing = LetRing::Dashed;
                else if (t == "stop" && letRing == LetRing::Dashed) closeLetRing(measure, at);
            }
        }
        if (auto s = d.child("sound")) readSound(s, measure, at);
        // The metronome waits until here because a sound in the same direction may give the tempo
        // itself. That one is preferred, and the direction does not yield two tempos.
        if (metronome > 0 && !d.child("sound").attribute("tempo")) {
            measure.directions.push_back({at, DirectionKind::Tempo, metronome, 0});
        }
        // Cleared so that the mark does not reach the next direction.
        metronome = 0;
    }

    void readSound(pugi::xml_node s, Measure& measure, int64_t at) {
        if (auto t = s.attribute("tempo")) {
            float tempo = t.as_float(0);
            // A tempo that is missing its number reads as 0 and is passed over by this range.
            if (tempo >= kSlowestTempo && tempo <= kFastestTempo) measure.directions.push_back({at, DirectionKind::Tempo, tempo, 0});
        }
        if (s.attribute("segno")) measure.segno = true;
        if (s.attribute("coda")) measure.coda = true;
        if (s.attribute("fine")) measure.fine = true;
        // Da capo is a yes-or-no attribute and is tested for its value; segno, coda, dalsegno and
        // tocoda hold labels, so their presence is enough.
        if (std::string_view(s.attribute("dacapo").value()) == "yes") measure.daCapo = true;
        if (s.attribute("dalsegno")) measure.dalSegno = true;
        if (s.attribute("tocoda")) measure.toCoda = true;
        if (auto d = s.attribute("dynamics")) {
            // The same percentage of velocity 90 as a note's dynamics; staff 0 as no staff is
            // named.
            measure.directions.push_back(
                {at, DirectionKind::Dynamic, std::clamp(d.as_float(0) * 0.9f, 1.0f, 127.0f), 0});
        }
    }

    // Builds the chord name from root, kind and bass: root F altered by 1, kind minor-seventh and
    // bass E give "F#m7/E".
    void readHarmony(pugi::xml_node h, Measure& measure) {
        Harmony harmony;
        harmony.start = position + ticks(h.child("offset").text().as_double(0));
        harmony.staff = std::clamp(h.child("staff").text().as_int(1), 1, part.staves);
        if (auto root = h.child("root")) {
            harmony.name = root.child_value("root-step");
            int alter = root.child("root-alter").text().as_int(0);
            if (alter > 0) harmony.name += '#';
            if (alter < 0) harmony.name += 'b';
            auto kind = h.child("kind");
            std::string text = kind.attribute("text").value();
            std::string_view value = kind.text().get();
            // A text attribute that is present but empty means that nothing is to be shown after
            // the root, so the table is used just when the attribute is absent. A kind the table
            // lacks leaves the bare root.
            if (text.empty() && !kind.attribute("text")) {
                static const std::pair<std::string_view, std::string_view> names[] = {{"major", ""},
                                                                                      {"minor", "m"},
                                                                                      {"augmented", "aug"},
                                                                                      {"diminished", "dim"},
                                                                                      {"dominant", "7"},
                                                                                      {"major-seventh", "maj7"},
                                                                                      {"minor-seventh", "m7"},
                                                                                      {"diminished-seventh", "dim7"},
                                                                                      {"augmented-seventh", "aug7"},
                                                                                      {"half-diminished", "m7b5"},
                                                                                      {"major-minor", "mMaj7"},
                                                                                      {"major-sixth", "6"},
                                                                                      {"minor-sixth", "m6"},
                                                                                      {"dominant-ninth", "9"},
                                                                                      {"major-ninth", "maj9"},
                                                                                      {"minor-ninth", "m9"},
                                                                                      {"dominant-11th", "11"},
                                                                                      {"dominant-13th", "13"},
                                                                                      {"suspended-second", "sus2"},
                                                                                      {"suspended-fourth", "sus4"},
                                                                                      {"power", "5"}};
                for (auto& [k, v] : names)
                    if (k == value) text = v;
            }
            harmony.name += text;
            if (auto bass = h.child("bass")) {
                harmony.name += '/';
                harmony.name += bass.child_value("bass-step");
                int ba = bass.child("bass-alter").text().as_int(0);
                if (ba > 0) harmony.name += '#';
                if (ba < 0) harmony.name += 'b';
            }
        }
        if (auto frame = h.child("frame")) {
            int strings = std::clamp(frame.child("frame-strings").text().as_int(6), 1, 12);
            harmony.firstFret = std::clamp(frame.child("first-fret").text().as_int(1), 1, 30);
            // -1 marks a string the diagram has no note for, which differs from 0, the open
            // string. A finger of 0 means none is given.
            harmony.frets.assign(static_cast<size_t>(strings), -1);
            harmony.fingers.assign(static_cast<size_t>(strings), 0);
            for (pugi::xml_node fn : frame.children("frame-note")) {
                // String 1 is the highest, and the record keeps the first string first.
                int s = fn.child("string").text().as_int(0);
                // A note without a string reads as 0 and is dropped here, before it could index
                // outside the lists.
                if (s < 1 || s > strings) continue;
                size_t slot = static_cast<size_t>(s - 1);
                harmony.frets[slot] = std::clamp(fn.child("fret").text().as_int(0), 0, 30);
                harmony.fingers[slot] = std::clamp(fn.child("fingering").text().as_int(0), 0, 5);
            }
        }
        // An entry with neither a name nor a diagram has nothing to show and is left out.
        if (!harmony.name.empty() || !harmony.frets.empty()) measure.harmonies.push_back(std::move(harmony));
    }

    static void readBarline(pugi::xml_node b, Measure& measure) {
        if (auto r = b.child("repeat")) {
            std::string_view dir = r.attribute("direction").value();
            if (dir == "forward") measure.repeatForward = true;
            // A backward repeat without a count is played twice.
            if (dir == "backward") measure.repeatTimes = std::clamp(r.attribute("times").as_int(2), 1, 1000000);
        }
        if (auto e = b.child("ending")) {
            // "1, 2" becomes the endings 1 and 2 once its comma is a space. A bracket that starts
            // and stops in one measure gives its numbers at both barlines, so those already listed
            // are skipped.
            std::string numbers = e.attribute("number").value();
            for (char& c : numbers)
                if (c == ',' || c == '.') c = ' ';
            std::stringstream ss(numbers);
            int v;
            while (ss >> v)
                if (v >= 1 && v <= 16 &&
                    std::find(measure.endings.begin(), measure.endings.end(), v) == measure.endings.end())
                    measure.endings.push_back(v);
        }
        if (b.child("segno")) measure.segno = true;
        if (b.child("coda")) measure.coda = true;
    }

    Part& part;
    const ReadLimits& limits;
    // Refers to the caller's counter, which is how the note limit covers the whole score.
    size_t& noteCount;
    std::string& error;
    // Divisions to a quarter note, in force until an attributes element gives another value.
    double divisions = 1;
    int fifths = 0;
    bool minor = false;
    // Empty as long as all staves share the common key; otherwise one entry per staff.
    std::vector<int> staffFifths;
    int beats = 4, beatType = 4;
    // In ticks from the measure's start: where the next note goes, the latest end reached so far,
    // and the start that chord notes share.
    int64_t position = 0, furthest = 0, lastStart = 0;
    // None: nothing rings. ToBarEnd: the measure's end will close it. Dashed: the end of the
    // dashes will.
    enum class LetRing { None, ToBarEnd, Dashed } letRing = LetRing::None;
    int letRingStaff = 0;
    // Quarters a minute from a metronome mark, held while one direction is read; 0 means none.
    float metronome = 0;

public:
    // Drum pitches by instrument id. It must be filled before read(), or unpitched notes keep the
    // pitch of their place on the staff.
    std::map<std::string, int> unpitchedPitch;
};

// A missing element gives an empty string, so chains of child() calls need no test on the way.
std::string text(pugi::xml_node n) { return n.text().get(); }

// Titles, creators, rights and source.
void readHeader(pugi::xml_node root, Score& score) {
    score.title = text(root.child("work").child("work-title"));
    // The movement title moves up when there is no work title, and otherwise becomes the subtitle;
    // the work number fills a subtitle that is still empty.
    if (score.title.empty()) score.title = text(root.child("movement-title"));
    else score.subtitle = text(root.child("movement-title"));
    if (score.subtitle.empty()) score.subtitle = text(root.child("work").child("work-number"));
    for (pugi::xml_node c : root.child("identification").children("creator")) {
        std::string_view type = c.attribute("type").value();
        // The first creator of a kind is kept and later ones are passed over.
        if (type == "composer" && score.composer.empty()) score.composer = text(c);
        else if ((type == "lyricist" || type == "poet") && score.lyricist.empty()) score.lyricist = text(c);
        else if (type == "arranger" && score.arranger.empty()) score.arranger = text(c);
    }
    score.copyright = text(root.child("identification").child("rights"));
    score.source = text(root.child("identification").child("source"));
}

// The parts the part list declares, by id, with their instruments, and the drum pitches of their instruments.
struct PartList {
    std::map<std::string, Part> declared;
    std::map<std::string, std::map<std::string, int>> unpitched;
};

PartList readPartList(pugi::xml_node root) {
    PartList list;
    for (pugi::xml_node sp : root.child("part-list").children("score-part")) {
        Part part;
        part.id = sp.attribute("id").value();
        part.name = text(sp.child("part-name"));
        if (auto midi = sp.child("midi-instrument")) {
            // MusicXML counts programs, banks and channels from 1, while the Part keeps them from
            // 0.
            part.program = std::clamp(midi.child("midi-program").text().as_int(1) - 1, 0, 127);
            part.bank = std::clamp(midi.child("midi-bank").text().as_int(1) - 1, 0, 16383);
            part.channel = std::clamp(midi.child("midi-channel").text().as_int(1) - 1, 0, 15);
            // A percentage scaled to 0..127 and cut to an integer: 50 gives 63, and a part without
            // a volume gets 99.
            part.volume = std::clamp(static_cast<int>(midi.child("volume").text().as_double(78.74) * 1.27), 0, 127);
            // Channel 10 as written, the drum channel of General MIDI.
            if (part.channel == 9) part.percussion = true;
        }
        // A drum part lists one entry for each drum, so this goes through them all, where the
        // program and channel above come from the first.
        for (pugi::xml_node mi : sp.children("midi-instrument"))
            if (auto u = mi.child("midi-unpitched"))
                list.unpitched[part.id][mi.attribute("id").value()] = std::clamp(u.text().as_int(1) - 1, 0, 127);
        // With a repeated id the first declaration stands, though drum pitches of the later one
        // have been added above.
        if (list.declared.count(part.id)) continue;
        list.declared.emplace(part.id, std::move(part));
    }
    return list;
}

// The parts in the order they are written; a part without measures is left out.
bool readParts(pugi::xml_node root, PartList& list, const ReadLimits& limits, Score& score, std::string& error) {
    size_t noteCount = 0;
    size_t anonymous = 0;
    for (pugi::xml_node p : root.children("part")) {
        // Parts without measures were not kept, so they do not count towards the limit.
        if (score.parts.size() >= limits.maxParts) {
            error = "too many parts";
            return false;
        }
        std::string id = p.attribute("id").value();
        Part part;
        auto it = list.declared.find(id);
        // Copied, not moved, so a second part element with the same id starts again from the
        // declaration.
        if (it != list.declared.end()) part = it->second;
        else part.id = id.empty() ? "P" + std::to_string(++anonymous) : id;
        PartReader reader(part, limits, noteCount, error);
        reader.unpitchedPitch = list.unpitched[id];
        // The reader has already put the reason into error.
        if (!reader.read(p)) return false;
        if (!part.measures.empty()) score.parts.push_back(std::move(part));
    }
    return true;
}

} // namespace

// Gives back either a score or an error; the score is set in the last step, so a refusal part of
// the way through hands out no half-read one.
ReadResult readMusicXml(std::string_view bytes, const ReadLimits& limits) {
    ReadResult result;
    if (bytes.empty()) {
        result.error = "empty input";
        return result;
    }
    // Limits the input as it comes in; the same limit is handed to unpackScore for what it
    // unpacks.
    if (bytes.size() > limits.maxBytes) {
        result.error = "input too large";
        return result;
    }
    // Declared out here so that it lives as long as the document view, which may look into it.
    std::optional<std::string> unpacked;
    std::optional<std::string_view> document = unpackScore(bytes, limits.maxBytes, unpacked, result.error);
    if (!document) return result;
    pugi::xml_document doc;
    // No entity or doctype expansion is done by the parser, so the document cannot grow while it is read.
    pugi::xml_parse_result parsed = doc.load_buffer(document->data(), document->size(), pugi::parse_default);
    if (!parsed) {
        result.error = std::string("not well-formed XML: ") + parsed.description();
        return result;
    }
    pugi::xml_node root = doc.child("score-partwise");
    if (!root) {
        // The other MusicXML layout, grouped by measure before part, gets its own message, so that
        // a valid score is not called something else.
        result.error = doc.child("score-timewise") ? "timewise scores are not read" : "not a MusicXML score";
        return result;
    }
    Score score;
    readHeader(root, score);
    PartList list = readPartList(root);
    if (!readParts(root, list, limits, score, result.error)) return result;
    // Reached when there are no part elements or when readParts has left every one of them out.
    if (score.parts.empty()) {
        result.error = "the score has no measures";
        return result;
    }
    result.score = std::move(score);
    return result;
}

// Reads the file under the same size limit and hands its bytes on, so both ways in follow the same
// rules.
ReadResult readMusicXmlFile(const std::string& path, const ReadLimits& limits) {
    std::string bytes;
    if (!readScoreFile(path, bytes, limits.maxBytes)) {
        ReadResult result;
        result.error = "cannot read file (missing or too large)";
        return result;
    }
    return readMusicXml(bytes, limits);
}

} // namespace pellomar::score
