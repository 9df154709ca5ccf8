// The metronome on a screen of its own: it keeps and restores the child's settings; Back leaves the screen.
#pragma once

#include "platform/scene/behaviour.h"

namespace pellomar {

class Metronome;
template <class T>
class Type;

class MetronomeScene final : public Behaviour {
public:
    static constexpr const char* kScene = "MetronomeScene";
    static constexpr const char* kTemplate = "practice/metronome_scene.lua";

    static void describe(Type<MetronomeScene>& type);
    void onBackClick();

    Ref<Node> backObj;
    Ref<Metronome> metronome;
    bool turnedToLandscape = false;

protected:
    void onCreated() override;
    void onDestroyed() override;
};

} // namespace pellomar
