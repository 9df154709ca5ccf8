/*
 * Runs the lamp game on one of four staves. setData picks the mode, shows its staff and calls
 * Reset, which sends the lamps to their home slots and leaves the game paused until BranchPlay.
 * DropDrag then calls back into the game: onLifted keeps the name of the lamp's home in
 * originName, and onMoved and onDrop compare it with the names of the targets. A right drop raises
 * the score until the layout's lamp count is reached, while onFrame runs the clock; both paths end
 * in finish, and ended_ then stops drags and the clock until the next Reset.
 */
#include "games/learnstave/learn_stave_game_ctrl.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/helpers/clock_text.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "game_kit/media/guide_video.h"
#include "game_kit/media/material_media.h"
#include "platform/anim/tween.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/render/font.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {

constexpr int kReportedType = 12;
// The pictures of "New Sprite", by what they show.
constexpr int kRoomLit = 0, kRoomEmpty = 1, kLampLit = 2, kLampOff = 3, kLineEmpty = 4, kLineLit = 5;
const Color kOutlineOff{0.9f, 0.63f, 0, 1};
const Color kOutlineOn{57 / 255.0f, 214 / 255.0f, 82 / 255.0f, 1};
const Color kFits{0.22f, 0.78f, 0.31f, 1};
const Color kWrong{1, 0.56f, 0.33f, 1};
const Color kLabelIdle{0, 0, 0, 1};
const Color kRoomIdle{0, 0, 0, 0};
// Staves are drawn at 77% of their height on a screen that is not exactly 1334 by 1000.
const glm::vec3 kSquashed{1, 0.77f, 1};
constexpr float kSlide = 0.2f;
constexpr float kPlacedX = 14;
// The treble clef at each staff's start curls round the second line, sol (the template's line 2, at y = -90). Its
// own staff space is a little under the drawn staff's (69 units once squashed), so that its top and tail stay on
// the paper. The music font's clef reaches 2.54 spaces under its line and 4.78 over it.
constexpr float kSolLineY = -90;
constexpr float kClefSpace = 58;
constexpr float kClefBelow = 2.54f, kClefAbove = 4.78f;
constexpr float kClefDrawnPixels = 256;

Graphic* graphicOf(Node* node) { return node ? node->get<Graphic>() : nullptr; }

} // namespace

void LearnStaveGameCtrl::describe(Type<LearnStaveGameCtrl>& type) {
    type.field("btn", &LearnStaveGameCtrl::btn)
        .method("ResultData", &LearnStaveGameCtrl::ResultData)
        .method("VideoRePlay", &LearnStaveGameCtrl::VideoRePlay);
}

// Collects the template's nodes by path and hooks up the lamps while they still sit in their home
// slots. A lookup may find nothing, so later code tests each reference before using it.
void LearnStaveGameCtrl::onCreated() {
    LittleGameBase::onCreated();
    isPause = true;
    spriteRenderer.reset(node().find("New Sprite"));
    if (Node* bg = node().find("BGImg")) bgImage.reset(bg->get<Image>());
    if (Node* t = node().find("BGImg/ScoreImg/Text")) scoreText.reset(t->get<Text>());
    if (Node* t = node().find("BGImg/Image/Text")) timeText.reset(t->get<Text>());
    // Nodes game1 to game4 go to slots 0 to 3, so mode m uses games[m - 1].
    for (int i = 0; i < 4; ++i) games[static_cast<std::size_t>(i)].reset(node().find("BGImg/game" + std::to_string(i + 1)));
    if (games[1]) games[1]->setActive(false);
    // The scale must be set before drawClefs, which reads it back to undo the squash on the clef.
    if (!(Screen::width() == 1334 && Screen::height() == 1000))
        for (const Ref<Node>& g : games)
            if (g) g->transform().setLocalScale(kSquashed);
    drawClefs();
    // Every lamp is carried by the drop-drag helper, judged by this game.
    for (const Ref<Node>& g : games) {
        if (!g) continue;
        // Child 0 holds the staff's labels, so the search starts at 1. Among the rest, a target is
        // told by its name, and what remains with a child is a home whose first child is the lamp.
        for (std::size_t c = 1; c < g->childCount(); ++c) {
            Node& home = g->child(c);
            if (isLampTarget(home.name()) || home.childCount() == 0) continue;
            Node& lamp = home.child(0);
            auto* drag = lamp.get<DropDrag>();
            if (!drag) drag = &lamp.add<DropDrag>();
            drag->carryLayer = g;
            drag->glideSeconds = kSlide;
            drag->rules = {.canDrag = bind(this, &LearnStaveGameCtrl::canDrag),
                           .lifted = bind(this, &LearnStaveGameCtrl::onLifted),
                           .moved = bind(this, &LearnStaveGameCtrl::onMoved),
                           .judge = bind(this, &LearnStaveGameCtrl::onDrop)};
        }
    }
}

