/*
 * Checks the text and number helpers: percentages, strict integer parsing, placeholder formatting,
 * byte buffers, number bases, durations, table text and dates. Most tests feed fixed inputs to
 * stateless functions and compare exact results, including limits such as zero, negative,
 * oversized or malformed input. The byte buffer functions work differently: they share a position
 * that each call moves forward, so a test sets it back to 0 before reading what it wrote. Where
 * bad input is tolerated, a captured log shows that it was reported.
 */
#include "log_capture.h"
#include "utils/records/c_int4.h"
#include "utils/text/bytes_extend.h"
#include "utils/text/date_extend.h"
#include "utils/text/percent.h"
#include "utils/text/string_extend.h"
#include "utils/text/typed_number.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using testing::CapturedLog;

TEST(PercentTest, WholePercentsCountAsAPersonCountsThem) {
    // Shares are cut down, not rounded: 2 of 3 is 66. A whole of 0 and a negative part give 0,
    // while 6 of 5 stays 120 without a cap. The last case needs 64 bits, as 3,000,000,000 times
    // 100 is far above the 32-bit range.
    struct Case {
        long long part, whole;
        int percent;
    } cases[] = {{53, 100, 53}, {59, 100, 59}, {2, 3, 66}, {5, 5, 100}, {0, 7, 0},     {1, 0, 0},
                 {-1, 5, 0},   {6, 5, 120},   {3'000'000'000LL, 6'000'000'000LL, 50}};
    for (const auto& c : cases) EXPECT_EQ(flooredPercent(c.part, c.whole), c.percent) << c.part << " of " << c.whole;
    // A share worked out in single precision (as lists and judges do) shows the same percent as its counts.
    for (int whole = 1; whole <= 200; ++whole)
        for (int part = 0; part <= whole; ++part)
            ASSERT_EQ(flooredPercent(static_cast<float>(part) / static_cast<float>(whole)), part * 100 / whole)
                << part << " of " << whole;
    // In double arithmetic 0.29 * 100 is slightly below 29, so a bare floor would give 28. The
    // correction must stay small, as 0.994 still has to give 99.
    EXPECT_EQ(flooredPercent(0.29), 29);
    EXPECT_EQ(flooredPercent(0.994), 99);
    EXPECT_EQ(flooredPercent(-0.5), 0);
}

TEST(TypedNumberTest, DataThatIsNoWholeNumberReadsZeroAndSaysSo) {
    CapturedLog log;
    EXPECT_EQ(wholeNumberOrZero("42", "Host", "game_type"), 42);
    EXPECT_EQ(wholeNumberOrZero("-2", "Host"), -2);
    EXPECT_EQ(wholeNumberOrZero("", "Host", "lessonId"), 0);
    EXPECT_TRUE(log.entries.empty()) << "a number, or nothing at all, is no fault";
    // Trailing letters, a leading space, a decimal point and a value beyond 32 bits are all
    // refused as a whole; no leading digits are salvaged.
    for (const char* bad : {"4x", " 4", "4.0", "99999999999"}) EXPECT_EQ(wholeNumberOrZero(bad, "Host"), 0) << bad;
    EXPECT_EQ(wholeNumberOrZero("abc", "Host", "game_type"), 0);
    // Four bad values and "abc" make five entries; the empty text added none. ASSERT ends the test
    // here if the count is wrong, before front and back are used.
    ASSERT_EQ(log.entries.size(), 5u);
    EXPECT_EQ(log.entries.back().tag, "Host");
    EXPECT_EQ(log.entries.back().type, LogType0::Error);
    EXPECT_EQ(log.entries.back().log, "game_type不是数字......abc，按0处理");
    EXPECT_EQ(log.entries.front().log, "不是数字......4x，按0处理");
}

TEST(CompositeFormatTest, PlaceholdersAndTheirFormats) {
    EXPECT_EQ(formatWith("{0}-{1}", 1, 2), "1-2");
    // D2 pads 7 to two digits, and 0.00 fixes two decimals.
    EXPECT_EQ(formatWith("{0:D2}:{1:0.00}", 7, 2.5), "07:2.50");
    // A doubled brace stands for one literal brace, so the outer pairs become { and } around the
    // value.
    EXPECT_EQ(formatWith("{{{0}}}", "x"), "{x}");
    // A positive width aligns right and a negative one aligns left, both padded to four
    // characters.
    EXPECT_EQ(formatWith("[{0,4}|{0,-4}]", 7), "[   7|7   ]");
    EXPECT_THROW(formatWith("a{0}b"), FormatError);
    EXPECT_THROW(formatWith("{1}", 1), FormatError);
    EXPECT_EQ(formatWith("{0}", CInt4::Get(1, 2, 3, 4)), "1_2_3_4");
}

