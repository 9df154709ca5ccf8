// Keeps a playing field drawn for one size whole on any screen: the node shrinks evenly until its rectangle fits its
// parent's, and never grows past its own size. A field laid out for landscape then stays whole, smaller, upright.
#pragma once

#include "platform/scene/behaviour.h"

namespace pellomar {

template <class T>
class Type;

class FitInParent final : public Behaviour {
public:
    static void describe(Type<FitInParent>& type);

    /// The scale that fits `size` into `parent`: at most 1, the same on both axes.
    static float fitScale(float width, float height, float parentWidth, float parentHeight);
    void fit();

protected:
    void onEnabled() override;
    void onFrame() override;
};

} // namespace pellomar
