/*
 * Checks the order, the limit and the tolerance of odd replies in `firstCardPictures`, which picks
 * picture addresses from a home screen reply.
 */
#include "app/wiring/first_pictures.h"

#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar::app {
namespace {

TEST(FirstPictures, EveryShelfsFirstCardsComeFirstEachOnceUpToTheLimit) {
    const JsonNode reply = JsonNode::parse(R"({"error":0,"data":{
        "lessons":[{"picture_url":"l1"},{"picture_url":"l2"},{"picture_url":"l3"}],
        "games":[{"picture_url":"g1"},{"picture_url":""},{"picture_url":"g3"}],
        "practice":[{"picture_url":"l1"},{"title":"no picture"}],
        "banner":"not a shelf"}})");
    struct Case {
        std::size_t limit;
        std::vector<std::string> urls;
    };
    // Cards are taken in rounds across the shelves: l1 and g1 (the second l1 is a repeat), then l2
    // (the others have no picture), then l3 and g3.
    for (const Case& c : {Case{10, {"l1", "g1", "l2", "l3", "g3"}}, Case{3, {"l1", "g1", "l2"}}, Case{0, {}}})
        EXPECT_EQ(firstCardPictures(reply, c.limit), c.urls) << c.limit;
}

TEST(FirstPictures, AReplyOfAnotherShapeGivesNone) {
    // Covers empty and broken text as well as valid JSON with a list or an object in the wrong
    // place.
    for (const char* text : {"", "garbage", R"({"data":[]})", R"({"data":{"games":{"picture_url":"x"}}})", "[1,2]"})
        EXPECT_TRUE(firstCardPictures(JsonNode::parse(text), 40).empty()) << text;
}

} // namespace
} // namespace pellomar::app
