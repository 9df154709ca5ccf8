// The picture of a video player inside a UI rectangle: fitted, cropped or stretched, and rebound at any time.
#pragma once

#include "platform/render/graphic.h"
#include "platform/video/media_player.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace pellomar {

enum class ScaleMode { StretchToFill, ScaleToFit, ScaleAndCrop };

class VideoDisplay : public Graphic {
public:
    static void describe(Type<VideoDisplay>& type);

    MediaPlayer* player() const { return player_.get(); }
    void setPlayer(MediaPlayer* player);

    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode);
    /// The part of the frame shown (x, y, width, height in 0..1, from the bottom left).
    glm::vec4 uvRect() const { return uvRect_; }
    void setUvRect(glm::vec4 uv);

    /// The frame to draw now, or null.
    const VideoFrame* frame() const;
    /// The texture the frames are copied into (null before the first).
    Texture* mainTexture() const override { return texture_.get(); }
    glm::vec2 preferredSize() override;

    /// Where the picture lands in a rectangle of `area` (offset of its lower-left corner from the rectangle's, and
    /// size) and the part of the frame it shows.
    struct Placement {
        glm::vec2 offset{0, 0};
        glm::vec2 size{0, 0};
        glm::vec4 uv{0, 0, 1, 1};
    };
    Placement place(glm::vec2 area) const;

protected:
    void onFrame() override;
    void populate(MeshData& out) override;

private:
    Ref<MediaPlayer> playerRef() const { return player_; }
    void setPlayerRef(Ref<MediaPlayer> player) { setPlayer(player.get()); }

    Ref<MediaPlayer> player_;
    ScaleMode scaleMode_ = ScaleMode::ScaleToFit;
    glm::vec4 uvRect_{0, 0, 1, 1};
    std::shared_ptr<Texture> texture_;
    FrameToRgba toRgba_;
    std::uint64_t copied_ = 0;
    const VideoPlayer* copiedFrom_ = nullptr;
};

/// The placement rule on its own: a picture of `picture` pixels in an area, by scale mode.
VideoDisplay::Placement placePicture(glm::vec2 picture, glm::vec2 area, ScaleMode mode, glm::vec4 uvRect);

} // namespace pellomar
