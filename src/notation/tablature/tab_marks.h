// What a tablature view shows of a judged beat and of the lit fretboard: the beat's note backgrounds recoloured by
// its status, and a light command sent to the smart ukulele.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/rules/fret_lights.h"

#include <vector>

namespace pellomar {

class Node;

namespace tabmarks {

/// Recolours the note backgrounds of a drawn beat: right (1 to 5) green, -1 cleared, 0 red; other statuses change
/// nothing. Mesh backgrounds take the beat's row of the mesh tables, image backgrounds a plain colour.
void colourBeat(Node& beatNode, int status, int beatIndex);

/// What the lights need of every beat of a track.
std::vector<LightBeat> lightBeats(const Array<BeatRender>& beats);

/// Sends a light command to a connected ukulele; nothing for another string count or in volume mode.
void applyLight(const LightCommand& command, int stringNum, int capo);

} // namespace tabmarks
} // namespace pellomar
