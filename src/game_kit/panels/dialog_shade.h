// The shade laid under a game's own dialog or end card says so, so that the screen hosting the game can tell a
// dialog over its game from the game's own pictures: while one shows, the host's play/pause control waits under it
// and the way back stands just over it. Its template gives the shade the sorting over the host's controls
// (`kit.dialogShade`).
#pragma once

#include "platform/scene/component.h"

#include <vector>

namespace pellomar {

template <class T>
class Type;

class DialogShade final : public Component {
public:
    static void describe(Type<DialogShade>& type);

    /// The shade shown last under `area`, or null.
    static DialogShade* shownIn(const Node& area);

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    /// The shades shown now, in the order they came up.
    static std::vector<DialogShade*>& shown();
    void forget();
};

} // namespace pellomar
