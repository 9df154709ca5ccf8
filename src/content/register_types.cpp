#include "content/register_types.h"

#include "content/archives/asset_kind.h"

namespace pellomar::content {

void registerTypes(Registry&) {
    if (AssetKinds::global().find(typeid(TextAsset))) return;
    AssetKinds::global().add<TextAsset>("text", [](std::string_view, std::span<const std::byte> bytes) {
        return std::make_unique<TextAsset>(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    });
}

} // namespace pellomar::content
