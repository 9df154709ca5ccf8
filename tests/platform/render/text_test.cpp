#include "platform/render/text.h"

#include "fixture.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"

#include <cmath>
#include <vector>

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

TEST(Utf8, BadBytesBecomeReplacementsAndEncodingRoundTrips) {
    bool bad = false;
    EXPECT_EQ(decodeUtf8("a\xFF"
                         "b",
                         &bad),
              std::u32string(U"a\uFFFDb"));
    EXPECT_TRUE(bad);
    EXPECT_EQ(decodeUtf8("\xE4\xB8", &bad), std::u32string(U"\uFFFD\uFFFD"));
    EXPECT_EQ(decodeUtf8("\xC0\xAF", &bad).size(), 2u); // overlong
    EXPECT_EQ(decodeUtf8("中文🐦", &bad), std::u32string(U"中文🐦"));
    EXPECT_FALSE(bad);
    EXPECT_EQ(encodeUtf8(U"中文🐦"), "中文🐦");
}

TEST(TextLayout, WrapsAtSpacesAndBetweenChineseCharacters) {
    TextSettings s;
    s.size = 24;
    s.box = {120, 0};
    TextLayout words = layoutText("one two three four", s);
    EXPECT_GE(words.lines, 2);
    for (auto& g : words.glyphs) EXPECT_LE(g.max.x, 121);
    TextLayout chinese = layoutText("我们一起唱歌跳舞吧", s);
    EXPECT_EQ(chinese.lines, 2); // 9 characters of 24 in 120: 5 a line
    s.box = {0, 0};
    EXPECT_EQ(layoutText("我们一起唱歌跳舞吧", s).lines, 1);
}

TEST(TextLayout, APunctuationMarkNeverBeginsALine) {
    TextSettings s;
    s.size = 24;
    s.box = {120, 0}; // five characters a line
    TextLayout laid = layoutText("我们一起唱，跳舞吧", s);
    ASSERT_EQ(laid.lines, 2);
    auto glyphOf = [&](std::size_t character) {
        for (auto& g : laid.glyphs)
            if (g.character == character) return g;
        ADD_FAILURE() << "no glyph for character " << character;
        return PlacedGlyph{};
    };
    // The comma would start the second line; the character before it goes down with it.
    EXPECT_GT(glyphOf(0).min.y, glyphOf(4).max.y - 1);
    EXPECT_LT(glyphOf(4).min.x, glyphOf(5).min.x);
    EXPECT_NEAR(glyphOf(4).min.y, glyphOf(5).min.y, 8);
}

TEST(TextLayout, AWrappedLineBreaksBeforeABracketRatherThanInsideIt) {
    TextSettings s;
    s.size = 24;
    s.box = {150, 0}; // the whole name does not fit one line; "C Tuning(G" does
    const std::string name = "C Tuning(G C E A)";
    TextLayout laid = layoutText(name, s);
    ASSERT_EQ(laid.lines, 2);
    auto top = [&](std::size_t character) {
        for (auto& g : laid.glyphs)
            if (g.character == character) return g.max.y;
        ADD_FAILURE() << "no glyph for character " << character;
        return 0.0f;
    };
    EXPECT_GT(top(7), top(8) + 8);                // "Tuning" ends the first line
    EXPECT_NEAR(top(8), top(name.size() - 1), 8); // the bracket and all it holds make the second
    for (auto& g : laid.glyphs) EXPECT_LE(g.max.x, 151);
    // A bracket the text has already gone past when its line runs out goes down whole as well; one too long for a
    // line of its own still wraps at its spaces.
    const std::string long_name = "Tune down 1/2 step(Eb Ab Db Gb Bb Eb)";
    for (float width = 120; width <= 320; width += 4) {
        s.box = {width, 0};
        laid = layoutText(long_name, s);
        auto glyph = [&](std::size_t character) {
            for (auto& g : laid.glyphs)
                if (g.character == character) return g;
            ADD_FAILURE() << "no glyph for character " << character;
            return PlacedGlyph{};
        };
        const PlacedGlyph open = glyph(18), close = glyph(long_name.size() - 1);
        // The bracket begins its line, or all it holds is on the line it opens.
        EXPECT_TRUE(std::abs(open.min.x - glyph(0).min.x) < 4 || std::abs(open.max.y - close.max.y) < 4)
            << "in a box " << width << " wide";
    }
    // A line that runs out at a bracket or just inside it breaks before the bracket, and the words before it stay on
    // theirs: "Tune down 1/2 step" over the bracket, not "step" alone between them.
    for (const std::string tuning : {"Tune down 1/2 step(Eb Ab Db Gb Bb Eb)", "Tune down 1 step(D G C F A D)"}) {
        const std::size_t bracket = tuning.find('(');
        TextSettings oneLine = s;
        oneLine.box = {0, 0};
        // The words before the bracket just fit, and then the bracket too.
        for (std::size_t through : {bracket, bracket + 1}) {
            s.box = {layoutText(tuning.substr(0, through), oneLine).size.x + 2, 0};
            laid = layoutText(tuning, s);
            EXPECT_NEAR(top(0), top(bracket - 1), 4) << tuning << ", " << s.box.x << " wide: the words before it";
            EXPECT_GT(top(bracket - 1), top(bracket) + 8) << tuning << ", " << s.box.x << " wide: the bracket below";
        }
    }
    s.box = {100, 0};
    laid = layoutText("(Eb Ab Db Gb Bb Eb)", s);
    EXPECT_GE(laid.lines, 2);
    for (auto& g : laid.glyphs) EXPECT_LE(g.max.x, 101);
}

