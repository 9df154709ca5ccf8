// The bridge's world (a headless engine, the sample server, a signed-in learner) with a host whose camera takes its
// sound from a file the test writes, as the audio engine would.
#pragma once

#include "../bridge/bridge_fixture.h"
#include "recording/register_types.h"
#include "standins/host/camera.h"
#include "platform/video/video_files.h"
#include "support/layer_world.h"

#include <cmath>

namespace pellomar::testing {

class RecordingTest : public BridgeTest {
protected:
    RecordingTest() {
        pellomar::testing::registerLayers<pellomar::testing::Layer::Recording>();
        soundFile = (root / "work/sound.wav").string();
        standin::HostSettings settings{server->baseUrl(), (root / "album").string(), (root / "host").string(), "",
                                       "pellomar"};
        settings.recordSoundFile = soundFile;
        setHostApp(nullptr);
        host = std::make_unique<standin::StandinHost>(settings);
        setHostApp(host.get());
    }

    /// What the audio engine would have written: `seconds` of a tone, 16-bit mono.
    void writeSound(double seconds, double hz, int rate = 32000) {
        std::ofstream out(soundFile, std::ios::binary);
        const auto frames = static_cast<std::uint32_t>(seconds * rate);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
        u32(36 + frames * 2);
        out << "WAVEfmt ";
        u32(16);
        u16(1), u16(1), u32(static_cast<std::uint32_t>(rate)), u32(static_cast<std::uint32_t>(rate) * 2), u16(2),
            u16(16);
        out << "data";
        u32(frames * 2);
        for (std::uint32_t i = 0; i < frames; ++i) {
            const auto s = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * hz * i / rate));
            out.write(reinterpret_cast<const char*>(&s), 2);
        }
    }

    /// A small file that stands for a take.
    std::string file(const std::string& name, const std::string& content = "a take") {
        const auto path = root / "work" / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::string soundFile;
};

} // namespace pellomar::testing
