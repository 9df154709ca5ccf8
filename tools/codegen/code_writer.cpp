/*
 * Turns templates into source text and puts finished files on disk. A CodeWriter gathers lines in
 * memory through formatTemplate, and an OwnedOutputRoot then stores the text below a folder it has
 * emptied, using writeTextFile for the actual output. The manifest in that folder links one run to
 * the next: write adds names to it, and the next constructor reads it to decide whether the folder
 * may be emptied. Failures on disk surface as WriteError, template mistakes as
 * std::invalid_argument.
 */
#include "codegen/code_writer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

namespace pellomar::codegen {

namespace fs = std::filesystem;

std::string formatTemplate(std::string_view tmpl, std::span<const std::string> args) {
    std::string out;
    out.reserve(tmpl.size() + 16);
    // One pass over the template; inserted arguments are not scanned again, so braces inside them
    // stay as they are. For example {{{0}}} with the argument x gives {x}.
    for (size_t at = 0; at < tmpl.size(); ++at) {
        const char ch = tmpl[at];
        if (ch == '{') {
            if (at + 1 < tmpl.size() && tmpl[at + 1] == '{') {
                out += '{';
                ++at;
                continue;
            }
            const size_t close = tmpl.find('}', at);
            if (close == std::string_view::npos)
                throw std::invalid_argument("unclosed placeholder: " + std::string(tmpl));
            size_t index = 0;
            // False for an empty {} as well, where close is at + 1, so that case is rejected below
            // together with names and signs.
            bool digits = close > at + 1;
            for (size_t i = at + 1; i < close; ++i) {
                if (tmpl[i] < '0' || tmpl[i] > '9') digits = false;
                else index = index * 10 + static_cast<size_t>(tmpl[i] - '0');
            }
            if (!digits || index >= args.size()) {
                throw std::invalid_argument("placeholder without argument: " + std::string(tmpl));
            }
            out += args[index];
            at = close;
        } else if (ch == '}') {
            // A single closing brace is accepted and written as it stands, whereas a single
            // opening brace must start a valid placeholder.
            if (at + 1 < tmpl.size() && tmpl[at + 1] == '}') ++at;
            out += '}';
        } else {
            out += ch;
        }
    }
    return out;
}

CodeWriter& CodeWriter::putTexts(int tabs, std::string_view tmpl, std::span<const std::string> args) {
    // A negative tab count is taken as zero; cast directly to size_t it would become a huge
    // length.
    text_.append(static_cast<size_t>(std::max(tabs, 0)), '\t');
    text_ += formatTemplate(tmpl, args);
    text_ += lineEnd_;
    return *this;
}

CodeWriter& CodeWriter::raw(int tabs, std::string_view line) {
    text_.append(static_cast<size_t>(std::max(tabs, 0)), '\t');
    text_ += line;
    text_ += lineEnd_;
    return *this;
}

CodeWriter& CodeWriter::append(std::string_view text) {
    text_ += text;
    return *this;
}

CodeWriter& CodeWriter::endLines(int count) {
    for (int i = 0; i < count; ++i) text_ += lineEnd_;
    return *this;
}

void writeTextFile(const fs::path& path, std::string_view text, ByteOrderMark bom, bool createFolder) {
    std::error_code error;
    if (createFolder && path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
        if (error) throw WriteError("cannot create folder " + path.parent_path().string() + ": " + error.message());
    }
    // Binary mode keeps the line ends exactly as the writer chose them on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw WriteError("cannot write " + path.string());
    if (bom == ByteOrderMark::With) out << "\xEF\xBB\xBF";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a full disk may show up only here; the check has to come
    // after it.
    out.close();
    if (!out) throw WriteError("cannot write " + path.string());
}

namespace {

// A missing manifest gives an empty set, so a folder without one passes the constructor's check
// only if it holds no files.
std::set<std::string> readManifest(const fs::path& file) {
    std::set<std::string> names;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) names.insert(line);
    }
    return names;
}

} // namespace

