/*
 * Computes angles, projections, rebound points and segment crossings, mostly on the flat XZ plane,
 * and builds packing, box overlap, node placement, polygon filling and ray searches beside them.
 * Angles are in degrees, measured from +X toward +Z, and the circle and heading helpers share that
 * convention. Many results rest on angle, project and normalize, which return zero for vectors of
 * no length. Polygon filling runs from the ring's winding through candidate diagonals and a
 * shortest-first selection to triangles and then the mesh, using S_GetAngle and S_GetIntersection
 * on the way. Nothing is stored between calls.
 */
#include "utils/geometry/vector_geometry.h"

#include "platform/base/log.h"
#include "platform/data/format.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/node.h"
#include "platform/scene/transform.h"
#include "utils/text/string_extend.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace pellomar {

namespace {
std::string pointText(glm::vec3 p) {
    return "(" + floatText(p.x) + ", " + floatText(p.y) + ", " + floatText(p.z) + ")";
}

/// The shortest rotation that turns direction a onto direction b.
glm::quat fromTo(glm::vec3 a, glm::vec3 b) {
    glm::vec3 from = CVector3::normalize(a), to = CVector3::normalize(b);
    float d = glm::dot(from, to);
    // For equal directions the cross product further down has no length and cannot serve as an
    // axis, so the identity is returned early.
    if (d >= 1 - 1e-6f) return glm::quat(1, 0, 0, 0);
    if (d <= -1 + 1e-6f) {
        // Opposite directions have no single shortest turn, so any axis at right angles will do
        // for the half turn. The X axis is tried first; when the direction itself lies along X
        // that product vanishes and Y is used.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::angleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)), glm::normalize(glm::cross(from, to)));
}

// Clamping t keeps the result between a and b; lerpUnclamped below can go past b or behind a.
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
glm::vec3 lerpUnclamped(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }
// The Y part of the cross product a × b. Its sign tells on which side of a the vector b lies in
// the XZ plane: a = +Z and b = +X give 1.
float yCross(glm::vec3 a, glm::vec3 b) { return a.z * b.x - a.x * b.z; }

/// The nearest of the three feelers' hits, ahead-right, ahead-left and straight ahead, when one lies nearer than 3.
std::optional<RaycastHit> nearestFeelerHit(Node& role, unsigned layers) {
    const Transform& t = role.transform();
    const glm::vec3 p = t.position();
    std::optional<RaycastHit> best;
    // Starts above the lengths of the feelers, about 1.41 for the diagonals and 2.3 ahead, then
    // drops to each nearer hit. On a tie the earlier feeler keeps its place.
    float nearest = 3;
    for (glm::vec3 feeler : {glm::vec3(1, 0, 1), glm::vec3(-1, 0, 1), glm::vec3(0, 0, 2.3f)})
        if (auto hit = Physics::linecast(p, p + t.transformDirection(feeler), layers); hit && hit->distance < nearest) {
            nearest = hit->distance;
            best = hit;
        }
    return best;
}

/// Two units from the character toward the point 1.5 out from the wall at the hit.
glm::vec3 awayFromWall(glm::vec3 p, const RaycastHit& hit) {
    // Projecting the offset to the character, instead of using the normal itself, makes the vector
    // point to the character's side whichever way the normal faces.
    const glm::vec3 out = CVector3::normalize(CVector3::project(p - hit.point, hit.normal)) * 1.5f;
    const glm::vec3 w = hit.point + out;
    // The step may go beyond w. From the origin with a hit at (1, 0, 1) and normal (0, 0, -1), w
    // is (1, 0, -0.5) and the result about (1.79, 0, -0.89).
    return lerpUnclamped(p, w, 2 / glm::distance(p, w));
}

glm::vec3 aheadOf(Node& role) {
    const Transform& t = role.transform();
    return t.position() + t.transformDirection(glm::vec3(0, 0, 2));
}
} // namespace

// Unsigned, from 0 to 180, so callers that need a direction of turn add a side test of their own.
// A vector of almost no length gives 0.
float CVector3::angle(glm::vec3 a, glm::vec3 b) {
    double denominator = std::sqrt(static_cast<double>(glm::dot(a, a)) * glm::dot(b, b));
    if (denominator < 1e-15) return 0;
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
    double cosine = std::clamp(glm::dot(a, b) / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 57.29578);
}

// Dividing by n·n means that n need not have unit length: (3, 0, 4) projected onto (2, 0, 0) gives
// (3, 0, 0). A zero n gives zero.
glm::vec3 CVector3::project(glm::vec3 v, glm::vec3 n) {
    float nn = glm::dot(n, n);
    if (nn < std::numeric_limits<float>::min()) return glm::vec3(0);
    return n * (glm::dot(v, n) / nn);
}

glm::vec3 CVector3::normalize(glm::vec3 v) {
    float length = glm::length(v);
    // Very short vectors become zero instead of being divided by nearly nothing, so the result has
    // length 1 or 0.
    return length > 1e-5f ? v / length : glm::vec3(0);
}

// Walks an ellipse at the height of the centre: 0 degrees lies rx along +X and 90 degrees lies rz
// along +Z.
glm::vec3 CVector3::S_圆形_平面旋转(glm::vec3 centre, float rx, float rz, float degrees) {
    float r = degrees * kDegToRad;
    return centre + glm::vec3(std::cos(r) * rx, 0, std::sin(r) * rz);
}

// Four points fall at 0, 90, 180 and 270 degrees. The end of the circle is not repeated, and a
// number of zero or less gives an empty list.
std::vector<glm::vec3> CVector3::S_圆形_平面旋转(glm::vec3 centre, float rx, float rz, int number) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < number; ++i) points.push_back(S_圆形_平面旋转(centre, rx, rz, (360.0f / number) * i));
    return points;
}

