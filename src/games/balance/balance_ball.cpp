/*
 * Moves a ball between its home slot and the slots of two pans, and keeps the pan weights in the
 * beam in step with it. A slot's node name is the shared record of whether it is taken. A press
 * remembers the parent, the drag carries the ball in a separate layer, and the release puts it
 * back under the remembered parent before deciding where it goes. Seating and going home end in
 * glideTo, which stops the beam and locks the balls; onFrame then runs Move until arrival, and
 * TestDelte lets the beam go on after a short pause.
 */
#include "games/balance/balance_ball.h"

#include "games/balance/balance_beam.h"
#include "games/balance/balance_loader.h"
#include "games/balance/balance_rules.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace pellomar {

namespace {

constexpr const char* kTag = "BalanceGame";
constexpr const char* kUsed = "used";
// Marks a slot that a ball has left. firstFreeSlot accepts any slot not named "used", but
// ChangePos moves a ball down into a slot with exactly this name.
constexpr const char* kFreed = "newPoint";
constexpr float kGlideRate = 12;      // share of the way a second
constexpr float kArrivePixels = 30;   // a glide ends this close to its target
constexpr float kLiftPixels = 50;     // a carried ball rides above the finger
constexpr float kShortPause = 0.01f;  // beam held after a glide
constexpr float kCompactPause = 0.5f; // ... while a pan's top slots are in use
const Color kPressedTint = palette::grass;
// The two top slots of each pan, which move down when a lower one frees up.
constexpr int kTopSlots[] = {3, 4, 8, 9};

// "disc" is the left pan and "discright" the right one; null, when the pointer is over nothing, is
// no pan.
bool isPan(const Node* hit) { return hit && (hit->name() == "disc" || hit->name() == "discright"); }

} // namespace

// Move starts TestDelte through invoke by its name, so the string here and the one there have to
// change together.
void BalanceBall::describe(Type<BalanceBall>& type) {
    type.field("owerWight", &BalanceBall::owerWight)
        .field("putdowemClip", &BalanceBall::putdowemClip)
        .field("endDragClip", &BalanceBall::endDragClip)
        .field("TempSprite", &BalanceBall::TempSprite)
        .field("OrageSprite", &BalanceBall::OrageSprite)
        .field("releaseTint", &BalanceBall::releaseTint)
        .field("decoratedHome", &BalanceBall::decoratedHome)
        .method("TestDelte", &BalanceBall::TestDelte)
        .method("SetOrageBall", &BalanceBall::SetOrageBall);
}

void BalanceBall::onCreated() {
    loader = Ref<BalanceLoader>(node().getInParent<BalanceLoader>());
    Sources = Ref<AudioSource>(node().get<AudioSource>());
    home = Ref<Node>(node().parent());
    origlPos = node().transform().position();
    origlPos.z = 0;
    // The left pan's slots go in first, then the right pan's. panOf and firstFreeSlot cut this
    // list in the middle, so both pans need the same number of slots: with five each, 0 to 4 are
    // left and 5 to 9 right.
    objects.clear();
    if (loader) {
        Parent = loader->TempParent;
        for (Node* pan : {loader->Leftdis.get(), loader->discright.get()})
            if (pan)
                for (auto& slot : pan->children()) objects.emplace_back(slot.get());
    }
}

BalanceBeam* BalanceBall::beam() const { return loader ? loader->balancePoleRoation.get() : nullptr; }

Image* BalanceBall::ballImage() const { return node().get<Image>(); }

Image* BalanceBall::tintImage() const { return node().childCount() > 0 ? node().child(0).get<Image>() : nullptr; }

float BalanceBall::worldPerPixel() const { return std::max(node().transform().lossyScale().x, 1e-6f); }

bool BalanceBall::seated() const { return node().parent() && node().parent()->name() == kUsed; }

// ---- Pans and slots.

BalanceBall::Pan BalanceBall::panOf(const Node& slot) const {
    // Whatever is not found in the right half counts as left, even a node that is no slot at all,
    // so callers pass a slot.
    const auto half = objects.size() / 2;
    for (std::size_t i = half; i < objects.size(); ++i)
        if (objects[i].get() == &slot) return Pan::Right;
    return Pan::Left;
}

