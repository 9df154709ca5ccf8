/*
 * Builds the node pools of a tablature view from a set of sizes. The three size functions adjust
 * the defaults of TabPoolSizes, and makeTabPools() turns the result into a table with one row per
 * pool, builds a template node for each row and creates the pool from it. The pool names are the
 * link to the code that takes nodes out, so a renamed row must be renamed there as well.
 */
#include "notation/tablature/tab_pools.h"

#include "core/nodes/object_pool.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_chord_lyrics_nodes.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

#include <memory>
#include <vector>

namespace pellomar {

namespace {

// What a pool hands out: a sprite node with one glyph, a bare node, a text, a mesh or an invisible tap area.
enum class PoolKind { Sprite, Node, Text, Mesh, TapArea };

// Rows are filled by position, so the order of the fields matters: text rows pass a null sprite
// just to reach fontSize. The sprite is read for Sprite rows, fontSize for Text rows and color for
// Mesh rows.
struct PoolRow {
    std::string name;
    int size;
    PoolKind kind;
    std::shared_ptr<Sprite> sprite = nullptr;
    int fontSize = 0;
    Color color{1, 1, 1, 1};
};

const Color kMeasureGrey = Color::rgb(0x949494);

} // namespace

// Of the three views only the band gets tap areas over its chords, as the others leave chordClick
// at 0. Fewer unit bars are kept when measures come as meshes.
TabPoolSizes bandPoolSizes(bool meshMeasures, bool meshBacks, bool halfScreen) {
    TabPoolSizes s;
    s.unitBar = meshMeasures ? 100 : 1000;
    s.meshMeasures = meshMeasures;
    s.meshBacks = meshBacks;
    s.chordClick = 50;
    s.chordNameFontSize = halfScreen ? 35 : 30;
    return s;
}

TabPoolSizes verticalPoolSizes(bool meshMeasures, bool meshBacks) {
    TabPoolSizes s;
    s.unitBar = meshMeasures ? 200 : 1000;
    s.dead = 300;
    s.dotted = 200;
    s.backMesh = 200;
    s.measureMesh = 100;
    s.chordX = s.chordO = 100;
    s.chordDash = 50;
    s.chordTable6x4 = s.chordTable4x4 = 30;
    s.digit = 100;
    s.meshMeasures = meshMeasures;
    s.meshBacks = meshBacks;
    return s;
}

// Starts from the vertical sizes with image backgrounds, so backImage counts and the inherited
// backMesh is not used. A measureMesh of 0 means no "measureNode" pool is made, even when
// meshMeasures is true.
TabPoolSizes choicePoolSizes(bool meshMeasures) {
    TabPoolSizes s = verticalPoolSizes(meshMeasures, false);
    s.backImage = 500;
    s.measureMesh = 0;
    return s;
}

void makeTabPools(Node& owner, Node& templates, const CCStaveSpriteSet* s, const TabPoolSizes& z) {
    ObjectPool& pools = ObjectPool::getInstance();
    // There is one shared ObjectPool, so its root moves under the view that called last.
    pools.getPoolRootObject().setParent(&owner, false);
    // Without a sprite set each glyph is null, yet the pools are still made, with empty sprite
    // renderers.
    auto glyph = [&](auto get) { return s ? get(*s) : nullptr; };
    // Only one kind of note background enters the table. tabmarks::colourBeat() tells the two
    // apart by these names and colours them in different ways.
    std::vector<PoolRow> table{
        {"unitBarNode", z.unitBar, PoolKind::Sprite, glyph([](auto& g) { return g.unitBarSprite; })},
        {"deadNode", z.dead, PoolKind::Sprite, glyph([](auto& g) { return g.deadSprite; })},
        {"dottedNode", z.dotted, PoolKind::Sprite, glyph([](auto& g) { return g.dottedSprite; })},
        {"doubleDottedNode", z.doubleDotted, PoolKind::Sprite, glyph([](auto& g) { return g.doubleDottedSprite; })},
        z.meshBacks ? PoolRow{"backNode", z.backMesh, PoolKind::Mesh}
                    : PoolRow{"backNode1", z.backImage, PoolKind::Sprite,
                              glyph([](auto& g) { return g.noteBackgroundSprite; })},
        {"spriteNode", z.sprite, PoolKind::Sprite},
        {"ccNode", z.node, PoolKind::Node},
        {"lyricsNode", z.lyrics, PoolKind::Text, nullptr, CCLyricsNode::LyricsFontSize},
        {"chord_x", z.chordX, PoolKind::Sprite, glyph([](auto& g) { return g.getChordNameSprite("x"); })},
        {"chord_o", z.chordO, PoolKind::Sprite, glyph([](auto& g) { return g.getChordNameSprite("o"); })},
        {"chord_-", z.chordDash, PoolKind::Sprite, glyph([](auto& g) { return g.getChordNameSprite("-"); })},
        {"chordTable6x4", z.chordTable6x4, PoolKind::Sprite, glyph([](auto& g) { return g.getChordTableSprite("6x4"); })},
        {"chordTable4x4", z.chordTable4x4, PoolKind::Sprite, glyph([](auto& g) { return g.getChordTableSprite("4x4"); })},
        {"chordNameNode", z.chordName, PoolKind::Text, nullptr, z.chordNameFontSize},
        {"chordClickBg", z.chordClick, PoolKind::TapArea},
    };
    if (z.meshMeasures) table.push_back({"measureNode", z.measureMesh, PoolKind::Mesh, nullptr, 0, kMeasureGrey});
    // Each digit has a pool of its own because the sprite belongs to the template; nodes taken
    // from "noteNumNode-7" already show a 7.
    for (int d = 0; d <= 9; ++d)
        table.push_back({"noteNumNode-" + std::to_string(d), z.digit, PoolKind::Sprite,
                         glyph([d](auto& g) { return g.getFretSprite(d); })});

    for (const PoolRow& row : table) {
        // Skipping comes before addChild(), so a pool left out leaves no stray template either.
        if (row.size <= 0) continue;
        Node& t = templates.addChild(row.name);
        switch (row.kind) {
        case PoolKind::Sprite: t.add<SpriteRenderer>().setSprite(row.sprite); break;
        case PoolKind::Node: t.add<RectTransform>(); break;
        case PoolKind::Mesh: {
            auto& r = t.add<MeshRenderer>();
            r.color = row.color;
            // Mesh vertices are in units of 100 layout pixels.
            t.transform().setLocalScale({100, 100, 1});
            break;
        }
        case PoolKind::Text: {
            t.add<RectTransform>();
            Text& text = t.add<Text>();
            text.setFontSize(static_cast<float>(row.fontSize));
            text.setColor(Color::rgb(0x3B3355));
            // Text must not catch touches meant for what lies beneath it.
            text.raycastTarget = false;
            break;
        }
        case PoolKind::TapArea: {
            auto& rt = t.add<RectTransform>();
            rt.setAnchors({0, 0}, {0, 0});
            rt.setPivot({0.5f, 0.5f});
            rt.setSizeDelta({100, 100});
            // Taken only where someone listens for chord taps; the template itself never takes one.
            Image& tap = t.add<Image>();
            // Zero alpha keeps the area unseen while the Image remains as something a tap can hit
            // once raycastTarget is turned on.
            tap.setColor(Color{1, 1, 1, 0});
            tap.raycastTarget = false;
            break;
        }
        }
        // The pool is created last, when the template has its components and settings.
        pools.createPool(row.name, row.size, t);
    }
}

} // namespace pellomar
