/*
 * Builds the record that describes a Windows file dialog and ends every open or save request in
 * std::runtime_error, so callers must be ready to catch it. The two Init functions share one
 * helper and differ just in filter, title and default extension. The shader step writes a log line
 * in the macOS editor and returns at once elsewhere.
 */
#include "utils/engine/engine_tools.h"

#include "utils/engine/platform_util.h"
#include "utils/io/c_path.h"
#include "utils/log/log.h"
#include "utils/text/string_extend.h"

#include <stdexcept>

namespace pellomar {

void OpxTools::FixShader(Node*) {
    if (!(PlatformUtil::isEditor() && PlatformUtil::isMacOS())) return;
    // The macOS editor is not a platform of this app: there are no editor shaders to re-bind.
    Log::i("OpxTools", CString_Extend::S_SetColor(formatWith("FixShader_____{0}...........{1}", "scene", 0), "990266"));
}

namespace {
CWindowsView filled(std::string filter, std::string title, std::string defExt) {
    CWindowsView view;
    view.structSize = static_cast<int32_t>(sizeof(CWindowsView));
    view.filter = std::move(filter);
    // The zero-filled buffers have the same lengths as the limits maxFile and maxFileTitle; change
    // each pair together.
    view.file = std::string(256, '\0');
    view.maxFile = 256;
    view.fileTitle = std::string(64, '\0');
    view.maxFileTitle = 64;
    view.initialDir = C_Path::o_dataPath();
    view.title = std::move(title);
    view.flags = CWindowsView::kFlags;
    view.defExt = std::move(defExt);
    return view;
}
} // namespace

CWindowsView CWindowsView::Init() { return filled("esld文件(*.esld)|*.esld", "请选择保存位置", ".esld"); }

// For "png" the filter becomes "png文件(*.png)|*.png"; the extension carries no dot here, while Init
// passes ".esld".
CWindowsView CWindowsView::Init2(const std::string& type, const std::string& title) {
    return filled(type + "文件(*." + type + ")|*." + type, title, type);
}

std::string CWindowsView::OpenPath(const std::string& type) {
    Init2(type, "打开文件");
    throw std::runtime_error("the Windows file dialogs are not available on this platform");
}

std::string CWindowsView::SavePath(const std::string& type) {
    Init2(type, "保存文件");
    throw std::runtime_error("the Windows file dialogs are not available on this platform");
}

} // namespace pellomar
