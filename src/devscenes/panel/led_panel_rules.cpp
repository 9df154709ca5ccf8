/*
 * Turns what the panel's buttons and fields hold into plain values, and leaves sending and
 * applying them to the caller. Chords come from a fixed table and grid selections from parsing
 * button names, and both end as the same flat list of string and fret numbers. The functions keep
 * no state between calls: the selection belongs to the caller and is passed in.
 */
#include "devscenes/panel/led_panel_rules.h"

#include <charconv>

namespace pellomar::devscenes {

const std::vector<PanelChord>& panelChords() {
    // The numbers are read two at a time, string then fret, so each list must have an even length.
    // Dm's {2, 1, 3, 2, 4, 2} means string 2 at fret 1, string 3 at fret 2 and string 4 at fret 2.
    static const std::vector<PanelChord> all = {
        {"TurnChordC", "C", {1, 3}},
        {"TurnChordDm", "Dm", {2, 1, 3, 2, 4, 2}},
        {"TurnChordF", "F", {2, 1, 4, 2}},
        {"TurnChordG", "G", {1, 2, 2, 3, 3, 2}},
        {"TurnChordD", "D", {2, 2, 3, 2, 4, 2}},
        {"TurnChordDd", "Dd", {1, 5, 2, 2, 3, 2, 4, 2}},
        {"TurnChordD6", "D6", {1, 2, 2, 2, 3, 2, 4, 2}},
        {"TurnChordEm7", "Em7", {1, 2, 3, 2}},
        {"TurnChordC7", "C7", {1, 1}},
        {"TurnChordG7", "G7", {1, 2, 2, 1, 3, 2}},
        {"TurnChordGbm", "Gbm", {2, 2, 3, 1, 4, 2}},
        {"TurnChordBm", "Bm", {1, 2, 2, 2, 3, 2, 4, 4}},
        {"TurnChordEmin", "Emin", {1, 2, 2, 3, 3, 4, 4, 4}},
        {"TurnChordEm", "Em", {1, 2, 2, 3, 3, 4}},
        {"TurnChordA", "A", {3, 1, 4, 2}},
        {"TurnChordE7", "E7", {1, 2, 3, 2, 4, 1}},
        {"TurnChordFm", "Fm", {1, 3, 2, 1, 4, 1}},
    };
    return all;
}

// Looks up the operation, not the words on the button: "TurnChordDm" gives a copy of the pairs,
// "Dm" gives none.
std::optional<std::vector<int>> chordPairs(const std::string& operation) {
    for (const PanelChord& c : panelChords())
        if (c.operation == operation) return c.pairs;
    return std::nullopt;
}

namespace {
std::optional<int> decimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    if (text.empty()) return std::nullopt;
    // `from_chars` accepts a leading minus but no plus, so a plus is stepped over by hand. Reading
    // `front()` needs the empty check above.
    const char* from = text.data() + (text.front() == '+' ? 1 : 0);
    auto [ptr, ec] = std::from_chars(from, end, value);
    // The whole text must be one number that fits an int. "4x" stops before the end, "+" leaves no
    // digits, and too large a value sets `ec`; each gives none.
    if (ec != std::errc() || ptr != end || from == end) return std::nullopt;
    return value;
}
} // namespace

std::optional<std::pair<int, int>> beatPosition(const std::string& buttonName) {
    // The search starts at the second character, so a leading minus stays with the first number:
    // "4-36" gives 4 and 36, "-1-5" gives -1 and 5. The range of strings and frets isn't checked
    // here.
    const auto dash = buttonName.find('-', 1);
    if (dash == std::string::npos) return std::nullopt;
    const auto a = decimal(std::string_view(buttonName).substr(0, dash));
    const auto b = decimal(std::string_view(buttonName).substr(dash + 1));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

std::optional<std::vector<int>> selectionPairs(const std::vector<std::string>& names) {
    std::vector<int> pairs;
    pairs.reserve(names.size() * 2);
    for (const std::string& name : names) {
        const auto at = beatPosition(name);
        // One bad name discards the whole list, so the caller never gets part of a selection. An
        // empty selection gives an empty list, not none.
        if (!at) return std::nullopt;
        pairs.push_back(at->first);
        pairs.push_back(at->second);
    }
    return pairs;
}

void pickBeat(std::vector<std::string>& selection, const std::string& name) {
    for (auto it = selection.begin(); it != selection.end(); ++it)
        if (*it == name) {
            // `erase` invalidates the iterator, so the loop must end here. The names left keep
            // their order.
            selection.erase(it);
            return;
        }
    selection.push_back(name);
}

TestServerChange testServerChange(const std::string& text) {
    if (text.empty()) return {TestServerChange::Kind::Restore, "ip已恢复"};
    std::string_view rest = text;
    bool web = false;
    // The scheme is matched in lower case and cut off, so that the checks below see what follows
    // it.
    for (std::string_view scheme : {"http://", "https://"})
        if (rest.substr(0, scheme.size()) == scheme) {
            rest.remove_prefix(scheme.size());
            web = true;
        }
    // A host, and nothing that would end the address or open another line.
    const bool clean = rest.find_first_of(" \t\r\n\"<>\\") == std::string_view::npos;
    // A bare scheme leaves `rest` empty, and a third slash means that there is no host; both are
    // refused.
    if (!web || rest.empty() || rest.front() == '/' || !clean)
        return {TestServerChange::Kind::Refuse, "ip无效，请输入 http:// 或 https:// 地址"};
    // The toast repeats the address as typed, scheme included. This function only decides; the
    // caller does the switching.
    return {TestServerChange::Kind::Use, "ip已修改为：" + text};
}

} // namespace pellomar::devscenes
