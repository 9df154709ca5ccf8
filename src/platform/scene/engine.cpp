/*
 * Owns the process's one engine and runs its frames, from the clock and queued messages through
 * physics, hooks and routines to deferred destroys, drawing and the release of dead objects.
 * Components sit in one list per hook and remember their slot; leaving makes a null hole that
 * reclaim closes later, so indices hold while a hook loop runs. FrameAccess is how nodes,
 * components and behaviours enter and leave these lists. idleFor and pace read the same state to
 * decide how long to sleep between frames.
 */
#include "platform/scene/engine.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/base/loop_rest.h"
#include "platform/base/main_queue.h"
#include "platform/base/random.h"
#include "platform/base/thread_pool.h"
#include "platform/io/write_behind.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/idle.h"
#include "platform/scene/internal.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace pellomar {

namespace {
Engine* currentEngine = nullptr;
WriteBehind* currentWrites = nullptr;

double wallNowMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}
} // namespace

struct Engine::Impl {
    SceneManager scenes;
    MainQueue messages;
    MainQueue queue;
    // The pool and the writes are built on `queue` and so come after it: members are destroyed in
    // reverse order, which lets the queue outlive both.
    ThreadPool pool{queue, 4};
    WriteBehind writes{queue};
    Random random;
    std::array<std::vector<Callback<void()>>, static_cast<std::size_t>(Stage::Count)> steps;

    // Components whose frame hooks run, per hook; holes (null) are compacted at the end of a frame that made some, so
    // that a frame in which no component left costs nothing for the many that stay.
    std::array<std::vector<Component*>, kFrameHookCount> hooks;
    std::array<bool, kFrameHookCount> hooksHoled{};
    std::vector<Component*> firstFrame;
    bool firstFrameHoled = false;
    // Behaviours with routines or delayed calls to step. Each one's ticking_ flag mirrors its
    // place here, so that it is not added twice.
    std::vector<Ref<Behaviour>> ticking;
    std::vector<Ref<Node>> destroyNodes;
    // The first value is a time on the scene clock, not a delay.
    std::vector<std::pair<double, Ref<Node>>> timedDestroys;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<std::unique_ptr<Node>> deadNodes;
    std::vector<std::unique_ptr<Component>> deadComponents;
    std::vector<std::unique_ptr<Scene>> deadScenes;

    std::mutex ioMutex;
    std::condition_variable ioDone;
    int io = 0;

    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point frameStart = lastFrame;
    double fixedAccumulator = 0;
    bool inFrame = false;