// All points share the distance from core to target and the height of core. With a heading of 90,
// a step of 10 and n = 3 the angles are 75, 85 and 95.
std::vector<glm::vec3> CVector3::S_扇形技能组(glm::vec3 core, glm::vec3 target, float step, int n) {
    float radius = glm::distance(target, core);
    float heading = S_向量的世界角度(target - core);
    std::vector<glm::vec3> points;
    for (int i = 0; i < n; ++i)
        points.push_back(S_圆形_平面旋转(core, radius, radius, heading + n * -0.5f * step + i * step));
    return points;
}

glm::vec3 CVector3::S_顶点的周围点(glm::vec3 core, float radius) {
    return S_圆形_平面旋转(core, radius, radius, static_cast<float>(CSTools::Random(0, 360)));
}

// angle alone cannot tell +Z from -Z, so the half with negative z is mirrored into 180 to 360: (0,
// 0, -1) gives 270.
float CVector3::S_向量的世界角度(glm::vec3 vector) {
    float h = angle(vector, glm::vec3(1, 0, 0));
    return vector.z < 0 ? 360 - h : h;
}

float CVector3::S_向量的世界角度(glm::vec3 core, glm::vec3 edge) { return S_向量的世界角度(edge - core); }

// The same measure in the XY plane, where y decides the half.
float CVector3::S_UI方向(glm::vec3 v) {
    float h = angle(v, glm::vec3(1, 0, 0));
    return v.y < 0 ? 360 - h : h;
}

// The foot of the perpendicular from m on the endless line through a and b, so it may lie outside
// the stretch between them. When a equals b the projection is zero and b is returned.
glm::vec3 CVector3::S_Get直线上的垂点(glm::vec3 a, glm::vec3 b, glm::vec3 m) { return b + project(m - b, a - b); }

glm::vec3 CVector3::S_Get垂直点(glm::vec3 a, glm::vec3 v, glm::vec3 r, float d) {
    glm::vec3 line = v - a;
    float s = yCross(line, r - a);
    // Turned a quarter from the line, this vector always has a positive yCross with it. A negative
    // s therefore means r lies on the other side and p is flipped. With a at the origin, v = (0,
    // 0, 5), r = (-3, 0, 1) and d = 2, the result is (-2, 0, 0).
    glm::vec3 p(line.z, 0, -line.x);
    if (s < 0) p = -p;
    return lerpUnclamped(a, a + p, d / glm::length(p));
}

// The clamped lerp stops at the target when d is larger than the distance, and stays at self when
// d is negative.
glm::vec3 CVector3::S_角色_距离点(glm::vec3 self, glm::vec3 target, float d) {
    return lerp(self, target, d / glm::distance(target, self));
}

// The heading runs from the target back to start, so the chosen point lies on the near side of the
// circle, turned by a random whole number of degrees within range.
glm::vec3 CVector3::S_角色_目标半径点(glm::vec3 start, glm::vec3 target, int range, float d) {
    float heading = S_向量的世界角度(start - target);
    return S_圆形_平面旋转(target, d, d, heading + static_cast<float>(CSTools::Random(-range, range)));
}

// Casts one line to the same point that is returned when nothing is hit.
glm::vec3 CVector3::S_碰撞反弹点(Node& role, int layers) {
    const glm::vec3 p = role.transform().position();
    const auto hit = Physics::linecast(p, aheadOf(role), static_cast<unsigned>(layers));
    return hit ? awayFromWall(p, *hit) : aheadOf(role);
}

glm::vec3 CVector3::S_碰撞反弹点_三线(Node& role, int layers) {
    const auto hit = nearestFeelerHit(role, static_cast<unsigned>(layers));
    return hit ? awayFromWall(role.transform().position(), *hit) : aheadOf(role);
}

glm::vec3 CVector3::S_碰撞反弹点_三线2(Node& role, int layers) {
    const auto hit = nearestFeelerHit(role, static_cast<unsigned>(layers));
    if (!hit) return aheadOf(role);
    const glm::vec3 w = role.transform().position() - hit->point;
    // w points from the wall to the character and across is its part along the normal, so across -
    // w runs along the wall away from the character. For a character at the origin, a hit at (1,
    // 0, 1) and normal (0, 0, -1), the result is (4, 0, -0.5). Head-on, the part along the wall is
    // zero and only the 1.5 outward remains.
    const glm::vec3 across = project(w, hit->normal);
    return hit->point + normalize(across - w) * 3.0f + normalize(across) * 1.5f;
}

