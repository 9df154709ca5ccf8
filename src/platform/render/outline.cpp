/*
 * Gives marked parts a coloured rim by emitting a second copy of their mesh, swollen and pushed
 * away from the camera. Enabled effects stand in one list for the whole program, and a marker
 * being enabled enters the set of each effect then listed. Joining and leaving end in refreshLine,
 * which shows or hides the child that draws the line and recolours the part. At draw time that
 * child finds marker, effect and camera anew through its parent.
 */
#include "platform/render/outline.h"

#include "platform/render/atlas.h"
#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>

namespace pellomar {

namespace {
constexpr const char* kLineNode = "Outline";
/// How far behind the part the line is pushed, in line widths: more than the line grows towards the camera.
constexpr float kPushBack = 3;

std::vector<OutlineEffect*>& effects() {
    static std::vector<OutlineEffect*> list;
    return list;
}

// The part's own mesh wins over those below it. A direct child with the line's name is passed
// over, so that the line is not taken for the shape it goes round.
MeshRenderer* shapeOf(const Node& part) {
    if (auto* m = part.get<MeshRenderer>()) return m;
    for (auto& child : part.children())
        if (child->name() != kLineNode)
            if (auto* m = child->getInChildren<MeshRenderer>()) return m;
    return nullptr;
}
} // namespace

void OutlineEffect::describe(Type<OutlineEffect>& type) {
    type.field("lineColor", &OutlineEffect::lineColor)
        .field("lineWidth", &OutlineEffect::lineWidth)
        .field("glow", &OutlineEffect::glow);
}

const std::vector<OutlineEffect*>& OutlineEffect::all() { return effects(); }

void OutlineEffect::onEnabled() { effects().push_back(this); }
void OutlineEffect::onDisabled() { std::erase(effects(), this); }

void OutlineEffect::AddOutline(OutlineMarker& marker) {
    outlines_.Add(&marker);
    marker.refreshLine();
}

void OutlineEffect::RemoveOutline(OutlineMarker& marker) {
    if (!outlines_.Contains(&marker)) return;
    outlines_.Remove(&marker);
    marker.refreshLine();
}

bool OutlineEffect::has(const OutlineMarker& marker) const { return outlines_.Contains(&marker); }

Camera* OutlineEffect::camera() const { return node().get<Camera>(); }

void OutlineMarker::describe(Type<OutlineMarker>&) {}

Node& OutlineMarker::lineNode() {
    if (Node* n = node().find(kLineNode)) return *n;
    Node& n = node().addChild(kLineNode);
    n.setLayer(node().layer());
    n.add<OutlineLine>();
    return n;
}

void OutlineMarker::onEnabled() {
    for (OutlineEffect* e : effects()) e->AddOutline(*this);
    refreshLine();
}

void OutlineMarker::onDisabled() {
    for (OutlineEffect* e : effects()) e->RemoveOutline(*this);
    refreshLine();
}

void OutlineMarker::refreshLine() {
    OutlineEffect* by = effect();
    // The child is made at the first outline, so a part that was never outlined carries no extra
    // node.
    if (Node* n = node().find(kLineNode)) n->setActive(by != nullptr);
    else if (by) lineNode().setActive(true);
    tint(by);
}

void OutlineMarker::tint(OutlineEffect* by) {
    MeshRenderer* shape = shapeOf(node());
    if (!shape) return;
    if (!by || by->glow <= 0) {
        if (ownColor_) {
            shape->color = *ownColor_;
            if (shape->mesh) shape->mesh->changed();
        }
        ownColor_.reset();
        return;
    }
    // The own colour is taken once per glow, since a refresh may come while the part is tinted:
    // from red 0 towards 1 at half strength gives 0.5, and blending again from that would give
    // 0.75.
    if (!ownColor_) ownColor_ = shape->color;
    const Color own = *ownColor_, line = by->lineColor;
    const float g = std::clamp(by->glow, 0.0f, 1.0f) * line.a;
    shape->color = {own.r + (line.r - own.r) * g, own.g + (line.g - own.g) * g, own.b + (line.b - own.b) * g, own.a};
    // The renderer builds its colours again only when the mesh changes.
    if (shape->mesh) shape->mesh->changed();
}

void OutlineMarker::onDestroyed() {
    for (OutlineEffect* e : effects()) e->RemoveOutline(*this);
}

OutlineEffect* OutlineMarker::effect() const {
    for (OutlineEffect* e : effects())
        if (e->has(*this)) return e;
    return nullptr;
}

void OutlineLine::describe(Type<OutlineLine>&) {}

void OutlineLine::draw(DrawSink& sink) {
    Node* part = node().parent();
    auto* marker = part ? part->get<OutlineMarker>() : nullptr;
    OutlineEffect* effect = marker && marker->isActiveAndEnabled() ? marker->effect() : nullptr;
    Camera* camera = effect ? effect->camera() : nullptr;
    MeshRenderer* shape = part ? shapeOf(*part) : nullptr;
    // Each missing link above leaves the next one null, so a camera here means that effect is set
    // too.
    if (!camera || !shape || !shape->mesh || effect->lineColor.a <= 0) return;
    const Mesh& mesh = *shape->mesh;
    const glm::mat4& world = shape->node().transform().localToWorld();
    // The inverse transpose keeps normals square to the surface under uneven scaling.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
    const glm::vec3 eye = camera->node().transform().position();
    const float width = effect->lineWidth;
    const std::uint32_t colour = packColor(effect->lineColor);
    const glm::vec2 white = Atlas::shared().whiteUv();
    built_.clear();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        glm::vec3 p = glm::vec3(world * glm::vec4(mesh.vertices[i], 1));
        // Normalizing after the transform makes the width hold in world units whatever the part's
        // scale; the tiny addend keeps a zero normal from dividing by zero.
        if (i < mesh.normals.size()) p += glm::normalize(normals * mesh.normals[i] + 1e-9f) * width;
        // Along the camera's ray the point stays where it shows, only further away.
        const glm::vec3 ray = p - eye;
        const float far = glm::length(ray);
        // A width of 0.025 moves the point 0.075 away; a point at the eye has no ray and stays.
        if (far > 0) p += ray / far * (width * kPushBack);
        built_.vertices.push_back(Vertex{p, colour, white});
    }
    for (std::uint32_t t : mesh.triangles)
        if (t < mesh.vertices.size()) built_.indices.push_back(t);
    built_.indices.resize(built_.indices.size() / 3 * 3);
    sink.emit(built_, glm::mat4(1), nullptr, sort());
}

} // namespace pellomar
