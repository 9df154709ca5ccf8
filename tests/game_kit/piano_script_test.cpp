/*
 * Checks that a PianoScript gathers the children of WhiteKeys and BlackKeys into one list ordered
 * by number, and that the first one made stays the Instance. The keys are added before the
 * component, and the list is read with no frame in between.
 */
#include "game_kit/piano/piano_script.h"

#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(PianoScript, KeysAreListedInTheOrderOfTheirNumbers) {
    testing::TestWorld world;
    Node& piano = world.scene().addRoot("Piano");
    Node& white = piano.addChild("WhiteKeys");
    white.addChild("3");
    white.addChild("1");
    // Sorted as text, "10" would come before "2".
    white.addChild("10");
    piano.addChild("BlackKeys").addChild("2");
    auto& script = piano.add<PianoScript>();
    std::vector<std::string> names;
    for (const auto& key : script.listKeys) names.push_back(key->name());
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3", "10"}));
    EXPECT_EQ(script.whiteKeys.get(), &white);
    EXPECT_EQ(PianoScript::Instance.get(), &script);

    // A second piano does not take the place of the first.
    Node& other = world.scene().addRoot("Other");
    // A key whose name is no number is still listed.
    other.addChild("WhiteKeys").addChild("x");
    other.addChild("BlackKeys");
    auto& second = other.add<PianoScript>();
    EXPECT_EQ(PianoScript::Instance.get(), &script);
    ASSERT_EQ(second.listKeys.size(), 1u);
}

} // namespace
} // namespace pellomar