bool CVector3::S_射线检测是否碰撞(glm::vec3 from, glm::vec3 to) {
    return Physics::linecast(from, to, Physics::kDefaultRaycastLayers).has_value();
}

// The rotation that takes -v onto n is applied once more to n, which mirrors the path about the
// normal and keeps the speed. v = (1, 0, -1) on n = (0, 0, 1) gives (1, 0, 1).
glm::vec3 CVector3::S_Rebound(glm::vec3 v, glm::vec3 n) { return fromTo(-v, n) * (normalize(n) * glm::length(v)); }

glm::vec3 CVector3::S_Rebound2(glm::vec3 v, glm::vec3 n) {
    glm::vec3 u = -v, k = normalize(n);
    // Reaches the same mirrored vector by arithmetic alone: twice the part along the normal minus
    // the reversed velocity.
    return 2 * glm::dot(u, k) * k - u;
}

// Returns the move that brings the role back to the safety distance, or zero when it is already
// far enough away or the normal is zero. The normal is used as a unit vector.
glm::vec3 CVector3::S_GetWallReboundOffect(glm::vec3 rolePosi, glm::vec3 hitPoint, glm::vec3 normal, float safety,
                                           float speed) {
    if (normal == glm::vec3(0)) return glm::vec3(0);
    glm::vec3 v = rolePosi - glm::vec3(hitPoint.x, 0, hitPoint.z);
    float depth = glm::length(project(v, normal));
    if (safety <= depth) return glm::vec3(0);
    float c = safety - depth;
    // The step is too short to cover the gap, so the whole gap is returned even though it exceeds
    // speed.
    if (speed < c) return normal * c;
    // The tangent is chosen against the sideways part of v, so the slide leads from the role
    // toward the hit point and on past it.
    float s = yCross(normal, v);
    glm::vec3 tangent = s > 0 ? glm::vec3(-normal.z, 0, normal.x) : glm::vec3(normal.z, 0, -normal.x);
    // The push and the slide form a right triangle with speed as its long side. A gap of 3 at
    // speed 5 leaves a slide of 4.
    return normal * c + tangent * (std::sin(std::acos(c / speed)) * speed);
}

int CVector3::S_WallRebound(glm::vec3 a01, glm::vec3 a02, glm::vec3 b01, glm::vec3 b02, float safety, float speed,
                            glm::vec3& target) {
    // Set before any test, so the planned end point stands whenever the wall is not crossed or the
    // distance is already sufficient.
    target = a02;
    glm::vec3 hit, normal, along;
    int k = S_GetIntersectionInfo(a01, a02, b01, b02, hit, normal, along);
    if (k != 1) return k;
    // normal reaches from the wall back to a01, so its length is the start's distance from the
    // wall. For a path from the origin to (2, 0, 2), a wall along z = 1, safety 1.5 and speed 2, g
    // is 0.5 and the target becomes (2, 0, -0.5).
    float g = safety - glm::length(normal);
    if (g > 0) target = a01 + normalize(along) * speed + normalize(normal) * g;
    return 1;
}

int CVector3::S_GetIntersectionInfo(glm::vec3 a01, glm::vec3 a02, glm::vec3 b01, glm::vec3 b02, glm::vec3& hit,
                                    glm::vec3& normal, glm::vec3& along) {
    // Cleared first, so callers read zero vectors when the result is not 1. hit may still hold a
    // point when the result is -1.
    normal = glm::vec3(0);
    along = glm::vec3(0);
    int k = S_GetIntersection(a01, a02, b01, b02, hit);
    if (k != 1) return k;
    glm::vec3 v = hit - a01;
    along = project(v, b02 - b01);
    normal = -(v - along);
    return 1;
}

