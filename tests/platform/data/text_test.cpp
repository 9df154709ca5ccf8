/*
 * Pins the exact results of the text helpers: formatting, rounding, dates, UTF-16 counting, the
 * ordered map, regular expressions, digests and ASCII trimming. The checks are direct calls on
 * literal input and share no state. Malformed formats and patterns and a lookup of an absent key
 * throw ScriptError, whereas data that cannot be unpacked gives an empty result.
 */
#include "platform/data/text.h"

#include "platform/base/fault.h"
#include "platform/data/digest.h"
#include "platform/data/format.h"
#include "platform/data/ordered_map.h"
#include "platform/data/regex.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

TEST(Format, CompositeTextsNumbersAndFlags) {
    struct Case {
        std::string got, want;
    };
    // The rows are formatted while the array is built, so a throw in one of them ends the test
    // before anything is compared. Both 1.005 and 2.675f are stored slightly below their written
    // value, which is why they come out as 1.00 and 2.67. A negative number that rounds to zero
    // loses its sign: -0.001 gives 0.00.
    const Case cases[] = {
        {formatText("{0}/{1:D2}", {3, 7}), "3/07"},
        {formatText("{0:0.00} s", {1.005}), "1.00 s"},
        {formatText("{0:0.00}", {2.675f}), "2.67"},
        {formatText("{{{0}}}", {true}), "{True}"},
        {formatText("{0,4}|{1,-3}|", {"ab", "c"}), "  ab|c  |"},
        {formatText("{0}", {0.1f}), "0.1"},
        {formatText("{0}", {1.0f / 3}), "0.3333333"},
        {formatText("{0}", {100.0f}), "100"},
        {formatText("{0}", {1e-5f}), "1E-05"},
        {formatText("{0}", {12345678.0f}), "1.234568E+07"},
        {formatNumber(1234567.891, "#,##0.##"), "1,234,567.89"},
        {formatNumber(0.5, "0%"), "50%"},
        {formatNumber(-3.14159, "F3"), "-3.142"},
        {formatNumber(7, "00"), "07"},
        {formatNumber(-0.001, "0.00"), "0.00"},
        {formatInteger(255, "X4"), "00FF"},
        {formatInteger(-5, "D3"), "-005"},
        {formatInteger(1234567, "N0"), "1,234,567"},
        {doubleText(0.1 + 0.2), "0.3"},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
    // Index 2 has no argument here, and the next format never closes its brace.
    EXPECT_THROW(formatText("{2}", {1}), ScriptError);
    EXPECT_THROW(formatText("{0", {1}), ScriptError);
}

TEST(Format, RoundsHalfToEven) {
    // Ties go to the even neighbour: 2.5 gives 2 where rounding half up would give 3, and 3.5
    // gives 4 where truncating would give 3.
    EXPECT_EQ(roundToInt(2.5f), 2);
    EXPECT_EQ(roundToInt(3.5f), 4);
    EXPECT_EQ(roundToInt(-2.5f), -2);
    EXPECT_EQ(roundHalfEven(0.5), 0);
}

TEST(Format, DatesFollowTheirPattern) {
    // 3723004 ms is 3600000 + 120000 + 3000 + 4, which is 1 h, 2 min, 3 s and 4 ms.
    const std::int64_t ms = 1767225600000 + 3723004; // 2026-01-01 01:02:03.004 UTC, a Thursday
    EXPECT_EQ(formatDate(ms, "yyyy-MM-dd HH:mm:ss:fff"), "2026-01-01 01:02:03:004");
    EXPECT_EQ(formatDate(ms, "yyyyMMdd"), "20260101");
    EXPECT_EQ(formatDate(ms, "ddd d MMM yy, h:mm tt"), "Thu 1 Jan 26, 1:02 AM");
    // The last argument is an offset in minutes: 480 moves 01:02 to 09:02. Text in single quotes
    // is copied as it stands, as is a letter after a backslash.
    EXPECT_EQ(formatDate(ms, "HH'h'mm", 8 * 60), "09h02");
    EXPECT_EQ(formatDate(ms, "dddd \\d"), "Thursday d");
}

TEST(Format, Utf16UnitsAsUsersCountThem) {
    EXPECT_EQ(utf16Length("abc"), 3u);
    EXPECT_EQ(utf16Length("音乐"), 2u);
    EXPECT_EQ(utf16Length("🎵a"), 3u) << "outside the basic plane, two units";
    EXPECT_EQ(utf16Substring("音乐课", 1, 1), "乐");
    // Start and length count UTF-16 units, so a start of 2 skips the one symbol made of two units.
    // A start past the end gives empty text.
    EXPECT_EQ(utf16Substring("🎵ab", 2), "ab");
    EXPECT_EQ(utf16Substring("ab", 5, 2), "");
}

TEST(OrderedMap, KeepsInsertionOrder) {
    InsertionOrderedMap<std::string, int> m;
    m["zebra"] = 1;
    m.set("apple", 2);
    m.set("mango", 3);
    // Setting a present key changes its value and keeps its place, so zebra remains first.
    m.set("zebra", 4);
    EXPECT_EQ(m.keys(), (std::vector<std::string>{"zebra", "apple", "mango"}));
    EXPECT_EQ(*m.find("zebra"), 4);
    EXPECT_TRUE(m.erase("apple"));
    EXPECT_EQ(m.keys(), (std::vector<std::string>{"zebra", "mango"}));
    EXPECT_EQ(m.at("mango"), 3);
    EXPECT_THROW(m.at("apple"), ScriptError);
}

TEST(Regex, SceneParametersAndNamedGroups) {
    // Groups 2 and 3 hold the name and the value. A match also takes the & after its value, so the
    // next one starts right at a name; that works because the leading group is optional.
    const Regex params(R"((^|&)?(\w+)=([^&]+)(&|$)?)");
    std::vector<std::pair<std::string, std::string>> found;
    for (auto& m : params.findAll("lesson=12&mode=2&title=Do Re")) found.emplace_back(m.group(2), m.group(3));
    EXPECT_EQ(found,
              (std::vector<std::pair<std::string, std::string>>{{"lesson", "12"}, {"mode", "2"}, {"title", "Do Re"}}));

    const Regex version(R"((?<major>\d+)\.(?<minor>\d+))");
    auto m = version.find("app 3.14 beta");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->group("minor"), "14");
    EXPECT_EQ(m->position, 4u);
    // ${minor} names a group, $1 numbers one and $$ is a plain dollar sign, so 1.2 turns into
    // 2.1$.
    EXPECT_EQ(version.replace("1.2 and 3.4", "${minor}.$1$$"), "2.1$ and 4.3$");
    EXPECT_EQ(Regex(",\\s*").split("a, b,c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Regex("\\w+").matches("音乐_1"));
    EXPECT_TRUE(Regex("[\\w-]+").matches("do-re"));
    EXPECT_EQ(Regex("\\W").replace("a b,c", "_"), "a_b_c");
    // A ] straight after the opening bracket is a member of the set, not its end.
    EXPECT_TRUE(Regex("[]a]+").matches("]a]"));
    EXPECT_TRUE(Regex("[0-9]+").matches("123"));
    // matches needs the whole text to fit; leading digits alone are not enough.
    EXPECT_FALSE(Regex("[0-9]+").matches("12a"));
    EXPECT_THROW(Regex("(unclosed"), ScriptError);
    // Linear time on a pattern that backtracking engines choke on.
    EXPECT_FALSE(Regex("(a+)+$").matches(std::string(5000, 'a') + "b"));
}

TEST(Digest, Md5AndGzipRoundTrip) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    const std::string text(10000, 'x');
    auto packed = gzip(text);
    EXPECT_LT(packed.size(), 200u);
    // 0x1f is the first byte of the gzip signature.
    EXPECT_EQ(static_cast<int>(packed[0]), 0x1f);
    auto unpacked = gunzip(packed);
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(textOf(*unpacked), text);
    EXPECT_FALSE(gunzip(bytesOf("not gzip")));
    auto cut = packed;
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(gunzip(cut)) << "a cut stream is no result";
    // The text unpacks to 10000 bytes, far over the 100 allowed.
    EXPECT_FALSE(gunzip(packed, 100)) << "more than the limit is refused";
}

TEST(AsciiText, LowerCaseAndTrimLeaveOtherBytesAlone) {
    EXPECT_EQ(lowerAscii("Audios/Tuner/String_G1.WAV"), "audios/tuner/string_g1.wav");
    // Only the bytes of A to Z change: the final B is lowered, while À, two bytes in UTF-8, stays
    // as it is.
    EXPECT_EQ(lowerAscii("Ünïcode 音乐 ÀB"), "Ünïcode 音乐 Àb");
    EXPECT_EQ(trim(" \t\r\n key = value \f\v"), "key = value");
    EXPECT_EQ(trim(" \t "), "");
    EXPECT_EQ(trim(""), "");
    // C2 A0 is the no-break space in UTF-8.
    EXPECT_EQ(trim("\xC2\xA0音\xC2\xA0"), "\xC2\xA0音\xC2\xA0") << "only ASCII white space is cut";
}

} // namespace
