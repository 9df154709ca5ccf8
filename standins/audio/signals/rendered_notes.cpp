#include "rendered_notes.h"

#include "audio_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace pellomar::testsignals {

std::vector<std::string> renderedFonts() { return {"musescore", "csound", "fluid"}; }

std::vector<RenderedNote> renderedNotes(const std::string& folder, const std::string& material,
                                        const std::string& font, int rate) {
    std::vector<RenderedNote> notes;
    std::ifstream list(folder + "/notes.txt");
    auto decoded = audio::decodeSoundFile(folder + "/" + material + "-" + font + ".wav", rate, 1);
    if (!list || !decoded) return notes;
    constexpr double kBefore = 0.2, kAfter = 0.6;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        RenderedNote note;
        double start = 0;
        in >> note.material >> start >> note.length >> note.pitch >> note.velocity >> note.program >>
            note.vibratoCents;
        if (!in || note.material != material) continue;
        note.font = font;
        const size_t from = size_t(std::max(0.0, start - kBefore) * rate);
        const size_t to = std::min(decoded->samples.size(), size_t((start + note.length + kAfter) * rate));
        if (from >= to) continue;
        note.onset = start - double(from) / rate;
        note.sound.assign(decoded->samples.begin() + std::ptrdiff_t(from), decoded->samples.begin() + std::ptrdiff_t(to));
        notes.push_back(std::move(note));
    }
    return notes;
}

} // namespace pellomar::testsignals
