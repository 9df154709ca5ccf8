// Writes the MIDI files from which the build renders the hearing tests' notes with other General MIDI sound fonts:
// plucked steel and nylon guitar from E2 to A4 at two velocities, and sung vowels with and without vibrato. Each
// file holds its notes one after another, three seconds apart; `notes.txt` lists them (file, start, length, pitch,
// velocity, program, vibrato in cents), `steel-e2.mid` is one low E of a steel-string guitar on its own,
// `flute-a4.mid` a flute's A4 (440 Hz) held for twelve seconds, `piano.mid` bars of repeated piano notes as a
// child plays them, each let go just before it is struck again, `sung.mid` a tune sung on "ah" with a breath
// before each note, `tigers.mid` a whole song sung so, its notes let go only just before the next,
// `tigers-high.mid` the same song sung a fourth too high, `held-choir.mid` the notes a child sings to the singing
// games, each held on "ah" as long as a game waits for it, and `run.mid` a scale sung up and down in sixteenths.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kTicksPerBeat = 480;
constexpr int kMicrosPerBeat = 500000; // 120 beats a minute: a tick is 1/960 s
constexpr double kTicksPerSecond = kTicksPerBeat * 1e6 / kMicrosPerBeat;

struct Event {
    long tick;
    std::vector<uint8_t> bytes;
};

struct Note {
    double start, length;
    int pitch, velocity, program;
    double vibratoCents;
    double offCents = 0; // sung off its key by this much, the whole note long
};

