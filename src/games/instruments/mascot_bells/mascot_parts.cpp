/*
 * Keeps frame clips by name and runs them on one `ImageAnimation`, and finds sprites and other
 * assets by name in lists set from outside. A clip plays only once both a player and that clip
 * have been set, in either order. The lookups scan their lists from the front, so on a shared name
 * the earlier entry wins.
 */
#include "games/instruments/mascot_bells/mascot_parts.h"

#include "platform/render/texture.h"
#include "platform/base/fault.h"
#include "platform/script/type.h"
#include "ui/anim/frame_animations.h"

namespace pellomar::instruments {

void AnimationController::describe(Type<AnimationController>& type) {
    type.field("AniPlayer", &AnimationController::AniPlayer);
}

void AnimationController::SetAnimationPlayer(ImageAnimation* player) {
    // A null player leaves the former one in place.
    if (player) AniPlayer = Ref<ImageAnimation>(player);
}

void AnimationController::SetAnimationClip(const std::string& name, const std::vector<std::shared_ptr<Sprite>>& sprites) {
    if (sprites.empty() || Dic_Animation.count(name)) return;
    Dic_Animation.emplace(name, sprites);
}

void AnimationController::PlayAni(const std::string& name, int runs, Callback<void()> completed) {
    auto it = Dic_Animation.find(name);
    ImageAnimation* player = AniPlayer.get();
    // `completed` is dropped here without being called, so a caller that waits for it should ask
    // `hasClip` first.
    if (it == Dic_Animation.end() || !player) return;
    player->List_Sprite = it->second;
    player->IsSprite = true;
    player->AllPlayComplete = std::move(completed);
    // Looping is turned off and the run count set before `Play()`, because the player may still
    // carry the settings of an earlier clip.
    player->Loop(false);
    player->PlayTimes = runs;
    player->Play();
}

void AnimationController::SetCompleteReset(bool state) {
    // The setting lives on the player, not here: without a player it is lost, and a new player
    // does not inherit it.
    if (ImageAnimation* player = AniPlayer.get()) player->isRest = state;
}

void SpriteGetter::describe(Type<SpriteGetter>& type) {
    type.field("List_SpriteCatch", &SpriteGetter::List_SpriteCatch).field("List_Pack", &SpriteGetter::List_Pack);
}

std::shared_ptr<Sprite> SpriteGetter::GetSprite(const std::string& name) const {
    for (const Ref<SpriteAtlas>& atlas : List_SpriteCatch) {
        const SpriteAtlas* a = atlas.get();
        if (!a || a->sprites().empty()) continue;
        for (const auto& sprite : a->sprites())
            if (sprite && sprite->name() == name) return sprite;
    }
    return nullptr;
}

Asset& SpriteGetter::pack(const std::string& name) const {
    // Assets loaded by a template are named after their files: "sounds/youTurn.mp3" answers to "youTurn".
    auto stem = [](const std::string& path) {
        // Cuts the folders off, then everything from the first dot: "a/turn.v2.mp3" becomes
        // "turn".
        const auto slash = path.find_last_of('/');
        std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
        return base.substr(0, base.find('.'));
    };
    for (const Ref<Asset>& item : List_Pack)
        if (Asset* a = item.get(); a && (a->name() == name || stem(a->name()) == name || stem(a->path()) == name))
            return *a;
    // `GetPack` dereferences the result, so a missing name has to throw; null is left to mean an
    // asset of another type.
    throw ScriptError("SpriteGetter: no pack object named \"" + name + "\"");
}

// `List_Pack` stays, so `GetPack` still works afterwards while `GetSprite` returns null.
void SpriteGetter::Dispose() { List_SpriteCatch.clear(); }

} // namespace pellomar::instruments
