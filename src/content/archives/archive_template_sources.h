// Templates and the assets they name, read from the main archives; what the archives lack comes from `fallback`.
#pragma once

#include "platform/script/template.h"

namespace pellomar {

namespace AssetBundleUtils {
class AssetBundleData;
}

TemplateSources archiveTemplateSources(AssetBundleUtils::AssetBundleData& data, TemplateSources fallback);

} // namespace pellomar
