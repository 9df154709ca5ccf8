#include "platform/program/look_rules.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace pellomar {

namespace {

bool empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

/// Whether `inner` lies within `outer`, give or take the slack.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - look::kSlack && inner.y >= outer.y - look::kSlack &&
           inner.x + inner.width <= outer.x + outer.width + look::kSlack &&
           inner.y + inner.height <= outer.y + outer.height + look::kSlack;
}

/// Whether two rectangles share more than a sliver: touching edges and anti-aliased borders are no overlap.
bool meet(const Rect& a, const Rect& b) {
    const Rect both = intersection(a, b);
    return both.width > look::kSlack * 2 && both.height > look::kSlack * 2;
}

bool within(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.starts_with(ancestor) && path[ancestor.size()] == '/';
}

std::string box(const Rect& r) { return fmt::format("{:.0f}x{:.0f} at ({:.0f}, {:.0f})", r.width, r.height, r.x, r.y); }

void checkTexts(const LookScreen& s, std::vector<LookFinding>& out) {
    for (const LookText& t : s.texts) {
        if (empty(t.rect)) continue;
        if (t.size < look::kMinTextSize - look::kSlack)
            out.push_back({LookFault::SmallText, t.path, fmt::format("{:.1f} units: \"{}\"", t.size, t.text)});
        if (t.cut) out.push_back({LookFault::CutText, t.path, fmt::format("\"{}\" in {}", t.text, box(t.rect))});
    }
}

/// A toast covers its own buttons, if it has any; those are no fault.
bool partOfToast(const LookScreen& s, const LookTarget& t) {
    return std::any_of(s.toasts.begin(), s.toasts.end(),
                       [&](const LookToast& toast) { return t.path == toast.path || within(t.path, toast.path); });
}

/// The reachable target that lies over the centre of one that is not, when the thing over it is (part of) one.
const LookTarget* coveringTarget(const LookScreen& s, const LookTarget& t) {
    if (t.reachable || !t.partlyReachable || t.coveredBy.empty()) return nullptr;
    for (const LookTarget& u : s.targets)
        if (u.reachable && (u.path == t.coveredBy || within(t.coveredBy, u.path)) && !within(t.path, u.path))
            return &u;
    return nullptr;
}

void checkTargets(const LookScreen& s, std::vector<LookFinding>& out) {
    for (std::size_t i = 0; i < s.targets.size(); ++i) {
        const LookTarget& t = s.targets[i];
        // A button half hidden under another is the worst overlap: its centre no longer takes the touch. One that
        // nothing of shows any more lies under a dialog, as the screen behind a dialog does.
        if (const LookTarget* u = coveringTarget(s, t); u && !empty(t.shown) && meet(t.shown, u->shown))
            out.push_back({LookFault::Overlap, t.path, fmt::format("{} meets {} ({}), under it", box(t.shown), u->path,
                                                                    box(intersection(t.shown, u->shown)))});
        if (!t.reachable || empty(t.shown)) continue;
        const float side = std::min(t.rect.width, t.rect.height);
        if (side < look::kMinTarget - look::kSlack)
            out.push_back({LookFault::SmallTarget, t.path, box(t.rect)});
        if (!inside(t.shown, s.screen))
            out.push_back({LookFault::OffScreen, t.path, box(t.shown)});
        for (std::size_t j = i + 1; j < s.targets.size(); ++j) {
            const LookTarget& u = s.targets[j];
            // A row and its cards, a card and its button: the inner one takes the touch, so that is no clash.
            if (!u.reachable || within(u.path, t.path) || within(t.path, u.path)) continue;
            // Nor is a surface that takes taps anywhere with buttons wholly on it, as long as those are in front.
            if (inside(t.shown, u.shown) || inside(u.shown, t.shown)) continue;
            if (meet(t.shown, u.shown))
                out.push_back({LookFault::Overlap, t.path, fmt::format("{} meets {} ({})", box(t.shown), u.path,
                                                                        box(intersection(t.shown, u.shown)))});
        }
    }
}

/// The innermost reachable target a picture is (part of), if any.
const LookTarget* targetOf(const LookScreen& s, const LookPicture& p) {
    const LookTarget* found = nullptr;
    for (const LookTarget& t : s.targets)
        if (t.reachable && (p.path == t.path || within(p.path, t.path)) && (!found || within(t.path, found->path)))
            found = &t;
    return found;
}

