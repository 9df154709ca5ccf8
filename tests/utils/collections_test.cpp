/*
 * Checks small collection and conversion helpers: a map with two keys, a one-to-one map, list
 * functions, loose value conversion and text encodings. A refusal shows up as an exception, a
 * false result or a logged line, depending on the helper, so callers cannot treat them alike. The
 * last test runs a component that logs the conversions of two input fields, and needs its log sink
 * in place before the buttons are called.
 */
#include "utils/collections/collections.h"

#include "log_capture.h"
#include "platform/base/log.h"
#include "platform/scene/node.h"
#include "support/test_world.h"
#include "utils/collections/convert.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(CollectionsTest, TwoKeyMap) {
    Dictionary2<int, std::string, int> map;
    map.set(1, "A", 5);
    EXPECT_EQ(map.at(1, "A"), 5);
    EXPECT_THROW(
        {
            try {
                map.at(1, "B");
            } catch (const std::out_of_range& e) {
                // The text tells which key was missing, so it is checked here, and the exception
                // is thrown on for EXPECT_THROW to see.
                EXPECT_STREQ(e.what(), "k2不存在");
                throw;
            }
        },
        std::out_of_range);
    EXPECT_THROW(map.at(2, "A"), std::out_of_range);
    EXPECT_FALSE(map.Remove(1, "B"));
    EXPECT_TRUE(map.Remove(1, "A"));
    // Removing the last second key leaves the first key behind, now with nothing under it.
    EXPECT_TRUE(map.ContainsKey(1));
    EXPECT_FALSE(map.ContainsKey(1, "A"));
}

TEST(CollectionsTest, OneToOneMap) {
    testing::CapturedLog log;
    DictionaryOnly<int, std::string> map;
    EXPECT_TRUE(map.Add(1, "X"));
    EXPECT_FALSE(map.Add(2, "X"));
    EXPECT_EQ(log.count("重复添加失败"), 1);
    // Where Add refuses a value that is already in use, Set takes it away from its old key, so key
    // 1 disappears.
    EXPECT_TRUE(map.Set(2, "X"));
    EXPECT_EQ(map.getKey("X"), 2);
    EXPECT_FALSE(map.ContainsKey(1));
    map.Set(3, "Y");
    // Key 2 gives up X and key 3 loses Y, which leaves the single pair of 2 and Y.
    map.Set(2, "Y");
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.getValue(2), "Y");
    EXPECT_FALSE(map.Set(4, ""));
}

TEST(CollectionsTest, ListHelpers) {
    std::function<int(const int&)> lastDigit = [](const int& n) { return n % 10; };
    // The first item of each key stays: 3, 13 and 23 share the last digit 3, while 4 and 14 share
    // 4.
    EXPECT_EQ(CLinq::S_ClearRepeat(std::vector<int>{3, 13, 4, 23, 14}, lastDigit), (std::vector<int>{3, 4}));
    std::function<int(const int&)> parity = [](const int& n) { return n % 2; };
    EXPECT_EQ(CLinq::S_ClearRepeat(std::vector<int>{1, 2, 3, 4}, parity), (std::vector<int>{1, 2}));
    std::vector<int> items{1, 2, 3, 4, 5, 6};
    auto shuffled = CToolsExtend::S_随机排序(items);
    std::sort(shuffled.begin(), shuffled.end());
    // The order is random, so the sorted result is compared; `items` has to be left unchanged for
    // this to hold.
    EXPECT_EQ(shuffled, items);
    EXPECT_TRUE(CToolsExtend::S_随机排序(std::vector<int>{}).empty());
    auto drawn = CToolsExtend::S_随机排序2(items, 3);
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u);
    EXPECT_TRUE(CToolsExtend::S_随机排序2(items, 0).empty());
    EXPECT_THROW(CToolsExtend::S_随机排序2(items, 7), std::out_of_range);
    std::function<bool(const int&)> never = [](const int&) { return false; };
    EXPECT_EQ(CToolsExtend::S_FindIndex(std::vector<int>{}, never), -1);
    std::vector<std::pair<int32_t, char>> dic{{5, 'e'}, {1, 'a'}, {3, 'c'}};
    CToolsExtend::S_字典健值排序(dic);
    EXPECT_EQ(dic.front().first, 1);
    EXPECT_EQ(dic.back().second, 'e');
    Color colour = palette::sky;
    EXPECT_FALSE(SetPropertyUtilityExt::SetColor(colour, palette::sky));
    EXPECT_TRUE(SetPropertyUtilityExt::SetColor(colour, palette::sun));
}

