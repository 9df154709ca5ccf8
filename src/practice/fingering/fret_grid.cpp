/*
 * Collects the markers below an instrument model into arrays by fret and string, then answers
 * lookups from those arrays without searching the nodes again. The arrays show the model as it was
 * at the last rebuild, which runs on enabling or on request.
 */
#include "practice/fingering/fret_grid.h"

#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <cmath>

namespace pellomar {

void Point::describe(Type<Point>& type) { type.field("point", &Point::point); }

void PointCtr::describe(Type<PointCtr>& type) {
    type.method("rebuild", &PointCtr::rebuild);
}

void PointCtr::onEnabled() { rebuild(); }

void PointCtr::rebuild() {
    // Cleared first, so that a marker switched off or removed since the last gathering doesn't
    // linger.
    for (auto& row : pointArr) row.fill(nullptr);
    for (auto& ends : lineEndpointArr) ends.fill(nullptr);
    _pinNulltrans = node().find("_pinNull");
    // A model being made has no active children yet: a point counts when it and its parents below the model are on.
    for (Point* p : node().getAllInChildren<Point>(true)) {
        bool on = true;
        for (const Node* n = &p->node(); n && n != &node(); n = n->parent()) on = on && n->activeSelf();
        if (!on) continue;
        const int x = static_cast<int>(std::lround(p->point.x));
        // String numbers start at 1 and array indexes at 0: a marker (2, 3) lands in
        // pointArr[2][2].
        const int string = static_cast<int>(std::lround(p->point.y)) - 1;
        if (string < 0 || string >= kStrings) continue;
        if (x == kEndPoint) {
            auto& ends = lineEndpointArr[static_cast<std::size_t>(string)];
            (ends[0] ? ends[1] : ends[0]) = &p->node();
        } else if (x >= 0 && x < kFrets) {
            pointArr[static_cast<std::size_t>(x)][static_cast<std::size_t>(string)] = &p->node();
        }
    }
}

Node* PointCtr::GetPoint(int x, int y) const {
    // Tested before the string, so the open-string point is returned whatever y is.
    if (x == -1) return _pinNulltrans.get();
    if (y == kStrings) y = 0;
    if (x < 0 || x >= kFrets || y < 0 || y >= kStrings) return nullptr;
    return pointArr[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
}

const std::array<glm::vec3, 2>* PointCtr::GetLinePointPoss(int ChordNum) {
    if (ChordNum == -1) return nullptr;
    if (ChordNum == kStrings) ChordNum = 0;
    if (ChordNum < 0 || ChordNum >= kStrings) return nullptr;
    const auto& ends = lineEndpointArr[static_cast<std::size_t>(ChordNum)];
    if (!ends[0] || !ends[1]) return nullptr;
    // Positions are read at each call, so they follow a model that moves. Copy them before asking
    // for another string, which overwrites the buffer.
    lineEndpointPoss[0] = ends[0]->transform().position();
    lineEndpointPoss[1] = ends[1]->transform().position();
    return &lineEndpointPoss;
}

} // namespace pellomar
