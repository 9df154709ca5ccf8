// The two small helpers beside the mascot bell game: named frame clips for the mascot's picture, and the lookup of
// the pictures and sounds its template hands over.
#pragma once

#include "platform/assets/asset.h"
#include "platform/base/callback.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/behaviour.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class ImageAnimation;
class Sprite;

namespace instruments {

/// Plays named clips of frames on one frame animation.
class AnimationController : public Behaviour {
public:
    static void describe(Type<AnimationController>& type);

    void SetAnimationPlayer(ImageAnimation* player);
    /// The first clip of a name stays; an empty list adds nothing.
    void SetAnimationClip(const std::string& name, const std::vector<std::shared_ptr<Sprite>>& sprites);
    /// Runs the clip `runs` times, then stops; a name without a clip does nothing.
    void PlayAni(const std::string& name, int runs, Callback<void()> completed = {});
    /// Whether the animation shows its first frame again after its last run.
    void SetCompleteReset(bool state);

    bool hasClip(const std::string& name) const { return Dic_Animation.count(name) > 0; }

    std::map<std::string, std::vector<std::shared_ptr<Sprite>>> Dic_Animation;
    Ref<ImageAnimation> AniPlayer;
};

/// The pictures and sounds a template sets on the game, by name.
class SpriteGetter : public Behaviour {
public:
    static void describe(Type<SpriteGetter>& type);

    /// The first picture of that name in the atlases, in list order; null when none has it.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    /// The first object of that name as a T; null when it is not a T. A name no object bears is an error, thrown.
    template <class T>
    T* GetPack(const std::string& name) const {
        return dynamic_cast<T*>(&pack(name));
    }
    /// Gives up the atlases.
    void Dispose();

    std::vector<Ref<SpriteAtlas>> List_SpriteCatch;
    std::vector<Ref<Asset>> List_Pack;

private:
    Asset& pack(const std::string& name) const;
};

} // namespace instruments
} // namespace pellomar
