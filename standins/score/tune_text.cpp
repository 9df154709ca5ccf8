/*
 * Turns a tune in compact text into a MusicXML 3.1 partwise score. tuneToMusicXml reads line by
 * line: header lines set fields of the Writer or of its current part, and other lines are split
 * into tokens and stored by staff and voice. Output starts after the last line is read, so a
 * header may follow music and still apply. The Writer then goes part by part and measure by
 * measure, and tokens are taken apart and checked at that point. Open ties are the state it
 * carries from one measure to the next.
 */
#include "tune_text.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace pellomar::score {
namespace {

// The common lengths stay whole numbers: a 32nd is 240 * 4 / 32 = 30, a triplet eighth 120 * 2 / 3
// = 80, a quintuplet 16th 60 * 4 / 5 = 48.
constexpr int kDivisions = 240; // per quarter: room for 32nds, triplets and quintuplets

// A bar token is stored with the measure it opens, even when it closes a repeat. The line "| C4/4
// :|" leaves one measure but two bars, an empty one and ":|", and writePart reads the second as
// the close of the last measure.
struct Voice {
    std::vector<std::vector<std::string>> measures; // tokens per measure
    std::vector<std::string> barBefore;             // the bar token that opened each measure
};

// The defaults describe a tune without headers: one staff in standard notation. A filled tab list
// switches the part to tablature. The map is ordered by staff and then voice, which is also the
// order of writing.
struct PartText {
    std::string name = "Music";
    int program = 0, staves = 1, capo = 0;
    std::vector<std::string> tab;
    std::map<std::pair<int, int>, Voice> voices; // (staff, voice)
};

// Serves element text and double-quoted attribute values alike, hence the quote mark among the
// replacements.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Takes a key name or a count of fifths, with sharps positive and flats negative. An empty key or
// a name that is not in the table gives 0.
int fifthsOf(const std::string& key, bool& minor) {
    static const std::map<std::string, int> major = {{"Cb", -7}, {"Gb", -6}, {"Db", -5}, {"Ab", -4}, {"Eb", -3},
                                                     {"Bb", -2}, {"F", -1},  {"C", 0},   {"G", 1},   {"D", 2},
                                                     {"A", 3},   {"E", 4},   {"B", 5},   {"F#", 6},  {"C#", 7}};
    minor = false;
    if (key.empty()) return 0;
    // A number is used as it is, limited to seven accidentals, and counts as major: "-3" is three
    // flats.
    if (std::isdigit(static_cast<unsigned char>(key[0])) || key[0] == '-')
        return std::clamp(std::atoi(key.c_str()), -7, 7);
    std::string k = key;
    if (k.size() > 1 && k.back() == 'm') {
        minor = true;
        k.pop_back();
        auto it = major.find(k);
        // A minor key has the signature of the major key three fifths further down: for "Em", E is
        // 4 and 4 - 3 = 1, one sharp. "Cbm" would reach -10 and is held at -7.
        return it == major.end() ? 0 : std::clamp(it->second - 3, -7, 7);
    }
    auto it = major.find(k);
    return it == major.end() ? 0 : it->second;
}

struct Pitch {
    char step = 'C';
    int alter = 0, octave = 4;
};

// Accepts a capital letter, any number of accidentals and one octave digit, with nothing after it:
// "Bbb3" is B, alter -2, octave 3, while "C10" fails. The accidentals are added to p.alter and a
// failure can leave p half filled, so pass a fresh Pitch and use it only on true.
bool parsePitch(std::string_view s, Pitch& p) {
    if (s.empty() || !std::strchr("ABCDEFG", s[0])) return false;
    p.step = s[0];
    size_t i = 1;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) p.alter += s[i++] == '#' ? 1 : -1;
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    p.octave = s[i] - '0';
    return i + 1 == s.size();
}

