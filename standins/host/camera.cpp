#include "standins/host/camera.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/render/external_texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/video/video_files.h"
#include "standins/host/standin_host.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace pellomar::standin {

// ---- the test card ----

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// The kit's colours, as bars across the top of the card.
constexpr std::array<Rgb, 7> kBars = {{{0xFF, 0xF6, 0xE5},
                                       {0x7C, 0xC8, 0xF2},
                                       {0x7B, 0xD3, 0x89},
                                       {0xFF, 0xC8, 0x45},
                                       {0xFF, 0x7A, 0x6B},
                                       {0x9B, 0x7E, 0xDE},
                                       {0x3B, 0x33, 0x55}}};

class Canvas {
public:
    /// A `mirrored` canvas draws everything turned left for right.
    Canvas(std::vector<std::uint8_t>& rgba, int width, int height, bool mirrored = false)
        : px_(rgba), w_(width), h_(height), mirrored_(mirrored) {}

    /// A rectangle, (x, y) its top left in card pixels (top row 0).
    void rect(int x, int y, int width, int height, Rgb c) {
        if (mirrored_) x = w_ - x - width;
        const int x0 = std::clamp(x, 0, w_), x1 = std::clamp(x + width, 0, w_);
        const int y0 = std::clamp(y, 0, h_), y1 = std::clamp(y + height, 0, h_);
        if (x0 >= x1 || y0 >= y1) return;
        // One row drawn, the others copied from it whole.
        const std::uint8_t* first = line(y0) + x0 * 4;
        span(line(y0) + x0 * 4, x1 - x0, c);
        for (int row = y0 + 1; row < y1; ++row)
            std::memcpy(line(row) + x0 * 4, first, static_cast<std::size_t>(x1 - x0) * 4);
    }
    void disc(int cx, int cy, int radius, Rgb c) {
        if (mirrored_) cx = w_ - 1 - cx;
        for (int row = std::max(0, cy - radius); row < std::min(h_, cy + radius + 1); ++row) {
            const int dy = row - cy;
            const int half = static_cast<int>(std::sqrt(std::max(0, radius * radius - dy * dy)));
            const int x0 = std::max(0, cx - half), x1 = std::min(w_, cx + half + 1);
            span(line(row) + x0 * 4, x1 - x0, c);
        }
    }
    /// A digit of seven segments, `size` pixels high.
    void digit(int x, int y, int size, int value, Rgb c) {
        static constexpr std::array<std::uint8_t, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                                   0x6D, 0x7D, 0x07, 0x7F, 0x6F};
        const int t = std::max(2, size / 8), w = size / 2, half = size / 2;
        const std::uint8_t s = kSegments[static_cast<std::size_t>(std::clamp(value, 0, 9))];
        if (s & 0x01) rect(x, y, w, t, c);
        if (s & 0x02) rect(x + w - t, y, t, half, c);
        if (s & 0x04) rect(x + w - t, y + half, t, half, c);
        if (s & 0x08) rect(x, y + size - t, w, t, c);
        if (s & 0x10) rect(x, y + half, t, half, c);
        if (s & 0x20) rect(x, y, t, half, c);
        if (s & 0x40) rect(x, y + half - t / 2, w, t, c);
    }
    /// The width `text` draws `s` in at `size`.
    static int textWidth(int size, const std::string& s) {
        int w = 0;
        for (char ch : s) w += ch >= '0' && ch <= '9' ? size * 2 / 3 : size / 3;
        return w;
    }
    /// Digits and ':' of a text; returns the width drawn.
    int text(int x, int y, int size, const std::string& s, Rgb c) {
        int at = x;
        for (char ch : s) {
            if (ch >= '0' && ch <= '9') {
                digit(at, y, size, ch - '0', c);
                at += size * 2 / 3;
            } else if (ch == ':' || ch == '.') {
                const int t = std::max(2, size / 8);
                if (ch == ':') rect(at, y + size / 4, t, t, c);
                rect(at, y + size * 3 / 4 - t, t, t, c);
                at += size / 3;
            } else {
                at += size / 3;
            }
        }
        return at - x;
    }

