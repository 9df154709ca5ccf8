#pragma once
// Parses a list of score files one after the other and keeps, for each, its render tree and a hold on the native
// render result that a MIDI player is created on.

#include "engines/score/qvt_parse.h"
#include "utils/engine/singletons.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

struct MusicScoreRenderInfo {
    MusicScoreRender musicScoreRender;
    std::string qvtPath;
    RenderInfor renderInfor;
    void* musicScorePtr = nullptr;      // the native result of this score's own render; null when it failed
    NativeScoreHandle musicScoreHandle; // keeps that result valid for as long as the entry lives
};

class QVTManager : public Singleton<QVTManager> {
public:
    /// Parses and renders every score of the list; the list then holds this call's scores only, in order.
    std::vector<std::shared_ptr<MusicScoreRenderInfo>>& ParseQVTFileList(const std::vector<std::string>& qvtPathList);
    void FreeQVT();

    std::vector<std::shared_ptr<MusicScoreRenderInfo>> MusicScoreRenderInfoList;
    std::shared_ptr<MusicScoreRenderInfo> musicScoreRenderInfo;

    /// Where a score location (a content address or a path) is on the device; a path stays as it is until the
    /// lesson storage sets this.
    static std::function<std::string(const std::string& location)> lessonPathOf;
    /// The staff renderer's width unit of a note, which the scores of the list are rendered with.
    static float baseNoteWidth;
};

} // namespace pellomar
