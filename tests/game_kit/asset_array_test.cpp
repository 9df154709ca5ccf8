// The shader table that scripts reach by name: built from the shipped template, and from a list with gaps and twins.
#include "game_kit/base/asset_array.h"
#include "platform/script/lua.h"
#include "platform/script/template.h"
#include "support/layer_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using World = testing::LayerWorld<testing::Layer::GameKit>;

TEST(AssetArray, TheShippedTemplateNamesTheRenderersProgramsForScripts) {
    World world(PELLOMAR_BINARY_DIR);
    Ref<AssetArray> table = AssetArray::Instance();
    ASSERT_TRUE(table);
    EXPECT_EQ(table.get(), AssetArray::Instance().get()) << "kept once found";
    const Ref<Shader> picture = table->GetShader("Pellomar/Picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->program(), Shader::Program::Picture);
    // An unknown name gives an empty reference, which the script below sees as nil.
    EXPECT_FALSE(table->GetShader("Pellomar/Nothing"));
    EXPECT_EQ(table->GetShaderArr().size(), 2u);

    LuaEnv lua;
    // Scripts get the program as its text name, where C++ gets the enum value. The two results
    // come back in order as entries 0 and 1.
    const ValueList r = lua.run(R"(
        local table = AssetArray.Instance()
        return table:GetShader("Pellomar/ClippedPicture"):program(), table:GetShader("Pellomar/Nothing") == nil)");
    EXPECT_EQ(r.at(0).asText(), "clipped-picture");
    EXPECT_TRUE(r.at(1).asBool());
}

// Lookup and listing treat the same three entries differently: by name the last twin is found and
// the gap is passed over, while the list keeps all three in their places.
TEST(AssetArray, EmptyEntriesAreLeftOutAndALaterShaderOfTheSameNameWins) {
    World world;
    Shader first("Pellomar/Picture", Shader::Program::Picture), later("Pellomar/Picture", Shader::Program::ClippedPicture);
    // The table is built by hand in an otherwise empty world, so its entries are exactly those set
    // here.
    AssetArray& table = world.scene().addRoot("AssetArray").add<AssetArray>();
    table.shaders = {Ref<Shader>(&first), Ref<Shader>(), Ref<Shader>(&later)};
    const Ref<Shader> found = table.GetShader("Pellomar/Picture");
    ASSERT_TRUE(found);
    EXPECT_EQ(found.get(), &later);
    const std::vector<Ref<Shader>> all = table.GetShaderArr();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FALSE(all[1]) << "the list as it stands, its gap too";
}

TEST(AssetArray, AShaderFileNamesOneOfTheRenderersPrograms) {
    // The span only views the text. The string literals passed in live for the whole program, so
    // nothing dangles.
    const auto bytes = [](std::string_view text) { return std::as_bytes(std::span(text.data(), text.size())); };
    const auto ok = Shader::decode("a.shader", bytes("# a comment\nname: Pellomar/Picture\nprogram: clipped-picture\n"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->name(), "Pellomar/Picture");
    EXPECT_EQ(ok->program(), Shader::Program::ClippedPicture);
    // A program the renderer does not know refuses the whole file, even though the name is given.
    EXPECT_FALSE(Shader::decode("b.shader", bytes("name: Pellomar/Glow\nprogram: glow\n")));
    // The name is required, as it is the key that lookups use.
    EXPECT_FALSE(Shader::decode("c.shader", bytes("program: picture\n")));
}

} // namespace
} // namespace pellomar
