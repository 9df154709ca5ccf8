/*
 * Cuts text into lines that own their characters, at LF alone or at any of the three line endings.
 */
#include "content/archives/text_lines.h"

namespace pellomar {

std::vector<std::string> splitLinesLf(std::string_view text) {
    std::vector<std::string> lines;
    for (auto piece : splitAll(text, "\n")) lines.emplace_back(piece);
    return lines;
}

std::vector<std::string> nonEmptyLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (!line.empty()) lines.push_back(std::move(line));
            // The move above leaves the string's content unspecified, so it is emptied before
            // reuse.
            line.clear();
        } else {
            line += c;
        }
    }
    // The last line may end without a break.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

} // namespace pellomar
