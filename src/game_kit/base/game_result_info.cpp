#include "game_kit/base/game_result_info.h"

namespace pellomar {

GameResultInfo::GameResultInfo() {
    if (LoadNextGameData::isChallenge) {
        isShowDefaultPanel = false;
        isCanNext = true;
        isDoReMi = true;
    }
}

} // namespace pellomar
