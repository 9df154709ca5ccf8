#include "platform/program/look_rules.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <optional>

namespace pellomar {

namespace {

bool empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

float area(const Rect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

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

/// Whether a node is (part of) a toast: a toast's own buttons and rim are no fault of what it covers.
bool inToast(const LookScreen& s, const std::string& path) {
    return std::any_of(s.toasts.begin(), s.toasts.end(),
                       [&](const LookToast& toast) { return path == toast.path || within(path, toast.path); });
}

/// The reachable target that lies over the centre of one that is not, when the thing over it is (part of) one.
const LookTarget* coveringTarget(const LookScreen& s, const LookTarget& t) {
    if (t.reachable || !t.partlyReachable || t.coveredBy.empty()) return nullptr;
    for (const LookTarget& u : s.targets)
        if (u.reachable && (u.path == t.coveredBy || within(t.coveredBy, u.path)) && !within(t.path, u.path)) return &u;
    return nullptr;
}

void checkTargets(const LookScreen& s, std::vector<LookFinding>& out) {
    for (std::size_t i = 0; i < s.targets.size(); ++i) {
        const LookTarget& t = s.targets[i];
        // A button half hidden under another is the worst overlap: its centre no longer takes the touch. One that
        // nothing of shows any more lies under a dialog, as the screen behind a dialog does.
        if (const LookTarget* u = coveringTarget(s, t); u && !empty(t.shown) && meet(t.shown, u->shown))
            out.push_back({LookFault::Overlap, t.path,
                           fmt::format("{} meets {} ({}), under it", box(t.shown), u->path,
                                       box(intersection(t.shown, u->shown)))});
        if (!t.reachable || empty(t.shown)) continue;
        const float side = std::min(t.rect.width, t.rect.height);
        if (side < look::kMinTarget - look::kSlack) out.push_back({LookFault::SmallTarget, t.path, box(t.rect)});
        if (!inside(t.shown, s.screen)) out.push_back({LookFault::OffScreen, t.path, box(t.shown)});
        for (std::size_t j = i + 1; j < s.targets.size(); ++j) {
            const LookTarget& u = s.targets[j];
            // A row and its cards, a card and its button: the inner one takes the touch, so that is no clash.
            if (!u.reachable || within(u.path, t.path) || within(t.path, u.path)) continue;
            // Nor is a surface that takes taps anywhere with buttons wholly on it, as long as those are in front.
            if (inside(t.shown, u.shown) || inside(u.shown, t.shown)) continue;
            if (meet(t.shown, u.shown))
                out.push_back(
                    {LookFault::Overlap, t.path,
                     fmt::format("{} meets {} ({})", box(t.shown), u.path, box(intersection(t.shown, u.shown)))});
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

bool isIcon(const LookPicture& p) { return std::max(p.rect.width, p.rect.height) <= look::kIconAtMost; }

bool isLine(const LookPicture& p) { return std::min(p.rect.width, p.rect.height) <= look::kLineAtMost; }

/// The card a text is written on, when `cover` hides the words whole but not the card: the child sees a card (a chord's
/// diagram, a label) with its words gone under something that is no part of it (a camera's picture over the play).
/// The card is the smallest picture drawn before the words that holds them, of their own node or a sibling's (a
/// chord's name over its diagram). A card under a dialog's shade waits behind the dialog, and one that the cover lies
/// wholly on is its ground.
const LookPicture* cardPeekingBeside(const LookScreen& s, const LookText& t, const Rect& ink, const LookPicture& cover) {
    if (within(t.path, cover.path) || inToast(s, cover.path)) return nullptr;
    const std::string group = t.path.substr(0, t.path.rfind('/'));
    const LookPicture* card = nullptr;
    for (const LookPicture& p : s.pictures) {
        const bool own = within(t.path, p.path) || within(p.path, group);
        if (own && p.order < t.order && inside(ink, p.rect) && (!card || area(p.rect) < area(card->rect))) card = &p;
    }
    if (!card || card->shade || within(cover.path, card->path) || within(cover.path, group) || isIcon(*card))
        return nullptr;
    if (area(card->rect) >= look::kToastGround * area(s.screen)) return nullptr;
    if (!meet(card->rect, cover.rect) || inside(card->rect, cover.rect) || inside(cover.rect, card->rect)) return nullptr;
    const bool behindShade = std::any_of(s.pictures.begin(), s.pictures.end(), [&](const LookPicture& q) {
        return q.shade && q.order > card->order && q.order < cover.order && inside(card->rect, q.rect);
    });
    return behindShade ? nullptr : card;
}

/// What a text's words meet of a picture drawn over or under part of them: a button (the words run under or over its
/// edge), an icon (a clock over its time) or any card or picture drawn over them (a clock's card over a count beside
/// it). Whatever holds the words whole is the ground they are written on, and a button's or card's own words and icon
/// lie on it. A text that something opaque drawn later covers whole is hidden, and one under a dialog's shade shows
/// through it, so only the dialog's buttons may not lie over it: its card does. Where the two meet, what lies over the
/// words must show there: a card drawn between them hides what is under it, and an icon behind a dialog's shade lies
/// under the dialog, not under its words.
void checkCoveredTexts(const LookScreen& s, std::vector<LookFinding>& out) {
    for (const LookText& t : s.texts) {
        const Rect ink = intersection(t.ink, t.rect);
        if (empty(ink)) continue;
        const auto between = [](const LookPicture& q, std::size_t lo, std::size_t hi) {
            return q.order > lo && q.order < hi;
        };
        const auto cover = std::find_if(s.pictures.begin(), s.pictures.end(), [&](const LookPicture& q) {
            return q.order > t.order && !q.shade && inside(ink, q.rect);
        });
        if (cover != s.pictures.end()) {
            if (const LookPicture* card = cardPeekingBeside(s, t, ink, *cover)) {
                // A button's face is named by the button, as the other findings over words name it.
                const LookTarget* u = targetOf(s, *cover);
                out.push_back({LookFault::CoveredText, t.path,
                               fmt::format("\"{}\" ({}) hidden under {} ({}), its card {} showing beside it", t.text,
                                           box(ink), u ? u->path : cover->path, box(cover->rect), card->path)});
            }
            continue;
        }
        // The innermost target that holds the text: its own parts lie with it.
        const LookTarget* home = nullptr;
        for (const LookTarget& u : s.targets)
            if (u.reachable && within(t.path, u.path) && (!home || within(u.path, home->path))) home = &u;
        for (const LookPicture& p : s.pictures) {
            // What a toast hides is the toasts' rule.
            if (p.shade || !meet(ink, p.rect) || inside(ink, p.rect) || inToast(s, p.path)) continue;
            const LookTarget* u = targetOf(s, p);
            const bool over = p.order > t.order;
            // A picture larger than an icon under the words is what they are written on; a line over them (a
            // cursor, a bar line) crosses them and hides none.
            if (u ? within(t.path, u->path) : !isIcon(p) && (!over || isLine(p))) continue;
            if (home && within(p.path, home->path)) continue;
            // Under the words only a button crosses them or an icon lies under them; a card's edge is the scene's.
            if (!over && u && !u->control) continue;
            const Rect part = intersection(ink, p.rect);
            const std::size_t lo = std::min(p.order, t.order), hi = std::max(p.order, t.order);
            if (over && (!u || !u->control) &&
                std::any_of(s.pictures.begin(), s.pictures.end(),
                            [&](const LookPicture& q) { return q.shade && between(q, lo, hi) && inside(ink, q.rect); }))
                continue;
            // Under the words, what lies behind a dialog's shade is the screen behind the dialog the words are on. A
            // part of the picture hides nothing of it, unless it is the words' own ground: a chord grid's finger
            // number stands on its dot, which lies over the grid's edge string.
            if (std::any_of(s.pictures.begin(), s.pictures.end(), [&](const LookPicture& q) {
                    return (!q.shade || !over) && between(q, lo, hi) && inside(part, q.rect) &&
                           (!within(q.path, p.path) || within(t.path, q.path));
                }))
                continue;
            const std::string what = u ? u->path : p.path;
            out.push_back(
                {LookFault::CoveredText, t.path,
                 fmt::format("\"{}\" ({}) {} {} ({})", t.text, box(ink), over ? "under" : "over", what, box(part))});
            break;
        }
    }
}

/// Words written on a card (a picture they are part of and that could hold them, as a label of a card, a chip or a
/// button) stay on it: words half over its edge run off it. Words placed wholly beside it (a caption under a picture)
/// and words on a ground as large as half the screen (a backdrop) are no fault, nor is the part of a card and its words
/// that leaves the screen or a mask.
void checkOffCard(const LookScreen& s, std::vector<LookFinding>& out) {
    const float groundArea = look::kToastGround * area(s.screen);
    for (const LookText& t : s.texts) {
        const Rect ink = intersection(intersection(t.ink, t.rect), s.screen);
        if (empty(ink)) continue;
        const LookPicture* card = nullptr;
        for (const LookPicture& p : s.pictures)
            if (within(t.path, p.path) && (!card || within(p.path, card->path))) card = &p;
        if (!card || card->shade || area(card->rect) >= groundArea || isIcon(*card)) continue;
        // A picture smaller than the words either way (a line they stand on, a dot beside them) is not their card.
        if (card->rect.width < ink.width || card->rect.height < ink.height) continue;
        if (!meet(ink, card->rect) || inside(ink, card->rect)) continue;
        out.push_back({LookFault::OffCard, t.path,
                       fmt::format("\"{}\" ({}) runs off {} ({})", t.text, box(ink), card->path, box(card->rect))});
    }
}

/// A button drawn over part of a sign (a clef, a note, an icon) hides what the child reads there: the sign is not the
/// button's own (its icon), and the two share more than a sliver. Scenery may lie under a button, and so may a sign
/// under a dialog's shade (the dialog's buttons lie over the dimmed screen) or one that a picture drawn between the
/// two already hides there.
void checkCoveredSigns(const LookScreen& s, std::vector<LookFinding>& out) {
    for (const std::vector<LookPicture>* list : {&s.pictures, &s.sprites})
        for (const LookPicture& p : *list) {
            if (!p.sign || empty(p.rect)) continue;
            // A button's icon under another button is the overlap rule's: two buttons, one over the other.
            const auto holds = [&](const LookTarget& t) { return p.path == t.path || within(p.path, t.path); };
            if (std::any_of(s.targets.begin(), s.targets.end(), holds) ||
                std::any_of(s.waiting.begin(), s.waiting.end(), holds))
                continue;
            for (const LookTarget& u : s.targets) {
                if (!u.reachable || !u.control || u.order <= p.order) continue;
                if (p.path == u.path || within(p.path, u.path) || within(u.path, p.path)) continue;
                if (!meet(p.rect, u.shown)) continue;
                const Rect part = intersection(p.rect, u.shown);
                if (std::any_of(s.pictures.begin(), s.pictures.end(), [&](const LookPicture& q) {
                        return q.order > p.order && q.order < u.order && !within(q.path, p.path) && q.path != p.path &&
                               (q.shade || !q.sign) && inside(part, q.rect);
                    }))
                    continue;
                out.push_back(
                    {LookFault::CoveredSign, p.path, fmt::format("{} under {} ({})", box(p.rect), u.path, box(part))});
                break;
            }
        }
}

/// Whether a toast at `toastRect` covers a target a child sees: what the toast itself covers counts, as a child sees
/// it under the toast. A surface that takes a touch anywhere (the whole screen, say) cannot but lie under a toast.
bool toastCovers(const std::string& toastPath, const Rect& toastRect, const LookTarget& t) {
    const bool shows =
        t.reachable || (!toastPath.empty() && (t.coveredBy == toastPath || within(t.coveredBy, toastPath)));
    if (!shows || t.path == toastPath || within(t.path, toastPath) || within(toastPath, t.path)) return false;
    return !inside(toastRect, t.shown) && meet(toastRect, t.shown);
}

void checkToasts(const LookScreen& s, const std::vector<LookTarget>& targets, std::vector<LookFinding>& out) {
    for (const LookToast& toast : s.toasts)
        for (const LookTarget& t : targets)
            if (!inToast(s, t.path) && toastCovers(toast.path, toast.rect, t))
                out.push_back({LookFault::ToastOver, toast.path, fmt::format("covers {} ({})", t.path, box(t.shown))});
}

/// Calls `hide(kind, path, hidden part, share)` for each thing a box at `at` hides, as `lookHiddenUnder` tells.
template <typename Hide>
void forEachHidden(const LookScreen& s, const Rect& at, const std::string& toastPath, Hide&& hide) {
    // Rectangles are compared before paths: a toast looking for its place asks this of thousands of places.
    const auto own = [&](const std::string& path) {
        return !toastPath.empty() && (path == toastPath || within(path, toastPath) || within(toastPath, path));
    };
    // The grounds the box stands on: the topmost of them, and the topmost shade.
    const float groundArea = look::kToastGround * area(s.screen);
    const auto isGround = [&](const LookPicture& p) { return area(p.rect) >= groundArea && inside(at, p.rect); };
    std::optional<std::size_t> ground, shade;
    for (const LookPicture& p : s.pictures) {
        if (!isGround(p) || own(p.path)) continue;
        if (!ground || p.order > *ground) ground = p.order;
        if (p.shade && (!shade || p.order > *shade)) shade = p.order;
    }
    const auto under = [&](std::size_t order) { return ground && order < *ground; };
    const auto overShade = [&](std::size_t order) { return shade && order > *shade; };
    const auto isTarget = [&](const std::string& path) {
        auto same = [&](const LookTarget& t) { return t.path == path; };
        return std::any_of(s.targets.begin(), s.targets.end(), same) ||
               std::any_of(s.waiting.begin(), s.waiting.end(), same);
    };
    // A target's order is that of the next thing drawn after it, so one measured before a ground shares its order.
    for (const std::vector<LookTarget>* targets : {&s.targets, &s.waiting})
        for (const LookTarget& t : *targets)
            if (meet(at, t.shown) && !(ground && t.order <= *ground) && toastCovers(toastPath, at, t))
                hide(LookHidden::Kind::Target, t.path, intersection(at, t.shown), 1.0f);
    // A dialog's card, the paper its words and buttons are drawn on, is a picture like any other; what is drawn on it
    // is the dialog.
    const auto isPaper = [&](const LookPicture& p) {
        const auto on = [&](const auto& q) { return q.order > p.order && inside(q.rect, p.rect); };
        return std::any_of(s.pictures.begin(), s.pictures.end(), on) || std::any_of(s.texts.begin(), s.texts.end(), on);
    };
    for (const LookPicture& p : s.pictures) {
        if (!meet(at, p.rect) || isGround(p) || under(p.order) || own(p.path) || isTarget(p.path)) continue;
        const Rect part = intersection(at, p.rect);
        const bool dialog = overShade(p.order) && !isPaper(p);
        hide(dialog ? LookHidden::Kind::Dialog : LookHidden::Kind::Picture, p.path, part,
             area(part) / std::max(area(p.rect), 1.0f));
    }
    for (const LookText& t : s.texts) {
        const Rect words = empty(t.ink) ? t.rect : intersection(t.ink, t.rect);
        if (!meet(at, words) || under(t.order) || own(t.path)) continue;
        const Rect part = intersection(at, words);
        hide(overShade(t.order) ? LookHidden::Kind::Dialog : LookHidden::Kind::Words, t.path, part,
             area(part) / std::max(area(words), 1.0f));
    }
}

/// A toast hides no button, no words and nothing drawn on a dialog's card, and of any other picture it stands over
/// (where no place is wholly free) it leaves most in view: a game's first animals, a reel, the edge of a dialog's card.
/// The ground it stands on it does not hide. The finding names what is hidden, so that an entry can excuse one thing;
/// targets are the rule above's.
void checkToastsOverDrawn(const LookScreen& s, std::vector<LookFinding>& out) {
    for (const LookToast& toast : s.toasts) {
        if (empty(toast.rect)) continue;
        for (const LookHidden& h : lookHiddenUnder(s, toast.rect, toast.path)) {
            if (h.kind == LookHidden::Kind::Target) continue;
            if (h.kind == LookHidden::Kind::Picture && h.share <= look::kToastHidesAtMost) continue;
            out.push_back({LookFault::ToastOver, h.path,
                           fmt::format("{} under {} ({}, {:.0f}%)",
                                       h.kind == LookHidden::Kind::Dialog  ? "a dialog's"
                                       : h.kind == LookHidden::Kind::Words ? "words"
                                                                           : "a picture",
                                       toast.path, box(h.hidden), h.share * 100)});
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

std::vector<LookHidden> lookHiddenUnder(const LookScreen& screen, const Rect& box, const std::string& toastPath) {
    std::vector<LookHidden> out;
    forEachHidden(screen, box, toastPath, [&](LookHidden::Kind kind, const std::string& path, Rect part, float share) {
        out.push_back({kind, path, part, share});
    });
    return out;
}

float lookHarmUnder(const LookScreen& screen, const Rect& box, const std::string& toastPath) {
    // What may never be hidden outweighs any number of pictures, as a picture hidden for the most part outweighs any
    // number hidden at an edge.
    constexpr float kForbidden = 1e6f, kMostly = 1e3f;
    float harm = 0;
    forEachHidden(screen, box, toastPath, [&](LookHidden::Kind kind, const std::string&, Rect, float share) {
        if (kind != LookHidden::Kind::Picture) harm += kForbidden;
        else harm += share > look::kToastHidesAtMost ? kMostly : share;
    });
    return harm;
}

std::string_view lookFaultName(LookFault fault) {
    static constexpr std::array<std::string_view, 9> names{"small text",   "cut text",   "small target",
                                                           "overlap",      "off screen", "toast over",
                                                           "covered text", "off card",   "covered sign"};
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
    checkOffCard(screen, out);
    checkCoveredSigns(screen, out);
    return out;
}

} // namespace pellomar
