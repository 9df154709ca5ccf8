// Skinned figures: a character with bones, a lit skin and named clips, drawn in the world (`SkinnedFigure`, through
// the node's mesh renderer) or on a canvas (`SkinnedFigureGraphic`, flat in its rectangle). Both are made from the
// same table in a template:
//
//   figure = {
//     bones = { { name = "hips", at = { 0, 0.9, 0 } }, { name = "chest", parent = "hips", at = { 0, 0.3, 0 } }, ... },
//     parts = { { kind = "ball", bone = "head", size = { 0.5, 0.55, 0.5 }, at = { 0, 0.2, 0 }, color = "#F6C7A1" },
//               { kind = "limb", bones = { "armL", "elbowL", "handL" }, radius = 0.07, color = "#FF7A6B" } },
//     clips = { { name = "idle", length = 1.6,
//                 keys = { { bone = "chest", time = 0, turn = { 0, 0, 2 } }, ... } } },
//   }
//
// A bone's `at` (its place in its parent) and `turn` are its rest pose; a key's `move`, `turn` and `scale` go on top
// of it. A ball is an ellipsoid held by one bone; a limb is a tube through the listed bones' joints, each stretch
// held by the bone it starts at and bending smoothly into the next one at the joints.
//
// Tracks play clips on top of each other, higher tracks over the bones they key; a clip that does not loop raises
// `onComplete` with its name when it ends, and holds its last pose.
#pragma once

#include "platform/anim/skeleton.h"
#include "platform/base/event.h"
#include "platform/render/graphic.h"
#include "platform/scene/behaviour.h"
#include "platform/script/value.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Mesh;
class MeshRenderer;
template <class T>
class Type;

struct FigureData {
    Skeleton skeleton;
    SkinnedMesh skin;
    std::vector<SkeletonClip> clips;

    const SkeletonClip* clip(std::string_view name) const;
};

/// The figure a template's table describes; a wrong bone name, a limb of fewer than two bones or a part of an
/// unknown kind is a `ScriptError` that names it.
FigureData figureFrom(const Value& table);

/// The clips playing on a figure, one a track.
class SkeletonPlayer {
public:
    /// Plays `clip` from its start on `track`, replacing what played there; false (and nothing changes) when the
    /// figure has no clip of that name.
    bool setAnimation(int track, const std::string& clip, bool loop);
    void clearTrack(int track);
    /// The clip on a track, "" for none.
    std::string current(int track) const;
    /// Seconds into the clip on a track.
    float trackTime(int track) const;

    void advance(const FigureData& figure, float seconds);
    /// The rest pose with every track's clip on it, lower tracks first.
    void pose(const FigureData& figure, std::vector<BonePose>& local) const;

    Event<const std::string&> onComplete;

private:
    struct Track {
        std::string clip;
        bool loop = false;
        float time = 0;
        bool done = false;
    };
    std::vector<Track> tracks_;
    const FigureData* figure_ = nullptr;
    friend class FigureRig;
};

/// A figure's data, its player and its skin as posed now: what both kinds of figure draw from.
class FigureRig {
public:
    void load(const Value& table);
    bool loaded() const { return data_ != nullptr; }
    const FigureData* data() const { return data_.get(); }
    SkeletonPlayer& player() { return player_; }

    bool setAnimation(int track, const std::string& clip, bool loop);
    /// Moves the clips on and poses the skin.
    void update(float seconds);
    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    /// Where a bone is now, in the figure's space.
    glm::vec3 bonePosition(std::string_view bone) const;

private:
    std::shared_ptr<const FigureData> data_;
    SkeletonPlayer player_;
    std::vector<glm::mat4> rest_, now_, skin_;
    std::vector<BonePose> local_;
    std::vector<glm::vec3> positions_, normals_;
};

/// What both kinds of figure take from a template and offer their owners: the figure's table, the clip it starts
/// with, its pace, and the clips on its tracks.
class FigureHolder {
public:
    Value figure;
    /// The clip played from the start, looping; "" for the rest pose.
    std::string startClip;
    float timeScale = 1;

    /// Plays `clip` on `track`; false (and nothing changes) when the figure has no clip of that name.
    bool setAnimation(int track, const std::string& clip, bool loop);
    std::string current(int track = 0) const { return rig_.player().current(track); }
    FigureRig& rig() { return rig_; }
    Event<const std::string&>& onComplete() { return rig_.player().onComplete; }

protected:
    virtual ~FigureHolder() = default;
    /// The template's fields of a figure, for the owner's `describe`.
    template <class T>
    static void describeFigure(Type<T>& type) {
        type.field("figure", static_cast<Value T::*>(&FigureHolder::figure))
            .field("startClip", static_cast<std::string T::*>(&FigureHolder::startClip))
            .field("timeScale", static_cast<float T::*>(&FigureHolder::timeScale));
    }
    /// Makes the figure from its table and starts its first clip.
    void loadFigure();
    /// Moves the clips on by this frame's time.
    void advanceFigure();
    /// The pose may have changed outside a frame: a new clip was set.
    virtual void poseChanged() {}

    mutable FigureRig rig_;
};

/// A figure in the world: it fills the node's lit mesh renderer (made when it is not there) every frame.
class SkinnedFigure final : public Behaviour, public FigureHolder {
public:
    static void describe(Type<SkinnedFigure>& type);

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void fillMesh();
    std::shared_ptr<Mesh> mesh_;
};

/// A figure on a canvas: drawn flat in its rectangle, as its front view, shaded by one light from the top left; the
/// figure's origin sits at the rectangle's pivot, `pixelsPerUnit` units a figure unit.
class SkinnedFigureGraphic final : public Graphic, public FigureHolder {
public:
    static void describe(Type<SkinnedFigureGraphic>& type);

    float pixelsPerUnit = 100;

protected:
    void onCreated() override;
    void onFrame() override;
    void populate(MeshData& out) override;
    void poseChanged() override { setVerticesDirty(); }
};

} // namespace pellomar