private:
    std::uint8_t* line(int row) { return px_.data() + static_cast<std::size_t>(h_ - 1 - row) * w_ * 4; }
    /// `count` pixels from `p` on in one colour: the first set, then copied in doubling blocks, so that a camera's
    /// twenty-five full pictures a second stay cheap also in a build without optimisation.
    static void span(std::uint8_t* p, int count, Rgb c) {
        if (count <= 0) return;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
        for (int done = 1; done < count;) {
            const int n = std::min(done, count - done);
            std::memcpy(p + static_cast<std::size_t>(done) * 4, p, static_cast<std::size_t>(n) * 4);
            done += n;
        }
    }
    std::vector<std::uint8_t>& px_;
    int w_, h_;
    bool mirrored_;
};

} // namespace

namespace {
/// The card's still part (the room and the colour bars), drawn afresh for every picture, turned left for right when
/// `turned`: drawing it costs about what a copy of it would, and a kept copy would hold a whole picture for each size
/// and camera.
void drawStill(std::vector<std::uint8_t>& rgba, int width, int height, bool front, bool turned) {
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    Canvas card(rgba, width, height, turned);
    // Ground: a warm paper tone below, a sky tone above, as a room seen by the camera.
    const Rgb wall = front ? Rgb{0xFF, 0xF6, 0xE5} : Rgb{0xE8, 0xF4, 0xFB};
    const int barHeight = height / 10;
    card.rect(0, barHeight, width, height * 3 / 4 - barHeight, wall);
    card.rect(0, height * 3 / 4, width, height - height * 3 / 4, Rgb{0x7B, 0xD3, 0x89});
    for (std::size_t i = 0; i < kBars.size(); ++i) {
        const int x0 = static_cast<int>(width * i / kBars.size()),
                  x1 = static_cast<int>(width * (i + 1) / kBars.size());
        card.rect(x0, 0, x1 - x0, barHeight, kBars[i]);
    }
}
} // namespace

namespace {
/// A smiling child from the chest up, in the middle of the card: shirt, arms (one waving), face, hair, eyes, cheeks
/// and a smile, all of discs and rectangles. The front camera films a child in a coral shirt, the back one in berry.
void drawChild(Canvas& card, int width, int height, double seconds, bool front) {
    const Rgb skin{0xF6, 0xC9, 0xA0}, hair{0x4A, 0x34, 0x2A}, ink{0x3B, 0x33, 0x55}, cheek{0xFF, 0x9A, 0x8B};
    const Rgb shirt = front ? Rgb{0xFF, 0x7A, 0x6B} : Rgb{0x9B, 0x7E, 0xDE};
    const int r = height / 6; // the head's radius
    const int cx = width / 2 + static_cast<int>(r * 0.25 * std::sin(seconds * 1.3));
    const int cy = height * 11 / 20;
    // Shoulders and chest, down to the card's bottom edge.
    card.disc(cx, cy + r * 2, r * 3 / 2, shirt);
    card.rect(cx - r * 3 / 2, cy + r * 2, r * 3, height, shirt);
    // One arm down, one waving beside the head.
    card.rect(cx - r * 2, cy + r * 2, r / 2, height, shirt);
    const int wave = static_cast<int>(r * 0.35 * std::sin(seconds * 4));
    card.rect(cx + r * 3 / 2, cy - r / 2 + wave / 2, r / 2, r * 5 / 2, shirt);
    card.disc(cx + r * 7 / 4 + wave / 3, cy - r * 3 / 4 + wave / 2, r / 3, skin);
    // Neck, hair, face, and a fringe of curls over the brow.
    card.rect(cx - r / 4, cy + r * 3 / 4, r / 2, r, skin);
    card.disc(cx, cy - r / 5, r * 21 / 20, hair);
    card.disc(cx, cy + r / 12, r * 9 / 10, skin);
    for (int i = -2; i <= 2; ++i) card.disc(cx + i * r / 3, cy - r * 3 / 5 + std::abs(i) * r / 12, r / 4, hair);
    // Eyes with a glint, rosy cheeks and a smile of small discs along an arc.
    for (const int side : {-1, 1}) {
        card.disc(cx + side * r * 2 / 5, cy - r / 8, r / 8, ink);
        card.disc(cx + side * r * 2 / 5 + r / 20, cy - r / 6, r / 28 + 1, Rgb{0xFF, 0xFF, 0xFF});
        card.disc(cx + side * r * 3 / 5, cy + r / 4, r / 7, cheek);
    }
    for (int i = -5; i <= 5; ++i) {
        const double a = i / 5.0 * 0.9;
        card.disc(cx + static_cast<int>(std::sin(a) * r * 0.42), cy + r / 4 + static_cast<int>(std::cos(a) * r * 0.3),
                  std::max(1, r / 22), ink);
    }
}
} // namespace

