/*
 * Recolours the note backgrounds of a drawn beat, reduces a track to the data the light rules
 * need, and passes a finished light command to the ukulele. Backgrounds are found by child name,
 * so the names must match those of the pools that supply them: "backNode" for a mesh, "backNode1"
 * for an image.
 */
#include "notation/tablature/tab_marks.h"

#include "bridge/ble/ble_helper.h"
#include "notation/tablature/cc_calculation_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"

namespace pellomar::tabmarks {

namespace {
constexpr int kUkuleleStrings = 4;

bool sounds(const BeatRender& b) { return !b.isEmpty && b.noteRenderArr && !b.noteRenderArr.empty(); }
} // namespace

void colourBeat(Node& beatNode, int status, int beatIndex) {
    if (status < -1 || status > 5 || beatIndex < 0) return;
    const auto i = static_cast<std::size_t>(beatIndex);
    for (std::size_t c = 0; c < beatNode.childCount(); ++c) {
        Node& child = beatNode.child(c);
        if (child.name() == "backNode") {
            auto* r = child.get<MeshRenderer>();
            if (!r || !r->mesh) continue;
            // Status 3 takes the right table, -1 the neutral one and 0 the wrong one; the guard
            // above leaves no other negative value.
            const auto& table = status >= 1    ? CCCalculationManager::beatBackRightColorArr
                                : status == -1 ? CCCalculationManager::beatBackColorArr
                                               : CCCalculationManager::beatBackWrongColorArr;
            // The row is used only if it holds one colour per vertex. A beat beyond the table, or
            // a mesh of another size, keeps its present colours.
            if (i < table.size() && table[i].size() == r->mesh->vertices.size()) {
                r->mesh->colors = table[i];
                r->mesh->changed();
            }
        } else if (child.name() == "backNode1") {
            if (auto* s = child.get<SpriteRenderer>())
                s->color = status >= 1    ? CCCalculationManager::kRight
                           : status == -1 ? Color{1, 1, 1, 1}
                                          : CCCalculationManager::kWrong;
        }
    }
}

std::vector<LightBeat> lightBeats(const Array<BeatRender>& beats) {
    std::vector<LightBeat> out;
    out.reserve(beats.size());
    // Silent beats get an entry too, so an index into the result is also the beat's index in the
    // track.
    for (const BeatRender& b : beats)
        out.push_back({!sounds(b), b.measureRenderIndex, b.fretArr.vector(), b.soundArr.vector()});
    return out;
}

void applyLight(const LightCommand& c, int stringNum, int capo) {
    if (!BLEHelper::exists() || stringNum != kUkuleleStrings) return;
    BLEHelper& ble = BLEHelper::instance();
    if (!ble.isConnected || ble.isVolumeCosplaMode) return;
    switch (c.kind) {
    case LightCommand::Kind::None: break;
    case LightCommand::Kind::Off: ble.TurnOffAllLight(); break;
    case LightCommand::Kind::Chord: ble.TurnOnLight(stringNum, c.frets, c.flash, capo); break;
    // Notes are sent by their sounds with no capo, while both chord forms send frets together with
    // the capo.
    case LightCommand::Kind::Notes: ble.TurnOnLight(stringNum, c.sounds, c.flash, true); break;
    case LightCommand::Kind::ChordWithNotes: ble.TurnOnLight(stringNum, c.frets, c.sounds, c.flash, capo); break;
    }
}

} // namespace pellomar::tabmarks
