/*
 * Turns a drag into a match or a miss, passes the next button's click on, and plays a cell's sound
 * with its wave signs. A tile leaves the movement to `DropDrag` and answers its callbacks:
 * `canDrag` allows the lift, `lifted` records where the tile came from, `hover` lights the cell it
 * is over, `judge` picks the end, and `settled` reports it to the controller. `judge` leaves its
 * result in `landing_` and `overCell_` for `settled` to read. The controller is looked up afresh
 * at each use, because it may be gone by then.
 */
#include "games/ninegrid/nine_game_pieces.h"

#include "games/ninegrid/nine_game_controller.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {

// Serves both the glide set on `DropDrag` and the glide onto a matched cell.
constexpr float kGlide = 0.2f;
constexpr float kLit = 1.1f;
constexpr float kLightSeconds = 0.1f;
// One wave takes 0.3 s in, 0.3 s crossing over and 0.1 s out, 0.7 s in all, so the next starts
// only once the last has faded. Lengthening a fade without this makes waves overlap.
constexpr float kWaveEvery = 0.7f;
constexpr float kWaveIn = 0.3f;
constexpr float kWaveOut = 0.1f;

// Looks at direct children only: a tile counts as placed when the cell itself is its parent.
bool holdsPiece(const Node& cell) {
    for (auto& child : cell.children())
        if (child->get<NineGameDragLamp>()) return true;
    return false;
}

} // namespace

// ---- A tile.

void NineGameDragLamp::describe(Type<NineGameDragLamp>& type) {
    type.field("originTrans", &NineGameDragLamp::originTrans)
        .field("dragParent", &NineGameDragLamp::dragParent)
        .field("isDrag", &NineGameDragLamp::isDrag);
}

void NineGameDragLamp::onCreated() {
    DropDrag* drag = node().get<DropDrag>();
    if (!drag) drag = &node().add<DropDrag>();
    drag_ = Ref<DropDrag>(drag);
    drag->glideSeconds = kGlide;
    drag->rules = {.canDrag = bind(this, &NineGameDragLamp::canDrag),
                   .lifted = bind(this, &NineGameDragLamp::lifted),
                   .moved = bind(this, &NineGameDragLamp::hover),
                   .judge = bind(this, &NineGameDragLamp::judge),
                   .settled = bind(this, &NineGameDragLamp::settled)};
}

// A tile hangs in a slot and the slot on the board, so the board is two levels up.
void NineGameDragLamp::onFirstFrame() {
    if (Node* slot = node().parent()) dragParent = Ref<Node>(slot->parent());
}

bool NineGameDragLamp::canDrag(DropDrag&) {
    NineGameController* game = NineGameController::Instance();
    return isDrag && game && game->playing();
}

// Climbs from the hit node to the board's direct child above it. That child is a cell only if its
// name starts with `_`; a tile's slot or a hit outside the board gives null.
Node* NineGameDragLamp::cellUnder(Node* hit) const {
    Node* board = dragParent.get();
    for (Node* n = hit; n && board; n = n->parent())
        if (n->parent() == board) return !n->name().empty() && n->name()[0] == '_' ? n : nullptr;
    return nullptr;
}

void NineGameDragLamp::lifted(DropDrag& piece) {
    originTrans = Ref<Node>(piece.homeParent());
    if (originTrans) dragParent = Ref<Node>(originTrans->parent());
    originName = node().name();
    piece.carryLayer = dragParent;
    // The tile rides half its height above the finger, so that the finger does not hide it.
    if (RectTransform* rect = RectTransform::of(node())) piece.liftUnits = rect->rect().height / 2;
    // Cleared at each lift, so that a cell from an earlier drag cannot pass for this one's
    // landing.
    landing_ = Ref<Node>();
    tween::scale(node(), kLit, kLightSeconds);
    cellHits(false);
}

// Switches ray hits on what lies inside the cells, off at the lift and on again in `settled`. The
// cell's own graphic is left alone, and so are the wave signs, which keep their own setting.
void NineGameDragLamp::cellHits(bool on) {
    Node* board = dragParent.get();
    NineGameController* game = NineGameController::Instance();
    if (!board || !game) return;
    const int cells = game->cellsOf(*board);
    for (int j = 0; j < cells && j < static_cast<int>(board->childCount()); ++j) {
        Node& cell = board->child(static_cast<std::size_t>(j));
        for (std::size_t k = 0; k < 3 && k < cell.childCount(); ++k)
            if (cell.child(k).activeSelf())
                for (Graphic* g : cell.child(k).getAllInChildren<Graphic>())
                    if (g->node().name() != "wave1" && g->node().name() != "wave2" && g->node().name() != "playing")
                        g->raycastTarget = on;
    }
}

void NineGameDragLamp::light(Node* cell) {
    // `hover` calls this at every move; staying on the same cell must not restart the tween.
    if (tempObj.get() == cell) return;
    if (tempObj) tween::scale(*tempObj, 1.0f, kLightSeconds);
    tempObj = Ref<Node>(cell);
    if (cell) tween::scale(*cell, kLit, kLightSeconds);
}

Node* NineGameDragLamp::cellAt(glm::vec2 point, Node* over) const {
    // The tile rides above the finger: the cell it is drawn over counts first, then the one under the finger.
    if (Node* board = dragParent.get())
        for (auto& child : board->children())
            if (child.get() != &node() && !child->name().empty() && child->name()[0] == '_' &&
                child->activeInHierarchy() && screenRectOf(*child).contains(point))
                return child.get();
    return cellUnder(over);
}