    void runSteps(Stage stage) {
        auto& list = steps[static_cast<std::size_t>(stage)];
        // The count is taken first, so a step added by a running step waits for the next run of
        // the stage.
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count && i < list.size(); ++i) {
            // Copied because a step that adds another to this stage may reallocate the list under
            // the one running.
            Callback<void()> step = list[i];
            guard("engine step", [&] { step(); });
        }
        std::erase_if(list, [](const Callback<void()>& c) { return !c.live(); });
    }

    template <class F>
    void runHook(Hook hook, F&& call) {
        auto& list = hooks[static_cast<std::size_t>(hook)];
        // Components that register during the loop wait for the next run. The list is indexed, not
        // iterated, because such an addition may reallocate it; leaving only nulls an entry, so
        // the count stays valid.
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = list[i];
            if (!c) continue;
            call(*c);
            // The empty default of a hook sets this bit when called, so a component that does not
            // override the hook leaves the list after one call.
            if (c->skipped_ & hookBit(hook)) FrameAccess::unregisterHooksFor(*c, hook);
        }
    }

    void compactHooks() {
        for (std::size_t h = 0; h < hooks.size(); ++h) {
            if (!hooksHoled[h]) continue;
            hooksHoled[h] = false;
            auto& list = hooks[h];
            std::size_t out = 0;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (Component* c = list[i]) {
                    // The slot moves with the entry: [A, null, B] becomes [A, B] and B's slot goes
                    // from 2 to 1. With a stale slot, unregisterHooksFor would not find the
                    // component and would leave its pointer in the list.
                    c->hookSlot_[h] = static_cast<int>(out);
                    list[out++] = c;
                }
            list.resize(out);
        }
        if (!firstFrameHoled) return;
        firstFrameHoled = false;
        std::size_t out = 0;
        for (std::size_t i = 0; i < firstFrame.size(); ++i)
            if (Component* c = firstFrame[i]) {
                c->startSlot_ = static_cast<int>(out);
                firstFrame[out++] = c;
            }
        firstFrame.resize(out);
    }

    void tickBehaviours(WaitKind phase) {
        // Stepping may append behaviours; those join from the next phase on.
        const std::size_t count = ticking.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = ticking[i].get();
            if (!b) continue;
            // A behaviour retires only in the Frame phase, when it has nothing left. Its flag is
            // cleared so that a later start lists it again, and its entry is nulled, not erased,
            // to keep the indices of this loop steady.
            if (!b->step(phase) && phase == WaitKind::Frame) {
                b->ticking_ = false;
                ticking[i] = nullptr;
            }
        }
        if (phase == WaitKind::Frame) std::erase_if(ticking, [](const Ref<Behaviour>& b) { return !b; });
    }

    /// The seconds this frame stands for: the real time since the last one, or one frame's worth when headless, once
    /// the work in flight has finished.
    double frameSeconds(const EngineSettings& settings) {
        const auto now = std::chrono::steady_clock::now();
        double real = std::chrono::duration<double>(now - lastFrame).count();
        lastFrame = now;
        frameStart = now;
        if (!settings.headless) return real;
        // Work in flight finishes before the virtual clock moves on, so that runs repeat exactly.
        std::unique_lock lock(ioMutex);
        // The wait is bounded, so an operation that does not end delays a frame but cannot hold it
        // for ever.
        ioDone.wait_for(lock, std::chrono::seconds(30), [&] { return io == 0; });
        lock.unlock();
        // Every worker's job finishes its work, and so has queued all it posts, before the frame: a job that tells
        // the main thread as it goes (a copy, file by file) ends on the same frame whatever the machine's load, and
        // so does one running beside another. A file written behind counts until it is on disk, or until the main
        // thread has work waiting: a write held back for what that work does would otherwise hold every frame.
        const auto working = [&] { return pool.working() > 0; };
        const auto writing = [&] { return writes.pending() > 0 && queue.empty() && messages.empty(); };
        if (working() || writing()) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while ((working() || writing()) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // A frame rate of 50 makes every headless frame 0.02 seconds long, however long it really
        // took.
        return 1.0 / settings.frameRate;
    }

    /// Physics, at a fixed step; a frame catches up at most eight steps and drops the rest.
    void stepPhysics() {
        // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the
        // next frame. A frame of 0.5 runs eight steps and drops the 0.34 left.
        fixedAccumulator += Time::delta();
        int count = 0;
        while (fixedAccumulator >= Time::fixedDelta() && count < 8) {
            fixedAccumulator -= Time::fixedDelta();
            ++count;
            runSteps(Stage::Physics);
            // There is no test of started_ here, and physics comes before first frames, so a
            // component can get a physics step before its onFirstFrame.
            runHook(Hook::PhysicsStep, [](Component& c) {
                guardAt([&] { return c.typeName() + ".onPhysicsStep"; }, [&] { c.onPhysicsStep(); });
            });
            tickBehaviours(WaitKind::PhysicsStep);
        }
        // Reaching eight drops whatever is left, even a remainder shorter than one step.
        if (count == 8) fixedAccumulator = 0;
    }

    /// First frames, parents before children (the order they became active).
    void runFirstFrames() {
        // The size is read again on each turn, so components that become active inside an
        // onFirstFrame get their own in the same pass.
        for (std::size_t i = 0; i < firstFrame.size(); ++i) {
            Component* c = firstFrame[i];
            if (!c) continue;
            // The entry and slot are cleared before the hook runs, so that disabling the component
            // inside it finds nothing to cancel.
            firstFrame[i] = nullptr;
            c->startSlot_ = -1;
            // A component enabled again after its first frame does not get a second one, and one
            // that stopped running is passed over.
            if (c->started_ || !c->running_) continue;
            c->started_ = true;
            guardAt([&] { return c->typeName() + ".onFirstFrame"; }, [&] { c->onFirstFrame(); });
        }
        firstFrame.clear();
        firstFrameHoled = false;
    }

    /// Destroys the nodes whose time has come and whatever was destroyed during the frame.
    void destroyDue() {
        const double t = Time::now();
        for (auto it = timedDestroys.begin(); it != timedDestroys.end();) {
            // A node that is already gone just loses its entry; one that is due joins the list
            // below, so both kinds are destroyed in one loop.
            if (!it->second) it = timedDestroys.erase(it);
            else if (it->first <= t) {
                destroyNodes.push_back(it->second);
                it = timedDestroys.erase(it);
            } else ++it;
        }
        // Indexed with a fresh size, because destroying a node may queue more, which go in this
        // same pass. A node queued while the components below are destroyed stays listed until the
        // next frame.
        for (std::size_t i = 0; i < destroyNodes.size(); ++i)
            if (Node* n = destroyNodes[i].get()) destroyNow(*n);
        destroyNodes.clear();
        for (std::size_t i = 0; i < destroyComponents.size(); ++i)
            if (Component* c = destroyComponents[i].get()) destroyNow(*c);
        destroyComponents.clear();
    }

    /// The end of a frame: memory of what was destroyed is given back.
    void reclaim() {
        scenes.reclaim();
        // Compaction writes through the listed component pointers, so it comes before the dead
        // components are freed.
        compactHooks();
        deadComponents.clear();
        deadNodes.clear();
        deadScenes.clear();
    }
};