namespace {
/// What moves on the card: a ball that travels to and fro, a square that rises and falls, and the child in front of
/// them, swaying a little and waving, so that a take shows someone at play.
void drawCardScene(Canvas& card, int width, int height, double seconds, bool front) {
    const int barHeight = height / 10;
    const double phase = seconds * 0.5;
    const int radius = height / 14;
    const int ballX = static_cast<int>(radius + (width - 2 * radius) * (0.5 + 0.5 * std::sin(phase * 2 * M_PI)));
    card.disc(ballX, height * 3 / 5, radius, Rgb{0xFF, 0x7A, 0x6B});
    const int side = height / 12;
    // It keeps well below the bars, so that a picture frame's edge never cuts a sliver of it.
    const int squareY =
        static_cast<int>(barHeight + 3 * side + (height / 3) * (0.5 + 0.5 * std::cos(phase * 3 * M_PI)));
    card.rect(width * 3 / 4, squareY, side, side, Rgb{0x9B, 0x7E, 0xDE});
    drawChild(card, width, height, seconds, front);
}

/// The clock (minutes, seconds, tenths) and the frame count after it, small and centred just under the bars: the
/// corners and the middle are where a screen puts its back button, its controls and its picture frames over the
/// film.
void drawCardReadout(std::vector<std::uint8_t>& rgba, int width, int height, double seconds, std::int64_t frame,
                     bool turned) {
    const int barHeight = height / 10;
    const auto tenths = static_cast<std::int64_t>(std::floor(std::max(0.0, seconds) * 10));
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                  static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
    const Rgb ink{0x3B, 0x33, 0x55};
    const int digits = height / 24;
    const std::string count = std::to_string(frame);
    const int gap = digits / 2;
    const int across = Canvas::textWidth(digits, clock) + gap + Canvas::textWidth(digits / 2, count);
    const int x = (width - across) / 2, y = barHeight + height / 60;
    Canvas words(rgba, width, height, turned);
    const int clockWidth = words.text(x, y, digits, clock, ink);
    words.text(x + clockWidth + gap, y + digits / 2, digits / 2, count, ink);
}
} // namespace

void drawTestCard(std::vector<std::uint8_t>& rgba, int width, int height, double seconds, std::int64_t frame,
                  bool front, Readout readout) {
    drawStill(rgba, width, height, front, false);
    Canvas card(rgba, width, height);
    drawCardScene(card, width, height, seconds, front);
    drawCardReadout(rgba, width, height, seconds, frame, readout == Readout::ForMirrorView);
}

void drawMirrorView(std::vector<std::uint8_t>& rgba, int width, int height, double seconds, std::int64_t frame,
                    bool front) {
    drawStill(rgba, width, height, front, true);
    Canvas turned(rgba, width, height, true);
    drawCardScene(turned, width, height, seconds, front);
    // Drawn as it reads, on a picture already turned.
    drawCardReadout(rgba, width, height, seconds, frame, false);
}

void mirrorPicture(std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return;
    auto* pixels = reinterpret_cast<std::array<std::uint8_t, 4>*>(rgba.data());
    for (int row = 0; row < height; ++row) std::reverse(pixels + row * width, pixels + (row + 1) * width);
}

// ---- the pictures a camera films ----

namespace {

/// One camera's film at one size: the card, or the given video looped.
class Feed {
public:
    Feed(const std::string& videoFile, int width, int height, bool front)
        : width_(width), height_(height), front_(front) {
        if (!videoFile.empty() && !video_.open(videoFile, width, height)) {
            logWarning("camera: {} cannot be played; the test card shows instead", videoFile);
        } else if (!videoFile.empty()) {
            useVideo_ = true;
        }
    }
    void setFront(bool front) { front_ = front; }

