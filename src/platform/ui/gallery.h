// The gallery: a developer screen that shows every control and kit part, Chinese text, emoji and music glyphs, so
// that the look of the kit can be checked at a glance and tests can press everything. Its layout is the template
// "kit/gallery.lua"; this behaviour answers its buttons.
#pragma once

#include "platform/scene/behaviour.h"

namespace pellomar {

class Text;
template <class T>
class Type;

class Gallery final : public Behaviour {
public:
    static void describe(Type<Gallery>& type);
    static constexpr const char* kTemplate = "kit/gallery.lua";

    Ref<Node> dialog;
    Ref<Text> counter;
    int taps = 0;

    void tapped();
    void openDialog();
    void closeDialog();
};

} // namespace pellomar
