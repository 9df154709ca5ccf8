// The window and what it shows: the design screen scaled into the window with its ratio kept (resizable, sharp on
// dense screens, turning between landscape and portrait), the frame's layout and drawing, pointer and key events,
// and read-back. Headless, there is no window: a picture is drawn, offscreen, only when one is asked for.
#pragma once

#include "platform/base/callback.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Engine;
class Texture;
class RenderTexture;
class Renderer;
struct DrawList;
struct PointerSample;
struct ShapeWatch;

struct DisplaySettings {
    bool headless = false;
    std::string title = "Pellomar";
    Orientation orientation = Orientation::Landscape;
    /// Window size in screen points; zero fits the design size to the desktop.
    glm::ivec2 windowSize{0, 0};
    /// Draws every frame, also those whose draw list matches the picture on screen, and reports a picture that
    /// changed all the same: a change that bypassed the draw list.
    bool checkStill = false;
};

class Display final : public Trackable {
public:
    /// Opens the window (or, headless, prepares offscreen drawing) and joins the engine's frame.
    Display(Engine& engine, DisplaySettings settings);
    ~Display() override;

    /// The display of this process, or null.
    static Display* current();
    /// Ends the window and its GL context for good, once no display is left: the GL driver's own threads end with
    /// them, before the process exits. Only the program's end calls it; a display made later opens a new window.
    static void closeSurface();

    /// False when there is no usable GPU; `error()` then says what to install.
    bool canDraw() const;
    /// Prepares drawing now when it is not yet (headless, the context is made on first need); false without a GPU.
    bool prepareDrawing() { return ensureGpu(); }
    const std::string& error() const { return error_; }

    /// Saves the next drawn frame as PNG.
    void requestScreenshot(std::string path);
    /// Draws the screen now and reads back a rectangle of it (design pixels, whole screen when empty); the picture
    /// has the window's pixel density.
    std::shared_ptr<Texture> capture(Rect screenRect = {});
    /// Lays out and draws every camera now, into its render texture or the screen; false without a GPU.
    bool render();
    /// Copies what a camera drew into a render texture to its CPU pixels.
    void readBack(RenderTexture& target);
    /// Hands the picture of drawn frames (the design screen at the window's pixel density, bottom row first) to
    /// `sink`, at most `fps` times a second of app time, after the frame is drawn; headless, frames are drawn for
    /// it. One sink at a time; an empty one ends the feed.
    using FrameSink = Callback<void(const std::shared_ptr<Texture>& picture, double seconds)>;
    void setFrameSink(FrameSink sink, float fps);

    /// Design pixels (origin bottom left) of a window point (origin top left, in window points), and back.
    glm::vec2 windowToScreen(glm::vec2 window) const;
    glm::vec2 screenToWindow(glm::vec2 screen) const;
    /// The window's size in points and in pixels.
    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    void resize(glm::ivec2 size);
    void setOrientation(Orientation o);

    /// The last draw list, and its draw calls.
    const DrawList& lastDrawList() const;
    Renderer& renderer();

    /// Frames actually drawn, and frames in a window left undrawn because nothing on screen changed.
    long framesDrawn() const { return framesDrawn_; }
    long framesStill() const { return framesStill_; }
    /// When the last frame drawn in a window was handed to the screen, in seconds on the clock of `Time::sinceStart`
    /// (negative before the first).
    double lastShownAt() const { return lastShownAt_; }
    /// Frames whose picture changed though their draw list did not (only counted with `checkStill`).
    long unmarkedChanges() const { return unmarkedChanges_; }
    /// Grows each time what a frame draws over the watched region differs from the frame's before: a thing there
    /// moved, came, went, or took another colour, sprite or texture (but not a texture's new pixels: a video or a
    /// camera's preview plays on under a still count), so that whoever looks over the screen can skip a look while
    /// what matters to it stands still. One region is watched at a time, the last asked for; asking for another counts
    /// as a change. A window sums up each frame as it builds it; headless, asking starts walking each frame's scenes
    /// for it. Either way the watch ends once a frame passes without a question.
    long shapeChanges(const ShapeWatch& watch);

private:
    struct Impl;
    void inputStep();
    /// Hands a gesture's sample to the window as its own pointer event: the first finger as the mouse, the others as
    /// touches. Played gestures then meet the window's scale and turn, as a hand's do.
    void sendThroughWindow(const PointerSample& sample);
    void drawStep();
    void screenTurned();
    bool ensureGpu();
    static void openSurface(const DisplaySettings& settings);
    void drawNow();
    void present();
    void watchShapes();
    bool frameDue() const;
    void feedFrame(const std::shared_ptr<Texture>& picture);

    std::unique_ptr<Impl> impl_;
    std::string error_;
    long framesDrawn_ = 0;
    double lastShownAt_ = -1;
    double drawSeconds_ = 0; // in a window: drawing and presenting the frames drawn
    /// Once a second in a window: the wall clock, the process's CPU time and the frames drawn so far, so that the
    /// window can tell at its end what its last ten seconds cost.
    struct Sample {
        double wall, cpu;
        long drawn;
    };
    std::vector<Sample> samples_;
    void sample();
    long framesStill_ = 0;
    long unmarkedChanges_ = 0;
    long shapeChanges_ = 0;
    void noteShapes(std::uint64_t shapes);
    void endShapeWatchIfUnasked();
};

} // namespace pellomar
