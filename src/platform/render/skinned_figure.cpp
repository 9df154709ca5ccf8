/*
 * Turns a script table into a skeleton, a weighted skin and clips, then moves that skin frame by
 * frame. The skin is laid out once in the figure's space at the rest pose; each update advances
 * the clips, poses the bones from rest, and carries the points by how far the bones have moved.
 * Loading has to come first: without data an update does nothing and no clip can be set. The world
 * figure copies the posed points into a mesh it shares with the renderer, while the canvas figure
 * shades, culls and sorts the triangles itself.
 */
#include "platform/render/skinned_figure.h"

#include "platform/render/atlas.h"
#include "platform/render/solid_shapes.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/vertex.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/script/codec.h"
#include "platform/script/type.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pellomar {

namespace {
/// Points round a ball and round a limb.
constexpr int kBallSegments = 20, kLimbSides = 14;
/// Rings a limb gets between two joints.
constexpr int kLimbSteps = 6;
/// How far from a joint (a share of the stretch) the skin starts bending into the next bone.
constexpr float kBendReach = 0.35f;
/// The canvas figure's light: from the top left, in front; and the share that is always lit.
constexpr glm::vec3 kCanvasLight{-0.35f, 0.6f, -0.72f};
constexpr float kCanvasAmbient = 0.55f;

glm::vec3 vec3Of(const Value& v, glm::vec3 fallback) { return v.isNil() ? fallback : Codec<glm::vec3>::from(v); }

// Returns a reference, so the empty result is a static that outlives the call. A value of another
// kind reads as empty here instead of raising an error.
const std::string& textOf(const Value& v) {
    static const std::string none;
    return v.kind() == Value::Kind::Text ? v.asText() : none;
}

// A missing list comes back empty, so the loops over bones, parts, clips and keys simply run zero
// times.
const ValueList& listOf(const Value& v) {
    static const ValueList none;
    return v.kind() == Value::Kind::List ? v.asList() : none;
}

// Stops a bad name here, so callers can use the index without checking it. `where` opens the error
// message and tells which part of the table is wrong.
int boneNamed(const Skeleton& skeleton, const std::string& name, const char* where) {
    const int i = skeleton.find(name);
    if (i < 0) throw ScriptError(std::string(where) + ": no bone \"" + name + "\"");
    return i;
}

// Serves both bones and keys: a bone writes its place as `at`, a key as `move`, and `move` wins
// when both are given. Whatever is left out is neutral (no turn, scale 1), so a key may name just
// one of them.
BonePose poseOf(const Value& v, glm::vec3 noMove) {
    return {vec3Of(v["move"].isNil() ? v["at"] : v["move"], noMove), quatFromEuler(vec3Of(v["turn"], glm::vec3(0))),
            vec3Of(v["scale"], glm::vec3(1))};
}

Color colorOf(const Value& v) { return v.isNil() ? palette::white : Codec<Color>::from(v); }

// Joins a part to the one skin the figure has. `weights` must hold one entry for each vertex of
// the part, since positions, normals, colours and weights are matched by index.
void append(SkinnedMesh& skin, const Mesh& part, const std::vector<SkinWeights>& weights, Color color) {
    // Taken before the points go in: the part's triangles count from its own first vertex. With
    // 100 points already there, its triangle 0, 1, 2 becomes 100, 101, 102.
    const auto base = static_cast<std::uint32_t>(skin.positions.size());
    skin.positions.insert(skin.positions.end(), part.vertices.begin(), part.vertices.end());
    skin.normals.insert(skin.normals.end(), part.normals.begin(), part.normals.end());
    for (std::size_t i = 0; i < part.vertices.size(); ++i)
        skin.colors.push_back(i < part.colors.size()
                                  ? Color{part.colors[i].r * color.r, part.colors[i].g * color.g,
                                          part.colors[i].b * color.b, part.colors[i].a * color.a}
                                  : color);
    skin.weights.insert(skin.weights.end(), weights.begin(), weights.end());
    for (std::uint32_t t : part.triangles) skin.triangles.push_back(base + t);
}

void addBall(FigureData& f, const Value& part, const std::vector<glm::mat4>& rest) {
    const int bone = boneNamed(f.skeleton, textOf(part["bone"]), "ball");
    const glm::vec3 size = vec3Of(part["size"], glm::vec3(0.2f));
    const glm::vec3 at = vec3Of(part["at"], glm::vec3(0));
    auto mesh = Mesh::sphere(0.5f, kBallSegments);
    // Size and place are given in the bone's space; the rest matrix takes them to the figure's
    // space, where the skin is kept.
    const glm::mat4& toFigure = rest[static_cast<std::size_t>(bone)];
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        mesh->vertices[i] = glm::vec3(toFigure * glm::vec4(mesh->vertices[i] * size + at, 1));
        // Normals are divided by the size where points are multiplied by it, or an uneven ball
        // would be lit wrongly. With size (2, 1, 1) a normal along (1, 1, 0) turns towards (0.5,
        // 1, 0), away from the long axis. The 3x3 part leaves out the bone's translation, which
        // must not touch a direction.
        mesh->normals[i] = glm::normalize(glm::mat3(toFigure) * (mesh->normals[i] / size));
    }
    append(f.skin, *mesh, std::vector<SkinWeights>(mesh->vertices.size(), SkinWeights::one(bone)),
           colorOf(part["color"]));
}

