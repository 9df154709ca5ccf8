/*
 * Checks a UI helper manager and the small helpers around it: corner offsets, panel captures,
 * parenting, canvas scaling, sprite atlases, JSON text and dropdown options. Tests that need nodes
 * or a drawn picture run on the screen fixture; those on plain numbers and data do without it. The
 * original screen size and the list of atlas loaders outlive a test, so the tests that set them
 * reset them at the end.
 */
#include "ui/tools/ui_manager.h"

#include "../platform/render/fixture.h"
#include "core/scenes/screen_resolution.h"
#include "platform/data/json.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

using UI00::SpriteAtlasUtil;

TEST(UIManagerLayout, CornersAreOffsetsFromTheScreenCentre) {
    UIManager m;
    m.screenX = 1334;
    m.screenY = 750;
    // Half of 1334 x 750 is 667 x 375, so the right top corner is (667, 375) and adding (-100,
    // -100) gives (567, 275).
    EXPECT_EQ(m.Right_Top_Position(-100, -100), glm::vec3(567, 275, 0));
    EXPECT_EQ(m.Left_Bottom_Position(100, 100), glm::vec3(-567, -275, 0));
    EXPECT_EQ(m.Left_Top_Position(10, -10), glm::vec3(-657, 365, 0));
    EXPECT_EQ(m.Right_Bottom_Position(-10, 10), glm::vec3(657, -365, 0));
}

class UIManagerScreen : public pellomar::testing::ScreenTest {};

TEST_F(UIManagerScreen, APanelIsReadFromWhereACentredCanvasShowsIt) {
    Node& n = box("Panel", {667, 375}, {400.7f, 300});
    const auto a = UIManager::captureAreaOf(*RectTransform::of(n), {1920, 1080});
    // The area is laid around the middle of the 1920 x 1080 screen: 960 - 400.7 / 2 = 759.65 and
    // 540 - 300 / 2 = 390.
    EXPECT_FLOAT_EQ(a.x, 760 - 0.35f);
    EXPECT_FLOAT_EQ(a.y, 390);
    EXPECT_FLOAT_EQ(a.width, 400.7f);
    EXPECT_EQ(a.pixelsWide, 400) << "the picture's width is truncated, the read rectangle is not";
    EXPECT_EQ(a.pixelsHigh, 300);
}

TEST_F(UIManagerScreen, CapturesThePanelsOwnPixels) {
    // A red panel left of centre on a blue screen: the capture is all red, opaque, and exactly its size.
    box("Back", {667, 375}, {1334, 750}).add<Image>().setColor({0, 0, 1, 1});
    Node& panel = box("Panel", {467, 375}, {200, 100});
    panel.add<Image>().setColor({1, 0, 0, 1});
    frames(2);
    auto picture = UIManager::capturePanel(*RectTransform::of(panel));
    ASSERT_TRUE(picture) << display->error();
    EXPECT_EQ(picture->width(), 200);
    EXPECT_EQ(picture->height(), 100);
    // Two pixels in from two opposite corners, and the middle: a capture shifted by more than that
    // would pick up the blue behind the panel.
    for (auto [x, y] : {std::pair{2, 2}, {197, 97}, {100, 50}}) {
        const Color c = picture->pixel(x, y);
        EXPECT_GT(c.r, 0.9f) << x << "," << y;
        EXPECT_LT(c.b, 0.1f) << x << "," << y;
        EXPECT_FLOAT_EQ(c.a, 1);
    }
}

TEST_F(UIManagerScreen, ParentingAndPlacementHelpers) {
    UIManager& m = UIManager::Instance();
    Node& parent = box("Parent", {667, 375}, {300, 200});
    RectTransform::of(parent)->setAnchors({0.2f, 0.1f}, {0.8f, 0.9f});
    Node& child = box("Child", {100, 100}, {50, 50});
    // The child takes over its parent's own anchors and loses its offsets, so it covers the middle
    // 60% by 80% of the parent, not the whole of it.
    m.SetUIParent(Ref<Node>(&child), Ref<Node>(&parent));
    auto* r = RectTransform::of(child);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(r->anchorMin(), glm::vec2(0.2f, 0.1f));
    EXPECT_EQ(r->offsetMin(), glm::vec2(0, 0));
    EXPECT_EQ(r->offsetMax(), glm::vec2(0, 0));

    // The first pair is for the right top corner and the second for the left bottom one, the
    // reverse of the usual min, max order.
    m.SetUIOffset(Ref<Node>(&child), {-10, -20}, {30, 40});
    EXPECT_EQ(r->anchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(r->offsetMax(), glm::vec2(-10, -20));
    EXPECT_EQ(r->offsetMin(), glm::vec2(30, 40));

    // The line comes back without a parent, so the caller has to attach it. The 90 does not swap
    // its sides: the size stays 120 x 4.
    Ref<Node> line = m.CreatLine({120, 4}, {1, 0, 0, 1}, 90);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name(), "line");
    EXPECT_EQ(line->parent(), nullptr);
    EXPECT_EQ(RectTransform::of(*line)->sizeDelta(), glm::vec2(120, 4));

    Node bare("Bare");
    m.SetUIOffset(Ref<Node>(&bare), {1, 1}, {1, 1}); // no rectangle: nothing happens
}

