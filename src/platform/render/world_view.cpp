/*
 * Sizes a render texture to a raw image's rectangle, makes a camera draw into it and shows it in
 * the image, then converts points between the screen and the camera's pixels. fitPicture does the
 * linking, from show and again on each frame hook, so a changed rectangle or scale needs no call.
 * The conversions rest on screenRect and scale, while the static lookups search the enabled views
 * that onEnabled and onDisabled list.
 */
#include "platform/render/world_view.h"

#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pellomar {

namespace {
constexpr int kMaxSide = 2048;
constexpr int kMinSide = 16;

std::vector<WorldView*>& liveViews() {
    static std::vector<WorldView*> views;
    return views;
}
} // namespace

void WorldView::describe(Type<WorldView>& type) {
    type.field("camera", &WorldView::camera).field("pictureScale", &WorldView::pictureScale);
}

void WorldView::onEnabled() {
    liveViews().push_back(this);
    image_ = node().get<RawImage>();
    if (camera) show(camera.get());
}

void WorldView::onDisabled() { std::erase(liveViews(), this); }

void WorldView::onDestroyed() {
    // The target is cleared only while it is still this view's picture; one set by other code
    // stays.
    if (camera && camera->targetTexture == picture_) camera->targetTexture = nullptr;
    if (image_) image_->setTexture(nullptr);
}

void WorldView::show(Camera* c) {
    if (camera && camera.get() != c && camera->targetTexture == picture_) camera->targetTexture = nullptr;
    camera = c;
    if (!c) {
        if (image_) image_->setTexture(nullptr);
        return;
    }
    fitPicture();
}

void WorldView::onFrame() { fitPicture(); }

void WorldView::fitPicture() {
    if (!camera || !image_) return;
    const RectTransform* rect = RectTransform::of(node());
    const glm::vec2 size = rect ? rect->rect().size() : glm::vec2{512, 512};
    // A side of 100 at scale 1.5 gives 150; 4 gives 6, raised to 16; 2000 gives 3000, cut to 2048.
    // Each side is clamped alone, so the picture's proportions can differ from the rectangle's.
    const int w = std::clamp(static_cast<int>(std::lround(size.x * pictureScale)), kMinSide, kMaxSide);
    const int h = std::clamp(static_cast<int>(std::lround(size.y * pictureScale)), kMinSide, kMaxSide);
    if (!picture_ || picture_->width() != w || picture_->height() != h)
        picture_ = std::make_shared<RenderTexture>(w, h);
    if (camera->targetTexture != picture_) camera->targetTexture = picture_;
    if (image_->texture() != picture_.get()) image_->setTexture(picture_);
}

Rect WorldView::screenRect() const { return screenRectOf(node()); }

glm::vec2 WorldView::scale() const {
    const Rect r = screenRect();
    if (!camera || r.width <= 0 || r.height <= 0) return {1, 1};
    const glm::vec2 target = camera->targetSize();
    return {target.x / r.width, target.y / r.height};
}

std::optional<glm::vec2> WorldView::toCamera(glm::vec2 screen) const {
    const Rect r = screenRect();
    if (!camera || r.width <= 0 || r.height <= 0 || !r.contains(screen)) return std::nullopt;
    // With the rectangle's left edge at 100 and a scale of 1.5, screen x 180 becomes pixel 120.
    return (screen - r.min()) * scale();
}

glm::vec2 WorldView::toScreen(glm::vec2 cameraPixel) const { return screenRect().min() + cameraPixel / scale(); }

std::optional<Ray> WorldView::rayAt(glm::vec2 screen) const {
    auto at = toCamera(screen);
    if (!at) return std::nullopt;
    return camera->screenPointToRay(*at);
}

std::optional<glm::vec2> WorldView::screenOf(glm::vec3 world) const {
    if (!camera) return std::nullopt;
    const glm::vec3 p = camera->worldToScreenPoint(world);
    // Written as a negation so that a NaN depth is turned away along with zero and negative ones.
    if (!(p.z > 0)) return std::nullopt;
    return toScreen(glm::vec2(p));
}

glm::vec3 WorldView::worldDelta(glm::vec3 anchor, glm::vec2 screenDelta) const {
    if (!camera) return glm::vec3(0);
    const glm::vec3 at = camera->worldToScreenPoint(anchor);
    const glm::vec2 moved = glm::vec2(at) + screenDelta * scale();
    // Both points are taken back to the world at the anchor's depth, so their difference holds no
    // move in depth.
    return camera->screenToWorldPoint({moved, at.z}) - camera->screenToWorldPoint(at);
}

WorldView* WorldView::showing(int layer) {
    for (WorldView* v : liveViews())
        if (v->camera && v->camera->isActiveAndEnabled() && v->camera->sees(layer)) return v;
    return nullptr;
}

WorldView* WorldView::of(const Camera& c) {
    for (WorldView* v : liveViews())
        if (v->camera.get() == &c) return v;
    return nullptr;
}

} // namespace pellomar