TEST(TextLayout, AChineseTextNeverEndsWithOneOrTwoCharactersAloneOnALine) {
    TextSettings s;
    s.size = 24;
    // How many glyphs each line holds: a line starts where a glyph stands left of the one before it.
    auto rows = [](const TextLayout& laid) {
        std::vector<int> counts;
        float lastX = 1e9f;
        for (auto& g : laid.glyphs) {
            if (g.min.x < lastX) counts.push_back(0);
            ++counts.back();
            lastX = g.min.x;
        }
        return counts;
    };
    struct Case {
        const char* text;
        int perLine; // characters of 24 units that fit a line
        std::vector<int> lines;
    };
    for (const Case& c :
         std::vector<Case>{{"我们一起唱吧", 5, {3, 3}},       // not 5 and "吧" alone, nor 4 and "唱吧"
                           {"我们一起唱吧！", 5, {3, 4}},     // the closing mark goes along
                           {"我们一起唱歌跳舞吧", 5, {5, 4}}, // the last line has company already
                           {"我们一起唱\n吧", 5, {5, 1}},     // the text's own line break stays
                           {"唱歌吧", 5, {3}},
                           {"我们一起，唱吧", 5, {5, 2}}, // a clause of its own after a comma stays
                           // The rest of the clause goes down after the comma, not a word cut as "再试一" over "次吧".
                           {"弹对了零个音，一共十个，再试一次吧", 15, {12, 5}},
                           {"好的，我们来唱", 5, {3, 4}}}) {
        s.box = {24.0f * static_cast<float>(c.perLine), 0};
        TextLayout laid = layoutText(c.text, s);
        EXPECT_EQ(rows(laid), c.lines) << c.text;
        for (auto& g : laid.glyphs) EXPECT_LE(g.max.x, s.box.x + 1) << c.text;
    }
}

TEST(TextLayout, AWordTooLongForItsLineIsHyphenatedAndBestFitShrinksRatherThanBreakAWord) {
    // The characters of each line, from where a glyph stands left of the one before it; a hyphen shows as '-', and the
    // spaces between words on a line as they are.
    auto lines = [](const TextLayout& laid, const std::u32string& text) {
        std::vector<std::u32string> out;
        float lastX = 1e9f;
        std::size_t lastCharacter = std::u32string::npos;
        for (auto& g : laid.glyphs) {
            if (g.min.x < lastX) out.emplace_back();
            else if (g.character > lastCharacter + 1)
                out.back() += text.substr(lastCharacter + 1, g.character - lastCharacter - 1);
            out.back() += g.character == lastCharacter ? U'-' : text[g.character];
            lastX = g.min.x;
            lastCharacter = g.character;
        }
        return out;
    };
    TextSettings s;
    s.size = 24;
    s.box = {130, 0};
    const std::u32string word = U"Kinderszenenmusik";
    TextLayout laid = layoutText(encodeUtf8(word), s);
    auto shown = lines(laid, word);
    ASSERT_GE(shown.size(), 2u);
    std::u32string joined;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const bool last = k + 1 == shown.size();
        EXPECT_EQ(shown[k].back() == U'-', !last) << "line " << k;
        const std::u32string letters = last ? shown[k] : shown[k].substr(0, shown[k].size() - 1);
        EXPECT_GE(letters.size(), 2u) << "line " << k;
        joined += letters;
    }
    EXPECT_EQ(joined, word);
    for (auto& g : laid.glyphs) EXPECT_LE(g.max.x, s.box.x + 1);

    // Where the word ends just after the line runs out, two letters go down, not one.
    TextSettings oneLine = s;
    oneLine.box = {0, 0};
    s.box = {layoutText("Kinderszenenmusi-", oneLine).size.x + 1, 0};
    shown = lines(layoutText(encodeUtf8(word), s), word);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], U"ik");

    // A long title shrinks until it breaks only at its spaces or after its own hyphens; a word that fits no line at
    // a readable size is hyphenated instead, and one that fits no line at any size still breaks.
    TextSettings title;
    title.size = 44;
    title.bestFit = true;
    title.minSize = 10;
    title.maxSize = 40;
    title.alignment = TextAnchor::MiddleCenter;
    title.box = {420, 80};
    for (const std::u32string& text :
         {std::u32string(U"Variationen über ein Kinderlied"), std::u32string(U"Kinderszenen Kinderszenenmusikstunde"),
          std::u32string(U"01f-Pitches-ParenthesizedMicrotoneAccidentals")}) {
        laid = layoutText(encodeUtf8(text), title);
        EXPECT_FALSE(laid.cut) << encodeUtf8(text);
        EXPECT_GE(laid.usedSize, 24) << encodeUtf8(text);
        std::u32string rebuilt;
        for (const std::u32string& line : lines(laid, text))
            rebuilt += (rebuilt.empty() || rebuilt.back() == U'-' ? U"" : U" ") + line;
        EXPECT_EQ(encodeUtf8(rebuilt), encodeUtf8(text)) << "at " << laid.usedSize;
    }
    const std::u32string longest = U"Kinderszenenmusikstundenplanerinnenverband";
    laid = layoutText(encodeUtf8(longest), title);
    EXPECT_GE(laid.usedSize, 24);
    ASSERT_EQ(laid.lines, 2);
    EXPECT_EQ(lines(laid, longest)[0].back(), U'-');
    title.box = {60, 80};
    title.minSize = 24;
    laid = layoutText("Kinderszenen", title);
    EXPECT_EQ(laid.usedSize, 24);
    EXPECT_GE(laid.lines, 2);
}

