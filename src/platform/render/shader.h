// Shaders as scripts name them. The renderer draws with programs of its own, one for pictures and one for pictures
// cut to a clip rectangle; a shader asset names one of them, so that a template can hand scripts the programs there
// are by name.
//
//   -- assets/shaders/picture.shader
//   name: Pellomar/Picture
//   program: picture
#pragma once

#include "platform/assets/asset.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pellomar {

template <class T>
class Type;

class Shader final : public Asset {
public:
    static constexpr const char* kindName = "shader";
    enum class Program { Picture, ClippedPicture };

    static void describe(Type<Shader>& type);

    Shader(std::string name, Program program) : name_(std::move(name)), program_(program) {}
    const std::string& name() const { return name_; }
    Program program() const { return program_; }
    /// "picture" or "clipped-picture", as a shader file names it.
    static const char* programName(Program program);
    static std::optional<Program> programNamed(std::string_view name);
    // For scripts: `shader:name()`, `shader:program()`.
    std::string nameText() const { return name_; }
    std::string programText() const { return programName(program_); }

    /// A shader file: lines "name: ..." and "program: ..."; null, with a log line naming the path, when either is
    /// missing or the program is none of the renderer's.
    static std::unique_ptr<Shader> decode(std::string_view path, std::span<const std::byte> bytes);

private:
    std::string name_;
    Program program_;
};

} // namespace pellomar
