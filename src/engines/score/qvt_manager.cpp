/*
 * Parses and renders a list of scores one by one through QVTParse, whose parse and render results
 * are shared state, and collects one entry per location. FreeQVT() passes on to
 * QVTParse::qvt_free().
 */
#include "engines/score/qvt_manager.h"

namespace pellomar {

std::function<std::string(const std::string&)> QVTManager::lessonPathOf;
float QVTManager::baseNoteWidth = 48;

std::vector<std::shared_ptr<MusicScoreRenderInfo>>&
QVTManager::ParseQVTFileList(const std::vector<std::string>& qvtPathList) {
    // Indexes given to the MIDI manager count within this call's scores.
    MusicScoreRenderInfoList.clear();
    for (const std::string& location : qvtPathList) {
        musicScoreRenderInfo = std::make_shared<MusicScoreRenderInfo>();
        MusicScoreRenderInfo& info = *musicScoreRenderInfo;
        info.qvtPath = lessonPathOf ? lessonPathOf(location) : location;
        info.renderInfor.baseNoteWidth = baseNoteWidth;
        info.renderInfor.spaceHeight = 30;
        info.renderInfor.viewWidth = 1334;
        info.renderInfor.viewHeight = 750;
        info.renderInfor.type = 1;
        QvtConfig config(0);
        QVTParse::parse(info.qvtPath, &config);
        info.musicScoreRender = QVTParse::render(info.renderInfor, Array<int>(), Array<int>(), -1, 1);
        // The handle must be taken before the next pass, whose render() drops QVTParse's own hold
        // on this result. musicScorePtr is borrowed from the handle and is null when rendering
        // gave nothing.
        info.musicScoreHandle = QVTParse::currentMSRenderHandle();
        info.musicScorePtr = info.musicScoreHandle.get();
        MusicScoreRenderInfoList.push_back(musicScoreRenderInfo);
    }
    return MusicScoreRenderInfoList;
}

void QVTManager::FreeQVT() { QVTParse::qvt_free(); }

} // namespace pellomar
