#include "../render/fixture.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/register_ui.h"

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

class RectTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (!Registry::global().find("RectTransform")) registerUiTypes(Registry::global());
    }
};

TEST_F(RectTest, AnchorsPivotAndSizePlaceChildrenAndClonesKeepThem) {
    Node& parent = box("Parent", {400, 300}, {300, 88});
    Node& face = parent.addChild("face");
    auto& fr = face.add<RectTransform>();
    Node& check = face.addChild("check");
    auto& cr = check.add<RectTransform>();
    // In the order a template may set them: sizes before anchors, children before parents.
    cr.setSizeField({-28, -28});
    cr.setAnchorName("stretch");
    fr.setSizeField({88, 88});
    fr.setAnchorName("left");
    auto expectPlaced = [](Node& p) {
        Rect f = screenRectOf(*p.find("face")), c = screenRectOf(*p.find("face/check"));
        EXPECT_NEAR(f.x, 250, 0.01f);
        EXPECT_NEAR(f.width, 88, 0.01f);
        EXPECT_NEAR(c.x, f.x + 14, 0.01f);
        EXPECT_NEAR(c.width, 60, 0.01f);
        EXPECT_NEAR(c.center().y, f.center().y, 0.01f);
    };
    expectPlaced(parent);
    Node& copy = clone(parent, canvasNode);
    frames(1);
    expectPlaced(copy);
}

TEST_F(RectTest, ANewParentKeepsAnchoredPositionsOfTheWholeTree) {
    // A stretched panel made without a parent has no size; under a parent it fills it, and a child anchored to its
    // top sits at the parent's top, also in a copy made under the parent.
    Node& holder = createNode("Holder");
    Node& panel = holder.addChild("Panel");
    panel.add<RectTransform>().setAnchorName("stretch");
    Node& bar = panel.addChild("Bar");
    auto& br = bar.add<RectTransform>();
    br.setSizeField({200, 40});
    br.setAnchorName("top");
    br.setAnchoredPosition({0, -10});
    Node& wide = box("Wide", {667, 375}, {1000, 600});
    Node& small = box("Small", {300, 200}, {400, 200});

    Node& copy = clone(panel, &wide, false);
    frames(1);
    EXPECT_NEAR(screenRectOf(*copy.find("Bar")).max().y, 375 + 300 - 10, 0.01f);
    copy.setParent(&small, false);
    frames(1);
    EXPECT_NEAR(screenRectOf(copy).width, 400, 0.01f);
    EXPECT_NEAR(screenRectOf(*copy.find("Bar")).max().y, 200 + 100 - 10, 0.01f);
    // Keeping the world placement keeps the bar where it is on screen.
    const Rect before = screenRectOf(*copy.find("Bar"));
    copy.find("Bar")->setParent(&wide, true);
    frames(1);
    EXPECT_NEAR(screenRectOf(*wide.find("Bar")).max().y, before.max().y, 0.01f);
}

/// Moves a child of its node as soon as it is enabled, as a panel lays itself out.
class MovesChildWhenEnabled : public Behaviour {
public:
    static void describe(Type<MovesChildWhenEnabled>&) {}

protected:
    void onEnabled() override {
        if (Node* bar = node().find("Bar")) RectTransform::of(*bar)->setAnchoredPosition({-260, 40});
    }
};

TEST_F(RectTest, ACopyKeepsWhatItsEnabledHooksMoved) {
    if (!Registry::global().find("MovesChildWhenEnabled"))
        Registry::global().add<MovesChildWhenEnabled>("MovesChildWhenEnabled");
    Node& holder = createNode("Holder");
    holder.setActive(false);
    Node& panel = holder.addChild("Panel");
    panel.add<RectTransform>().setSizeField({600, 400});
    panel.addChild("Bar").add<RectTransform>().setSizeField({100, 40});
    panel.add<MovesChildWhenEnabled>();
    Node& screen = box("Screen", {667, 375}, {1000, 600});
    Node& copy = clone(panel, &screen, false);
    frames(1);
    EXPECT_EQ(RectTransform::of(*copy.find("Bar"))->anchoredPosition(), glm::vec2(-260, 40));
}

} // namespace

namespace {

// A template gives a position with the anchors it names, whatever order the entries come in: a stretched shadow
// nudged down lies under its button also when the button hangs from a corner.
TEST_F(RectTest, PositionsInTemplatesAreReadAgainstTheirOwnAnchors) {
    TemplateLibrary library;
    declareUiElements(library);
    auto shape = library.build("corner.lua", R"(
      return panel "Corner" {
        size = { 600, 400 },
        panel "Button" { anchor = "topLeft", x = 70, y = -60, size = { 112, 104 },
          panel "Shadow" { anchor = "stretch", y = -6 },
          panel "Face" { anchor = "stretch" },
        },
      })");
    ASSERT_TRUE(shape);
    Node& corner = shape->instantiate(canvasNode);
    frames(1);
    const Rect area = screenRectOf(corner);
    const Rect face = screenRectOf(*corner.find("Button/Face"));
    const Rect shadow = screenRectOf(*corner.find("Button/Shadow"));
    EXPECT_NEAR(face.x, area.x + 70, 0.01f);
    EXPECT_NEAR(face.y + face.height, area.y + area.height - 60, 0.01f);
    EXPECT_NEAR(shadow.x, face.x, 0.01f);
    EXPECT_NEAR(shadow.y, face.y - 6, 0.01f);
    EXPECT_NEAR(shadow.width, face.width, 0.01f);
}

} // namespace

