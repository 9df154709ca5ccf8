// The sound card's callback must never allocate: this binary counts every allocation made while a render runs.
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "tone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// The thread sanitizer brings its own allocation functions, which cannot be replaced.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PELLOMAR_OWN_NEW 0
#endif
#endif
#ifndef PELLOMAR_OWN_NEW
#define PELLOMAR_OWN_NEW 1
#endif

#if PELLOMAR_OWN_NEW
namespace {
thread_local bool counting = false;
thread_local int allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace pellomar {
namespace {

#if PELLOMAR_OWN_NEW
TEST(MixerRender, AllocatesNothing) {
    Mixer m;
    m.startCapture(1);
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = 22050;
    pcm->samples = testing::sine(440, 22050, 2205);
    for (int i = 0; i < 8; ++i) {
        auto v = m.acquire();
        m.setClip(v, pcm);
        m.setLoop(v, i % 2 == 0);
        m.play(v);
    }
    auto stream = std::make_shared<AudioStreamBuffer>(4800);
    auto s = m.acquire();
    m.setStream(s, stream);
    m.play(s);
    std::vector<float> in(4800 * 2, 0.25f), out(1024 * 2);
    stream->write(in);
    m.playOneShot(pcm, 0.5f);

    counting = true;
    for (int i = 0; i < 50; ++i) m.render(out.data(), 1024); // clips end, loop and the stream runs dry meanwhile
    counting = false;
    EXPECT_EQ(allocations, 0);
}
#endif

} // namespace
} // namespace pellomar