// Sizes the glyph in staff spaces and sets it so that its curl meets the sol line. A staff without
// a clef image, or a glyph that can't be had, is left as it is.
void LearnStaveGameCtrl::drawClefs() {
    const std::shared_ptr<Sprite> glyph = glyphSprite("clefs.G", kClefDrawnPixels);
    for (const Ref<Node>& g : games) {
        Node* clef = g ? g->find("labels/clef") : nullptr;
        Image* image = clef ? clef->get<Image>() : nullptr;
        if (!image || !glyph) continue;
        image->setSprite(glyph);
        const glm::vec2 drawn = image->preferredSize();
        // Written as a negation so that a NaN height is refused along with zero; the height is a
        // divisor below.
        if (!(drawn.y > 0)) continue;
        // The clef keeps its own shape on a staff squashed to the screen.
        const float squash = g->transform().localScale().y;
        // (2.54 + 4.78) * 58 is about 425 units; the width follows from the glyph's own
        // proportions.
        const float height = (kClefBelow + kClefAbove) * kClefSpace;
        RectTransform& at = image->rectTransform();
        at.setSizeDelta({height * drawn.x / drawn.y, height});
        // The parent's 0.77 times this 1 / 0.77 gives 1, so the clef is not flattened with its
        // staff.
        clef->transform().setLocalScale({1, squash > 0 ? 1 / squash : 1, 1});
        // The glyph reaches further above the line than below it, so its middle lies (4.78 - 2.54)
        // / 2 * 58, about 65 units, over the line. On a squashed staff that offset is divided by
        // 0.77 to about 84, because the parent's scale shrinks it again.
        const float middle = (kClefAbove - kClefBelow) / 2 * kClefSpace;
        at.setAnchoredPosition({at.anchoredPosition().x, kSolLineY + (squash > 0 ? middle / squash : middle)});
        clef->setActive(true);
    }
}

void LearnStaveGameCtrl::onFirstFrame() {
    instance.reset(this);
    if (btn) ClickListener::Get(*btn, 0).onClick = bind(this, [this](Node&) { VideoRePlay(); });
}

// Null for a mode outside 1 to 4, which callers must check.
Node* LearnStaveGameCtrl::panel() const {
    return mode >= 1 && mode <= 4 ? games[static_cast<std::size_t>(mode - 1)].get() : nullptr;
}

// ---- Data.

void LearnStaveGameCtrl::InitData(const JsonNode& data) { setData(data, 1); }

// The `type` argument counts only when there is no data; otherwise `dpType` replaces it. Reset
// comes last because it works on the panel the new mode selects.
void LearnStaveGameCtrl::setData(const JsonNode& data, int type) {
    instance.reset(this);
    if (data.exists()) {
        guideVideo = guide_video_url;
        type = data["game_data"][0]["material_data"][0]["dpType"].asInt();
        bgImg = data["game_data"][0]["bgImg"].asString();
        if (!bgImg.empty()) {
            bgImg = URLtoLessonPath(bgImg);
            if (fileExists(bgImg) && bgImage) {
                // The callback holds its own reference and tests it together with the picture, so
                // a missing image or a failed load leaves the background unchanged.
                Ref<Image> target = bgImage;
                MaterialMedia::picture(bgImg, bind(this, [target](std::shared_ptr<Sprite> p) {
                                           if (target && p) target->setSprite(std::move(p));
                                       }));
            }
        }
    }
    mode = lampModeOf(type);
    // With a mode above 4 the staves keep their visibility, panel() is null and Reset clears the
    // counts without touching a lamp.
    if (mode >= 1 && mode <= 4)
        for (int i = 0; i < 4; ++i)
            if (games[static_cast<std::size_t>(i)]) games[static_cast<std::size_t>(i)]->setActive(i == mode - 1);
    Reset();
}

