// The three looks of the balance game by the class names hosts and templates know them by. Each is the shared
// implementation with its row of the look table: game type 4 (`BalanceLoadDash`, `BalanceDraftingball`,
// `BalancePoleRoation`), 103 (the `_new` classes) and 34 (the `New` classes). The looks 103 and 34 also answer
// class-level calls on the game created last.
#pragma once

#include "games/balance/balance_ball.h"
#include "games/balance/balance_beam.h"
#include "games/balance/balance_loader.h"

namespace pellomar {

/// Class-level access to the live game of one look.
template <int GameType>
class BalanceLookLoader : public BalanceLoader {
public:
    BalanceLookLoader() { lookType = GameType; }

    static inline Ref<BalanceLoader> instance;

    /// Reports through the live game, if there is one.
    static void gameResult(int status, int score, int level, int passCut, int allCut) {
        if (instance) instance->BalanceLoader::gameResult(status, score, level, passCut, allCut);
    }
    /// Whether no game of this look lives, or the live one plays by itself.
    static bool isSingleScene() { return !instance || instance->isAlone; }
    /// A hidden game of this look made from its template, for hosts that build it themselves; null without one.
    static BalanceLoader* Create() { return BalanceLoader::createLook(GameType); }

protected:
    void onCreated() override {
        instance = Ref<BalanceLoader>(this);
        BalanceLoader::onCreated();
    }
};

class BalanceLoadDash final : public BalanceLookLoader<4> {};
class BalanceLoadDash_new final : public BalanceLookLoader<103> {};
class NewBalanceLoadDash final : public BalanceLookLoader<34> {};

class BalanceDraftingball final : public BalanceBall {};
class BalanceDraftingball_new final : public BalanceBall {};
class NewBalanceDraftingball final : public BalanceBall {};

/// Class-level access to the live beam of one look.
template <int GameType>
class BalanceLookBeam : public BalanceBeam {
public:
    static inline Ref<BalanceBeam> Instance;

protected:
    void onCreated() override {
        Instance = Ref<BalanceBeam>(this);
        BalanceBeam::onCreated();
    }
};

class BalancePoleRoation final : public BalanceLookBeam<4> {};
class BalancePoleRoation_new final : public BalanceLookBeam<103> {};
class NewBalancePoleRoation final : public BalanceLookBeam<34> {};

} // namespace pellomar
