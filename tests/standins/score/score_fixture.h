#pragma once
// Small scores written in the compact tune form, and a renderer over them through the library's own entries.

#include "engines/native/ruvarozizi.h"
#include "tune_text.h"

#include <string>
#include <vector>

namespace pellomar::score::testing {

// A score given as MusicXML text rather than as a tune.
struct MusicXml {
    std::string text;
};

// Parses a tune through the C entries and renders the given tracks (track 0 when empty).
struct Rendered {
    void* renderer = nullptr;
    QVTParse_Internal::QvtInfor* infor = nullptr;
    QVTParse_Internal::MusicScoreRender* score = nullptr;

    explicit Rendered(const std::string& tune, std::vector<int> tracks = {}, int headNum = 0, int isNolinear = 0)
        : Rendered(MusicXml{tuneToMusicXml(tune)}, std::move(tracks), headNum, isNolinear) {}
    explicit Rendered(const MusicXml& file, std::vector<int> tracks = {}, int headNum = 0, int isNolinear = 0) {
        qvtRender_new(&renderer);
        QVTParse_Internal::QvtConfig config{headNum, isNolinear, 0, 0, 0};
        infor = qvtRender_parseStr(renderer, file.text.c_str(), &config);
        QVTParse_Internal::RenderInfor info{};
        info.spaceHeight = 30;
        info.baseNoteWidth = 48;
        info.type = 1;
        if (tracks.empty()) tracks.push_back(0);
        int32_t count = static_cast<int32_t>(tracks.size());
        score = qvtRender_render(renderer, &info, nullptr, tracks.data(), &count, nullptr, nullptr, nullptr, nullptr);
    }
    ~Rendered() {
        qvtRender_free(score);
        qvtInfor_free(infor);
        qvtRender_free(renderer);
    }
    const QVTParse_Internal::TrackRender& track(int i) const { return score->trackRenderArr[i]; }
};

} // namespace pellomar::score::testing