const char* typeName(int value) {
    switch (value) {
    case 1: return "whole";
    case 2: return "half";
    case 4: return "quarter";
    case 8: return "eighth";
    case 16: return "16th";
    case 32: return "32nd";
    // readNoteToken lets through powers of two from 1 to 64, so 64 is the one note value that gets
    // here.
    default: return "64th";
    }
}

// readHeaderLine and tuneToMusicXml fill the public fields, and write() is called once the tune is
// complete. Key, metre and tempo are held here and not in PartText, so they hold for all parts.
class Writer {
public:
    std::string title;
    int tempo = 0, fifths = 0, beats = 4, beatType = 4;
    bool minor = false;
    std::vector<PartText> parts;

    std::string write() {
        std::ostringstream x;
        x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n";
        if (!title.empty()) x << "<work><work-title>" << escape(title) << "</work-title></work>\n";
        x << "<part-list>\n";
        // The ids P1, P2 and so on have to match those writePart gives its part elements. Channels
        // run from 1 to 15 and start again, so the sixteenth part is back on channel 1. MusicXML
        // counts programs from 1, the tune from 0.
        for (size_t i = 0; i < parts.size(); ++i)
            x << "<score-part id=\"P" << i + 1 << "\"><part-name>" << escape(parts[i].name)
              << "</part-name><midi-instrument id=\"P" << i + 1 << "-I1\"><midi-channel>" << (i % 15) + 1
              << "</midi-channel><midi-program>" << parts[i].program + 1
              << "</midi-program></midi-instrument></score-part>\n";
        x << "</part-list>\n";
        for (size_t i = 0; i < parts.size(); ++i) writePart(x, parts[i], static_cast<int>(i + 1));
        x << "</score-partwise>\n";
        return x.str();
    }

private:
    void writePart(std::ostringstream& x, const PartText& part, int id) {
        // The part is as long as its longest voice. A shorter voice adds nothing to the measures
        // it lacks.
        size_t measures = 0;
        for (auto& [key, voice] : part.voices) measures = std::max(measures, voice.measures.size());
        x << "<part id=\"P" << id << "\">\n";
        for (size_t m = 0; m < measures; ++m) {
            x << "<measure number=\"" << m + 1 << "\">\n";
            std::string bar;
            // A bar mark need be written in one voice only. If several voices have one, the last
            // in staff and voice order is used.
            for (auto& [key, voice] : part.voices)
                if (m < voice.barBefore.size() && !voice.barBefore[m].empty()) bar = voice.barBefore[m];
            writeLeftBar(x, bar);
            if (m == 0) writeAttributes(x, part);
            if (m == 0 && tempo > 0)
                x << "<direction "
                     "placement=\"above\"><direction-type><metronome><beat-unit>quarter</beat-unit><per-minute>"
                  << tempo << "</per-minute></metronome></direction-type><sound tempo=\"" << tempo
                  << "\"/></direction>\n";
            int64_t written = 0;
            std::string closing;
            for (auto& [key, voice] : part.voices) {
                // The voices of a measure are written one after another, and each has to start at
                // the beginning of the measure. The backup returns by what the voice before wrote,
                // 960 for four quarters. A voice that wrote nothing needs none, as the position
                // has not moved.
                if (written > 0) x << "<backup><duration>" << written << "</duration></backup>\n";
                written = 0;
                if (m < voice.measures.size()) written = writeTokens(x, voice.measures[m], key.first, key.second);
            }
            // An end repeat belongs to the right edge of this measure but is stored in the bar
            // that opens the next one. After the last measure there is no next, so the branch
            // below looks at the extra bar the line may have ended with.
            if (m + 1 < measures) {
                for (auto& [key, voice] : part.voices)
                    if (m + 1 < voice.barBefore.size() && voice.barBefore[m + 1].rfind(":|", 0) == 0)
                        closing = voice.barBefore[m + 1];
            } else {
                for (auto& [key, voice] : part.voices)
                    if (voice.barBefore.size() > measures && voice.barBefore[measures].rfind(":|", 0) == 0)
                        closing = voice.barBefore[measures];
            }
            writeRightBar(x, closing);
            x << "</measure>\n";
        }
        x << "</part>\n";
    }

