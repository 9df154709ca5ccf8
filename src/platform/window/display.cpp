#include "platform/window/display.h"

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/base/loop_rest.h"
#include "platform/base/main_queue.h"
#include "platform/base/thread_pool.h"
#include "platform/data/text.h"
#include "platform/device/profile.h"
#include "platform/input/input.h"
#include "platform/input/text_input.h"
#include "platform/render/gpu.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/idle.h"
#include "platform/scene/real_clock.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/window/display_loss.h"
#include "platform/window/scenario_devices.h"
#include "platform/window/systems.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>
#include <ranges>

namespace pellomar {

namespace {
Display* currentDisplay = nullptr;

constexpr const char* kInstallHint = "Pellomar draws with OpenGL ES 3 through EGL (Mesa works). Install it with: "
                                     "sudo apt-get install libgles2 libegl1 libgl1-mesa-dri libegl-mesa0";
constexpr const char* kNoScreenHint = "no window can be shown here (DISPLAY and WAYLAND_DISPLAY name no screen); "
                                      "--headless runs without one";

/// SDL falls back on a driver that draws nowhere when it reaches no screen: a window then opens that nobody sees.
/// Asked for by name (SDL_VIDEODRIVER), such a driver is what the user wants.
bool drawsNowhere(const char* driver) {
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || std::strstr(asked, driver) == nullptr;
}

std::string keyName(SDL_Keycode key) { return lowerAscii(SDL_GetKeyName(key)); }

/// The longest a resting loop waits in one call for the window's events.
constexpr int kRestSliceMs = 1000;
} // namespace

/// The window, its context and the device outlive each display: GL objects (the shared atlas's textures) stay valid
/// when a display is made again, as tests do. The program's end closes them (`Display::closeSurface`).
struct Surface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GpuDevice> gpu;
    bool headless = false;
    std::string error;
};
Surface& surface() {
    static Surface* s = new Surface();
    return *s;
}

namespace {
/// The GL driver that the context loaded stays mapped once the window is closed: what it still holds in its own
/// globals at that point stays reachable (and its frames readable) until the process ends.
void keepDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so") || name.find("/libgallium") != std::string_view::npos)
                if (void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
            return 0;
        },
        nullptr);
}
} // namespace

struct Display::Impl {
    Engine* engine = nullptr;
    DisplaySettings settings;
    std::unique_ptr<VisibleSystems> systems;
    SDL_Window* window = nullptr;
    GpuDevice* gpu = nullptr;
    Renderer renderer;
    DrawList list;
    const DrawList* last = &list; // the list last built
    /// What the window shows, so that a frame that would draw the same need not draw: the list it was drawn from,
    /// the framebuffer's size and where the screen sat in it.
    DrawList shown;
    bool showing = false;
    glm::ivec2 shownSize{0, 0};
    Rect shownViewport;
    std::shared_ptr<Texture> shownPixels; // with `checkStill`
    /// While someone asks whether what is drawn changed: what it watches, the last digest of it (none yet after a
    /// new question) and the frame last asked in.
    std::optional<ShapeWatch> shapeWatch;
    std::optional<std::uint64_t> lastShapes;
    std::int64_t watchedIn = -1;
    Rect viewport;                        // drawable pixels the design screen fills
    std::vector<std::string> screenshots;
    FrameSink frameSink;
    double frameStep = 0, nextFrame = 0;
    bool gpuTried = false;
    /// A window shrunk to fit the desk as it turned: its size before, and the size it was given.
    glm::ivec2 unshrunk{0, 0}, shrunkTo{0, 0};
    bool textInputOn = false;
    std::int64_t mouseTouch = -1;
    /// When the picture last changed or a touch, key or window event came.
    std::chrono::steady_clock::time_point lastChange = std::chrono::steady_clock::now();
    /// The window's own event that ends a rest when another thread hands work to the main thread.
    Uint32 wakeEvent = 0;
    /// Played gestures' events handed to the window and not read back yet.
    int gestureEventsInFlight = 0;

