// Template files: any text builds a template or fails with a ScriptError, never a crash or a hang.
#include "platform/script/template.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    static TemplateLibrary* library = [] {
        setLogEcho(false);
        auto* l = new TemplateLibrary();
        l->setSources({.read = [](std::string_view) { return std::optional<std::string>(); }, .asset = {}});
        return l;
    }();
    try {
        library->build("fuzz.lua", std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ScriptError&) {}
    return 0;
}