Engine::Engine(EngineSettings settings) : settings_(settings) {
    if (currentEngine) throw ScriptError("a second engine in one process");
    currentEngine = this;
    impl_ = std::make_unique<Impl>();
    currentWrites = &impl_->writes;
    impl_->random.reseed(settings.seed);
    // Headless runs start from a fixed date, so that they repeat exactly.
    Time::reset(settings.headless ? 1767225600000.0 : wallNowMs(), settings.fixedDeltaTime);
}

Engine::~Engine() {
    // The shutdown hook and the scenes go first, while currentEngine is still set: components
    // leaving their lists and objects being buried reach the engine through it. The dead lists are
    // emptied after that, as the scenes may have filled them.
    onShutdown();
    impl_->scenes.shutdown();
    impl_->deadNodes.clear();
    impl_->deadComponents.clear();
    impl_->deadScenes.clear();
    currentEngine = nullptr;
    // What is still to be written lands as the engine's parts go, before the engine does.
    currentWrites = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw ScriptError("there is no engine");
    return *currentEngine;
}
bool Engine::exists() { return currentEngine != nullptr; }

SceneManager& Engine::scenes() { return impl_->scenes; }
MainQueue& Engine::queue() { return impl_->queue; }
MainQueue& Engine::messages() { return impl_->messages; }
ThreadPool& Engine::pool() { return impl_->pool; }
WriteBehind& engineWrites() {
    if (!currentWrites) throw ScriptError("there is no engine");
    return *currentWrites;
}
Random& Engine::random() { return impl_->random; }

void Engine::addStep(Stage stage, Callback<void()> step) {
    impl_->steps[static_cast<std::size_t>(stage)].push_back(std::move(step));
}
void Engine::removeStep(Stage stage, const Callback<void()>& step) {
    auto& list = impl_->steps[static_cast<std::size_t>(stage)];
    for (auto& s : list)
        if (s == step) s = Callback<void()>();
}

