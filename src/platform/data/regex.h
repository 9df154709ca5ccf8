// Regular expressions in linear time (no catastrophic backtracking on text from outside). Groups `(?<name>...)`
// are accepted; look-arounds and back-references are not.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

struct RegexMatch {
    std::size_t position = 0;
    std::size_t length = 0;
    /// Group 0 is the whole match; a group that took no part is empty and not `matched`.
    std::vector<std::string> groups;
    std::vector<bool> matched;
    std::vector<std::pair<std::string, int>> names;

    const std::string& group(std::size_t i) const;
    /// A named group, or empty text.
    const std::string& group(std::string_view name) const;
};

class Regex {
public:
    /// Throws `ScriptError` naming the pattern when it is not valid.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    /// The whole text matches.
    bool matches(std::string_view text) const;
    /// Some part of the text matches.
    bool search(std::string_view text) const;
    std::optional<RegexMatch> find(std::string_view text, std::size_t from = 0) const;
    std::vector<RegexMatch> findAll(std::string_view text) const;
    /// Replaces every match; `$1`, `${name}` and `$0` in the replacement are groups, `$$` a dollar sign.
    std::string replace(std::string_view text, std::string_view replacement) const;
    std::vector<std::string> split(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pellomar