void NineGameDragLamp::hover(DropDrag&, glm::vec2 point, Node* over) {
    Node* cell = cellAt(point, over);
    // A cell that holds its tile already neither lights nor puts out the one lit.
    if (cell && holdsPiece(*cell)) return;
    light(cell);
}

// A tile named `3` fits only the cell `_3`, and only while that cell is empty. Dropped on `_5` it
// goes home with `overCell_` set, which `settled` reports as a wrong try; dropped beside the cells
// it goes home with the flag unset.
DropVerdict NineGameDragLamp::judge(DropDrag&, Node* over, glm::vec2 point) {
    Node* cell = cellAt(point, over);
    light(nullptr);
    overCell_ = cell != nullptr;
    if (!cell || cell->name() != "_" + originName || holdsPiece(*cell)) return DropVerdict::home();
    // The tile takes the size of the cell's second child; the size stays zero when there is none.
    glm::vec2 size{0};
    if (cell->childCount() > 1)
        if (RectTransform* picture = RectTransform::of(cell->child(1))) size = picture->sizeDelta();
    landing_ = Ref<Node>(cell);
    return DropVerdict::place(*cell, {0, 0}, size, kGlide);
}

void NineGameDragLamp::settled(DropDrag&, DropEnd end) {
    cellHits(true);
    // Repeats what `judge` did, so no cell stays lit if a drag ends without a verdict.
    light(nullptr);
    tween::scale(node(), 1.0f, kLightSeconds);
    NineGameController* game = NineGameController::Instance();
    if (!game) return;
    if (end == DropEnd::Placed && landing_) return game->onMatched(*this, *landing_);
    // Let go on a cell not its own: a wrong try. Let go beside the board, it only goes home.
    game->onMissed(*this, overCell_);
    overCell_ = false;
}

// ---- The review's next button.

void NineGameNextCustom::describe(Type<NineGameNextCustom>& type) {
    type.field("btn", &NineGameNextCustom::btn).method("NextCus", &NineGameNextCustom::NextCus);
}

void NineGameNextCustom::onFirstFrame() {
    // A button set by the template wins over the one on this node.
    if (!btn) btn = Ref<Button>(node().get<Button>());
    if (btn) btn->onClick.add(bind(this, &NineGameNextCustom::NextCus));
}

void NineGameNextCustom::NextCus() {
    if (NineGameController* game = NineGameController::Instance()) game->nextLevel();
}

// ---- A cell's speaker.

void NineGameAudioPlay::describe(Type<NineGameAudioPlay>& type) {
    type.field("aud", &NineGameAudioPlay::aud).field("btn", &NineGameAudioPlay::btn).method("Play", &NineGameAudioPlay::Play);
}

// May come before the first frame, so it finds or adds the audio source itself; `onFirstFrame`
// then keeps that one.
void NineGameAudioPlay::setClip(std::shared_ptr<AudioClip> sound) {
    clip = std::move(sound);
    if (!aud) {
        AudioSource* source = node().get<AudioSource>();
        aud = Ref<AudioSource>(source ? source : &node().add<AudioSource>());
    }
    aud->setClip(clip.get());
}

void NineGameAudioPlay::onFirstFrame() {
    if (!aud) {
        AudioSource* source = node().get<AudioSource>();
        aud = Ref<AudioSource>(source ? source : &node().add<AudioSource>());
    }
    if (!btn) btn = Ref<Button>(node().get<Button>());
    if (btn) btn->onClick.add(bind(this, &NineGameAudioPlay::Play));
    showSigns(false);
}

void NineGameAudioPlay::Play() {
    NineGameController* game = NineGameController::Instance();
    // A tap while the sound runs is ignored instead of restarting it. Without a controller the
    // sound may still play.
    if (!clip || !aud || aud->isPlaying() || (game && game->isPause)) return;
    aud->setClip(clip.get());
    aud->play();
}

void NineGameAudioPlay::showSigns(bool shown) {
    for (std::size_t k = 0; k < 3 && k < node().childCount(); ++k) node().child(k).setActive(shown);
}

void NineGameAudioPlay::onFrame() {
    const bool playing = aud && aud->isPlaying();
    if (playing) {
        showSigns(true);
        timer += Time::delta();
        // The first wave comes only after 0.7 s of sound; a shorter sound shows the signs without
        // starting one. The timer is not reset when a sound ends, so 0.5 s left over brings the
        // next sound's first wave after about 0.2 s.
        if (timer > kWaveEvery) {
            timer = 0;
            startRoutine(wave());
        }
    } else {
        showSigns(false);
    }
    NineGameController* game = NineGameController::Instance();
    // Pausing stops the sound for good, it does not resume; the signs go out on the next frame,
    // when `playing` reads false.
    if (playing && game && game->isPause) aud->stop();
}

Routine NineGameAudioPlay::wave() {
    // The signs are children 1 and 2; a speaker with fewer than three children gets no wave.
    if (node().childCount() < 3) co_return;
    Ref<Graphic> first(node().child(1).get<Graphic>());
    Ref<Graphic> second(node().child(2).get<Graphic>());
    if (first) tween::fade(*first, 1, kWaveIn);
    co_await wait::seconds(kWaveIn);
    if (first) tween::fade(*first, 0, kWaveOut);
    // The second sign fades in while the first fades out, so the wave seems to travel outwards.
    if (second) tween::fade(*second, 1, kWaveIn);
    co_await wait::seconds(kWaveIn);
    if (second) tween::fade(*second, 0, kWaveOut);
}

} // namespace pellomar
