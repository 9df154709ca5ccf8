/*
 * Loads notes rendered ahead of time: a sound file for each material and font, and one notes.txt
 * that lists the notes of all materials. The whole take is decoded and paired with its material's
 * entries first; single notes are then cut out of that take, so their onsets change from file time
 * to clip time.
 */
#include "rendered_notes.h"

#include "audio_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace pellomar::testsignals {
namespace {

/// The notes of one material in the build's list, with their onsets from the start of the file.
std::vector<RenderedNote> listedNotes(const std::string& folder, const std::string& material, const std::string& font) {
    std::vector<RenderedNote> notes;
    std::ifstream list(folder + "/notes.txt");
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        RenderedNote note;
        in >> note.material >> note.onset >> note.length >> note.pitch >> note.velocity >> note.program >>
            note.vibratoCents;
        if (!in || note.material != material) continue;
        // An eighth field is optional, so it is read after the check above, which would otherwise
        // drop lines without it.
        if (!(in >> note.offCents)) note.offCents = 0;
        note.font = font;
        notes.push_back(std::move(note));
    }
    return notes;
}

} // namespace

std::vector<std::string> renderedFonts() { return {"musescore", "csound", "fluid"}; }

std::vector<std::string> renderedTakeFonts() { return {"musescore", "csound", "fluid", "timgm"}; }

std::vector<RenderedNote> renderedNotes(const std::string& folder, const std::string& material, const std::string& font,
                                        int rate) {
    RenderedTake take = renderedTake(folder, material, font, rate);
    constexpr double kBefore = 0.2, kAfter = 0.6;
    std::vector<RenderedNote> notes;
    for (RenderedNote& note : take.notes) {
        const double start = note.onset;
        const size_t from = size_t(std::max(0.0, start - kBefore) * rate);
        const size_t to = std::min(take.sound.size(), size_t((start + note.length + kAfter) * rate));
        // A note listed past the end of the sound has nothing to cut.
        if (from >= to) continue;
        // Counted from the clip's real first sample: an onset of 1.0 s becomes 0.2, while one of
        // 0.1 s, whose clip is clamped to the file's start, stays 0.1.
        note.onset = start - double(from) / rate;
        note.sound.assign(take.sound.begin() + std::ptrdiff_t(from), take.sound.begin() + std::ptrdiff_t(to));
        notes.push_back(std::move(note));
    }
    return notes;
}

RenderedTake renderedTake(const std::string& folder, const std::string& material, const std::string& font, int rate) {
    auto decoded = audio::decodeSoundFile(folder + "/" + material + "-" + font + ".wav", rate, 1);
    if (!decoded) return {};
    return {std::move(decoded->samples), listedNotes(folder, material, font)};
}

} // namespace pellomar::testsignals