    // The bar is taken by value because its end-repeat part is cut off here; writeRightBar has
    // already written that part in the measure before. For ":||:" the cut leaves "|:", a forward
    // repeat.
    static void writeLeftBar(std::ostringstream& x, std::string bar) {
        // A bar written after an end repeat (":|3|2") opens with what follows the repeat and its count.
        if (bar.rfind(":|", 0) == 0) {
            size_t k = 2;
            while (k < bar.size() && std::isdigit(static_cast<unsigned char>(bar[k]))) ++k;
            bar = bar.substr(k);
        }
        bool forward = bar.find("|:") != std::string::npos;
        std::string ending;
        for (char c : bar)
            if (std::isdigit(static_cast<unsigned char>(c))) ending += c;
        if (!forward && ending.empty()) return;
        x << "<barline location=\"left\">";
        if (!ending.empty()) x << "<ending number=\"" << ending << "\" type=\"start\"/>";
        if (forward) x << "<repeat direction=\"forward\"/>";
        x << "</barline>\n";
    }

    static void writeRightBar(std::ostringstream& x, const std::string& bar) {
        if (bar.rfind(":|", 0) != 0) return;
        // A plain ":|" means played twice, and digits right after it give another count, as in
        // ":|3". In ":||2" the second bar ends the count at once, so times stays 2 and the 2 is
        // left for writeLeftBar as an ending.
        int times = 2;
        std::string rest = bar.substr(2);
        size_t digits = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
        if (digits > 0) times = std::atoi(rest.substr(0, digits).c_str());
        x << "<barline location=\"right\"><bar-style>light-heavy</bar-style><repeat direction=\"backward\" times=\""
          << times << "\"/></barline>\n";
    }

    // MusicXML fixes the order of these elements: divisions, key, time, staves, clefs, staff
    // details. Moving one makes the document invalid.
    void writeAttributes(std::ostringstream& x, const PartText& part) {
        x << "<attributes><divisions>" << kDivisions << "</divisions><key><fifths>" << fifths << "</fifths><mode>"
          << (minor ? "minor" : "major") << "</mode></key><time><beats>" << beats << "</beats><beat-type>" << beatType
          << "</beat-type></time>";
        if (part.staves > 1) x << "<staves>" << part.staves << "</staves>";
        // With tablature all staffs get the TAB clef. Otherwise the second staff gets the bass
        // clef, as in piano music, and the others the treble clef.
        for (int s = 1; s <= part.staves; ++s) {
            x << "<clef number=\"" << s << "\">";
            if (!part.tab.empty()) x << "<sign>TAB</sign><line>5</line>";
            else if (s == 2) x << "<sign>F</sign><line>4</line>";
            else x << "<sign>G</sign><line>2</line>";
            x << "</clef>";
        }
        if (!part.tab.empty()) {
            x << "<staff-details><staff-lines>" << part.tab.size() << "</staff-lines>";
            for (size_t i = 0; i < part.tab.size(); ++i) {
                Pitch p;
                if (!parsePitch(part.tab[i], p)) continue;
                // Line 1 is the bottom line: the last string listed.
                x << "<staff-tuning line=\"" << part.tab.size() - i << "\"><tuning-step>" << p.step << "</tuning-step>";
                if (p.alter) x << "<tuning-alter>" << p.alter << "</tuning-alter>";
                x << "<tuning-octave>" << p.octave << "</tuning-octave></staff-tuning>";
            }
            if (part.capo) x << "<capo>" << part.capo << "</capo>";
            x << "</staff-details>";
        }
        x << "</attributes>\n";
    }

