// The mini-game index readers over arbitrary text: no crash, no archive named by anything but a plain file name,
// and no version record whose name leaves the mini-game folder.
#include "content/archives/text_lines.h"
#include "content/minigames/handle_data.h"
#include "content/minigames/little_game_assets_tools.h"
#include "platform/io/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pellomar;
    using namespace pellomar::LittleGameAssetsTools;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    HandleData::resetForTests();
    // One input feeds every reader, split at NUL.
    const auto parts = splitAll(text, std::string_view("\0", 1));
    auto lines = [&](std::size_t i) { return splitLinesLf(parts.size() > i ? parts[i] : parts[0]); };
    HandleData::ReadABFileList(lines(0));
    HandleData::ReadABRelyList(lines(1));
    HandleData::ReadRoutingList(lines(2));
    HandleData::ReadRoutingABRelyList(lines(3));
    HandleData::ReadABMd5(lines(4), "base", 0);
    HandleData::ReadABMd5(lines(0), "base.2", 2);
    for (const auto& package : catalogue().packages()) {
        const std::string& name = package->abFileName;
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) std::abort();
        for (const auto* obj : package->abList) (void)catalogue().Find(obj->fileName, obj->assetType, "");
    }
    for (const auto& [key, record] : HandleData::fileMd5Dic)
        if (!safeJoin(persistentLoadPath(), key) || record.fileSize < 0) std::abort();
    (void)catalogue().Find(std::string(parts[0]), std::nullopt, "");
    return 0;
}
