/*
 * Makes the balance classes known by name to the registry, each shared base before its three
 * looks, then adds the template kit and one catalogue entry for each look.
 */
#include "games/balance/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/balance/balance_looks.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::balance {

void registerTypes(Registry& registry) {
    registry.add<BalanceLoader, LittleGameBase>("BalanceLoader");
    registry.add<BalanceLoadDash, BalanceLoader>("BalanceLoadDash");
    registry.add<BalanceLoadDash_new, BalanceLoader>("BalanceLoadDash_new");
    registry.add<NewBalanceLoadDash, BalanceLoader>("NewBalanceLoadDash");
    registry.add<BalanceBall>("BalanceBall");
    registry.add<BalanceDraftingball, BalanceBall>("BalanceDraftingball");
    registry.add<BalanceDraftingball_new, BalanceBall>("BalanceDraftingball_new");
    registry.add<NewBalanceDraftingball, BalanceBall>("NewBalanceDraftingball");
    registry.add<BalanceBeam>("BalanceBeam");
    registry.add<BalancePoleRoation, BalanceBeam>("BalancePoleRoation");
    registry.add<BalancePoleRoation_new, BalanceBeam>("BalancePoleRoation_new");
    registry.add<NewBalancePoleRoation, BalanceBeam>("NewBalancePoleRoation");
    registry.add<BalancefireWorkMove>("BalancefireWorkMove");

    TemplateLibrary::global().addKit("games/balance/kit.lua");
    // These numbers must agree with the `gameType` rows behind `balanceLook` and with the template
    // arguments in the looks header: a number without a row there would silently play with the row
    // of type 4.
    GameCatalogue::add(4, "games/balance/balance_game.lua");
    GameCatalogue::add(103, "games/balance/balance_new_game.lua");
    GameCatalogue::add(34, "games/balance/new_balance_game.lua");
}

} // namespace pellomar::balance
