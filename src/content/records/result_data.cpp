#include "content/records/result_data.h"

#include <algorithm>

namespace pellomar {

std::string_view resultLevelName(int index) {
    return kResultLevels[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(kResultLevels.size()) - 1))];
}

ResultData::ButtonCallback ResultData::chain(ButtonCallback first, ButtonCallback then) {
    if (!first) return then;
    if (!then) return first;
    return detached([first, then] {
        first();
        then();
    });
}

ResultPanelType ResultData::type() const {
    if (resultTypeInt < 0 || resultTypeInt > static_cast<int>(ResultPanelType::Challenge)) return ResultPanelType::ScoredPractice;
    return static_cast<ResultPanelType>(resultTypeInt);
}

} // namespace pellomar
