#include "game_kit/panels/own_end_card.h"

#include "core/lua/panel_manager.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/panels/my_game_over_base.h"
#include "platform/script/value.h"

namespace pellomar {

void showOwnEndCard(LittleGameBase& game, const GameVerdict& verdict, Callback<void()> again) {
    PWN::GameOverView view;
    view.verdict = verdict;
    view.message = verdict.words;
    view.rightWord = "退出";
    view.leftWord = "再玩一次";
    Ref<LittleGameBase> owner(&game);
    auto choose = scriptCallable(
        [owner, again = std::move(again)](std::span<const Value> args) {
            if (!owner) return Value();
            const int index = args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
            if (index == 2) {
                if (again) again();
            } else if (owner->nextCallBack) {
                owner->nextCallBack();
            }
            return Value();
        },
        "OwnEndCard");
    PWN::showGameOver(view, Value(choose));
}

} // namespace pellomar