// Fills a pan from its lowest index up. A full pan gives null: seat then sends the ball home, and
// SetOrageBall leaves it where it is.
Node* BalanceBall::firstFreeSlot(Pan pan) const {
    const auto half = objects.size() / 2;
    const std::size_t from = pan == Pan::Left ? 0 : half, to = pan == Pan::Left ? half : objects.size();
    for (std::size_t i = from; i < to; ++i)
        if (objects[i] && objects[i]->name() != kUsed) return objects[i].get();
    return nullptr;
}

void BalanceBall::takeOff(Node& from) {
    // The slot is freed even when there is no beam to take the weight from.
    from.setName(kFreed);
    BalanceBeam* b = beam();
    if (!b) return;
    // The weight leaves with the ball, whether or not the clock still runs.
    float& count = panOf(from) == Pan::Left ? b->leftCount : b->rightCount;
    // A pan emptied of decimal weights comes back to exactly 0, so that it reads as empty, never as a crumb.
    if (count > 0) count = balanceWeightsEqual(count, owerWight) ? 0.0f : std::max(0.0f, count - owerWight);
}

// The weight counts at once, while the ball is still gliding; the beam reacts once TestDelte
// releases it. A full pan needs no undoing, since the weight is added after that check.
void BalanceBall::seat(Pan pan, bool moved) {
    Node* slot = firstFreeSlot(pan);
    if (!slot) return goHome();
    if (BalanceBeam* b = beam()) {
        (pan == Pan::Left ? b->leftCount : b->rightCount) += owerWight;
        // A ball put back on the pan it came from is no new try. Its weight is still added,
        // because takeOff has just removed it: with weight 2 on a pan of 5, the count goes 5, 3,
        // 5.
        if (pan == Pan::Right && !moved) b->ballSeatedRight();
    }
    glideTo(slot->transform().position());
    Obj = Ref<Node>(slot);
    node().setParent(slot, true);
    slot->setName(kUsed);
}

void BalanceBall::goHome() {
    if (!home) return;
    node().setParent(home.get(), true);
    // The cast drops the fraction, so a depth between -1 and 1 stays as it is and a larger one is
    // flattened to 0.
    if (static_cast<int>(origlPos.z) != 0) origlPos.z = 0;
    setDecorationAlpha(home.get(), 1);
    glideTo(origlPos);
}

void BalanceBall::sendHome() {
    // Frees the slot by its name alone; unlike takeOff, this leaves leftCount and rightCount as
    // they are.
    if (seated()) node().parent()->setName(kFreed);
    isMove = false;
    if (home) {
        node().transform().setPosition(home->transform().position());
        node().setParent(home.get(), true);
        setDecorationAlpha(home.get(), 1);
    }
    // A drag switches this off, so a ball fetched home in the middle of one would otherwise not
    // take the next press.
    if (Image* image = ballImage()) image->raycastTarget = true;
}

void BalanceBall::glideTo(glm::vec3 target) {
    TragePos = target;
    isMove = true;
    if (BalanceBeam* b = beam()) {
        // The beam needs isRoat both to turn and to pass a round, so a round cannot be won before
        // the ball has landed.
        b->isRoat = false;
        b->CloseAllBllClick();
    }
}

void BalanceBall::Move(float dt) {
    Transform& t = node().transform();
    const glm::vec3 from = t.position();
    // Covers a share of what is left, so the ball slows as it nears: at 60 frames a second 12 / 60
    // = 0.2 of the way each frame. The cap at 1 keeps a frame longer than 1/12 second from
    // overshooting.
    t.setPosition(glm::mix(from, TragePos, std::min(kGlideRate * dt, 1.0f)));
    if (glm::distance(from, TragePos) >= kArrivePixels * worldPerPixel()) return;
    t.setPosition(TragePos);
    isMove = false;
    invoke("TestDelte", Temptime);
}

void BalanceBall::TestDelte() {
    // A longer pause set by ChangePos holds for one landing, unless it is set again before the
    // next.
    Temptime = kShortPause;
    BalanceBeam* b = beam();
    if (!b) return;
    b->isRoat = true;
    // A paused game or a finished round keeps its balls locked.
    if (loader && !loader->Push && b->roundOpen()) b->OpenAllBallClick();
}

