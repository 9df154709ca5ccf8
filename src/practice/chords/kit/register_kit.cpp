/*
 * Adds the kit's template file to the global template library and registers its components,
 * together with the song practice's hand controller, under the names given here.
 */
#include "practice/chords/kit/register_kit.h"

#include "platform/script/template.h"
#include "platform/script/type.h"
#include "practice/chords/kit/chord_node_item.h"
#include "practice/chords/kit/result_widgets.h"
#include "practice/chords/song/score_practice_hand_ctr.h"

namespace pellomar {

void registerChordKitTypes(Registry& registry) {
    TemplateLibrary::global().addKit("practice/chords/kit.lua");
    registry.add<ChordNodeItem>("ChordNodeItem");
    registry.add<AccuracyRing>("AccuracyRing");
    registry.add<NextCountdown>("NextCountdown");
    registry.add<ScorePracticeHandCtr>("ScorePracticeHandCtr");
}

} // namespace pellomar