    /// The picture has stayed still a while, and nothing moves it or waits on the frames: no tween, no finger down,
    /// no microphone, no filming or screenshot, nothing queued for the main thread or on a worker. Work still in
    /// flight wakes the loop when it hands its answer over.
    bool mayRest() const {
        if (settings.headless || wakeEvent == 0 || settings.checkStill || !screenshots.empty() || frameSink.live())
            return false;
        if (std::chrono::steady_clock::now() - lastChange < kStillBeforeRest) return false;
        if (!engine->queue().empty() || !engine->messages().empty() || engine->pool().pending() > 0 ||
            tween::activeCount() > 0)
            return false;
        // A finger on the glass, or a gesture a scenario plays, is followed frame by frame.
        if (Input::touchCount() > 0 || PointerInjector::busy()) return false;
        // Sound plays on a thread of its own, music under a still picture too; a listening screen judges every frame.
        if (AudioSystem::exists() && AudioSystem::get().microphone().isRecording()) return false;
        return true;
    }
    static constexpr std::chrono::milliseconds kStillBeforeRest{500};

    /// How long a resting loop may sleep past its frame: nothing while a clip plays or a sound that ends or is fed
    /// plays, which the frames move on and collect, else until the engine's soonest timer.
    double idleFor() const {
        if (Animator::anyPlaying()) return 0;
        if (AudioSystem::exists() && AudioSystem::get().mixer().voicesTended() > 0) return 0;
        return pellomar::idleFor(*engine);
    }
};

Display* Display::current() { return currentDisplay; }

Display::Display(Engine& engine, DisplaySettings settings) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.engine = &engine;
    m.settings = settings;
    currentDisplay = this;
    Screen::setOrientation(settings.orientation);
    m.systems = std::make_unique<VisibleSystems>(engine);
    engine.addStep(Stage::Messages, bind(this, &Display::inputStep));
    engine.addStep(Stage::Draw, bind(this, &Display::drawStep));
    Screen::onResized().add(bind(this, &Display::screenTurned));
    setScenarioDevices(std::make_unique<ScreenDevices>());
    if (!settings.headless && !ensureGpu()) {
        // The log echoes to the terminal from the start, so this is said there once.
        logError("{}", error_);
        engine.quit(1);
    }
    if (!settings.headless) {
        m.wakeEvent = SDL_RegisterEvents(1);
        if (m.wakeEvent == static_cast<Uint32>(-1)) m.wakeEvent = 0;
        PointerInjector::sendThrough([this](const PointerSample& sample) { sendThroughWindow(sample); },
                                     [this] { return impl_->gestureEventsInFlight > 0; });
    }
    if (m.wakeEvent != 0) {
        // A resting loop waits for the window's events, so that a touch or a key ends the rest at once, and work
        // that another thread hands to the main thread sends one.
        loop_rest::setWaiter([](double seconds) {
            // Past a day is "until an event comes": nothing but an event can give the loop work then. The rest is
            // taken a second at a time: a display that goes away during it is noticed inside the wait, which then
            // spins on the dead connection until its time is up, and its loss ends the rest between two.
            const bool forEver = seconds > 86400;
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (!display_loss::happened()) {
                const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
                if (!forEver && left <= 0) return;
                const int ms = forEver ? kRestSliceMs : std::clamp(static_cast<int>(left * 1000), 1, kRestSliceMs);
                if (SDL_WaitEventTimeout(nullptr, ms) == 1) return;
            }
        });
        loop_rest::setWaker([type = m.wakeEvent] {
            // A wake goes through the display's own connection, which once gone would end the process.
            if (display_loss::happened()) return;
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        });
    }
}