    // Writes one voice's tokens of one measure and returns the duration written.
    int64_t writeTokens(std::ostringstream& x, const std::vector<std::string>& tokens, int staff, int voice) {
        int64_t total = 0;
        // Tuplet state is local to this call, so a tuplet has to close in the measure where it
        // opens.
        int tupletActual = 0, tupletNormal = 0;
        bool tupletFirst = false;
        std::vector<std::string> grace;
        for (size_t i = 0; i < tokens.size(); ++i) {
            const std::string& t = tokens[i];
            if (t.empty()) continue;
            // A token such as "3{" opens a tuplet, and the number before the brace is how many
            // notes it has. Three go in the time of 2, five in the time of 4, six in the time of
            // 4. The minimum of 2 keeps the divisor in writeNote above zero.
            if (t.back() == '{') {
                tupletActual = std::max(std::atoi(t.c_str()), 2);
                tupletNormal = tupletActual == 3 ? 2 : tupletActual == 6 ? 4 : tupletActual - 1;
                tupletFirst = true;
                continue;
            }
            if (t == "}") {
                tupletActual = 0;
                continue;
            }
            // The brackets are cut off before the chord is read. Tokens are split at blanks, so a
            // chord with its frame has to be written without any.
            if (t.front() == '[') {
                writeHarmony(x, t.substr(1, t.size() - 2), staff);
                continue;
            }
            if (t.front() == '%') {
                writeJump(x, t.substr(1));
                continue;
            }
            if (t == "<" || t == ">" || t == "!") {
                x << "<direction><direction-type><wedge type=\""
                  << (t == "<"   ? "crescendo"
                      : t == ">" ? "diminuendo"
                                 : "stop")
                  << "\"/></direction-type><staff>" << staff << "</staff></direction>\n";
                continue;
            }
            // The type tells how the notes are shifted on the page against their sound: under an
            // 8va they are written an octave lower, hence "down".
            if (t == "8va" || t == "8vb" || t == "8off") {
                x << "<direction><direction-type><octave-shift type=\""
                  << (t == "8va"   ? "down"
                      : t == "8vb" ? "up"
                                   : "stop")
                  << "\" size=\"8\"/></direction-type><staff>" << staff << "</staff></direction>\n";
                continue;
            }
            // Grace notes are held back until the next main note, so that marks standing between
            // them, such as a chord name, are written first.
            if (t.rfind("g:", 0) == 0) {
                grace.push_back(t.substr(2));
                continue;
            }
            // Looks one token ahead, so the closing brace has to follow the last note of the
            // tuplet directly.
            bool last = tupletActual > 0 && i + 1 < tokens.size() && tokens[i + 1] == "}";
            for (const std::string& g : grace) writeNote(x, g, NotePlace{staff, voice, true});
            grace.clear();
            // Only main notes add to the total. Grace notes take no time of their own and are
            // written above without the tuplet.
            total += writeNote(x, t, NotePlace{staff, voice, false, tupletActual, tupletNormal, tupletFirst, last});
            tupletFirst = false;
        }
        return total;
    }

    // Writes a jump mark twice over: as a sign or words for the eye, and as a sound attribute for
    // playback. The ids are fixed, and "s1" and "c1" must be the same at the jump and at its
    // target. A mark that is not listed, such as "%rit", shows as plain words.
    static void writeJump(std::ostringstream& x, const std::string& mark) {
        x << "<direction placement=\"above\"><direction-type>";
        if (mark == "segno") x << "<segno/>";
        else if (mark == "coda") x << "<coda/>";
        else x << "<words>" << escape(mark) << "</words>";
        x << "</direction-type><sound ";
        if (mark == "segno") x << "segno=\"s1\"";
        else if (mark == "coda") x << "coda=\"c1\"";
        else if (mark == "fine") x << "fine=\"yes\"";
        else if (mark == "dc") x << "dacapo=\"yes\"";
        else if (mark == "ds") x << "dalsegno=\"s1\"";
        else if (mark == "tocoda") x << "tocoda=\"c1\"";
        x << "/></direction>\n";
    }

