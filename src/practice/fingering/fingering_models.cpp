#include "practice/fingering/fingering_models.h"

#include "platform/render/solid_shapes.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "practice/fingering/camera_point_set.h"
#include "practice/fingering/fret_grid.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <cmath>
#include <string>

namespace pellomar {

namespace {

const Color kSkin = Color::rgb(0xF6CBA6);
const Color kSkinShade = Color::rgb(0xEDB08E);
/// Knuckles and fingertips are a little pinker.
const Color kSkinBlush = Color::rgb(0xF3AE9A);
const Color kNail = Color::rgb(0xFFCFC6);
/// Skin in shadow stays warm: its ambient light is tinted towards rose.
const Color kSkinShadow{1.18f, 0.92f, 0.86f, 1};
const Color kMetal = Color::rgb(0xD9DCE4);
const Color kString = Color::rgb(0xF2F2F5);
/// Bass strings wound with bronze.
const Color kWound = Color::rgb(0xB88A52);
const Color kNylon = Color::rgb(0xF7F1E3);
const Color kBone = Color::rgb(0xF5EEDC);
const Color kPearl = Color::rgb(0xFFF8EC);
const Color kHole = Color::rgb(0x3B2A20);
/// The light of the view: from above the fretboard, a little from the player's side.
const glm::vec3 kViewLight = glm::normalize(glm::vec3{0.3f, -0.5f, -1});

/// The fretboard's height above the neck's back, and how far the strings stand off it.
constexpr float kBoardThickness = 0.022f;
constexpr float kStringHeight = 0.004f;
/// A fingertip presses this share of the way back from its fret wire.
constexpr float kPressShare = 0.35f;
/// How much of the wrist's turn the drawn palm follows: the rig's angles were tuned for another model.
constexpr float kPalmFollow = 0.55f;

glm::quat fromTo(glm::vec3 a, glm::vec3 b) {
    a = glm::normalize(a);
    b = glm::normalize(b);
    const float c = glm::dot(a, b);
    if (c > 0.99999f) return {1, 0, 0, 0};
    if (c < -0.99999f) {
        glm::vec3 axis = glm::cross(a, glm::vec3{1, 0, 0});
        if (glm::length(axis) < 1e-4f) axis = glm::cross(a, glm::vec3{0, 0, 1});
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(a, b);
    return glm::normalize(glm::quat(1 + c, axis.x, axis.y, axis.z));
}

std::shared_ptr<Mesh> unitSphere() {
    static const auto m = Mesh::sphere(0.5f, 20);
    return m;
}
std::shared_ptr<Mesh> unitCube() {
    static const auto m = Mesh::cube(1);
    return m;
}

Node& child(Node& parent, const char* name) {
    Node& n = parent.addChild(name);
    n.setLayer(kFingeringLayer);
    return n;
}

Color blendColor(Color a, Color b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

void lightForView(MeshRenderer& r) {
    r.lit = true;
    r.ownLight = true;
    r.ownLightDirection = kViewLight;
}

/// A lit model part on the view's layer, coloured by its mesh (and its texture, when it has one) times `tint`.
MeshRenderer& addSolid(Node& parent, const char* name, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Texture> texture = nullptr, Color tint = palette::white) {
    Node& n = child(parent, name);
    auto& r = n.add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.texture = std::move(texture);
    r.color = tint;
    lightForView(r);
    return r;
}

struct DigitShape {
    glm::vec3 knuckle;
    float l1, l2, thickness;
};
/// Thumb, index, middle, ring and little finger, in the palm's frame (the wrist at the origin).
constexpr std::array<DigitShape, kFingerCount> kDigits = {{
    {{-0.030f, -0.012f, -0.004f}, 0.040f, 0.040f, 0.021f},
    {{-0.027f, -0.055f, 0.028f}, 0.041f, 0.047f, 0.0175f},
    {{-0.009f, -0.058f, 0.030f}, 0.045f, 0.052f, 0.018f},
    {{0.009f, -0.056f, 0.029f}, 0.042f, 0.049f, 0.0168f},
    {{0.025f, -0.050f, 0.026f}, 0.034f, 0.040f, 0.0148f},
}};

} // namespace

const NeckShape& neckShape(GuitaType type) {
    static const NeckShape guitar{6, 0.65f, 0.0085f, 0.0045f, 0.5f, 0.38f};
    static const NeckShape ukulele{4, 0.35f, 0.0095f, 0.0045f, 0.26f, 0.2f};
    return type == GuitaType::Ukulele ? ukulele : guitar;
}

float fretDistance(const NeckShape& shape, int fret) {
    return shape.scaleLength * (1 - std::pow(2.0f, -static_cast<float>(fret) / 12));
}

glm::vec3 pressPoint(const NeckShape& shape, int fret, int string) {
    const float wire = fretDistance(shape, fret + 1), before = fretDistance(shape, fret);
    return {wire - kPressShare * (wire - before), string * shape.stringSpacing, kStringHeight};
}

MeshRenderer& addShape(Node& parent, const char* name, bool round, glm::vec3 at, glm::vec3 size, Color color) {
    Node& n = child(parent, name);
    n.transform().setLocalPosition(at);
    n.transform().setLocalScale(size);
    auto& r = n.add<MeshRenderer>();
    r.mesh = round ? unitSphere() : unitCube();
    r.color = color;
    lightForView(r);
    return r;
}

glm::vec3 twoBoneJoint(glm::vec3 root, glm::vec3 target, float l1, float l2, glm::vec3 pole) {
    glm::vec3 toTarget = target - root;
    float d = glm::length(toTarget);
    const glm::vec3 dir = d > 1e-6f ? toTarget / d : glm::vec3{0, 1, 0};
    d = std::clamp(d, std::abs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
    const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
    glm::vec3 bend = pole - glm::dot(pole, dir) * dir;
    if (glm::length(bend) < 1e-6f) bend = glm::cross(dir, glm::vec3{1, 0, 0});
    bend = glm::normalize(bend);
    return root + l1 * (cosA * dir + std::sqrt(1 - cosA * cosA) * bend);
}

void FingeringShape::describe(Type<FingeringShape>& type) {
    type.field("round", &FingeringShape::round)
        .field("size", &FingeringShape::size)
        .field("offset", &FingeringShape::offset)
        .field("color", &FingeringShape::color);
}

void FingeringShape::onCreated() {
    node().setLayer(kFingeringLayer);
    addShape(node(), "Shape", round, offset, size, color);
}

void Headlight::describe(Type<Headlight>&) {}

void Headlight::onAfterFrame() {
    const glm::vec3 direction = node().transform().rotation() * glm::normalize(glm::vec3{0.35f, -0.45f, 1});
    if (glm::length(direction - shining_) < 1e-4f) return;
    shining_ = direction;
    for (MeshRenderer* shape : node().root().getAllInChildren<MeshRenderer>(true))
        if (shape->ownLight) shape->ownLightDirection = direction;
}

void ViewPointAim::describe(Type<ViewPointAim>& type) {
    type.field("target", &ViewPointAim::target).field("up", &ViewPointAim::up);
}

void ViewPointAim::onCreated() {
    Transform& t = node().transform();
    const glm::vec3 at = node().root().transform().transformPoint(target);
    const glm::vec3 forward = at - t.position();
    if (glm::length(forward) < 1e-6f) return;
    t.setRotation(glm::quatLookAtLH(glm::normalize(forward), glm::normalize(up)));
}

// ---------------------------------------------------------------------------------------------------------------
// The neck

namespace {

/// Frets a child counts by: a pearl dot in the middle of the fret's space, two at the twelfth.
constexpr std::array<int, 7> kGuitarDots = {3, 5, 7, 9, 12, 15, 17};
constexpr std::array<int, 6> kUkuleleDots = {3, 5, 7, 10, 12, 15};
constexpr int kDoubleDot = 12;

/// The thickness of each string, first string first, and whether it is wound with metal (the darker bass strings).
struct StringLook {
    float gauge;
    bool wound;
};
constexpr std::array<StringLook, 6> kGuitarStrings = {
    {{0.0008f, false}, {0.00095f, false}, {0.0012f, false}, {0.0014f, true}, {0.0017f, true}, {0.0020f, true}}};
/// A, E, C and the high G: the C is the thickest.
constexpr std::array<StringLook, 4> kUkuleleStrings = {
    {{0.0010f, false}, {0.0012f, false}, {0.0015f, false}, {0.0011f, false}}};

/// One tube between two points, with flat ends, added to `into`.
void addRod(Mesh& into, glm::vec3 from, glm::vec3 to, glm::vec2 radius, Color color, int sides,
            glm::vec3 up = {0, 0, 1}) {
    Mesh part;
    const std::array<TubeRing, 2> rings = {{{from, radius, color}, {to, radius, color}}};
    TubeStyle style;
    style.sides = sides;
    style.start = style.end = TubeEnd::Flat;
    style.up = up;
    buildTube(part, rings, style);
    appendMesh(into, part);
}

/// The half-width of a guitar-like body at `s` (−1 at the neck's end, 1 at the tail), as a share of its widest: two
/// bouts melted into one another, the lower one wider.
float boutWidth(float s) {
    auto bout = [s](float centre, float radius, float height) {
        const float d = (s - centre) / radius;
        return d * d >= 1 ? 0.0f : height * std::sqrt(1 - d * d);
    };
    const float upper = bout(-0.4f, 0.6f, 0.8f), lower = bout(0.4f, 0.6f, 1.0f);
    // A soft maximum rounds the waist where the bouts meet.
    constexpr float k = 14;
    return std::log(std::exp(k * upper) + std::exp(k * lower) - 1 + 1e-6f) / k;
}

std::vector<glm::vec2> bodyOutline(float length, float width) {
    constexpr int kSteps = 40;
    std::vector<glm::vec2> side;
    for (int i = 0; i <= kSteps; ++i) {
        // Denser at the ends, where the outline turns fastest.
        const float s = -std::cos(glm::pi<float>() * static_cast<float>(i) / kSteps);
        side.push_back({s * length * 0.5f, std::max(boutWidth(s), 0.02f) * width * 0.5f});
    }
    std::vector<glm::vec2> outline;
    for (const glm::vec2& p : side) outline.push_back({p.x, -p.y});
    for (auto it = side.rbegin() + 1; it + 1 != side.rend(); ++it) outline.push_back(*it);
    return outline;
}

/// The headstock seen from the front: a little wider at its far end, with a rounded crown; the nut at x = `length`/2.
std::vector<glm::vec2> headstockOutline(float length, float nearWidth, float farWidth) {
    constexpr int kSide = 6, kCrown = 10;
    const float h = length * 0.5f, crown = farWidth * 0.35f;
    std::vector<glm::vec2> outline;
    for (int i = 0; i <= kSide; ++i) {
        const float f = static_cast<float>(i) / kSide;
        outline.push_back({h - f * (length - crown), -(nearWidth + (farWidth - nearWidth) * f) * 0.5f});
    }
    for (int i = 1; i < kCrown; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / kCrown;
        outline.push_back({-h + crown - crown * std::sin(a), -farWidth * 0.5f * std::cos(a)});
    }
    for (int i = kSide; i >= 0; --i) {
        const float f = static_cast<float>(i) / kSide;
        outline.push_back({h - f * (length - crown), (nearWidth + (farWidth - nearWidth) * f) * 0.5f});
    }
    return outline;
}

/// The headstock's width at the nut and at its far end, as shares of the fretboard's.
constexpr float kHeadNear = 1.15f, kHeadFar = 1.6f;

float headstockLength(const NeckShape& s) { return 0.05f + 0.03f * static_cast<float>(s.strings / 2); }

const std::shared_ptr<Texture>& rosewood() {
    static const auto t = woodTexture(Color::rgb(0x6A3F24), Color::rgb(0x3A2012), 11, 9);
    return t;
}
const std::shared_ptr<Texture>& mahogany() {
    static const auto t = woodTexture(Color::rgb(0xD39A5C), Color::rgb(0x9A5E2E), 23, 6);
    return t;
}
const std::shared_ptr<Texture>& spruce() {
    static const auto t = woodTexture(Color::rgb(0xF6CD8A), Color::rgb(0xDFA660), 5, 12);
    return t;
}

} // namespace

void NeckModel::describe(Type<NeckModel>& type) {
    type.field("instrument", &NeckModel::instrument).method("build", &NeckModel::build);
}

void NeckModel::onCreated() { build(); }

void NeckModel::build() {
    if (built_) return;
    built_ = true;
    const GuitaType type = instrument == 1 ? GuitaType::Ukulele : GuitaType::Guita;
    const NeckShape& s = neckShape(type);
    Node& root = node();
    root.setLayer(kFingeringLayer);
    const Dimensions d = dimensions(s);
    buildWood(root, s, d, type);
    buildBody(root, s, d);
    buildMetal(root, s, d, type);
    buildGrid(root, s, d);
    if (auto* bodyCtr = root.get<GuitaBodyCtr>()) bodyCtr->qinshen = {root.at("Wood"), root.at("Body")};
    if (auto* grid = root.get<PointCtr>()) grid->rebuild();
}

float NeckModel::headHalfWidth(float length, const Dimensions& d, float fromNut) {
    const float f = std::clamp(fromNut / length, 0.0f, 1.0f);
    return d.width * (kHeadNear + (kHeadFar - kHeadNear) * f) * 0.5f;
}

NeckModel::Dimensions NeckModel::dimensions(const NeckShape& s) {
    Dimensions d;
    d.width = (s.strings - 1) * s.stringSpacing + 2 * s.edge;
    d.midY = (s.strings - 1) * s.stringSpacing * 0.5f;
    d.neckEnd = fretDistance(s, PointCtr::kFrets) + 0.01f;
    // The bridge sits on the lower bout; the fretboard's last frets lie over the body's top.
    d.bodyMiddle = s.scaleLength - s.bodyLength * 0.15f;
    return d;
}

void NeckModel::buildWood(Node& root, const NeckShape& s, const Dimensions& d, GuitaType type) {
    Node& wood = child(root, "Wood");
    auto board = std::make_shared<Mesh>();
    buildRoundedBox(*board, {d.neckEnd + 0.006f, d.width, kBoardThickness * 0.27f}, 0.3f, 12, 4);
    addSolid(wood, "Fretboard", board, rosewood()).node().transform().setLocalPosition(
        {d.neckEnd * 0.5f - 0.002f, d.midY, -0.0035f});
    // The neck's back is round under the board, as a hand feels it.
    auto back = std::make_shared<Mesh>();
    buildRoundedBox(*back, {d.neckEnd + 0.03f, d.width * 0.94f, kBoardThickness * 1.1f}, 1, 16, 4);
    addSolid(wood, "NeckBack", back, mahogany()).node().transform().setLocalPosition(
        {d.neckEnd * 0.5f - 0.005f, d.midY, -0.0065f - kBoardThickness * 0.5f});

    const int perSide = s.strings / 2;
    const float headLength = headstockLength(s);
    auto head = std::make_shared<Mesh>();
    buildSlab(*head, headstockOutline(headLength, d.width * kHeadNear, d.width * kHeadFar), 0.016f, 0.004f,
              Color::rgb(0x8A5030), Color::rgb(0xB0713C), 8);
    addSolid(wood, "Headstock", head, mahogany()).node().transform().setLocalPosition(
        {-0.004f - headLength * 0.5f, d.midY, -0.008f});
    auto nut = std::make_shared<Mesh>();
    buildRoundedBox(*nut, {0.005f, d.width, 0.0075f}, 0.4f, 8);
    addSolid(wood, "Nut", nut, nullptr, kBone).node().transform().setLocalPosition({-0.0025f, d.midY, -0.0005f});

    // Tuning pegs: a post on the face that each string winds round, a key beside the headstock that turns it.
    auto pegs = std::make_shared<Mesh>();
    for (int i = 0; i < s.strings; ++i) {
        // The outer strings' posts stand nearest the nut.
        const bool bassSide = i >= perSide;
        const int row = bassSide ? s.strings - 1 - i : i;
        const float x = -0.03f - 0.03f * static_cast<float>(row);
        const float side = bassSide ? 1.0f : -1.0f;
        const float y = d.midY + side * d.width * 0.45f;
        const float edge = d.midY + side * headHalfWidth(headLength, d, -0.004f - x);
        addRod(*pegs, {x, y, -0.001f}, {x, y, 0.008f}, glm::vec2{0.0022f}, kMetal, 10, {1, 0, 0});
        addRod(*pegs, {x, edge - side * 0.002f, -0.009f}, {x, edge + side * 0.007f, -0.009f}, glm::vec2{0.0014f},
               kMetal, 8);
        Mesh key;
        buildRoundedBox(key, {0.011f, 0.009f, 0.005f}, 0.9f, 8);
        for (glm::vec3& v : key.vertices) v += glm::vec3{x, edge + side * 0.0115f, -0.009f};
        key.colors.assign(key.vertices.size(), kBone);
        appendMesh(*pegs, key);
        // The string runs on from the nut to its post.
        const StringLook look = type == GuitaType::Ukulele ? kUkuleleStrings[static_cast<std::size_t>(i)]
                                                            : kGuitarStrings[static_cast<std::size_t>(i)];
        addRod(*pegs, {-0.005f, static_cast<float>(i) * s.stringSpacing, kStringHeight * 0.6f}, {x, y, 0.006f},
               glm::vec2{look.gauge * 0.5f}, look.wound ? kWound : (type == GuitaType::Ukulele ? kNylon : kString), 6);
    }
    addSolid(wood, "Pegs", pegs);
}

void NeckModel::buildBody(Node& root, const NeckShape& s, const Dimensions& d) {
    Node& bodyNode = child(root, "Body");
    const float top = -0.0065f, depth = s.bodyLength * 0.2f;
    auto body = std::make_shared<Mesh>();
    buildSlab(*body, bodyOutline(s.bodyLength, s.bodyWidth), depth, depth * 0.25f, palette::white,
              Color::rgb(0xB87433), 3);
    addSolid(bodyNode, "Top", body, spruce()).node().transform().setLocalPosition(
        {d.bodyMiddle, d.midY, top - depth * 0.5f});
    // The sound hole in its ring, and the bridge the strings end at.
    const float hole = s.bodyWidth * 0.13f, holeX = d.bodyMiddle - s.bodyLength * 0.2f;
    auto rosette = std::make_shared<Mesh>();
    addRod(*rosette, {holeX, d.midY, top - 0.0004f}, {holeX, d.midY, top + 0.0002f}, glm::vec2{hole * 1.3f},
           Color::rgb(0x9A5E2E), 32);
    addRod(*rosette, {holeX, d.midY, top - 0.0003f}, {holeX, d.midY, top + 0.0004f}, glm::vec2{hole * 1.15f}, kBone,
           32);
    addRod(*rosette, {holeX, d.midY, top - 0.0002f}, {holeX, d.midY, top + 0.0006f}, glm::vec2{hole}, kHole, 32);
    addSolid(bodyNode, "SoundHole", rosette);
    auto bridge = std::make_shared<Mesh>();
    buildRoundedBox(*bridge, {0.018f, d.width * 2.2f, 0.006f}, 0.6f, 8);
    addSolid(bodyNode, "Bridge", bridge, rosewood()).node().transform().setLocalPosition(
        {s.scaleLength + 0.005f, d.midY, top + 0.003f});
    auto saddle = std::make_shared<Mesh>();
    buildRoundedBox(*saddle, {0.0025f, d.width * 1.1f, 0.004f}, 0.5f, 6);
    addSolid(bodyNode, "Saddle", saddle, nullptr, kBone).node().transform().setLocalPosition(
        {s.scaleLength, d.midY, top + 0.0055f});
}

void NeckModel::buildMetal(Node& root, const NeckShape& s, const Dimensions& d, GuitaType type) {
    // Fret wires: half-round metal bars across the board.
    auto frets = std::make_shared<Mesh>();
    for (int f = 1; f <= PointCtr::kFrets; ++f) {
        const float x = fretDistance(s, f);
        addRod(*frets, {x, d.midY - d.width * 0.5f, 0.0003f}, {x, d.midY + d.width * 0.5f, 0.0003f},
               {0.0011f, 0.0012f}, kMetal, 10);
    }
    // Pearl dots just proud of the board.
    const std::span<const int> dots = type == GuitaType::Ukulele ? std::span<const int>(kUkuleleDots)
                                                                 : std::span<const int>(kGuitarDots);
    for (int f : dots) {
        const float x = (fretDistance(s, f) + fretDistance(s, f - 1)) * 0.5f;
        const float r = std::min(0.0032f, (fretDistance(s, f) - fretDistance(s, f - 1)) * 0.22f);
        const float apart = f == kDoubleDot ? s.stringSpacing * 1.5f : 0;
        for (float dy : f == kDoubleDot ? std::initializer_list<float>{-apart, apart} : std::initializer_list<float>{0})
            addRod(*frets, {x, d.midY + dy, -0.0008f}, {x, d.midY + dy, -0.0003f}, glm::vec2{r}, kPearl, 20);
    }
    Node& metal = child(root, "Frets");
    addSolid(metal, "Wires", frets);

    auto strings = std::make_shared<Mesh>();
    for (int i = 0; i < s.strings; ++i) {
        const StringLook look = type == GuitaType::Ukulele ? kUkuleleStrings[static_cast<std::size_t>(i)]
                                                            : kGuitarStrings[static_cast<std::size_t>(i)];
        const float y = static_cast<float>(i) * s.stringSpacing;
        const Color c = look.wound ? kWound : (type == GuitaType::Ukulele ? kNylon : kString);
        addRod(*strings, {-0.005f, y, kStringHeight * 0.6f}, {s.scaleLength, y, kStringHeight * 0.6f},
               glm::vec2{look.gauge * 0.5f}, c, 8);
    }
    Node& stringNode = child(root, "Strings");
    addSolid(stringNode, "Wires", strings);
}

void NeckModel::buildGrid(Node& root, const NeckShape& s, const Dimensions& d) {
    Node& grid = child(root, "Grid");
    for (int i = 0; i < s.strings; ++i) {
        const float y = static_cast<float>(i) * s.stringSpacing;
        for (int f = 0; f < PointCtr::kFrets; ++f) {
            Node& p = child(grid, ("P" + std::to_string(f) + "_" + std::to_string(i + 1)).c_str());
            p.transform().setLocalPosition(pressPoint(s, f, i));
            p.add<Point>().point = {static_cast<float>(f), static_cast<float>(i + 1)};
        }
        for (float x : {-0.002f, s.scaleLength}) {
            Node& e = child(grid, ("End" + std::to_string(i + 1)).c_str());
            e.transform().setLocalPosition({x, y, kStringHeight});
            e.add<Point>().point = {static_cast<float>(PointCtr::kEndPoint), static_cast<float>(i + 1)};
        }
    }
    Node& pinNull = child(root, "_pinNull");
    pinNull.transform().setLocalPosition({-0.012f, d.midY, kStringHeight});
}

// ---------------------------------------------------------------------------------------------------------------
// The hand

namespace {

/// The finger's shape along its length, as shares of its thickness: the round inside the palm, the knuckle, the
/// middle of the first bone, the middle joint, the last joint and the tip.
constexpr float kInPalm = 0.56f, kKnuckle = 0.58f, kFirstBone = 0.5f, kMiddleJoint = 0.51f, kLastJoint = 0.46f,
                kTip = 0.43f;
/// A finger is a little wider than it is deep.
constexpr float kFlatness = 0.88f;
/// How far the last joint stands out of the straight line from the middle joint to the tip, so the finger arches.
constexpr float kArch = 0.2f;
/// Where the thumb's tip rests: below the bass string's side of the neck and behind the board's face, metres.
constexpr float kThumbBelowEdge = 0.004f, kThumbBehind = 0.024f;
/// Rings between the keys of a finger, and points round each ring.
constexpr int kFingerSteps = 3, kFingerSides = 12;

TubeStyle fingerStyle(glm::vec3 back) {
    TubeStyle style;
    style.sides = kFingerSides;
    style.start = TubeEnd::Round;
    style.end = TubeEnd::Round;
    style.up = back;
    style.capRings = 5;
    return style;
}

/// The rotation whose y axis is `along` and whose z axis is as near `back` as that allows.
glm::quat frameOf(glm::vec3 along, glm::vec3 back) {
    const glm::vec3 y = glm::normalize(along);
    glm::vec3 z = back - glm::dot(back, y) * y;
    z = glm::length(z) > 1e-6f ? glm::normalize(z) : glm::vec3{0, 0, 1};
    const glm::vec3 x = glm::cross(y, z);
    return glm::quat_cast(glm::mat3{x, y, z});
}

} // namespace

void HandModel::describe(Type<HandModel>& type) { type.field("skin", &HandModel::skin).method("build", &HandModel::build); }

void HandModel::onCreated() { build(); }

glm::vec3 HandModel::poleOf(glm::quat palm) { return palm * glm::vec3{0, -0.35f, 1}; }

void HandModel::build() {
    if (built_) return;
    built_ = true;
    Node& hands = node();
    hands.setLayer(kFingeringLayer);
    child(hands, "qinPoint");
    Node& left = child(hands, "hand_left");
    Node& position = child(left, "left_hand_position");
    wrist = &position;
    const char* tips[kFingerCount] = {"left_hand_finger_0_position", "left_hand_finger_1_position",
                                      "left_hand_finger_2_position", "left_hand_ring_finger_position",
                                      "left_hand_finger_4_position"};
    for (int i = 0; i < kFingerCount; ++i) {
        Node& tip = child(position, tips[i]);
        tip.add<FingerTipRotLimit>();
        digits_[static_cast<std::size_t>(i)].tip = &tip;
    }
    child(position, "fulcrum");

    Node* chain = &left;
    for (const char* bone : {"upperarm_l", "lowerarm1_l", "lowerarm2_l", "lowerarm3_l", "fulcrum", "rotateCtr"})
        chain = &child(*chain, bone);
    Node& handBone = child(*chain, "hand_l");
    hand = &handBone;
    for (int i = 0; i < kFingerCount; ++i) {
        const DigitShape& shape = kDigits[static_cast<std::size_t>(i)];
        Node& b1 = child(handBone, (std::to_string(i) + "_1").c_str());
        b1.transform().setLocalPosition(shape.knuckle);
        Node& b2 = child(b1, (std::to_string(i) + "_2").c_str());
        b2.transform().setLocalPosition({0, shape.l1, 0});
        Digit& d = digits_[static_cast<std::size_t>(i)];
        d.knuckle = shape.knuckle;
        d.l1 = shape.l1;
        d.l2 = shape.l2;
        d.thickness = shape.thickness;
    }
    buildSkin(handBone);
}

void HandModel::buildSkin(Node& palmParent) {
    // The palm and the arm hide, for the view from behind the neck; the fingers stay.
    Node& skinNode = child(palmParent, "skin");
    skin = &skinNode;
    auto palmMesh = std::make_shared<Mesh>();
    buildRoundedBox(*palmMesh, {0.074f, 0.074f, 0.03f}, 0.92f, 20);
    for (std::size_t i = 0; i < palmMesh->vertices.size(); ++i) {
        // The palm's inside is a little pinker than its back.
        const float inside = std::clamp(-palmMesh->normals[i].z, 0.0f, 1.0f);
        palmMesh->colors[i] = blendColor(kSkin, kSkinShade, inside * 0.6f);
    }
    MeshRenderer& palmShape = addSolid(skinNode, "Palm", palmMesh);
    palmShape.shadeTint = kSkinShadow;
    palm = &palmShape.node();
    palm->transform().setLocalPosition({-0.001f, -0.03f, 0.013f});
    palm->transform().setLocalRotation(fromTo({0, -1, 0}, {0, -0.055f, 0.028f}));

    // The wrist runs out of the palm's heel, narrower, then widens into the forearm and leaves the view.
    const std::array<TubeRing, 5> armKeys = {{{{0.0f, -0.022f, 0.012f}, {0.03f, 0.013f}, kSkin},
                                              {{0.008f, 0.0f, -0.01f}, {0.025f, 0.017f}, kSkin},
                                              {{0.03f, 0.006f, -0.07f}, {0.027f, 0.022f}, kSkin},
                                              {{0.1f, 0.03f, -0.3f}, {0.034f, 0.029f}, kSkinShade},
                                              {{0.36f, 0.1f, -1.1f}, {0.042f, 0.036f}, kSkinShade}}};
    auto armMesh = std::make_shared<Mesh>();
    TubeStyle armStyle;
    armStyle.sides = 18;
    armStyle.end = TubeEnd::Open;
    armStyle.up = {0, 1, 0.2f};
    buildTube(*armMesh, smoothRings(armKeys, 6), armStyle);
    MeshRenderer& armShape = addSolid(skinNode, "Forearm", armMesh);
    armShape.shadeTint = kSkinShadow;
    arm = &armShape.node();

    Node& fingers = child(node().at("hand_left"), "fingers");
    fingersNode = &fingers;
    for (int i = 0; i < kFingerCount; ++i) {
        Digit& d = digits_[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i);
        d.mesh = std::make_shared<Mesh>();
        MeshRenderer& finger = addSolid(fingers, ("Finger" + n).c_str(), d.mesh);
        finger.shadeTint = kSkinShadow;
        d.shape = &finger.node();
        MeshRenderer& nail = addShape(fingers, ("Nail" + n).c_str(), true, {}, glm::vec3{d.thickness * 0.6f}, kNail);
        nail.shadeTint = kSkinShadow;
        d.nail = &nail.node();
    }
}

void HandModel::onAfterFrame() {
    if (!wrist || !hand) return;
    // The arm's chain ends at the wrist target; the drawn palm follows part of the rig's turn of the hand.
    Node* fulcrum = hand->parent() ? hand->parent()->parent() : nullptr;
    if (fulcrum) {
        fulcrum->transform().setPosition(wrist->transform().position());
        fulcrum->transform().setRotation(wrist->transform().rotation());
    }
    static const glm::quat reference =
        glm::inverse(quatFromEuler({-30, -100, 65}) * quatFromEuler({13.33f, 19.03f, -34.83f}));
    const glm::quat turned = hand->parent()->transform().rotation() * reference;
    const glm::quat palmTurn = glm::slerp(glm::quat(1, 0, 0, 0), glm::normalize(turned), kPalmFollow);
    hand->transform().setRotation(palmTurn);
    const glm::vec3 origin = hand->transform().position();
    for (Digit& d : digits_) layDigit(d, palmTurn, origin);
}

glm::vec3 HandModel::thumbOnNeck(glm::vec3 target) {
    if (!neck_ || !neck_->node().activeInHierarchy()) {
        Node* qin = node().find("qinPoint");
        neck_ = qin ? qin->getInChildren<NeckModel>() : nullptr;
    }
    if (!neck_) return target;
    // The thumb's tip rests on the back of the neck, near its bass edge, level with the fingers.
    const NeckShape& s = neckShape(neck_->instrument == 1 ? GuitaType::Ukulele : GuitaType::Guita);
    const Transform& frame = neck_->node().transform();
    glm::vec3 p = frame.inverseTransformPoint(target);
    p.y = static_cast<float>(s.strings - 1) * s.stringSpacing - kThumbBelowEdge;
    p.z = -kThumbBehind;
    return frame.transformPoint(p);
}

void HandModel::layDigit(Digit& d, glm::quat palmTurn, glm::vec3 origin) {
    if (!d.tip || !d.mesh || !fingersNode) return;
    const bool thumb = &d == &digits_[0];
    const glm::vec3 knuckle = origin + palmTurn * d.knuckle;
    const glm::vec3 target = thumb ? thumbOnNeck(d.tip->transform().position()) : d.tip->transform().position();
    // Nothing moved since the finger was last shaped.
    if (glm::length(knuckle - d.laidKnuckle) < 1e-7f && glm::length(target - d.laidTip) < 1e-7f &&
        glm::length(glm::vec4(palmTurn.x, palmTurn.y, palmTurn.z, palmTurn.w) - d.laidTurn) < 1e-7f)
        return;
    d.laidKnuckle = knuckle;
    d.laidTip = target;
    d.laidTurn = {palmTurn.x, palmTurn.y, palmTurn.z, palmTurn.w};

    // The thumb's joint bows away from the back of the neck, so the thumb hugs it.
    const glm::vec3 pole = !thumb ? poleOf(palmTurn)
                           : neck_ ? neck_->node().transform().rotation() * glm::vec3{0, 0, -1}
                                   : palmTurn * glm::vec3{-0.6f, 0.2f, -1};
    const glm::vec3 joint = twoBoneJoint(knuckle, target, d.l1, d.l2, pole);
    const glm::vec3 toTip = target - joint;
    const float reach = glm::length(toTip);
    const glm::vec3 tip = reach > d.l2 ? joint + toTip / reach * d.l2 : target;
    const glm::vec3 along = glm::normalize(tip - joint + glm::vec3{1e-6f});
    glm::vec3 back = pole - glm::dot(pole, along) * along;
    back = glm::length(back) > 1e-6f ? glm::normalize(back) : glm::vec3{0, 0, 1};

    // The finger starts inside the palm, so that no seam shows at the knuckle, and its round end touches the tip.
    const float t = d.thickness;
    const glm::vec3 intoPalm = glm::normalize(origin - knuckle + glm::vec3{1e-6f});
    const glm::vec3 base = thumb ? origin + palmTurn * glm::vec3{-0.012f, -0.004f, 0.006f} : knuckle + intoPalm * 0.014f;
    const glm::vec3 lastJoint = joint + (tip - joint) * 0.55f + back * (t * kArch);
    const glm::vec3 tipCentre = tip - along * (t * kTip * 0.9f);
    const glm::mat4 toLocal = fingersNode->transform().worldToLocal();
    auto key = [&](glm::vec3 world, float share, Color c) {
        return TubeRing{glm::vec3(toLocal * glm::vec4(world, 1)), glm::vec2{t * share, t * share * kFlatness}, c};
    };
    const std::array<TubeRing, 6> keys = {{key(base, thumb ? 0.8f : kInPalm, kSkin),
                                           key(knuckle, kKnuckle, kSkin),
                                           key((knuckle + joint) * 0.5f, kFirstBone, kSkin),
                                           key(joint, kMiddleJoint, kSkinBlush),
                                           key(lastJoint, kLastJoint, kSkin),
                                           key(tipCentre, kTip, kSkinBlush)}};
    const glm::vec3 localBack = glm::normalize(glm::vec3(toLocal * glm::vec4(back, 0)) + glm::vec3{1e-9f});
    buildTube(*d.mesh, smoothRings(keys, kFingerSteps), fingerStyle(localBack));

    // The nail lies on the back of the fingertip.
    d.nail->transform().setPosition(tip - along * (t * 0.55f) + back * (t * kTip * 0.78f));
    d.nail->transform().setRotation(frameOf(along, back));
    d.nail->transform().setLocalScale({t * 0.7f, t * 0.8f, t * 0.24f});
}


} // namespace pellomar
