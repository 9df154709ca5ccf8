#include "platform/program/look_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pellomar;

namespace {

const Rect kScreen{0, 0, 1334, 750};

LookTarget target(std::string path, Rect r, bool reachable = true, std::string coveredBy = "") {
    return {std::move(path), r, r, reachable, std::move(coveredBy)};
}

/// A target whose centre lies under `coveredBy` while some other part of it still takes a touch.
LookTarget halfHidden(std::string path, Rect r, std::string coveredBy) {
    LookTarget t = target(std::move(path), r, false, std::move(coveredBy));
    t.partlyReachable = true;
    return t;
}

/// The findings as "fault path" lines, which is what a reader of the check's list sees.
std::vector<std::string> lines(const LookScreen& s) {
    std::vector<std::string> out;
    for (const LookFinding& f : lookFindings(s)) out.push_back(std::string(lookFaultName(f.fault)) + " " + f.path);
    return out;
}

struct TextCase {
    const char* what;
    float size;
    bool cut;
    Rect shown;
    std::vector<std::string> expected;
};

TEST(LookRules, TextIsLargeEnoughAndWhole) {
    const std::vector<TextCase> cases{
        {"large enough", 24, false, {10, 10, 200, 40}, {}},
        {"a rounding below", 23.2f, false, {10, 10, 200, 40}, {}},
        {"too small", 12, false, {10, 10, 200, 40}, {"small text Label"}},
        {"cut by its box", 30, true, {10, 10, 200, 40}, {"cut text Label"}},
        {"small and cut", 12, true, {10, 10, 200, 40}, {"small text Label", "cut text Label"}},
        {"nothing of it shows", 12, true, {10, 10, 0, 0}, {}},
    };
    for (const TextCase& c : cases) {
        LookScreen s{kScreen, {{"Label", "Hello", c.shown, c.size, c.cut}}, {}, {}};
        EXPECT_EQ(lines(s), c.expected) << c.what;
    }
}

struct TargetCase {
    const char* what;
    std::vector<LookTarget> targets;
    std::vector<std::string> expected;
};

TEST(LookRules, TargetsAreLargeSeparateAndOnScreen) {
    const std::vector<TargetCase> cases{
        {"one good button", {target("A", {100, 100, 150, 96})}, {}},
        {"too low a button", {target("A", {100, 100, 150, 60})}, {"small target A"}},
        {"too narrow a button", {target("A", {100, 100, 40, 120})}, {"small target A"}},
        {"a covered small button is not touchable", {target("A", {100, 100, 40, 40}, false, "Dialog")}, {}},
        {"two that overlap", {target("A", {100, 100, 150, 96}), target("B", {200, 150, 150, 96})}, {"overlap A"}},
        {"a button half hidden under another, its centre covered",
         {halfHidden("Settings", {1200, 560, 110, 110}, "Pause/icon"), target("Pause", {1150, 590, 110, 110})},
         {"overlap Settings"}},
        {"a button under a dialog, whose own button happens to lie over its centre",
         {target("Game/Bell", {370, 130, 140, 180}, false, "Dialog/Card/Begin"),
          target("Dialog/Card/Begin", {400, 200, 115, 96})},
         {}},
        {"half hidden under a picture that takes no touch", {halfHidden("A", {100, 100, 150, 96}, "Cloud")}, {}},
        {"two that only touch", {target("A", {100, 100, 150, 96}), target("B", {250, 100, 150, 96})}, {}},
        {"a card inside its row", {target("Row", {0, 100, 1334, 200}), target("Row/Card", {20, 110, 200, 180})}, {}},
        {"a sibling whose name starts the same",
         {target("Row", {0, 100, 400, 200}), target("Row2", {100, 100, 400, 200})},
         {"overlap Row"}},
        {"buttons on a surface that takes taps anywhere",
         {target("Game/Surface", {0, 0, 1334, 750}), target("Game/Back", {40, 600, 100, 100})},
         {}},
        {"partly below the screen", {target("A", {100, -40, 150, 96})}, {"off screen A"}},
        {"wholly right of it", {target("A", {1400, 100, 150, 96})}, {"off screen A"}},
    };
    for (const TargetCase& c : cases) {
        LookScreen s{kScreen, {}, c.targets, {}};
        EXPECT_EQ(lines(s), c.expected) << c.what;
    }
}

TEST(LookRules, ACardScrolledHalfOutOfItsRowIsClippedNotOffScreen) {
    LookTarget card = target("Row/Card", {1250, 100, 200, 180});
    card.shown = intersection(card.rect, {0, 0, 1334, 750});
    EXPECT_TRUE(lines({kScreen, {}, {card}, {}}).empty());
}

TEST(LookRules, AToastMustLeaveTargetsFree) {
    const LookToast toast{"Toast", {400, 20, 500, 90}};
    // Under the toast, so a finger reaches the toast and not the pad: still a fault, as a child sees the pad.
    const LookTarget under = target("Game/Pad", {500, 40, 120, 120}, false, "Toast/Pill");
    const LookTarget beside = target("Game/Back", {40, 600, 100, 100});
    const LookTarget behindDialog = target("Game/Jump", {600, 30, 100, 100}, false, "Dialog/Card");
    const LookTarget itsOwn = target("Toast/Close", {820, 30, 90, 90});
    EXPECT_EQ(lines({kScreen, {}, {under, beside, behindDialog, itsOwn}, {toast}}),
              (std::vector<std::string>{"toast over Toast"}));
    EXPECT_TRUE(lines({kScreen, {}, {beside}, {toast}}).empty());
    // A game that takes a press anywhere on the screen: the toast lies on it, as everything does.
    const LookTarget surface = target("Game", {0, 0, 1334, 750}, false, "Toast/Pill");
    EXPECT_TRUE(lines({kScreen, {}, {surface}, {toast}}).empty());
}

TEST(LookRules, AToastMustLeaveFreeWhatWaitsItsTurn) {
    const LookToast toast{"Toast", {487, 502, 360, 80}};
    // Empty grid cells take no tap, only a dropped instrument: they are where the child acts next.
    LookScreen s{kScreen, {}, {}, {toast}};
    s.waiting = {target("Grid/15/Cell_0", {700, 491, 64, 64}, false, "Toast/Pill"),
                 target("Grid/0/Cell_2", {120, 291, 64, 64})};
    EXPECT_EQ(lines(s), (std::vector<std::string>{"toast over Toast"}));
    // No other rule holds them: a cell is smaller than a finger until something is put on it.
    s.toasts.clear();
    EXPECT_TRUE(lines(s).empty());
}

TEST(LookRules, AToastHidesNothingDrawn) {
    const LookToast toast{"Host/ToastPanel", {487, 502, 360, 80}};
    LookScreen s{kScreen, {}, {}, {toast}};
    s.pictures = {{"Host/Backdrop", kScreen, 0, "backdrop"},
                  {"Host/ToastPanel/Rim", toast.rect, 9, "rim"},
                  {"Host/Game/Board", {100, 100, 1100, 600}, 1, "board"},
                  {"Host/Game/Board/Animal0", {560, 540, 100, 100}, 2, "rabbit"},
                  {"Host/Game/Sun", {1100, 560, 120, 120}, 3, "sun"}};
    // The board holds the toast whole and covers most of the screen, so the toast stands on it; of the rabbit on the
    // board it hides nearly half.
    EXPECT_EQ(lines(s), (std::vector<std::string>{"toast over Host/Game/Board/Animal0"}));
    s.pictures[3].rect = {560, 420, 100, 60};
    EXPECT_TRUE(lines(s).empty());
    // Where no place is free, a toast may stand over the edge of a thing that shows round it, here a tenth of a
    // machine drawn as one picture; not over most of one.
    s.pictures.push_back({"Host/Game/Machine", {170, 90, 740, 520}, 5, "machine"});
    EXPECT_TRUE(lines(s).empty());
    s.pictures.back().rect = {500, 480, 300, 120};
    EXPECT_EQ(lines(s), (std::vector<std::string>{"toast over Host/Game/Machine"}));
    s.pictures.pop_back();
    // Words count where their letters are, not where their wider box runs, and any of them hidden is too many.
    s.texts = {{"Host/Game/Title", "快与慢", {300, 500, 700, 60}, 40, false, {900, 505, 90, 40}, 4}};
    EXPECT_TRUE(lines(s).empty());
    s.texts[0].ink = {800, 505, 90, 40};
    EXPECT_EQ(lines(s), (std::vector<std::string>{"toast over Host/Game/Title"}));
}

TEST(LookRules, AToastStandsOnADialogsShadeButHidesNothingOfTheDialog) {
    const LookToast toast{"Host/ToastPanel", {487, 502, 360, 80}};
    LookScreen s{kScreen, {}, {}, {toast}};
    s.pictures = {{"Host/Backdrop", kScreen, 0, "backdrop"},
                  {"Host/Game/Animal", {560, 520, 100, 100}, 1, "rabbit"},
                  {"Host/Dialog/Shade", kScreen, 2, "shade", true},
                  {"Host/Dialog/Card", {347, 165, 640, 330}, 3, "card"}};
    s.texts = {{"Host/Game/Title", "快与慢", {500, 520, 300, 60}, 40, false, {500, 530, 300, 40}, 1}};
    // The game waits under the shade: its rabbit and title are not hidden by the toast that stands on it.
    EXPECT_TRUE(lines(s).empty());
    // A bare card is the dialog itself, hidden however little.
    s.pictures[3].rect = {347, 165, 640, 360};
    EXPECT_EQ(lines(s), (std::vector<std::string>{"toast over Host/Dialog/Card"}));
    // A card with words and a picture on it is the paper they are drawn on: its edge may lie under the toast, but
    // nothing drawn on it.
    s.pictures.push_back({"Host/Dialog/Card/Camera", {612, 380, 110, 110}, 4, "camera"});
    s.texts.push_back({"Host/Dialog/Card/Title", "准备好了", {400, 300, 540, 60}, 36, false, {560, 310, 220, 40}, 5});
    EXPECT_TRUE(lines(s).empty());
    s.pictures[4].rect = {612, 420, 110, 110};
    EXPECT_EQ(lines(s), (std::vector<std::string>{"toast over Host/Dialog/Card/Camera"}));
}

LookTarget control(std::string path, Rect r) {
    LookTarget t = target(std::move(path), r);
    t.control = true;
    return t;
}

TEST(LookRules, NoButtonOrIconLiesOverOrUnderPartOfAText) {
    // The home screen's title, its words in the left half of a wider box, order 1.
    const LookText title{"Home/Title", "音乐乐园", {20, 650, 400, 56}, 44, false, {108, 656, 176, 44}, 1};
    const LookTarget button = control("Home/Buttons/Developer", {270, 640, 220, 96});
    const LookPicture face{"Home/Buttons/Developer/face", {270, 640, 220, 96}, 2};
    const LookPicture faceFirst{"Home/Buttons/Developer/face", {270, 640, 220, 96}, 0};
    const LookTarget dimmer = target("Gate/Dimmer", {0, 0, 1334, 750});
    const LookTarget card = target("Gate/Card", {250, 200, 640, 520});
    LookPicture shade{"Gate/Dimmer", {0, 0, 1334, 750}, 2};
    shade.shade = true;
    const LookTarget resume = control("Pause/Resume", {260, 620, 270, 96});
    struct Case {
        const char* what;
        std::vector<LookTarget> targets;
        std::vector<LookPicture> pictures;
        std::vector<std::string> expected;
    } cases[] = {
        {"a button drawn over the end of the words", {button}, {face}, {"covered text Home/Title"}},
        {"the same button drawn first, the words running over its edge",
         {button},
         {faceFirst},
         {"covered text Home/Title"}},
        {"over the box's empty end only", {button}, {{"Home/Buttons/Developer/face", {300, 640, 220, 96}, 2}}, {}},
        {"a drawn cloud under the words", {}, {{"Home/Cloud", {270, 640, 220, 96}, 0}}, {}},
        {"a card that takes no touch drawn over the end of the words, as a clock's card over a count",
         {},
         {{"Home/ClockCard", {270, 640, 220, 96}, 2}},
         {"covered text Home/Title"}},
        {"the card drawn over the box's empty end only", {}, {{"Home/ClockCard", {300, 640, 220, 96}, 2}}, {}},
        {"a score's cursor, a line, crossing the words", {}, {{"Home/Cursor", {200, 600, 4, 150}, 2}}, {}},
        {"an icon drawn over the words", {}, {{"Home/Clock", {260, 650, 52, 52}, 2}}, {"covered text Home/Title"}},
        {"an icon under the words, as a clock under its time",
         {},
         {{"Home/Clock", {80, 650, 52, 52}, 0}},
         {"covered text Home/Title"}},
        {"an icon beside the words", {}, {{"Home/Clock", {40, 650, 52, 52}, 0}}, {}},
        {"the card the words are written on", {}, {{"Home/Card", {0, 600, 600, 150}, 0}}, {}},
        {"a dialog over the screen, its card over part of the words",
         {dimmer, card},
         {shade, {"Gate/Card", {250, 200, 640, 520}, 3}},
         {}},
        {"a dialog's button on its card, over part of the words",
         {dimmer, card, resume},
         {shade, {"Gate/Card", {250, 200, 640, 520}, 3}, {"Pause/Resume/face", {260, 620, 270, 96}, 4}},
         {}},
        {"a dialog's button alone over words that show through its shade",
         {dimmer, resume},
         {shade, {"Pause/Resume/face", {260, 620, 270, 96}, 4}},
         {"covered text Home/Title"}},
        {"words hidden whole by an opaque page", {button}, {{"Page", {0, 0, 1334, 750}, 2}, face}, {}},
    };
    for (const Case& c : cases) {
        LookScreen s{kScreen, {title}, c.targets, {}, c.pictures};
        EXPECT_EQ(lines(s), c.expected) << c.what;
    }
    // An icon behind a dialog's shade lies under the dialog, not under the words written on it.
    LookText onDialog = title;
    onDialog.order = 3;
    LookPicture veil = shade;
    veil.order = 1;
    EXPECT_TRUE(lines({kScreen, {onDialog}, {dimmer}, {}, {{"Home/Clock", {80, 650, 52, 52}, 0}, veil}}).empty());
    // A button's own words lie on it, its icon beside them even when the two touch; so do a card's.
    const LookText word{"Home/Buttons/Developer/Word", "开发", {274, 646, 212, 30}, 24, false, {350, 648, 48, 26}, 3};
    const std::vector<LookPicture> parts{{"Home/Buttons/Developer/face", {270, 640, 220, 96}, 2},
                                         {"Home/Buttons/Developer/Icon", {350, 660, 52, 52}, 4}};
    EXPECT_TRUE(lines({kScreen, {word}, {button}, {}, parts}).empty());
    // A chord grid (an icon's size) with a finger number on the string at its right edge: on its dot, drawn over
    // the grid, the number stands on its own ground; bare, its half over the grid's edge lies over an icon.
    const LookText finger{"Chord/Grid/Finger3/Text", "3", {774, 465, 13, 19}, 24, false, {774, 465, 13, 19}, 3};
    const LookPicture grid{"Chord/Grid", {704, 442, 77, 76}, 1};
    EXPECT_TRUE(lines({kScreen, {finger}, {}, {}, {grid, {"Chord/Grid/Finger3", {768, 462, 26, 26}, 2}}}).empty());
    EXPECT_EQ(lines({kScreen, {finger}, {}, {}, {grid}}),
              std::vector<std::string>{"covered text Chord/Grid/Finger3/Text"});
}

TEST(LookRules, NothingHidesTheWordsOfACardThatShowsBesideIt) {
    // A chord's card (order 1) with its name (order 2) drawn over its top, from a sibling node; a camera's picture
    // drawn later over the card's top, or over the whole card.
    const LookPicture diagram{"Strip/Chord0/Diagram", {308, 468, 104, 139}, 1};
    const LookText name{"Strip/Chord0/Name", "C", {307, 577, 104, 28}, 25, false, {352, 582, 15, 20}, 2};
    LookPicture shade{"Dialog/Dimmer", {0, 0, 1334, 750}, 3};
    shade.shade = true;
    LookPicture trackShadow{"Strip/Slider/track", {350, 60, 640, 30}, 3};
    trackShadow.shade = true;
    struct Case {
        const char* what;
        std::vector<LookPicture> pictures;
        std::vector<std::string> expected;
    } cases[] = {
        {"the camera's picture over the card's top, the name under it",
         {diagram, {"Camera/frame", {194, 555, 312, 181}, 4}},
         {"covered text Strip/Chord0/Name"}},
        {"a small dark picture elsewhere, drawn between",
         {diagram, trackShadow, {"Camera/frame", {194, 555, 312, 181}, 4}},
         {"covered text Strip/Chord0/Name"}},
        {"the camera's picture over the whole card", {diagram, {"Camera/frame", {194, 400, 312, 336}, 4}}, {}},
        {"a dialog's card over a dimmed screen", {diagram, shade, {"Dialog/Card", {194, 555, 312, 181}, 4}}, {}},
        {"the card's own part over its name", {diagram, {"Strip/Chord0/Glow", {300, 560, 120, 60}, 4}}, {}},
        {"the camera's picture beside the card", {diagram, {"Camera/frame", {420, 555, 312, 181}, 4}}, {}},
    };
    for (const Case& c : cases) {
        LookScreen s{kScreen, {name}, {}, {}, c.pictures};
        EXPECT_EQ(lines(s), c.expected) << c.what;
    }
}

TEST(LookRules, NoButtonLiesOverASign) {
    // A staff's clef (order 1) at the screen's left on the game's backdrop (order 0), the host's back button
    // (its face order 3) in the corner.
    const LookPicture backdrop{"Game/Backdrop", {0, 0, 1334, 750}, 0};
    const LookTarget back = control("Host/Back", {76, 584, 112, 104});
    const LookPicture face{"Host/Back/face", {76, 584, 112, 104}, 3};
    const auto sign = [](std::string path, Rect r, std::size_t order) {
        LookPicture p{std::move(path), r, order};
        p.sign = true;
        return p;
    };
    LookTarget backAbove = back;
    backAbove.order = 3;
    LookPicture shade{"Dialog/Dimmer", {0, 0, 1334, 750}, 2};
    shade.shade = true;
    struct Case {
        const char* what;
        std::vector<LookPicture> pictures, sprites;
        std::vector<LookTarget> targets;
        std::vector<std::string> expected;
    } cases[] = {
        {"the clef under the back button",
         {backdrop, face},
         {sign("Game/Staff/Clef", {10, 220, 180, 500}, 1)},
         {backAbove},
         {"covered sign Game/Staff/Clef"}},
        {"the clef right of it", {backdrop, face}, {sign("Game/Staff/Clef", {200, 220, 180, 500}, 1)}, {backAbove}, {}},
        {"a staff line under it, which says nothing alone",
         {backdrop, face},
         {{"Game/Staff/Line0", {0, 640, 1334, 3}, 1}},
         {backAbove},
         {}},
        {"a cloud under the back button", {backdrop, {"Game/Cloud", {60, 600, 200, 80}, 1}, face}, {}, {backAbove}, {}},
        {"a note's head drawn as an image under it",
         {backdrop, sign("Game/Note", {100, 600, 60, 60}, 1), face},
         {},
         {backAbove},
         {"covered sign Game/Note"}},
        {"the button's own icon", {backdrop, face, sign("Host/Back/icon", {86, 592, 92, 88}, 4)}, {}, {backAbove}, {}},
        {"another button's icon under it, the game's own back under the host's",
         {backdrop, sign("Game/Back/icon", {86, 592, 92, 88}, 1), face},
         {},
         {target("Game/Back", {76, 584, 112, 104}, false, "Host/Back"), backAbove},
         {}},
        {"a sign drawn over the button",
         {backdrop, face},
         {sign("Game/Staff/Clef", {10, 220, 180, 500}, 5)},
         {backAbove},
         {}},
        {"a dialog's button over the dimmed clef",
         {backdrop, shade, face},
         {sign("Game/Staff/Clef", {10, 220, 180, 500}, 1)},
         {backAbove},
         {}},
        {"a surface that only takes touches (a card)",
         {backdrop, face},
         {sign("Game/Staff/Clef", {10, 220, 180, 500}, 1)},
         {[&] {
             LookTarget t = backAbove;
             t.control = false;
             return t;
         }()},
         {}},
    };
    for (const Case& c : cases) {
        LookScreen s{kScreen, {}, c.targets, {}, c.pictures};
        s.sprites = c.sprites;
        EXPECT_EQ(lines(s), c.expected) << c.what;
    }
}

TEST(LookRules, WordsStayOnTheCardTheyAreWrittenOn) {
    // A lesson card's note name, order 3, on its card (order 2) in a row (order 1) on the backdrop (order 0).
    const LookPicture backdrop{"Page/Backdrop", {0, 0, 1334, 750}, 0};
    const LookPicture row{"Page/Row", {100, 300, 700, 200}, 1};
    const LookPicture card{"Page/Row/Card", {150, 320, 240, 160}, 2};
    const auto words = [](Rect ink) {
        return LookText{
            "Page/Row/Card/Name", "mi", {ink.x - 10, ink.y - 4, ink.width + 20, ink.height + 8}, 30, false, ink, 3};
    };
    struct Case {
        const char* what;
        LookText text;
        std::vector<LookPicture> pictures;
        std::vector<std::string> expected;
    } cases[] = {
        {"on the card", words({200, 360, 60, 30}), {backdrop, row, card}, {}},
        {"hanging over the card's right edge",
         words({360, 360, 60, 30}),
         {backdrop, row, card},
         {"off card Page/Row/Card/Name"}},
        {"hanging under the card's foot",
         words({200, 305, 60, 30}),
         {backdrop, row, card},
         {"off card Page/Row/Card/Name"}},
        {"a caption placed wholly under it", words({200, 280, 60, 30}), {backdrop, row, card}, {}},
        {"on a card that is gone, within the row", words({360, 360, 60, 30}), {backdrop, row}, {}},
        {"a card scrolled off the screen, its words with it",
         words({1310, 360, 60, 30}),
         {backdrop, row, {"Page/Row/Card", {1200, 320, 240, 160}, 2}},
         {}},
        {"a line under the words, thinner than they are",
         words({200, 360, 60, 30}),
         {backdrop, row, {"Page/Row/Card", {180, 370, 130, 8}, 2}},
         {}},
        {"the backdrop alone", words({360, 360, 60, 30}), {{"Page/Row/Card", {0, 0, 1334, 750}, 2}}, {}},
    };
    for (const Case& c : cases) {
        LookScreen s{kScreen, {c.text}, {}, {}, c.pictures};
        EXPECT_EQ(lines(s), c.expected) << c.what;
    }
}

TEST(LookRules, SeesThroughOnlyWhatDrawsNothingAndNoFingerCanAim) {
    struct Case {
        const char* what;
        Rect rect;
        float alpha;
        bool through;
    } cases[] = {
        {"a one-unit text that readies glyphs", {660, 370, 1, 1}, 0, true},
        {"the same, faint but drawn", {660, 370, 1, 1}, 0.5f, false},
        {"a clear blocker behind a dialog", {0, 0, 1334, 750}, 0, false},
        {"a clear strip a finger can land on", {0, 0, 1334, 40}, 0, false},
        {"a clear hot spot under a finger's size", {0, 0, 80, 80}, 0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(lookSeesThrough(c.rect, c.alpha), c.through) << c.what;
}

TEST(LookRules, RectanglesIntersect) {
    const Rect both = intersection({0, 0, 100, 100}, {50, 60, 100, 100});
    EXPECT_EQ(both, (Rect{50, 60, 50, 40}));
    const Rect none = intersection({0, 0, 10, 10}, {20, 20, 10, 10});
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

} // namespace
