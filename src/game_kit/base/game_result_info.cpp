#include "game_kit/base/game_result_info.h"

#include "game_kit/hosts/music_challenge_scene.h"

namespace pellomar {

GameResultInfo::GameResultInfo() {
    if (LoadNextGameData::isChallenge) {
        isShowDefaultPanel = false;
        isCanNext = true;
        isDoReMi = true;
    }
}

} // namespace pellomar