TEST(TextLayout, ANumberStaysWithTheChineseWordThatCountsIt) {
    TextSettings s;
    s.size = 24;
    TextSettings oneLine = s;
    oneLine.box = {0, 0};
    // "次" is the first character past the line's end: "12" goes down with it.
    s.box = {layoutText("我们一起唱了12", oneLine).size.x + 2, 0};
    TextLayout laid = layoutText("我们一起唱了12次歌", s);
    ASSERT_EQ(laid.lines, 2);
    auto top = [&](std::size_t character) {
        for (auto& g : laid.glyphs)
            if (g.character == character) return g.max.y;
        ADD_FAILURE() << "no glyph for character " << character;
        return 0.0f;
    };
    EXPECT_GT(top(5), top(6) + 8);  // "了" ends the first line
    EXPECT_NEAR(top(6), top(8), 4); // "12次" begins the second
    // A line that is only the number keeps it.
    s.box = {layoutText("12", oneLine).size.x + 2, 0};
    laid = layoutText("12次", s);
    EXPECT_EQ(laid.lines, 2);
}

TEST(TextLayout, TellsWhenTextIsCutByItsBox) {
    struct Case {
        const char* text;
        glm::vec2 box;
        HorizontalOverflow horizontal;
        bool cut;
    } cases[] = {
        {"one two", {200, 40}, HorizontalOverflow::Wrap, false},
        {"one two three four", {120, 30}, HorizontalOverflow::Wrap, true},   // the second line is dropped
        {"one two three four", {120, 0}, HorizontalOverflow::Wrap, false},   // no height: every line shows
        {"abcdefghijklmnop", {60, 30}, HorizontalOverflow::Wrap, true},      // a long word breaks, then drops
        {"abcdefghijklmnop", {60, 30}, HorizontalOverflow::Overflow, false}, // drawn past the box on purpose
    };
    for (const Case& c : cases) {
        TextSettings s;
        s.box = c.box;
        s.horizontalOverflow = c.horizontal;
        EXPECT_EQ(layoutText(c.text, s).cut, c.cut) << c.text << " in " << c.box.x << " x " << c.box.y;
    }
}

TEST(TextLayout, TheEmojiSelectorAsksForTheColourPicture) {
    TextSettings s;
    s.size = 48;
    const TextLayout plain = layoutText("▶", s), picture = layoutText("▶️", s);
    ASSERT_EQ(plain.glyphs.size(), 1u);
    ASSERT_EQ(picture.glyphs.size(), 1u);
    EXPECT_EQ(plain.glyphs[0].color, packColor(palette::ink)) << "a plain character keeps the text's ink";
    EXPECT_EQ(picture.glyphs[0].color, packColor(Color{1, 1, 1, 1})) << "a colour glyph keeps its own colours";
    EXPECT_GT(picture.glyphs[0].max.x - picture.glyphs[0].min.x, plain.glyphs[0].max.x - plain.glyphs[0].min.x);
}