TEST_F(UIManagerScreen, AdaptiveMatchesTheSideThatIsShortOfTheDesign) {
    struct Case {
        int w, h;
        float match;
        glm::vec2 resolution;
    };
    // The design is 1334 x 750. 1024 x 768 is narrower in shape, so the width is kept and the
    // height becomes 1334 x 768 / 1024 = 1000.5; 2000 x 1000 is wider, so the height is kept and
    // the width becomes 750 x 2 = 1500. An upright 1000 x 2000 counts as if it lay on its side.
    for (const Case& c :
         {Case{1024, 768, 0, {1334, 1000.5f}}, Case{2000, 1000, 1, {1500, 750}}, Case{1000, 2000, 1, {1500, 750}}}) {
        // Screen size and scaler have to be there before UIAdaptive is added, because it sets the
        // match at once, with no frame in between.
        ScreenResolution::originalWidth = c.w;
        ScreenResolution::originalHeight = c.h;
        Node& n = canvasNode->addChild("Adapted");
        auto& scaler = n.add<CanvasScaler>();
        auto& adaptive = n.add<UIAdaptive>();
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match) << c.w << "x" << c.h;
        EXPECT_NEAR(adaptive.GetRealScaleResolution().x, c.resolution.x, 0.01f);
        EXPECT_NEAR(adaptive.GetRealScaleResolution().y, c.resolution.y, 0.01f);
        adaptive.SetCanvasMatchModel(0.3f);
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.3f);
        destroyNow(n);
    }
    ScreenResolution::originalWidth = ScreenResolution::originalHeight = 0;
}

TEST(SpriteAtlasUtil, LooksUpCleanedNamesAndCachesByPath) {
    const std::string square =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
    JsonNode sprites = JsonNode::array();
    // `star1(Clone)` is looked up as `star1`, so two of these entries share a name on purpose.
    for (const char* name : {"star1", "star5", "star1(Clone)"}) {
        JsonNode entry = JsonNode::object();
        entry.set("name", name);
        entry.set("svg", square);
        sprites.add(entry);
    }
    JsonNode file = JsonNode::object();
    file.set("sprites", sprites);
    const std::string text = file.dump();
    int loads = 0;
    // The lambda holds references to `loads` and `text`, so the loaders must be cleared before the
    // test ends.
    SpriteAtlasUtil::loaders() = {[&](const std::string& path) -> std::shared_ptr<SpriteAtlas> {
        ++loads;
        if (path != "Games/atlas/stars") return nullptr;
        return SpriteAtlas::decode(path, std::as_bytes(std::span(text.data(), text.size())));
    }};
    SpriteAtlasUtil* atlas = SpriteAtlasUtil::GetSpriteAtlas("Games/atlas/stars");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Array.size(), 3u);
    EXPECT_EQ(atlas->GetSprite("star1"), atlas->Array[2]) << "of two of one name the later wins";
    EXPECT_EQ(atlas->GetSprite("star5"), atlas->Array[1]);
    EXPECT_EQ(atlas->GetSprite(""), nullptr);
    EXPECT_EQ(atlas->GetSprite("star9"), nullptr);
    EXPECT_EQ(SpriteAtlasUtil::GetSpriteAtlas("Games/atlas/stars"), atlas);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(SpriteAtlasUtil::GetSpriteAtlas("Games/atlas/none"), nullptr);
    // A failed load leaves no entry in the register that would stand for the missing atlas.
    EXPECT_EQ(SpriteAtlasUtil::rr_sprite_register.count("Games/atlas/none"), 0u);
    SpriteAtlasUtil::loaders().clear();
}

TEST(TextPanelExtend, JsonGettersNeverFail) {
    const JsonNode data = JsonNode::parse(R"({"name":"Do","list":[1,2],"more":{"a":1}})");
    EXPECT_EQ(TextPanelExtend::ToStr(TextPanelExtend::GetValue(data, "name")), "Do");
    // Strings come without quotes, lists and objects as compact JSON. A missing key still gives a
    // value that ToStr accepts, so callers need no check of their own.
    EXPECT_EQ(TextPanelExtend::ToStr(TextPanelExtend::GetValue(data, "list")), "[1,2]");
    EXPECT_EQ(TextPanelExtend::ToStr(TextPanelExtend::GetValue(data, "more")), R"({"a":1})");
    EXPECT_EQ(TextPanelExtend::ToStr(TextPanelExtend::GetValue(data, "missing")), "");
    EXPECT_EQ(TextPanelExtend::ToStr(data["missing"]), "");
}

TEST_F(UIManagerScreen, DropdownListReplacesOptionsUnlessTheListIsEmpty) {
    Node& n = box("Choice", {667, 375}, {300, 80});
    auto& dropdown = n.add<Dropdown>();
    ComponentExpand::DropdownList(Ref<Dropdown>(&dropdown), {"Do", "Re"});
    ComponentExpand::DropdownList(Ref<Dropdown>(&dropdown), {"Mi", "Fa", "So"});
    ASSERT_EQ(dropdown.options.size(), 3u);
    EXPECT_EQ(dropdown.options[0].text, "Mi");
    ComponentExpand::DropdownList(Ref<Dropdown>(&dropdown), {});
    EXPECT_EQ(dropdown.options.size(), 3u);
    // A reference without a dropdown is accepted; the call just has to return.
    ComponentExpand::DropdownList({}, {"x"});
}

} // namespace