    // Splits "Am7:x02010" into the name Am7 and the frame x02010. Then A becomes the root and "m7"
    // the kind. The frame is optional, and a name that does not begin with a letter from A to G
    // writes nothing.
    static void writeHarmony(std::ostringstream& x, const std::string& spec, int staff) {
        std::string name = spec, frame;
        if (auto colon = spec.find(':'); colon != std::string::npos) {
            name = spec.substr(0, colon);
            frame = spec.substr(colon + 1);
        }
        if (name.empty() || !std::strchr("ABCDEFG", name[0])) return;
        std::string rest = name.substr(1);
        int alter = 0;
        if (!rest.empty() && (rest[0] == '#' || rest[0] == 'b')) {
            alter = rest[0] == '#' ? 1 : -1;
            rest = rest.substr(1);
        }
        static const std::map<std::string, std::string> kinds = {{"", "major"},
                                                                 {"m", "minor"},
                                                                 {"7", "dominant"},
                                                                 {"maj7", "major-seventh"},
                                                                 {"m7", "minor-seventh"},
                                                                 {"dim", "diminished"},
                                                                 {"aug", "augmented"},
                                                                 {"sus4", "suspended-fourth"},
                                                                 {"sus2", "suspended-second"}};
        auto kind = kinds.find(rest);
        x << "<harmony><root><root-step>" << name[0] << "</root-step>";
        if (alter) x << "<root-alter>" << alter << "</root-alter>";
        // An ending that is not in the table keeps its own text for display but gets the kind
        // "major": "C9" is written with the text 9.
        x << "</root><kind text=\"" << escape(rest) << "\">" << (kind == kinds.end() ? "major" : kind->second)
          << "</kind>";
        if (!frame.empty()) {
            int first = 1, strings = static_cast<int>(frame.size());
            for (char c : frame)
                if (std::isdigit(static_cast<unsigned char>(c)) && c != '0')
                    first = first == 1 ? c - '0' : std::min(first, c - '0');
            // Up to fret 3 the diagram starts at the nut and no first-fret is written. For
            // "x57765" the value is 5 and is written.
            first = first > 3 ? first : 1;
            x << "<frame><frame-strings>" << strings << "</frame-strings><frame-frets>4</frame-frets>";
            if (first > 1) x << "<first-fret>" << first << "</first-fret>";
            // The frame lists strings from the highest number down: in "x02210" the x is string 6
            // and the final 0 is string 1. An x writes no frame note, while 0 is written as an
            // open string. With one character per string, frets go up to 9.
            for (int s = 0; s < strings; ++s) {
                char c = frame[static_cast<size_t>(s)];
                if (c == 'x') continue;
                x << "<frame-note><string>" << strings - s << "</string><fret>" << c - '0' << "</fret></frame-note>";
            }
            x << "</frame>";
        }
        x << "<staff>" << staff << "</staff></harmony>\n";
    }

    // Where a note token is written: its staff and voice, whether it is a grace note, and its tuplet.
    struct NotePlace {
        int staff = 1, voice = 1;
        bool grace = false;
        int actual = 0, normal = 0; // tuplet ratio; 0 outside a tuplet
        bool tupletStart = false, tupletStop = false;
    };

    // A note, rest or chord token such as `C4+E4/8.~"la"@2:3`, taken apart.
    struct NoteToken {
        std::vector<std::string> pitches; // "r" for a rest
        int value = 4, dots = 0;
        bool tie = false, natural = false;
        std::string lyric;
        // Zero means that no string is given. A fret needs -1 for that, because 0 is the open
        // string.
        int string = 0, fret = -1;
    };

