/*
 * Makes the world the player sees and moves the line through it. DanceLineModel gives nodes their
 * shared meshes and puts them on the world layer, the layer where HeroLine looks for ground under
 * itself. Each frame HeroLine moves, turns on a tap and falls when nothing holds it, and the
 * DanceLineTrail on its child stretches a piece behind it until the direction changes. TileBox
 * sizes a tile's parts from its TileBoxData and hangs a TileMountain beside it.
 */
#include "games/dance/dance_line_world.h"

#include "platform/input/input.h"
#include "platform/physics/physics3d.h"
#include "platform/render/solid_shapes.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace pellomar::DanceLineGame {

namespace {
/// How fast a line with nothing under it falls, units a second a second; it stops falling far below the path.
constexpr float kGravity = 9.8f, kLowest = -40;
/// The ray that finds a tile under the line starts this far above it.
constexpr float kProbe = 0.5f;

// Needs the vertices in place already, as it writes one colour for each.
void paint(Mesh& mesh, Color color) {
    mesh.colors.assign(mesh.vertices.size(), color);
    mesh.changed();
}

// Lies centred on the origin in the xz plane, its triangles wound so that they face up, like the
// normals.
std::shared_ptr<Mesh> floorQuad(float side) {
    auto m = std::make_shared<Mesh>();
    const float h = side / 2;
    m->vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    m->normals.assign(4, glm::vec3(0, 1, 0));
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    return m;
}

/// A round-topped shape along y from `rings` of (height, radius).
std::shared_ptr<Mesh> lathe(std::initializer_list<std::pair<float, float>> rings, Color color, int sides = 14) {
    auto m = std::make_shared<Mesh>();
    std::vector<TubeRing> path;
    for (auto [y, r] : rings) path.push_back({{0, y, 0}, {r, r}, color});
    TubeStyle style;
    style.sides = sides;
    style.start = TubeEnd::Flat;
    style.end = TubeEnd::Round;
    // The tube runs along y, so its reference direction has to be another axis; the trail, which
    // runs along z, takes y.
    style.up = {0, 0, 1};
    buildTube(*m, path, style);
    return m;
}

std::shared_ptr<Mesh> makeShape(const std::string& shape, Color color) {
    std::shared_ptr<Mesh> m;
    if (shape == "floor") m = floorQuad(1);
    else if (shape == "ground") m = floorQuad(400);
    else if (shape == "block") m = Mesh::cube(1);
    else if (shape == "hill") return lathe({{0, 1}, {0.35f, 0.92f}, {0.65f, 0.7f}, {0.85f, 0.4f}, {0.95f, 0.12f}}, color);
    else if (shape == "tree") {
        auto tree = lathe({{0, 0.12f}, {0.5f, 0.1f}}, Color::rgb(0x9A6B4F));
        appendMesh(*tree, *lathe({{0.4f, 0.55f}, {0.9f, 0.32f}, {1.3f, 0.06f}}, color, 10));
        appendMesh(*tree, *lathe({{0.9f, 0.42f}, {1.3f, 0.22f}, {1.65f, 0.04f}}, color, 10));
        // Returned before the common paint below, which would give the trunk the colour of the
        // leaves.
        return tree;
    } else if (shape == "door" || shape == "head") {
        m = std::make_shared<Mesh>();
        buildRoundedBox(*m, shape == "door" ? glm::vec3(1, 1.6f, 0.14f) : glm::vec3(1), 0.35f, 6);
    } else if (shape == "post") return lathe({{0, 0.16f}, {2.2f, 0.14f}}, color, 10);
    else if (shape == "trail") {
        m = std::make_shared<Mesh>();
        // One unit long and one thick, centred on the origin, so a piece's scale is its size in
        // units: (scaler, scaler, length).
        const TubeRing ends[] = {{{0, 0, -0.5f}, {0.5f, 0.5f}, color}, {{0, 0, 0.5f}, {0.5f, 0.5f}, color}};
        TubeStyle style;
        style.sides = 10;
        style.start = style.end = TubeEnd::Flat;
        style.up = {0, 1, 0};
        buildTube(*m, ends, style);
        return m;
    } else return nullptr;
    paint(*m, color);
    return m;
}

/// Shapes are made once for each shape and colour, and shared.
std::shared_ptr<Mesh> sharedShape(const std::string& shape, Color color) {
    // Nodes with the same key hold the same mesh, so changing one in place would change them all.
    // The map lives as long as the program and keeps its meshes alive; an unknown shape is
    // remembered as null.
    static std::map<std::pair<std::string, std::uint32_t>, std::shared_ptr<Mesh>> made;
    auto key = std::pair{shape, packColor(color)};
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    return made[key] = makeShape(shape, color);
}

// Turns +z by the pitch and yaw in degrees; roll has no effect. (0,0,0) gives (0,0,1) and (0,90,0)
// gives (1,0,0), the two directions in which tiles run. A positive pitch points down.
glm::vec3 facing(glm::vec3 euler) {
    const float x = glm::radians(euler.x), y = glm::radians(euler.y);
    return {std::sin(y) * std::cos(x), -std::sin(x), std::cos(y) * std::cos(x)};
}
} // namespace

