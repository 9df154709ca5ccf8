#include "devscenes/eat_fish_dev_scene.h"

#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "game_kit/panels/my_game_over_base.h"
#include "games/fish/eat_fish_game.h"
#include "platform/render/text.h"
#include "platform/script/type.h"

#include <span>

namespace pellomar {

void EatFishDevScene::describe(Type<EatFishDevScene>& type) {
    type.field("gameParent", &EatFishDevScene::gameParent)
        .field("reportText", &EatFishDevScene::reportText)
        .method("OnBackClick", &EatFishDevScene::OnBackClick);
}

void EatFishDevScene::onFirstFrame() { startGame(); }

void EatFishDevScene::startGame() {
    if (!game) game = EatFishGameMain::Create(gameParent ? gameParent.get() : &node());
    EatFishGameMain* made = game.get();
    if (!made) {
        if (reportText) reportText->setText("没有找到小鱼的场景");
        return;
    }
    made->setInCourse(false);
    made->registerGameResultCallback(bind(this, &EatFishDevScene::onResult));
    made->setData("");
    made->node().setActive(true);
    made->BranchPlay();
}

void EatFishDevScene::onResult(int status, int score, int level, int passCut, int allCut, int mode,
                               std::string jsonData, std::string, int, int) {
    ++reports_;
    if (reportText)
        reportText->setText("报告 " + std::to_string(reports_) + "：status " + std::to_string(status) + " · score " +
                            std::to_string(score) + " · level " + std::to_string(level) + " · passCut " +
                            std::to_string(passCut) + " · allCut " + std::to_string(allCut) + " · mode " +
                            std::to_string(mode) + " · " + jsonData);
    PWN::GameOverView view;
    const bool won = passCut > 0;
    EatFishGameMain* made = game.get();
    view.verdict = GameVerdict::of(won, made ? made->freeCount() : 0, made ? made->screen.smallfishCount : 0,
                                   std::nullopt, made ? made->screen.words() : std::string());
    view.message = view.verdict.words;
    view.rightWord = "退出";
    view.leftWord = "再玩一次";
    Ref<EatFishDevScene> alive(this);
    auto choose = scriptCallable(
        [alive](std::span<const Value> args) {
            if (!alive) return Value();
            const int index = args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
            if (index == 2) alive->startGame();
            else alive->OnBackClick();
            return Value();
        },
        "EatFishDevEnd");
    PWN::showGameOver(view, Value(choose));
}

void EatFishDevScene::OnBackClick() { ZqSceneManager::Instance()->BackScene(); }

} // namespace pellomar