    // False when the token has no readable value; `unread` is then what is left of it.
    static bool readNoteToken(std::string t, NoteToken& token, std::string& unread) {
        // The lyric is taken out first, since it may itself contain characters such as "/", "@" or
        // "~" that mean something in the rest of the token. Without a closing quote, all that
        // follows is lyric.
        if (auto q = t.find('"'); q != std::string::npos) {
            auto q2 = t.find('"', q + 1);
            token.lyric = t.substr(q + 1, q2 == std::string::npos ? std::string::npos : q2 - q - 1);
            t = t.substr(0, q) + (q2 == std::string::npos ? "" : t.substr(q2 + 1));
        }
        // The part after "@" is string and fret, so "@2:3" is string 2, fret 3. It has to go
        // before the suffixes are read, as these are looked for at the very end of what is left.
        if (auto at = t.find('@'); at != std::string::npos) {
            std::string sf = t.substr(at + 1);
            t = t.substr(0, at);
            auto colon = sf.find(':');
            if (colon != std::string::npos) {
                token.string = std::atoi(sf.substr(0, colon).c_str());
                token.fret = std::atoi(sf.substr(colon + 1).c_str());
            }
        }
        // The suffixes are peeled off from the end, so they must be written as dots, then "n",
        // then "~", as in "C4/4.n~".
        token.tie = !t.empty() && t.back() == '~';
        if (token.tie) t.pop_back();
        token.natural = !t.empty() && t.back() == 'n';
        if (token.natural) t.pop_back();
        while (!t.empty() && t.back() == '.') {
            ++token.dots;
            t.pop_back();
        }
        auto slash = t.find('/');
        if (slash != std::string::npos) token.value = std::atoi(t.substr(slash + 1).c_str());
        // A power of two shares no bit with the number below it: 8 & 7 is 0, but 12 & 11 is 8, so
        // 12 is refused. Text that is no number reads as 0 and fails the lower limit.
        if (slash == std::string::npos || token.value < 1 || token.value > 64 || (token.value & (token.value - 1))) {
            unread = t;
            return false;
        }
        std::stringstream ps(t.substr(0, slash));
        std::string p;
        while (std::getline(ps, p, '+')) token.pitches.push_back(p);
        return true;
    }

    // Writes one note token, a note element for each of its pitches; returns its duration in divisions.
    int64_t writeNote(std::ostringstream& x, const std::string& text, const NotePlace& place) {
        NoteToken token;
        std::string unread;
        if (!readNoteToken(text, token, unread)) {
            // The token stays visible in the output as an XML comment. It returns 0, so it does
            // not move the position that the backup relies on.
            x << "<!-- unread: " << escape(unread) << " -->\n";
            return 0;
        }
        int64_t duration = kDivisions * 4 / token.value;
        // Each dot adds half of what was added before: a quarter with two dots is 240 + 120 + 60 =
        // 420. The tuplet ratio is applied after that, multiplying before dividing so that no
        // fraction is lost early.
        int64_t add = duration;
        for (int d = 0; d < token.dots; ++d) duration += (add /= 2);
        if (place.actual > 0) duration = duration * place.normal / place.actual;
        for (size_t i = 0; i < token.pitches.size(); ++i) {
            Pitch pitch;
            const std::string& name = token.pitches[i];
            bool rest = name == "r";
            if (!rest && !parsePitch(name, pitch)) {
                x << "<!-- unread: " << escape(name) << " -->\n";
                continue;
            }
            // The erase both tests for an open tie and closes it. It must run before the insert
            // below, or a note would end its own tie. A note in the middle of a chain gets a stop
            // and a start. Ties match by spelling, so "F#4" does not close "Gb4".
            bool tieStop = !rest && !place.grace && ties[place.voice].erase(name) > 0;
            writeNoteElement(x, token, i, rest ? nullptr : &pitch, tieStop, duration, place);
            // A tie that starts here stops on the same pitch of the next note of this voice.
            if (token.tie && !rest) ties[place.voice].insert(name);
        }
        return place.grace ? 0 : duration;
    }