void BalanceBall::ChangePos() {
    Node* parent = node().parent();
    int from = -1;
    // Ten slots are needed because index 9 is read. A ball in slot 3 or 4 looks through 0 to 2,
    // one in 8 or 9 through 5 to 7. If slot 1 was vacated, the ball in 4 glides there and 4
    // becomes free; both lie on the same pan, so no weight changes.
    if (parent && objects.size() >= 10) {
        if (parent == objects[3].get() || parent == objects[4].get()) from = 0;
        if (parent == objects[8].get() || parent == objects[9].get()) from = 5;
    }
    if (from >= 0) {
        for (int i = from; i < from + 3; ++i) {
            Node* slot = objects[i].get();
            if (!slot || slot->name() != kFreed) continue;
            if (parent->name() == kUsed) parent->setName(kFreed);
            Obj = Ref<Node>(slot);
            glideTo(slot->transform().position());
            node().setParent(slot, true);
            slot->setName(kUsed);
            return;
        }
    }
    // Reached also by balls outside the top slots, since onFrame calls this as soon as any top
    // slot is used. The beam then waits half a second after a landing instead of a hundredth.
    Temptime = kCompactPause;
}

void BalanceBall::SetOrageBall() {
    // The range gives 0 or 1. If the chosen pan is full the other one is not tried, and a ball
    // seated here is not reported as a try.
    const Pan pan = engine().random().range(0, 2) == 1 ? Pan::Right : Pan::Left;
    Node* slot = firstFreeSlot(pan);
    if (!slot) return;
    if (BalanceBeam* b = beam()) (pan == Pan::Left ? b->leftCount : b->rightCount) += owerWight;
    node().transform().setPosition(slot->transform().position());
    Obj = Ref<Node>(slot);
    node().setParent(slot, true);
    slot->setName(kUsed);
}

// ---- The frame.

void BalanceBall::onFrame() {
    if (isMove) Move(Time::delta());
    // While the ball rests at home its present place becomes the target of goHome, so a shifted
    // layout is followed. Gliding and dragging are left out, as the ball is then somewhere else;
    // cancelDrag can leave it under home while the drag still runs.
    if (node().parent() && node().parent() == home.get() && !isMove && !dragging)
        origlPos = node().transform().position();
    if (objects.size() >= 10)
        for (int i : kTopSlots)
            if (objects[i] && objects[i]->name() == kUsed) {
                ChangePos();
                break;
            }
    // World angles set each frame keep a seated ball from turning with its pan. Obj is not
    // cleared, so this goes on after the ball has left its first slot.
    if (Obj) node().transform().setEulerAngles({1, 3, 4});
}

// Gives a highlighted pan its normal picture back if the ball is disabled in the middle of a drag.
void BalanceBall::onDisabled() { setHovered(nullptr); }

// ---- Pointer.

void BalanceBall::onPointerDown(PointerEvent&) {
    if (Input::touchCount() > 1) return;
    // Taken before onDrag moves the ball to the carrying layer; cancelDrag and onEndDrag learn
    // from it which slot the ball came from.
    TempParent = Ref<Node>(node().parent());
    if (Sources && putdowemClip) {
        Sources->setClip(putdowemClip.get());
        Sources->setVolume(0.5f);
        Sources->play();
    }
    if (Image* tint = tintImage()) tint->setColor(kPressedTint);
    Log::i(kTag, node().name() + " wight     = " + std::to_string(owerWight), false);
}

void BalanceBall::onPointerUp(PointerEvent&) {
    if (Image* tint = tintImage()) tint->setColor(releaseTint);
}

void BalanceBall::onBeginDrag(PointerEvent&) {
    dragging = true;
    Node* parent = node().parent();
    if (decoratedHome && parent && parent->name().find("dash") != std::string::npos) setDecorationAlpha(parent, 0);
}

void BalanceBall::onDrag(PointerEvent& e) {
    if (Input::touchCount() > 1) return;
    // Otherwise the ball under the finger would be hit itself, and currentRaycast would not reach
    // the pan below it.
    if (Image* image = ballImage()) image->raycastTarget = false;
    const glm::vec2 screen = Screen::size();
    const bool inside = e.position.x >= 0 && e.position.y >= 0 && e.position.x <= screen.x && e.position.y <= screen.y;
    if (!inside) return cancelDrag();

    glm::vec3 world = MyPointToworld(e.position, node());
    world.y += kLiftPixels * worldPerPixel();
    world.z = 0;
    node().transform().setPosition(world);
    if (Parent) node().setParent(Parent.get(), true);

    Node* hit = e.currentRaycast.get();
    if (!hit) return;
    // The highlight goes by the node's tag, the drop in onEndDrag by its name, so a pan's node
    // needs both.
    setHovered(hit->tag() == "disc" ? hit : nullptr);
    if (BalanceBeam* b = beam()) b->CloseAllBllClick();
}

