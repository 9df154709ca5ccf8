/*
 * Reads a shader file's text into a name and one of the renderer's programs. One table maps
 * programs to their file names and back, so decoding, logging and the script methods agree on the
 * spelling.
 */
#include "platform/render/shader.h"

#include "platform/base/log.h"
#include "platform/data/text.h"
#include "platform/script/type.h"

namespace pellomar {

namespace {
// A program missing here would give scripts an empty name and could not be chosen by a file. Names
// are matched exactly, case included.
constexpr std::pair<Shader::Program, const char*> kPrograms[] = {
    {Shader::Program::Picture, "picture"},
    {Shader::Program::ClippedPicture, "clipped-picture"},
};
} // namespace

void Shader::describe(Type<Shader>& type) {
    type.method("name", &Shader::nameText).method("program", &Shader::programText);
}

const char* Shader::programName(Program program) {
    for (const auto& [p, name] : kPrograms)
        if (p == program) return name;
    return "";
}

std::optional<Shader::Program> Shader::programNamed(std::string_view name) {
    for (const auto& [p, n] : kPrograms)
        if (name == n) return p;
    return std::nullopt;
}

// A key given twice keeps its last value, and unknown keys are ignored. Without a program line the
// name stays empty, matches nothing in the table and fails like an unknown one.
std::unique_ptr<Shader> Shader::decode(std::string_view path, std::span<const std::byte> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string name, program;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(from, end - from));
        // Steps past the newline; after a last line without one it lands beyond the text and ends
        // the loop.
        from = end + 1;
        const std::size_t colon = line.find(':');
        if (line.empty() || line.starts_with('#') || colon == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        if (key == "name") name = value;
        else if (key == "program") program = value;
    }
    const std::optional<Program> p = programNamed(program);
    if (name.empty() || !p) {
        logError("shader {}: {}", path, name.empty() ? "no name" : "no program of the renderer is called \"" + program + "\"");
        return nullptr;
    }
    auto shader = std::make_unique<Shader>(std::move(name), *p);
    shader->setPath(std::string(path));
    return shader;
}

} // namespace pellomar
