/*
 * Shows a player's current frame as a textured quad. Each frame, onFrame() copies a new picture
 * into the texture, and populate() builds the quad from the texture's size by the rule in
 * placePicture(). Changes to the player, mode, shown part or picture size mark the mesh dirty; a
 * new picture of the same size just rewrites the pixels.
 */
#include "platform/video/video_display.h"

#include "platform/render/vertex.h"
#include "platform/script/type.h"

#include <cstring>

namespace pellomar {

void VideoDisplay::describe(Type<VideoDisplay>& type) {
    type.property("player", &VideoDisplay::playerRef, &VideoDisplay::setPlayerRef)
        .property("scaleMode", &VideoDisplay::scaleMode, &VideoDisplay::setScaleMode)
        .property("uvRect", &VideoDisplay::uvRect, &VideoDisplay::setUvRect);
}

void VideoDisplay::setPlayer(MediaPlayer* player) {
    if (player_.get() == player) return;
    player_ = player;
    // Forgets the last copy, so the new player's frame is taken even if its serial is the same.
    copied_ = 0;
    copiedFrom_ = nullptr;
    setVerticesDirty();
}

void VideoDisplay::setScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    setVerticesDirty();
}

void VideoDisplay::setUvRect(glm::vec4 uv) {
    uvRect_ = uv;
    setVerticesDirty();
}

const VideoFrame* VideoDisplay::frame() const { return player_ ? player_->player().frame() : nullptr; }

glm::vec2 VideoDisplay::preferredSize() {
    const VideoFrame* f = frame();
    // The size in pixels of the shown part: half the width of a 1920x1080 frame gives 960x1080.
    return f ? glm::vec2(f->width * uvRect_.z, f->height * uvRect_.w) : glm::vec2(0);
}

void VideoDisplay::onFrame() {
    const VideoFrame* f = frame();
    const VideoPlayer* from = player_ ? &player_->player() : nullptr;
    if (!f) {
        if (texture_) {
            // Without a texture populate() draws nothing, so the last picture does not linger.
            texture_.reset();
            setVerticesDirty();
        }
        return;
    }
    // The source is compared as well, since a serial alone need not tell two players apart.
    if (f->serial == copied_ && from == copiedFrom_) return;
    if (!texture_ || texture_->width() != f->width || texture_->height() != f->height) {
        texture_ = std::make_shared<Texture>(f->width, f->height);
        setVerticesDirty();
    }
    toRgba_.convert(*f, texture_->pixelsForWriting());
    copied_ = f->serial;
    copiedFrom_ = from;
}

VideoDisplay::Placement VideoDisplay::place(glm::vec2 area) const {
    const VideoFrame* f = frame();
    glm::vec2 picture = f ? glm::vec2(f->width, f->height) : area;
    return placePicture(picture, area, scaleMode_, uvRect_);
}

void VideoDisplay::populate(MeshData& out) {
    if (!texture_) return;
    Rect r = rectTransform().rect();
    // Written as a negation so that NaN is turned away too.
    if (!(r.width > 0) || !(r.height > 0)) return;
    Placement p = placePicture({texture_->width(), texture_->height()}, r.size(), scaleMode_, uvRect_);
    glm::vec2 min = r.min() + p.offset;
    out.addQuad(min, min + p.size, {p.uv.x, p.uv.y}, {p.uv.x + p.uv.z, p.uv.y + p.uv.w}, packColor(color_));
}

VideoDisplay::Placement placePicture(glm::vec2 picture, glm::vec2 area, ScaleMode mode, glm::vec4 uv) {
    VideoDisplay::Placement p;
    p.size = area;
    p.uv = uv;
    // Stretching keeps the defaults set above; an empty picture or area does too, which avoids a
    // division by zero.
    if (picture.x <= 0 || picture.y <= 0 || area.x <= 0 || area.y <= 0 || mode == ScaleMode::StretchToFill) return p;
    // The aspect of the part of the picture that is shown.
    const float shownAspect = (picture.x * uv.z) / (picture.y * uv.w);
    const float areaAspect = area.x / area.y;
    if (mode == ScaleMode::ScaleToFit) {
        // A 1920x1080 picture in a 400x400 area becomes 400x225, moved up by 87.5.
        p.size = shownAspect > areaAspect ? glm::vec2(area.x, area.x / shownAspect)
                                          : glm::vec2(area.y * shownAspect, area.y);
        p.offset = (area - p.size) * 0.5f;
    } else {
        // Fill the area and cut the overflow off both sides equally.
        if (shownAspect > areaAspect) {
            // The same picture cropped to 400x400 keeps 0.5625 of its width, starting at 0.21875.
            float keep = areaAspect / shownAspect;
            p.uv.x = uv.x + uv.z * (1 - keep) * 0.5f;
            p.uv.z = uv.z * keep;
        } else {
            float keep = shownAspect / areaAspect;
            p.uv.y = uv.y + uv.w * (1 - keep) * 0.5f;
            p.uv.w = uv.w * keep;
        }
    }
    return p;
}

} // namespace pellomar
