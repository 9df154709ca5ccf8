// The stave glyph set: technique marks, note backgrounds, rests, digits in five styles, chord letters and grids,
// tuner images, numbered-notation digits and string numbers, taken from one template of named images and filed
// under fixed fields and keyed maps. Tablature views, the vertical stave, tuners and several games read it.
#pragma once

#include "utils/engine/singletons.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Sprite;

class CCStaveSpriteSet final : public OplexNormalSingleton<CCStaveSpriteSet> {
public:
    static void describe(Type<CCStaveSpriteSet>& type);

    /// The template of named images.
    static inline const std::string kTemplate = "Prefabs/Commons/StaveSpriteSet";

    using SpritePtr = std::shared_ptr<Sprite>;
    using SpriteMap = std::map<std::string, SpritePtr>;

    /// Moves the hidden template copy under a screen's own tree; nothing without one.
    void setOnParent(Node* parent);

    /// The fret digit image of a single digit (numbers of two digits are drawn digit by digit); null otherwise.
    SpritePtr getFretSprite(int n) const;
    SpritePtr getChordNameSprite(const std::string& key) const;
    SpritePtr getChordTableSprite(const std::string& key) const;
    SpritePtr getSolfegeSprite(const std::string& key) const;
    SpritePtr getTunerSprite(const std::string& key) const;
    /// `plain`, one of this set's pictures, drawn with `detail` times its pixels and the same size in units, for a
    /// screen that shows it that much larger; `plain` itself where it is no drawn glyph or `detail` is 1 or less.
    SpritePtr sharper(const SpritePtr& plain, float detail) const;

    Ref<Node> setObj;
    std::vector<Ref<Node>> transformArr;
    std::vector<SpritePtr> spriteList;

    SpritePtr hammerOnOrPullOff1Sprite, hammerOnOrPullOff2Sprite, palmMuteSprite, tileSprite, bendSprite, slideSprite,
        arpeggioSprite, downarrowSprite, uparrowSprite, harmonic1Sprite, harmonic2Sprite;

    /// Null until loaded: a missing template leaves every map absent.
    std::unique_ptr<SpriteMap> noteNumSpriteMap, measureNumSpriteMap, tupletNumSpriteMap, tempoNumSpriteMap,
        chordLetterSpriteMap, chordTableSpriteMap, bendSpriteMap, tunerSpriteMap, littleLetterSpriteMap,
        strNumSpriteMap, solfegeSpriteMap;

    SpritePtr noteBackgroundSprite, alphaSprite, unitBarSprite, cursorSprite, dottedSprite, doubleDottedSprite;
    SpritePtr pauseWholeSprite, pauseHalfSprite, pauseQuarterSprite, pauseEighthSprite, pauseSixteenthSprite,
        pauseThirtySecondSprite, pauseSixtyFourthSprite;
    SpritePtr deadSprite, dead1Sprite, fingerFretPoint, h_line, guitarBorder, ukuleleBorder, transparent;
    SpritePtr tunerWhiteBG, tunerGrayBG, tunerGreenBG, tunerMatch, tunerCursor;

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    void Init();
    /// The image of the first descendant of that name, kept in `spriteList`; null when there is none.
    SpritePtr FindSprite(const std::string& name);
    /// Files the child `prefix + file` under `key` when found; logs `missing + file` otherwise (unless empty).
    void fileUnder(SpriteMap& map, const std::string& key, const std::string& child, const std::string& missing);
    static SpritePtr lookUp(const std::unique_ptr<SpriteMap>& map, const std::string& key);
};

} // namespace pellomar
