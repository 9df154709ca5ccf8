// The shaders that ship in the mini-game archive, by name, for the Lua scripts: the template
// "Common/Prefabs/AssetArray" lists them, and its `AssetArray` turns the list into a table on first use.
//
//   local picture = AssetArray.Instance():GetShader("Pellomar/Picture")   -- nil, with an error line, when unknown
//
// The template is used as loaded, never copied into a scene; its list may hold empty entries, which the table leaves
// out, and of two shaders of one name the later wins.
#pragma once

#include "platform/render/shader.h"
#include "platform/scene/behaviour.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class AssetArray : public Behaviour {
public:
    static inline const std::string kTemplate = "Common/Prefabs/AssetArray";

    static void describe(Type<AssetArray>& type);

    /// The component of the loaded template, kept once found; null (logged by the loader) when there is none.
    static Ref<AssetArray> Instance();

    Ref<Shader> GetShader(const std::string& shaderName);
    /// The template's list as it stands, empty entries too.
    std::vector<Ref<Shader>> GetShaderArr();

    std::vector<Ref<Shader>> shaders;

private:
    const std::map<std::string, Ref<Shader>>& shaderDic();

    std::optional<std::map<std::string, Ref<Shader>>> shaderDic_;
};

} // namespace pellomar
