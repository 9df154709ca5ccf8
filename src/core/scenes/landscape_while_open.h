// Keeps a screen that is drawn for landscape in landscape: an edition held upright turns when the screen opens and
// turns back when it closes.
#pragma once

#include "platform/scene/behaviour.h"

namespace pellomar {

template <class T>
class Type;

class LandscapeWhileOpen final : public Behaviour {
public:
    static void describe(Type<LandscapeWhileOpen>& type);

    bool turned() const { return turned_; }

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    bool turned_ = false;
};

} // namespace pellomar