// Works on x and z only and sets the height of hit to 0. Returns 1 when the segments meet, -1 when
// only their extended lines do, and 0 when there is no single meeting point. The zero cases also
// write a log line, so heavy callers can fill the log.
int CVector3::S_GetIntersection(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3& hit) {
    hit = glm::vec3(0);
    float dxAB = b.x - a.x, dzAB = b.z - a.z, dxCD = c.x - d.x, dzCD = c.z - d.z;
    float sAB = std::fabs(dzAB) + std::fabs(dxAB);
    float sCD = std::fabs(d.x - c.x) + std::fabs(d.z - c.z);
    if (sAB + sCD == 0) {
        logInfo("{}", a.x == c.x && a.z == c.z ? "ABCD是同一个点！" : "AB是一个点，CD是一个点，且AC不同！");
        return 0;
    }
    if (sAB == 0) {
        float e = (a.x - d.x) * dzCD - (a.z - d.z) * dxCD;
        logInfo("{}", e == 0 ? "A、B是一个点，且在CD线段上！" : "A、B是一个点，且不在CD线段上！");
        return 0;
    }
    if (sCD == 0) {
        float e = (a.z - b.z) * (d.x - b.x) - (a.x - b.x) * (d.z - b.z);
        logInfo("{}", e == 0 ? "C、D是一个点，且在AB线段上！" : "C、D是一个点，且不在AB线段上！");
        return 0;
    }
    // Zero means the same or opposite direction, including segments on one line. The divisor for z
    // is this value negated, so the one test covers both divisions.
    float r = dzAB * dxCD - dxAB * dzCD;
    if (r == 0) {
        logInfo("线段平行，无交点！____{}___{}___{}___{}", pointText(a), pointText(b), pointText(c), pointText(d));
        return 0;
    }
    // For A (0, 0) to B (2, 2) and C (0, 2) to D (2, 0), r is -8 and both x and z come out as 1.
    float x = (a.x * dzAB * dxCD + (c.z - a.z) * dxAB * dxCD - c.x * dxAB * dzCD) / r;
    float z = (a.z * dxAB * dzCD + (c.x - a.x) * dzAB * dzCD - c.z * dzAB * dxCD) / (dxAB * dzCD - dzAB * dxCD);
    hit = glm::vec3(x, 0, z);
    // A product of differences is zero or negative when the value lies between the two ends. End
    // points count, so segments that merely touch return 1.
    bool inside = (x - a.x) * (x - b.x) <= 0 && (x - c.x) * (x - d.x) <= 0 && (z - a.z) * (z - b.z) <= 0 &&
                  (z - c.z) * (z - d.z) <= 0;
    return inside ? 1 : -1;
}

// Measures the turn from a to b in the chosen direction, from 0 to 360. aPerp is a turned a
// quarter that way; when b is more than 90 degrees from it, b lies on the other side and the long
// way round is taken. From +Z to -X, cw gives 270 and the other direction 90.
float CVector3::S_GetAngle(glm::vec3 a, glm::vec3 b, bool cw, glm::vec3& aPerp) {
    float theta = angle(a, b);
    aPerp = cw ? glm::vec3(a.z, a.y, -a.x) : glm::vec3(-a.z, a.y, a.x);
    return angle(aPerp, b) > 90 ? 360 - theta : theta;
}

bool CVector3::S_判断向量是否在夹角内(glm::vec3 a, glm::vec3 b, bool cw, glm::vec3 vv) {
    glm::vec3 ignored;
    // Both turns start at a. A vector along a has turn 0 and counts as inside, while one along b
    // fails the strict comparison.
    return S_GetAngle(a, b, cw, ignored) > S_GetAngle(a, vv, cw, ignored);
}

glm::vec3 CVector3::cameraGroundPoint(Node& camera, float fov, glm::vec2 pointer, glm::ivec2 screen, bool add) {
    int halfH = screen.y / 2, halfW = screen.x / 2;
    // The distance in pixels at which a screen of this height fills the field of view, so pixel
    // offsets from the centre turn into angles.
    float f = static_cast<float>(halfH) / std::tan(fov * 0.5f * kDegToRad);
    float dy = pointer.y - static_cast<float>(halfH), dx = pointer.x - static_cast<float>(halfW);
    float va = angle(glm::vec3(0, 0, f), glm::vec3(0, dy, f));
    float ha = angle(glm::vec3(0, 0, f), glm::vec3(dx, 0, f));
    // angle returns no sign, so the side of the screen centre is put back by hand.
    if (dy < 0) va = -va;
    if (dx < 0) ha = -ha;
    float pitch = camera.transform().localEulerAngles().x;
    // The ray's angle from straight down. A camera pitched 60 degrees with the pointer in the
    // centre gives 30, and at height 10 the ground point lies about 5.77 ahead.
    float m = va + 90 - pitch;
    // Toward 90 degrees the tangent grows without limit, so a fixed upward vector is returned
    // instead of a ground point, without applying add.
    if (m >= 85) return glm::vec3(0, 2.0f * static_cast<float>(screen.y), 0);
    float y = camera.transform().position().y;
    glm::vec3 offset(std::tan(ha * kDegToRad) * (y / std::cos(m * kDegToRad)), 0, y * std::tan(m * kDegToRad));
    // Only the yaw is applied, because the pitch has already gone into m.
    offset = quatFromEuler(glm::vec3(0, camera.transform().eulerAngles().y, 0)) * offset;
    if (add) offset += CVector3_Tools::S_FixHigh(camera.transform().position(), 0.0f);
    return offset;
}

glm::vec3 CVector3::S_CameraGroundCollsionPoint(Node& camera, bool add) {
    // Used when the node carries no Camera.
    float fov = 60;
    if (auto* lens = camera.get<Camera>()) fov = lens->fieldOfView;
    return cameraGroundPoint(camera, fov, Input::mousePosition(), {Screen::width(), Screen::height()}, add);
}