/// A button drawn over part of a title: the words run under it. A text that something drawn later covers whole lies
/// under a dialog, as the screen behind one does; a button's own words lie on it.
void checkCoveredTexts(const LookScreen& s, std::vector<LookFinding>& out) {
    for (const LookText& t : s.texts) {
        const Rect ink = intersection(t.ink, t.rect);
        if (empty(ink)) continue;
        const auto over = [&](const LookPicture& p) { return p.order > t.order && meet(ink, p.rect); };
        if (std::any_of(s.pictures.begin(), s.pictures.end(),
                        [&](const LookPicture& p) { return over(p) && inside(ink, p.rect); }))
            continue;
        for (const LookPicture& p : s.pictures) {
            if (!over(p)) continue;
            const LookTarget* u = targetOf(s, p);
            if (!u || within(t.path, u->path)) continue;
            out.push_back({LookFault::CoveredText, t.path,
                           fmt::format("\"{}\" ({}) under {} ({})", t.text, box(ink), u->path,
                                       box(intersection(ink, p.rect)))});
            break;
        }
    }
}

void checkToasts(const LookScreen& s, const std::vector<LookTarget>& targets, std::vector<LookFinding>& out) {
    for (const LookToast& toast : s.toasts)
        for (const LookTarget& t : targets) {
            // What the toast itself covers counts, as a child sees it under the toast.
            const bool shows = t.reachable || t.coveredBy == toast.path || within(t.coveredBy, toast.path);
            if (!shows || partOfToast(s, t) || within(toast.path, t.path)) continue;
            // A surface that takes a touch anywhere (the whole screen, say) cannot but lie under a toast.
            if (inside(toast.rect, t.shown)) continue;
            if (meet(toast.rect, t.shown))
                out.push_back({LookFault::ToastOver, toast.path, fmt::format("covers {} ({})", t.path, box(t.shown))});
        }
}

/// A toast hides nothing drawn: no picture or words of the screen under it (a game's first animals, a reel). What
/// takes a touch is held by the rule above. The finding names what is hidden, so that an entry can excuse one thing.
void checkToastsOverDrawn(const LookScreen& s, std::vector<LookFinding>& out) {
    auto isTarget = [&](const std::string& path) {
        auto same = [&](const LookTarget& t) { return t.path == path; };
        return std::any_of(s.targets.begin(), s.targets.end(), same) ||
               std::any_of(s.waiting.begin(), s.waiting.end(), same);
    };
    for (const LookToast& toast : s.toasts) {
        if (empty(toast.rect)) continue;
        auto hides = [&](const std::string& path, const Rect& r) {
            if (path == toast.path || within(path, toast.path) || within(toast.path, path)) return false;
            // What it stands on whole (a backdrop, a shade: half the screen or more) it does not hide; a machine
            // drawn as one picture, lamps and all, it does.
            const bool ground = inside(toast.rect, r) && r.width * r.height >= look::kToastGround * s.screen.width * s.screen.height;
            return !ground && meet(toast.rect, r) && !isTarget(path);
        };
        for (const LookPicture& p : s.pictures)
            if (hides(p.path, p.rect))
                out.push_back({LookFault::ToastOver, p.path, fmt::format("under {} ({})", toast.path, box(p.rect))});
        for (const LookText& t : s.texts) {
            const Rect words = empty(t.ink) ? t.rect : intersection(t.ink, t.rect);
            if (hides(t.path, words))
                out.push_back({LookFault::ToastOver, t.path,
                               fmt::format("\"{}\" under {} ({})", t.text, toast.path, box(words))});
        }
    }
}

} // namespace

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool lookSeesThrough(const Rect& rect, float alpha) {
    return alpha <= look::kUnseenAlpha && rect.width < look::kMinTarget && rect.height < look::kMinTarget;
}

std::string_view lookFaultName(LookFault fault) {
    static constexpr std::array<std::string_view, 7> names{"small text", "cut text",   "small target", "overlap",
                                                           "off screen", "toast over", "covered text"};
    return names.at(static_cast<std::size_t>(fault));
}

std::vector<LookFinding> lookFindings(const LookScreen& screen) {
    std::vector<LookFinding> out;
    checkTexts(screen, out);
    checkTargets(screen, out);
    checkToasts(screen, screen.targets, out);
    checkToasts(screen, screen.waiting, out);
    checkToastsOverDrawn(screen, out);
    checkCoveredTexts(screen, out);
    return out;
}

} // namespace pellomar
