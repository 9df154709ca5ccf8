/*
 * Builds one map from note number to its two pictures out of the template's three lists, and
 * serves lookups from it. The map and the last mode asked for are static, so all callers share
 * what the latest build left behind.
 */
#include "games/pitch/numbered_mgr.h"

#include "platform/base/log.h"
#include "platform/render/asset_codec.h"
#include "platform/script/type.h"

#include <charconv>

namespace pellomar {

void NumberedMgr::describe(Type<NumberedMgr>& type) {
    type.field("numbers", &NumberedMgr::numbers)
        .field("normalSprites", &NumberedMgr::normalSprites)
        .field("errorSprites", &NumberedMgr::errorSprites);
}

void NumberedMgr::onCreated() {
    numberedMode.clear();
    // numbers sets the length; a look its list does not reach stays null.
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numberedMode.push_back({numbers[k], k < normalSprites.size() ? normalSprites[k] : nullptr,
                                k < errorSprites.size() ? errorSprites[k] : nullptr});
    build();
}

void NumberedMgr::build() {
    _numberedMode = numberedMode;
    numberedDict = std::make_unique<std::map<int, NumberedMode>>();
    for (const NumberedMode& mode : numberedMode) {
        int number = 0;
        const char* end = mode.number.data() + mode.number.size();
        // The whole text must be used up: "8" is taken, while "8a" stops before the end and is
        // skipped.
        const auto [at, error] = std::from_chars(mode.number.data(), end, number);
        // A number that is not a whole number names no note.
        if (error != std::errc() || at != end) {
            logWarning("音符编号不是整数：{}", mode.number);
            continue;
        }
        (*numberedDict)[number] = mode;
    }
}

std::shared_ptr<Sprite> NumberedMgr::GetSprite(int numbered, bool isNormal) {
    if (!numberedDict || !numberedDict->contains(numbered)) {
        logInfo("音符索引不存在{}", numbered);
        return nullptr;
    }
    // A copy, so current() stays valid when build replaces the map.
    curMode = numberedDict->at(numbered);
    hasCurrent_ = true;
    return isNormal ? curMode.normalSpr : curMode.errorSpr;
}

} // namespace pellomar
