/*
 * Pins the exact results of small conversion helpers: times to text, paths and links, colours,
 * byte arrays, notes to frequencies, and JSON arrays. Most checks are independent calls on literal
 * input, with tables where many inputs share one function. Failure takes several forms here: a
 * sentinel such as -1, a fallback value, an absent value or a ScriptError. Callers can tell these
 * apart, so a change to a helper has to keep its own form.
 */
#include "core/state/app_paths.h"
#include "core/timing/time_util.h"
#include "core/tools/util_tools.h"
#include "platform/io/files.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pellomar {
namespace {

TEST(TimeTextTest, DisplaysOfPlayersAndPractice) {
    using namespace TimeUtil;
    // Mode 1 adds the milliseconds as three digits. With space set, a time below an hour gets
    // blanks only around the last colon, while one with hours gets them around all of them.
    // 360000000 ms is 100 hours and is held at 99:59:59, without milliseconds even in mode 1.
    // 3599999 gives 59:59 because the rest of a second is cut, not rounded up.
    struct Case {
        std::int64_t ms;
        int mode;
        bool space;
        const char* text;
    } cases[] = {
        {999, 0, false, "00:00"},
        {999, 1, false, "00:00:999"},
        {999, 1, true, "00:00 : 999"},
        {61000, 0, false, "01:01"},
        {61005, 1, false, "01:01:005"},
        {3600000, 0, false, "01:00:00"},
        {3723004, 1, false, "01:02:03:004"},
        {3723004, 1, true, "01 : 02 : 03 : 004"},
        {360000000, 1, false, "99:59:59"},
        {3599999, 0, false, "59:59"},
    };
    for (auto& c : cases) EXPECT_EQ(millisSecToStr(c.ms, c.mode, c.space), c.text) << c.ms;
    EXPECT_EQ(secToMmSs(3600), "01:00:00");
    EXPECT_EQ(secToMmSs(359999), "99:59:59");
    EXPECT_EQ(secToMmSs(0), "00:00");
    // 1 * 60000 + 2 * 1000 + 3 = 62003. Text with too few parts or a part that is no number gives
    // -1.
    EXPECT_EQ(timerStrToMilliSecond("1:02:003"), 62003);
    EXPECT_EQ(timerStrToMilliSecond("1:2"), -1);
    EXPECT_EQ(timerStrToMilliSecond("a:2:3"), -1);
    // A value exactly on a boundary stays in the smaller unit: 60 is still seconds and 3600 still
    // minutes. At most two units are written, so 90061, a day, an hour and 61 seconds, loses the
    // 61 seconds.
    EXPECT_EQ(GetRestTime(60), "60秒");
    EXPECT_EQ(GetRestTime(3600), "60分钟0秒");
    EXPECT_EQ(GetRestTime(86400), "24小时0分钟");
    EXPECT_EQ(GetRestTime(90061), "1天1小时");
    EXPECT_EQ(GetRestTime(-5), "0秒");
}

TEST(TimeTextTest, TickStampsNeverRepeat) {
    std::int64_t last = TimeUtil::getTimeStampNS();
    for (int i = 0; i < 100; ++i) {
        const std::int64_t next = TimeUtil::getTimeStampNS();
        // Strictly greater, so two calls within one clock tick must still differ.
        EXPECT_GT(next, last);
        last = next;
    }
}

TEST(UtilToolsTest, DownloadedNamesStayInsideTheirFolder) {
    // The folders are global state; the /data prefix of the lesson paths below comes from here.
    setFolders({"/packaged", "/data", "/cache"});
    // The query is cut off and the text after the last slash is kept. Backslashes become
    // underscores, and a name that begins with two dots has its start replaced.
    struct Case {
        const char* url;
        const char* name;
    } cases[] = {
        {"a/b/c.mp3?t=1", "c.mp3"},      {"abc", "abc"}, {"", ""}, {"http://h/x/..", "_"}, {"http://h/..%2f", "_.%2f"},
        {"http://h/a\\..\\b", "a_.._b"},
    };
    for (auto& c : cases) EXPECT_EQ(UtilTools::getLastPath(c.url), c.name) << c.url;
    EXPECT_EQ(UtilTools::lessonPath("600"), "/data/lessons/600/");
    // The first dot and both slashes turn into underscores, which leaves one folder name without a
    // separator.
    EXPECT_EQ(UtilTools::lessonPath("../../etc"), "/data/lessons/_._.._etc/");
    // A path that already is a lesson folder comes back as it is, not prefixed a second time.
    EXPECT_EQ(UtilTools::lessonPath("/data/lessons/7/"), "/data/lessons/7/");
    // An empty file name gives an empty path here, but the variant with an extension still builds
    // one from the extension alone.
    EXPECT_EQ(UtilTools::lessonLastFilePath("5", ""), "");
    EXPECT_EQ(UtilTools::lessonFilePath1("5", "", ".mp4"), "/data/lessons/5/.mp4");
}

TEST(UtilToolsTest, LinksVersionsAndChecks) {
    EXPECT_EQ(UtilTools::isMediaLink("x.MP4"), 1);
    EXPECT_EQ(UtilTools::isMediaLink("x.txt"), -1);
    EXPECT_EQ(UtilTools::isMediaLink("x.qvt"), 4);
    EXPECT_TRUE(UtilTools::isHttpLink("WWW.x.com"));
    EXPECT_TRUE(UtilTools::isHttpLink("https://x"));
    EXPECT_FALSE(UtilTools::isHttpLink("ftp://x"));
    // Parts compare as numbers, so 10 is above 9. When the shared parts are equal, the version
    // with fewer parts is the lower, even if the extra part is 0.
    EXPECT_EQ(UtilTools::compareVersion("1.2", "1.2.0"), -1);
    EXPECT_EQ(UtilTools::compareVersion("1.10", "1.9"), 1);
    EXPECT_EQ(UtilTools::compareVersion("2.0.1", "2.0.1"), 0);
    EXPECT_THROW(UtilTools::compareVersion("1.x", "1.0"), ScriptError);
    // A bit test such as n & (n - 1) == 0 would let 0 through, so 0 has its own check beside 6.
    EXPECT_FALSE(UtilTools::checkDen(0));
    EXPECT_FALSE(UtilTools::checkDen(6));
    EXPECT_TRUE(UtilTools::checkDen(1));
    EXPECT_TRUE(UtilTools::checkDen(16));
    EXPECT_EQ(UtilTools::md5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Eight bytes leave two in the last group of three, which is why one padding sign ends the
    // text.
    EXPECT_EQ(UtilTools::base64String("Pellomar"), "UGVsbG9tYXI=");
    // The doubled backslashes put the escapes into the input as plain characters, for the function
    // to decode.
    EXPECT_EQ(UtilTools::Unicode2String("\\u4f60\\u597d\\n"), "你好\n");
}

TEST(UtilToolsTest, TiedBeats) {
    using namespace UtilTools;
    // The first call matches the earlier note on string 1 and has its third value, the tie mark,
    // set. The later calls each change one thing: the mark, the first value, the string, or the
    // leading number of the view.
    BeatRenderView previous{0, {{3, 1, 0}, {5, 2, 0}}, 2};
    EXPECT_TRUE(isTieBeatRender({0, {{3, 1, 1}}, 1}, previous));
    EXPECT_FALSE(isTieBeatRender({0, {{3, 1, 0}}, 1}, previous));
    EXPECT_FALSE(isTieBeatRender({0, {{4, 1, 1}}, 1}, previous));
    EXPECT_FALSE(isTieBeatRender({0, {{3, 6, 1}}, 1}, previous)); // no note on that string before
    EXPECT_FALSE(isTieBeatRender({1, {{3, 1, 1}}, 1}, previous));
}

TEST(UtilToolsTest, ColoursAndByteForms) {
    using namespace UtilTools;
    Color c = hexToColor("#FF000080");
    EXPECT_FLOAT_EQ(c.r, 1);
    // 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(c.a, 0.502f, 0.001f);
    c = hexToColor("0x00ff00");
    EXPECT_FLOAT_EQ(c.g, 1);
    EXPECT_FLOAT_EQ(c.a, 1);
    // This version falls back to a colour on unreadable text, where ColorUtil::hexToColor further
    // down throws.
    c = hexToColor("zz");
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(hexToColor("").a, 0);
    // 0.5 * 255 = 127.5 is rounded up to 128, written 80.
    EXPECT_EQ(ColorToHex({1, 0.5f, 0, 1}), "FF8000FF");
    const int ints[] = {256, -1};
    // Only the low eight bits are kept: 256 becomes 0, and -1 becomes 255 unsigned or -1 signed.
    EXPECT_EQ(intArrToByteArr(ints), (std::vector<std::uint8_t>{0, 255}));
    EXPECT_EQ(intArrToSByteArr(ints), (std::vector<std::int8_t>{0, -1}));
    EXPECT_EQ(shortArr2ByteArr({}), (std::vector<std::uint8_t>{0}));
    const float one[] = {1.0f};
    // 1.0f has the bits 0x3F800000, written lowest byte first.
    EXPECT_EQ(floatArr2ByteArr(one), (std::vector<std::uint8_t>{0, 0, 0x80, 0x3F}));
    const std::uint8_t seven[] = {255, 255, 255, 255, 1, 2, 3};
    // Four bytes are packed into one int and the three left over are dropped. byteArrToIntArr
    // below widens byte by byte instead, so seven bytes give seven ints.
    EXPECT_EQ(byteArr2IntArr(seven), (std::vector<int>{-1}));
    const int three[] = {1, 2, 3};
    EXPECT_EQ(arrToString(std::span<const int>(three)), "[1,2,3,]");
    EXPECT_EQ(arrToString(std::span<const int>()), "[]");
    EXPECT_EQ(byteArrToIntArr(seven), (std::vector<int>{255, 255, 255, 255, 1, 2, 3}));
    const std::int8_t signedBytes[] = {-128, -1, 127};
    EXPECT_EQ(sbyteArrToIntArr(signedBytes), (std::vector<int>{-128, -1, 127}));
    EXPECT_EQ(ColorUtil::hexToColor("#00FF0080"), (Color{0, 1, 0, 128 / 255.0f}));
    EXPECT_EQ(ColorUtil::hexToColor("0x0000ff"), (Color{0, 0, 1, 1}));
    for (const char* bad : {"", "zz", "#12345", "#12345G"})
        EXPECT_THROW(ColorUtil::hexToColor(bad), ScriptError) << bad;
    // Channels wrap instead of being clamped: 300 - 256 = 44.
    EXPECT_EQ(ColorUtil::rgb(300, 0, 0), (Color{44 / 255.0f, 0, 0, 1}));
    const std::string png = ::testing::TempDir() + "util-tools-save.png";
    ASSERT_TRUE(SavePNG(Texture(2, 2, palette::coral), png));
    std::ifstream written(png, std::ios::binary);
    std::string magic(4, '\0');
    written.read(magic.data(), 4);
    EXPECT_EQ(magic, "\x89PNG");
    // A missing folder is reported as false; it is not created.
    EXPECT_FALSE(SavePNG(Texture(2, 2, palette::coral), ::testing::TempDir() + "no/such/folder/x.png"));
    const std::int16_t s[] = {5, 6, 7};
    // Both indices are included, so 2 to 2 is the single element 7, and 3 already lies past the
    // end.
    EXPECT_EQ(SplitArray(s, 2, 2), (std::vector<std::int16_t>{7}));
    EXPECT_THROW(SplitArray(s, 2, 3), ScriptError);
}

TEST(ConvertUtilTest, AMissingArrayReadsItsOwnWay) {
    const std::vector<int> three{1, 2, 3};
    const std::vector<float> half{0.5f};
    EXPECT_EQ(ConvertUtil::arrToString(&three), "[1,2,3,]");
    EXPECT_EQ(ConvertUtil::arrToString(&half), "[0.5,]");
    // The cast supplies the element type, which a bare nullptr lacks. A missing array reads "null"
    // as text, but the conversions to int arrays below throw for it.
    EXPECT_EQ(ConvertUtil::arrToString(static_cast<const std::vector<int>*>(nullptr)), "null");
    EXPECT_EQ(UtilTools::listToString(three), "[1,2,3,]");
    EXPECT_EQ(UtilTools::listToString(std::vector<float>{}), "[]");
    const std::vector<std::uint8_t> bytes{255, 1};
    const std::vector<std::int8_t> signedBytes{-128, 127};
    // Unlike UtilTools::byteArr2IntArr, this function of the same name widens each byte and packs
    // nothing.
    EXPECT_EQ(ConvertUtil::byteArr2IntArr(&bytes), (std::vector<int>{255, 1}));
    EXPECT_EQ(ConvertUtil::sbyteArr2IntArr(&signedBytes), (std::vector<int>{-128, 127}));
    EXPECT_THROW(ConvertUtil::byteArr2IntArr(nullptr), ScriptError);
    EXPECT_THROW(ConvertUtil::sbyteArr2IntArr(nullptr), ScriptError);
}

TEST(SoundUtilTest, StringsFretsAndFrequencies) {
    // Open-string pitches, with string 1 first.
    const std::uint8_t guitar[] = {64, 59, 55, 50, 45, 40};
    // String 2 is 59 when open; 59 + 3 + 2 = 64. A string number beyond the array gives -1.
    EXPECT_EQ(SoundUtil::convertSoundToPitch(guitar, 2, 3, 2), 64);
    EXPECT_EQ(SoundUtil::convertSoundToPitch(guitar, 7, 0, 0), -1);
    // Read as string and fret: string 1 open is 64, string 2 at fret 1 is 60. The unpaired 9 at
    // the end is ignored.
    const int pairs[] = {1, 0, 2, 1, 9};
    EXPECT_EQ(SoundUtil::convertSoundArrToPitchArr(guitar, pairs, 0), (std::vector<int>{64, 60}));
    struct Case {
        // Pitch 69 is 440 Hz and twelve steps double it, so 81 gives 880 and 57 gives 220.
        int pitch;
        float hz;
    } cases[] = {{69, 440}, {81, 880}, {57, 220}, {60, 261.62558f}, {0, 8.1757994f}, {108, 4186.0093f}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(SoundUtil::convertPitchToFre(c.pitch), c.hz) << c.pitch;
}

} // namespace
} // namespace pellomar

#include "core/tools/json_util.h"
#include "platform/data/json.h"

namespace pellomar {
namespace {

TEST(JsonUtilTest, ArraysFromNodes) {
    JsonNode doc = JsonNode::parse(R"({"a":[1,"2",3.9,"x"],"b":[256,-1],"n":null,"e":[],"s":["p",null]})");
    // Numeric text is read as a number, 3.9 is cut to 3, and text that is no number becomes 0 so
    // that later elements keep their index.
    EXPECT_EQ(JSONUtil::ConvertIntArr(doc["a"]), (std::vector<int>{1, 2, 3, 0}));
    // A null or missing node gives no array at all, which differs from the empty array of an empty
    // list.
    EXPECT_FALSE(JSONUtil::ConvertIntArr(doc["n"]));
    EXPECT_FALSE(JSONUtil::ConvertIntArr(doc["missing"]));
    EXPECT_EQ(JSONUtil::ConvertIntArr(doc["e"]), std::vector<int>{});
    EXPECT_EQ(JSONUtil::ConvertByteArr(doc["b"]), (std::vector<std::uint8_t>{0, 255}));
    EXPECT_EQ(JSONUtil::ConvertSByteArr(doc["b"]), (std::vector<std::int8_t>{0, -1}));
}

TEST(JsonUtilTest, ListsWrappedAsItemsOrResources) {
    const std::vector<JsonNode> rows{JsonNode::parse(R"({"id":1})"), JsonNode::parse(R"({"id":2})")};
    EXPECT_EQ(JSONUtil::ToJson(rows), R"({"items":[{"id":1},{"id":2}]})");
    EXPECT_EQ(JSONUtil::ToResJson(rows), R"({"resources":[{"id":1},{"id":2}]})");
    EXPECT_NE(JSONUtil::ToJson(rows, true).find('\n'), std::string::npos);
    // FromJson accepts the indented form too, but looks only under "items"; a list under
    // "resources" reads as empty, just like unreadable text.
    const auto back = JSONUtil::FromJson(JSONUtil::ToJson(rows, true));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1]["id"].asInt(), 2);
    EXPECT_TRUE(JSONUtil::FromJson("not json").empty());
    EXPECT_TRUE(JSONUtil::FromJson(R"({"resources":[1]})").empty());
}

} // namespace
} // namespace pellomar