/// Where a point lies along a path of joints: the stretch it is nearest and how far along that stretch (0..1).
std::pair<std::size_t, float> alongPath(const std::vector<glm::vec3>& joints, glm::vec3 p) {
    std::size_t best = 0;
    float bestShare = 0, bestDistance = 1e30f;
    for (std::size_t i = 0; i + 1 < joints.size(); ++i) {
        const glm::vec3 d = joints[i + 1] - joints[i];
        const float len2 = glm::dot(d, d);
        // Clamped so that a point beyond either end is measured to the joint itself. Two joints in
        // the same place give a stretch of no length, which counts as its start rather than
        // dividing by zero.
        const float s = len2 > 0 ? std::clamp(glm::dot(p - joints[i], d) / len2, 0.0f, 1.0f) : 0;
        const float distance = glm::length(p - (joints[i] + d * s));
        // The small margin lets the earlier stretch win a tie, so rounding noise does not decide
        // which side of a joint a point falls on.
        if (distance < bestDistance - 1e-6f) {
            bestDistance = distance;
            best = i;
            bestShare = s;
        }
    }
    return {best, bestShare};
}

void addLimb(FigureData& f, const Value& part, const std::vector<glm::mat4>& rest) {
    std::vector<int> bones;
    for (const Value& name : listOf(part["bones"])) bones.push_back(boneNamed(f.skeleton, textOf(name), "limb"));
    // Besides having no stretch to cover, a single bone would make the share below divide by zero.
    if (bones.size() < 2) throw ScriptError("limb: it needs at least two bones");
    const float radius = part["radius"].isNil() ? 0.06f : static_cast<float>(part["radius"].asNumber());
    const float endRadius = part["endRadius"].isNil() ? radius : static_cast<float>(part["endRadius"].asNumber());
    std::vector<glm::vec3> joints;
    std::vector<TubeRing> keys;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // The fourth column of a bone's matrix is its translation, which is where the joint stands
        // at rest.
        joints.push_back(glm::vec3(rest[static_cast<std::size_t>(bones[i])][3]));
        // The radius changes evenly by joint number, not by distance: from 0.08 to 0.04 over three
        // bones it is 0.08, 0.06 and 0.04, however long the stretches are.
        const float share = static_cast<float>(i) / static_cast<float>(bones.size() - 1);
        keys.push_back({joints.back(), glm::vec2(radius + (endRadius - radius) * share), palette::white});
    }
    Mesh mesh;
    TubeStyle style;
    style.sides = kLimbSides;
    buildTube(mesh, smoothRings(keys, kLimbSteps), style);
    std::vector<SkinWeights> weights;
    weights.reserve(mesh.vertices.size());
    for (const glm::vec3& p : mesh.vertices) {
        // Smoothing adds rings between the joints, so a vertex no longer tells which bones it came
        // from; its nearest stretch is looked up instead.
        const auto [stretch, s] = alongPath(joints, p);
        // The bone at the start of a stretch holds it. The last entry in the list therefore only
        // marks where the tube ends and is given no weight.
        const int own = bones[stretch];
        // The blend grows from 0 at the edge of the reach to 0.5 at the joint: at s = 0.825 it is
        // 0.5 * 0.175 / 0.35 = 0.25. Coming from the other side it is 0.5 at s = 0 too, so the two
        // stretches meet with the same mix and the skin does not tear.
        SkinWeights w = SkinWeights::one(own);
        // Near the far joint the skin goes half-way with the next bone, near the near joint with the one before, so
        // that a bent joint stays round.
        if (s > 1 - kBendReach && stretch + 2 < bones.size())
            w = SkinWeights::two(own, bones[stretch + 1], 0.5f * (s - (1 - kBendReach)) / kBendReach);
        else if (s < kBendReach && stretch > 0)
            w = SkinWeights::two(own, bones[stretch - 1], 0.5f * (kBendReach - s) / kBendReach);
        weights.push_back(w);
    }
    append(f.skin, mesh, weights, colorOf(part["color"]));
}
} // namespace

