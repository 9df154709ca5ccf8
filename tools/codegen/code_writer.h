// The one text writer of the generators: positional templates, tabs, line ends, and whole-file output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pellomar::codegen {

/// Fills a template: {0}, {1}, ... are the arguments, "{{" and "}}" give single braces. A placeholder without an
/// argument is an error of the generator itself and throws.
std::string formatTemplate(std::string_view tmpl, std::span<const std::string> args);

inline std::string toText(std::string_view text) { return std::string(text); }
inline std::string toText(const std::string& text) { return text; }
inline std::string toText(const char* text) { return text; }
template <class T>
requires std::is_integral_v<T> std::string toText(T value) {
    if constexpr (std::is_same_v<T, bool>) return value ? "True" : "False";
    else return std::to_string(value);
}

template <class... Args>
std::string format(std::string_view tmpl, const Args&... args) {
    const std::string texts[sizeof...(Args) + 1] = {toText(args)..., std::string()};
    return formatTemplate(tmpl, std::span<const std::string>(texts, sizeof...(Args)));
}

constexpr std::string_view LF = "\n";
constexpr std::string_view CRLF = "\r\n";

/// A growing source text. Each `put` writes tabs, the filled template and the current line end.
class CodeWriter {
public:
    template <class... Args>
    CodeWriter& put(int tabs, std::string_view tmpl, const Args&... args) {
        const std::string texts[sizeof...(Args) + 1] = {toText(args)..., std::string()};
        return putTexts(tabs, tmpl, std::span<const std::string>(texts, sizeof...(Args)));
    }
    /// A line stored with single braces: written as it stands.
    CodeWriter& raw(int tabs, std::string_view line);
    /// Text without tabs or line end.
    CodeWriter& append(std::string_view text);
    /// `count` bare line ends.
    CodeWriter& endLines(int count = 1);

    /// The line end of the next lines.
    void setLineEnd(std::string_view lineEnd) { lineEnd_ = lineEnd; }
    std::string_view lineEnd() const { return lineEnd_; }

    const std::string& text() const { return text_; }
    std::string& text() { return text_; }

private:
    CodeWriter& putTexts(int tabs, std::string_view tmpl, std::span<const std::string> args);

    std::string text_;
    std::string_view lineEnd_ = LF;
};

/// Switches a writer's line end for one section.
class LineEndScope {
public:
    LineEndScope(CodeWriter& writer, std::string_view lineEnd) : writer_(writer), saved_(writer.lineEnd()) {
        writer.setLineEnd(lineEnd);
    }
    ~LineEndScope() { writer_.setLineEnd(saved_); }
    LineEndScope(const LineEndScope&) = delete;
    LineEndScope& operator=(const LineEndScope&) = delete;

private:
    CodeWriter& writer_;
    std::string_view saved_;
};

/// A file or folder the generators could not write; ends the run.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ByteOrderMark { Without, With };

/// Writes a whole file, replacing it. The folder must exist unless `createFolder` is set.
void writeTextFile(const std::filesystem::path& path, std::string_view text, ByteOrderMark bom,
                   bool createFolder = false);

/// An output folder that a generator empties at the start of every run. It only ever deletes what it wrote itself:
/// the names it wrote are listed in a manifest inside the folder, and a folder holding anything else is refused.
class OwnedOutputRoot {
public:
    static constexpr std::string_view kManifest = ".pellomar-codegen";

    /// Refuses an empty path or a folder with content of other origin (WriteError); else deletes the earlier output
    /// and leaves the folder empty.
    explicit OwnedOutputRoot(std::filesystem::path root);
    const std::filesystem::path& path() const { return root_; }

    /// Writes a file below the root, creating its folder, and remembers it.
    void write(const std::filesystem::path& relative, std::string_view text, ByteOrderMark bom);

private:
    std::filesystem::path root_;
    std::vector<std::string> written_;
};

/// The escape rules of one language's double-quoted literals.
enum class LiteralStyle { C, CSharp, Java, JavaScript };

/// Text escaped for a double-quoted literal: backslash, quote and control characters.
std::string escapeLiteral(std::string_view text, LiteralStyle style);
/// Text escaped for a C# verbatim literal (@"..."): quotes doubled.
std::string escapeVerbatim(std::string_view text);

} // namespace pellomar::codegen
