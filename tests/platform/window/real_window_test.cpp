// A real window on a virtual X display, pressed with real mouse events. Skipped where Xvfb or xdotool is missing.
#include "../../support/source_assets.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/gallery.h"
#include "platform/ui/register_ui.h"
#include "platform/window/display.h"
#include "platform/window/scenario_devices.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

using namespace pellomar;

// The system's display libraries keep a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\n"
           "leak:libgallium\nleak:libLLVM\n";
}

namespace {

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

/// Starts a virtual X screen of this process's own, makes it the display, and waits until it takes connections.
pid_t startScreen(const std::string& display) {
    const pid_t xvfb = fork();
    if (xvfb == 0) {
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp", nullptr);
        _exit(127);
    }
    setenv("DISPLAY", display.c_str(), 1);
    for (int i = 0; i < 100 && std::system(("xdotool getmouselocation >/dev/null 2>&1")) != 0; ++i) usleep(50000);
    return xvfb;
}

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `make test` installs both; their absence is a broken setup, not a reason to pass.
        if (!have("Xvfb") || !have("xdotool")) FAIL() << "Xvfb or xdotool is not installed (tools/install-deps)";
        setLogEcho(false);
        display_ = ":" + std::to_string(90 + getpid() % 500);
        xvfb_ = startScreen(display_);
        engine = std::make_unique<Engine>(EngineSettings{});
        screen = std::make_unique<Display>(*engine,
                                           DisplaySettings{.title = "Pellomar window test", .windowSize = {1334, 750}});
        if (!screen->canDraw()) FAIL() << screen->error();
        engine->scenes().addBuilder("Test", [](Scene&) { return true; });
        engine->scenes().load("Test");
        pellomar::testing::useSourceAssets();
        // The registry and the template library are the process's: each test of this program shares them.
        static const bool declared = [] {
            registerUiTypes(Registry::global());
            declareUiElements(TemplateLibrary::global());
            return true;
        }();
        (void)declared;
        frames(5);
        root = &TemplateLibrary::global().get(Gallery::kTemplate).instantiate();
        frames(10);
    }
    void TearDown() override {
        screen.reset();
        engine.reset();
        // The window belongs to this X server: it goes before the server does.
        Display::closeSurface();
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
    }
    /// The window point (in window coordinates, top left origin) of a design-screen point.
    glm::ivec2 windowPoint(glm::vec2 screenPoint) {
        // Search the inverse of windowToScreen: it is affine, so two samples give it.
        const glm::vec2 o = screen->windowToScreen({0, 0}), u = screen->windowToScreen({1, 1}) - o;
        return {static_cast<int>((screenPoint.x - o.x) / u.x), static_cast<int>((screenPoint.y - o.y) / u.y)};
    }
    glm::vec2 where(const char* path) {
        std::string why;
        auto at = ScreenDevices().locate(*root->find(path), why);
        EXPECT_TRUE(at) << why;
        return at.value_or(glm::vec2(0));
    }
    void xdotool(const std::string& args) {
        const std::string cmd = "xdotool search --sync --name 'Pellomar window test' " + args + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }

    pid_t xvfb_ = -1;
    std::string display_;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Display> screen;
    Node* root = nullptr;
};

TEST_F(RealWindowTest, ClicksDragsResizesAndTurnsWithARealMouse) {
    auto* gallery = root->get<Gallery>();
    ASSERT_TRUE(gallery);
    const glm::ivec2 play = windowPoint(where("cards/buttons/items/play"));
    xdotool("mousemove --window %1 " + std::to_string(play.x) + " " + std::to_string(play.y) + " click 1");
    for (int i = 0; i < 60 && gallery->taps == 0; ++i) frames(1);
    EXPECT_EQ(gallery->taps, 1);

    auto* list = root->find("cards/songs/list")->get<ScrollRect>();
    const glm::ivec2 from = windowPoint(where("cards/songs/list"));
    std::string drag =
        "mousemove --window %1 " + std::to_string(from.x) + " " + std::to_string(from.y) + " mousedown 1";
    xdotool(drag);
    frames(3);
    for (int step = 1; step <= 10; ++step) {
        xdotool("mousemove --window %1 " + std::to_string(from.x) + " " + std::to_string(from.y - 20 * step));
        frames(2);
    }
    xdotool("mouseup 1");
    frames(30);
    EXPECT_LT(list->normalizedPosition().y, 0.95f);

    auto shot = screen->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 1334);
    if (const char* dir = std::getenv("PELLOMAR_SHOTS")) shot->savePng(std::string(dir) + "/window.png");
    // A larger window keeps the design screen's shape and fills as much as it can.
    screen->resize({1600, 1000});
    frames(5);
    auto big = screen->capture();
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width(), 1600);
    EXPECT_NEAR(big->height(), 1600 * 750 / 1334.0, 2);
    if (const char* dir = std::getenv("PELLOMAR_SHOTS")) big->savePng(std::string(dir) + "/window-large.png");

    // As wide as the desk and turned upright, its longer side would run off the desk: the window shrinks to stay on
    // it, keeping its own shape, and turns back to its own size.
    auto settled = [&](auto done) {
        for (int i = 0; i < 100 && !done(screen->windowSize()); ++i) {
            frames(1);
            usleep(10000);
        }
        return screen->windowSize();
    };
    Screen::setOrientation(Orientation::Portrait);
    const glm::ivec2 upright = settled([](glm::ivec2 s) { return s.y > s.x; });
    EXPECT_GT(upright.y, upright.x);
    EXPECT_LE(upright.y, 1000);
    EXPECT_NEAR(float(upright.x) / upright.y, 1000 / 1600.0f, 0.01f);
    Screen::setOrientation(Orientation::Landscape);
    const glm::ivec2 landscape = settled([](glm::ivec2 s) { return s.x > s.y; });
    EXPECT_EQ(landscape, glm::ivec2(1600, 1000)) << "turned back, it has its size again";
    EXPECT_EQ(caughtFaults(), 0);
}