// Clears the run and takes back each lamp that was placed. Lamps not on a target are already in
// their homes and are not touched here.
void LearnStaveGameCtrl::Reset() {
    score = 0;
    tries_ = {};
    missedLamps_.clear();
    timer = 0;
    isPause = true;
    ended_ = false;
    showCounts();
    Node* p = panel();
    const auto layout = lampPanelLayout(mode);
    if (!p || !layout) return;
    // Targets are consecutive children, rooms first and then lines, and each one's home lies
    // homeOffset further on. In mode 2, target 3 is a room and its home is child 3 + 7 = 10.
    for (int t = layout->firstRoom; t <= layout->lastLine; ++t) {
        if (static_cast<std::size_t>(t) >= p->childCount()) break;
        Node& target = p->child(static_cast<std::size_t>(t));
        const bool room = t <= layout->lastRoom;
        // A room has two children of its own and a line has one, so a placed lamp is child 2 or
        // child 1. onMoved and onDrop rely on the same counts when they take three or two children
        // to mean occupied; a change to the template's children must be made in all three.
        const std::size_t own = room ? 2 : 1;
        setSprite(&target, room ? kRoomEmpty : kLineEmpty);
        if (room && target.childCount() > 0)
            if (Graphic* g = graphicOf(&target.child(0))) g->setColor(kRoomIdle);
        const std::size_t homeIndex = static_cast<std::size_t>(t + layout->homeOffset);
        if (target.childCount() <= own || homeIndex >= p->childCount()) continue;
        placeLampHome(target.child(own), p->child(homeIndex));
    }
    clearHighlights();
}

// The counterpart of a right drop: picture, outline, touch and lock go back to their waiting
// state. Running tweens are killed first, so that they don't go on changing a lamp that has been
// put back.
void LearnStaveGameCtrl::placeLampHome(Node& lamp, Node& home) {
    tween::kill(lamp, true);
    lamp.setParent(&home, false);
    if (auto* rect = RectTransform::of(lamp)) rect->setAnchoredPosition({0, 0});
    setSprite(&lamp, kLampOff);
    if (auto* image = lamp.get<Image>()) image->raycastTarget = true;
    if (lamp.childCount() > 0)
        if (Graphic* g = graphicOf(&lamp.child(0))) g->setColor(kOutlineOff);
    if (auto* drag = lamp.get<DropDrag>()) drag->setLocked(false);
}

// Copies the picture from a child of "New Sprite". A negative index becomes a huge one in the
// cast, so the single comparison refuses it too, and the node keeps its picture.
void LearnStaveGameCtrl::setSprite(Node* node, int sprite) {
    auto* image = node ? node->get<Image>() : nullptr;
    if (!image || !spriteRenderer || static_cast<std::size_t>(sprite) >= spriteRenderer->childCount()) return;
    if (auto* from = spriteRenderer->child(static_cast<std::size_t>(sprite)).get<Image>()) image->setSprite(from->sharedSprite());
}

// ---- The lamps.

bool LearnStaveGameCtrl::canDrag(DropDrag&) { return !isPause && !ended_; }

void LearnStaveGameCtrl::onLifted(DropDrag& lamp) {
    Node* home = lamp.homeParent();
    // Without a home the name is empty, which lampFits refuses for every target.
    originName = home ? home->name() : std::string();
}

