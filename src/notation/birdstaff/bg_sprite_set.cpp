/*
 * Gathers the pictures the staffs draw with, by copying a template under this node and taking a
 * sprite from each named child. The copy is switched off and serves only as a source, and the
 * fields share its sprites. This happens once, on creation, so the fields are empty before that
 * and remain so if the template fails.
 */
#include "notation/birdstaff/bg_sprite_set.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/stave/stave_glyph.h"
#include "platform/base/log.h"
#include "platform/data/text.h"
#include "platform/render/graphic.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

#include <exception>
#include <utility>

namespace pellomar {

// Consumers read the fields from code; templates only place the component.
void BGSpriteSet::describe(Type<BGSpriteSet>&) {}

// An `Image` that has a sprite comes first; one without falls through to the `StaveGlyph`. Null
// means there is no child or neither gave a picture.
BGSpriteSet::SpritePtr BGSpriteSet::spriteOf(const Node* child) {
    if (!child) return nullptr;
    if (auto* image = child->get<Image>(); image && image->sharedSprite()) return image->sharedSprite();
    if (auto* glyph = child->get<StaveGlyph>()) return glyph->sprite();
    return nullptr;
}

void BGSpriteSet::onCreated() {
    logInfo("MNSpriteSet init");
    try {
        setObj.reset(&TemplateLibrary::global().instantiate(lowerAscii(kTemplate) + ".lua", &node()));
    } catch (const std::exception& e) {
        // Every picture stays empty: the staffs draw images without pictures.
        logError("BGSpriteSet: no template {}: {}", kTemplate, e.what());
        return;
    }
    setObj->setActive(false);
    Node& set = *setObj;
    // Pairs each field with the name of its child in the template. Names do not always follow the
    // fields: `line` reads "string" while `line2` reads "line", so check both sides when changing
    // an entry.
    const std::pair<SpritePtr*, const char*> named[] = {
        {&unit44, "unit44"},
        {&highG2, "highG2"},
        {&centerC3, "centerC3"},
        {&centerC4, "centerC4"},
        {&lowF4, "lowF4"},
        {&desc, "desc"},
        {&asc, "asc"},
        {&noteHeadWhole, "noteHeadWhole"},
        {&dotted, "dotted"},
        {&bulltEye, "bulleteye"},
        {&bird, "bird"},
        {&play, "play"},
        {&pause, "pause"},
        {&perfect, "perfect"},
        {&miss, "MISS"},
        {&shockIcon, "ShockiconL"},
        {&defaultBird, "defaultbird"},
        {&songBird, "songbird"},
        {&flyBird, "flybird"},
        {&flyIcon, "flyicon"},
        {&noVoiceTip, "novoicetip"},
        {&voiceTip, "voicetip"},
        {&line, "string"},
        {&line2, "line"},
        {&greenLight, "greenlight"},
        {&redLigth, "redlight"},
        {&monster, "monster"},
        {&banana, "banana"},
        {&diamond, "diamond"},
        {&perfect2, "perfect2"},
        {&good, "good"},
        {&great, "great"},
        {&button_act, "button_act"},
        {&button_pushed, "button_pushed"},
        {&cursor_fish_note, "cursorFishNote"},
        {&number_1, "number_1"},
        {&number_2, "number_2"},
        {&number_3, "number_3"},
        {&number_4, "number_4"},
        {&number_5, "number_5"},
        {&black_number_1, "black_number_1"},
        {&black_number_2, "black_number_2"},
        {&black_number_3, "black_number_3"},
        {&black_number_4, "black_number_4"},
        {&black_number_5, "black_number_5"},
    };
    // A child that is not found sets its field to null, without a log line.
    for (const auto& [field, name] : named) *field = spriteOf(GameObjectPanelExtend::getChildByName(set, name));
    // "fret_0" to "fret_9" fill keys 0 to 9; a missing digit gets a null entry.
    for (int d = 0; d <= 9; ++d)
        fretNumberMap[d] = spriteOf(GameObjectPanelExtend::getChildByName(set, "fret_" + std::to_string(d)));
}

} // namespace pellomar