TEST(ConvertTest, LooseValues) {
    EXPECT_TRUE(std::any_cast<bool>(CUtilConvert::S_ConvertValue(std::string("True"), typeid(bool))));
    // The results fit adding 0.5 and cutting off the fraction: 2.5 becomes 3.0 and gives 3, while
    // -1.7 becomes -1.2 and gives -1, not -2.
    EXPECT_EQ(std::any_cast<int32_t>(CUtilConvert::S_ConvertValue(2.5f, typeid(int32_t))), 3);
    EXPECT_EQ(std::any_cast<int32_t>(CUtilConvert::S_ConvertValue(-1.7f, typeid(int32_t))), -1);
    // Too large a number wraps instead of failing: 300 - 256 = 44.
    EXPECT_EQ(std::any_cast<uint8_t>(CUtilConvert::S_ConvertValue(int32_t(300), typeid(uint8_t))), 44);
    EXPECT_THROW(CUtilConvert::S_ConvertValue(std::string("x"), typeid(int32_t)), std::invalid_argument);
    testing::CapturedLog log;
    // A string that is no number throws, but a pair of types without a conversion logs a line and
    // returns an empty value.
    EXPECT_FALSE(CUtilConvert::S_ConvertValue(true, typeid(glm::vec3)).has_value());
    EXPECT_EQ(log.count("Unable to convert"), 1);
    EXPECT_EQ(CUtilConvert::S_Round(1.5f), 2);
    EXPECT_EQ(CUtilConvert::S_Round(-0.5f), 0);
    EXPECT_EQ(CUtilConvert::S_ToValue<int32_t>(std::string("12")), 12);
}

TEST(ConvertTest, Escapes) {
    EXPECT_EQ(CUnCode::StringToUnicode("a中"), "a\\u4E2D");
    EXPECT_EQ(CUnCode::UnicodeToString("a\\u4E2D"), "a中");
    EXPECT_THROW(CUnCode::UnicodeToString("\\uzzzz"), std::invalid_argument);
    std::string gb = CUnCode::UTF8ToGB2312("你说lo55");
    // A Chinese character takes two bytes in GB2312 and an ASCII one takes one: 2 x 2 + 4 = 8.
    EXPECT_EQ(gb.size(), 8u);
    EXPECT_EQ(CUnCode::GB2312ToUTF8(gb), "你说lo55");
    // The digits are capitals, while CFileOperation::GetFileMd5 gives small letters, so the two
    // cannot be compared as they are.
    EXPECT_EQ(CUnCode::GetMD532("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(ConvertTest, CheckScreenLogsEachConversionOfItsFields) {
    testing::TestWorld world;
    Node& screen = world.scene().addRoot("UnCode");
    InputField& first = screen.addChild("Input1").add<InputField>();
    InputField& second = screen.addChild("Input2").add<InputField>();
    CUnCode& check = screen.add<CUnCode>();
    check.o_Input1.reset(&first);
    check.o_Input2.reset(&second);
    // The fields have to be assigned first, because the component fills in their texts during this
    // frame.
    world.frames(1);
    EXPECT_EQ(first.text(), "你说lo55_.,结婚");
    EXPECT_EQ(second.text(), "的付费婚");
    std::vector<std::string> lines;
    const int sink = addLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    check.OnClickBtn1();
    check.OnClickBtn2();
    // Removed before the test ends, since the sink writes into the local `lines`.
    removeLogSink(sink);
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
    };
    EXPECT_TRUE(has("StringToUnicode = \\u4F60\\u8BF4lo55_.,\\u7ED3\\u5A5A"));
    EXPECT_TRUE(has("UnicodeToString = 你说lo55_.,结婚"));
    EXPECT_TRUE(has("GB2312ToUTF8 = 你说lo55_.,结婚"));
    EXPECT_TRUE(has("UTF8ToGB2312 = C4E3CBB56C6F35355F2E2CBDE1BBE9"));
    EXPECT_TRUE(has("GetMD532 = " + CUnCode::GetMD532("的付费婚")));
}

} // namespace
} // namespace pellomar
