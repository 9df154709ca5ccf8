/*
 * Finds the shared `AssetArray` component in its loaded template and answers shader lookups by
 * name from a table. Both the component and the table are made on first request and then kept.
 */
#include "game_kit/base/asset_array.h"

#include "game_kit/base/little_game_assets.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
constexpr const char* kTag = "AssetArray";
Ref<AssetArray>& kept() {
    static Ref<AssetArray> instance;
    return instance;
}
} // namespace

void AssetArray::describe(Type<AssetArray>& type) {
    type.field("shaders", &AssetArray::shaders)
        .method("GetShader", &AssetArray::GetShader)
        .method("GetShaderArr", &AssetArray::GetShaderArr)
        .staticMethod("Instance", &AssetArray::Instance);
}

Ref<AssetArray> AssetArray::Instance() {
    Ref<AssetArray>& instance = kept();
    if (instance) return instance;
    // A failed load leaves `instance` empty, so the next call tries again. The component belongs
    // to the shared prototype, so a change made through it shows for every user.
    if (const Template* t = LittleGameAssets::Load(kTemplate))
        instance.reset(const_cast<Node&>(t->prototype()).get<AssetArray>());
    return instance;
}

const std::map<std::string, Ref<Shader>>& AssetArray::shaderDic() {
    if (shaderDic_) return *shaderDic_;
    // The table exists from here on, so later changes to `shaders` do not reach it.
    shaderDic_.emplace();
    for (std::size_t i = 0; i < shaders.size(); ++i) {
        const Ref<Shader>& shader = shaders[i];
        if (!shader) continue;
        (*shaderDic_)[shader->name()] = shader;
        Log::i(kTag,
               "AssetArray..加载.Shader." + std::to_string(i) + "........name=" + shader->name() + "........" +
                   shader->name() + " (" + Shader::programName(shader->program()) + ").",
               false);
    }
    return *shaderDic_;
}

Ref<Shader> AssetArray::GetShader(const std::string& shaderName) {
    Log::i(kTag, "AssetArray..加载.Shader........." + shaderName + ".....", false);
    const auto& table = shaderDic();
    if (auto it = table.find(shaderName); it != table.end()) return it->second;
    Log::E(kTag, "AssetArray..加载.Shader......Shader不存在..." + shaderName + ".....", false);
    return {};
}

std::vector<Ref<Shader>> AssetArray::GetShaderArr() {
    // Called only to build the table and write its load lines; the returned copy does not depend
    // on it.
    shaderDic();
    return shaders;
}

} // namespace pellomar
