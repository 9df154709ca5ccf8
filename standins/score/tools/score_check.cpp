// score-check FILE|FOLDER...: loads each score, renders every track together and checks what readers rely on:
// positive widths and times, ascending offsets, shared x at equal times, pitch = tuning + fret + capo, and that every
// note of the file sounds in the render at its own time with its own pitch.

#include "engraver.h"
#include "musicxml_reader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace pellomar::score;
using namespace pellomar::QVTParse_Internal;

namespace {

// Failures of one render. Every failure raises the count that decides between ok and FAIL, but
// only the first five texts are kept, so seven failures leave problems at 7 and five lines to
// print.
struct Report {
    int problems = 0;
    std::vector<std::string> lines;
    void fail(const std::string& what) {
        if (++problems <= 5) lines.push_back(what);
    }
};

// Equal neighbours pass, since only a fall is an error. It stops at the first fall, so one bad
// array takes up just one of the report's lines. With n at 0 or 1 the array is not read.
void checkAscending(Report& r, const char* what, const float* arr, int n) {
    for (int i = 1; i < n; ++i)
        if (arr[i] < arr[i - 1]) {
            r.fail(std::string(what) + " offsets fall at " + std::to_string(i));
            return;
        }
}

// The test is written as a negation so that NaN fails too; arr[i] <= 0 would let it through.
void checkPositive(Report& r, const char* what, const float* arr, int n) {
    for (int i = 0; i < n; ++i)
        if (!(arr[i] > 0)) {
            r.fail(std::string(what) + " not above 0 at " + std::to_string(i));
            return;
        }
}

// Expects a render of all tracks in timeline order, because track t of the render is compared with
// tl.tracks[t]. The first pass checks each track's arrays and the x shared between tracks, the
// second gathers what sounds, and the third looks up the file's notes in that.
void checkRender(const Timeline& tl, const MusicScoreRender& s, Report& r) {
    std::map<long, float> xAtTime; // time in microseconds to x
    for (int t = 0; t < s.trackNum; ++t) {
        const TrackRender& tr = s.trackRenderArr[t];
        checkPositive(r, "beat width", tr.beatWidthArr, tr.beatRenderLength);
        checkPositive(r, "beat time", tr.beatTimeArr, tr.beatRenderLength);
        checkAscending(r, "beat", tr.beatWidthOffsetArr, tr.beatRenderLength);
        checkAscending(r, "beat time", tr.beatTimeOffsetArr, tr.beatRenderLength);
        checkPositive(r, "measure width", tr.measureWidthArr, tr.measureRenderLength);
        checkAscending(r, "measure", tr.measureWidthOffsetArr, tr.measureRenderLength);
        checkPositive(r, "micro-beat width", tr.microBeatWidthArr, tr.microBeatRenderLength);
        checkPositive(r, "micro-beat time", tr.microBeatTimeArr, tr.microBeatRenderLength);
        checkAscending(r, "micro-beat", tr.microBeatWidthOffsetArr, tr.microBeatRenderLength);
        checkAscending(r, "chord", tr.chordWidthOffsetArr, tr.chordRenderLength);
        checkAscending(r, "lyrics", tr.lyricsWidthOffsetArr, tr.lyricsRenderLength);
        checkAscending(r, "tempo mark", tr.tempoWidthOffsetArr, tr.tempoRenderLength);
        for (int m = 0; m < tr.measureRenderLength; ++m) {
            const MeasureRender& mr = tr.measureRenderArr[m];
            // The groups must add up to the measure's length exactly: groups of 2 and 2 fit a
            // length of 4, while 2 and 1 are reported as covering 3.
            int sum = 0;
            for (int g = 0; g < mr.lineGroupLength; ++g) sum += mr.lineGroupArr[g];
            if (sum != mr.length)
                r.fail("beam groups of measure " + std::to_string(m) + " cover " + std::to_string(sum));
            if (mr.numerator < 1) r.fail("numerator below 1");
            for (int v = 0; v < mr.voiceNum; ++v) {
                const MeasureRender& vm = mr.voiceArr[v];
                int vs = 0;
                for (int g = 0; g < vm.lineGroupLength; ++g) vs += vm.lineGroupArr[g];
                if (vs != vm.length) r.fail("voice beam groups");
            }
        }
        for (int b = 0; b < tr.beatRenderLength; ++b) {
            const BeatRender& br = tr.beatRenderArr[b];
            if (br.length > 0 && !br.noteRenderLinearArr) r.fail("beat without linear notes");
            for (int n = 0; n < br.length; ++n) {
                // soundArr holds a string and a fret for each note, with strings counted from 1.
                // With tuneArr[0] at 64 and a capo of 2, string 1 at fret 3 must have pitch 69.
                // The range test has to come first, as it keeps tuneArr from being read out of
                // bounds.
                int string = br.soundArr[2 * n] - 1, fret = br.soundArr[2 * n + 1];
                if (string < 0 || string >= tr.stringNum || tr.tuneArr[string] + fret + tr.capo != br.pitchArr[n]) {
                    r.fail("pitch " + std::to_string(br.pitchArr[n]) + " is not string " + std::to_string(string) +
                           " fret " + std::to_string(fret));
                }
            }
            // Time is rounded to steps of 10 microseconds so that it can serve as a key: 1.5 s
            // becomes 150000.
            long key = std::lround(br.beatOffsetTime * 1e5);
            // emplace leaves an existing entry alone, so the first beat met at a time sets the x
            // that later beats, of this track or another, must match.
            auto [it, added] = xAtTime.emplace(key, br.beatOffsetWidth);
            if (!added && std::fabs(it->second - br.beatOffsetWidth) > 0.01f)
                r.fail("tracks differ in x at time " + std::to_string(br.beatOffsetTime));
        }
    }
    // Every note of the file sounds at its own onset with its own pitch (written order, so each once).
    std::set<std::tuple<int, long, int>> sounding; // track, onset, pitch
    for (int t = 0; t < s.trackNum; ++t) {
        const TrackRender& tr = s.trackRenderArr[t];
        // Onsets are kept in tenths of a millisecond, so 0.5 s is 5000.
        auto add = [&](const BeatRender& br) {
            for (int n = 0; n < br.length; ++n)
                sounding.emplace(t, std::lround(br.beatOffsetTime * 1e4), br.pitchArr[n]);
        };
        for (int b = 0; b < tr.beatRenderLength; ++b) add(tr.beatRenderArr[b]);
        // Extra voices have their beats inside the measures, apart from the track's own beat
        // array. Without them, their notes would be counted as missing below.
        for (int m = 0; m < tr.measureRenderLength; ++m)
            for (int v = 0; v < tr.measureRenderArr[m].voiceNum; ++v)
                for (int b = 0; b < tr.measureRenderArr[m].voiceArr[v].length; ++b)
                    add(tr.measureRenderArr[m].voiceArr[v].beatRenderArr[b]);
    }
    int missing = 0, notes = 0;
    for (size_t ti = 0; ti < tl.tracks.size(); ++ti) {
        const Track& track = tl.tracks[ti];
        const Part& part = tl.score.parts[static_cast<size_t>(track.part)];
        for (const PlayedMeasure& pm : tl.played) {
            // Lead-in measures have no written measure, and a part may have fewer measures than
            // the longest one.
            if (pm.written < 0 || static_cast<size_t>(pm.written) >= part.measures.size()) continue;
            for (const Note& n : part.measures[static_cast<size_t>(pm.written)].notes) {
                // These have no beat to be found by: grace notes ride on the next beat, and a note
                // of no length opens none.
                if (n.rest || n.grace || n.staff != track.staff || n.duration == 0) continue;
                // A track takes at most kMaxExtraVoices voices beside its own; notes of further
                // voices are not rendered, so they are not expected.
                if (n.voice != track.mainVoice &&
                    std::find(track.extraVoices.begin(), track.extraVoices.end(), n.voice) == track.extraVoices.end())
                    continue;
                // buildBeats drops notes that start at or after the measure's end.
                if (n.start >= pm.length) continue;
                ++notes;
                long onset = std::lround(tl.secondsAt(pm.start + n.start) * 1e4);
                bool found = false;
                // Two nearly equal times can round to neighbouring steps, so an onset of 5000 also
                // matches 4999 and 5001.
                for (long d = -1; d <= 1 && !found; ++d)
                    found = sounding.count({static_cast<int>(ti), onset + d, n.pitch}) > 0;
                // The count goes up only for notes not found. Three are described at most, and the
                // total follows as one more failure.
                if (!found && ++missing <= 3)
                    r.fail("note " + std::to_string(n.pitch) + " of measure " + std::to_string(pm.written) +
                           " not sounding at its time");
            }
        }
    }
    if (missing) r.fail(std::to_string(missing) + " of " + std::to_string(notes) + " notes missing");
}

// Returns 1 for a refused or failing file and 0 otherwise, so that main can add the results up.
int checkFile(const std::filesystem::path& path) {
    auto t0 = std::chrono::steady_clock::now();
    ReadResult read = readMusicXmlFile(path.string());
    if (!read.score) {
        std::printf("REFUSED %-50s %s\n", path.filename().c_str(), read.error.c_str());
        return 1;
    }
    std::string error;
    // Mode 0 keeps the written order without a lead-in, so each measure occurs once, and is
    // checked and printed. Mode 1 plays repeats through after one lead-in measure, with a line
    // width set, and only has to be built and engraved.
    for (int mode = 0; mode < 2; ++mode) {
        TimelineOptions options;
        options.nonLinear = mode == 0;
        options.headNum = mode;
        // The score is passed by value, so each mode works on its own copy.
        std::optional<Timeline> tl = buildTimeline(*read.score, options, error);
        if (!tl) {
            std::printf("REFUSED %-50s %s\n", path.filename().c_str(), error.c_str());
            return 1;
        }
        RenderRequest request;
        for (size_t t = 0; t < tl->tracks.size(); ++t) request.tracks.push_back(static_cast<int>(t));
        request.lineWidth = mode ? 1200.f : 0.f;
        auto result = engrave(*tl, request);
        Report report;
        if (mode == 0) checkRender(*tl, result->score, report);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (mode == 1) continue;
        int notes = 0;
        for (int t = 0; t < result->score.trackNum; ++t)
            for (int b = 0; b < result->score.trackRenderArr[t].beatRenderLength; ++b)
                notes += result->score.trackRenderArr[t].beatRenderArr[b].length;
        std::printf("%s %-50s tracks %2d measures %3d notes %4d %6.2f ms\n", report.problems ? "FAIL  " : "ok    ",
                    path.filename().c_str(), result->score.trackNum, result->score.measureRenderLength, notes, ms);
        for (auto& line : report.lines) std::printf("        %s\n", line.c_str());
        // A failing file skips the second mode.
        if (report.problems) return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: score-check FILE|FOLDER...\n");
        return 2;
    }
    int failed = 0, total = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p = argv[i];
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(p)) {
            // Subfolders are not searched, and the order of the entries is unspecified, hence the
            // sort. A file named directly is read whatever its extension.
            for (auto& e : std::filesystem::directory_iterator(p)) {
                auto ext = e.path().extension();
                if (ext == ".xml" || ext == ".musicxml" || ext == ".mxl" || ext == ".qvt") files.push_back(e.path());
            }
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(p);
        }
        for (auto& f : files) {
            ++total;
            failed += checkFile(f);
        }
    }
    std::printf("%d passed, %d failed\n", total - failed, failed);
    // The count itself would be a poor exit status: where only eight bits are kept, 256 failures
    // would read as success.
    return failed ? 1 : 0;
}
