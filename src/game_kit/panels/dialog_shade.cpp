/*
 * Keeps one shared list of the enabled shades, which each shade enters and leaves by itself as it
 * is switched on and off. The list holds plain pointers, so a shade must be out of it before it is
 * gone.
 */
#include "game_kit/panels/dialog_shade.h"

#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <algorithm>

namespace pellomar {

void DialogShade::describe(Type<DialogShade>&) {}

std::vector<DialogShade*>& DialogShade::shown() {
    static std::vector<DialogShade*> list;
    return list;
}

DialogShade* DialogShade::shownIn(const Node& area) {
    const auto& list = shown();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->node().isChildOf(area) && (*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

void DialogShade::onEnabled() {
    // Removing first keeps a shade from being listed twice and moves it to the end, where
    // `shownIn` looks first.
    forget();
    shown().push_back(this);
}

void DialogShade::onDisabled() { forget(); }

void DialogShade::onDestroyed() { forget(); }

void DialogShade::forget() {
    auto& list = shown();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace pellomar