    // The note element of the token's `i`th pitch (a rest when `pitch` is null).
    static void writeNoteElement(std::ostringstream& x, const NoteToken& token, size_t i, const Pitch* pitch,
                                 bool tieStop, int64_t duration, const NotePlace& place) {
        const bool tie = token.tie, tuplet = place.actual > 0;
        // The children of a note also have a fixed order in MusicXML, from grace and chord to
        // notations and lyric, so new ones have to go in at their proper place.
        x << "<note>";
        if (place.grace) x << "<grace slash=\"yes\"/>";
        // Marks the later pitches of a chord as sounding together with the first, so that the
        // chord takes its duration once.
        if (i > 0) x << "<chord/>";
        if (!pitch) x << "<rest/>";
        else {
            x << "<pitch><step>" << pitch->step << "</step>";
            if (pitch->alter) x << "<alter>" << pitch->alter << "</alter>";
            x << "<octave>" << pitch->octave << "</octave></pitch>";
        }
        if (!place.grace) x << "<duration>" << duration << "</duration>";
        if (tieStop) x << "<tie type=\"stop\"/>";
        if (tie) x << "<tie type=\"start\"/>";
        x << "<voice>" << place.voice << "</voice><type>" << typeName(token.value) << "</type>";
        for (int d = 0; d < token.dots; ++d) x << "<dot/>";
        if (token.natural) x << "<accidental>natural</accidental>";
        if (tuplet)
            x << "<time-modification><actual-notes>" << place.actual << "</actual-notes><normal-notes>" << place.normal
              << "</normal-notes></time-modification>";
        x << "<staff>" << place.staff << "</staff>";
        bool notations = tie || tieStop || (tuplet && (place.tupletStart || place.tupletStop)) || token.fret >= 0;
        if (notations) {
            x << "<notations>";
            if (tieStop) x << "<tied type=\"stop\"/>";
            if (tie) x << "<tied type=\"start\"/>";
            // The tuplet bracket goes on the first pitch of a chord, so that it opens and closes
            // once. The lyric below follows the same rule.
            if (tuplet && place.tupletStart && i == 0) x << "<tuplet type=\"start\"/>";
            if (tuplet && place.tupletStop && i == 0) x << "<tuplet type=\"stop\"/>";
            if (token.fret >= 0 && token.string > 0)
                x << "<technical><string>" << token.string << "</string><fret>" << token.fret << "</fret></technical>";
            x << "</notations>";
        }
        if (!token.lyric.empty() && i == 0)
            x << "<lyric number=\"1\"><text>" << escape(token.lyric) << "</text></lyric>";
        x << "</note>\n";
    }

    // Kept in the Writer because a tie may cross a bar line, while writeTokens sees one measure at
    // a time.
    std::map<int, std::set<std::string>> ties; // open ties per voice, by pitch name
};

// Removes carriage returns too, so files with Windows line ends read the same. A blank string
// becomes empty: both searches find nothing, and npos + 1 wraps to 0.
std::string trim(std::string s) {
    s.erase(0, s.find_first_not_of(" \t\r"));
    s.erase(s.find_last_not_of(" \t\r") + 1);
    return s;
}

// A music line of one voice of one staff: its tokens, measure by measure, and the bar that opens each measure.
void readMusicLine(const std::string& body, Voice& v) {
    std::istringstream ts(body);
    std::string tok;
    // True once this line has begun a measure. Each line starts afresh, so one that does not begin
    // with a bar still opens a new measure instead of adding to the last.
    bool open = false;
    while (ts >> tok) {
        if (tok[0] == '|' || tok.rfind(":|", 0) == 0) {
            if (open && !v.measures.empty() && v.measures.back().empty()) {
                // Two bars in a row are one bar line, such as the end of a repeat and the start of another.
                if (tok != "|") v.barBefore.back() += tok;
                continue;
            }
            v.barBefore.push_back(tok == "|" ? "" : tok);
            v.measures.emplace_back();
            open = true;
            continue;
        }
        if (!open) {
            v.barBefore.push_back("");
            v.measures.emplace_back();
            open = true;
        }
        v.measures.back().push_back(tok);
    }
    // The bar after the last measure only closes it.
    if (!v.measures.empty() && v.measures.back().empty()) v.measures.pop_back();
}

