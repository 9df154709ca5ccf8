// Engine tools of the utility package: the shader re-binding of the macOS editor, and the record of the Windows
// file dialogs with the functions that fill it and open them (Windows builds only).
#pragma once

#include <cstdint>
#include <string>

namespace pellomar {

class Node;

class OpxTools {
public:
    /// Re-binds materials to the app's shaders of the same name; only the macOS editor needs it, so it does nothing
    /// on every platform this app runs on.
    static void FixShader(Node* go = nullptr);
};

/// The Windows common-dialog file-name record, field for field.
struct CWindowsView {
    int32_t structSize = 0;
    intptr_t dlgOwner = 0;
    intptr_t instance = 0;
    std::string filter;
    std::string customFilter;
    int32_t maxCustFilter = 0;
    int32_t filterIndex = 0;
    std::string file;
    int32_t maxFile = 0;
    std::string fileTitle;
    int32_t maxFileTitle = 0;
    std::string initialDir;
    std::string title;
    int32_t flags = 0;
    int16_t fileOffset = 0;
    int16_t fileExtension = 0;
    std::string defExt;
    intptr_t custData = 0;
    intptr_t hook = 0;
    std::string templateName;
    intptr_t reservedPtr = 0;
    int32_t reservedInt = 0;
    int32_t flagsEx = 0;

    static constexpr int32_t kFlags = 530952;
    static CWindowsView Init();
    static CWindowsView Init2(const std::string& type, const std::string& title);
    /// Only where the Windows dialogs exist; elsewhere they throw std::runtime_error.
    static std::string OpenPath(const std::string& type);
    static std::string SavePath(const std::string& type);
};

} // namespace pellomar
