// The bird games' picture library: one hidden copy of the template "Common/Prefabs/Prefabs/birdSpriteSet", whose
// named children hold the pictures of the bird staffs (birds, monsters, fruit, lamps, tips, clefs and signs from the
// music font), filed under fixed fields. The bird, rhythm-bird, play-drum and picture games read it.
#pragma once

#include "utils/engine/singletons.h"

#include <map>
#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class Sprite;

class BGSpriteSet final : public OplexNormalSingleton<BGSpriteSet> {
public:
    static void describe(Type<BGSpriteSet>& type);

    static inline const std::string kTemplate = "Common/Prefabs/Prefabs/birdSpriteSet";

    using SpritePtr = std::shared_ptr<Sprite>;

    /// The picture a child of the set shows: its image's sprite, its music-font glyph, or none.
    static SpritePtr spriteOf(const Node* child);

    Ref<Node> setObj;
    SpritePtr unit44, highG2, centerC3, centerC4, lowF4, desc, asc, noteHeadWhole, dotted, bulltEye, bird, play, pause,
        perfect, miss, note, shockIcon, defaultBird, songBird, flyBird, flyIcon, noVoiceTip, voiceTip, line, line2,
        greenLight, redLigth, monster, banana, diamond, perfect2, good, great, button_act, button_pushed,
        cursor_fish_note;
    SpritePtr number_1, number_2, number_3, number_4, number_5;
    SpritePtr black_number_1, black_number_2, black_number_3, black_number_4, black_number_5;
    std::map<int, SpritePtr> fretNumberMap;

protected:
    void onCreated() override;
};

} // namespace pellomar