// Returns the first active target whose screen rectangle holds the point, so where two overlap,
// child order decides.
Node* LearnStaveGameCtrl::targetAt(glm::vec2 point) const {
    Node* p = panel();
    if (!p) return nullptr;
    for (std::size_t c = 1; c < p->childCount(); ++c) {
        Node& child = p->child(c);
        if (isLampTarget(child.name()) && child.activeInHierarchy() && screenRectOf(child).contains(point)) return &child;
    }
    return nullptr;
}

bool LearnStaveGameCtrl::onStaffAt(glm::vec2 point) const {
    Node* p = panel();
    Node* staff = p ? p->find("labels/staff") : nullptr;
    return staff && staff->activeInHierarchy() && screenRectOf(*staff).contains(point);
}

void LearnStaveGameCtrl::onMoved(DropDrag&, glm::vec2 point, Node*) {
    Node* target = targetAt(point);
    // Cleared on each move before anything is painted, so a glow does not stay behind when the
    // lamp leaves its target.
    clearHighlights();
    if (!target) return;
    const bool room = isRoomTarget(target->name());
    // A target that holds its lamp shows nothing more.
    if (target->childCount() >= (room ? 3u : 2u)) return;
    const Color c = lampFits(target->name(), originName) ? kFits : kWrong;
    if (room) {
        if (target->childCount() > 0)
            if (Graphic* g = graphicOf(&target->child(0))) g->setColor(c);
        return;
    }
    // A line glows through its label, not through the target itself: the label "line2" belongs to
    // the target "line2_".
    Node* p = panel();
    if (!p || p->childCount() == 0) return;
    for (auto& label : p->child(0).children())
        if (label->name() + "_" == target->name())
            if (Graphic* g = graphicOf(label.get())) g->setColor(c);
    if (mode == 3 || mode == 4) Log::E("LearnStaveGameCtrl", "_________________", false);
}

// Puts both kinds of glow back: line labels to black, and the first child of each room to
// transparent.
void LearnStaveGameCtrl::clearHighlights() {
    Node* p = panel();
    if (!p) return;
    if (p->childCount() > 0)
        for (auto& label : p->child(0).children())
            if (label->name().rfind("line", 0) == 0)
                if (Graphic* g = graphicOf(label.get())) g->setColor(kLabelIdle);
    for (std::size_t c = 1; c < p->childCount(); ++c) {
        Node& t = p->child(c);
        if (isRoomTarget(t.name()) && t.childCount() > 0)
            if (Graphic* g = graphicOf(&t.child(0))) g->setColor(kRoomIdle);
    }
}

// Judges a lamp that was let go, updates the run and tells the helper where the lamp goes.
DropVerdict LearnStaveGameCtrl::onDrop(DropDrag& lamp, Node*, glm::vec2 point) {
    clearHighlights();
    Node* target = targetAt(point);
    const bool room = originName.find("room") != std::string::npos;
    // The order matters: a null target is caught before its name is read, and the child count is
    // read only for a fitting target, whose name contains the lamp's, so that `room` describes
    // both.
    if (!target || !lampFits(target->name(), originName) || target->childCount() >= (room ? 3u : 2u)) {
        // Let go on a place that is not the lamp's own, or on the staff between its places (a line or space that
        // waits for no lamp): a wrong try, heard. Let go beside the staff, it only goes home. A lamp let go anywhere
        // but a place costing nothing, three lamps dropped about at random would light the staff one run in
        // twenty-seven without a wrong try.
        const bool onStaff = !target && onStaffAt(point);
        if (target || onStaff) {
            judgedAnswer(false, originName + " on " + (target ? target->name() : std::string("the staff")));
            ++tries_.wrong;
            // Kept by home name, so several misses with one lamp raise `wrong` each time but mark
            // the lamp once.
            missedLamps_.insert(originName);
            AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
        }
        return DropVerdict::home();
    }
    judgedAnswer(true, originName + " on " + target->name());
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Right);
    // A lamp missed earlier still raises the score when it is placed, but not firstTry: nine lamps
    // with one of them missed twice end at score 9, firstTry 8 and wrong 2.
    if (!missedLamps_.count(originName)) ++tries_.firstTry;
    if (lamp.node().childCount() > 0)
        if (Graphic* g = graphicOf(&lamp.node().child(0))) g->setColor(kOutlineOn);
    setSprite(&lamp.node(), kLampLit);
    setSprite(target, room ? kRoomLit : kLineLit);
    lamp.setLocked(true);
    if (auto* image = lamp.node().get<Image>()) {
        // A lit lamp no longer takes touches, and it fades in from 0.4 to full opacity.
        image->raycastTarget = false;
        image->setColor(image->color().withAlpha(0.4f));
        tween::fade(*image, 1, 1);
    }
    if (const auto layout = lampPanelLayout(mode)) {
        ++score;
        showCounts();
        if (score >= layout->lamps) {
            // The result goes out while the last lamp is still to glide in; the verdict below is
            // returned all the same, so that lamp is placed like the others.
            finish(0, ResultData());
            isPause = true;
        }
    }
    return DropVerdict::place(*target, {room ? kPlacedX : -kPlacedX, 0}, {0, 0}, kSlide);
}