// Each call needs its endIo: a headless frame waits for the count to return to zero, and a lost
// end would cost every later frame the full timeout.
void Engine::beginIo() {
    std::lock_guard lock(impl_->ioMutex);
    ++impl_->io;
}
void Engine::endIo() {
    {
        std::lock_guard lock(impl_->ioMutex);
        --impl_->io;
    }
    // Notified after the lock is released, so that the woken frame does not at once block on the
    // same mutex.
    impl_->ioDone.notify_all();
}

void Engine::frame() {
    Impl& m = *impl_;
    Time::advance(m.frameSeconds(settings_));
    m.inFrame = true;

    // What the devices heard; host messages, then the main-thread queue, which holds what their handlers queued too;
    // scenes that finished loading.
    m.runSteps(Stage::Devices);
    m.messages.drain();
    m.queue.drain();
    m.runSteps(Stage::Messages);
    m.scenes.step();

    m.runSteps(Stage::Input);
    m.stepPhysics();
    m.runFirstFrames();

    m.runHook(Hook::Frame, [](Component& c) {
        // started_ keeps onFrame from running before onFirstFrame.
        if (c.started_) guardAt([&] { return c.typeName() + ".onFrame"; }, [&] { c.onFrame(); });
    });

    m.tickBehaviours(WaitKind::Frame);
    m.runSteps(Stage::Animate);

    m.runHook(Hook::AfterFrame, [](Component& c) {
        // A component that became active during this frame's onFrame calls is already in this
        // list, but its first frame is still to come, so it is passed over until then.
        if (c.started_) guardAt([&] { return c.typeName() + ".onAfterFrame"; }, [&] { c.onAfterFrame(); });
    });
    m.runSteps(Stage::AfterFrame);

    // Deferred destroys happen before the frame is drawn.
    m.destroyDue();

    m.runSteps(Stage::Layout);
    m.runSteps(Stage::Draw);

    m.runHook(Hook::EndOfFrame, [](Component& c) {
        if (c.started_) guardAt([&] { return c.typeName() + ".onEndOfFrame"; }, [&] { c.onEndOfFrame(); });
    });
    m.tickBehaviours(WaitKind::EndOfFrame);
    m.runSteps(Stage::EndOfFrame);

    m.reclaim();
    m.inFrame = false;
}

int Engine::run() {
    // Tested between frames, so the frame in which quit is called still runs to its end.
    while (!quitting_) {
        frame();
        pace();
    }
    runQuitHooks();
    // A status other than zero given to quit wins; otherwise any caught fault turns a zero into 1.
    return exitStatus_ != 0 ? exitStatus_ : (caughtFaults() > 0 ? 1 : 0);
}

double idleFor(Engine& engine) {
    Engine::Impl& m = engine.internals();
    // Infinity means that nothing is waiting and zero that a frame is needed now; each source
    // below can only lower the value.
    double soonest = std::numeric_limits<double>::infinity();
    // GuiEvent is left out because dispatchGui runs that hook, not the frame.
    for (const Hook hook : {Hook::PhysicsStep, Hook::Frame, Hook::AfterFrame, Hook::EndOfFrame})
        for (const Component* c : m.hooks[static_cast<std::size_t>(hook)])
            if (c) {
                soonest = std::min(soonest, loop_rest::hooksIdle(c));
                if (soonest <= 0) return 0;
            }
    // A component waiting for its first frame, or a destroy waiting in its queue, needs a frame at
    // once.
    for (const Component* c : m.firstFrame)
        if (c) return 0;
    if (!m.destroyNodes.empty() || !m.destroyComponents.empty()) return 0;
    const float scale = Time::scale();
    for (const auto& [at, node] : m.timedDestroys)
        if (node && scale > 0) soonest = std::min(soonest, (at - Time::now()) / scale);
    for (const auto& ref : m.ticking)
        if (const Behaviour* b = ref.get()) soonest = std::min(soonest, FrameAccess::idleFor(*b));
    return std::max(0.0, soonest);
}

