/*
 * Builds two looping clips in code, a still one and a swaying one, and gives them to an animator
 * that switches between them on the "isPlay" flag.
 */
#include "games/instruments/synthesis/band_moves.h"

#include "platform/anim/animator.h"

#include <memory>

namespace pellomar::instruments {

namespace {
/// One sway a beat at the loops' tempo (120 a minute): a beat is half a second.
constexpr float kBeatSeconds = 0.5f;
constexpr float kSwayDegrees = 6;
constexpr float kBob = 0.06f;

// Both clips last one second. When playing, the figure tilts to 6 degrees at 0.25 s, is upright at
// 0.5 s, tilts to -6 at 0.75 s and is upright again at 1 s; its height dips to 0.94 at each tilt.
// The still clip keeps the same keys with rotation 0 and scale 1.
std::shared_ptr<AnimationClip> clip(const char* name, bool playing) {
    auto c = std::make_shared<AnimationClip>();
    c->setName(name);
    c->loop = true;
    c->length = 2 * kBeatSeconds;
    const float sway = playing ? kSwayDegrees : 0;
    const float bob = playing ? kBob : 0;
    c->tracks.push_back({"", AnimatedProperty::RotationZ,
                         AnimationCurve({{0, 0}, {kBeatSeconds * 0.5f, sway}, {kBeatSeconds, 0},
                                         {kBeatSeconds * 1.5f, -sway}, {2 * kBeatSeconds, 0}})});
    c->tracks.push_back({"", AnimatedProperty::ScaleY,
                         AnimationCurve({{0, 1}, {kBeatSeconds * 0.5f, 1 - bob}, {kBeatSeconds, 1},
                                         {kBeatSeconds * 1.5f, 1 - bob}, {2 * kBeatSeconds, 1}})});
    return c;
}
} // namespace

void giveBandMoves(Animator& animator) {
    animator.clips = {clip("Idle", false), clip("Play", true)};
    // The flag name must match the one the controller sets when a figure joins or leaves the band.
    animator.transitions = {{"", "Play", "isPlay", true}, {"", "Idle", "isPlay", false}};
    animator.defaultClip = "Idle";
    animator.play("Idle");
}

} // namespace pellomar::instruments
