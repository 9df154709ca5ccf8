/*
 * Turns one template of named child nodes into sprites that can be read by field or by key. On
 * creation the template is copied under this node, its descendants are listed, and each wanted
 * name is searched in that list and filed. The getters then only read the maps, while sharper goes
 * back to the listed nodes to redraw a glyph at a higher detail. Everything therefore depends on
 * the list being filled before the first search.
 */
#include "notation/stave/cc_stave_sprite_set.h"

#include "notation/stave/stave_glyph.h"
#include "platform/base/log.h"
#include "platform/data/text.h"
#include "platform/render/graphic.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

#include <exception>
#include <utility>

namespace pellomar {

namespace {

/// The template file of an asset path, as the loader finds templates ("Prefabs/A" is "prefabs/a.lua").
std::string templateFile(const std::string& path) { return lowerAscii(path) + ".lua"; }

// Lists descendants depth first, each parent before its children, and leaves out the root itself.
// FindSprite takes the first match, so this order decides between nodes of the same name.
void gather(Node& node, std::vector<Ref<Node>>& out) {
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        out.emplace_back(&node.child(i));
        gather(node.child(i), out);
    }
}

// Chord letters and signs (key, file name): capitals use the plain file, small letters the file with "_l".
constexpr std::pair<const char*, const char*> kChordLetters[] = {
    {"A", "a"}, {"a", "a_l"}, {"B", "b"},   {"b", "b_l"}, {"C", "c"},    {"c", "c_l"}, {"D", "d"},   {"d", "d_l"},
    {"E", "e"}, {"e", "e_l"}, {"F", "f"},   {"f", "f_l"}, {"G", "g"},    {"g", "g_l"}, {"i", "i_l"}, {"j", "j_l"},
    {"M", "m"}, {"m", "m_l"}, {"n", "n_l"}, {"s", "s_l"}, {"u", "u_l"},  {"#", "#"},   {"(", "("},   {")", ")"},
    {"+", "+"}, {"-", "-"},   {"o", "o"},   {"x", "x"},   {"/", "slash"}};
// Capitals keep their case in the file name here: "A" leads to "little_A", where the chord table
// above leads to "chord_a". "capo" and "music" are whole words filed under a single key.
constexpr std::pair<const char*, const char*> kLittleLetters[] = {
    {"A", "A"}, {"B", "B"},   {"b", "b_l"}, {"C", "C"}, {"D", "D"},       {"E", "E"},        {"F", "F"},
    {"G", "G"}, {"m", "m_l"}, {"=", "="},   {"#", "#"}, {"capo", "capo"}, {"music", "music"}};
// Each entry serves as the key and, after "chord_", as the child's name: "6x4" is filed from
// "chord_6x4".
constexpr const char* kChordGrids[] = {"6x4",     "6x5",     "6x6",     "4x4",     "4x5",     "4x6",
                                       "new_6_4", "new_6_5", "new_6_6", "new_4_4", "new_4_5", "new_4_6"};

} // namespace

// Consumers read the fields and call the getters from code; templates only place the component.
void CCStaveSpriteSet::describe(Type<CCStaveSpriteSet>&) {}

void CCStaveSpriteSet::onCreated() { Init(); }

