// Closing the offscreen surface at the program's end: the GL driver's threads end with it, and a display made
// afterwards opens a new one.
#include "platform/base/log.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/window/display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>

using namespace pellomar;

namespace {

long liveThreads() {
    namespace fs = std::filesystem;
    return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
}

/// Draws one headless frame and reads it back, as a screenshot does; empty when nothing could be drawn.
std::shared_ptr<Texture> drawOnce() {
    Engine engine(EngineSettings{.headless = true});
    Display display(engine, DisplaySettings{.headless = true});
    engine.scenes().addBuilder("Test", [](Scene&) { return true; });
    engine.scenes().load("Test");
    engine.frame();
    auto shot = display.capture();
    engine.frame();
    return shot;
}

} // namespace

TEST(Surface, ClosingItEndsTheDriversThreadsAndALaterDisplayDrawsAgain) {
    setLogEcho(false);
    Display::closeSurface();
    const long before = liveThreads();
    auto first = drawOnce();
    ASSERT_TRUE(first) << "no offscreen drawing here";
    EXPECT_GT(first->width(), 0);
    Display::closeSurface();
    EXPECT_EQ(liveThreads(), before);

    auto second = drawOnce();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width(), first->width());
    EXPECT_EQ(second->height(), first->height());
    Display::closeSurface();
    EXPECT_EQ(liveThreads(), before);
}