void Engine::pace() {
    if (settings_.headless || settings_.frameRate <= 0) return;
    // A screen asked for in this frame is built in the next: a tap that opens one should not wait out a frame first.
    if (impl_->scenes.loadWaiting()) return;
    const bool resting = loop_rest::on();
    const float rate = resting ? std::min(settings_.frameRate, loop_rest::kFrameRate) : settings_.frameRate;
    const auto budget = std::chrono::duration<double>(1.0 / rate);
    // Measured from the start of the frame, so its work counts against the budget: with 20 ms a
    // frame and 5 ms spent, 15 ms are slept.
    const auto spent = std::chrono::steady_clock::now() - impl_->frameStart;
    // A loop with nothing to do sleeps past its frame until its soonest timer, or until woken.
    const double idle = resting ? loop_rest::idle() : 0;
    if (spent >= budget && idle <= 0) return;
    // The first term is negative when a frame overran and shortens the idle time: 20 ms of budget,
    // 30 ms spent and 100 ms idle give a wait of 90 ms.
    if (resting) loop_rest::wait(std::chrono::duration<double>(budget - spent).count() + idle);
    else std::this_thread::sleep_for(budget - spent);
}

void Engine::runQuitHooks() {
    if (quitHooksRan_) return;
    // Set before the hooks run, so that a hook which leads back here does not run them again.
    quitHooksRan_ = true;
    onQuit();
    std::vector<Scene*> all = impl_->scenes.scenes();
    all.push_back(&impl_->scenes.keptScene());
    for (Scene* s : all)
        for (std::size_t i = 0; i < s->roots().size(); ++i)
            s->roots()[i]->visit([](const Node& n) {
                for (std::size_t k = 0; k < n.components().size(); ++k) {
                    Component& c = *n.components()[k];
                    if (c.isActiveAndEnabled()) guardAt([&] { return c.typeName() + ".onQuit"; }, [&] { c.onQuit(); });
                }
                return true;
            });
}

void Engine::quit(int status) {
    quitting_ = true;
    // A zero does not wipe out an earlier failure: quit(3) followed by quit(0) still exits with 3.
    if (status != 0) exitStatus_ = status;
}

namespace {
template <class F>
void eachActiveComponent(SceneManager& scenes, F&& f) {
    // The kept scene is not in the manager's list, so it is added to this copy and visited last.
    std::vector<Scene*> all = scenes.scenes();
    all.push_back(&scenes.keptScene());
    for (Scene* s : all)
        for (std::size_t i = 0; i < s->roots().size(); ++i)
            s->roots()[i]->visit([&](const Node& n) {
                for (std::size_t k = 0; k < n.components().size(); ++k) {
                    Component& c = *n.components()[k];
                    if (c.isActiveAndEnabled()) f(c);
                }
                return true;
            });
}
} // namespace

void Engine::pause(bool paused) {
    eachActiveComponent(impl_->scenes, [&](Component& c) {
        guardAt([&] { return c.typeName() + ".onPause"; }, [&] { c.onPause(paused); });
    });
}
void Engine::focus(bool focused) {
    eachActiveComponent(impl_->scenes, [&](Component& c) {
        guardAt([&] { return c.typeName() + ".onFocus"; }, [&] { c.onFocus(focused); });
    });
}
void Engine::lowMemory() {
    eachActiveComponent(impl_->scenes, [&](Component& c) {
        guardAt([&] { return c.typeName() + ".onLowMemory"; }, [&] { c.onLowMemory(); });
    });
}
void Engine::dispatchGui(const GuiEvent& event) {
    // Going through runHook, a component without its own onGuiEvent drops off the list after the
    // first event it gets.
    impl_->runHook(Hook::GuiEvent, [&](Component& c) {
        guardAt([&] { return c.typeName() + ".onGuiEvent"; }, [&] { c.onGuiEvent(event); });
    });
}

// ---- what nodes and components ask of the engine ----

