/*
 * Registers the core types in a registry of its own, apart from the global one, and checks that
 * classes, an enum and a field can be found by name.
 */
#include "core/register_types.h"

#include "platform/script/type.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(CoreTypesTest, EveryTypeDescribesItselfOnce) {
    Registry registry;
    core::registerTypes(registry);
    for (const char* name : {"EventManager", "ZqSceneManager", "ApplicationData", "UserHelper", "SafeEyeUtil"})
        EXPECT_NE(registry.find(name), nullptr) << name;
    ASSERT_NE(registry.findEnum("Appersion"), nullptr);
    EXPECT_NE(registry.find("ApplicationData")->field("appType"), nullptr);
}

} // namespace
} // namespace pellomar