TEST_F(RealWindowTest, PlayedGesturesGoThroughTheWindowAtItsScale) {
    auto* gallery = root->get<Gallery>();
    ASSERT_TRUE(gallery);
    // A window of another shape than the screen's: scaled, with bands beside the picture.
    screen->resize({1000, 700});
    frames(5);
    for (const glm::vec2 p : {glm::vec2(0, 0), glm::vec2(667, 375), glm::vec2(1334, 750)}) {
        const glm::vec2 back = screen->windowToScreen(screen->screenToWindow(p));
        EXPECT_NEAR(back.x, p.x, 0.01f);
        EXPECT_NEAR(back.y, p.y, 0.01f);
    }

    // Count what reaches the window as its own pointer events.
    static int windowPresses = 0;
    windowPresses = 0;
    auto watch = [](void*, SDL_Event* ev) {
        if (ev->type == SDL_MOUSEBUTTONDOWN || ev->type == SDL_FINGERDOWN) ++windowPresses;
        return 0;
    };
    SDL_AddEventWatch(watch, nullptr);
    ScreenDevices devices;
    devices.tap(where("cards/buttons/items/play"));
    EXPECT_TRUE(devices.busy());
    for (int i = 0; i < 30 && devices.busy(); ++i) frames(1);
    EXPECT_FALSE(devices.busy());
    frames(2);
    EXPECT_EQ(gallery->taps, 1) << "the tap landed on its button through the scaled window";
    EXPECT_EQ(windowPresses, 1);

    // Another finger is a touch of the window: it presses the same button.
    devices.press({where("cards/buttons/items/play")}, 0.1f);
    for (int i = 0; i < 60 && devices.busy(); ++i) frames(1);
    frames(2);
    EXPECT_EQ(gallery->taps, 2) << "the touch landed on its button";

    // A drag of the first finger scrolls as a hand's would.
    auto* list = root->find("cards/songs/list")->get<ScrollRect>();
    const glm::vec2 from = where("cards/songs/list");
    devices.drag(from, from + glm::vec2(0, 200), 0.4f);
    for (int i = 0; i < 120 && devices.busy(); ++i) frames(1);
    frames(30);
    SDL_DelEventWatch(watch, nullptr);
    EXPECT_EQ(windowPresses, 3);
    EXPECT_LT(list->normalizedPosition().y, 0.95f);
    EXPECT_EQ(caughtFaults(), 0);
}

// The X server going away under a running window (stopped, killed, a remote desktop closed): Xlib's own answer ends
// the process from inside the call that noticed, with the program's objects alive and its statics torn down under it.
// The program ends itself instead, in order, at its next frame, with a failure status. The window needs a process of
// its own for this: its display is gone for good.
TEST(RealWindowLoss, TheProgramEndsInOrderWhenItsDisplayGoesAway) {
    if (!have("Xvfb") || !have("xdotool")) FAIL() << "Xvfb or xdotool is not installed (tools/install-deps)";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setLogEcho(false);
            const pid_t xvfb = startScreen(":" + std::to_string(600 + getpid() % 300));
            auto engine = std::make_unique<Engine>(EngineSettings{});
            auto screen = std::make_unique<Display>(
                *engine, DisplaySettings{.title = "Pellomar window test", .windowSize = {1334, 750}});
            if (!screen->canDraw()) _exit(3);
            engine->scenes().addBuilder("Test", [](Scene&) { return true; });
            engine->scenes().load("Test");
            for (int i = 0; i < 5; ++i) engine->frame();
            kill(xvfb, SIGKILL);
            waitpid(xvfb, nullptr, 0);
            for (int i = 0; i < 300 && !engine->quitting(); ++i) engine->frame();
            const bool ended = engine->quitting() && engine->exitStatus() == 1;
            screen.reset();
            engine.reset();
            Display::closeSurface();
            _exit(ended ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
