#include "practice/fingering/fingering_models.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "practice/fingering/camera_point_set.h"
#include "practice/fingering/fret_grid.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace pellomar {

namespace {

const Color kSkin = Color::rgb(0xF4C6A0);
const Color kSkinShade = Color::rgb(0xE9AE86);
const Color kNail = Color::rgb(0xFBE1D6);
const Color kFretboard = Color::rgb(0x6B4226);
const Color kNeckWood = Color::rgb(0xC98B4F);
const Color kBodyWood = Color::rgb(0xF0B46A);
const Color kBodyEdge = Color::rgb(0xB87433);
const Color kMetal = Color::rgb(0xC9CCD6);
const Color kString = Color::rgb(0xEDEDED);
const Color kHole = Color::rgb(0x3B2A20);
const Color kInlay = Color::rgb(0xFFF6E5);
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

/// Lays a segment shape between two points.
void laySegment(Node& n, glm::vec3 from, glm::vec3 to, float thickness, float overlap) {
    const glm::vec3 d = to - from;
    const float len = std::max(glm::length(d), 1e-4f);
    n.transform().setPosition((from + to) * 0.5f);
    n.transform().setRotation(fromTo({0, 1, 0}, d));
    n.transform().setLocalScale({thickness, len + overlap, thickness * 0.92f});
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
    r.lit = true;
    r.ownLight = true;
    r.ownLightDirection = kViewLight;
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
    const float width = (s.strings - 1) * s.stringSpacing + 2 * s.edge;
    const float midY = (s.strings - 1) * s.stringSpacing * 0.5f;
    const float neckEnd = fretDistance(s, PointCtr::kFrets) + 0.01f;
    std::vector<Ref<Node>> body;

    // The wood: the neck's round back, the fretboard on it, the headstock and the body.
    Node& wood = child(root, "Wood");
    addShape(wood, "NeckBack", true, {neckEnd * 0.5f, midY, -kBoardThickness * 0.55f},
             {neckEnd + 0.02f, width * 0.98f, kBoardThickness * 1.3f}, kNeckWood);
    addShape(wood, "Fretboard", false, {neckEnd * 0.5f - 0.002f, midY, -0.0035f}, {neckEnd + 0.006f, width, 0.006f},
             kFretboard);
    addShape(wood, "Headstock", false, {-0.085f, midY, -0.008f}, {0.16f, width * 1.45f, 0.016f}, kNeckWood);
    addShape(wood, "Nut", false, {-0.002f, midY, 0.0015f}, {0.005f, width, 0.005f}, kInlay);
    const float bodyStart = neckEnd - 0.03f;
    Node& bodyNode = child(root, "Body");
    addShape(bodyNode, "UpperBout", true, {bodyStart + s.bodyLength * 0.3f, midY, -0.06f},
             {s.bodyLength * 0.62f, s.bodyWidth * 0.78f, 0.1f}, kBodyWood);
    addShape(bodyNode, "LowerBout", true, {bodyStart + s.bodyLength * 0.68f, midY, -0.06f},
             {s.bodyLength * 0.7f, s.bodyWidth, 0.1f}, kBodyWood);
    addShape(bodyNode, "Rim", true, {bodyStart + s.bodyLength * 0.5f, midY, -0.075f},
             {s.bodyLength * 1.05f, s.bodyWidth * 1.02f, 0.1f}, kBodyEdge);
    addShape(bodyNode, "SoundHole", true, {bodyStart + s.bodyLength * 0.33f, midY, -0.008f},
             {s.bodyWidth * 0.3f, s.bodyWidth * 0.3f, 0.002f}, kHole);
    addShape(bodyNode, "Bridge", false, {s.scaleLength + 0.005f, midY, -0.007f}, {0.018f, width * 1.8f, 0.006f},
             kFretboard);
    body.push_back(&wood);
    body.push_back(&bodyNode);

    // Fret wires and the dots a child counts frets by.
    Node& frets = child(root, "Frets");
    for (int f = 1; f <= PointCtr::kFrets; ++f) {
        const std::string name = "Fret" + std::to_string(f);
        addShape(frets, name.c_str(), false, {fretDistance(s, f), midY, 0.0008f}, {0.0022f, width, 0.0026f}, kMetal);
    }
    for (int f : {3, 5, 7, 9, 12, 15}) {
        const float x = (fretDistance(s, f) + fretDistance(s, f - 1)) * 0.5f;
        const std::string name = "Dot" + std::to_string(f);
        const float dy = f == 12 ? s.stringSpacing * 1.5f : 0;
        addShape(frets, name.c_str(), true, {x, midY + dy, 0.0003f}, {0.006f, 0.006f, 0.001f}, kInlay);
        if (f == 12) addShape(frets, "Dot12b", true, {x, midY - dy, 0.0003f}, {0.006f, 0.006f, 0.001f}, kInlay);
    }

    // Strings, the grid on them and their ends.
    Node& strings = child(root, "Strings");
    Node& grid = child(root, "Grid");
    for (int i = 0; i < s.strings; ++i) {
        const float y = i * s.stringSpacing;
        const std::string name = "String" + std::to_string(i + 1);
        // Bass strings are thicker.
        const float gauge = 0.0009f + 0.00025f * static_cast<float>(type == GuitaType::Ukulele ? 1 : i);
        addShape(strings, name.c_str(), false, {(s.scaleLength - 0.005f) * 0.5f, y, kStringHeight * 0.6f},
                 {s.scaleLength + 0.005f, gauge, gauge}, kString);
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
    pinNull.transform().setLocalPosition({-0.012f, midY, kStringHeight});

    if (auto* bodyCtr = root.get<GuitaBodyCtr>()) bodyCtr->qinshen = body;
    if (auto* grid = root.get<PointCtr>()) grid->rebuild();
}

// ---------------------------------------------------------------------------------------------------------------
// The hand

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
    // The back of the hand and the arm hide, for the view from behind the neck; the fingers stay.
    Node& skinNode = child(palmParent, "skin");
    skin = &skinNode;
    palm = &addShape(skinNode, "Palm", true, {-0.001f, -0.03f, 0.013f}, {0.075f, 0.078f, 0.034f}, kSkin).node();
    palm->transform().setLocalRotation(fromTo({0, -1, 0}, {0, -0.055f, 0.028f}));
    addShape(skinNode, "Heel", true, {0.004f, -0.006f, -0.002f}, {0.062f, 0.045f, 0.036f}, kSkinShade);
    arm = &addShape(skinNode, "Forearm", true, {0.045f, 0.005f, -0.11f}, {0.055f, 0.05f, 0.23f}, kSkin).node();
    arm->transform().setLocalRotation(fromTo({0, 0, -1}, {0.35f, 0.05f, -0.93f}));
    for (int i = 1; i < kFingerCount; ++i) {
        const DigitShape& shape = kDigits[static_cast<std::size_t>(i)];
        const std::string name = "Knuckle" + std::to_string(i);
        addShape(skinNode, name.c_str(), true, shape.knuckle + glm::vec3{0, 0.004f, -0.002f},
                 glm::vec3{shape.thickness * 1.15f}, kSkin);
    }
    Node& fingers = child(node().at("hand_left"), "fingers");
    for (int i = 0; i < kFingerCount; ++i) {
        Digit& d = digits_[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i);
        d.proximal = &addShape(fingers, ("Proximal" + n).c_str(), true, {}, glm::vec3{d.thickness}, kSkin).node();
        d.distal = &addShape(fingers, ("Distal" + n).c_str(), true, {}, glm::vec3{d.thickness}, kSkin).node();
        d.nail = &addShape(fingers, ("Nail" + n).c_str(), true, {}, glm::vec3{d.thickness * 0.6f}, kNail).node();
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

void HandModel::layDigit(Digit& d, glm::quat palmTurn, glm::vec3 origin) {
    if (!d.tip || !d.proximal) return;
    const bool thumb = &d == &digits_[0];
    const glm::vec3 knuckle = origin + palmTurn * d.knuckle;
    const glm::vec3 target = d.tip->transform().position();
    const glm::vec3 pole = thumb ? palmTurn * glm::vec3{-0.6f, 0.2f, -1} : poleOf(palmTurn);
    const glm::vec3 joint = twoBoneJoint(knuckle, target, d.l1, d.l2, pole);
    glm::vec3 toTip = target - joint;
    const float reach = glm::length(toTip);
    const glm::vec3 tip = reach > d.l2 ? joint + toTip / reach * d.l2 : target;
    laySegment(*d.proximal, knuckle, joint, d.thickness, d.thickness * 0.6f);
    laySegment(*d.distal, joint, tip, d.thickness * 0.93f, d.thickness * 0.5f);
    // The nail lies on the back of the fingertip.
    const glm::vec3 along = glm::normalize(tip - joint + glm::vec3{1e-6f});
    glm::vec3 back = pole - glm::dot(pole, along) * along;
    back = glm::length(back) > 1e-6f ? glm::normalize(back) : glm::vec3{0, 0, 1};
    d.nail->transform().setPosition(tip - along * (d.thickness * 0.55f) + back * (d.thickness * 0.33f));
    d.nail->transform().setRotation(fromTo({0, 1, 0}, along));
    d.nail->transform().setLocalScale({d.thickness * 0.7f, d.thickness * 0.8f, d.thickness * 0.3f});
}

} // namespace pellomar