namespace {

// A screen template nests stretched containers: what hangs from their edges sits at the screen's edges in every copy,
// whether the copy fills a scene, lands under a canvas, or is made apart and moved under it.
TEST_F(RectTest, EdgesOfNestedStretchedContainersHoldInCopies) {
    TemplateLibrary library;
    declareUiElements(library);
    const char* body = R"(
        panel "Player" { anchor = "stretch",
          panel "Controls" { anchor = "stretch",
            panel "Top" { anchor = "top", size = { 1334, 90 },
              panel "Back" { anchor = "left", x = 66, size = { 96, 88 } },
            },
            panel "Bottom" { anchor = "bottom", y = 10, size = { 1334, 90 } },
            panel "Corner" { anchor = "topRight", x = -20, y = -100, size = { 420, 120 } },
          },
        },
      })";
    auto screen = library.build("screen.lua", std::string("return canvas \"Screen\" {") + body);
    auto part = library.build("part.lua", std::string("return panel \"Part\" { anchor = \"stretch\",") + body);
    ASSERT_TRUE(screen && part);
    auto expectEdges = [](const Node& root) {
        const Rect area = screenRectOf(root);
        const Rect top = screenRectOf(*root.find("Player/Controls/Top"));
        const Rect back = screenRectOf(*root.find("Player/Controls/Top/Back"));
        const Rect bottom = screenRectOf(*root.find("Player/Controls/Bottom"));
        const Rect corner = screenRectOf(*root.find("Player/Controls/Corner"));
        EXPECT_NEAR(area.width, 1334, 0.01f);
        EXPECT_NEAR(top.max().y, area.max().y, 0.01f);
        EXPECT_NEAR(top.center().x, area.center().x, 0.01f);
        EXPECT_NEAR(back.x, area.x + 66, 0.01f);
        EXPECT_NEAR(back.center().y, top.center().y, 0.01f);
        EXPECT_NEAR(bottom.y, area.y + 10, 0.01f);
        EXPECT_NEAR(corner.max().x, area.max().x - 20, 0.01f);
        EXPECT_NEAR(corner.max().y, area.max().y - 100, 0.01f);
    };
    Node& filled = screen->fillScene(*engine->scenes().active());
    frames(2);
    expectEdges(filled);
    Node& under = part->instantiate(canvasNode);
    frames(2);
    expectEdges(under);
    Node& apart = part->instantiate();
    frames(1);
    apart.setParent(canvasNode, false);
    frames(2);
    expectEdges(apart);
}

// An element given only one coordinate sits at its anchors along the other, as though the template had given 0:
// a marker hung from a card's left edge by `x` alone lies on the card's middle line, in a kit card as well.
TEST_F(RectTest, ACoordinateNotGivenIsZero) {
    TemplateLibrary& library = TemplateLibrary::global();
    declareUiElements(library);
    const char* bodies[] = {
        R"(panel "Card" { anchor = "top", y = -62, size = { 210, 75 }, %s })",
        R"(kit.card "Card" { anchor = "top", y = -62, size = { 210, 75 }, color = "paper", %s })",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        const std::string children =
            R"(panel "Left" { anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 }, pivot = { 0, 0.5 }, x = 16,
                              size = { 40, 40 } },
               panel "Low" { anchor = "bottom", y = 8, size = { 40, 20 } })";
        std::string text = body;
        text.replace(text.find("%s"), 2, children);
        const std::string file = std::string("card") + (body == bodies[0] ? "" : "_kit") + ".lua";
        auto shape = library.build(file, "return panel \"Bar\" { anchor = \"stretch\", " + text + " }");
        ASSERT_TRUE(shape);
        Node& bar = shape->instantiate(canvasNode);
        frames(1);
        const Rect card = screenRectOf(*bar.find("Card"));
        const Rect left = screenRectOf(*bar.find("Card/Left"));
        const Rect low = screenRectOf(*bar.find("Card/Low"));
        EXPECT_NEAR(left.x, card.x + 16, 0.01f);
        EXPECT_NEAR(left.center().y, card.center().y, 0.01f);
        EXPECT_NEAR(low.y, card.y + 8, 0.01f);
        EXPECT_NEAR(low.center().x, card.center().x, 0.01f);
    }
}

} // namespace
