#include "engines/native/native_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace pellomar {
namespace {

// Nothing else in this program opens the analysis library, so its first open is this test's.
TEST(NativeLibrary, WhatWaitsForALibraryRunsOnceItsFirstCallOpensIt) {
    const std::string name = "AudioAnalyze";
    std::vector<std::string> ran;
    ASSERT_FALSE(NativeLibrary::opened(name));
    NativeLibrary::whenOpened(name, [&] {
        // What waits may call into the library itself while it is being opened.
        ran.push_back(NativeLibrary::named(name).name());
    });
    NativeLibrary::whenOpened(name, [&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(NativeLibrary::opened(name));

    NativeLibrary::named(name);
    EXPECT_TRUE(NativeLibrary::opened(name));
    EXPECT_EQ(ran, (std::vector<std::string>{name, "second"}));

    // Opened again, nothing runs again; what comes later runs at once.
    NativeLibrary::named(name);
    NativeLibrary::whenOpened(name, [&] { ran.push_back("later"); });
    EXPECT_EQ(ran, (std::vector<std::string>{name, "second", "later"}));
}

// Nothing else in this program opens the score library either.
TEST(NativeLibrary, APreloadMapsALibraryOnAWorkerAndLeavesItsOpeningToItsFirstCall) {
    const std::string name = "ruvarozizi";
    const auto mapped = [] {
        void* handle = dlopen("libruvarozizi.so", RTLD_LAZY | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    };
    ASSERT_FALSE(mapped());
    std::vector<std::thread::id> ranOn;
    NativeLibrary::whenOpened(name, [&] { ranOn.push_back(std::this_thread::get_id()); });

    std::thread worker([&] { NativeLibrary::preload(name); });
    worker.join();
    EXPECT_TRUE(mapped());
    // What waits for the library is the app's, and still runs on the thread of its first call.
    EXPECT_FALSE(NativeLibrary::opened(name));
    EXPECT_TRUE(ranOn.empty());
    NativeLibrary::named(name);
    EXPECT_EQ(ranOn, std::vector<std::thread::id>{std::this_thread::get_id()});

    // Preloading an open library, or one that is not there, does nothing.
    NativeLibrary::preload(name);
    EXPECT_NO_THROW(NativeLibrary::preload("no-such-library"));
    EXPECT_FALSE(NativeLibrary::opened("no-such-library"));
}

TEST(NativeLibrary, ALibraryThatCannotBeOpenedLeavesWhatWaitsWaiting) {
    const std::string name = "no-such-library";
    int ran = 0;
    NativeLibrary::whenOpened(name, [&] { ++ran; });
    EXPECT_THROW(NativeLibrary::named(name), NativeBindingError);
    EXPECT_FALSE(NativeLibrary::opened(name));
    EXPECT_EQ(ran, 0);
}

} // namespace
} // namespace pellomar
