// What moves in a drawn video scene. A scene is a template (`canvas "Twinkle" {...}`) whose nodes carry these
// scripts; the video's clock is the scene's time since its first frame, so a scene plays the same at any frame rate.
//
//   image "star" { sprite = sprite "lessons/twinkle/star", size = {200, 200},
//                  script "Motion" { from = 1.5, to = 8, bob = 14, pulse = 0.08 } },
//   row "line1" { text "w1" { text = "一" }, ..., script "Lyric" { times = {0, 0.625, ...} } },
#pragma once

#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <glm/vec3.hpp>

#include <vector>

namespace pellomar {

class Registry;
template <class T>
class Type;

namespace media {

/// How a thing enters, moves and leaves. Every motion is a pure function of the scene's time, so that a frame shows
/// the same picture whatever the frames before it were.
class SceneMotion final : public Behaviour {
public:
    static void describe(Type<SceneMotion>& type);

    /// Seconds between which the thing is on the scene: it pops in at `from` and shrinks away at `to`.
    float from = 0;
    float to = 1e9f;
    float pop = 0.35f;
    /// A bob up and down (units), a breathing of its size (a share of it), a rocking (degrees), each `period` long.
    float bob = 0;
    float pulse = 0;
    float sway = 0;
    float period = 1.2f;
    /// Shifts this thing's beat against others' (seconds).
    float phase = 0;
    /// Spans of the scene (from, to, from, to...) in which the bob, pulse and sway run, easing in and out at their
    /// ends, as a hand strums only while the song is played; with none they run all the time.
    std::vector<float> moves;
    /// A path of key places (time, x, y, time, x, y...) from its own place; between two keys it glides, or hops by
    /// `hop` units when that is above 0. Before the first key and after the last it stays there.
    std::vector<float> keys;
    float hop = 0;
    /// Turns to face where it goes (a mirror on x), for walkers.
    bool facesWay = false;

    /// The place, size and turn at a time of the scene, from its own resting place.
    struct Pose {
        glm::vec3 offset{0};
        float scale = 1;
        float degrees = 0;
        bool mirrored = false;
    };
    Pose poseAt(double seconds) const;

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    double begun_ = 0;
    glm::vec3 rest_{0};
    glm::vec3 restScale_{1};
};

/// A lyric line whose words light up one by one as they are sung: its children are the words, in order, and
/// `times` says when each is sung (seconds of the scene). The word being sung grows a little.
class SceneLyric final : public Behaviour {
public:
    static void describe(Type<SceneLyric>& type);

    std::vector<float> times;
    Color lit = palette::sun;
    Color unlit = palette::paper;
    float grow = 0.25f;

    /// Which word is being sung at a time: -1 before the first, the last one after it.
    int wordAt(double seconds) const;

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    double begun_ = 0;
};

/// Adds the scene parts to a registry, once.
void registerSceneParts(Registry& registry);

} // namespace media
} // namespace pellomar