glm::vec3 BalanceBall::MyPointToworld(glm::vec2 a, const Node& TagesTrans) const {
    // The node's canvas maps the screen onto the plane the node lies in.
    if (Canvas* canvas = TagesTrans.getInParent<Canvas>()) return canvas->screenToWorld(a);
    // Without a canvas the node's own position comes back, so the dragged ball just stays at its
    // height plus the lift.
    return TagesTrans.transform().position();
}

// Leaving the screen puts the ball home without a glide, but dragging stays true: if the finger
// comes back, the next onDrag carries it again.
void BalanceBall::cancelDrag() {
    if (TempParent && TempParent.get() != home.get()) {
        if (TempParent->name() == kUsed) takeOff(*TempParent);
        Log::E(kTag, "测试初始化bug___________________  ower", false);
        // With home as the new start, further calls outside the screen do not take the weight off
        // a second time.
        TempParent = home;
    }
    if (home) {
        node().setParent(home.get(), true);
        node().transform().setPosition(origlPos);
    }
    playDropSound();
    if (Image* image = ballImage()) image->raycastTarget = true;
}

void BalanceBall::onEndDrag(PointerEvent& e) {
    dragging = false;
    BalanceBeam* b = beam();
    if (b) b->OpenAllBallClick();
    setHovered(nullptr);
    // Back from the carrying layer to the slot it came from, so that the parent's name tells below
    // whether the ball was seated.
    if (TempParent) node().setParent(TempParent.get(), true);
    playDropSound();
    if (Image* image = ballImage()) image->raycastTarget = true;

    Node* hit = e.currentRaycast.get();
    // res is true while the beam turns; a drop on a pan is then refused and the ball goes home.
    const bool atRest = !b || !b->res;
    Node* parent = node().parent();
    const bool wasSeated = parent && parent->name() == kUsed;
    const bool onPan = atRest && isPan(hit);

    if (wasSeated) {
        // Off its pan first: onto the other pan (or the same), or home.
        const Pan from = panOf(*parent);
        // Has to come before seat: the freed slot makes room on a full pan for its own ball, and
        // the old weight is gone before the new one is added.
        takeOff(*parent);
        if (home) node().setParent(home.get(), true);
        if (onPan) {
            const Pan to = hit->name() == "disc" ? Pan::Left : Pan::Right;
            return seat(to, to == from);
        }
        return goHome();
    }
    if (onPan) {
        if (hit->name() == "discright") setDecorationAlpha(home.get(), 0);
        return seat(hit->name() == "disc" ? Pan::Left : Pan::Right);
    }
    goHome();
}

void BalanceBall::playDropSound() {
    if (!Sources || !endDragClip) return;
    // The pick-up clip shares this source and is cut off. A drop clip already playing is left
    // alone, so repeated cancelDrag calls and the onEndDrag after them do not restart it.
    if (Sources->clip() != endDragClip.get()) {
        Sources->stop();
        Sources->setClip(endDragClip.get());
        Sources->play();
    } else if (!Sources->isPlaying()) {
        Sources->play();
    }
}

void BalanceBall::setHovered(Node* pan) {
    // The picture that changes is the first child of the pan's parent, not the pan node that was
    // hit.
    auto panArt = [](Node* over) -> Image* {
        Node* holder = over ? over->parent() : nullptr;
        return holder && holder->childCount() > 0 ? holder->child(0).get<Image>() : nullptr;
    };
    if (pan) {
        TempObj = Ref<Node>(pan);
        if (Image* art = panArt(pan); art && TempSprite) art->setSprite(balanceShared(TempSprite.get()));
        return;
    }
    if (Image* art = panArt(TempObj.get()); art && OrageSprite) art->setSprite(balanceShared(OrageSprite.get()));
}

void BalanceBall::setDecorationAlpha(Node* slot, float alpha) {
    if (!decoratedHome || !slot || slot->childCount() == 0) return;
    Node& decoration = slot->child(0);
    // In a home slot without a decoration the first child can be the ball itself, which must not
    // be faded out.
    if (&decoration == &node()) return;
    if (auto* image = decoration.get<Image>()) image->setColor(image->color().withAlpha(alpha));
}

} // namespace pellomar