namespace {
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

void Display::sample() {
    const double wall = wallSeconds();
    if (!samples_.empty() && wall - samples_.back().wall < 1) return;
    samples_.push_back({wall, processCpuSeconds(), framesDrawn_});
    // Eleven seconds are enough to look ten back.
    if (samples_.size() > 12) samples_.erase(samples_.begin());
}

Display::~Display() {
    if (impl_->wakeEvent != 0) {
        loop_rest::set(false);
        loop_rest::setWaker({});
        loop_rest::setWaiter({});
    }
    if (!impl_->settings.headless) {
        PointerInjector::sendThrough({}, {});
        logInfo("frames: {} drawn ({:.2f} ms each to draw and present), {} left as they were", framesDrawn_,
                framesDrawn_ > 0 ? drawSeconds_ * 1000 / framesDrawn_ : 0.0, framesStill_);
        // Counting walks every pixel drawn, so only a window that checks its drawing counts.
        if (impl_->showing && impl_->settings.checkStill)
            logInfo("the last frame drawn shaded {:.3f} times the screen's pixels",
                    impl_->shown.shadedPixels() / (double(Screen::width()) * Screen::height()));
        const double wall = wallSeconds();
        // The newest sample at least about ten seconds old: a resting loop takes them further apart, and one that
        // sleeps through a still screen takes none until it wakes.
        for (auto it = samples_.rbegin(); it != samples_.rend(); ++it)
            if (const Sample& s = *it; wall - s.wall >= 8.5) {
                logInfo("the last {:.1f} s: {} frames drawn, {:.3f} of a core", wall - s.wall, framesDrawn_ - s.drawn,
                        (processCpuSeconds() - s.cpu) / (wall - s.wall));
                break;
            }
    }
    if (currentDisplay == this) {
        currentDisplay = nullptr;
        setScenarioDevices(nullptr);
    }
}

void Display::closeSurface() {
    Surface& s = surface();
    // The device's GL objects go while their context is still current.
    s.gpu.reset();
    if (s.context) {
        SDL_GL_MakeCurrent(s.window, nullptr);
        SDL_GL_DeleteContext(s.context);
    }
    // A window whose display has gone went with it; taking it down would wait for the display's answer for ever.
    if (!display_loss::happened()) {
        if (s.window) SDL_DestroyWindow(s.window);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    s = Surface();
}

bool Display::canDraw() const { return impl_->gpu != nullptr; }

bool Display::ensureGpu() {
    Impl& m = *impl_;
    if (m.gpu) return true;
    if (m.gpuTried) return false;
    m.gpuTried = true;
    Surface& s = surface();
    if (!s.gpu && s.error.empty()) openSurface(m.settings);
    if (!s.gpu) {
        error_ = s.error;
        return false;
    }
    m.window = s.window;
    m.gpu = s.gpu.get();
    m.renderer.setDepthBits(m.gpu->depthBits());
    resize(windowSize());
    if (!m.settings.headless) {
        const glm::ivec2 pixels = drawableSize();
        logInfo("window of {}x{} pixels", pixels.x, pixels.y);
    }
    return true;
}

void Display::openSurface(const DisplaySettings& settings) {
    Surface& s = surface();
    if (settings.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        s.error = fmt::format("No display: {}. {}", SDL_GetError(), kInstallHint);
        return;
    }
    if (!settings.headless && drawsNowhere(SDL_GetCurrentVideoDriver())) {
        s.error = fmt::format("No display: {}.", kNoScreenHint);
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Opaque pictures are drawn nearest first and what they cover is skipped by its depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    glm::ivec2 size = settings.windowSize;
    const glm::ivec2 design{Screen::width(), Screen::height()};
    // Offscreen, one square surface holds either orientation; the screen sits at its lower left corner.
    if (settings.headless) size = {Screen::kDesignLong, Screen::kDesignLong};
    else if (size.x <= 0 || size.y <= 0) {
        SDL_Rect desk{0, 0, design.x, design.y};
        if (SDL_GetDisplayUsableBounds(0, &desk) != 0) desk = SDL_Rect{0, 0, design.x, design.y};
        const float fit = std::min(0.9f * desk.w / design.x, 0.9f * desk.h / design.y);
        const float scale = std::min(fit, 1.0f);
        size = {static_cast<int>(design.x * scale), static_cast<int>(design.y * scale)};
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!settings.headless) flags |= SDL_WINDOW_RESIZABLE;
    s.window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!s.window) {
        s.error = fmt::format("Cannot open a window: {}. {}", SDL_GetError(), kInstallHint);
        return;
    }
    if (!settings.headless) display_loss::watch(s.window);
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        s.error = fmt::format("No usable OpenGL ES 3: {}. {}", SDL_GetError(), kInstallHint);
        return;
    }
    keepDriverLoaded();
    SDL_GL_SetSwapInterval(settings.headless ? 0 : 1);
    std::string reason;
    s.gpu = GpuDevice::create(reason);
    if (!s.gpu) s.error = fmt::format("No usable OpenGL ES 3: {}. {}", reason, kInstallHint);
    s.headless = settings.headless;
}

glm::ivec2 Display::windowSize() const {
    if (!impl_->window) return {Screen::width(), Screen::height()};
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

glm::ivec2 Display::drawableSize() const {
    if (!impl_->window) return {Screen::width(), Screen::height()};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

void Display::resize(glm::ivec2 size) {
    Impl& m = *impl_;
    if (m.settings.headless) {
        m.viewport = Rect{0, 0, float(Screen::width()), float(Screen::height())};
        Screen::setPixelScale(1);
        return;
    }
    if (m.window && size != windowSize() && size.x > 0 && size.y > 0) SDL_SetWindowSize(m.window, size.x, size.y);
    const glm::ivec2 d = drawableSize();
    const float scale = std::min(float(d.x) / Screen::width(), float(d.y) / Screen::height());
    const float w = Screen::width() * scale, h = Screen::height() * scale;
    m.viewport = Rect{std::floor((d.x - w) / 2), std::floor((d.y - h) / 2), w, h};
    Screen::setPixelScale(scale);
}

void Display::setOrientation(Orientation o) { Screen::setOrientation(o); }

void Display::screenTurned() {
    Impl& m = *impl_;
    if (!m.window) return;
    if (!m.settings.headless) {
        // The window turns with the screen round its centre, keeping its longer side, and stays on the desk: a
        // side that would not fit there shrinks, as a new window's would.
        const glm::ivec2 s = windowSize();
        const bool portrait = Screen::orientation() == Orientation::Portrait;
        if ((s.x > s.y) == portrait) {
            int x = 0, y = 0;
            SDL_GetWindowPosition(m.window, &x, &y);
            glm::ivec2 turned{s.y, s.x};
            // A window shrunk to turn, and not resized since, turns back to the size it had.
            if (m.shrunkTo == s && m.unshrunk.x > 0) turned = m.unshrunk;
            m.shrunkTo = m.unshrunk = {0, 0};
            SDL_Rect desk;
            const bool onDesk =
                SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(m.window), 0), &desk) == 0;
            if (onDesk && (turned.x > desk.w || turned.y > desk.h)) {
                const float fit = std::min(0.9f * desk.w / turned.x, 0.9f * desk.h / turned.y);
                m.unshrunk = s;
                turned = {static_cast<int>(turned.x * fit), static_cast<int>(turned.y * fit)};
                m.shrunkTo = turned;
            }
            glm::ivec2 at{x + (s.x - turned.x) / 2, y + (s.y - turned.y) / 2};
            if (onDesk) {
                at.x = std::clamp(at.x, desk.x, std::max(desk.x, desk.x + desk.w - turned.x));
                at.y = std::clamp(at.y, desk.y, std::max(desk.y, desk.y + desk.h - turned.y));
            }
            SDL_SetWindowSize(m.window, turned.x, turned.y);
            SDL_SetWindowPosition(m.window, at.x, at.y);
        }
    }
    resize(windowSize());
}

glm::vec2 Display::windowToScreen(glm::vec2 window) const {
    const Impl& m = *impl_;
    const glm::ivec2 ws = windowSize(), ds = drawableSize();
    const float density = ws.x > 0 ? float(ds.x) / ws.x : 1;
    const glm::vec2 px = window * density;
    const float scale = m.viewport.width > 0 ? m.viewport.width / Screen::width() : 1;
    // Window rows go down; screen rows go up.
    return {(px.x - m.viewport.x) / scale, (ds.y - px.y - m.viewport.y) / scale};
}

glm::vec2 Display::screenToWindow(glm::vec2 screen) const {
    const Impl& m = *impl_;
    const glm::ivec2 ws = windowSize(), ds = drawableSize();
    const float density = ws.x > 0 ? float(ds.x) / ws.x : 1;
    const float scale = m.viewport.width > 0 ? m.viewport.width / Screen::width() : 1;
    const glm::vec2 px{screen.x * scale + m.viewport.x, ds.y - m.viewport.y - screen.y * scale};
    return px / density;
}

void Display::sendThroughWindow(const PointerSample& sample) {
    Impl& m = *impl_;
    if (!m.window || sample.action == PointerAction::Cancel) {
        Input::queue(sample);
        return;
    }
    const glm::vec2 at = screenToWindow(sample.position);
    SDL_Event ev{};
    if (sample.id == 0) {
        const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
        if (sample.action == PointerAction::Move) {
            ev.type = SDL_MOUSEMOTION;
            ev.motion.windowID = SDL_GetWindowID(m.window);
            ev.motion.state = SDL_BUTTON_LMASK;
            ev.motion.x = x;
            ev.motion.y = y;
        } else {
            const bool down = sample.action == PointerAction::Down;
            ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            ev.button.windowID = SDL_GetWindowID(m.window);
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            ev.button.clicks = 1;
            ev.button.x = x;
            ev.button.y = y;
        }
    } else {
        const glm::ivec2 ws = windowSize();
        ev.type = sample.action == PointerAction::Down ? SDL_FINGERDOWN
                  : sample.action == PointerAction::Up ? SDL_FINGERUP
                                                       : SDL_FINGERMOTION;
        ev.tfinger.windowID = SDL_GetWindowID(m.window);
        ev.tfinger.touchId = 1;
        ev.tfinger.fingerId = sample.id - 1; // read back as finger 1 + fingerId
        ev.tfinger.x = ws.x > 0 ? at.x / ws.x : 0;
        ev.tfinger.y = ws.y > 0 ? at.y / ws.y : 0;
        ev.tfinger.pressure = 1;
    }
    if (SDL_PushEvent(&ev) == 1) ++m.gestureEventsInFlight;
    else Input::queue(sample);
}

void Display::inputStep() {
    Impl& m = *impl_;
    if (!m.window) return;
    if (TextInput::active() != m.textInputOn) {
        m.textInputOn = TextInput::active();
        if (m.textInputOn) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (m.wakeEvent == 0 || ev.type != m.wakeEvent) m.lastChange = std::chrono::steady_clock::now();
        switch (ev.type) {
        case SDL_QUIT: m.engine->quit(); break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED)
                resize(windowSize());
            else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) m.showing = false; // the desktop may have lost it
            else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m.engine->focus(true);
            else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m.engine->focus(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                Input::queue({PointerAction::Down, 0, windowToScreen({float(ev.button.x), float(ev.button.y)})});
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID)
                Input::queue({PointerAction::Move, 0, windowToScreen({float(ev.motion.x), float(ev.motion.y)})});
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                Input::queue({PointerAction::Up, 0, windowToScreen({float(ev.button.x), float(ev.button.y)})});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::ivec2 ws = windowSize();
            const glm::vec2 at = windowToScreen({ev.tfinger.x * ws.x, ev.tfinger.y * ws.y});
            const int id = 1 + static_cast<int>(ev.tfinger.fingerId & 0xFFFF);
            const PointerAction a = ev.type == SDL_FINGERDOWN ? PointerAction::Down
                                    : ev.type == SDL_FINGERUP ? PointerAction::Up
                                                              : PointerAction::Move;
            Input::queue({a, id, at});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::string name = keyName(ev.key.keysym.sym);
            // A tablet has no keyboard: keys reach text fields only, unless the device has one.
            if (device().keyboard) Input::queueKey(name, ev.type == SDL_KEYDOWN);
            if (ev.type == SDL_KEYDOWN && TextInput::active()) TextInput::press(name);
            break;
        }
        case SDL_TEXTINPUT: TextInput::type(ev.text.text); break;
        case SDL_TEXTEDITING: TextInput::compose(ev.edit.text, ev.edit.start); break;
        default: break;
        }
    }
    // Every event handed to the window before this step has been read.
    m.gestureEventsInFlight = 0;
    if (display_loss::happened() && !m.engine->quitting()) {
        logError("the window's display has gone: the program ends");
        m.engine->quit(1);
    }
}