// ---- Shapes

void DanceLineModel::describe(Type<DanceLineModel>& type) {
    type.field("shape", &DanceLineModel::shape).field("color", &DanceLineModel::color);
}

// The shape and colour are read once, here, so they have to be set before the node is created.
void DanceLineModel::onCreated() {
    MeshRenderer* renderer = node().get<MeshRenderer>();
    if (!renderer) renderer = &node().add<MeshRenderer>();
    renderer->mesh = sharedShape(shape, color);
    renderer->lit = true;
    node().setLayer(kWorldLayer);
}

void DanceLineModel::toWorldLayer(Node& root) {
    root.setLayer(kWorldLayer);
    for (auto& child : root.children()) toWorldLayer(*child);
}

// ---- The trail

void DanceLineTrail::describe(Type<DanceLineTrail>& type) {
    type.field("piecePrefab", &DanceLineTrail::piecePrefab)
        .field("scaler", &DanceLineTrail::scaler)
        .field("recycleNum", &DanceLineTrail::recycleNum)
        .method("CreateNewTrail", &DanceLineTrail::CreateNewTrail)
        .method("SetCurrentTrailPos", &DanceLineTrail::SetCurrentTrailPos)
        .method("Clear", &DanceLineTrail::Clear);
}

void DanceLineTrail::SetParent(Node* node) { parent = node; }

glm::vec3 DanceLineTrail::here() const { return node().transform().position(); }

// Starts a piece of no length at the current place, taking the oldest idle one before cloning the
// prefab. It stays hidden until SetCurrentTrailPos finds a direction for it. Without an idle piece
// or a prefab nothing changes.
void DanceLineTrail::CreateNewTrail() {
    HeroLineTrail piece;
    if (!lineUnUseList.empty()) {
        piece = std::move(lineUnUseList.front());
        lineUnUseList.erase(lineUnUseList.begin());
    }
    // An idle piece may have lost its node with the scene; it then gets a new one.
    if (!piece.obj) {
        if (!piecePrefab) return;
        piece.obj = &clone(*piecePrefab, &node(), false);
        DanceLineModel::toWorldLayer(*piece.obj);
    }
    piece.dir = glm::vec3(0);
    piece.obj->setActive(false);
    // Hung on the given parent, a laid piece stays where it is while the trail's own node moves
    // on.
    if (parent) piece.obj->setParent(parent.get(), true);
    piece.startPos = piece.endPos = piece.pos = here();
    piece.length = 0;
    piece.obj->transform().setLocalScale(glm::vec3(scaler));
    lineList.push_back(std::move(piece));
    // This points into the list, so it has to be taken again after each change that can move the
    // elements.
    currentLineTrail = &lineList.back();
}

// Stretches the current piece from its start to the present place. When the direction from that
// start no longer matches the piece's own, a new piece begins here and old ones 10 or more away
// are put aside. The first call after a full clear only creates a piece.
void DanceLineTrail::SetCurrentTrailPos() {
    if (!currentLineTrail) {
        CreateNewTrail();
        return;
    }
    const glm::vec3 at = here();
    const glm::vec3 way = at - currentLineTrail->startPos;
    // Normalizing a vector of no length would give NaN.
    glm::vec3 d = glm::length(way) > 1e-6f ? glm::normalize(way) : glm::vec3(0);
    if (currentLineTrail->dir != glm::vec3(0) && glm::length(currentLineTrail->dir - d) > 1e-4f) {
        CreateNewTrail();
        Clear(10, false, false);
        // The new piece starts at this very spot and has no direction yet, so it stays hidden
        // until the line moves on.
        d = glm::vec3(0);
    }
    if (!currentLineTrail || !currentLineTrail->obj) return;
    HeroLineTrail& piece = *currentLineTrail;
    piece.endPos = at;
    // The piece is centred between its ends, so the added scaler reaches half a thickness past
    // each one and fills the corners. With scaler 0.5, a run from 0 to 4 is 4.5 long and covers
    // -0.25 to 4.25.
    piece.length = glm::length(piece.endPos - piece.startPos) + scaler;
    piece.pos = (piece.startPos + piece.endPos) / 2.0f;
    Node& obj = *piece.obj;
    obj.transform().setLocalScale({scaler, scaler, piece.length});
    obj.transform().setPosition(piece.pos);
    if (d != glm::vec3(0)) {
        piece.dir = d;
        // The inverse of facing: (1,0,0) gives a yaw of 90. The clamp keeps a rounding error just
        // above 1 from making asin return NaN.
        obj.transform().setEulerAngles({glm::degrees(std::asin(std::clamp(-d.y, -1.0f, 1.0f))),
                                        glm::degrees(std::atan2(d.x, d.z)), 0});
        obj.setActive(true);
    } else {
        obj.setActive(false);
    }
}

