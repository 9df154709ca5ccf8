// The look rules a screen is held to: text a small child can see, text that fits its box and the card it is written
// on and that no button lies over, signs (a clef, a note, an icon) that no button hides, targets a small finger can
// hit, touchable things that neither overlap nor leave the screen, and toasts that leave free what must be touched. A
// screen is measured into plain data (design units, origin bottom left) and the rules are a pure function of it, so
// they are tested without a scene; `ScenarioDevices::look` does the measuring.
#pragma once

#include "platform/ui/rect_transform.h"

#include <string>
#include <vector>

namespace pellomar {

namespace look {
/// The smallest text a child reads, in design units of the rendered size.
inline constexpr float kMinTextSize = 24;
/// The smallest side of anything a finger must hit.
inline constexpr float kMinTarget = 88;
/// What measuring leaves uncertain: rounding and anti-aliasing, in design units.
inline constexpr float kSlack = 1;
/// Below this alpha a colour is not seen.
inline constexpr float kUnseenAlpha = 0.02f;
/// The largest side of an icon: a picture this small beside words (a clock by its time) lies over or under them when
/// the two meet, where a larger one is a thing of the scene.
inline constexpr float kIconAtMost = 80;
/// The widest a line is (a cursor, a bar line, an underline): one drawn over words crosses them and hides none.
inline constexpr float kLineAtMost = 10;
/// The least share of the screen a picture under a toast covers to be the ground it stands on (a backdrop, a shade).
inline constexpr float kToastGround = 0.5f;
/// Where no place is wholly free, the most of a picture a toast may hide: the rest still shows what it is.
inline constexpr float kToastHidesAtMost = 0.25f;
/// A picture drawn at less than this alpha, and darker than `kShadeLight`, is a shade (a dialog's dimmer); a light
/// veil (mist over a game's backdrop) is not.
inline constexpr float kShadeAlpha = 0.99f;
inline constexpr float kShadeLight = 0.5f;
} // namespace look

struct LookText {
    std::string path;
    std::string text;
    /// The part of the text's box that shows: on screen and inside the masks above it.
    Rect rect;
    /// The font size as drawn, in design units (after best fit and every scale above).
    float size = 0;
    /// Some of it does not show: lines dropped for want of height.
    bool cut = false;
    /// Where its letters are drawn, within `rect`: a box is often wider than its words.
    Rect ink;
    /// Its place in the drawing order: what comes later is drawn over it.
    std::size_t order = 0;
};

struct LookTarget {
    std::string path;
    /// The node's whole rectangle on screen, and the part of it the masks above it let through.
    Rect rect, shown;
    /// A finger at its centre reaches it now, or would if the screen were larger: it is not covered.
    bool reachable = false;
    /// What covers its centre, when something does.
    std::string coveredBy;
    /// Covered at its centre, yet some other part of it still takes a touch: it shows, half hidden.
    bool partlyReachable = false;
    /// Its place in the drawing order, as a text's: a target drawn before a shade lies under it.
    std::size_t order = 0;
    /// A button, switch or other control a child presses, not a surface that only takes touches (a dialog's card, the
    /// blocker behind it).
    bool control = false;
};

/// A picture drawn (an image, a box, a raw image: any graphic but text), touchable or not.
struct LookPicture {
    std::string path;
    /// The part of it that shows: on screen and inside the masks above it.
    Rect rect;
    /// Its place in the drawing order, as a text's.
    std::size_t order = 0;
    /// What it shows, as one word to compare: its picture, its colour and how much of it a fill leaves drawn. A
    /// picture whose word changed while a game was played is one the game speaks through (a meter, a lamp), not
    /// scenery.
    std::string look;
    /// A translucent dark veil over what is under it (a dialog's dimmer): what is drawn over it is a dialog, and what
    /// lies under it waits.
    bool shade = false;
    /// It says something on its own, by what it is drawn as: a music sign (a clef, a note's head, a rest), an emoji,
    /// one of the kit's icons or its mascot, where a cloud, a hill or a card is scenery.
    bool sign = false;
};

struct LookToast {
    std::string path;
    Rect rect;
};

struct LookScreen {
    Rect screen;
    std::vector<LookText> texts;
    std::vector<LookTarget> targets;
    std::vector<LookToast> toasts;
    /// Held to no rule of their own; a picture of a target drawn over part of a text covers it. Also for a check that
    /// asks what of a screen still shows round something over it.
    std::vector<LookPicture> pictures;
    /// What is drawn in the world inside a canvas: a score's glyphs, and the staff lines, stems and beams they stand
    /// on. Only its signs are held to a rule of the screen's (no button lies over a sign); an end card asks what of
    /// them peeks out beside it.
    std::vector<LookPicture> sprites;
    /// Buttons and switches turned off for now (a grid cell that waits for a drop, a button that waits its turn): no
    /// finger takes them yet, so only the toasts' rule holds them, as the places a child acts next.
    std::vector<LookTarget> waiting;
};

enum class LookFault {
    SmallText,
    CutText,
    SmallTarget,
    Overlap,
    OffScreen,
    ToastOver,
    CoveredText,
    OffCard,
    CoveredSign
};

struct LookFinding {
    LookFault fault;
    std::string path;
    /// Sizes, the other node, the text: what a reader needs to find and mend it.
    std::string detail;
};

/// The word a finding is listed under ("small text", "toast over"...), as allow-lists name it.
std::string_view lookFaultName(LookFault fault);

/// Every fault of a measured screen, in the order of its texts and targets.
std::vector<LookFinding> lookFindings(const LookScreen& screen);

/// Whether the look check sees through what a finger would touch first: a node that takes touches but draws
/// nothing (its colour below `kUnseenAlpha`) and is smaller than a finger on both sides, such as a one-unit text
/// laid out only to ready its glyphs. A child sees what lies under it and a finger there presses that too. An
/// invisible node a finger can land on (a blocker behind a dialog) still hides what it covers.
bool lookSeesThrough(const Rect& rect, float alpha);

/// What of a screen a box laid over it (a toast) would hide. It stands on a ground: a picture that holds it whole and
/// covers half the screen or more (a backdrop, a board, a dialog's shade), and what is drawn before the topmost ground
/// is under that, not hidden. What is drawn over a shade is a dialog: its card is a picture like any other, and what is
/// drawn on the card (its words, pictures and buttons) nothing may hide.
struct LookHidden {
    enum class Kind { Target, Words, Dialog, Picture };
    Kind kind;
    std::string path;
    /// The part hidden, and its share of the thing.
    Rect hidden;
    float share = 0;
};

/// Everything a box at `box` hides of `screen`, but for the nodes at or under `toastPath` (the box itself).
std::vector<LookHidden> lookHiddenUnder(const LookScreen& screen, const Rect& box, const std::string& toastPath);

/// How much harm a box at `box` does: a target, words or a dialog hidden weigh far more than any picture, and a
/// picture hidden past `kToastHidesAtMost` more than any number hidden less; then the shares hidden add up. Zero is a
/// wholly free place.
float lookHarmUnder(const LookScreen& screen, const Rect& box, const std::string& toastPath);

/// The overlap of two rectangles (zero-sized when they do not meet).
Rect intersection(const Rect& a, const Rect& b);

} // namespace pellomar
