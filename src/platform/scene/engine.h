// The engine: one per process. It owns the scenes, the clocks, the main-thread queue and the frame loop.
//
// A frame: host messages and the main-thread queue; input; physics steps; first-frame hooks; frame hooks; routines,
// delayed calls, tweens, animators; after-frame hooks and scroll views; layout; drawing; end of frame; reclaim.
#pragma once

#include "platform/base/event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pellomar {

class SceneManager;
class MainQueue;
class ThreadPool;
class Random;
struct GuiEvent;

/// Where systems of the engine (input, physics, tweens, drawing...) hook into the frame. `Devices` comes first, before
/// the host messages: what the devices took in since the last frame (the microphone) is handed out there, so that an
/// answer it gives rise to is delivered and shown in the same frame.
enum class Stage { Devices, Messages, Input, Physics, Animate, AfterFrame, Layout, Draw, EndOfFrame, Count };

struct EngineSettings {
    /// No window or sound card: one virtual clock drives everything, as fast as the CPU allows.
    bool headless = false;
    std::uint64_t seed = 1;
    float frameRate = 60;
    float fixedDeltaTime = 0.02f;
};

class Engine final : public Trackable {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine() override;
    Engine(const Engine&) = delete;

    /// The engine of this process; throws `ScriptError` when there is none.
    static Engine& current();
    static bool exists();

    const EngineSettings& settings() const { return settings_; }
    bool headless() const { return settings_.headless; }
    SceneManager& scenes();
    MainQueue& queue();
    /// Messages from the host, delivered at the start of a frame before the queue: work that a handler hands to the
    /// main thread runs in the same frame.
    MainQueue& messages();
    ThreadPool& pool();
    Random& random();

    /// Adds a system's step to a stage of every frame; steps of one stage run in the order added.
    /// The physics stage runs once per fixed step.
    void addStep(Stage stage, Callback<void()> step);
    void removeStep(Stage stage, const Callback<void()>& step);

    /// Runs one frame.
    void frame();
    /// With a window, waits out the rest of the frame's share of a second at the target frame rate; headless,
    /// returns at once.
    void pace();
    /// Raises `onQuit` and the quit hooks of every active component, once; `run` does this when it ends.
    void runQuitHooks();
    /// Runs frames until `quit`; returns the exit status.
    int run();
    void quit(int status = 0);
    bool quitting() const { return quitting_; }
    int exitStatus() const { return exitStatus_; }

    /// Application notices, passed to every active component.
    void pause(bool paused);
    void focus(bool focused);
    void lowMemory();
    void dispatchGui(const GuiEvent& event);

    /// Frames per second the loop aims for (the app sets 60 after start-up).
    void setTargetFrameRate(float fps) { settings_.frameRate = fps; }

    /// In-flight work that a headless frame waits for before it goes on, so runs repeat exactly.
    void beginIo();
    void endIo();

    Event<> onQuit;
    /// Raised first thing when the engine is destroyed: systems with threads of their own stop them here, while the
    /// engine's queue and counters still exist.
    Event<> onShutdown;

    struct Impl;
    /// The frame machinery, for the scene folder's own use.
    Impl& internals() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    EngineSettings settings_;
    bool quitting_ = false;
    bool quitHooksRan_ = false;
    int exitStatus_ = 0;
};

/// The engine of this process.
inline Engine& engine() { return Engine::current(); }

} // namespace pellomar