// The first clip of a name wins. The pointer goes into `clips`, so it holds only as long as that
// list is left unchanged.
const SkeletonClip* FigureData::clip(std::string_view name) const {
    for (const SkeletonClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

FigureData figureFrom(const Value& table) {
    FigureData f;
    for (const Value& b : listOf(table["bones"])) {
        const std::string& parent = textOf(b["parent"]);
        // The parent is looked up among the bones added so far, so a table must list a parent
        // before its children. No parent gives -1, a root.
        f.skeleton.add(textOf(b["name"]), parent.empty() ? -1 : boneNamed(f.skeleton, parent, "bone"),
                       poseOf(b, glm::vec3(0)));
    }
    std::vector<glm::mat4> rest;
    const std::vector<BonePose> restPose = f.skeleton.restPose();
    // Needs the whole skeleton, and has to come before the parts, which are placed by these
    // matrices.
    f.skeleton.worldMatrices(restPose, rest);
    for (const Value& part : listOf(table["parts"])) {
        const std::string& kind = textOf(part["kind"]);
        if (kind == "ball") addBall(f, part, rest);
        else if (kind == "limb") addLimb(f, part, rest);
        else throw ScriptError("figure part: no kind \"" + kind + "\" (ball or limb)");
    }
    for (const Value& c : listOf(table["clips"])) {
        SkeletonClip clip;
        clip.name = textOf(c["name"]);
        clip.length = c["length"].isNil() ? 1 : static_cast<float>(c["length"].asNumber());
        for (const Value& k : listOf(c["keys"])) {
            const int bone = boneNamed(f.skeleton, textOf(k["bone"]), ("clip " + clip.name).c_str());
            // Keys of one bone may be scattered through the list; they are gathered into a single
            // track for that bone within the clip.
            auto track = std::find_if(clip.tracks.begin(), clip.tracks.end(),
                                      [&](const BoneTrack& t) { return t.bone == bone; });
            if (track == clip.tracks.end()) track = clip.tracks.insert(clip.tracks.end(), BoneTrack{bone, {}});
            track->keys.push_back({k["time"].isNil() ? 0 : static_cast<float>(k["time"].asNumber()),
                                   poseOf(k, glm::vec3(0))});
        }
        // Keys may be written in any order. The sort is stable, so two keys at the same time keep
        // the order of the table.
        for (BoneTrack& t : clip.tracks)
            std::stable_sort(t.keys.begin(), t.keys.end(),
                             [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
        f.clips.push_back(std::move(clip));
    }
    return f;
}

// ---- the player ----

bool SkeletonPlayer::setAnimation(int track, const std::string& clip, bool loop) {
    // Checked before anything is touched, so a refused call leaves the track playing as it was.
    if (track < 0 || !figure_ || !figure_->clip(clip)) return false;
    // Tracks skipped over are made empty: setting track 2 first also creates 0 and 1, which have
    // no clip and are passed by.
    if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
    tracks_[static_cast<std::size_t>(track)] = {clip, loop, 0, false};
    return true;
}

void SkeletonPlayer::clearTrack(int track) {
    // Emptied rather than erased, so that the tracks above keep their numbers.
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size()) tracks_[static_cast<std::size_t>(track)] = {};
}

// A clip that has ended is still named here, since its track goes on holding the last pose.
std::string SkeletonPlayer::current(int track) const {
    return track >= 0 && static_cast<std::size_t>(track) < tracks_.size() ? tracks_[static_cast<std::size_t>(track)].clip
                                                                          : std::string();
}

// The time of a looping clip is not wrapped: 2.5 seconds into a one-second clip reads 2.5.
float SkeletonPlayer::trackTime(int track) const {
    return track >= 0 && static_cast<std::size_t>(track) < tracks_.size() ? tracks_[static_cast<std::size_t>(track)].time
                                                                          : 0;
}

void SkeletonPlayer::advance(const FigureData& figure, float seconds) {
    // Names are copied because a handler may set or clear tracks, which can move or empty the
    // strings they came from.
    std::vector<std::string> ended;
    for (Track& t : tracks_) {
        if (t.clip.empty() || t.done) continue;
        const SkeletonClip* clip = figure.clip(t.clip);
        if (!clip) continue;
        t.time += seconds;
        // Time stops exactly at the end: at 1.59 of 1.6 seconds, a step of 0.02 gives 1.6, not
        // 1.61. `done` then keeps the track from moving and from raising its end again.
        if (!t.loop && t.time >= clip->length) {
            t.time = clip->length;
            t.done = true;
            ended.push_back(t.clip);
        }
    }
    // After every track has moved, so a handler that starts another clip sees them all where they are.
    for (const std::string& name : ended) onComplete(name);
}

void SkeletonPlayer::pose(const FigureData& figure, std::vector<BonePose>& local) const {
    // Begins from the rest pose each time, so the clips' offsets do not pile up from frame to
    // frame.
    local = figure.skeleton.restPose();
    for (const Track& t : tracks_)
        if (const SkeletonClip* clip = t.clip.empty() ? nullptr : figure.clip(t.clip))
            clip->apply(figure.skeleton, t.time, t.loop, local);
}

// ---- the rig ----

void FigureRig::load(const Value& table) {
    // A table with an error throws before the assignment, so the figure loaded earlier stays in
    // place.
    data_ = std::make_shared<const FigureData>(figureFrom(table));
    // The player holds a plain pointer into `data_`, so it must be renewed whenever the data is
    // replaced. The tracks are cleared with it, as their names belong to the former figure.
    player_.figure_ = data_.get();
    player_.tracks_.clear();
    data_->skeleton.worldMatrices(data_->skeleton.restPose(), rest_);
    // A step of no time fills the positions and normals, so there is something to draw before the
    // first frame.
    update(0);
}

// Only sets the track; the posed points follow at the next update.
bool FigureRig::setAnimation(int track, const std::string& clip, bool loop) {
    return player_.setAnimation(track, clip, loop);
}

void FigureRig::update(float seconds) {
    if (!data_) return;
    // Handlers of ended clips run in here, before posing, so a clip started by one already shows
    // in this same update.
    player_.advance(*data_, seconds);
    player_.pose(*data_, local_);
    data_->skeleton.worldMatrices(local_, now_);
    // The skin's points are stored at rest, so each bone's movement is taken from `rest_` to
    // `now_`, not from `now_` alone.
    skinMatrices(rest_, now_, skin_);
    skinPoints(data_->skin, skin_, positions_, normals_);
}

// An unknown bone gives the origin, which cannot be told from a bone that really stands there.
glm::vec3 FigureRig::bonePosition(std::string_view bone) const {
    if (!data_) return glm::vec3(0);
    const int i = data_->skeleton.find(bone);
    return i < 0 || static_cast<std::size_t>(i) >= now_.size() ? glm::vec3(0)
                                                               : glm::vec3(now_[static_cast<std::size_t>(i)][3]);
}

// ---- what both kinds share ----

bool FigureHolder::setAnimation(int track, const std::string& clip, bool loop) {
    const bool found = rig_.setAnimation(track, clip, loop);
    poseChanged();
    return found;
}

void FigureHolder::loadFigure() {
    rig_.load(figure);
    // Has to follow the load, which clears the tracks and brings the clips this name is looked up
    // in. An unknown name leaves the rest pose.
    if (!startClip.empty()) rig_.setAnimation(0, startClip, true);
}

void FigureHolder::advanceFigure() { rig_.update(Time::delta() * timeScale); }

// ---- in the world ----

void SkinnedFigure::describe(Type<SkinnedFigure>& type) { describeFigure(type); }

void SkinnedFigure::onCreated() {
    loadFigure();
    // A renderer already on the node keeps its own `lit` setting; only one made here is switched
    // to lit.
    MeshRenderer* renderer = node().get<MeshRenderer>();
    if (!renderer) {
        renderer = &node().add<MeshRenderer>();
        renderer->lit = true;
    }
    mesh_ = std::make_shared<Mesh>();
    // Colours, triangles and texture coordinates do not change with the pose, so they are copied
    // once; `fillMesh` renews only positions and normals.
    const SkinnedMesh& skin = rig_.data()->skin;
    mesh_->colors = skin.colors;
    mesh_->triangles = skin.triangles;
    mesh_->uv.assign(skin.positions.size(), glm::vec2(0));
    renderer->mesh = mesh_;
    fillMesh();
}

void SkinnedFigure::onFrame() {
    advanceFigure();
    fillMesh();
}

void SkinnedFigure::fillMesh() {
    if (!mesh_) return;
    mesh_->vertices = rig_.positions();
    mesh_->normals = rig_.normals();
    mesh_->changed();
}

// ---- on a canvas ----

void SkinnedFigureGraphic::describe(Type<SkinnedFigureGraphic>& type) {
    describeFigure(type);
    type.field("pixelsPerUnit", &SkinnedFigureGraphic::pixelsPerUnit);
}

void SkinnedFigureGraphic::onCreated() {
    raycastTarget = false;
    loadFigure();
}

void SkinnedFigureGraphic::onFrame() {
    advanceFigure();
    // `populate` draws from the posed points, so it has to be asked for again after each update.
    setVerticesDirty();
}

void SkinnedFigureGraphic::populate(MeshData& out) {
    out.clear();
    const FigureData* data = rig_.data();
    if (!data) return;
    const std::vector<glm::vec3>& p = rig_.positions();
    const std::vector<glm::vec3>& n = rig_.normals();
    const Rect r = rectTransform().rect();
    // The pivot is a share of the rectangle: with x = -50, width 100 and pivot 0.5 the figure's
    // origin lands at 0.
    const glm::vec2 origin{r.x + r.width * rectTransform().pivot().x, r.y + r.height * rectTransform().pivot().y};
    // This is the way the light travels, so shading negates it again to compare normals with the
    // direction towards the light.
    const glm::vec3 light = glm::normalize(-kCanvasLight);
    const Color tint = drawColor();
    // Plain colour: every point samples the atlas's white block, which is what a graphic without a texture draws with.
    const glm::vec2 white = Atlas::shared().whiteUv();
    out.vertices.reserve(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Runs from 0.55 for a point turned away to 1 for one facing the light; a dot product of
        // 0.5 gives 0.55 + 0.45 * 0.5 = 0.775.
        const float lit = kCanvasAmbient + (1 - kCanvasAmbient) * std::max(0.0f, glm::dot(n[i], -light));
        const Color c = data->skin.colors[i];
        out.vertices.push_back({{origin.x + p[i].x * pixelsPerUnit, origin.y + p[i].y * pixelsPerUnit, 0},
                                packColor({c.r * lit * tint.r, c.g * lit * tint.g, c.b * lit * tint.b, c.a * tint.a}),
                                white});
    }
    // Flat on the canvas there is no depth test: faces turned away are left out and the rest drawn far to near
    // (the viewer looks along +z).
    const std::vector<std::uint32_t>& tris = data->skin.triangles;
    // Pairs a triangle's depth with its first index in `tris`, so sorting moves small pairs and
    // leaves the triangles alone.
    std::vector<std::pair<float, std::uint32_t>> order;
    order.reserve(tris.size() / 3);
    for (std::uint32_t t = 0; t + 2 < tris.size(); t += 3) {
        const glm::vec3 &a = p[tris[t]], &b = p[tris[t + 1]], &c = p[tris[t + 2]];
        // The sum of the corner normals stands for the face's direction; only the sign of z
        // matters, so it is not divided by three.
        const glm::vec3 facing = n[tris[t]] + n[tris[t + 1]] + n[tris[t + 2]];
        if (facing.z > 0) continue;
        order.emplace_back(a.z + b.z + c.z, t);
    }
    // Larger z is farther away and must come first, or far faces would cover near ones: a sum of
    // 0.9 is drawn before one of -0.3.
    std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    out.indices.reserve(order.size() * 3);
    for (const auto& [depth, t] : order) out.addTriangle(tris[t], tris[t + 1], tris[t + 2]);
}

} // namespace pellomar
