#include "games/choice/choice_rules.h"

#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellomar {
namespace {

using namespace ChoiceRules;

TEST(ChoiceRulesTest, OptionsAreTextPicturesOrSoundsByTheirForm) {
    struct Case {
        const char* option;
        OptionKind kind;
    };
    const Case cases[] = {
        {"4个", OptionKind::Text},
        {" http://x/a.mp3 ", OptionKind::Sound},
        {"http://x/a.wav", OptionKind::Sound},
        {"http://x/a.MP3", OptionKind::Picture},
        {"https://x/cat.png", OptionKind::Picture},
        {"a.mp3", OptionKind::Text},
    };
    for (const Case& c : cases) EXPECT_EQ(kindOf(c.option), c.kind) << c.option;
    EXPECT_TRUE(isSound(" x.wav "));
    EXPECT_FALSE(isSound("x.wav.png"));
}

TEST(ChoiceRulesTest, APassEndsTheGameAboveSixtyPerCent) {
    EXPECT_FALSE(passed(5, 2)) << "3/5 is not above 0.6";
    EXPECT_TRUE(passed(5, 1));
    EXPECT_TRUE(passed(1, 0));
    EXPECT_FALSE(passed(1, 1));
    EXPECT_FALSE(passed(0, 0)) << "no questions is no pass, and no division";
}

TEST(ChoiceRulesTest, TheResultCountsTheLastPassAndEveryQuestionEverRight) {
    const auto r = result(59.9f, 63, {true, false, true, true, true}, 1);
    EXPECT_EQ(r.total_time, 59);
    EXPECT_EQ(r.game_type, 63);
    EXPECT_FLOAT_EQ(r.percentage, 80);
    EXPECT_FLOAT_EQ(r.max_rate, 80);
    EXPECT_EQ(r.resultArr, (std::vector<int>{1, 0, 1, 1, 1}));
    EXPECT_EQ(r.toJson(), R"({"total_time":59,"game_type":63,"max_rate":80,"resultArr":[1,0,1,1,1],"percentage":80})");
    const auto none = result(0, 63, {}, 0);
    EXPECT_EQ(none.percentage, 0) << "nothing judged is 0, never NaN";
}

TEST(ChoiceRulesTest, TheLastOptionIsAlwaysShownLast) {
    Random random(7);
    for (int round = 0; round < 50; ++round) {
        const auto order = displayOrder(4, random);
        ASSERT_EQ(order.size(), 4u);
        EXPECT_EQ(order.back(), 3);
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
    }
    EXPECT_EQ(displayOrder(1, random), std::vector<int>{0});
    EXPECT_TRUE(displayOrder(0, random).empty());
}

TEST(ChoiceRulesTest, CellsFollowThePicturesAndTexts) {
    struct Case {
        std::vector<glm::vec2> pictures;
        float m;
        bool big;
    };
    const Case cases[] = {
        {{{400, 380}}, 220, true},
        {{{600, 100}}, 500, false},
        {{{200, 100}}, 220, false},
        {{{200, 100}, {100, 110}}, 200, false},
    };
    for (const Case& c : cases) {
        const OptionBox box = optionBox(OptionKind::Picture, c.pictures, 0);
        EXPECT_FLOAT_EQ(box.m, c.m);
        EXPECT_EQ(box.bigSquare, c.big);
    }
    EXPECT_EQ(cellSize(LargePicture, 220), glm::vec2(220, 265));
    EXPECT_EQ(cellSize(SmallPicture, 500), glm::vec2(530, 110));
    EXPECT_EQ(cellSize(SmallPicture, 220), glm::vec2(250, 110));
    EXPECT_EQ(cellSize(TextItem, 60), glm::vec2(220, 112));
    EXPECT_EQ(cellSize(SoundItem, 500), glm::vec2(320, 136));
    EXPECT_EQ(itemType(OptionKind::Picture, true, true, true, false), LargePicture);
    EXPECT_EQ(itemType(OptionKind::Picture, true, false, false, false), LargePicture);
    EXPECT_EQ(itemType(OptionKind::Picture, true, false, true, false), SmallPicture);
    EXPECT_EQ(itemType(OptionKind::Sound, false, false, false, false), SoundItem);
    EXPECT_EQ(nextButtonText(3), "下一题（3s)");
}

} // namespace
} // namespace pellomar
