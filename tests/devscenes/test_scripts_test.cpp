/*
 * Builds one batch of sprites from an image path and checks the parent node, its 400 children and
 * their bounds.
 */
#include "../platform/render/fixture.h"
#include "devscenes/classroom/test_scripts.h"
#include "platform/render/sprite_renderer.h"

using namespace pellomar;

namespace {

class TestScripts : public pellomar::testing::ScreenTest {};

TEST_F(TestScripts, TheSpriteBatchMakesFourHundredSlicedSpritesNamedByFileCountAndIndexWithinItsSquare) {
    auto& batch = createNode("Batch").add<test_spriteBatch>();
    Node& parent = batch.CreadeSprite(nullptr, "Textures/Ui/star.png", 3);
    EXPECT_EQ(parent.name(), "star");
    ASSERT_EQ(parent.childCount(), 400u);
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        Node& child = parent.child(i);
        // The path loses its folders and extension, so the names run from "star_3.0" to
        // "star_3.399".
        EXPECT_EQ(child.name(), "star_3." + std::to_string(i));
        ASSERT_NE(child.get<SpriteRenderer>(), nullptr);
        EXPECT_EQ(child.get<SpriteRenderer>()->drawMode, SpriteDrawMode::Sliced);
        const glm::vec3 at = child.transform().localPosition();
        // Only bounds are checked, not exact places, so the layout inside the square may change
        // freely.
        EXPECT_TRUE(at.x >= -100 && at.x <= 99 && at.y == 0 && at.z >= -100 && at.z <= 99) << child.name();
    }
}

} // namespace
