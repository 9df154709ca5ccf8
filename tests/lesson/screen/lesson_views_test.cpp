/*
 * Drives the lesson's text, picture and expansion views without a player. A test creates a view,
 * hands it a resource built by hand together with a show mode, steps some frames and then reads
 * the scene nodes and public fields of the view. Clicks come either as an injected tap or as a
 * direct call to the view's handler. The mode matters as much as the data: the same empty text or
 * the same picture behaves differently in another mode. Callbacks are counted through locals, so a
 * test can tell one call from two or none.
 */
#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/screen_resolution.h"
#include "lesson/overlay/item_operate.h"
#include "lesson/views/image_views.h"
#include "lesson/views/text_views.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "screen_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace pellomar {
namespace {

using namespace ZIR;
using ZIR::BITResource;
using ZIR::BITResourcePtr;

// Wraps a payload in a shared resource. Nothing here checks that the payload type fits the
// resource type, so the caller must pair them; std::monostate stands for a resource with no data.
// The payload arrives by value and is moved in, so a test can go on changing its own copy and show
// it again.
template <class Data>
BITResourcePtr resource(ResourceType type, Data data, int id = 7) {
    auto r = std::make_shared<ZIR::BITResource>();
    r->id = id;
    r->type = type;
    r->data = std::move(data);
    return r;
}

class LessonViewsTest : public testing::LessonScreenTest {
protected:
    // The base set-up runs first, then the resolution is fixed. The expected tip position below is
    // computed from 1334 by 750 and fails with any other size.
    void SetUp() override {
        LessonScreenTest::SetUp();
        ScreenResolution::width = 1334;
        ScreenResolution::height = 750;
    }
    // Dereferences the canvas node, so call it after SetUp has run.
    Node& parent() { return *canvasNode; }
};

TEST_F(LessonViewsTest, TipsTextTakesItsPlaceSizeColoursAndTextFromItsData) {
    TipsText* tips = TipsText::Create();
    ASSERT_NE(tips, nullptr);
    // A new tip is inactive until Show, so creating one early puts nothing on the screen.
    EXPECT_FALSE(tips->node().activeSelf());
    TipsTextData data{.tips_width = 300,
                      .tips_hight = 120,
                      .tips_text = "拨一拨第一根弦",
                      .tips_color = "#FF0000",
                      .tips_size = 30,
                      .tips_bg_color = "zz",
                      .tips_posx = 0.5f,
                      .tips_posy = -0.25f};
    tips->Show(parent(), resource(ResourceType_TipsText, data), BITShowMode_Player);
    EXPECT_TRUE(tips->isShowing());
    const glm::vec2 at = GameObjectPanelExtend::getPosition(tips->node());
    // Both fractions are scaled by the screen and change sign: 0.5 gives -0.5 * 1334 = -667, and
    // -0.25 gives 0.25 * 750 = 187.5.
    EXPECT_FLOAT_EQ(at.x, -667);
    EXPECT_FLOAT_EQ(at.y, 187.5f);
    EXPECT_EQ(GameObjectPanelExtend::getContentSize(tips->node()), glm::vec2(300, 120));
    EXPECT_EQ(tips->text->text(), "拨一拨第一根弦");
    EXPECT_EQ(tips->text->fontSize(), 30);
    EXPECT_EQ(tips->textObj->get<Graphic>()->color(), (Color{1, 0, 0, 1}));
    // A malformed background colour gives an opaque red bubble.
    EXPECT_EQ(tips->imgObj->get<Graphic>()->color(), (Color{1, 0, 0, 1}));
}

// Both views are alive before either text is read. If the text were held in common, the first view
// would report the second one's words.
TEST_F(LessonViewsTest, EachScrollTextShowsItsOwnText) {
    ScrollText* first = ScrollText::Create();
    ScrollText* second = ScrollText::Create();
    ASSERT_TRUE(first && second);
    first->Show(parent(), resource(ResourceType_Text, SampleData{"第一段"}), BITShowMode_Player);
    second->Show(parent(), resource(ResourceType_Text, SampleData{"第二段"}), BITShowMode_Player);
    EXPECT_EQ(first->getText(), "第一段");
    EXPECT_EQ(second->getText(), "第二段");
    // In player mode an empty text replaces the old one and stays empty; the branch mode tested
    // next puts a message there instead.
    second->Show(parent(), resource(ResourceType_Text, SampleData{""}), BITShowMode_Player);
    EXPECT_EQ(second->getText(), "");
}

TEST_F(LessonViewsTest, ABranchTextWithoutWordsSaysItCannotBeOpened) {
    // A block whose kind is unknown comes with no text at all; one with words keeps them.
    ScrollText* text = ScrollText::Create();
    ASSERT_NE(text, nullptr);
    // No payload and an empty string must end in the same message. One view is reused for all
    // three calls, so the last one also proves that the message gives way once real words arrive.
    text->Show(parent(), resource(ResourceType_Text, std::monostate{}), BITShowMode_Branch);
    EXPECT_EQ(text->getText(), LessonView::kCannotOpenText);
    text->Show(parent(), resource(ResourceType_Text, SampleData{""}), BITShowMode_Branch);
    EXPECT_EQ(text->getText(), LessonView::kCannotOpenText);
    text->Show(parent(), resource(ResourceType_Text, SampleData{"唱一唱"}), BITShowMode_Branch);
    EXPECT_EQ(text->getText(), "唱一唱");
}

TEST_F(LessonViewsTest, ClosingThroughTheStripTellsThePlayerOnceThenHides) {
    ScrollText* text = ScrollText::Create();
    ASSERT_NE(text, nullptr);
    text->Show(parent(), resource(ResourceType_Text, SampleData{"看一看"}), BITShowMode_Player);
    ItemOperate* strip = ItemOperate::Create();
    int removed = 0;
    Trackable owner;
    // Registering also moves the strip under the text's node, which the next check relies on.
    text->registerOpreateCallback(nullptr, strip, bind(&owner, [&](IBITResourceObject&) { ++removed; }), {});
    EXPECT_EQ(strip->node().parent(), &text->node());
    // The tap takes its point from where the button stands on the screen, so frames run between
    // attaching the strip and tapping.
    frames(2);
    tap(*strip->removeObj);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(text->isShowing());
    // Hiding alone tells nobody.
    text->Show(parent(), resource(ResourceType_Text, SampleData{"再看"}), BITShowMode_Player);
    text->Hidden();
    // Still 1 from the tap: Hidden skips the callback, while closing through the strip or onClose
    // runs it.
    EXPECT_EQ(removed, 1);
    // Without a strip the callback is still kept.
    text->registerOpreateCallback(nullptr, nullptr, bind(&owner, [&](IBITResourceObject&) { removed += 10; }), {});
    text->onClose();
    // The new callback takes the place of the first: 1 + 10 = 11. Both running would give 12, the
    // old one alone 2.
    EXPECT_EQ(removed, 11);
}

TEST_F(LessonViewsTest, APictureSwitchesBetweenBoxAndFullScreenByModeAndTap) {
    // mode, starts full, a tap switches, close button shown. Every tap also goes on to the lesson under the picture,
    // where it calls up the bars: full screen, the picture leaves no other way to them.
    const std::vector<std::tuple<BITShowMode, bool, bool, bool>> cases = {
        {BITShowMode_Player, false, true, false},   {BITShowMode_Master, false, true, false},
        {BITShowMode_Record, false, false, false},  {BITShowMode_Editor, false, false, false},
        {BITShowMode_Reserve0, true, false, false}, {BITShowMode_Reserve1, true, false, true},
    };
    // A fresh picture is made for each mode, because a tap changes isFull and would spoil the next
    // case's starting state.
    for (const auto& [mode, full, switches, close] : cases) {
        SCOPED_TRACE(mode);
        BITImage* image = BITImage::Create();
        ASSERT_NE(image, nullptr);
        image->Show(parent(), resource(ResourceType_Image, SampleData{"lesson/art/item_image.svg"}), mode);
        frames(2);
        EXPECT_EQ(image->isFull, full);
        EXPECT_EQ(image->closeObj->activeSelf(), close);
        const glm::vec2 size = GameObjectPanelExtend::getContentSize(image->node());
        // Boxed, the view is 480 by 420; full screen, its root takes the whole screen while the
        // picture inside keeps a margin.
        EXPECT_EQ(size, full ? Screen::size() : glm::vec2(480, 420));
        if (full) {
            // The picture itself stays clear of the lesson's bars (90 high) and of the materials list's tab (64 wide).
            const Rect picture = RectTransform::of(*image->imgObj)->rect();
            // The margins count twice, once for each side, hence 2 * 90 in height and 2 * 64 in
            // width.
            EXPECT_LE(picture.height, Screen::size().y - 2 * 90);
            EXPECT_LE(picture.width, Screen::size().x - 2 * 64);
        }
        Trackable owner;
        int passedOn = 0;
        image->OnClickCallback = bind(&owner, [&](Node*, PointerEvent*) { ++passedOn; });
        image->onClick(image->node());
        // The inequality flips the starting state when the mode allows switching. Player starts
        // boxed and switches, so false != true gives full; Reserve0 starts full and does not
        // switch, so true != false keeps it full.
        EXPECT_EQ(image->isFull, full != switches);
        EXPECT_EQ(passedOn, 1);
        // Destroyed while owner and passedOn, which the callback uses, are still in scope.
        pellomar::destroy(image->node());
    }
}

TEST_F(LessonViewsTest, APicturesCardComesWithThePictureAndNotWithoutIt) {
    // The process id in the name keeps test processes running side by side out of one another's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bit_image_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string picture = (folder / "star.png").string();
    ASSERT_TRUE(Texture(8, 8, palette::sun).savePng(picture));
    struct Case {
        std::string url;
        bool card;
    };
    // The second file is never written, so its load has to fail.
    for (const auto& [url, card] : {Case{picture, true}, Case{(folder / "none.png").string(), false}}) {
        SCOPED_TRACE(url);
        BITImage* image = BITImage::Create();
        ASSERT_NE(image, nullptr);
        image->Show(parent(), resource(ResourceType_Image, SampleData{url}), BITShowMode_Reserve0);
        EXPECT_FALSE(image->frameObj->activeSelf()) << "no empty card over the video while the picture loads";
        // Loading takes an unknown number of frames. The loop ends as soon as the card appears and
        // gives up after 30, so the missing file uses all 30 before its card is declared absent.
        for (int i = 0; i < 30 && !image->frameObj->activeSelf(); ++i) frames(1);
        EXPECT_EQ(image->frameObj->activeSelf(), card);
        // Card and sprite must agree: a card without a sprite would be an empty frame, a sprite
        // without a card an invisible picture.
        EXPECT_EQ(image->image->sprite() != nullptr, card);
        pellomar::destroy(image->node());
    }
    std::filesystem::remove_all(folder);
}

TEST_F(LessonViewsTest, TheTelevisionPlaceholderSitsBottomLeftAndIgnoresTaps) {
    BITImage* image = BITImage::Create();
    ASSERT_NE(image, nullptr);
    // The word "tvshow" in place of a path selects the placeholder node and leaves the picture
    // node hidden.
    image->Show(parent(), resource(ResourceType_Image, SampleData{"tvshow"}), BITShowMode_Player);
    EXPECT_TRUE(image->tvShowObj->activeSelf());
    EXPECT_FALSE(image->imgObj->activeSelf());
    EXPECT_EQ(GameObjectPanelExtend::getContentSize(image->node()), glm::vec2(480, 420));
    EXPECT_EQ(GameObjectPanelExtend::getPosition(image->node()), glm::vec2(0, 0));
    image->onClick(image->node());
    // An ordinary picture in player mode would go full screen on this tap, so the placeholder has
    // to be told apart in the click handler too.
    EXPECT_FALSE(image->isFull);
}

TEST_F(LessonViewsTest, AnExpansionLaysOutOneNamedRowPerItem) {
    BITExpand* expand = BITExpand::Create();
    ASSERT_NE(expand, nullptr);
    ExpandData data;
    // The kinds used here are 1 for a picture, 2 for audio and 6 for a web page; the clicks
    // further down depend on this order.
    data.extendInfoArr = {{.infoType = 1, .title = "小星星的图"},
                          {.infoType = 2, .duration = 77, .title = "小星星"},
                          {.infoType = 6, .title = "网页"}};
    expand->Show(parent(), resource(ResourceType_Ex, data), BITShowMode_Player);
    frames(2);
    EXPECT_EQ(GameObjectPanelExtend::getContentSize(*expand->scrollObj).x, 600);
    // Stops the test on a wrong count, since the lines below look rows up by name. Names count
    // from zero, so "ExpandItem1" is the second item.
    ASSERT_EQ(expand->contentObj->childCount(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NE(expand->contentObj->find("ExpandItem" + std::to_string(i)), nullptr);
    Node& audio = expand->contentObj->at("ExpandItem1");
    // The duration is in seconds: 77 is one minute and 17 seconds, padded to two digits on both
    // sides.
    EXPECT_EQ(audio.at("DurText").get<Text>()->text(), "01:17");
    EXPECT_TRUE(audio.at("DurText").activeSelf());
    // The picture's row has the duration node as well, but switched off.
    EXPECT_FALSE(expand->contentObj->at("ExpandItem0/DurText").activeSelf());
    // A web page only pauses the lesson.
    int paused = 0;
    Trackable owner;
    expand->registerPausePlayer(bind(&owner, [&] { ++paused; }));
    expand->onItemClick(expand->contentObj->at("ExpandItem2"));
    EXPECT_EQ(paused, 1);
    // The close button belongs to the picture viewer, so it stays hidden when the web page row is
    // clicked.
    EXPECT_FALSE(expand->closeObj->activeSelf());
    // A picture opens its viewer, which a tap closes.
    expand->onItemClick(expand->contentObj->at("ExpandItem0"));
    EXPECT_TRUE(expand->displayImg->node().activeSelf());
    EXPECT_TRUE(expand->closeObj->activeSelf());
    // Closing must put away the viewer and its close button together.
    expand->onImageClick();
    EXPECT_FALSE(expand->displayImg->node().activeSelf());
    EXPECT_FALSE(expand->closeObj->activeSelf());
    // Showing again with fewer items rebuilds the row.
    data.extendInfoArr.resize(1);
    // The same view is shown again. Rows left over from the first call would make the count four
    // instead of one.
    expand->Show(parent(), resource(ResourceType_Ex, data), BITShowMode_Player);
    frames(1);
    EXPECT_EQ(expand->contentObj->childCount(), 1u);
}

} // namespace
} // namespace pellomar
