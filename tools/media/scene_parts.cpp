/*
 * Moves and lights scene nodes from the seconds passed since their first frame. Both scripts store
 * that start time once, then set position, scale, turn or colour outright on later frames, so
 * nothing adds up from one frame to the next. The motion script first works out a pose without
 * touching its node, then lays it over the place and scale read at the start.
 */
#include "scene_parts.h"

#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellomar::media {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
/// Seconds over which a beat motion grows at the start of its span and dies away at its end.
constexpr double kEaseIntoBeat = 0.2;

/// Overshoots a little and settles: a thing that pops onto the page.
double easeOutBack(double u) {
    // At u = 0 this gives 1 - 2.70158 + 1.70158 = 0 and at u = 1 it gives 1, with a peak of about
    // 1.1 near u = 0.58.
    constexpr double c1 = 1.70158, c3 = c1 + 1;
    return 1 + c3 * std::pow(u - 1, 3) + c1 * std::pow(u - 1, 2);
}

// Drops z for a node with a RectTransform. placeOf must pick the same branch, because the rest
// place is read there and written back here.
void place(Node& node, glm::vec3 at) {
    if (auto* rect = RectTransform::of(node)) rect->setAnchoredPosition({at.x, at.y});
    else node.transform().setLocalPosition(at);
}

glm::vec3 placeOf(const Node& node) {
    if (auto* rect = RectTransform::of(node)) return {rect->anchoredPosition(), 0};
    return node.transform().localPosition();
}

} // namespace

void SceneMotion::describe(Type<SceneMotion>& type) {
    type.field("from", &SceneMotion::from)
        .field("to", &SceneMotion::to)
        .field("pop", &SceneMotion::pop)
        .field("bob", &SceneMotion::bob)
        .field("pulse", &SceneMotion::pulse)
        .field("sway", &SceneMotion::sway)
        .field("period", &SceneMotion::period)
        .field("phase", &SceneMotion::phase)
        .field("moves", &SceneMotion::moves)
        .field("keys", &SceneMotion::keys)
        .field("hop", &SceneMotion::hop)
        .field("facesWay", &SceneMotion::facesWay);
}

SceneMotion::Pose SceneMotion::poseAt(double t) const {
    Pose pose;
    const double popTime = std::max(0.01, double(pop));
    if (t < from) pose.scale = 0;
    else if (t < from + popTime) pose.scale = float(easeOutBack((t - from) / popTime));
    // Leaving overrides an unfinished entry and shrinks in a straight line: with to = 8 and pop =
    // 0.35 the scale is 0.5 at 8.175 s and 0 from 8.35 s.
    if (t >= to) pose.scale = float(std::max(0.0, 1 - (t - to) / popTime));

    double beatTime = t, strength = 1;
    if (moves.size() >= 2) {
        // Outside the spans the beat is off. For a span of 2 to 6 the strength is 0.5 at 2.1 s, 1
        // at 4 s and 0.5 at 5.9 s.
        strength = 0;
        for (std::size_t i = 0; i + 1 < moves.size(); i += 2) {
            const double start = moves[i], end = moves[i + 1];
            if (t < start || t > end) continue;
            beatTime = t - start; // each span starts at rest, so the beat does not jump in
            strength = std::clamp(std::min(t - start, end - t) / kEaseIntoBeat, 0.0, 1.0);
            break;
        }
    }
    const double turn = kTau * (beatTime + phase) / std::max(0.05f, period);
    // 1 - cos is 0 at the start of a beat and 2 at its middle, so the bob runs from rest to its
    // full height and never past rest.
    pose.offset.y += float(strength * bob * 0.5 * (1 - std::cos(turn)));
    // Multiplying, not adding, keeps a thing at scale 0 hidden.
    pose.scale *= float(1 + strength * pulse * std::sin(turn));
    pose.degrees = float(strength * sway * std::sin(turn));

    const std::size_t count = keys.size() / 3;
    if (count > 0) {
        auto key = [&](std::size_t i) { return glm::vec3(keys[i * 3 + 1], keys[i * 3 + 2], 0); };
        // Finds the first key later than t, which needs the keys in rising order of time.
        std::size_t next = 0;
        while (next < count && keys[next * 3] <= t) ++next;
        if (next == 0) pose.offset += key(0);
        else if (next == count) pose.offset += key(count - 1);
        else {
            const double start = keys[(next - 1) * 3], end = keys[next * 3];
            const double u = end > start ? (t - start) / (end - start) : 1;
            const glm::vec3 a = key(next - 1), b = key(next);
            // With keys at 0 s (x 0) and 2 s (x 100), t = 0.5 gives u = 0.25 and x = 25.
            pose.offset += a + (b - a) * float(u);
            if (hop > 0) pose.offset.y += float(hop * std::sin(std::numbers::pi * u));
            pose.mirrored = facesWay && b.x < a.x;
        }
        // After the last key a walker keeps the facing of its last leg.
        if (facesWay && next == count && count > 1) pose.mirrored = key(count - 1).x < key(count - 2).x;
    }
    return pose;
}

void SceneMotion::onFirstFrame() {
    begun_ = Time::now();
    // The rest place and scale must be read before onFrame, which overwrites both.
    rest_ = placeOf(node());
    restScale_ = node().transform().localScale();
    onFrame();
}

void SceneMotion::onFrame() {
    const Pose pose = poseAt(Time::now() - begun_);
    place(node(), rest_ + pose.offset);
    glm::vec3 scale = restScale_ * pose.scale;
    if (pose.mirrored) scale.x = -scale.x;
    node().transform().setLocalScale(scale);
    node().transform().setLocalEulerAngles({0, 0, pose.degrees});
}

void SceneLyric::describe(Type<SceneLyric>& type) {
    type.field("times", &SceneLyric::times)
        .field("lit", &SceneLyric::lit)
        .field("unlit", &SceneLyric::unlit)
        .field("grow", &SceneLyric::grow);
}

int SceneLyric::wordAt(double t) const {
    int word = -1;
    // Stops at the first later time, so the times must rise: for 0, 0.625 and 1.25, t = 0.7 gives
    // word 1.
    for (std::size_t i = 0; i < times.size() && times[i] <= t; ++i) word = int(i);
    return word;
}

void SceneLyric::onFirstFrame() {
    begun_ = Time::now();
    onFrame();
}

void SceneLyric::onFrame() {
    const double t = Time::now() - begun_;
    const int sung = wordAt(t);
    const auto words = node().children();
    for (std::size_t i = 0; i < words.size(); ++i) {
        Node& word = *words[i];
        const bool done = int(i) <= sung;
        if (auto* g = word.get<Graphic>()) g->setColor(done ? lit : unlit);
        float scale = 1;
        if (int(i) == sung && i < times.size()) {
            // The word being sung swells and settles over the time it is held.
            const double held = i + 1 < times.size() ? times[i + 1] - times[i] : 0.6;
            // The sine is back at 0 when u reaches 0.5, so the swell takes the first half of the
            // hold.
            const double u = std::clamp((t - times[i]) / std::max(0.1, held), 0.0, 1.0);
            scale = float(1 + grow * std::sin(std::numbers::pi * std::min(1.0, u * 2)) * (1 - u * 0.5));
        }
        word.transform().setLocalScale({scale, scale, 1});
    }
}

void registerSceneParts(Registry& registry) {
    if (registry.find("Motion")) return;
    registry.add<SceneMotion>("Motion");
    registry.add<SceneLyric>("Lyric");
}

} // namespace pellomar::media
