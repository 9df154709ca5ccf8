#include "platform/base/main_queue.h"
#include "platform/base/thread_pool.h"
#include "platform/render/texture.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Every program of a sanitizer build checks for leaks at exit; the sanitizer's defaults keep that check alive when a
// loaded library's thread-local block starts 16 bytes into a page.
TEST(LeakCheck, SurvivesALoadedLibrarysThreadBlockAtAnUnluckyPlace) {
    constexpr std::uintptr_t kPage = 4096;
    constexpr std::uintptr_t kUnluckyOffset = 16;
    void* library = dlopen(PELLOMAR_THREAD_BLOCK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto threadBlock = reinterpret_cast<char* (*)()>(dlsym(library, "threadBlock"));
    ASSERT_NE(threadBlock, nullptr);

    // The block is this thread's next allocation of its size: step the heap on until that one starts at the offset.
    std::vector<void*> steps;
    steps.reserve(100000);
    std::uintptr_t last = 0, stride = 0;
    while (steps.size() < steps.capacity()) {
        auto at = reinterpret_cast<std::uintptr_t>(steps.emplace_back(std::malloc(32)));
        stride = last ? at - last : 0;
        last = at;
        if (stride && (at + stride) % kPage == kUnluckyOffset) break;
    }
    char* block = threadBlock();
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % kPage, kUnluckyOffset) << "the heap could not be placed";

    __lsan_do_recoverable_leak_check(); // without the defaults: "LeakSanitizer has encountered a fatal error"

    for (void* step : steps) std::free(step);
}

// A picture that does not decode leaves its error text in the thread that tried it. Workers of ours are no threads of
// SDL's, so SDL would keep that text, and its table of the thread's values, after the thread ended.
TEST(LeakCheck, WorkersThatMetABadPictureLeaveNothingBehind) {
    const std::vector<std::byte> notAPicture(64, std::byte{0x5a});
    {
        pellomar::MainQueue results;
        pellomar::ThreadPool pool(results, 3);
        for (int i = 0; i < 6; ++i)
            pool.run([&notAPicture] { EXPECT_EQ(pellomar::Texture::decode(notAPicture, "garbled.png"), nullptr); });
        while (pool.pending() > 0) results.drain();
    }
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}

} // namespace