// A header line of the tune or of its current part; false when the line is music.
bool readHeaderLine(Writer& w, bool& partNamed, const std::string& head, const std::string& value) {
    PartText& part = w.parts.back();
    if (head == "title") w.title = value;
    else if (head == "tempo") w.tempo = std::atoi(value.c_str());
    else if (head == "key") w.fifths = fifthsOf(value, w.minor);
    else if (head == "time") {
        auto sl = value.find('/');
        // A metre without a slash is ignored and the old one stays. Both numbers are at least 1.
        if (sl != std::string::npos) {
            w.beats = std::max(std::atoi(value.substr(0, sl).c_str()), 1);
            w.beatType = std::max(std::atoi(value.substr(sl + 1).c_str()), 1);
        }
    } else if (head == "part") {
        // The first part line names the part that is there from the start, so headers above it,
        // such as a program, belong to that part. A new part begins if the current one has a name
        // or music already. The emplace_back may move the vector's contents and leave the
        // reference "part" dangling, which is why the name is set through parts.back().
        if (partNamed || !part.voices.empty()) w.parts.emplace_back();
        w.parts.back().name = value;
        partNamed = true;
    } else if (head == "program") part.program = std::atoi(value.c_str());
    else if (head == "staves") part.staves = std::clamp(std::atoi(value.c_str()), 1, 4);
    else if (head == "capo") part.capo = std::atoi(value.c_str());
    else if (head == "tab") {
        std::istringstream ss(value);
        std::string s;
        // A second tab line replaces the strings instead of adding to them.
        part.tab.clear();
        while (ss >> s) part.tab.push_back(s);
    } else return false;
    return true;
}

} // namespace

std::string tuneToMusicXml(std::string_view tune) {
    Writer w;
    std::istringstream in{std::string(tune)};
    std::string line;
    // readHeaderLine and the music branch both use parts.back(), so one part has to exist before
    // the first line is read.
    w.parts.emplace_back();
    bool partNamed = false;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto colon = line.find(':');
        std::string head = colon == std::string::npos ? "" : trim(line.substr(0, colon));
        std::string value = colon == std::string::npos ? "" : trim(line.substr(colon + 1));
        if (readHeaderLine(w, partNamed, head, value)) continue;
        // A music line, perhaps with a staff or staff.voice prefix.
        PartText& part = w.parts.back();
        int staff = 1, voice = 1;
        std::string body = line;
        // A colon alone does not make a prefix, as it also occurs in music: "|: C4/4" has the head
        // "|" and "C4/4@2:3" the head "C4/4@2". Only digits and dots before the colon name a
        // staff; otherwise the whole line is music.
        if (colon != std::string::npos && !head.empty() && head.find_first_not_of("0123456789.") == std::string::npos) {
            staff = std::max(std::atoi(head.c_str()), 1);
            if (auto dot = head.find('.'); dot != std::string::npos)
                voice = std::max(std::atoi(head.c_str() + dot + 1), 1);
            body = line.substr(colon + 1);
        }
        // Using a staff is enough to create it, even without a staves header or with a lower
        // number there.
        if (staff > part.staves) part.staves = staff;
        // Voice numbers have to differ across the staffs of a part, since ties are kept by voice
        // alone. Four numbers are set aside per staff, so "2.1" becomes voice 5. Further lines
        // with the same prefix add measures to the same voice.
        readMusicLine(body, part.voices[{staff, (staff - 1) * 4 + voice}]);
    }
    // A last part that was named but has no music is dropped, unless it is the only one.
    if (w.parts.back().voices.empty() && w.parts.size() > 1) w.parts.pop_back();
    return w.write();
}

} // namespace pellomar::score