// The order matters: copy, list, fields, maps. When the template fails to load, the early return
// leaves the fields and maps null, and the getters answer null.
void CCStaveSpriteSet::Init() {
    try {
        setObj.reset(&TemplateLibrary::global().instantiate(templateFile(kTemplate), &node()));
    } catch (const std::exception& e) {
        logError("CCStaveSpriteSet: no template {}: {}", kTemplate, e.what());
        return;
    }
    // FindSprite searches only this list, so it must be complete before any field or map is
    // filled.
    gather(*setObj, transformArr);
    setObj->setActive(false);

    const std::pair<SpritePtr*, const char*> named[] = {
        {&alphaSprite, "alpha"},
        {&noteBackgroundSprite, "noteBackground"},
        {&unitBarSprite, "unitBar"},
        {&hammerOnOrPullOff1Sprite, "hammerOnOrPullOff1"},
        {&hammerOnOrPullOff2Sprite, "hammerOnOrPullOff2"},
        {&palmMuteSprite, "palmMute"},
        {&tileSprite, "tile"},
        {&bendSprite, "bend"},
        {&slideSprite, "slide"},
        {&arpeggioSprite, "arpeggio"},
        {&downarrowSprite, "downarrow"},
        {&uparrowSprite, "uparrow"},
        {&harmonic1Sprite, "harmonic1"},
        {&harmonic2Sprite, "harmonic2"},
        {&dottedSprite, "dotted"},
        // The double dot shows the "alpha" image.
        {&doubleDottedSprite, "alpha"},
        {&pauseWholeSprite, "pauseWhole"},
        {&pauseHalfSprite, "pauseHalf"},
        {&pauseQuarterSprite, "pauseQuarter"},
        {&pauseEighthSprite, "pauseEighth"},
        {&pauseSixteenthSprite, "pauseSixteenth"},
        {&pauseThirtySecondSprite, "pauseThirtySecond"},
        {&pauseSixtyFourthSprite, "pauseSixtyFourth"},
        {&deadSprite, "dead"},
        {&dead1Sprite, "dead1"},
        {&guitarBorder, "guitar_border"},
        {&h_line, "h_line"},
        {&fingerFretPoint, "point"},
        {&ukuleleBorder, "ukulele_border"},
        {&transparent, "transparent"},
        {&tunerWhiteBG, "tuner_white_bg"},
        {&tunerGrayBG, "tuner_gray_ring_bg"},
        {&tunerGreenBG, "tuner_green_ring_bg"},
        {&tunerMatch, "tuner_match"},
        {&tunerCursor, "tuner_cursor"},
    };
    // A name that isn't found leaves its field null without a log line, so users of the fields
    // must expect null.
    for (auto [field, child] : named) *field = FindSprite(child);

    // The maps must exist before fileUnder, which takes them by reference.
    for (auto* map : {&noteNumSpriteMap, &measureNumSpriteMap, &tupletNumSpriteMap, &tempoNumSpriteMap,
                      &chordLetterSpriteMap, &chordTableSpriteMap, &bendSpriteMap, &tunerSpriteMap,
                      &littleLetterSpriteMap, &strNumSpriteMap, &solfegeSpriteMap})
        *map = std::make_unique<SpriteMap>();

    // One pass files a digit in six styles: for 3, "fret_3", "tempo_3", "measure_3", "chord_3",
    // "nTuplet_3" and "little_3" all go under the key "3" of their own maps. The empty last
    // argument keeps a missing digit silent.
    for (int d = 0; d <= 9; ++d) {
        const std::string k = std::to_string(d);
        fileUnder(*noteNumSpriteMap, k, "fret_" + k, "");
        fileUnder(*tempoNumSpriteMap, k, "tempo_" + k, "");
        fileUnder(*measureNumSpriteMap, k, "measure_" + k, "");
        fileUnder(*chordLetterSpriteMap, k, "chord_" + k, "");
        fileUnder(*tupletNumSpriteMap, k, "nTuplet_" + k, "");
        fileUnder(*littleLetterSpriteMap, k, "little_" + k, "");
    }
    for (int n = 1; n <= 5; ++n) fileUnder(*bendSpriteMap, std::to_string(n), "bend_" + std::to_string(n), "");
    for (int n = 1; n <= 8; ++n) fileUnder(*strNumSpriteMap, std::to_string(n), "strNum_" + std::to_string(n), "");
    for (auto [key, file] : kChordLetters)
        fileUnder(*chordLetterSpriteMap, key, std::string("chord_") + file, std::string("cant find letter ") + file);
    for (auto [key, file] : kLittleLetters)
        fileUnder(*littleLetterSpriteMap, key, std::string("little_") + file, std::string("cant find letter ") + file);
    for (const char* grid : kChordGrids)
        fileUnder(*chordTableSpriteMap, grid, std::string("chord_") + grid, std::string("cant find letter ") + grid);
    for (const char* letter : {"a", "b", "c", "d", "e", "f", "g"})
        fileUnder(*tunerSpriteMap, letter, std::string("tuner_") + letter,
                  std::string("cant find tuner letter ") + letter);
    // Gives 21 keys, "1" to "7" plain and again with "_1" and "_2"; the key "5_1" comes from the
    // child "jianpu_5_1".
    for (const char* suffix : {"", "_1", "_2"})
        for (int d = 1; d <= 7; ++d) {
            const std::string key = std::to_string(d) + suffix;
            fileUnder(*solfegeSpriteMap, key, "jianpu_" + key, "cant find tuner letter " + key);
        }
    logInfo("CCStaveSpriteSet init!!!");
}

