/*
 * Moves nodes along point lists with coroutines that advance one small step, wait, and go on. The
 * first kind samples arcs between markers and interpolates the node along the samples, over and
 * over. The other two check their lists, record the start of the leg, raise o_PathId and start
 * run, which turns the node, moves it along its own forward axis and switches to the next point
 * once it is close enough. Each run remembers the id it was started with, so a new play or a stop
 * ends the older run at its next check. The leg's start and length live in the object and are
 * rewritten at each arrival.
 */
#include "utils/geometry/path_animation.h"

#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "utils/engine/delay.h"
#include "utils/geometry/vector_geometry.h"
#include "utils/log/log.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace pellomar {

glm::quat lookRotation(glm::vec3 direction) {
    // A direction this short cannot be normalised, so it gives the identity rotation.
    if (glm::length(direction) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up(0, 1, 0);
    // Near the vertical, the cross product of up and forward shrinks toward zero and gives no
    // usable right axis, so z stands in for up.
    if (std::fabs(glm::dot(forward, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    glm::vec3 right = glm::normalize(glm::cross(up, forward));
    glm::vec3 trueUp = glm::cross(forward, right);
    glm::mat3 basis(right, trueUp, forward);
    return glm::normalize(glm::quat_cast(basis));
}

glm::vec3 slerpVector(glm::vec3 a, glm::vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float la = glm::length(a), lb = glm::length(b);
    // A vector of almost no length has no direction to turn, so the two are mixed in a straight
    // line.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    glm::vec3 da = a / la, db = b / lb;
    // Rounding can push the dot product just past 1, where acos gives NaN. For a = (2, 0, 0), b =
    // (0, 4, 0) and t = 0.5, omega is 90 degrees, the direction is (0.71, 0.71, 0) and the length
    // 3.
    float omega = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
    glm::vec3 direction;
    // For parallel vectors sin(omega) is about zero and cannot be the divisor.
    if (omega < 1e-5f) direction = da;
    else direction = (std::sin((1 - t) * omega) * da + std::sin(t * omega) * db) / std::sin(omega);
    return direction * (la + (lb - la) * t);
}

namespace {
/// A path needs a speed and a lerp for each of its points; a log line says what is wrong otherwise.
bool pathIsWhole(std::string_view tag, const std::vector<glm::vec3>& points, const std::vector<float>& speeds,
                 const std::vector<float>& lerps) {
    if (points.empty() || speeds.empty() || lerps.empty()) {
        Log::E(tag, "Error-数组不能为null-----");
        return false;
    }
    if (points.size() != speeds.size() || points.size() != lerps.size()) {
        Log::E(tag, "Error-长度不相等-----");
        return false;
    }
    return true;
}
void lookAt(Node& node, glm::vec3 target) {
    node.transform().setRotation(lookRotation(target - node.transform().position()));
}
// The angle in degrees between two rotations. The dot product is the cosine of half the angle,
// hence the doubling: 0.7071 gives 45, then 90. The absolute value is taken because q and -q are
// the same rotation.
float quatAngle(glm::quat a, glm::quat b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(std::acos(d) * 2);
}
} // namespace

// ---- first generation ----

std::vector<glm::vec3> CPathAnimation::S_生成路径点(const std::vector<glm::vec3>& m) {
    if (m.size() < 3) throw std::invalid_argument("a path needs at least three markers");
    std::vector<glm::vec3> path;
    // The first leg bends round the third marker. The samples sit at 0.09, 0.19 and so on up to
    // 0.99, so none falls exactly on a marker.
    for (int i = 0; i < 10; ++i) path.push_back(slerpVector(m[0] - m[2], m[1] - m[2], (i + 0.9f) / 10) + m[2]);
    for (size_t j = 1; j + 1 < m.size(); ++j) {
        // Later legs bend round the last point made so far, which lies just short of marker j. It
        // is copied before the loop because push_back changes what back() returns, and the ten
        // samples must share one centre.
        glm::vec3 c = path.back();
        for (int l = 0; l < 10; ++l) path.push_back(slerpVector(m[j] - c, m[j + 1] - c, (l + 0.9f) / 10) + c);
    }
    return path;
}

// Markers whose node is gone are skipped, so the call throws when fewer than three are left.
std::vector<glm::vec3> CPathAnimation::S_生成路径点(const std::vector<Ref<Node>>& markers) {
    std::vector<glm::vec3> points;
    for (const Ref<Node>& marker : markers)
        if (Node* n = marker.get()) points.push_back(n->transform().position());
    return S_生成路径点(points);
}

void CPathAnimation::onFirstFrame() { startRoutine(I_飞行动画(S_生成路径点(o_目标点数组), 0, o_飞行的小鸟)); }

Routine CPathAnimation::I_飞行动画(std::vector<glm::vec3> path, int ii, Ref<Node> bird) {
    for (;;) {
        // The speed is read once per leg, so a change takes effect at the next point.
        o_飞行速度 = std::clamp(o_飞行速度, 0.0f, 10.0f);
        // Past the last leg the flight starts again at the first point and picks up the bird now
        // set in the member.
        if (ii < 0 || ii >= static_cast<int>(path.size()) - 1) {
            ii = 0;
            bird = o_飞行的小鸟;
        }
        float length = glm::distance(path[static_cast<size_t>(ii)], path[static_cast<size_t>(ii) + 1]);
        // Each step covers a tenth of the speed: a leg of 2 at speed 1 takes 20 steps. Speed 0
        // gives INT_MAX steps, which all but holds the bird in place. The cap comes before the
        // cast because an out-of-range double has no defined int value.
        double raw = o_飞行速度 > 0 ? length / (o_飞行速度 * 0.1f) : static_cast<double>(INT_MAX);
        int steps = static_cast<int>(std::min<double>(raw, INT_MAX));
        for (int k = 0; k < steps; ++k) {
            Node* n = bird.get();
            if (!n) co_return;
            lookAt(*n, path[static_cast<size_t>(ii) + 1]);
            float t = (k + 0.01f) / static_cast<float>(steps);
            n->transform().setPosition(glm::mix(path[static_cast<size_t>(ii)], path[static_cast<size_t>(ii) + 1], t));
            co_await wait::seconds(Time::delta());
        }
        ++ii;
    }
}

// ---- second generation ----

CPathAnimction::CPathAnimction(Node& node, Behaviour& host, Node* offset)
    : root(&node), mono(&host), offsetObj(offset) {}

// These vectors are local, which works because run takes its speeds by value into the coroutine.
void CPathAnimction::S_Play(std::vector<glm::vec3>& points, float speed, float lerp) {
    std::vector<float> speeds(points.size(), speed), lerps(points.size(), lerp);
    S_Play(points, speeds, lerps);
}

// Slows legs that take less than 0.15 seconds at full speed. At speed 10 the limit is 1.5, so a
// leg of 0.6 gets a scale of 0.4.
float CPathAnimction::S_ModifySpeedScale(float distance, float speed) const {
    float shortLeg = speed * 0.15f;
    return distance < shortLeg ? distance / shortLeg : 1;
}

// Slows down within five frames' travel of the target. At speed 10 and a frame of 0.04 that is 2
// units, so at distance 1 the result is 5. Without a node the distance counts as 0, and so does
// the speed.
float CPathAnimction::S_ModifySpeed(glm::vec3 target, float speed, float deltaTime) const {
    Node* n = root.get();
    float distance = n ? glm::distance(n->transform().position(), target) : 0;
    float r = distance / (speed * deltaTime * 5);
    Log::EF(tag, "----------------------------------{0}-----{1}-----{2}", distance, speed * deltaTime, r);
    return r < 1 ? r * speed : speed;
}

void CPathAnimction::S_Play(std::vector<glm::vec3>& points, std::vector<float>& speeds, std::vector<float>& lerps) {
    // Later movement of the offset node is measured from here and added to the targets.
    if (Node* offset = offsetObj.get()) offsetObjOriginPosi = offset->transform().position();
    if (!pathIsWhole(tag, points, speeds, lerps)) return;
    Node* n = root.get();
    Behaviour* host = mono.get();
    if (!n || !host) return;
    lookAt(*n, points[0]);
    currentStateStartPosi = n->transform().position();
    currentStateDistance = glm::distance(currentStateStartPosi, points[0]);
    // The new id retires a run still in progress. Lists that fail the check above return before
    // this point, so they leave that run going.
    o_PathId = o_PathId + 1 > 1000000 ? 0 : o_PathId + 1;
    float scale = S_ModifySpeedScale(currentStateDistance, speeds[0]);
    host->startRoutine(run(o_PathId, &points, speeds, scale));
}

// Works on the caller's own vector through the pointer, so the vector must outlive the flight and
// keep its length. The self test comes before o_PathId is read, on both sides of the wait, because
// the object may be destroyed in between.
Routine CPathAnimction::run(int id, std::vector<glm::vec3>* points, std::vector<float> speeds, float s) {
    Ref<CPathAnimction> self(this);
    size_t index = 0;
    for (;;) {
        if (!self || o_PathId != id) co_return;
        co_await wait::frame();
        if (!self || o_PathId != id) co_return;
        Node* n = root.get();
        if (!n) co_return;
        glm::vec3 target = (*points)[index];
        if (Node* offset = offsetObj.get()) target += offset->transform().position() - offsetObjOriginPosi;
        // Bounding the frame time keeps one long stall from throwing the node far past its target.
        float dt = std::clamp(Time::delta(), 0.02f, 0.04f);
        float d = glm::distance(n->transform().position(), target);
        glm::quat r0 = n->transform().rotation();
        // Arrival is one and a half steps away, so that a step does not carry the node over the
        // point. At speed 10, a frame of 0.02 and scale 1 the step is 0.2 and the radius 0.3.
        if (d > s * dt * speeds[index] * 1.5f) {
            glm::quat look = lookRotation(target - n->transform().position());
            float f = currentStateDistance > 0
                          ? glm::distance(currentStateStartPosi, n->transform().position()) / currentStateDistance
                          : 1;
            // The turn's weight grows with the share of the leg covered, from 0.1 at the start to
            // 1 at nine tenths. Negating look when the dot product is negative makes the blend go
            // the short way round.
            glm::quat turned =
                glm::normalize(glm::lerp(r0, glm::dot(r0, look) < 0 ? -look : look, std::min(f + 0.1f, 1.0f)));
            n->transform().setRotation(turned);
            float alpha = quatAngle(r0, turned);
            float D2 = currentStateDistance * currentStateDistance;
            // A sharp turn in this frame slows the step, and a long leg softens that. With a turn
            // of 4 degrees, a leg of 1 gives 4 / 8 = 0.5 and a leg of 10 gives 103 / 107 = 0.96.
            s = std::clamp((D2 + 3) / (alpha + D2 + 3), 0.01f, 1.0f);
            n->transform().setPosition(n->transform().position() + n->transform().forward() * (speeds[index] * dt * s));
            continue;
        }
        // The shifted target is written back into the caller's list, so the next leg is measured
        // from where this point really was. The node itself is not snapped to it.
        currentStateStartPosi = target;
        (*points)[index] = target;
        ++index;
        if (index >= points->size()) {
            d_AnimEndEvent();
            co_return;
        }
        currentStateDistance = glm::distance((*points)[index - 1], (*points)[index]);
        s = S_ModifySpeedScale(currentStateDistance, speeds[index]);
    }
}

// The flight lasts only as long as the returned object, so the caller has to hold on to it, and to
// targetArr as well.
std::unique_ptr<CPathAnimction> CExtend_路径动画3::S_PathAnimction(Node& root, std::vector<glm::vec3>& targetArr,
                                                                   int speed, float lerp, Node* offsetObj) {
    auto animation = std::make_unique<CPathAnimction>(root, *CMono::mono(), offsetObj);
    animation->S_Play(targetArr, static_cast<float>(speed), lerp);
    return animation;
}

// ---- third generation ----

float CPathAnimction2::S_ModifySpeed(glm::vec3 target, float speed, float deltaTime) const {
    Node* n = root.get();
    float distance = n ? glm::distance(n->transform().position(), target) : 0;
    // The slowdown starts ten frames' travel from the target.
    float r = distance / (speed * deltaTime * 10);
    Log::EF(tag, "----------------------------------{0}-----{1}-----{2}", distance, speed * deltaTime, r);
    return r < 1 ? r * speed : speed;
}

// Target positions are read once here, so nodes that move later are not followed.
void CPathAnimction2::S_Play(const std::vector<Ref<Node>>& targets, float speed) {
    std::vector<glm::vec3> points;
    for (const Ref<Node>& target : targets)
        if (Node* n = target.get()) points.push_back(n->transform().position());
    Play(targets, points, speed, 0.5f);
}

void CPathAnimction2::Play(const std::vector<Ref<Node>>& targets, std::vector<glm::vec3>& points, float speed,
                           float lerp) {
    std::vector<float> speeds(points.size(), speed), lerps(points.size(), lerp);
    Play(targets, points, speeds, lerps);
}

void CPathAnimction2::Play(const std::vector<Ref<Node>>&, std::vector<glm::vec3>& points, std::vector<float>& speeds,
                           std::vector<float>& lerps) {
    if (!pathIsWhole(tag, points, speeds, lerps)) return;
    Node* n = root.get();
    if (!n) return;
    currentStateStartPosi = n->transform().position();
    // With both vectors equal, the blend in run aims straight at the first point for the whole
    // first leg.
    currentStateVect = frontStateVect = points[0] - currentStateStartPosi;
    currentStateDistance = glm::length(currentStateVect);
    // This changes the caller's speeds too, before run takes its copy.
    speeds[0] = S_ModifySpeed(points[0], speeds[0], 0.04f);
    o_PathId = o_PathId + 1 > 1000000 ? 0 : o_PathId + 1;
    CMono::mono()->startRoutine(run(o_PathId, points, speeds));
}

Routine CPathAnimction2::run(int id, std::vector<glm::vec3> points, std::vector<float> speeds) {
    Ref<CPathAnimction2> self(this);
    size_t index = 0;
    for (;;) {
        if (!self || o_PathId != id) co_return;
        co_await wait::frame();
        if (!self || o_PathId != id) co_return;
        Node* n = root.get();
        if (!n) co_return;
        float d = glm::distance(n->transform().position(), points[index]);
        float dt = std::clamp(Time::delta(), 0.02f, 0.04f);
        if (d > dt * speeds[index] * 1.5f) {
            float p = currentStateDistance > 0
                          ? glm::distance(n->transform().position(), currentStateStartPosi) / currentStateDistance
                          : 1;
            // The aim slides from the old direction to the new point as p goes from 0 to 1. With
            // the start at the origin, an old leg of (10, 0, 0) and a new one of (0, 0, 10), p =
            // 0.25 aims at (7.5, 0, 2.5).
            glm::vec3 aim = currentStateStartPosi + currentStateVect * p + frontStateVect * (1 - p);
            glm::quat before = n->transform().rotation();
            lookAt(*n, aim);
            float alpha = quatAngle(before, n->transform().rotation());
            // The node turns to the aim at once, and a bigger turn shortens the step: 0 degrees
            // gives 1, 10 degrees gives 10 / 110, about 0.09.
            float a = 10 / (alpha * alpha + 10);
            glm::vec3 euler = n->transform().eulerAngles();
            Log::iF(tag, "--------{0}----{1}------{2}---------",
                    "(" + floatText(euler.x) + ", " + floatText(euler.y) + ", " + floatText(euler.z) + ")", a, alpha);
            n->transform().setPosition(n->transform().position() + n->transform().forward() * (speeds[index] * dt * a));
            continue;
        }
        glm::vec3 at = n->transform().position();
        Log::EF(tag, "--------{0}-----{1}-----{2}---{3}", speeds[index],
                "(" + floatText(at.x) + ", " + floatText(at.y) + ", " + floatText(at.z) + ")", index, dt);
        currentStateStartPosi = points[index];
        // Snapping to the point must come before the S_ModifySpeed call below, which measures from
        // the node and so gets the full length of the next leg.
        n->transform().setPosition(points[index]);
        ++index;
        if (index >= points.size()) {
            Log::i(tag, "到达目标点--distance==" + floatText(d) + "___" + floatText(dt), false);
            onEndEvent(*this);
            co_return;
        }
        speeds[index] = S_ModifySpeed(points[index], speeds[index], dt);
        // The finished leg has to be saved before the next line overwrites it.
        frontStateVect = currentStateVect;
        currentStateVect = points[index] - currentStateStartPosi;
        currentStateDistance = glm::length(currentStateVect);
    }
}

} // namespace pellomar