// Pieces lie oldest first, so the walk from the front stops at the first one that ends nearer than
// dis; clearAll ignores the distance. Up to recycleNum pieces wait hidden for reuse and the rest
// are destroyed. With isDestroy none are kept, and the idle ones go too.
void DanceLineTrail::Clear(float dis, bool clearAll, bool isDestroy) {
    const glm::vec3 at = here();
    std::size_t dropped = 0;
    for (; dropped < lineList.size(); ++dropped) {
        HeroLineTrail& piece = lineList[dropped];
        if (!clearAll && glm::length(piece.endPos - at) < dis) break;
        if (!piece.obj) continue; // gone with its scene already
        if (!isDestroy && static_cast<int>(lineUnUseList.size()) < recycleNum) {
            piece.obj->setActive(false);
            lineUnUseList.push_back(piece);
        } else {
            ::pellomar::destroy(*piece.obj);
        }
    }
    // Compared before the erase changes the size. When no piece is left the pointer becomes null,
    // which makes the next SetCurrentTrailPos start afresh.
    const bool currentGone = dropped == lineList.size();
    lineList.erase(lineList.begin(), lineList.begin() + static_cast<std::ptrdiff_t>(dropped));
    currentLineTrail = currentGone || lineList.empty() ? nullptr : &lineList.back();
    if (isDestroy) {
        for (HeroLineTrail& idle : lineUnUseList)
            if (idle.obj) ::pellomar::destroy(*idle.obj);
        lineUnUseList.clear();
    }
}

// The line moves in onFrame and the trail follows in the later step, so the piece reaches to where
// the line stands now.
void DanceLineTrail::onAfterFrame() {
    if (isPlaying) SetCurrentTrailPos();
}

void DanceLineTrail::onFrame() {
    if (Input::keyDown("a")) CreateNewTrail();
}

// ---- The line

void HeroLine::describe(Type<HeroLine>& type) {
    type.field("speed", &HeroLine::speed)
        .method("SetSpeed", &HeroLine::SetSpeed)
        .method("SetPlayStatus", &HeroLine::SetPlayStatus)
        .method("Reset", &HeroLine::Reset)
        .method("Free", &HeroLine::Free);
}

// leftDirection looks along +z, as even tiles run, and forwardDirection along +x, as odd ones do.
// The trail's pieces go under the line's parent, or they would be dragged along with the line.
void HeroLine::onCreated() {
    leftDirection = {0, 0, 0};
    forwardDirection = {0, 90, 0};
    currentDir = leftDirection;
    for (auto& child : node().children())
        if (auto* trail = child->get<DanceLineTrail>()) _trailLineTrail = trail;
    if (_trailLineTrail) _trailLineTrail->SetParent(node().parent());
}

// Puts the line at the start of a run without starting it. Trail pieces are set aside for reuse,
// not destroyed. A fall speed left over from the last run would otherwise carry into this one, and
// the turn count tells onRunEnded whether the line was steered.
void HeroLine::SetStatus(glm::vec3 position, bool isLeftDir) {
    currentDir = isLeftDir ? leftDirection : forwardDirection;
    if (_trailLineTrail) _trailLineTrail->Clear(0, true, false);
    node().transform().setLocalPosition({position.x, kLineHeight, position.z});
    node().transform().setLocalEulerAngles(currentDir);
    node().transform().setLocalScale(glm::vec3(1));
    fallSpeed_ = 0;
    turns_ = 0;
}

void HeroLine::SetPlayStatus(bool playing) {
    isPlaying = playing;
    if (_trailLineTrail) _trailLineTrail->isPlaying = playing;
}

void HeroLine::Reset() { SetPlayStatus(false); }