float roundTwoDecimals(float value) {
    // Through the seven-digit decimal text first, as the stored arrays were written.
    double shown = 0;
    // The decimal text drops the float's extra binary digits before rounding. 0.125 becomes 12.5,
    // rounds to the even 12 and returns 0.12. Text that cannot be parsed leaves shown at 0.
    std::string text = floatText(value);
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return static_cast<float>(roundHalfEven(shown * 100) / 100);
}

// ---- vector packing ----

glm::vec2 CVector2_Extend::S_ToVector2(const std::vector<float>* a) {
    // A null or too short list gives zero, and further elements are ignored. The other list
    // readers below follow the same rule.
    return a && a->size() >= 2 ? glm::vec2((*a)[0], (*a)[1]) : glm::vec2(0);
}
std::vector<float> CVector2_Extend::S_ToArray(glm::vec2 v) { return {roundTwoDecimals(v.x), roundTwoDecimals(v.y)}; }
glm::ivec2 CVector2_Extend::S_ToVector2(const std::vector<int32_t>* a) {
    return a && a->size() >= 2 ? glm::ivec2((*a)[0], (*a)[1]) : glm::ivec2(0);
}
std::vector<int32_t> CVector2_Extend::S_ToArray(glm::ivec2 v) { return {v.x, v.y}; }
// Undoes the scaled packing: with a ratio of 100, a stored 125 reads as 1.25. The same ratio has
// to be used both ways.
glm::vec2 CVector2_Extend::S_ToVector2(const std::vector<int16_t>* a, int16_t ratio) {
    return a && a->size() >= 2 ? glm::vec2((*a)[0], (*a)[1]) / static_cast<float>(ratio) : glm::vec2(0);
}
// The scaled value is cut toward zero, not rounded, and must fit 16 bits. With a ratio of 100 that
// allows about -327 to 327.
std::vector<int16_t> CVector2_Extend::S_ToArray(glm::vec2 v, int16_t ratio) {
    return {static_cast<int16_t>(static_cast<int32_t>(v.x * ratio)),
            static_cast<int16_t>(static_cast<int32_t>(v.y * ratio))};
}
glm::vec2 CVector2_Extend::S_ToVector2(const std::vector<uint8_t>* a, uint8_t ratio) {
    return a && a->size() >= 2 ? glm::vec2((*a)[0], (*a)[1]) / static_cast<float>(ratio) : glm::vec2(0);
}
// One unsigned byte holds each scaled value, so v times ratio has to lie between 0 and 255.
std::vector<uint8_t> CVector2_Extend::S_ToArray(glm::vec2 v, uint8_t ratio) {
    return {static_cast<uint8_t>(static_cast<int32_t>(v.x * ratio)),
            static_cast<uint8_t>(static_cast<int32_t>(v.y * ratio))};
}
// Stores the values as they are, unlike S_ToArray, which rounds to two decimals. The list's
// earlier contents are replaced.
void CVector2_Extend::S_SetVector2(std::vector<float>& list, glm::vec2 v) { list = {v.x, v.y}; }

