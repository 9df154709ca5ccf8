/*
 * Reads HTML in a single forward pass, without building a tree, into a page's title, its first
 * heading and a capped list of text and picture blocks. readWebPage gathers raw text while it is
 * inside an element it knows; when that element ends, words() resolves the character references
 * and folds the whitespace. attribute() picks picture sources and alternative texts out of a tag.
 * pageAddress stands apart: it turns a link found on a page into a full http or https address, or
 * into an empty string when it refuses the link.
 */
#include "platform/ui/web_page.h"

#include "platform/render/font.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace pellomar {

namespace {

// Works byte by byte and keeps the length, so an offset found in the lowered copy also fits the
// original.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// The text of `raw` with its character references resolved and its whitespace folded to single spaces.
std::string words(std::string_view raw) {
    std::string out;
    bool space = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // Whitespace is only remembered here and written before the next visible character, so
            // leading and trailing runs vanish: "  a \n b" becomes "a b".
            space = true;
            continue;
        }
        if (space && !out.empty() && out.back() != '\n') out += ' ';
        space = false;
        // readWebPage puts this marker in for a br tag, because a real newline in the source
        // counts as a space. Several breaks in a row give one newline, and a break at the start
        // gives none.
        if (c == '\x01') { // a line break the page asked for
            while (!out.empty() && out.back() == ' ') out.pop_back();
            if (!out.empty() && out.back() != '\n') out += '\n';
            continue;
        }
        if (c != '&') {
            out += c;
            continue;
        }
        // A reference has at most nine characters between "&" and ";". With more, or with no ";"
        // at all, the "&" is ordinary text.
        const std::size_t end = raw.find(';', i);
        if (end == std::string_view::npos || end - i > 10) {
            out += c;
            continue;
        }
        const std::string name = lower(raw.substr(i + 1, end - i - 1));
        std::uint32_t cp = 0;
        if (name == "amp") cp = '&';
        else if (name == "lt") cp = '<';
        else if (name == "gt") cp = '>';
        else if (name == "quot") cp = '"';
        else if (name == "apos" || name == "#39") cp = '\'';
        else if (name == "nbsp") cp = ' ';
        else if (name.size() > 1 && name[0] == '#') {
            // The name is already lowered, so "&#X41;" is read as hexadecimal too and gives "A".
            // Checking for one to six digits first keeps stoul from throwing and the value within
            // 32 bits.
            const bool hex = name[1] == 'x';
            const std::string digits = name.substr(hex ? 2 : 1);
            if (!digits.empty() && digits.size() <= 6 && std::all_of(digits.begin(), digits.end(), [hex](char d) {
                    return hex ? std::isxdigit(static_cast<unsigned char>(d))
                               : std::isdigit(static_cast<unsigned char>(d));
                }))
                cp = static_cast<std::uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
        }
        // Unknown names and "&#0;" end up here: the "&" is kept, and the rest follows as plain
        // text.
        if (cp == 0) {
            out += c;
            continue;
        }
        // Not a character: a surrogate or past the last plane.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        out += encodeUtf8(std::u32string(1, static_cast<char32_t>(cp)));
        // Stands on the ";", which the loop's own step then passes.
        i = end;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
    return out;
}

/// The value of attribute `name` in a tag's inside ("img src=\"a.svg\" alt=x"), or empty.
std::string attribute(std::string_view tag, std::string_view name) {
    // Names are searched in the lowered copy, but values are cut from the tag itself, so a path
    // keeps its capitals.
    const std::string low = lower(tag);
    std::size_t at = 0;
    while ((at = low.find(name, at)) != std::string::npos) {
        // Whitespace must come before the name, so looking for "src" passes over "data-src".
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(low[at - 1]));
        std::size_t k = at + name.size();
        while (k < low.size() && std::isspace(static_cast<unsigned char>(low[k]))) ++k;
        if (!starts || k >= low.size() || low[k] != '=') {
            at += name.size();
            continue;
        }
        ++k;
        while (k < low.size() && std::isspace(static_cast<unsigned char>(low[k]))) ++k;
        if (k >= low.size()) return {};
        if (low[k] == '"' || low[k] == '\'') {
            const std::size_t close = low.find(low[k], k + 1);
            if (close == std::string::npos) return {};
            // Values can hold references as well: "a.png?x=1&amp;y=2" comes back with a plain "&".
            return words(tag.substr(k + 1, close - k - 1));
        }
        std::size_t e = k;
        while (e < low.size() && !std::isspace(static_cast<unsigned char>(low[e])) && low[e] != '>') ++e;
        return words(tag.substr(k, e - k));
    }
    return {};
}

} // namespace

