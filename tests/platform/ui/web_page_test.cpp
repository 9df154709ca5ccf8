/*
 * Checks the reader that turns HTML into a title, a heading and a list of blocks, and the function
 * that resolves a picture's link against the address of its page. The inputs are literal strings,
 * so nothing is fetched. Malformed pages are expected to read as empty and unusable links as an
 * empty string.
 */
#include "platform/ui/web_page.h"

#include <gtest/gtest.h>

#include <string>

using namespace pellomar;

namespace {

TEST(WebPage, ReadsTheHeadingAndEachBlockWithItsPicture) {
    const WebPage page = readWebPage(R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>调音帮助</title>
        <style>li { color: red; }</style><script>var a = "<li>not a block</li>";</script></head>
        <body><!-- <p>a comment</p> --><h1>怎样  调音</h1>
        <ol><li><img src="pluck.svg" alt="">选一根弦，<br>轻轻拨一下。</li>
            <li><IMG SRC='turn.svg'>Needle &amp; peg &#x2014; &lt;turn&gt;</li></ol>
        <ul><li>no number</li></ul>
        <p><img src="/web/hands.svg">请家长帮忙。</p><img src="end.svg" alt="the end"></body></html>)");
    EXPECT_EQ(page.title, "调音帮助");
    EXPECT_EQ(page.heading, "怎样 调音");
    // Two numbered items, one plain item, one paragraph and one lone picture. The item inside the
    // script and the paragraph inside the comment must not count.
    ASSERT_EQ(page.blocks.size(), 5u);
    EXPECT_EQ(page.blocks[0].text, "选一根弦，\n轻轻拨一下。");
    EXPECT_EQ(page.blocks[0].picture, "pluck.svg");
    EXPECT_TRUE(page.blocks[0].numbered);
    // Character references become plain text, so the decoded angle brackets stay in the words and
    // are not taken for a tag.
    EXPECT_EQ(page.blocks[1].text, "Needle & peg \u2014 <turn>");
    EXPECT_EQ(page.blocks[1].picture, "turn.svg");
    EXPECT_FALSE(page.blocks[2].numbered) << "an item of a list without numbers";
    EXPECT_EQ(page.blocks[3].picture, "/web/hands.svg");
    EXPECT_FALSE(page.blocks[3].numbered);
    EXPECT_EQ(page.blocks[4].text, "the end") << "a picture alone is a block, its words its alt text";
    EXPECT_EQ(page.blocks[4].picture, "end.svg");
}

TEST(WebPage, WhatIsNoPageReadsEmptyAndALongPageIsCut) {
    EXPECT_TRUE(readWebPage("").empty());
    EXPECT_TRUE(readWebPage("just words, no page").empty());
    EXPECT_TRUE(readWebPage("<html><body><p>   </p><li></li>").empty()) << "blocks without words or pictures";
    EXPECT_TRUE(readWebPage("<p unclosed").empty());
    // An unknown name and a number beyond Unicode's last code point, 0x10FFFF, stay as written,
    // while a lone surrogate becomes the replacement character.
    EXPECT_EQ(readWebPage("<p>a &bogus; &#99999999; &#xD800;").blocks.at(0).text, "a &bogus; &#99999999; \uFFFD");
    std::string many;
    for (int i = 0; i < 20; ++i) many += "<p>line " + std::to_string(i) + "</p>";
    const WebPage page = readWebPage(many);
    ASSERT_EQ(page.blocks.size(), kWebPageBlocks);
    EXPECT_EQ(page.blocks.back().text, "line 7");
}

TEST(WebPage, APicturesAddressIsFoundFromThePagesOwn) {
    // The page lies three directories deep, so four steps up leave the root. Its query and
    // fragment must not reach the result, while a link's own query is kept.
    const std::string page = "http://127.0.0.1:8080/web/static/web/tuner.html?instrument_type=1#top";
    struct Case {
        const char* link;
        const char* address;
    } cases[] = {
        {"pluck.svg", "http://127.0.0.1:8080/web/static/web/pluck.svg"},
        {"./art/pluck.svg?v=2", "http://127.0.0.1:8080/web/static/web/art/pluck.svg?v=2"},
        {"../pluck.svg", "http://127.0.0.1:8080/web/static/pluck.svg"},
        {"/files/a.png", "http://127.0.0.1:8080/files/a.png"},
        {"https://example.org/b.png", "https://example.org/b.png"},
        {"../../../../x.svg", ""},   // above the origin's root
        {"javascript:alert(1)", ""}, // no picture
        {"file:///etc/passwd", ""},
        {"data:image/png;base64,AAAA", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(pageAddress(page, c.link), c.address) << c.link;
    EXPECT_EQ(pageAddress("tuner.html", "pluck.svg"), "") << "a page without an origin fetches nothing";
}

} // namespace
