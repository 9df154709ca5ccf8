// Small parts of the lesson players: a visibility holder for a resource, the shared play / pause / record pictures,
// and the fade through black between a lesson and its practice.
#pragma once

#include "lesson/model/lesson_records.h"
#include "platform/anim/tween.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "utils/engine/singletons.h"

#include <memory>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Sprite;
class Texture;
class Graphic;

/// Shows and hides a node for a resource.
class VOff : public Behaviour {
public:
    static void describe(Type<VOff>& type);
    void Show(const ZIR::BITResourcePtr& resource);
    void Hidden() { node().setActive(false); }
    bool isShowing() { return node().activeSelf(); }
    void setRes(const ZIR::BITResourcePtr& resource) { _curBITResource = resource; }
    ZIR::BITResourcePtr GetBITResource() { return _curBITResource; }
    void onClose() {}
    /// Not offered: a holder has no close button. Throws.
    void registerRemoveCallback();

    ZIR::BITResourcePtr _curBITResource;
};

/// The play, pause and record pictures of the lesson players, loaded once per scene.
class BITSpriteSet : public OplexNormalSingleton<BITSpriteSet> {
public:
    static constexpr const char* kTemplate = "lesson/bit_sprite_set.lua";

    static void describe(Type<BITSpriteSet>& type);
    /// Moves the holder under a node of the scene that uses the pictures.
    void setOnParent(Node& parent);
    void clearAll();

    Ref<Node> setObj;
    std::vector<std::shared_ptr<Sprite>> spriteList;
    std::shared_ptr<Sprite> bit_org_play, bit_org_pause, bit_play, bit_pause, bit_stave_play, bit_stave_pause,
        bit_stave_record, bit_stave_recording;

protected:
    void onCreated() override;
    void onDestroyed() override;
};

/// The fade through black between a lesson and its practice: the screen as it was shows on the quad, the background
/// darkens, the quad goes, and the background clears onto the new screen.
class TransitionAnimation : public Behaviour {
public:
    static constexpr float kFadeSeconds = 0.75f;

    static void describe(Type<TransitionAnimation>& type);
    /// texture2 (the new screen) is not needed: the new screen is simply there under the clearing background.
    void DoTransition(std::shared_ptr<Texture> texture1, std::shared_ptr<Texture> texture2, Callback<void()> callback,
                      Node& quad, Node& background);
    /// Stops without calling back.
    void Stop();

    Ref<Node> animationObj;
    Ref<Node> backgroundObj;
    Ref<Graphic> bgSpriteRenderer;
    Tween curTweener;
    Callback<void()> curCallback;

private:
    void onDark();
    void onClear();
};

} // namespace pellomar