void variableLength(std::vector<uint8_t>& out, unsigned long value) {
    uint8_t stack[5];
    int n = 0;
    do {
        stack[n++] = uint8_t(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n--) out.push_back(uint8_t(stack[n] | (n ? 0x80 : 0)));
}

long ticks(double seconds) { return std::lround(seconds * kTicksPerSecond); }

bool writeMidi(const std::string& path, const std::vector<Note>& notes) {
    std::vector<Event> events;
    events.push_back({0,
                      {0xFF, 0x51, 0x03, uint8_t(kMicrosPerBeat >> 16), uint8_t(kMicrosPerBeat >> 8 & 0xFF),
                       uint8_t(kMicrosPerBeat & 0xFF)}});
    int channel = 0;
    for (const Note& note : notes) {
        const uint8_t c = uint8_t(channel);
        channel = (channel + 1) % 8; // each note a channel of its own among the melodic ones
        const long on = ticks(note.start), off = ticks(note.start + note.length);
        events.push_back({on - 1, {uint8_t(0xC0 | c), uint8_t(note.program)}});
        const int offKey = std::clamp(int(std::lround(8192 + note.offCents / 200.0 * 8192)), 0, 16383);
        events.push_back({on - 1, {uint8_t(0xE0 | c), uint8_t(offKey & 0x7F), uint8_t(offKey >> 7)}});
        events.push_back({on, {uint8_t(0x90 | c), uint8_t(note.pitch), uint8_t(note.velocity)}});
        if (note.vibratoCents > 0) {
            // A voice's vibrato: 5.5 Hz, growing in over the first 0.3 s, by the pitch wheel (two semitones).
            for (double t = 0.05; t < note.length; t += 0.01) {
                const double depth = note.vibratoCents * std::min(1.0, t / 0.3);
                const double cents = note.offCents + depth * std::sin(2 * M_PI * 5.5 * t);
                const int bend = std::clamp(int(std::lround(8192 + cents / 200.0 * 8192)), 0, 16383);
                events.push_back(
                    {ticks(note.start + t), {uint8_t(0xE0 | c), uint8_t(bend & 0x7F), uint8_t(bend >> 7)}});
            }
        }
        events.push_back({off, {uint8_t(0x80 | c), uint8_t(note.pitch), 0}});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });
    std::vector<uint8_t> track;
    long at = 0;
    for (const Event& e : events) {
        const long tick = std::max(e.tick, at);
        variableLength(track, static_cast<unsigned long>(tick - at));
        at = tick;
        track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    }
    variableLength(track, static_cast<unsigned long>(ticks(1.0)));
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    std::ofstream out(path, std::ios::binary);
    const uint8_t header[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, uint8_t(kTicksPerBeat >> 8), uint8_t(kTicksPerBeat & 0xFF)};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    const uint32_t size = uint32_t(track.size());
    const uint8_t trackHeader[] = {'M',
                                   'T',
                                   'r',
                                   'k',
                                   uint8_t(size >> 24),
                                   uint8_t(size >> 16 & 0xFF),
                                   uint8_t(size >> 8 & 0xFF),
                                   uint8_t(size & 0xFF)};
    out.write(reinterpret_cast<const char*>(trackHeader), sizeof trackHeader);
    out.write(reinterpret_cast<const char*>(track.data()), std::streamsize(track.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pellomar-test-notes FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    constexpr double kSpacing = 3.0, kStart = 0.5;
    std::vector<Note> guitar, voice;
    double at = kStart;
    for (int program : {25, 24}) // steel, nylon
        for (int pitch = 40; pitch <= 69; ++pitch)
            for (int velocity : {70, 110}) {
                guitar.push_back({at, 2.2, pitch, velocity, program, 0});
                at += kSpacing;
            }
    at = kStart;
    for (int program : {52, 53}) // choir "ah", voice "oo"
        for (int pitch = 48; pitch <= 72; pitch += 3)
            for (double vibrato : {0.0, 35.0}) {
                voice.push_back({at, 2.2, pitch, 100, program, vibrato});
                at += kSpacing;
            }
    // Four C4 and four D4 a quarter second apart, then four G4 and four A4, each released 12 ms before the next; then
    // C4 C4 D4 C4, a D4 struck where a third C4 belongs.
    std::vector<Note> piano;
    for (int bar = 0; bar < 2; ++bar)
        for (int i = 0; i < 8; ++i)
            piano.push_back({kStart + kSpacing * bar + 0.25 * i, 0.2375, (bar ? 67 : 60) + (i < 4 ? 0 : 2), 100, 0, 0});
    for (int i = 0; i < 4; ++i)
        piano.push_back({kStart + 2 * kSpacing + 0.25 * i, 0.2375, i == 2 ? 62 : 60, 100, 0, 0});
    // B4 and C5, half a second each, where "B4 A4" is asked for.
    for (int i = 0; i < 2; ++i) piano.push_back({kStart + 3 * kSpacing + 0.5 * i, 0.475, 71 + i, 100, 0, 0});
    // "Two tigers" sung in time at 80 beats a minute, each note let go 85 ms before the next: E4 F4 G4, twice, and
    // C4 G3 C4, twice.
    std::vector<Note> sung;
    at = kStart;
    for (int phrase : {0, 0, 1, 1})
        for (int i = 0; i < 3; ++i) {
            const double beats = i == 2 ? 2 : 1;
            const int pitch = phrase == 0 ? std::array{64, 65, 67}[size_t(i)] : std::array{60, 55, 60}[size_t(i)];
            sung.push_back({at, beats * 0.75 - 0.085, pitch, 100, 52, 0});
            at += beats * 0.75;
        }
    // The whole of "Two tigers" sung on "ah" at 80 beats a minute as a child sings it, each note let go 50 ms before
    // the next: the C4 sung again after its own C4 with only that breath between.
    std::vector<Note> tigers;
    at = kStart;
    for (const auto& [pitch, beats] : std::vector<std::pair<int, double>>{
             {60, 1}, {62, 1}, {64, 1}, {60, 1}, {60, 1}, {62, 1}, {64, 1}, {60, 1}, {64, 1}, {65, 1},
             {67, 2}, {64, 1}, {65, 1}, {67, 2}, {60, 1}, {55, 1}, {60, 2}, {60, 1}, {55, 1}, {60, 2}}) {
        tigers.push_back({at, beats * 0.75 - 0.05, pitch, 100, 52, 0});
        at += beats * 0.75;
    }
    // The same song sung in time but a fourth too high: where "C4 G3 C4" belongs, F4 C4 F4, so that the C4 sung in the
    // G3's place still rings as the C4 after it is due.
    std::vector<Note> tigersHigh = tigers;
    for (Note& note : tigersHigh) note.pitch += 5;
    // A choir "ah" sung between two keys, as a child sings out of tune: 405 Hz, a G4 57 cents sharp, and 380 Hz, one
    // 53 cents flat, each from the key nearer it.
    std::vector<Note> offKey{{kStart, 0.8, 68, 100, 52, 0, -43}, {kStart + kSpacing, 0.8, 66, 100, 52, 0, 47}};
    // A choir's "ah" from C4 to G4, each note held 0.8 s on its own, as a child sings a bird free.
    std::vector<Note> heldChoir;
    at = kStart;
    for (int pitch : {60, 62, 64, 65, 67}) {
        heldChoir.push_back({at, 0.8, pitch, 100, 52, 0});
        at += kSpacing;
    }
    // A scale sung on "ah" up and down in sixteenths at 120 beats a minute, the quickest notes a child sings: 125 ms
    // each, the voice moving straight on from one to the next.
    std::vector<Note> run;
    at = kStart;
    for (int pitch : {60, 62, 64, 65, 67, 69, 67, 65, 64, 62, 60, 62, 64, 65, 67, 65, 64, 62, 60}) {
        run.push_back({at, 0.125, pitch, 100, 52, 0});
        at += 0.125;
    }
    // Heard through the microphone from the start of a scenario: the low E comes once the tuner is up.
    std::vector<Note> lowE{{4.0, 3.0, 40, 100, 25, 0}};
    // A flute's A4 held long, heard from the moment a probe opens the microphone.
    std::vector<Note> fluteA4{{1.0, 12.0, 69, 100, 73, 0}};
    std::ofstream list(folder + "/notes.txt");
    list << "# file start length pitch velocity program vibrato off-key\n";
    for (auto& [name, notes] :
         {std::pair{"guitar", &guitar}, std::pair{"voice", &voice}, std::pair{"steel-e2", &lowE},
          std::pair{"flute-a4", &fluteA4}, std::pair{"piano", &piano}, std::pair{"sung", &sung},
          std::pair{"tigers", &tigers}, std::pair{"tigers-high", &tigersHigh}, std::pair{"off-key", &offKey},
          std::pair{"held-choir", &heldChoir}, std::pair{"run", &run}}) {
        if (!writeMidi(folder + "/" + name + ".mid", *notes)) {
            std::fprintf(stderr, "pellomar-test-notes: cannot write %s/%s.mid\n", folder.c_str(), name);
            return 1;
        }
        for (const Note& n : *notes)
            list << name << ' ' << n.start << ' ' << n.length << ' ' << n.pitch << ' ' << n.velocity << ' ' << n.program
                 << ' ' << n.vibratoCents << ' ' << n.offCents << '\n';
    }
    return list ? 0 : 1;
}