    /// The picture at `seconds` of this camera's clock, its readout drawn as `readout` says.
    void picture(std::vector<std::uint8_t>& rgba, double seconds, Readout readout = Readout::AsFilmed) {
        ++frames_;
        seconds_ = seconds;
        if (!useVideo_) {
            drawTestCard(rgba, width_, height_, seconds, frames_, front_, readout);
            return;
        }
        // The file's pictures in order, looping; the camera's clock only decides which is due.
        const double length = std::max(0.04, video_.facts().seconds);
        const double due = std::fmod(seconds, length);
        if (due + 1e-6 < lastTime_) {
            video_.rewind();
            lastTime_ = -1;
        }
        while (lastTime_ < due - 1e-6) {
            double t = 0;
            if (!video_.nextPicture(frame_, t)) {
                video_.rewind();
                lastTime_ = due;
                break;
            }
            lastTime_ = t;
        }
        if (frame_.empty()) drawTestCard(frame_, width_, height_, seconds, frames_, front_);
        rgba = frame_;
    }

    /// The last picture as the mirror view shows it: turned, with the card's readout reading right.
    void mirrorView(std::vector<std::uint8_t>& rgba) {
        if (useVideo_ && !frame_.empty()) {
            rgba = frame_;
            mirrorPicture(rgba, width_, height_);
        } else {
            drawMirrorView(rgba, width_, height_, seconds_, frames_, front_);
        }
    }

    /// Moves on to the picture at `seconds` of this camera's clock without making it, for `mirrorView` alone.
    void advance(double seconds) {
        if (useVideo_) {
            std::vector<std::uint8_t> unused;
            picture(unused, seconds);
            return;
        }
        ++frames_;
        seconds_ = seconds;
    }

private:
    int width_, height_;
    bool front_;
    double seconds_ = 0;
    bool useVideo_ = false;
    VideoReader video_;
    std::vector<std::uint8_t> frame_;
    double lastTime_ = -1;
    std::int64_t frames_ = 0;
};

/// A capture: pictures are encoded on a worker of their own, so that filming costs the frame only a copy.
class Capture {
public:
    Capture(std::string path, bool waitWhenFull)
        : writer_(std::move(path), SimulatedCamera::kPreviewWidth, SimulatedCamera::kPreviewHeight,
                  SimulatedCamera::kFps, waitWhenFull) {}

    const std::string& path() const { return writer_.path(); }
    std::int64_t pictures() const { return writer_.pictures(); }
    bool paused = false;
    /// Set on the worker once the file is complete and its notice went out.
    std::atomic<bool> complete{false};

    /// The picture for `frames` frames in a row.
    void add(std::vector<std::uint8_t> rgba, int frames) {
        writer_.add(std::move(rgba), SimulatedCamera::kPreviewWidth, SimulatedCamera::kPreviewHeight, frames);
    }
    /// A buffer to draw the next picture into (see `QueuedVideoWriter::spare`).
    std::vector<std::uint8_t> spare() { return writer_.spare(); }
    /// Encodes what is queued, adds the sound and completes the file, then runs `done` with the outcome on the
    /// worker.
    void finish(std::vector<float> sound, int rate, std::function<void(bool)> done) {
        writer_.finish(std::move(sound), rate, std::move(done));
    }

private:
    QueuedVideoWriter writer_;
};

struct WebCam {
    std::shared_ptr<Texture> texture;
    std::unique_ptr<Feed> feed;
    bool front = true;
    double started = 0, next = 0, step = 1.0 / 24;
};

} // namespace

struct SimulatedCamera::Impl {
    CameraSettings settings;
    bool present = true;
    long nextHandle = 7001;
    // The host's camera process.
    long handle = 0;
    std::shared_ptr<Texture> preview;
    std::unique_ptr<Feed> feed;
    bool front = true;
    bool running = false;
    double clock = 0, lastTick = -1, nextFrame = 0;
    std::vector<std::uint8_t> picture, mirrorView;
    Value proxy;
    std::unique_ptr<Capture> capture;
    /// Captures whose files are being completed; each is dropped on the main thread once its notice went out.
    std::vector<std::unique_ptr<Capture>> finishing;
    int finished = 0;
    // The engine's web cameras.
    std::vector<WebCam> webcams;
};

SimulatedCamera::SimulatedCamera(CameraSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    if (Engine::exists()) engine().addStep(Stage::Messages, bind(this, &SimulatedCamera::tick));
}