// The pieces hang on the line's parent and would not go with the line itself, so they are
// destroyed here.
void HeroLine::Free() {
    if (_trailLineTrail) _trailLineTrail->Clear(0, true, true);
}

// Any number of fingers put down in one frame make a single turn.
bool HeroLine::tapped() {
    if (Input::mouseButtonDown(0) || Input::keyDown("space")) return true;
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

// The ray runs from kProbe above the line to just below its foot: over a floor at height 0 the
// line's centre is at kLineHeight, and the extra 0.01 allows for rounding. Starting above the
// centre still finds a floor into which the line has sunk a little.
bool HeroLine::onTile() const {
    const glm::vec3 at = node().transform().position();
    return Physics::raycast(Ray{at + glm::vec3(0, kProbe, 0), {0, -1, 0}}, kProbe + kLineHeight + 0.01f,
                            1u << kWorldLayer)
        .has_value();
}

void HeroLine::onFrame() {
    Transform& t = node().transform();
    const float dt = Time::delta();
    if (isPlaying) {
        t.setLocalPosition(t.localPosition() + facing(currentDir) * speed * dt);
        // The move comes before the turn, so a tap takes effect from the place reached in this
        // frame.
        if (tapped()) {
            currentDir = currentDir == leftDirection ? forwardDirection : leftDirection;
            t.setLocalEulerAngles(currentDir);
            ++turns_;
        }
    }
    // What holds the line up is a tile under it; without one it falls, running or not, until far below.
    if (onTile()) {
        // Without this the next fall would begin at the speed of the last one.
        fallSpeed_ = 0;
        return;
    }
    if (t.localPosition().y <= kLowest) return;
    // The speed grows before it is used: with dt 0.1 the first step falls at 0.98 and drops 0.098.
    // The max below stops the line exactly at kLowest, where the test above then ends the fall.
    fallSpeed_ += kGravity * dt;
    glm::vec3 p = t.localPosition();
    p.y = std::max(kLowest, p.y - fallSpeed_ * dt);
    t.setLocalPosition(p);
}

// ---- Tiles and decorations

void TileBox::Init() {}

// The tile's node stands at its start corner, while its parts are centred on their own nodes and
// so are shifted by half the size. The caller's tileData is changed too: its height becomes 0.
void TileBox::SetData(TileBoxData& tileData, float safeTileW, std::shared_ptr<TileMountain> decoration) {
    tileData.pos.y = 0;
    Node& tile = *root;
    tile.transform().setLocalPosition({tileData.pos.x, 0, tileData.pos.z});
    const glm::vec3 s = tileData.scale;
    // The margin is added to the whole width, so half of it shows on each side: a (1,1,4) tile
    // with a margin of 2 gets (3,1,6), one unit more all round.
    safeTileVec3 = s + glm::vec3(1, 0, 1) * safeTileW;
    if (Node* quad = tile.find("Quad")) {
        quad->transform().setLocalPosition({s.x / 2, 0, s.z / 2});
        // A flat floor: its height scale changes nothing but its light, so it stays 1.
        quad->transform().setLocalScale({s.x, 1, s.z});
    }
    if (Node* edge = tile.find("Edge")) {
        // For a part one unit high, 0.6 centred at -0.31 puts the top at -0.01, just under the
        // floor so that the two do not flicker.
        edge->transform().setLocalPosition({s.x / 2, -0.31f, s.z / 2});
        edge->transform().setLocalScale({s.x, 0.6f, s.z});
    }
    if (Node* safe = tile.find("safe")) {
        // With a height scale of 1 the centre is at -15, so a part 30 high has its top level with
        // the floor at 0.
        safe->transform().setLocalPosition({s.x / 2, -0.5f * safeTileVec3.y * 30, s.z / 2});
        safe->transform().setLocalScale({safeTileVec3.x, 30, safeTileVec3.z});
    }
    mountain = std::move(decoration);
    if (mountain) {
        // mountainOffset counts from the tile's start corner, so the decoration becomes a child of
        // the tile. Without a decoration the tile stays bare.
        mountain->ChangeParent(tile);
        mountain->SetPos(tileData.id, tileData.id);
    }
}

void TileBox::ChangeParent(Node& parent) { root->setParent(&parent, false); }

void TileMountain::SetPos(int direct, int seed) {
    // A decoration that was switched off shows again once it is placed.
    root->setActive(true);
    root->transform().setLocalPosition(mountainOffset(direct, seed));
    root->transform().setLocalEulerAngles(glm::vec3(0));
}

void TileMountain::ChangeParent(Node& parent) { root->setParent(&parent, false); }

} // namespace pellomar::DanceLineGame