WebPage readWebPage(std::string_view html) {
    WebPage page;
    enum class In { Nothing, Title, Heading, Block };
    In in = In::Nothing;
    std::string raw, picture;
    bool numbered = false;
    // Lists being read, innermost last: whether each is a numbered one.
    std::vector<bool> lists;
    // Files the gathered text under the element being read and resets for the next. The first
    // title and heading that are not empty win; a block with neither text nor picture is dropped,
    // as are blocks past kWebPageBlocks.
    auto close = [&] {
        const std::string text = words(raw);
        if (in == In::Title && page.title.empty()) page.title = text;
        else if (in == In::Heading && page.heading.empty()) page.heading = text;
        else if (in == In::Block && (!text.empty() || !picture.empty()) && page.blocks.size() < kWebPageBlocks)
            page.blocks.push_back({text, picture, numbered});
        in = In::Nothing;
        raw.clear();
        picture.clear();
    };
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            const std::size_t next = html.find('<', i);
            const std::size_t end = next == std::string_view::npos ? html.size() : next;
            // Text outside a title, heading, paragraph or list item is thrown away.
            if (in != In::Nothing) raw.append(html.substr(i, end - i));
            i = end;
            continue;
        }
        if (html.substr(i, 4) == "<!--") {
            const std::size_t end = html.find("-->", i + 4);
            // A comment that is never closed swallows the rest of the page.
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const std::size_t end = html.find('>', i);
        if (end == std::string_view::npos) break;
        const std::string_view inside = html.substr(i + 1, end - i - 1);
        i = end + 1;
        const bool closing = !inside.empty() && inside[0] == '/';
        std::size_t nameEnd = closing ? 1 : 0;
        while (nameEnd < inside.size() && std::isalnum(static_cast<unsigned char>(inside[nameEnd]))) ++nameEnd;
        const std::string name = lower(inside.substr(closing ? 1 : 0, nameEnd - (closing ? 1 : 0)));
        if (!closing && (name == "script" || name == "style")) {
            // Script and style bodies may contain "<", so they are skipped whole up to their
            // closing tag, which the next turn reads and ignores.
            const std::size_t stop = lower(html.substr(i)).find("</" + name);
            i = stop == std::string::npos ? html.size() : i + stop;
            continue;
        }
        const bool heading = name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
        const bool block = name == "li" || name == "p";
        if (name == "ol" || name == "ul") {
            // A list nested in an item ends that item's block, so its text is filed ahead of the
            // inner items.
            if (in == In::Block) close();
            if (closing) {
                // A closing tag without a matching list is ignored.
                if (!lists.empty()) lists.pop_back();
            } else {
                lists.push_back(name == "ol");
            }
        } else if (name == "title") {
            if (closing) {
                if (in == In::Title) close();
            } else {
                close();
                in = In::Title;
            }
        } else if (heading || block) {
            // A new heading, paragraph or item also ends the one before it, so pages that leave
            // out closing tags still split properly.
            if (in != In::Nothing) close();
            if (!closing) {
                in = heading ? In::Heading : In::Block;
                // Only the innermost list counts: an item of a ul inside an ol is not numbered.
                numbered = name == "li" && !lists.empty() && lists.back();
            }
        } else if (name == "br" && in != In::Nothing) {
            raw += '\x01';
        } else if (name == "img" && !closing) {
            const std::string src = attribute(inside, "src");
            // Inside a block the first picture with a source is kept. Outside, a picture becomes a
            // block of its own, with its alternative text as the words.
            if (in == In::Block && picture.empty()) picture = src;
            else if (in == In::Nothing && !src.empty() && page.blocks.size() < kWebPageBlocks)
                page.blocks.push_back({words(attribute(inside, "alt")), src, false});
        } else if (name == "body" || name == "head" || name == "html") {
            if (in == In::Block || in == In::Heading) close();
        }
    }
    // Files what was still open when the page ended or broke off inside a tag.
    if (in != In::Nothing) close();
    return page;
}

std::string pageAddress(std::string_view page, std::string_view link) {
    if (link.empty()) return {};
    const std::size_t scheme = link.find("://");
    const std::size_t firstSlash = link.find('/');
    if (scheme != std::string_view::npos && (firstSlash == std::string_view::npos || scheme < firstSlash)) {
        const std::string s = lower(link.substr(0, scheme));
        return s == "http" || s == "https" ? std::string(link) : std::string();
    }
    // Another scheme ("javascript:", "data:") is no picture to fetch.
    if (const std::size_t colon = link.find(':'); colon != std::string_view::npos && colon < firstSlash) return {};
    const std::size_t pageScheme = page.find("://");
    if (pageScheme == std::string_view::npos) return {};
    // Searches past the "://" so that its slashes are not taken for the start of the path.
    const std::size_t originEnd = page.find('/', pageScheme + 3);
    const std::string origin(page.substr(0, originEnd));
    std::string path;
    if (link[0] == '/') {
        path = std::string(link);
    } else {
        std::string_view base = originEnd == std::string_view::npos ? "/" : page.substr(originEnd);
        // The page's query goes first, since a slash in it would mislead rfind. On a page at
        // /a/b.html, the link "c.png" then becomes /a/c.png.
        base = base.substr(0, std::min(base.find('?'), base.find('#')));
        path = std::string(base.substr(0, base.rfind('/') + 1)) + std::string(link);
    }
    // "." and ".." steps; one that climbs above the root is refused.
    const std::size_t query = std::min(path.find('?'), path.find('#'));
    // Query and fragment are set aside so that dots and slashes in them are left untouched.
    const std::string rest = query == std::string::npos ? std::string() : path.substr(query);
    path = path.substr(0, query);
    std::vector<std::string> steps;
    std::size_t at = 1;
    while (at <= path.size()) {
        const std::size_t next = std::min(path.find('/', at), path.size());
        const std::string step = path.substr(at, next - at);
        if (step == "..") {
            // From /a/b.html, "../c.png" gives /c.png, while "../../c.png" has no step left to
            // remove and gives an empty string.
            if (steps.empty()) return {};
            steps.pop_back();
        } else if (step != "." && !(step.empty() && next < path.size())) {
            // Empty steps are dropped except at the very end, where one keeps the closing slash:
            // "/a//b/" becomes "/a/b/".
            steps.push_back(step);
        }
        at = next + 1;
    }
    std::string out = origin;
    for (const std::string& s : steps) out += "/" + s;
    // With no steps left, as for "/a/..", the address still needs its root slash.
    if (steps.empty()) out += "/";
    return out + rest;
}

} // namespace pellomar
