#include "game_kit/panels/own_end_card.h"

#include "core/lua/panel_manager.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/base/play_marks.h"
#include "game_kit/panels/my_game_over_base.h"
#include "platform/script/value.h"

#include <memory>

namespace pellomar {

void showOwnEndCard(LittleGameBase& game, const GameVerdict& verdict, Callback<void()> again, const Node* world) {
    PWN::GameOverView view;
    view.verdict = verdict;
    // The same greeting as the host's card: the child is spoken to before being told how the run went.
    view.message = "亲爱的同学\n" + verdict.words;
    view.rightWord = "退出";
    view.leftWord = "再玩一次";
    Ref<LittleGameBase> owner(&game);
    // What belongs to the play and the host's pause wait under the card, and come back with whatever comes next.
    auto marks = std::make_shared<PlayMarks>();
    marks->hideGame(game.node());
    if (world) marks->hideUnder(*world);
    auto choose = scriptCallable(
        [owner, marks, again = std::move(again)](std::span<const Value> args) {
            if (!owner) return Value();
            marks->show();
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