void FrameAccess::registerHooks(Component& c) {
    if (!currentEngine) return;
    auto& m = currentEngine->internals();
    for (int h = 0; h < kFrameHookCount; ++h) {
        // Hooks once found not overridden stay marked, so a component enabled again joins only the
        // lists it may still need.
        if (c.skipped_ & hookBit(static_cast<Hook>(h))) continue;
        if (c.hookSlot_[h] >= 0) continue;
        // The list's size before the push is the index the new entry gets.
        c.hookSlot_[h] = static_cast<int>(m.hooks[h].size());
        m.hooks[h].push_back(&c);
    }
}

void FrameAccess::unregisterHooksFor(Component& c, Hook hook) {
    if (!currentEngine) return;
    const int h = static_cast<int>(hook);
    auto& list = currentEngine->internals().hooks[h];
    const int slot = c.hookSlot_[h];
    // The entry is nulled only if the slot still holds this component, so that a stale slot cannot
    // remove another one. The slot is reset in any case.
    if (slot >= 0 && slot < static_cast<int>(list.size()) && list[slot] == &c) {
        list[slot] = nullptr;
        currentEngine->internals().hooksHoled[size_t(h)] = true;
    }
    c.hookSlot_[h] = -1;
}

void FrameAccess::unregisterHooks(Component& c) {
    for (int h = 0; h < kFrameHookCount; ++h) unregisterHooksFor(c, static_cast<Hook>(h));
}

void FrameAccess::queueFirstFrame(Component& c) {
    // A slot of zero or more means the component is already waiting, so a second request changes
    // nothing.
    if (!currentEngine || c.startSlot_ >= 0) return;
    auto& list = currentEngine->internals().firstFrame;
    c.startSlot_ = static_cast<int>(list.size());
    list.push_back(&c);
}

void FrameAccess::cancelFirstFrame(Component& c) {
    if (!currentEngine || c.startSlot_ < 0) return;
    auto& list = currentEngine->internals().firstFrame;
    if (c.startSlot_ < static_cast<int>(list.size()) && list[c.startSlot_] == &c) {
        // Nulled, not erased: runFirstFrames may be walking the list, and the other components'
        // slots are indices into it.
        list[c.startSlot_] = nullptr;
        currentEngine->internals().firstFrameHoled = true;
    }
    c.startSlot_ = -1;
}

void FrameAccess::bury(std::unique_ptr<Node> node) {
    // The engine holds the node until reclaim, so code further up the stack may still read it
    // during the frame. Without an engine it is freed as this call returns.
    if (currentEngine) currentEngine->internals().deadNodes.push_back(std::move(node));
}
void FrameAccess::bury(std::unique_ptr<Component> component) {
    if (currentEngine) currentEngine->internals().deadComponents.push_back(std::move(component));
}
void FrameAccess::bury(std::unique_ptr<Scene> scene) {
    if (currentEngine) currentEngine->internals().deadScenes.push_back(std::move(scene));
}

void FrameAccess::queueDestroy(Node& node, double seconds) {
    if (!currentEngine) return;
    auto& m = currentEngine->internals();
    // Zero or less goes with this frame's destroys, or the next frame's if those have run. At
    // scene time 10, a delay of 2 destroys the node in the first frame whose time is 12 or later.
    if (seconds <= 0) m.destroyNodes.emplace_back(&node);
    else m.timedDestroys.emplace_back(Time::now() + seconds, Ref<Node>(&node));
}

void FrameAccess::queueDestroy(Component& component) {
    if (currentEngine) currentEngine->internals().destroyComponents.emplace_back(&component);
}

void FrameAccess::tick(Behaviour& behaviour) {
    if (!currentEngine) return;
    // Set here without a test for a double entry, so callers check ticking_ first. Without an
    // engine the flag stays false, and a later call tries again.
    behaviour.ticking_ = true;
    currentEngine->internals().ticking.emplace_back(&behaviour);
}

} // namespace pellomar
