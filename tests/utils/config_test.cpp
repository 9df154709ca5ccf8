/*
 * Checks a reader for typed lines, a reader that fills a struct's fields from key=value text, and
 * a curve given by a few numbers. Bad input does not throw in these cases: it leads to a default,
 * often with a logged line.
 */
#include "log_capture.h"
#include "utils/io/config_readers.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(ConfigTest, TypedLines) {
    testing::CapturedLog log;
    CConfig0 config("double speed = 1.5\nlong[] ids = 1, 2，3\nstring[] names = a b c\n// comment line\ndouble x\n"
                    "int y = 1\ndouble z = abc\nstring a=1;string b=2\nstring s = hello world\n");
    EXPECT_EQ(config.GetDouble("speed"), 1.5);
    EXPECT_EQ(config.GetLongArray("ids"), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(config.GetStringArray("names"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(config.GetString("a"), "1");
    EXPECT_EQ(config.GetString("s"), "hello");
    // Line numbers in the log count from 0 and include comments, so the `int` line is 5.
    EXPECT_EQ(log.count("未知数据类型____5__int__y___1"), 1);
    EXPECT_EQ(log.count("读取消息出错__________6___double z = abc__"), 1);
    // Each type has its own keys: `speed` is a double, so GetLong does not find it.
    EXPECT_EQ(config.GetLong("speed"), 0);
    EXPECT_EQ(log.count("GetLong.数据key不存在.____.speed"), 1);
    EXPECT_EQ(config.GetDouble("z"), 0);
}

struct Box {
    int32_t count = 7;
    std::string name;
    float ratio = 0;
    bool flag = false;
    static std::vector<ConfigField<Box>> configFields() {
        return {{"count", &Box::count}, {"name", &Box::name}, {"ratio", &Box::ratio}, {"flag", &Box::flag}};
    }
};

TEST(ConfigTest, FieldsFromKeyValueText) {
    auto box = ConfigTxtTool::Deserialize<Box>("count=3\nname = box\nratio=0.5\nother=x\nflag=true");
    EXPECT_EQ(box->count, 3);
    EXPECT_EQ(box->name, "box");
    EXPECT_EQ(box->ratio, 0.5f);
    EXPECT_FALSE(box->flag);
    testing::CapturedLog log;
    auto bad = ConfigTxtTool::Deserialize<Box>("count=abc");
    // A value that cannot be read leaves the field at the struct's own default, which is 7 so that
    // it differs from a plain 0.
    EXPECT_EQ(bad->count, 7);
    EXPECT_EQ(log.entries.size(), 1u);
}

TEST(ConfigTest, FourPointCurve) {
    // 10 is reached at 1 and 30 at 5, so 3, halfway between, gives 20.
    EXPECT_DOUBLE_EQ(CExcelTools::S_4PointToCurve(3, {10, 30, 5, 1}), 20);
    EXPECT_DOUBLE_EQ(CExcelTools::S_4PointToCurve(1, {10, 30, 5, 1}), 10);
    EXPECT_DOUBLE_EQ(CExcelTools::S_4PointToCurve(1, {7}), 7);
    EXPECT_DOUBLE_EQ(CExcelTools::S_4PointToCurve(1, {}), -100000);
    testing::CapturedLog log;
    EXPECT_DOUBLE_EQ(CExcelTools::S_4PointToCurve(1, {1, 2}), -100000);
    EXPECT_EQ(log.count("z4Point长度小于4_______2_"), 1);
}

} // namespace
} // namespace pellomar