void Display::drawStep() {
    if (!impl_->settings.headless) sample();
    Impl& m = *impl_;
    if (m.settings.headless && m.shapeWatch) watchShapes();
    const bool feed = frameDue();
    if (m.settings.headless && m.screenshots.empty() && !feed) return;
    if (!ensureGpu()) {
        for (auto& path : m.screenshots) logError("cannot save {}: {}", path, error_);
        m.screenshots.clear();
        if (feed) feedFrame(nullptr);
        return;
    }
    if (m.settings.headless) {
        drawNow();
        auto picture = m.gpu->read(m.viewport);
        for (auto& path : m.screenshots)
            if (!picture || !picture->savePng(path)) logError("cannot save the screenshot {}", path);
        m.screenshots.clear();
        if (feed) feedFrame(picture);
        return;
    }
    // A screen asked for in this frame is built at the start of the next, which follows at once: a frame drawn now
    // would be covered before it was seen, and drawing it (the loader's, when a card's files are stored) would hold
    // the new screen back by its pictures' upload.
    if (m.screenshots.empty() && !m.settings.checkStill && !frameDue() && m.engine->scenes().loadWaiting()) {
        loop_rest::set(false);
        loop_rest::setIdle(0);
        return;
    }
    present();
    const bool rest = m.mayRest();
    const bool wasSleeping = loop_rest::idle() > 0;
    loop_rest::set(rest);
    loop_rest::setIdle(rest ? m.idleFor() : 0);
    // A loop that goes to sleep takes no samples until it wakes: the one taken as it goes keeps the seconds after.
    if (!wasSleeping && loop_rest::idle() > 0) samples_.push_back({wallSeconds(), processCpuSeconds(), framesDrawn_});
}

