// Skeletal animation: a tree of bones, clips that key the bones' poses over time, and a skin whose points follow
// the bones they are weighted to. Everything here is plain data and plain functions, so that figures drawn in the
// world and on a canvas share it (`platform/render/skinned_figure.h`).
//
// A bone's pose is relative to its parent: a move, a turn (Euler degrees, applied as node rotations are: Z, X, Y) and
// a scale. A clip's key gives a bone's pose on top of its rest pose: the key's move is added, its turn follows the
// rest turn and its scale multiplies. Between keys moves and scales are blended linearly, turns along the shorter arc.
#pragma once

#include "platform/base/color.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

struct BonePose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

/// The pose as a matrix: move, then turn, then scale (the scale applies first to a point).
glm::mat4 poseMatrix(const BonePose& pose);
/// The rest pose with a key's pose on top of it (see above).
BonePose composePose(const BonePose& rest, const BonePose& key);
/// Between two poses, `t` 0..1.
BonePose blendPoses(const BonePose& a, const BonePose& b, float t);

struct Bone {
    std::string name;
    /// The parent's index, always below this bone's own; -1 for a root.
    int parent = -1;
    BonePose rest;
};

class Skeleton {
public:
    /// Adds a bone under `parent` (-1 for a root) and returns its index; a parent not yet added throws `ScriptError`.
    int add(std::string name, int parent, const BonePose& rest);
    int find(std::string_view name) const;
    const std::vector<Bone>& bones() const { return bones_; }
    std::size_t size() const { return bones_.size(); }

    /// Every bone's rest pose.
    std::vector<BonePose> restPose() const;
    /// The figure-space matrix of every bone for the local poses given (one a bone).
    void worldMatrices(std::span<const BonePose> local, std::vector<glm::mat4>& out) const;

private:
    std::vector<Bone> bones_;
};

struct BoneKey {
    float time = 0;
    BonePose pose;
};

/// One bone's keys, in time order.
struct BoneTrack {
    int bone = 0;
    std::vector<BoneKey> keys;

    /// The key pose at `time`: the first key's before it, the last one's after it, blended in between.
    BonePose at(float time) const;
};

struct SkeletonClip {
    std::string name;
    float length = 1;
    std::vector<BoneTrack> tracks;

    /// Sets the local pose of every bone the clip keys, at `time` seconds in (wrapped into the clip when `loop`,
    /// otherwise held at its ends); bones it does not key are left as they are.
    void apply(const Skeleton& skeleton, float time, bool loop, std::vector<BonePose>& local) const;
};

/// A skin point's bones and weights, up to four; the weights add up to 1 (`normalize`).
struct SkinWeights {
    std::array<int, 4> bone{0, 0, 0, 0};
    std::array<float, 4> weight{1, 0, 0, 0};

    static SkinWeights one(int bone);
    /// Two bones, `share` of the point going with the second.
    static SkinWeights two(int first, int second, float share);
    void normalize();
};

/// A mesh made in the rest pose, each point weighted to bones.
struct SkinnedMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<Color> colors;
    std::vector<SkinWeights> weights;
    std::vector<std::uint32_t> triangles;
};

/// What each bone does to the skin: its matrix now times the inverse of its matrix at rest.
void skinMatrices(std::span<const glm::mat4> rest, std::span<const glm::mat4> now, std::vector<glm::mat4>& out);

/// Moves the points and turns the normals by the weighted blend of their bones' skin matrices.
void skinPoints(const SkinnedMesh& mesh, std::span<const glm::mat4> skin, std::vector<glm::vec3>& positions,
                std::vector<glm::vec3>& normals);

} // namespace pellomar
