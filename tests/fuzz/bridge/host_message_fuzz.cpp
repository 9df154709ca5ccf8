// Messages from the native host: any text, sent to any method the two receivers describe, is handled or dropped with
// a log line, never a crash, a hang or a leak. The first byte picks the method; the rest is the message's text.
// A few frames run after each message, so that what it queued (toasts, callbacks, jumps) runs too.
#include "bridge/host/native_bridge_helper.h"
#include "bridge/register_types.h"
#include "core/register_types.h"
#include "engines/audio/android_callback_helper.h"
#include "engines/register_types.h"
#include "platform/base/callback.h"
#include "platform/host/host.h"
#include "platform/script/scene_types.h"
#include "platform/script/type.h"
#include "support/test_world.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace pellomar;

struct Target {
    std::string object;
    std::string method;
};

/// Every method of the two receivers, by the names the host can send to.
std::vector<Target> targets() {
    std::vector<Target> all;
    for (const char* object : {"NativeBridgeHelper", "AndroidCallbackHelper"}) {
        const TypeInfo* type = Registry::global().find(object);
        if (!type) __builtin_trap();
        for (const MethodInfo& method : type->methods) all.push_back({object, method.name});
    }
    return all;
}

struct World {
    World() {
        registerSceneTypes(Registry::global());
        engines::registerTypes(Registry::global());
        core::registerTypes(Registry::global());
        bridge::registerTypes(Registry::global());
        world = std::make_unique<testing::TestWorld>();
        NativeBridgeHelper::Instance();
        AndroidCallbackHelper& audio = AndroidCallbackHelper::instance();
        // Every kind of result reaches a listener, as while a scene listens.
        audio.setTunerCallback(detached([](auto&&...) {}));
        audio.setStaveCallback(detached([](auto&&...) {}));
        audio.setChordCallback(detached([](auto&&...) {}));
        audio.setVolumeCallback(detached([](auto&&...) {}));
        audio.setPlayOverCallback(detached([](auto&&...) {}));
        audio.addDelayTimeCallback(detached([](auto&&...) {}));
        all = targets();
    }
    std::unique_ptr<testing::TestWorld> world;
    std::vector<Target> all;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World* world = new World();
    if (size == 0) return 0;
    const Target& target = world->all[data[0] % world->all.size()];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The audio mode is the host's to set too; the second byte, when there is one, chooses it for this message.
    AndroidCallbackHelper::instance().setAudioMode(size > 1 ? static_cast<int>(data[1] % 4) - 1 : -1);
    deliverHostMessage(target.object, target.method, text);
    world->world->frames(3);
    return 0;
}
