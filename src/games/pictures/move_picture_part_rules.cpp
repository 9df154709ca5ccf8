#include "games/pictures/move_picture_part_rules.h"

namespace pellomar::pictures {

namespace {
constexpr int kEnd = -1;

bool is(int mode, PartMode m) { return mode == static_cast<int>(m); }

PartStep go(std::span<const MovePart> parts, int index) {
    // An index the list does not have cannot be played: the practice ends rather than waiting for ever.
    if (index == kEnd || index < 0 || index >= static_cast<int>(parts.size())) return {PartStepKind::End};
    const int mode = parts[static_cast<std::size_t>(index)].mode;
    return {PartStepKind::Go, index, !is(mode, PartMode::Video) && !is(mode, PartMode::GuideSound)};
}

/// The last rule, counting from the end, that the points reach; none when they reach none.
const NextRule* reached(const std::vector<NextRule>& rules, float points) {
    for (auto it = rules.rbegin(); it != rules.rend(); ++it)
        if (points - static_cast<float>(it->precent) >= 0) return &*it;
    return nullptr;
}
} // namespace

PartStep nextPartStep(std::span<const MovePart> parts, int current, float points) {
    if (current < 0 || current >= static_cast<int>(parts.size())) return {};
    const MovePart& part = parts[static_cast<std::size_t>(current)];
    const bool last = current + 1 >= static_cast<int>(parts.size());
    const int following = last ? 0 : parts[static_cast<std::size_t>(current + 1)].mode;
    const int mode = part.mode;
    const auto& rules = part.next;
    const bool startsItself = is(mode, PartMode::Video) || is(mode, PartMode::GuideSound);

    if (!is(mode, PartMode::Demonstration) && !is(following, PartMode::GuideSound) && !rules.empty()) {
        if (rules.size() == 1 && rules[0].precent == 0 && rules[0].index == kEnd) return {PartStepKind::End};
        // The whole piece has no part after it to go to.
        if (is(mode, PartMode::WholePiece)) return {PartStepKind::End};
        if (points > 0) {
            if (startsItself) return {};
            // Below every rule the part is played again, so that the child can reach one.
            const NextRule* rule = reached(rules, points);
            if (!rule) return {PartStepKind::Again, current, true};
            if (is(mode, PartMode::Follow) || is(mode, PartMode::Slow)) return go(parts, rule->index);
            return {PartStepKind::Again, current, true};
        }
        if (startsItself || is(mode, PartMode::Slow)) return go(parts, rules[0].index);
        return {PartStepKind::Again, current, true};
    }
    if (last) return {PartStepKind::EndOfList};
    if (is(mode, PartMode::Slow)) {
        if (const NextRule* rule = reached(rules, points)) return go(parts, rule->index);
        return go(parts, rules.empty() ? 0 : rules[0].index);
    }
    if (is(mode, PartMode::GuideSound)) return go(parts, rules.empty() ? 0 : rules[0].index);
    return go(parts, parts[static_cast<std::size_t>(current + 1)].index);
}

} // namespace pellomar::pictures
