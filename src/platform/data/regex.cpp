/*
 * Runs regular expressions on RE2, after rewriting the parts of the pattern syntax that RE2 reads
 * differently. The constructor translates and compiles once, and the other methods reuse the
 * compiled program. `find` does the real work and copies the groups out of the text; `findAll`
 * repeats it, and `replace` and `split` walk the list from `findAll`. Positions and lengths count
 * bytes of the UTF-8 text, not characters.
 */
#include "platform/data/regex.h"

#include "platform/base/fault.h"

#include <fmt/core.h>
#include <re2/re2.h>

namespace pellomar {

namespace {
/// Named groups in the `(?<name>` form become RE2's `(?P<name>`, and `\w` matches letters and digits of every
/// script, as the app's patterns expect of it.
std::string translate(std::string_view pattern) {
    // One pass that tracks whether it stands inside a [...] class. `(?<y>\w+)` comes out as
    // `(?P<y>[\p{L}\p{Nd}_]+)`.
    std::string out;
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Escapes are taken as pairs before anything else, so `\[` opens no class and `\]` closes
        // none.
        if (c == '\\' && i + 1 < pattern.size()) {
            const char next = pattern[++i];
            // Inside a class the brackets are left off, since the set joins the surrounding one:
            // `[\w-]` becomes `[\p{L}\p{Nd}_-]`.
            if (next == 'w') out += inClass ? "\\p{L}\\p{Nd}_" : "[\\p{L}\\p{Nd}_]";
            else if (next == 'W' && !inClass) out += "[^\\p{L}\\p{Nd}_]";
            else {
                out += c;
                out += next;
            }
            continue;
        }
        if (inClass) {
            if (c == ']') inClass = false;
            out += c;
            continue;
        }
        if (c == '[') {
            inClass = true;
            out += c;
            // A ']' right after '[' or '[^' belongs to the class.
            if (i + 1 < pattern.size() && pattern[i + 1] == '^') out += pattern[++i];
            if (i + 1 < pattern.size() && pattern[i + 1] == ']') out += pattern[++i];
            continue;
        }
        // `(?<=` and `(?<!` are lookbehinds, not names, and pass unchanged; RE2 does not support
        // them, so the constructor throws for such a pattern.
        if (pattern.substr(i, 3) == "(?<" && i + 3 < pattern.size() && pattern[i + 3] != '=' && pattern[i + 3] != '!') {
            out += "(?P<";
            // Together with the loop's own step this passes the three characters just replaced.
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}
} // namespace

// A group that took no part in the match is empty text as well; `matched` tells it from one that
// matched nothing.
const std::string& RegexMatch::group(std::size_t i) const {
    static const std::string empty;
    return i < groups.size() ? groups[i] : empty;
}

const std::string& RegexMatch::group(std::string_view name) const {
    static const std::string empty;
    for (auto& [n, i] : names)
        if (n == name) return group(static_cast<std::size_t>(i));
    return empty;
}

struct Regex::Impl {
    RE2 re;
    // `Quiet` keeps RE2 from logging a bad pattern; the constructor reports it by throwing
    // instead.
    explicit Impl(const std::string& pattern) : re(pattern, RE2::Quiet) {}
};

Regex::Regex(std::string_view pattern) : impl_(std::make_unique<Impl>(translate(pattern))) {
    if (!impl_->re.ok()) throw ScriptError(fmt::format("bad pattern \"{}\": {}", pattern, impl_->re.error()));
}
// Defined after `Impl`, because destroying it needs the complete type.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

// The whole text must match, while `search` accepts a match anywhere: `\d+` on "a1" fails here and
// succeeds there.
bool Regex::matches(std::string_view text) const {
    return RE2::FullMatch(re2::StringPiece(text.data(), text.size()), impl_->re);
}
bool Regex::search(std::string_view text) const {
    return RE2::PartialMatch(re2::StringPiece(text.data(), text.size()), impl_->re);
}

std::optional<RegexMatch> Regex::find(std::string_view text, std::size_t from) const {
    // `from` equal to the size is allowed, so that an empty match at the very end can be found.
    if (from > text.size()) return std::nullopt;
    const RE2& re = impl_->re;
    // One more than the capturing groups, as slot 0 holds the whole match.
    const int n = re.NumberOfCapturingGroups() + 1;
    std::vector<re2::StringPiece> parts(static_cast<std::size_t>(n));
    re2::StringPiece whole(text.data(), text.size());
    // Passes the whole text with an offset rather than a cut-off tail, so `^` and `\b` still see
    // what stands before `from`.
    if (!re.Match(whole, from, text.size(), RE2::UNANCHORED, parts.data(), n)) return std::nullopt;
    RegexMatch m;
    m.position = static_cast<std::size_t>(parts[0].data() - text.data());
    m.length = parts[0].size();
    for (auto& p : parts) {
        // RE2 leaves a null pointer for a group that took no part: `(a)|(b)` on "b" gives true,
        // false, true.
        m.matched.push_back(p.data() != nullptr);
        m.groups.emplace_back(p.data() ? std::string(p.data(), p.size()) : std::string());
    }
    for (auto& [name, index] : re.NamedCapturingGroups()) m.names.emplace_back(name, index);
    return m;
}

std::vector<RegexMatch> Regex::findAll(std::string_view text) const {
    std::vector<RegexMatch> out;
    std::size_t from = 0;
    while (auto m = find(text, from)) {
        // An empty match moves on by one byte, or the loop would find it forever. `x*` on "ab"
        // matches at 0, 1 and 2, and then `from` is 3, past the end, which stops the loop.
        from = m->position + std::max<std::size_t>(m->length, 1);
        out.push_back(std::move(*m));
        if (from > text.size()) break;
    }
    return out;
}

std::string Regex::replace(std::string_view text, std::string_view replacement) const {
    std::string out;
    std::size_t last = 0;
    // The matches come from the original text, so inserted text is not searched again.
    for (const RegexMatch& m : findAll(text)) {
        out.append(text.substr(last, m.position - last));
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            const char c = replacement[i];
            if (c != '$' || i + 1 >= replacement.size()) {
                out += c;
                continue;
            }
            const char next = replacement[i + 1];
            if (next == '$') {
                out += '$';
                ++i;
            } else if (std::isdigit(static_cast<unsigned char>(next))) {
                // Takes the longest run of digits: `$12` means group 12, and `${1}2` is the way to
                // put a 2 after group 1. A number beyond the last group inserts nothing.
                std::size_t j = i + 1;
                while (j < replacement.size() && std::isdigit(static_cast<unsigned char>(replacement[j]))) ++j;
                out += m.group(static_cast<std::size_t>(std::stoul(std::string(replacement.substr(i + 1, j - i - 1)))));
                i = j - 1;
            } else if (next == '{') {
                const auto close = replacement.find('}', i);
                if (close == std::string_view::npos) {
                    // Without a closing brace the dollar is plain text, and the loop copies the
                    // rest as usual.
                    out += c;
                    continue;
                }
                const std::string_view name = replacement.substr(i + 2, close - i - 2);
                if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos)
                    out += m.group(static_cast<std::size_t>(std::stoul(std::string(name))));
                else out += m.group(name);
                i = close;
            } else {
                out += c;
            }
        }
        last = m.position + m.length;
    }
    // The tail after the last match, or the whole text when nothing matched.
    out.append(text.substr(std::min(last, text.size())));
    return out;
}

std::vector<std::string> Regex::split(std::string_view text) const {
    std::vector<std::string> out;
    std::size_t last = 0;
    for (const RegexMatch& m : findAll(text)) {
        // An empty match separates nothing, so a pattern such as `x*` does not cut between the
        // letters.
        if (m.length == 0) continue;
        out.emplace_back(text.substr(last, m.position - last));
        last = m.position + m.length;
    }
    // The last piece is added even when empty: "a,,b," split at "," gives "a", "", "b", "". Text
    // without a separator comes back as one piece.
    out.emplace_back(text.substr(last));
    return out;
}

} // namespace pellomar