TEST(TextLayout, RichTextTagsStyleAndUnknownOrOpenTagsAreHarmless) {
    TextSettings s;
    TextLayout plain = layoutText("ab", s);
    TextLayout big = layoutText("a<size=48>b</size>", s);
    ASSERT_EQ(big.glyphs.size(), 2u);
    EXPECT_GT(big.glyphs[1].max.y - big.glyphs[1].min.y, 1.5f * (plain.glyphs[1].max.y - plain.glyphs[1].min.y));
    TextLayout red = layoutText("<color=#FF0000>r</color>k", s);
    EXPECT_EQ(red.glyphs[0].color, packColor(Color::rgb(0xFF0000)));
    EXPECT_EQ(red.glyphs[1].color, packColor(palette::ink));
    // An unknown tag shows as text; an open one runs to the end.
    EXPECT_EQ(layoutText("<wobble>x", s).glyphs.size(), 9u);
    TextLayout open = layoutText("<b>bold to the end", s);
    EXPECT_EQ(open.glyphs.size(), 12u); // spaces draw nothing
    s.richText = false;
    EXPECT_EQ(layoutText("<b>x</b>", s).glyphs.size(), 8u);
}

TEST(TextLayout, BestFitShrinksToTheBoxAndAlignmentPlacesLines) {
    TextSettings s;
    s.size = 40;
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 60;
    s.box = {100, 40};
    TextLayout fit = layoutText("a long sentence to fit", s);
    EXPECT_LT(fit.usedSize, 40);
    EXPECT_LE(fit.size.y, 40.5f);
    TextSettings c;
    c.box = {300, 100};
    c.alignment = TextAnchor::MiddleCenter;
    TextLayout mid = layoutText("hi", c);
    const float centre = (mid.glyphs.front().min.x + mid.glyphs.back().max.x) / 2;
    EXPECT_NEAR(centre, 150, 4);
}

TEST(Glyphs, EmojiMusicAndChineseComeFromInstalledFonts) {
    auto bird = glyphSprite("🐦", 64);
    ASSERT_TRUE(bird);
    EXPECT_NEAR(bird->rect().height, 64 * 128 / 109.0, 3); // the emoji strike is taller than its em
    auto clef = glyphSprite("clefs.G", 64);
    ASSERT_TRUE(clef);
    EXPECT_GT(clef->rect().height, 40);
    EXPECT_TRUE(glyphSprite("中", 32));
    // A sign only an Arabic font draws.
    EXPECT_TRUE(glyphSprite("۞", 32));
    EXPECT_FALSE(glyphSprite("no.such.glyph", 32));
    // A digit is the text font's, no wider than it is high: not the emoji font's keycap-wide cell.
    auto seven = glyphSprite("7", 32);
    ASSERT_TRUE(seven);
    EXPECT_LT(seven->rect().width, seven->rect().height);
    EXPECT_NE(fontFileFor("Arial").find("wqy"), std::string::npos);
    EXPECT_NE(fontFileFor("Emmentaler-20").find("emmentaler"), std::string::npos);
}

using TextTest = ScreenTest;

TEST_F(TextTest, TextDrawsInkGlyphsAndAStillScreenLaysOutNothingAgain) {
    Node& n = box("Label", {667, 375}, {600, 200});
    auto& t = n.add<Text>();
    t.setText("你好 Pellomar 🎵");
    t.setFontSize(64);
    t.setAlignment(TextAnchor::MiddleCenter);
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    int ink = 0;
    for (int x = 367; x < 967; ++x)
        if (shot->pixel(x, 375).r < 0.5f) ++ink;
    EXPECT_GT(ink, 40);
    EXPECT_GT(t.preferredWidth(), 300);
    const long before = Text::layoutCount(), glyphs = glyphRasterCount();
    frames(3);
    display->capture();
    EXPECT_EQ(Text::layoutCount(), before);
    EXPECT_EQ(glyphRasterCount(), glyphs);
    const char* out = std::getenv("PELLOMAR_SHOTS");
    if (out) shot->savePng(std::string(out) + "/text.png");
}

TEST_F(TextTest, BadTextGivesALogLineAndDisturbsNothing) {
    box("Fine", {300, 300}, {200, 100}).add<Image>().setColor(palette::grass);
    Node& n = box("Bad", {900, 300}, {200, 100});
    auto& t = n.add<Text>();
    t.setText("\xFF\xFE <color=#zzz>x <size=99999>y");
    t.setFontSize(std::nanf(""));
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(300, 300)), packColor(palette::grass));
    EXPECT_EQ(caughtFaults(), 0);
}

} // namespace