SimulatedCamera::~SimulatedCamera() {
    if (impl_->handle) withdrawExternalTexture(impl_->handle);
}

bool SimulatedCamera::handles(const std::string& method) {
    return method.rfind("videoProcess", 0) == 0 || method == "setFrameCallback" || method == "compoundVideos";
}

void SimulatedCamera::setPresent(bool present) { impl_->present = present; }
bool SimulatedCamera::present() const { return impl_->present; }
int SimulatedCamera::capturesFinished() const { return impl_->finished; }

namespace {
void callProxy(const Value& proxy, const char* method, ValueList args) {
    const Value& fn = proxy[method];
    if (fn.kind() != Value::Kind::Function || !fn.asFunction()) return;
    guard("camera notice", [&] { fn.asFunction()->invoke(args); });
}
std::string textAt(const ValueList& args, std::size_t i) {
    return i < args.size() && args[i].kind() == Value::Kind::Text ? args[i].asText() : std::string();
}
} // namespace

Value SimulatedCamera::call(StandinHost& host, const std::string& method, const ValueList& args) {
    Impl& m = *impl_;
    const bool headless = Engine::exists() && engine().headless();
    if (method == "videoProcessCreate") {
        if (!m.present) return Value(0);
        if (m.handle) return Value(m.handle);
        m.front = args.empty() || !args[0].isNumber() || args[0].asNumber() != 0;
        m.handle = m.nextHandle++;
        m.preview = std::make_shared<Texture>(kPreviewWidth, kPreviewHeight, Color{0, 0, 0, 1});
        m.feed = std::make_unique<Feed>(m.settings.videoFile, kPreviewWidth, kPreviewHeight, m.front);
        m.clock = 0;
        m.nextFrame = 0;
        m.running = false;
        publishExternalTexture(m.handle, m.preview);
        return Value(m.handle);
    }
    if (method == "setFrameCallback") {
        m.proxy = args.empty() ? Value() : args[0];
        return Value();
    }
    if (method == "compoundVideos") {
        // {"input_paths": [...], "output_path": "..."}: joined on a worker; the end comes as a message.
        const Value& request = args.empty() ? Value() : args[0];
        std::vector<std::string> inputs;
        if (request["input_paths"].kind() == Value::Kind::List)
            for (const Value& v : request["input_paths"].asList())
                if (v.kind() == Value::Kind::Text) inputs.push_back(v.asText());
        const std::string output =
            request["output_path"].kind() == Value::Kind::Text ? request["output_path"].asText() : std::string();
        if (Engine::exists()) engine().beginIo();
        std::thread([&host, inputs, output] {
            const bool ok = !output.empty() && !inputs.empty() && composeVideos(inputs, output);
            host.inject("NativeBridgeHelper", "onCompoundCallBack", ok ? "1" : "0");
            if (Engine::exists()) engine().endIo();
        }).detach();
        return Value();
    }
    if (!m.handle) return method == "videoProcessStart" ? Value(0) : Value();
    if (method == "videoProcessStart" || method == "videoProcessResume") {
        m.running = true;
        return Value(1);
    }
    if (method == "videoProcessStop") {
        m.running = false;
        return Value();
    }
    if (method == "videoProcessChangeCamera") {
        m.front = !m.front;
        if (m.feed) m.feed->setFront(m.front);
        return Value();
    }
    if (method == "videoProcessGetCurrentTime")
        return Value(static_cast<std::int64_t>(m.capture ? m.capture->pictures() * 1000 / kFps : 0));
    if (method == "videoProcessStartCaptureWithPath") {
        m.capture = std::make_unique<Capture>(textAt(args, 0), headless);
        return Value();
    }
    if (method == "videoProcessPauseCapture" || method == "videoProcessResumeCapture") {
        if (m.capture) m.capture->paused = method == "videoProcessPauseCapture";
        return Value();
    }
    if (method == "videoProcessEndCapture") {
        if (!m.capture) return Value();
        // The microphone's part: the audio engine has closed its record file before this call.
        auto sound = readWavMono(m.settings.soundFile);
        std::vector<float> samples = sound ? std::move(sound->first) : std::vector<float>{};
        const int rate = sound ? sound->second : 0;
        if (!sound) logWarning("camera: no sound for the capture ({} cannot be read)", m.settings.soundFile);
        Capture* capture = m.capture.get();
        m.finishing.push_back(std::move(m.capture));
        if (Engine::exists()) engine().beginIo();
        capture->finish(std::move(samples), rate, [proxy = m.proxy, capture](bool ok) {
            // The host's thread tells the proxy; the proxy hands the notice to the main thread itself.
            callProxy(proxy, "onRecordFinish", {Value(ok)});
            capture->complete = true;
            if (Engine::exists()) engine().endIo();
        });
        return Value();
    }
    if (method == "videoProcessClear") {
        withdrawExternalTexture(m.handle);
        m.handle = 0;
        m.running = false;
        m.preview.reset();
        m.feed.reset();
        // A capture that was never ended is given up; its file stays incomplete, as on a device.
        m.capture.reset();
        return Value();
    }
    // videoProcessUpdateFrame and whatever else the host takes without a result.
    return Value();
}

