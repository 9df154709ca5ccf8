/*
 * Checks how a practice made of parts chooses its next step when one ends. Each case hands a list
 * of parts, the current position and the points to one function and compares the whole step it
 * returns, so no case depends on another. The first test moves through one list; the second gives
 * each case its own list and starts from part 0.
 */
#include "games/pictures/move_picture_part_rules.h"

#include <gtest/gtest.h>

namespace pellomar::pictures {
namespace {

using K = PartStepKind;

// A rule pairs the points it needs with the part it leads to, and the highest one reached wins: 90
// meets both 0 and 80 and goes to 2, while 50 meets only the first, which leads back to part 1.
TEST(MovePicturePartRules, APartEndsIntoTheNextByItsRulesAndPoints) {
    // A video, a follow run of the whole piece that needs 80 points, a slow run, and nothing after it.
    const std::vector<MovePart> parts = {
        {2, -2, {}, 0},
        {3, -1, {{0, 1}, {80, 2}}, 1},
        {4, -1, {}, 2},
    };
    const struct {
        const char* what;
        int current;
        float points;
        PartStep want;
    } cases[] = {
        {"the video ends into the next part's own index", 0, 0, {K::Go, 1, true}},
        {"the follow run with 90 points goes on", 1, 90, {K::Go, 2, true}},
        {"with 50 points it is played again", 1, 50, {K::Go, 1, true}},
        {"with none it is played again", 1, 0, {K::Again, 1, true}},
        {"the last part without rules ends the list", 2, 70, {K::EndOfList}},
        {"a part past the list does nothing", 3, 10, {K::Wait}},
        {"nor one before it", -1, 10, {K::Wait}},
    };
    for (const auto& c : cases) EXPECT_EQ(nextPartStep(parts, c.current, c.points), c.want) << c.what;
}

// A target of -1, or one past the list such as 7 among two parts, ends the practice. Points below
// every rule repeat the part. A video moves on with 0 points and waits with 10. The flag in the
// expected step is true where the target has mode 3 or 4, and false where it has mode 1 or 5.
TEST(MovePicturePartRules, NoPartIsLeftStanding) {
    const struct {
        const char* what;
        std::vector<MovePart> parts;
        float points;
        PartStep want;
    } cases[] = {
        {"a single rule of nothing to the end ends whatever the score",
         {{3, 0, {{0, -1}}, 0}, {4, 0, {}, 0}},
         95,
         {K::End}},
        {"a whole-piece run below every rule is played again",
         {{3, -1, {{50, 1}, {80, 1}}, 0}, {4, 0, {}, 0}},
         30,
         {K::Again, 0, true}},
        {"a segment below every rule too", {{4, 0, {{60, 1}}, 0}, {3, 0, {}, 0}}, 20, {K::Again, 0, true}},
        {"a slow segment above its rule goes on", {{4, 0, {{60, 1}}, 0}, {3, 0, {}, 0}}, 70, {K::Go, 1, true}},
        {"a whole-piece part ends the practice", {{6, -1, {{0, 0}}, 0}, {3, 0, {}, 0}}, 80, {K::End}},
        {"an index the list lacks ends it", {{3, -1, {{0, 7}}, 0}, {4, 0, {}, 0}}, 40, {K::End}},
        {"a rule to the end ends it", {{4, -1, {{0, 1}, {90, -1}}, 0}, {3, 0, {}, 0}}, 95, {K::End}},
        {"a video that ends goes to its first rule: another video, which starts itself",
         {{1, -2, {{0, 1}}, 0}, {1, -2, {}, 0}},
         0,
         {K::Go, 1, false}},
        {"before a guide sound the next part's index decides",
         {{3, 0, {{0, 0}}, 0}, {5, 0, {}, 1}},
         60,
         {K::Go, 1, false}},
        {"a guide sound goes to its first rule",
         {{5, 0, {{0, 1}}, 0}, {5, 0, {}, 0}, {3, 0, {}, 0}},
         0,
         {K::Go, 1, false}},
        {"a video still playing waits", {{1, -2, {{0, 1}}, 0}, {3, 0, {}, 0}}, 10, {K::Wait}},
    };
    for (const auto& c : cases) EXPECT_EQ(nextPartStep(c.parts, 0, c.points), c.want) << c.what;
}

} // namespace
} // namespace pellomar::pictures
