#include "../platform/render/fixture.h"
#include "core/register_types.h"
#include "platform/base/fault.h"
#include "platform/register_types.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/source_assets.h"
#include "platform/ui/icon_beside_text.h"
#include "ui/register_types.h"

#include <string>

using namespace pellomar;

namespace {

TEST(IconBesideText, ThePictureStandsAGapBeforeTheWordsWhereverTheyAreAligned) {
    struct Case {
        float box, words, alignment, expected;
    } cases[] = {
        {400, 200, 0.5f, 40},  // centred: half the spare room, less the gap and the picture
        {400, 200, 0, -60},    // left: wholly left of the box
        {400, 200, 1, 140},    // right: just before the words at the right
        {400, 600, 0.5f, -60}, // words wider than the box fill it: the picture stays outside
        {400, 0, 0.5f, 140},   // no words: where they would start
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(IconBesideText::leftEdge(c.box, c.words, c.alignment, 50, 10), c.expected)
            << c.box << " " << c.words << " " << c.alignment;
    // After the words: centred, at the left and where they fill the box.
    EXPECT_FLOAT_EQ(IconBesideText::leftEdgeAfter(400, 200, 0.5f, 10), 310);
    EXPECT_FLOAT_EQ(IconBesideText::leftEdgeAfter(400, 200, 0, 10), 210);
    EXPECT_FLOAT_EQ(IconBesideText::leftEdgeAfter(400, 600, 0.5f, 10), 410);
}

class KitIconTest : public pellomar::testing::ScreenTest {
protected:
    void SetUp() override {
        pellomar::testing::useSourceAssets();
        Registry& registry = Registry::global();
        if (!registry.find("IconBesideText")) {
            pellomar::testing::registerLayers<pellomar::testing::Layer::Ui>(registry);
        }
        ScreenTest::SetUp();
    }
    Node& make(const std::string& source) {
        built = TemplateLibrary::global().build("icon_test.lua", source);
        Node& n = built->instantiate(canvasNode);
        frames(2);
        return n;
    }
    static Rect rectOf(const Node& n) { return screenRectOf(n); }
    std::unique_ptr<Template> built;
};

// Where the drawn words of a text start, in the same units as its rectangle.
float wordsLeft(Text& t, const Rect& box) {
    return box.x + (box.width - std::min(t.layout().size.x, box.width)) * 0.5f;
}

TEST_F(KitIconTest, AnIconBeforeALabelNeverReachesItsWordsShortOrLong) {
    for (const char* words : {"0", "一二三四五六七八九十一二三四五六七八九十"}) {
        Node& label = make(std::string("return kit.label \"tally\" { icon = \"check\", size = { 300, 60 }, text = \"") +
                           words + "\" }");
        Node& icon = label.at("icon");
        ASSERT_NE(icon.get<Image>()->sprite(), nullptr);
        EXPECT_EQ(icon.get<Image>()->sprite()->path(), "kit/art/icon_check");
        const Rect box = rectOf(label), picture = rectOf(icon);
        const float left = wordsLeft(*label.get<Text>(), box);
        EXPECT_LE(picture.x + picture.width, left + 0.01f) << words;
        EXPECT_GT(picture.x + picture.width, left - 12) << "the icon stands next to \"" << words << "\"";
    }
}

TEST_F(KitIconTest, AButtonKeepsItsIconLeftOfTheLabelsBox) {
    Node& button = make("return kit.button \"submit\" { icon = \"check\", label = \"提交作业给老师\", labelName = \"Text\", "
                        "size = { 240, 104 } }");
    const Rect picture = rectOf(button.at("icon")), words = rectOf(button.at("Text"));
    EXPECT_LE(picture.x + picture.width, words.x);
    EXPECT_EQ(button.at("icon").get<Image>()->sprite()->path(), "kit/art/icon_check");
}

TEST_F(KitIconTest, AnIconNameWithoutADrawingIsAnError) {
    EXPECT_THROW(make("return kit.button \"x\" { icon = \"no_such_icon\" }"), ScriptError);
}

} // namespace