void SimulatedCamera::tick() {
    Impl& m = *impl_;
    m.finished += static_cast<int>(std::erase_if(m.finishing, [](const auto& c) { return c->complete.load(); }));
    const double now = Time::unscaledNow();
    const double step = m.lastTick < 0 ? 0 : std::max(0.0, now - m.lastTick);
    m.lastTick = now;
    if (m.handle && m.running && m.preview && m.feed) {
        m.clock += step;
        // At most a few pictures in one frame after a long stall; a camera does not catch up on the past.
        int shots = 0;
        while (m.clock + 1e-9 >= m.nextFrame && shots < 3) {
            m.nextFrame += 1.0 / kFps;
            ++shots;
        }
        if (m.clock > m.nextFrame + 1.0) m.nextFrame = m.clock;
        if (shots > 0) {
            // The picture as filmed is made only where it is shown (the back camera) or stored (a capture).
            const bool storing = m.capture && !m.capture->paused;
            if (m.front && storing) {
                // Stored and not shown: drawn into a buffer the capture gave back, and handed over whole.
                std::vector<std::uint8_t> shot = m.capture->spare();
                m.feed->picture(shot, m.clock);
                m.capture->add(std::move(shot), shots);
            } else if (!m.front) {
                m.feed->picture(m.picture, m.clock);
                if (storing) m.capture->add(m.picture, shots);
            } else {
                m.feed->advance(m.clock);
            }
            if (m.front) m.feed->mirrorView(m.mirrorView);
            // The preview takes the picture shown over, and gives its last one back to be drawn over next time.
            m.preview->swapPixels(kPreviewWidth, kPreviewHeight, m.front ? m.mirrorView : m.picture);
            callProxy(m.proxy, "onFrameAvailable", {});
        }
    }
    for (WebCam& cam : m.webcams) {
        if (now + 1e-9 < cam.next) continue;
        cam.next = std::max(cam.next + cam.step, now);
        cam.feed->picture(m.picture, now - cam.started, cam.front ? Readout::ForMirrorView : Readout::AsFilmed);
        cam.texture->setPixels(cam.texture->width(), cam.texture->height(), m.picture);
    }
}

std::vector<WebCamDevice> SimulatedCamera::devices() {
    if (!impl_->present) return {};
    return {{"Front Camera", true}, {"Back Camera", false}};
}

std::shared_ptr<Texture> SimulatedCamera::start(const std::string& device, int width, int height, int fps) {
    if (!impl_->present || width <= 0 || height <= 0) return nullptr;
    WebCam cam;
    cam.texture = std::make_shared<Texture>(width, height, Color{0, 0, 0, 1});
    cam.front = device != "Back Camera";
    cam.feed = std::make_unique<Feed>(impl_->settings.videoFile, width, height, cam.front);
    cam.started = Time::unscaledNow();
    cam.next = cam.started;
    cam.step = 1.0 / std::max(1, fps);
    auto texture = cam.texture;
    impl_->webcams.push_back(std::move(cam));
    return texture;
}

void SimulatedCamera::stop(const std::shared_ptr<Texture>& texture) {
    std::erase_if(impl_->webcams, [&](const WebCam& cam) { return cam.texture == texture; });
}

} // namespace pellomar::standin