glm::vec3 CVector3_Extend::S_ToVector3(const std::vector<float>* a) {
    return a && a->size() >= 3 ? glm::vec3((*a)[0], (*a)[1], (*a)[2]) : glm::vec3(0);
}
std::vector<float> CVector3_Extend::S_ToArray(glm::vec3 v) {
    return {roundTwoDecimals(v.x), roundTwoDecimals(v.y), roundTwoDecimals(v.z)};
}
glm::ivec3 CVector3_Extend::S_ToVector3(const std::vector<int32_t>* a) {
    return a && a->size() >= 3 ? glm::ivec3((*a)[0], (*a)[1], (*a)[2]) : glm::ivec3(0);
}
std::vector<int32_t> CVector3_Extend::S_ToArray(glm::ivec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 CVector3_Extend::S_ToVector3(const std::vector<int16_t>* a, int16_t ratio) {
    return a && a->size() >= 3 ? glm::vec3((*a)[0], (*a)[1], (*a)[2]) / static_cast<float>(ratio) : glm::vec3(0);
}
// Cuts toward zero and needs results within 16 bits, like the two-part version.
std::vector<int16_t> CVector3_Extend::S_ToArray(glm::vec3 v, int16_t ratio) {
    return {static_cast<int16_t>(static_cast<int32_t>(v.x * ratio)),
            static_cast<int16_t>(static_cast<int32_t>(v.y * ratio)),
            static_cast<int16_t>(static_cast<int32_t>(v.z * ratio))};
}
glm::vec3 CVector3_Extend::S_ToVector3(const std::vector<uint8_t>* a, uint8_t ratio) {
    return a && a->size() >= 3 ? glm::vec3((*a)[0], (*a)[1], (*a)[2]) / static_cast<float>(ratio) : glm::vec3(0);
}
std::vector<uint8_t> CVector3_Extend::S_ToArray(glm::vec3 v, uint8_t ratio) {
    return {static_cast<uint8_t>(static_cast<int32_t>(v.x * ratio)),
            static_cast<uint8_t>(static_cast<int32_t>(v.y * ratio)),
            static_cast<uint8_t>(static_cast<int32_t>(v.z * ratio))};
}
void CVector3_Extend::S_SetVector3(std::vector<float>& list, glm::vec3 v) { list = {v.x, v.y, v.z}; }

glm::vec3 CVector3_Tools::S_AroundPoint(glm::vec3 vv, float radius) { return CVector3::S_顶点的周围点(vv, radius); }

// Keeps the returned distance from falling below 0.001. A point that is too close is moved by that
// amount in a random flat direction, so the caller's point changes along with the result.
float CVector3_Tools::S_小距离修正(float distance, glm::vec3& point) {
    if (distance >= 0.001f) return distance;
    point = S_AroundPoint(point, 0.001f);
    return 0.001f;
}

// Moves the node itself instead of a point variable.
float CVector3_Tools::S_小距离修正(float distance, Node& node) {
    if (distance >= 0.001f) return distance;
    node.transform().setPosition(S_AroundPoint(node.transform().position(), 0.001f));
    return 0.001f;
}

// ---- oriented boxes ----

bool CC_Math::CMathOBB::IntersectBoxBox(const Box& A, const Box& B) {
    // Looks for an axis on which the projections of the boxes do not overlap; one is enough to
    // prove them apart. Fifteen are tried: three from each box and the nine cross products of
    // their edges. Extents are half sizes.
    glm::vec3 axesA[3] = {A.rotation * glm::vec3(1, 0, 0), A.rotation * glm::vec3(0, 1, 0),
                          A.rotation * glm::vec3(0, 0, 1)};
    glm::vec3 axesB[3] = {B.rotation * glm::vec3(1, 0, 0), B.rotation * glm::vec3(0, 1, 0),
                          B.rotation * glm::vec3(0, 0, 1)};
    float a[3] = {A.extents.x, A.extents.y, A.extents.z}, b[3] = {B.extents.x, B.extents.y, B.extents.z};
    glm::vec3 d = B.center - A.center;
    // The centre offset is expressed along A's axes, and R below gives B's axes in the same frame,
    // so the tests need no further world vectors.
    float t[3] = {glm::dot(d, axesA[0]), glm::dot(d, axesA[1]), glm::dot(d, axesA[2])};
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(axesA[i], axesB[j]);
            // When two edges are parallel their cross product is nearly zero, and rounding could
            // then report a false gap. The small addition widens the limits to prevent that.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    // For aligned boxes with half sizes of 1 and centres 3 apart on x, 3 exceeds about 2 and the
    // answer is false.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > a[i] + b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2]) return false;
    for (int j = 0; j < 3; ++j)
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >
            a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j] + b[j])
            return false;
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) >
                a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j] + b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1])
                return false;
        }
    }
    // No axis separates them. The comparisons are strict, so boxes that just touch count as
    // overlapping.
    return true;
}

// ---- nodes ----

void CTransform::S_LookAt(Node& root, glm::vec3 target, glm::vec3 up) {
    Transform& placement = root.transform();
    // Faces the target first; up() and right() are read further down and must reflect this
    // rotation.
    placement.setRotation(fromTo(glm::vec3(0, 0, 1), target - placement.position()));
    glm::vec3 v = placement.position() - target;
    // up is a point in the world, not a direction. q is where the line from target through up
    // meets the plane that passes through the node at right angles to its view. With the target at
    // the origin, the node at (0, 0, -10) and up at (0, 5, -5), q is (0, 10, -10).
    float theta = CVector3::angle(up - target, v);
    glm::vec3 q =
        lerpUnclamped(target, up, glm::length(v) / std::cos(theta * CVector3::kDegToRad) / glm::distance(target, up));
    glm::vec3 u = q - placement.position();
    float alpha = CVector3::angle(placement.up(), u);
    // alpha has no sign, so the angle to right() tells which way to roll about the view axis until
    // the node's up points to q.
    float turn = CVector3::angle(placement.right(), u) < 90 ? -alpha : alpha;
    placement.rotate(glm::vec3(0, 0, turn), false);
}