TEST(BytesUtilsTest, NumbersAndFixedWidthFields) {
    BytesUtils::Buffer buf(16);
    uint32_t pos = 0;
    // The highest byte comes first: 258 is 1 * 256 + 2, written as 0, 0, 1, 2. The call moves pos
    // by 4, so it is reset before the read.
    BytesUtils::Write(buf, pos, int32_t(258));
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ((std::vector<uint8_t>(buf.begin(), buf.begin() + 4)), (std::vector<uint8_t>{0, 0, 1, 2}));
    pos = 0;
    EXPECT_EQ(BytesUtils::ReadInt32(buf, pos), 258);

    BytesUtils::Buffer ones(8, 0xFF);
    ones[7] = 0xFE;
    pos = 0;
    // Eight bytes of 0xFF with a last 0xFE are 2^64 - 2, which only an unsigned 64-bit result can
    // hold.
    EXPECT_EQ(BytesUtils::ReadUInt64(ones, pos), 18446744073709551614ULL);

    // The width counts the two-byte length in front of the text. Width 6 leaves 4 bytes, enough
    // for "abc"; width 4 leaves 2, so the text is cut to "ab" and the stored length is 2. The
    // position moves by the full width either way.
    struct Case {
        uint32_t width;
        std::vector<uint8_t> head;
    };
    const std::string abc = "abc";
    for (const Case& c : {Case{6, {0, 3, 'a', 'b', 'c'}}, Case{4, {0, 2, 'a', 'b'}}}) {
        BytesUtils::Buffer field(8, 0);
        uint32_t at = 0;
        BytesUtils::Write(field, at, c.width, &abc);
        EXPECT_EQ(at, c.width);
        EXPECT_EQ(std::vector<uint8_t>(field.begin(), field.begin() + c.head.size()), c.head);
    }
    // Filling with 9 shows that a null text really writes a zero length. The position still moves
    // by 6, so the fields behind it keep their places.
    BytesUtils::Buffer none(6, 9);
    uint32_t at = 0;
    BytesUtils::Write(none, at, 6, static_cast<const std::string*>(nullptr));
    EXPECT_EQ(none[0], 0);
    EXPECT_EQ(none[1], 0);
    EXPECT_EQ(at, 6u);

    BytesUtils::Buffer floats(8);
    pos = 0;
    // Floats are stored as rounded 32-bit integers, with halves going to the even neighbour: 2.5
    // becomes 2 and 3.5 becomes 4. After both reads the position is 8, the end of the buffer, so
    // one more byte throws.
    BytesUtils::Write(floats, pos, 2.5f);
    BytesUtils::Write(floats, pos, 3.5f);
    pos = 0;
    EXPECT_EQ(BytesUtils::ReadInt32(floats, pos), 2);
    EXPECT_EQ(BytesUtils::ReadInt32(floats, pos), 4);
    EXPECT_THROW(BytesUtils::ReadByte(floats, pos), std::out_of_range);

    std::string longText(300, 'x');
    // 258 bytes less the two for the length leave 256 of the 300 characters. A length of 256 no
    // longer fits one byte, so both length bytes are tested.
    BytesUtils::Buffer wide(258);
    pos = 0;
    BytesUtils::Write(wide, pos, 258, &longText);
    pos = 0;
    EXPECT_EQ(BytesUtils::ReadString(wide, pos, 258).size(), 256u);
}

