// The device's cameras, simulated: each one films a drawn test card (a waving child, moving shapes, a clock and a
// frame count), or a video file played in a loop when one is given. They serve twice: as the host's camera process (a
// preview texture of the camera and a capture to an MP4 file with the microphone's sound, pause and resume into one
// file) and as the engine's web camera.
// A front camera is seen as in a mirror and stored as filmed: the host's preview of it is its mirror view, while its
// captures are not turned; the app turns the engine's web camera where it shows it as a mirror. The card's readout
// reads right wherever a front camera is looked at (in its mirror view) and in what is stored.
#pragma once

#include "platform/base/callback.h"
#include "platform/script/value.h"
#include "platform/video/web_camera.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellomar::standin {

class StandinHost;

/// How the card's readout (its clock and frame count) is drawn: as filmed, reading right in what is stored, or
/// turned left for right, so that it reads right in the mirror view in which a front camera is shown.
enum class Readout { AsFilmed, ForMirrorView };

/// Draws the picture of the simulated camera at `seconds` of its clock, frame number `frame`, into `rgba` (bottom
/// row first, `width` × `height`). `front` mirrors nothing but changes the card's colours, so that a switch of
/// camera shows.
void drawTestCard(std::vector<std::uint8_t>& rgba, int width, int height, double seconds, std::int64_t frame,
                  bool front, Readout readout = Readout::AsFilmed);

/// The card as a front camera's mirror view shows it: `drawTestCard` with `Readout::ForMirrorView`, then turned by
/// `mirrorPicture`, but drawn turned at once.
void drawMirrorView(std::vector<std::uint8_t>& rgba, int width, int height, double seconds, std::int64_t frame,
                    bool front);

/// Turns a picture (`width` × `height`, four bytes a pixel) left for right, in place.
void mirrorPicture(std::vector<std::uint8_t>& rgba, int width, int height);

struct CameraSettings {
    /// A video file that the cameras film instead of the test card; empty: the card.
    std::string videoFile;
    /// The audio engine's record file, whose sound goes into each capture.
    std::string soundFile;
};

class SimulatedCamera final : public WebCamBackend, public Trackable {
public:
    static constexpr int kPreviewWidth = 1280, kPreviewHeight = 720, kFps = 25;

    explicit SimulatedCamera(CameraSettings settings);
    ~SimulatedCamera() override;

    /// Whether the host method is one of the camera's.
    static bool handles(const std::string& method);
    Value call(StandinHost& host, const std::string& method, const ValueList& args);

    /// The device has cameras (false: none at all).
    void setPresent(bool present);
    bool present() const;
    /// Captures finished so far, and the last one's file.
    int capturesFinished() const;

    // The engine's web camera.
    std::vector<WebCamDevice> devices() override;
    std::shared_ptr<Texture> start(const std::string& device, int width, int height, int fps) override;
    void stop(const std::shared_ptr<Texture>& texture) override;

    struct Impl;

private:
    void tick();
    std::unique_ptr<Impl> impl_;
};

} // namespace pellomar::standin
