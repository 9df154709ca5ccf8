// The archive index and load configuration readers over arbitrary text: no crash, and every lookup stays answerable.
#include "content/archives/asset_index.h"
#include "content/archives/text_lines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pellomar;
    using namespace pellomar::AssetBundleUtils;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // One input feeds all three readers: configuration, archive list and dependency list, split at NUL.
    const auto parts = splitAll(text, std::string_view("\0", 1));
    AssetIndex index;
    index.cfg.LoadText(parts[0]);
    ABData::ReadABFileList("", "", nonEmptyLines(parts.size() > 1 ? parts[1] : parts[0]), index);
    ABData::ReadABRelyList("", "", nonEmptyLines(parts.size() > 2 ? parts[2] : parts[0]), index);
    for (const auto& package : index.packages())
        for (const auto* obj : package->abList) (void)ABObj::Find(obj->fileName, obj->assetType, index);
    (void)ABObj::Find(parts[0], AssetKind::Sprite, index);
    return 0;
}
