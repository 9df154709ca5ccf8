// The fingering screen: a hand on a guitar or ukulele neck takes the shape of the chord the child picks, seen from
// one of seven views; in the free view a drag on the picture turns round the hand.
#pragma once

#include "platform/scene/behaviour.h"
#include "practice/fingering/hand_placement.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class RawImage;
class RenderTexture;
class Text;
class LeftHandGestureMgr;
class CameraPointSet;

/// A chord of the screen: its name and its fingering, first string first.
struct ShownChord {
    const char* name;
    FingeringGrid grid;
};
/// The chords offered on each instrument.
const std::vector<ShownChord>& shownChords(GuitaType type);

class FingeringScene final : public Behaviour {
public:
    static constexpr const char* kScene = "FingeringScene";
    static constexpr const char* kTemplate = "practice/fingering_scene.lua";
    static constexpr const char* kWorld = "practice/fingering_rig.lua";

    static void describe(Type<FingeringScene>& type);

    void chooseChord(int index);
    void chooseInstrument(int instrument);
    void chooseView(int view);
    void onBackClick();

    Ref<Node> backObj;
    Ref<RawImage> handView;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void connectWorld();

    Ref<LeftHandGestureMgr> hand;
    Ref<CameraPointSet> views;
    std::shared_ptr<RenderTexture> picture;
    GuitaType instrument = GuitaType::Guita;
    bool turnedToLandscape = false;
};

} // namespace pellomar