// The first node of that name settles the result, and a StaveGlyph on it goes before an Image.
// With neither component the sprite is null, yet it is still appended to spriteList. A name asked
// for twice, as "alpha" is, is appended twice when found.
CCStaveSpriteSet::SpritePtr CCStaveSpriteSet::FindSprite(const std::string& name) {
    for (const Ref<Node>& n : transformArr) {
        if (!n || n->name() != name) continue;
        SpritePtr sprite;
        if (auto* glyph = n->get<StaveGlyph>()) sprite = glyph->sprite();
        else if (auto* image = n->get<Image>()) sprite = image->sharedSprite();
        spriteList.push_back(sprite);
        return sprite;
    }
    return nullptr;
}

// A null sprite is never filed, so a key that is present always has a picture. The message is
// logged as passed, with nothing added.
void CCStaveSpriteSet::fileUnder(SpriteMap& map, const std::string& key, const std::string& child,
                                 const std::string& missing) {
    if (SpritePtr sprite = FindSprite(child)) map[key] = std::move(sprite);
    else if (!missing.empty()) logInfo("{}", missing);
}

// Uses find rather than the index operator, which would add an empty entry for each unknown key.
// An absent map and an unknown key both give null.
CCStaveSpriteSet::SpritePtr CCStaveSpriteSet::lookUp(const std::unique_ptr<SpriteMap>& map, const std::string& key) {
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : it->second;
}

// Finds the glyph by comparing sprite pointers, so plain must be the very object this set handed
// out, not an equal picture. Writing the test as !(detail > 1) also sends NaN back to plain. A
// picture that came from an Image matches no glyph and is returned unchanged.
CCStaveSpriteSet::SpritePtr CCStaveSpriteSet::sharper(const SpritePtr& plain, float detail) const {
    if (!plain || !(detail > 1)) return plain;
    for (const Ref<Node>& n : transformArr)
        if (auto* glyph = n ? n->get<StaveGlyph>() : nullptr; glyph && glyph->sprite() == plain)
            return glyph->sprite(detail);
    return plain;
}

// Lookups use the node list and the maps, not the place in the tree, so they work the same after
// the move.
void CCStaveSpriteSet::setOnParent(Node* parent) {
    if (setObj && parent) setObj->setParent(parent, false);
}

// Only "0" to "9" are filed, so 12 becomes the key "12" and gives null.
CCStaveSpriteSet::SpritePtr CCStaveSpriteSet::getFretSprite(int n) const {
    return lookUp(noteNumSpriteMap, std::to_string(n));
}
CCStaveSpriteSet::SpritePtr CCStaveSpriteSet::getChordNameSprite(const std::string& key) const {
    return lookUp(chordLetterSpriteMap, key);
}
CCStaveSpriteSet::SpritePtr CCStaveSpriteSet::getChordTableSprite(const std::string& key) const {
    return lookUp(chordTableSpriteMap, key);
}
CCStaveSpriteSet::SpritePtr CCStaveSpriteSet::getSolfegeSprite(const std::string& key) const {
    return lookUp(solfegeSpriteMap, key);
}
CCStaveSpriteSet::SpritePtr CCStaveSpriteSet::getTunerSprite(const std::string& key) const {
    return lookUp(tunerSpriteMap, key);
}

// Lets go of the listed nodes before destroying the copy they belong to. The copy is destroyed
// explicitly because setOnParent may have moved it out of this node's tree. The base class's hook
// runs last.
void CCStaveSpriteSet::onDestroyed() {
    spriteList.clear();
    transformArr.clear();
    if (setObj) ::pellomar::destroy(*setObj);
    setObj.reset();
    OplexNormalSingleton<CCStaveSpriteSet>::onDestroyed();
}

} // namespace pellomar
