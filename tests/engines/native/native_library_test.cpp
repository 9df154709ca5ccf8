#include "engines/native/native_library.h"

#include <gtest/gtest.h>

#include <string>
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
