// The fingering view's models, made from shapes in code: a guitar or ukulele neck with its fret grid, and a rounded,
// skin-toned left hand whose fingers reach their tip targets by two-bone inverse kinematics.
//
// Space is in metres: the neck runs along +x from the nut (frets toward the body), the strings lie along +y in the
// order of the chord data (first string first, at the bottom), and the fretboard faces +z.
#pragma once

#include "platform/base/color.h"
#include "platform/scene/behaviour.h"
#include "practice/fingering/fingering_tables.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <memory>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Mesh;
class MeshRenderer;
class Node;

/// The layer the 3D view is drawn on, seen only by its own camera.
inline constexpr int kFingeringLayer = 9;

/// The shape of one neck.
struct NeckShape {
    int strings = 6;
    /// Nut to bridge, metres.
    float scaleLength = 0.65f;
    float stringSpacing = 0.0085f;
    /// Neck width beyond the outer strings, each side.
    float edge = 0.0045f;
    float bodyLength = 0.5f, bodyWidth = 0.38f;
};
const NeckShape& neckShape(GuitaType type);
/// The distance of fret n from the nut (fret 0 is the nut).
float fretDistance(const NeckShape& shape, int fret);
/// Where a finger presses fret index `fret` on string index `string`: just behind the fret wire, on the string.
glm::vec3 pressPoint(const NeckShape& shape, int fret, int string);

/// Builds an instrument model under its node: the neck, frets, strings, headstock and body, a `Point` on every fret
/// of every string and at both ends of each string, and "_pinNull"; the body parts go to the node's `GuitaBodyCtr`.
class NeckModel final : public Behaviour {
public:
    static void describe(Type<NeckModel>& type);
    /// A `GuitaType` as a number.
    int instrument = 0;
    /// Builds once; the grid is gathered again afterwards.
    void build();

protected:
    void onCreated() override;

private:
    /// Sizes every part of the model is laid out by.
    struct Dimensions {
        float width = 0, midY = 0, neckEnd = 0, bodyMiddle = 0;
    };
    static Dimensions dimensions(const NeckShape& s);
    /// Half the headstock's width `fromNut` metres beyond the nut.
    static float headHalfWidth(float length, const Dimensions& d, float fromNut);
    /// The fretboard, the neck's back, the headstock with its pegs and the nut.
    void buildWood(Node& root, const NeckShape& s, const Dimensions& d, GuitaType type);
    /// The body the neck ends in: top, sound hole and bridge.
    void buildBody(Node& root, const NeckShape& s, const Dimensions& d);
    /// Fret wires, position dots and the strings.
    void buildMetal(Node& root, const NeckShape& s, const Dimensions& d, GuitaType type);
    /// The `Point` grid, the string ends and "_pinNull".
    void buildGrid(Node& root, const NeckShape& s, const Dimensions& d);

    bool built_ = false;
};

/// The hand: builds the bones the rig names and the skin drawn over them, and after each frame's motion lays the
/// skin over the wrist and bends every finger to its tip target.
class HandModel final : public Behaviour {
public:
    static void describe(Type<HandModel>& type);
    /// Builds once, under this node: "qinPoint", "hand_left/left_hand_position" with the tip targets and
    /// "fulcrum", and the arm's chain down to "rotateCtr/hand_l" with the finger bones.
    void build();
    /// Where the finger segments bend out to: the back of the hand.
    static glm::vec3 poleOf(glm::quat palm);

    Ref<Node> skin;

protected:
    void onCreated() override;
    void onAfterFrame() override;

private:
    struct Digit {
        Ref<Node> tip;
        /// The finger's skin, one tube from inside the palm to the tip, reshaped whenever the finger moves.
        Ref<Node> shape, nail;
        std::shared_ptr<Mesh> mesh;
        glm::vec3 knuckle{0};
        float l1 = 0, l2 = 0, thickness = 0;
        /// What the skin was last shaped for.
        glm::vec3 laidKnuckle{0}, laidTip{0};
        glm::vec4 laidTurn{0};
    };
    void buildSkin(Node& palmParent);
    void layDigit(Digit& d, glm::quat palm, glm::vec3 palmOrigin);
    /// Where the drawn thumb reaches for `target`: behind the instrument's neck, at the target's fret.
    glm::vec3 thumbOnNeck(glm::vec3 target);

    bool built_ = false;
    Ref<Node> wrist, hand, palm, arm, fingersNode;
    Ref<NeckModel> neck_;
    std::array<Digit, kFingerCount> digits_;
};

/// A shape of the view made in a template: a lit sphere or box of `size` on the view's layer.
class FingeringShape final : public Behaviour {
public:
    static void describe(Type<FingeringShape>& type);
    bool round = true;
    glm::vec3 size{0.01f};
    glm::vec3 offset{0};
    Color color = palette::coral;

protected:
    void onCreated() override;
};

/// Turns a viewpoint towards a spot of the view (in its root's space), screen-up along `up`.
class ViewPointAim final : public Behaviour {
public:
    static void describe(Type<ViewPointAim>& type);
    glm::vec3 target{0};
    glm::vec3 up{0, 1, 0};

protected:
    void onCreated() override;
};

/// Lights the view from its camera, a little from above and the side, so that whatever the camera looks at is lit.
class Headlight final : public Behaviour {
public:
    static void describe(Type<Headlight>& type);

protected:
    void onAfterFrame() override;

private:
    glm::vec3 shining_{0};
};

/// Solves a two-bone chain from `root` towards `target`, bending towards `pole`: the place of the middle joint. A
/// target out of reach is approached along the straight line.
glm::vec3 twoBoneJoint(glm::vec3 root, glm::vec3 target, float l1, float l2, glm::vec3 pole);

/// A lit shape on the view's layer: a unit sphere or cube scaled to `size`.
MeshRenderer& addShape(Node& parent, const char* name, bool round, glm::vec3 at, glm::vec3 size, Color color);

} // namespace pellomar
