#include "../render/fixture.h"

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

} // namespace
