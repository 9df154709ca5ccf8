/*
 * Runs one fish game in rounds: a start hands the game its callback, data and play order, and its
 * result becomes a report line and an end card. The card's choice leads either back into the start
 * or out of the scene.
 */
#include "devscenes/eat_fish_dev_scene.h"

#include "game_kit/base/game_result.h"
#include "games/fish/eat_fish_game.h"
#include "platform/render/text.h"
#include "platform/script/type.h"

namespace pellomar {

void EatFishDevScene::describe(Type<EatFishDevScene>& type) { describeHost(type); }

void EatFishDevScene::onFirstFrame() { startGame(); }

void EatFishDevScene::startGame() {
    // The game is made once and kept, so another go sets up the same instance again instead of
    // adding a second one.
    if (!game) game = EatFishGameMain::Create(&gameHome());
    EatFishGameMain* made = game.get();
    if (!made) return say("没有找到小鱼的场景");
    made->setInCourse(false);
    made->registerGameResultCallback(bind(this, &EatFishDevScene::onResult));
    made->setData("");
    made->node().setActive(true);
    made->BranchPlay();
}

void EatFishDevScene::onResult(int status, int score, int level, int passCut, int allCut, int mode,
                               std::string jsonData, std::string, int, int) {
    showReport({status, score, level, passCut, allCut, mode, std::move(jsonData)});
    EatFishGameMain* made = game.get();
    // The verdict reads the live game's counts and words; if the game is gone they become 0 and an
    // empty text.
    const GameVerdict verdict =
        GameVerdict::of(passCut > 0, made ? made->freeCount() : 0, made ? made->screen.smallfishCount : 0, std::nullopt,
                        made ? made->screen.words() : std::string());
    showAgainOrLeave(
        verdict,
        [alive = Ref<EatFishDevScene>(this)](bool again) {
            // The card may be answered after this scene has gone; the choice is then dropped.
            if (!alive) return;
            if (again) alive->startGame();
            else alive->OnBackClick();
        },
        "EatFishDevEnd");
}

} // namespace pellomar