void Display::present() {
    Impl& m = *impl_;
    endShapeWatchIfUnasked();
    m.renderer.build(m.engine->scenes(), m.list);
    m.last = &m.list;
    if (m.shapeWatch) noteShapes(m.list.shapes);
    const glm::ivec2 size = drawableSize();
    const bool same = m.showing && size == m.shownSize && m.viewport == m.shownViewport && m.list.samePicture(m.shown);
    const bool feed = frameDue();
    // The window keeps its picture: a still screen costs no drawing and no presenting.
    if (same && m.screenshots.empty() && !m.settings.checkStill && !feed) {
        ++framesStill_;
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    m.lastChange = started;
    m.gpu->draw(m.list, size, m.viewport);
    ++framesDrawn_;
    std::shared_ptr<Texture> picture;
    if (!m.screenshots.empty() || m.settings.checkStill || feed) picture = m.gpu->read(m.viewport);
    for (auto& path : m.screenshots)
        if (!picture || !picture->savePng(path)) logError("cannot save the screenshot {}", path);
    m.screenshots.clear();
    if (feed) feedFrame(picture);
    if (m.settings.checkStill) {
        if (same && m.shownPixels && picture && m.shownPixels->width() == picture->width() &&
            m.shownPixels->height() == picture->height() &&
            !std::ranges::equal(m.shownPixels->pixels(), picture->pixels())) {
            ++unmarkedChanges_;
            logError("the picture changed though its draw list did not (frame {})", Time::frameCount());
        }
        m.shownPixels = picture;
    }
    SDL_GL_SwapWindow(m.window);
    lastShownAt_ = sinceStartNow();
    drawSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::swap(m.list, m.shown);
    m.last = &m.shown;
    m.showing = true;
    m.shownSize = size;
    m.shownViewport = m.viewport;
}

long Display::shapeChanges(const ShapeWatch& watch) {
    Impl& m = *impl_;
    if (m.shapeWatch != watch) {
        // Nothing was watched there before: whatever the asker saw last may have changed since.
        m.shapeWatch = watch;
        m.lastShapes.reset();
        m.renderer.watchShapes(watch);
        ++shapeChanges_;
    }
    m.watchedIn = Time::frameCount();
    return shapeChanges_;
}

void Display::noteShapes(std::uint64_t shapes) {
    Impl& m = *impl_;
    if (m.lastShapes && *m.lastShapes != shapes) ++shapeChanges_;
    m.lastShapes = shapes;
}

void Display::endShapeWatchIfUnasked() {
    Impl& m = *impl_;
    if (!m.shapeWatch || Time::frameCount() <= m.watchedIn + 1) return;
    m.shapeWatch.reset();
    m.lastShapes.reset();
    m.renderer.watchShapes(std::nullopt);
}

void Display::watchShapes() {
    endShapeWatchIfUnasked();
    Impl& m = *impl_;
    if (m.shapeWatch) noteShapes(m.renderer.shapesNow(m.engine->scenes()));
}

void Display::drawNow() {
    Impl& m = *impl_;
    m.renderer.build(m.engine->scenes(), m.list);
    m.last = &m.list;
    m.gpu->draw(m.list, drawableSize(), m.viewport);
    ++framesDrawn_;
}

void Display::requestScreenshot(std::string path) { impl_->screenshots.push_back(std::move(path)); }

std::shared_ptr<Texture> Display::capture(Rect r) {
    Impl& m = *impl_;
    if (!ensureGpu()) {
        logWarning("cannot read the screen: {}", error_);
        return nullptr;
    }
    if (r.width <= 0 || r.height <= 0) r = Rect{0, 0, float(Screen::width()), float(Screen::height())};
    VisibleSystems::layoutNow();
    drawNow();
    const float scale = m.viewport.width / Screen::width();
    Rect px{m.viewport.x + r.x * scale, m.viewport.y + r.y * scale, r.width * scale, r.height * scale};
    return m.gpu->read(px);
}

bool Display::render() {
    if (!ensureGpu()) {
        logWarning("cannot draw: {}", error_);
        return false;
    }
    VisibleSystems::layoutNow();
    drawNow();
    return true;
}

void Display::readBack(RenderTexture& target) {
    if (ensureGpu()) impl_->gpu->readBack(target);
}

void Display::setFrameSink(FrameSink sink, float fps) {
    Impl& m = *impl_;
    m.frameSink = std::move(sink);
    m.frameStep = fps > 0 ? 1.0 / fps : 0;
    m.nextFrame = Time::unscaledNow();
}

bool Display::frameDue() const {
    const Impl& m = *impl_;
    return m.frameSink.live() && Time::unscaledNow() + 1e-9 >= m.nextFrame;
}

void Display::feedFrame(const std::shared_ptr<Texture>& picture) {
    Impl& m = *impl_;
    const double now = Time::unscaledNow();
    // Due times keep their rhythm; after a stall the feed starts again from now rather than catching up.
    m.nextFrame = std::max(m.nextFrame + m.frameStep, now);
    FrameSink sink = m.frameSink;
    sink(picture, now);
}

const DrawList& Display::lastDrawList() const { return *impl_->last; }
Renderer& Display::renderer() { return impl_->renderer; }

} // namespace pellomar