// Joins the names from below root down to the node, so a node b under a under root gives "a/b".
// root itself gives an empty path, as does an unrelated node, which is also logged.
std::string CTransform::GetParentPath(const Node& root, const Node& transform) {
    if (!transform.isChildOf(root) && &transform != &root) {
        logError("C_Transform.GetParentPath..错误....不具备父子关系......");
        return {};
    }
    std::vector<std::string> names;
    for (const Node* at = &transform; at && at != &root; at = at->parent()) names.push_back(at->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

// ---- polygon filling ----

bool C_Triangle::operator==(const C_Triangle& o) const {
    // Sorted copies make the comparison ignore corner order, so the same three corners match even
    // with opposite winding.
    int32_t x[3] = {o_index1, o_index2, o_index3}, y[3] = {o.o_index1, o.o_index2, o.o_index3};
    std::sort(x, x + 3);
    std::sort(y, y + 3);
    return x[0] == y[0] && x[1] == y[1] && x[2] == y[2];
}

// True for a ring that runs clockwise seen with +X right and +Z up. Measured in this direction,
// the inner angles of such a ring add up to n * 180 - 360, or 360 for a square, where the opposite
// order gives 1080. The margin of 40 absorbs rounding.
bool C_PointArrCreatePolaygon::S_多边形否顺时针旋转(const std::vector<glm::vec3>& ring) {
    size_t n = ring.size();
    if (n < 3) return false;
    float sum = 0;
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 previous = ring[(i + n - 1) % n], next = ring[(i + 1) % n];
        glm::vec3 ignored;
        sum += CVector3::S_GetAngle(previous - ring[i], next - ring[i], false, ignored);
    }
    return std::fabs(sum - (static_cast<float>(n) * 180 - 360)) < 40;
}

// Adds the triangle only when its corners differ and no triangle with the same corners is in the
// list. With links given, all three sides must also be among them; null skips that test. The
// corner order passed in is kept.
void C_PointArrCreatePolaygon::S_CheckAddTriangle(const std::vector<C_LineNode>* links, int32_t i1, int32_t i2,
                                                  int32_t i3, std::vector<C_Triangle>& triangles) {
    if (i1 == i2 || i2 == i3 || i1 == i3) return;
    C_Triangle triangle;
    triangle.o_index1 = i1;
    triangle.o_index2 = i2;
    triangle.o_index3 = i3;
    if (links) {
        int sides = 0;
        for (const C_LineNode& link : *links)
            sides += link.Equals(i1, i2) || link.Equals(i2, i3) || link.Equals(i1, i3);
        if (sides < 3) return;
    }
    if (std::find(triangles.begin(), triangles.end(), triangle) == triangles.end()) triangles.push_back(triangle);
}

std::vector<C_LineNode> C_PointArrCreatePolaygon::S_获取多边形的三角形填充线(const std::vector<glm::vec3>& ring,
                                                                             bool cw) {
    int n = static_cast<int>(ring.size());
    std::vector<C_LineNode> links;
    if (n < 3) return links;
    for (int i = 0; i < n; ++i) {
        int d = i == 0 ? n - 1 : i - 1;
        glm::vec3 toNext = ring[(i + 1) % n] - ring[i], toPrev = ring[d] - ring[i];
        // Starting two ahead visits each pair once and leaves out the next neighbour. The previous
        // neighbour, reached when i is 0, is skipped below.
        for (int j = i + 2; j < n; ++j) {
            if (j == d) continue;
            // Drops diagonals that leave corner i toward the outside of the ring.
            if (!CVector3::S_判断向量是否在夹角内(toNext, toPrev, cw, ring[j] - ring[i])) continue;
            bool crossed = false;
            int tested = 0;
            for (int k = 0; k < n && !crossed; ++k) {
                int k1 = (k + 1) % n;
                // Edges that end at i or j touch the diagonal there, and S_GetIntersection would
                // count that as a crossing.
                if (k == i || k == d || k == j || k1 == j) continue;
                ++tested;
                glm::vec3 hit;
                crossed = CVector3::S_GetIntersection(ring[i], ring[j], ring[k], ring[k1], hit) == 1;
            }
            // A diagonal needs at least one edge tested against it. In a four-corner ring every
            // edge touches the diagonal, so nothing is added; S_CreateTriangle handles that size
            // itself.
            if (!crossed && tested > 0) {
                C_LineNode link;
                link.o_index1 = i;
                link.o_index2 = j;
                links.push_back(link);
            }
        }
    }
    // Lengths must be set before the sort and before the selection that follows, since both
    // compare them.
    for (C_LineNode& link : links) link.o_distance = glm::distance(ring[link.o_index1], ring[link.o_index2]);
    std::stable_sort(links.begin(), links.end(),
                     [](const C_LineNode& a, const C_LineNode& b) { return a.o_distance < b.o_distance; });
    S_递归给多边形添加最近的连线直到全部填充成三角形(ring, links);
    return links;
}

void C_PointArrCreatePolaygon::S_递归给多边形添加最近的连线直到全部填充成三角形(const std::vector<glm::vec3>& ring,
                                                                                std::vector<C_LineNode>& links) {
    // Each pass confirms the shortest open line and removes those that cross it, so the loop ends
    // when no open line is left. Lines confirmed earlier stay, because anything crossing them is
    // already gone.
    for (;;) {
        auto best = links.end();
        for (auto it = links.begin(); it != links.end(); ++it)
            if (!it->o_isComfirm && (best == links.end() || it->o_distance < best->o_distance)) best = it;
        if (best == links.end()) return;
        best->o_isComfirm = true;
        // A copy is needed because remove_if shifts elements, after which best may refer to
        // another line.
        C_LineNode chosen = *best;
        links.erase(std::remove_if(links.begin(), links.end(),
                                   [&](const C_LineNode& other) {
                                       if (other == chosen) return false;
                                       // Lines that share a corner meet there without cutting each
                                       // other, yet the crossing test would return 1 for them.
                                       if (other.o_index1 == chosen.o_index1 || other.o_index1 == chosen.o_index2 ||
                                           other.o_index2 == chosen.o_index1 || other.o_index2 == chosen.o_index2)
                                           return false;
                                       glm::vec3 hit;
                                       return CVector3::S_GetIntersection(ring[chosen.o_index1], ring[chosen.o_index2],
                                                                          ring[other.o_index1], ring[other.o_index2],
                                                                          hit) == 1;
                                   }),
                    links.end());
    }
}

std::vector<C_Triangle> C_PointArrCreatePolaygon::S_CreateTriangle(const std::vector<glm::vec3>& ring, bool cw) {
    int n = static_cast<int>(ring.size());
    std::vector<C_Triangle> triangles;
    if (n < 3) return triangles;
    if (n == 3) {
        cw ? S_CheckAddTriangle(nullptr, 0, 1, 2, triangles) : S_CheckAddTriangle(nullptr, 1, 0, 2, triangles);
        return triangles;
    }
    if (n == 4) {
        // Four corners are split along the diagonal from 0 to 2.
        if (cw) {
            S_CheckAddTriangle(nullptr, 0, 1, 2, triangles);
            S_CheckAddTriangle(nullptr, 0, 2, 3, triangles);
        } else {
            S_CheckAddTriangle(nullptr, 1, 0, 2, triangles);
            S_CheckAddTriangle(nullptr, 2, 0, 3, triangles);
        }
        return triangles;
    }
    std::vector<C_LineNode> links = S_获取多边形的三角形填充线(ring, cw);
    // Copied before the ring's edges join links: triangles are built from diagonals only, but
    // their sides may be edges.
    std::vector<C_LineNode> diagonals = links;
    for (int i = 0; i < n; ++i) {
        C_LineNode edge;
        edge.o_index1 = (i - 1 + n) % n;
        edge.o_index2 = i;
        if (std::find(links.begin(), links.end(), edge) == links.end()) links.push_back(edge);
    }
    for (const C_LineNode& link : diagonals) {
        if (!link.o_isComfirm) continue;
        int p = link.o_index1, q = link.o_index2;
        // Tries every other corner as the third one. In a five-corner ring with diagonals 0-2 and
        // 0-3, corners 1 and 3 complete the first and corner 4 the second; corner 2 on the second
        // repeats a triangle and is refused, which leaves three.
        for (int b = 0; b < n; ++b) {
            if (b < p) S_CheckAddTriangle(&links, p, b, q, triangles);
            else if (q < b) S_CheckAddTriangle(&links, q, p, b, triangles);
            else if (p < b && b < q) S_CheckAddTriangle(&links, b, p, q, triangles);
        }
    }
    return triangles;
}

void C_PointArrCreatePolaygon::S_CreateMesh(const std::vector<glm::vec3>& ring,
                                            const std::vector<C_Triangle>& triangles, PolygonMesh& mesh, bool cw) {
    // Returns before clearing, so too short a ring leaves the mesh's earlier contents in place.
    if (ring.size() < 3) return;
    mesh.clear();
    mesh.vertices = ring;
    for (const C_Triangle& t : triangles) {
        // Swapping the first two indices reverses the triangle's winding. Indices refer to the
        // ring directly, as its points become the vertices in the same order.
        if (cw) mesh.triangles.insert(mesh.triangles.end(), {t.o_index2, t.o_index1, t.o_index3});
        else mesh.triangles.insert(mesh.triangles.end(), {t.o_index1, t.o_index2, t.o_index3});
    }
}

void C_PointArrCreatePolaygon::S_CreatePolygon(const std::vector<glm::vec3>& ring, PolygonMesh& mesh) {
    if (ring.size() < 3) return;
    // The winding found here must reach both the triangle step and the mesh step, as each orders
    // corners by it.
    bool cw = S_多边形否顺时针旋转(ring);
    S_CreateMesh(ring, S_CreateTriangle(ring, cw), mesh, cw);
}

std::vector<RaycastHit> CRaycast::SearchTarget(glm::vec3 corePoint, float searchRange) {
    return Physics::sphereCastAll(corePoint, searchRange, glm::vec3(0, 0, 1), searchRange);
}

// Casts lines in rows over the full sphere and returns the hits nearest first. One object can
// appear several times, once for each ray that meets it.
std::vector<RaycastHit> CRaycast::SearchSphere(glm::vec3 corePoint, float interval, float searchRange) {
    std::vector<RaycastHit> hits;
    // Written as a negated test so that NaN is refused along with zero and negative values, which
    // would keep the loops from ending.
    if (!(interval > 0)) return hits;
    for (float pitch = interval * 0.5f - 90; pitch < 90; pitch += interval)
        for (float yaw = -180; yaw < 180; yaw += std::abs(pitch) / interval + interval) {
            const glm::vec3 dir = quatFromEuler(glm::vec3(pitch, yaw, 0)) * glm::vec3(0, 0, 1);
            if (auto hit = Physics::linecast(corePoint, corePoint + dir * searchRange, Physics::kDefaultRaycastLayers))
                hits.push_back(*hit);
        }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace pellomar
