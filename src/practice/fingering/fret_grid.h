// The fret grid of an instrument model: a `Point` marker on every fret of every string, two at the ends of each string,
// and "_pinNull" for the open strings. `PointCtr` gathers them each time the model becomes active and answers the
// hand's questions about where a fret lies.
#pragma once

#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace pellomar {

template <class T>
class Type;

/// One marker: x the fret index 0..17 (frets 1 to 18) or -2 for an end of a string, y the string number 1..6.
class Point final : public Behaviour {
public:
    static void describe(Type<Point>& type);
    glm::vec2 point{0, 0};
};

class PointCtr final : public Behaviour {
public:
    static constexpr int kFrets = 18;
    static constexpr int kStrings = 6;
    /// The fret index of an end point.
    static constexpr int kEndPoint = -2;

    static void describe(Type<PointCtr>& type);

    /// The point of a fret index on a string index: -1 the open-string point; string 6 is string 0; null outside the
    /// grid or where the model has no marker.
    Node* GetPoint(int x, int y) const;
    /// The two ends of a string (6 is string 0), in one buffer every call reuses; null for -1 or a string the model
    /// lacks.
    const std::array<glm::vec3, 2>* GetLinePointPoss(int ChordNum);
    /// Gathers the markers below the model again.
    void rebuild();

    Ref<Node> _pinNulltrans;
    std::array<std::array<Ref<Node>, kStrings>, kFrets> pointArr;
    std::array<std::array<Ref<Node>, 2>, kStrings> lineEndpointArr;
    std::array<glm::vec3, 2> lineEndpointPoss{};

protected:
    void onEnabled() override;
};

} // namespace pellomar