TEST(ExtendBytesTest, RunsCutsAndLogTexts) {
    using V = std::vector<uint8_t>;
    // 16909060 is 0x01020304. A width of 2 keeps the two lowest bytes, 3 and 4.
    EXPECT_EQ(C_Extend_Bytes::S_10进制到256进制(16909060, 4), (V{1, 2, 3, 4}));
    EXPECT_EQ(C_Extend_Bytes::S_10进制到256进制(16909060, 2), (V{3, 4}));
    EXPECT_EQ(C_Extend_Bytes::S_10进制到256进制(16909060, 5), (V{4, 1, 2, 3, 4}));
    EXPECT_EQ(C_Extend_Bytes::S_10进制到256进制(-1, 2), (V{0xFF, 0xFF}));
    // Without a width no leading zero bytes are written, so 0 gives an empty result, 255 one byte
    // and 256 two.
    EXPECT_EQ(C_Extend_Bytes::S_10进制到256进制(0), V{});
    EXPECT_EQ(C_Extend_Bytes::S_10进制到256进制(255), V{255});
    EXPECT_EQ(C_Extend_Bytes::S_10进制到256进制(256), (V{1, 0}));
    EXPECT_EQ(C_Extend_Bytes::S_256进制到10进制(V{1, 2}), 258u);
    EXPECT_EQ(C_Extend_Bytes::S_256进制到10进制(V{1, 0, 0, 0, 1}), 2u);
    EXPECT_EQ(C_Extend_Bytes::S_ToString(V{1, 2, 3}), "1,2,,,,"); // each written byte keeps its comma
    EXPECT_EQ(C_Extend_Bytes::S_ToString(V{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "1,2,3,4,5,6,,,");
    EXPECT_EQ(C_Extend_Bytes::S_ToString(V{7}), ",,,");
    // Start 1 plus length 2 reaches 3 in a two-byte array, so the cut throws and is not shortened.
    EXPECT_THROW(C_Extend_Bytes::S_Cut(V{1, 2}, 1, 2), std::out_of_range);
}

TEST(StringExtendTest, SplitsColoursAndMarks) {
    // The split follows nesting: the first opening mark is paired with its own closing mark, and
    // inner pairs stay untouched in the middle part.
    auto split = CString_Extend::S_SplitModule("A(B(C)(D)E)F", '(', ')');
    EXPECT_EQ(split[0], "A");
    EXPECT_EQ(split[1], "B(C)(D)E");
    EXPECT_EQ(split[2], "F");
    split = CString_Extend::S_SplitModule("a[[x, y],[z, w]]", '[', ']');
    EXPECT_EQ(split[1], "[x, y],[z, w]");
    EXPECT_EQ(split[2], "");

    EXPECT_EQ(CString_Extend::S_SetColor("ab", "ff0000"), "<color=#ff0000>ab</color>");
    // With one line break the text comes back unchanged. With two, the tag encloses everything
    // before the second break, and "c" stays outside it.
    EXPECT_EQ(CString_Extend::S_SetColor("a\nb", "ff0000"), "a\nb");
    EXPECT_EQ(CString_Extend::S_SetColor("a\nb\nc", "ff0000"), "<color=#ff0000> a\nb </color> \nc");
    EXPECT_EQ(CString_Extend::S_SetLogColor("x", "00ff88"), "x#00ff88#");
    auto [text, colour] = CString_Extend::S_GetLogColor("x#00ff88#");
    EXPECT_EQ(text, "x");
    EXPECT_EQ(colour, "00ff88");
    // A mark with no text in front of it yields no colour.
    EXPECT_FALSE(CString_Extend::S_GetLogColor("#00ff88#").second);

    // Both modes lower the case and turn backslashes into slashes. Mode 1 also trims the outer
    // slashes, which mode 4 keeps.
    EXPECT_EQ(CString_Extend::DirFormat("\\Data\\Audio\\", 1), "data/audio");
    EXPECT_EQ(CString_Extend::DirFormat("\\Data\\Audio\\", 4), "/data/audio/");
    // A Chinese character counts as 2, so the result is 1 + 1 + 2; its UTF-8 form would make 5
    // bytes.
    EXPECT_EQ(CString::StringLength("ab中"), 4);
    // The character is replaced by its code point in decimal: U+4E2D is 20013.
    EXPECT_EQ(CString::ClearChinese("中.mp3"), "20013.mp3");
    CapturedLog log;
    EXPECT_EQ(CString::ClearChinese(std::string(70, 'x')), std::string(60, 'x'));
    EXPECT_EQ(log.count("长度超标__"), 1);
}

TEST(StringExtendTest, DurationsAndNumbers) {
    // At most two units are shown and the rest is cut off: 3661 s is 1h1m1s and becomes "1h1m".
    // Units of zero are left out, and a negative time reads as 0s.
    const std::pair<int, std::string> durations[] = {
        {0, "0s"},      {59, "59s"},       {60, "1m"},    {61, "1m1s"},    {3599, "59m59s"}, {3600, "1h"},
        {3661, "1h1m"}, {86399, "23h59m"}, {86400, "1d"}, {90061, "1d1h"}, {-5, "0s"}};
    for (const auto& [seconds, plain] : durations) {
        std::string shown = CString_Extend::S_TimeToString(seconds);
        std::string stripped;
        // Copies the text without its colour tags by jumping past the next '>' at each '<'. It
        // relies on every tag being closed.
        for (size_t at = 0; at < shown.size();) {
            if (shown[at] == '<') at = shown.find('>', at) + 1;
            else stripped += shown[at++];
        }
        EXPECT_EQ(stripped, plain) << seconds;
        EXPECT_NE(shown.find("<color=#00ff00>"), std::string::npos);
    }
    // The f suffix selects the float form, which has no K or M; the table below uses doubles.
    EXPECT_EQ(CString_Extend::S_NumberToString(-0.5f), "-0.500");
    EXPECT_EQ(CString_Extend::S_NumberToString(9.999f).size(), 5u);
    EXPECT_EQ(CString_Extend::S_NumberToString(99.9f), "99.9");
    // Three digits are kept and the others cut, not rounded. That is why 999999 stays "999K" and
    // does not become "1.00M".
    const std::pair<double, std::string> big[] = {{1000, "1.00K"},  {1234, "1.23K"},    {12345, "12.3K"},
                                                  {123456, "123K"}, {1234567, "1.23M"}, {999999, "999K"}};
    for (const auto& [value, text] : big) EXPECT_EQ(CString_Extend::S_NumberToString(value), text);
}

TEST(StringExtendTest, NumberBases) {
    // Digits run 0-9, a-z, A-Z, so z is 35, A is 36 and Z is 61. Case matters here: "zz" is 35 *
    // 62 + 35 = 2205, while "ZZ" is 61 * 62 + 61 = 3843.
    EXPECT_EQ(CString_Extend::S_10进制到62进制(61), "Z");
    EXPECT_EQ(CString_Extend::S_10进制到62进制(62), "10");
    EXPECT_EQ(CString_Extend::S_10进制到62进制(3843), "ZZ");
    EXPECT_EQ(CString_Extend::S_62进制到10进制("zz"), 2205);
    EXPECT_EQ(CString_Extend::S_62进制到10进制("A"), 36);
    // Zero has no digits in this form and gives an empty text, which callers have to expect.
    EXPECT_EQ(CString_Extend::S_10进制到36进制(0), "");
    EXPECT_EQ(CString_Extend::S_10进制到36进制(2147483647), "zik0zj");
    EXPECT_EQ(CString_Extend::S_36进制到10进制("zik0zj"), 2147483647);
    EXPECT_EQ(CString_Extend::S_GetMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(CNumber_Extend::S_Min(std::vector<int32_t>{5, -2, 7}), -2);
    EXPECT_EQ(CString_Extend::ToStringLog(std::vector<int>{1, 2, 3}), "1,_2,_3");
    EXPECT_EQ(CString_Extend::ToStringLog(std::vector<int>{}), "null");
    // Inner lists are joined with ",_" and the lists themselves with "+", so the levels stay
    // apart.
    EXPECT_EQ(CString_Extend::ToStringLog(std::vector<std::vector<int>>{{1, 2}, {3, 4}}), "1,_2+3,_4");
}

TEST(StringExtendTest, TableText) {
    CapturedLog log;
    std::map<int32_t, std::vector<std::string>> table;
    // The first cell is the key and also stays in the row as cell 0, so index 2 is "b". The second
    // row with key 1 is logged and does not replace the first.
    CString_Extend::S_解析表格数据("1\ta\tb\r\n2\tc\r\n1\tdup\r\n", table);
    // The size is asserted first because table[1] would insert an empty row if the key were
    // absent.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1][2], "b");
    EXPECT_EQ(log.count("解析出错_"), 2); // the duplicate and the trailing empty line
}

TEST(DateTest, CompactTextsAndDifferences) {
    DateTime when = makeDateTime(2026, 3, 1, 8, 5, 9);
    EXPECT_EQ(CExtend_DateTime::S_ToString(when), "2026.3.1.8.5.9");
    EXPECT_EQ(CExtend_DateTime::S_DateTime("2026.3.1.8.5.9"), when);
    // 1 January 1990 is written as "0" and not as a date.
    EXPECT_EQ(CExtend_DateTime::S_ToString(makeDateTime(1990, 1, 1)), "0");
    DateTime later = when + std::chrono::hours(24) + std::chrono::seconds(30);
    EXPECT_EQ(CExtend_DateTime::S_时间差值(when, later), 86430);
    // The difference carries no sign: 86400 + 30 seconds in either order.
    EXPECT_EQ(CExtend_DateTime::S_时间差值(later, when), 86430);
    EXPECT_THROW(CExtend_DateTime::S_DateTime("2026.x.1.8.5.9"), std::invalid_argument);
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// Each of these characters takes three bytes in UTF-8. The 8-byte field has 6 bytes for text,
// exactly two characters; a cut inside a character would leave an invalid string.
TEST(BytesUtilsTest, LongTextsAreCutOnACharacterBoundary) {
    std::string wide = "音乐课";
    BytesUtils::Buffer field(4);
    uint32_t at = 0;
    BytesUtils::Write(field, at, 4, &wide); // two bytes of room: not even one character
    at = 0;
    EXPECT_EQ(BytesUtils::ReadString(field, at, 4), "");
    BytesUtils::Buffer roomy(8);
    at = 0;
    BytesUtils::Write(roomy, at, 8, &wide);
    at = 0;
    EXPECT_EQ(BytesUtils::ReadString(roomy, at, 8), "音乐");
}

} // namespace
} // namespace pellomar
