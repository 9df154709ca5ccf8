/*
 * Turns keyed bone motion into a deformed mesh, each step feeding the next. SkeletonClip::apply
 * samples its tracks and lays each key pose over the bone's rest pose, worldMatrices chains the
 * local poses down the tree, skinMatrices turns the result into a rest-to-now movement per bone,
 * and skinPoints blends those movements per point. The functions keep no state between calls; the
 * caller owns the buffers, and a bone's index is its place in the pose and matrix buffers alike.
 */
#include "platform/anim/skeleton.h"

#include "platform/base/fault.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace pellomar {

glm::mat4 poseMatrix(const BonePose& pose) {
    glm::mat4 m = glm::translate(glm::mat4(1), pose.position) * glm::mat4_cast(pose.rotation);
    return glm::scale(m, pose.scale);
}

BonePose composePose(const BonePose& rest, const BonePose& key) {
    // Normalizing removes the rounding error of the product, since poseMatrix needs a unit
    // quaternion to give a pure turn.
    return {rest.position + key.position, glm::normalize(rest.rotation * key.rotation), rest.scale * key.scale};
}

BonePose blendPoses(const BonePose& a, const BonePose& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t), glm::mix(a.scale, b.scale, t)};
}

int Skeleton::add(std::string name, int parent, const BonePose& rest) {
    // Refusing a parent that is not there yet keeps parents at lower indices, which lets
    // worldMatrices finish the tree in one forward pass.
    if (parent < -1 || parent >= static_cast<int>(bones_.size()))
        throw ScriptError("bone " + name + ": its parent is not in the skeleton yet");
    bones_.push_back({std::move(name), parent, rest});
    return static_cast<int>(bones_.size()) - 1;
}

int Skeleton::find(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<BonePose> Skeleton::restPose() const {
    std::vector<BonePose> out;
    out.reserve(bones_.size());
    for (const Bone& b : bones_) out.push_back(b.rest);
    return out;
}

void Skeleton::worldMatrices(std::span<const BonePose> local, std::vector<glm::mat4>& out) const {
    out.resize(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        // Bones past the end of local take their rest pose, so a short or empty span is valid.
        const glm::mat4 own = i < local.size() ? poseMatrix(local[i]) : poseMatrix(bones_[i].rest);
        // Parents come before their children, so theirs is already done.
        out[i] = bones_[i].parent < 0 ? own : out[static_cast<std::size_t>(bones_[i].parent)] * own;
    }
}

BonePose BoneTrack::at(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().pose;
    if (time >= keys.back().time) return keys.back().pose;
    // Time lies strictly between the first and last key here, so next has a key before it. With
    // keys at 0, 1 and 3 and time 1.5, a is the key at 1, b the key at 3, and the share is 0.25.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const BoneKey& k) { return t < k.time; });
    const BoneKey& b = *next;
    const BoneKey& a = *(next - 1);
    const float span = b.time - a.time;
    return blendPoses(a.pose, b.pose, span > 0 ? (time - a.time) / span : 1);
}

void SkeletonClip::apply(const Skeleton& skeleton, float time, bool loop, std::vector<BonePose>& local) const {
    // Added entries are default poses, not rest poses; fill local from restPose first if unkeyed
    // bones should stand at rest.
    if (local.size() < skeleton.size()) local.resize(skeleton.size());
    float t = time;
    if (loop && length > 0) {
        t = std::fmod(time, length);
        // fmod keeps the sign of the time: with length 1, -0.25 stays -0.25 and becomes 0.75 here.
        if (t < 0) t += length;
    } else {
        t = std::clamp(time, 0.0f, std::max(length, 0.0f));
    }
    for (const BoneTrack& track : tracks) {
        if (track.bone < 0 || track.bone >= static_cast<int>(skeleton.size())) continue;
        const auto bone = static_cast<std::size_t>(track.bone);
        local[bone] = composePose(skeleton.bones()[bone].rest, track.at(t));
    }
}

SkinWeights SkinWeights::one(int bone) { return {{bone, 0, 0, 0}, {1, 0, 0, 0}}; }

SkinWeights SkinWeights::two(int first, int second, float share) {
    const float s = std::clamp(share, 0.0f, 1.0f);
    return {{first, second, 0, 0}, {1 - s, s, 0, 0}};
}

void SkinWeights::normalize() {
    float sum = 0;
    for (float& w : weight) {
        w = std::max(w, 0.0f);
        sum += w;
    }
    // With no positive weight left there is nothing to divide by, so the point goes wholly to its
    // first bone.
    if (sum <= 0) {
        weight = {1, 0, 0, 0};
        return;
    }
    for (float& w : weight) w /= sum;
}

void skinMatrices(std::span<const glm::mat4> rest, std::span<const glm::mat4> now, std::vector<glm::mat4>& out) {
    const std::size_t n = std::min(rest.size(), now.size());
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = now[i] * glm::inverse(rest[i]);
}

void skinPoints(const SkinnedMesh& mesh, std::span<const glm::mat4> skin, std::vector<glm::vec3>& positions,
                std::vector<glm::vec3>& normals) {
    const std::size_t n = mesh.positions.size();
    positions.resize(n);
    normals.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A point without weights gets the default ones and follows bone 0 entirely.
        const SkinWeights& w = i < mesh.weights.size() ? mesh.weights[i] : SkinWeights{};
        glm::mat4 m(0);
        for (std::size_t k = 0; k < w.bone.size(); ++k) {
            if (w.weight[k] == 0) continue;
            const int b = w.bone[k];
            // A bone index outside skin counts as unmoved, so its share holds the point at its
            // rest place.
            m += (b >= 0 && static_cast<std::size_t>(b) < skin.size() ? skin[static_cast<std::size_t>(b)]
                                                                     : glm::mat4(1)) *
                 w.weight[k];
        }
        positions[i] = glm::vec3(m * glm::vec4(mesh.positions[i], 1));
        if (i < mesh.normals.size()) {
            // Normals go by the inverse transpose, so that a squashed part still shades by its own surface.
            const glm::vec3 turned = glm::transpose(glm::inverse(glm::mat3(m))) * mesh.normals[i];
            const float len = glm::length(turned);
            normals[i] = len > 1e-6f ? turned / len : mesh.normals[i];
        }
    }
}

} // namespace pellomar
