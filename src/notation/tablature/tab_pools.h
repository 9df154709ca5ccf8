// The node pools every tablature view draws from (the band, the vertical stave, the choice staves): one table of
// names and kinds, and one row of sizes per view, since a view holds as many nodes as one screen of it shows.
#pragma once

#include <string>

namespace pellomar {

class Node;
class CCStaveSpriteSet;

/// How many nodes each pool of a tablature view keeps; 0 leaves that pool out.
struct TabPoolSizes {
    int unitBar = 1000, dead = 50, dotted = 50, doubleDotted = 50;
    /// Note backgrounds: the mesh pool "backNode", or the image pool "backNode1".
    int backMesh = 100, backImage = 1000;
    int sprite = 300, node = 300, lyrics = 100;
    int chordX = 20, chordO = 20, chordDash = 40, chordTable6x4 = 10, chordTable4x4 = 10, chordName = 50;
    /// Invisible tap areas over chord diagrams.
    int chordClick = 0;
    /// The measure mesh "measureNode", made only when measures are drawn as a mesh.
    int measureMesh = 10;
    /// Each fret-digit pool "noteNumNode-0" to "noteNumNode-9".
    int digit = 50;
    int chordNameFontSize = 30;
    /// Whether note backgrounds come as a mesh ("backNode") or as images ("backNode1"), and measures as a mesh.
    bool meshBacks = true, meshMeasures = false;
};

/// Sizes for the band: full screen or the half-screen style.
TabPoolSizes bandPoolSizes(bool meshMeasures, bool meshBacks, bool halfScreen);
/// Sizes for the vertical stave, which shows a screen of whole lines at once.
TabPoolSizes verticalPoolSizes(bool meshMeasures, bool meshBacks);
/// Sizes for the choice staves, which draw a question and its answers once, as images.
TabPoolSizes choicePoolSizes(bool meshMeasures);

/// Makes the pools of a tablature view, their templates as children of `templates` (an inactive node) and the pool
/// root under `owner`. A pool of a name another view made is replaced.
void makeTabPools(Node& owner, Node& templates, const CCStaveSpriteSet* spriteSet, const TabPoolSizes& sizes);

} // namespace pellomar