// ---- The clock and the end.

void LearnStaveGameCtrl::onFrame() {
    if (isPause || ended_) return;
    const StaveClockStep step = stepStaveClock(timer, Time::delta());
    if (step.timedOut) {
        // Paused before the lamp is sent home, so that no new one can be lifted meanwhile.
        isPause = true;
        // A lamp in the finger goes home.
        if (Node* p = panel())
            for (DropDrag* d : p->getAllInChildren<DropDrag>(false))
                if (d->carried()) d->sendHome();
        finish(1, kStaveTimeOutText);
    } else timer = step.timer;
    showCounts();
}

void LearnStaveGameCtrl::showCounts() {
    // The cast drops the fraction, so 59.9 seconds show as 59; the report keeps the exact time.
    if (timeText) timeText->setText(clockText(static_cast<int>(timer)));
    if (scoreText) scoreText->setText("X" + std::to_string(score));
}

std::string LearnStaveGameCtrl::ResultData() const { return staveGameReport(kReportedType, timer); }

std::string LearnStaveGameCtrl::URLtoLessonPath(const std::string& url, bool isMp4) {
    return MaterialMedia::lessonPath(url, isMp4);
}

// Static, so it reaches the game through `instance` and does nothing when there is none.
void LearnStaveGameCtrl::gameEnd(int status, const std::string& jsonData) {
    if (instance) instance->finish(status, jsonData);
}

void LearnStaveGameCtrl::finish(int status, const std::string& jsonData) {
    Log::i("LearnStaveGameCtrl", "GameSuccess________________________________", false);
    // Set before the result goes out, so that the clock and drags are already stopped when the
    // host reacts.
    ended_ = true;
    const auto layout = lampPanelLayout(mode);
    const int lamps = layout ? layout->lamps : 0;
    // Must be filled in before lampEnd, which derives the chance of a lucky drop from it. The
    // status sent on is the one lampEnd returns, and that can differ from the one passed in.
    tries_.items = lamps;
    const LampEnd end = lampEnd(status, score, tries_);
    OnResultCallback(end.status, 0, 0, 1, 1, 0, jsonData, "", -1, 0, end.verdict);
}

// ---- The host's slots and the guide.

void LearnStaveGameCtrl::BranchPlay() {
    // After the end a resume changes nothing; only Reset opens the game again.
    if (!ended_) isPause = false;
}

void LearnStaveGameCtrl::BranchPause() {
    isPause = true;
    // A lamp in the finger goes home and takes touches again.
    if (Node* p = panel())
        for (DropDrag* d : p->getAllInChildren<DropDrag>(false))
            if (d->carried()) d->sendHome();
}

void LearnStaveGameCtrl::VideoRePlay() {
    Log::i("LearnStaveGameCtrl", "PlayProfileVideo_____" + guideVideo, false);
    playGuideVideo(*this, guideVideo, "onBackCall");
}

} // namespace pellomar