OwnedOutputRoot::OwnedOutputRoot(fs::path root) : root_(std::move(root)) {
    if (root_.empty()) throw WriteError("the output folder is not set");
    std::error_code error;
    const fs::file_status status = fs::status(root_, error);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) throw WriteError(root_.string() + " is not a folder");
        // The whole tree is compared with the manifest before anything is deleted, so a refusal
        // leaves the folder as it was.
        const std::set<std::string> ours = readManifest(root_ / kManifest);
        for (auto walk = fs::recursive_directory_iterator(root_, error); !error && walk != fs::end(walk);
             walk.increment(error)) {
            if (walk->is_directory()) continue;
            // Forward slashes on every platform, the same form in which write lists its names.
            const std::string name = fs::relative(walk->path(), root_).generic_string();
            if (name != kManifest && !ours.contains(name)) {
                throw WriteError("refusing to empty " + root_.string() + ": it holds " + name +
                                 ", which the generator did not write");
            }
        }
        // The walk also stops on an error. Going on from a half-read tree could delete files that
        // were never compared.
        if (error) throw WriteError("cannot read " + root_.string() + ": " + error.message());
        for (const auto& entry : fs::directory_iterator(root_)) {
            fs::remove_all(entry.path(), error);
            if (error) throw WriteError("cannot delete " + entry.path().string() + ": " + error.message());
        }
    } else {
        fs::create_directories(root_, error);
        if (error) throw WriteError("cannot create folder " + root_.string() + ": " + error.message());
    }
    // The old manifest was deleted with the rest, so the run starts with an empty one.
    writeTextFile(root_ / kManifest, "", ByteOrderMark::Without);
}

void OwnedOutputRoot::write(const fs::path& relative, std::string_view text, ByteOrderMark bom) {
    const std::string name = relative.generic_string();
    bool leaves = relative.is_absolute() || relative.has_root_path();
    // Any .. part is refused, even in a path such as a/../b that would end up inside the root.
    for (const auto& part : relative) leaves = leaves || part == "..";
    if (leaves) throw WriteError("refusing to write " + name + " outside " + root_.string());
    // The name is listed before the file exists, so an interrupted run still leaves a folder it may empty again.
    if (std::find(written_.begin(), written_.end(), name) == written_.end()) {
        written_.push_back(name);
        std::ofstream manifest(root_ / kManifest, std::ios::binary | std::ios::app);
        manifest << name << '\n';
        if (!manifest) throw WriteError("cannot write " + (root_ / kManifest).string());
    }
    writeTextFile(root_ / relative, text, bom, true);
}

std::string escapeLiteral(std::string_view text, LiteralStyle style) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // As a signed char, the bytes of UTF-8 text would be negative and pass for control codes
        // below 0x20. Unsigned, they are 0x80 or more and are copied unchanged.
        const auto code = static_cast<unsigned char>(ch);
        switch (ch) {
        case '\\': out += "\\\\"; continue;
        case '"': out += "\\\""; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (code < 0x20 || code == 0x7F) {
            // Both forms have a fixed width, so a following digit is not drawn into the escape:
            // code 1 before the digit 2 gives \0012, read as \001 and 2. The longer form needs six
            // characters and the terminator.
            char buffer[8];
            // Java turns \u escapes into characters before it reads literals, so it gets octal like C.
            if (style == LiteralStyle::C || style == LiteralStyle::Java)
                std::snprintf(buffer, sizeof buffer, "\\%03o", code);
            else std::snprintf(buffer, sizeof buffer, "\\u%04X", code);
            out += buffer;
            continue;
        }
        out += ch;
    }
    return out;
}

// Backslashes and line breaks stand for themselves in a verbatim literal, so the quote is the one
// character to change.
std::string escapeVerbatim(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        out += ch;
        if (ch == '"') out += '"';
    }
    return out;
}

} // namespace pellomar::codegen
