/*
 * Runs the assembly of one instrument: GetInstance picks the node and builds its handler, whose
 * constructor fills the lists of pieces and slots that the other methods share. A press goes to
 * OnDown, which makes the piece current and starts its slot blinking. A release goes to OnEndDrag,
 * which chooses slot or tray, then to settled, which hands a placed piece to RightKeyHandle. That
 * one counts placed pieces in bufferRightKey and fires the completion event. The guitar listens to
 * its own event and exchanges both lists for its strings.
 */
#include "games/puzzles/puzzle_musical_pieces.h"

#include "engines/midi/midi_toolbox.h"
#include "platform/anim/tween.h"
#include "utils/log/log.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/base/random.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <glm/geometric.hpp>

#include <cctype>

namespace pellomar {

namespace {
constexpr const char* kTag = "PuzzleMusical";
constexpr float kScatterSeconds = 1, kUprightSeconds = 0.3f, kHintSeconds = 0.5f, kHintReach = 2;
constexpr float kLightSeconds = 0.3f, kLightFrom = 0.5f;
constexpr int kVelocity = 127;
constexpr float kUnitsPerWorld = 100;

// Gives the engine's random range the shape that the assembly functions take as their draw
// argument.
float draw(float lo, float hi) { return engine().random().range(lo, hi); }

// std::stoi reads leading digits, so "60" and "60b" both give 60. It throws when a name starts
// with no number or the number overflows, and the -1 returned then is a pitch playPitch ignores.
int pitchOf(const Node& node) {
    try {
        return std::stoi(node.name());
    } catch (...) {
        return -1;
    }
}

// A null node gives an empty list, so the constructors can pass on the result of find unchecked.
std::vector<Ref<Node>> childrenOf(Node* node) {
    std::vector<Ref<Node>> out;
    for (std::size_t i = 0; node && i < node->childCount(); ++i) out.emplace_back(&node->child(i));
    return out;
}

/// A string's light flashes: from half its size to full and back, then it goes out.
void flash(Node& light) {
    // A string touched again during its flash starts over; the old tween would otherwise put the
    // light out in the middle of the new one.
    tween::kill(light);
    light.transform().setLocalScale(glm::vec3(kLightFrom));
    Ref<Node> lit(&light);
    tween::scale(light, 1.f, kLightSeconds).loops(2, LoopType::Yoyo).onComplete(detached([lit] {
        if (lit) lit->transform().setLocalScale(glm::vec3(0));
    }));
}
} // namespace

// Works on the last path part without its extension: "art/key_FFC845.png" becomes "key_FFC845" and
// then "#FFC845". A name with no such ending gives an empty string.
std::string PuzzleMusicalBaseClass::colourOfPicture(const std::string& spriteName) {
    std::string name = spriteName.substr(spriteName.find_last_of('/') == std::string::npos ? 0
                                                                                            : spriteName.find_last_of('/') + 1);
    // Cut only after the folders are gone, so a dot in a folder's name cannot shorten the result.
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    // A name that begins with "#" gives its first seven characters as they stand; the digit test
    // below is not applied to them.
    if (name.size() >= 7 && name[0] == '#') return name.substr(0, 7);
    if (name.size() < 6) return {};
    const std::string hex = name.substr(name.size() - 6);
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    return "#" + hex;
}

void PuzzleMusicalBaseClass::playPitch(int pitch) {
    if (pitch < 0 || pitch > 127) return;
    MidiToolbox::midiToolbox_playNode(Array<int>({pitch}), Array<int>({kVelocity}), 0, 1);
}

std::unique_ptr<PuzzleMusicalBaseClass> PuzzleMusicalBaseClass::GetInstance(InstrumentPresentID instrumentPresentID,
                                                                            Node& transGameArea) {
    const std::string name = assembly::nameOf(instrumentPresentID);
    Node* instrument = nullptr;
    for (std::size_t i = 0; i < transGameArea.childCount(); ++i) {
        Node& child = transGameArea.child(i);
        // Children of the wrong name are hidden even when no match turns up and null is returned.
        child.setActive(child.name() == name);
        if (child.name() == name) instrument = &child;
    }
    if (!instrument) return nullptr;
    std::unique_ptr<PuzzleMusicalBaseClass> made;
    switch (instrumentPresentID) {
    case InstrumentPresentID::Piano_ID: made = std::make_unique<PuzzleMusicalPiano>(*instrument); break;
    case InstrumentPresentID::Xylophone_ID: made = std::make_unique<PuzzleMusicalXylophone>(*instrument); break;
    case InstrumentPresentID::Guitar_ID: made = std::make_unique<PuzzleMusicalGuitar>(*instrument); break;
    }
    // Set after construction, so the constructors cannot rely on id: they still see its default,
    // the piano.
    made->id = instrumentPresentID;
    return made;
}

// The xylophone inherits this constructor; only the node's name, and so the names of the groups
// looked up, tells the two apart.
PuzzleMusicalPiano::PuzzleMusicalPiano(Node& instrument) {
    curMusicalName = instrument.name();
    curRectTrans.reset(&instrument);
    listTransMusicalPieces = childrenOf(instrument.find(curMusicalName + "Pieces"));
    listTransMusicalOperation = childrenOf(instrument.find(curMusicalName + "Operation"));
}

// The guitar is built in two stages: the lists start with the body's pieces and slots, and the
// strings stay hidden until bodyComplete.
PuzzleMusicalGuitar::PuzzleMusicalGuitar(Node& instrument) {
    curMusicalName = instrument.name();
    curRectTrans.reset(&instrument);
    strings.reset(instrument.find(curMusicalName + "Pieces/Strings"));
    if (strings) {
        strings->setActive(false);
        // A quarter of the screen's height up from the parent's origin: 200 for a height of 800.
        strings->transform().setLocalPosition({0, 0.25f * static_cast<float>(Screen::height()), 0});
    }
    Node* pieces = instrument.find(curMusicalName + "Pieces/Other");
    Node* slots = instrument.find(curMusicalName + "Operation/Other");
    listTransMusicalPieces = childrenOf(pieces);
    listTransMusicalOperation = childrenOf(slots);
    // bodyComplete hides groups and a slot on these same nodes, so a handler made again for the
    // same guitar must show them first.
    if (pieces) pieces->setActive(true);
    if (slots) slots->setActive(true);
    for (auto& slot : listTransMusicalOperation) slot->setActive(true);
    onPuzzleMusicalComplete.add(bind(this, &PuzzleMusicalGuitar::bodyComplete));
}

void PuzzleMusicalGuitar::bodyComplete() {
    if (strings) strings->setActive(true);
    // A placed piece is a child of its slot, so at this point the parent is normally that slot and
    // not the tray.
    if (!listTransMusicalPieces.empty() && listTransMusicalPieces.front() && listTransMusicalPieces.front()->parent())
        listTransMusicalPieces.front()->parent()->setActive(false);
    if (Node* slots = curRectTrans ? curRectTrans->find(curMusicalName + "Operation/Other") : nullptr)
        slots->setActive(false);
    // Both lists now hold the strings. InitTransMusicalOperation must not run from here on, as it
    // would destroy child 0 of each string, its light.
    listTransMusicalPieces = childrenOf(strings.get());
    listTransMusicalOperation = listTransMusicalPieces;
    Log::E(kTag, "吉他完成" + std::to_string(listTransMusicalPieces.size()));
    for (auto& string : listTransMusicalPieces) {
        if (!string) continue;
        // Size zero keeps the light out of sight until flash scales it up.
        if (string->childCount() > 0) string->child(0).transform().setLocalScale(glm::vec3(0));
        Ref<Node> each = string;
        UIEventListener::Get(*string).onEnter = bind(this, [each](Node&) {
            if (!each) return;
            playPitch(pitchOf(*each));
            if (each->childCount() > 0) flash(each->child(0));
        });
    }
}

// Compares whole names and not pitches: "60" does not match "060". The first slot wins if a name
// occurs twice.
Node* PuzzleMusicalBaseClass::slotOf(const Node& piece) const {
    for (const auto& slot : listTransMusicalOperation)
        if (slot && slot->name() == piece.name()) return slot.get();
    return nullptr;
}

// Empties the board for a new round. Clearing bufferRightKey matters as much as the slots, since
// completion is judged by its size.
void PuzzleMusicalBaseClass::InitTransMusicalOperation() {
    bufferRightKey.clear();
    for (auto& slot : listTransMusicalOperation)
        if (slot && slot->childCount() > 0) destroyNow(slot->child(0));
}

void PuzzleMusicalBaseClass::InitTransMusicalPieces() {
    const int count = static_cast<int>(listTransMusicalPieces.size());
    // One lane for each list entry, null entries included, so indices into lanes and pieces stay
    // in step.
    const std::vector<int> lanes = assembly::scatterLanes(count, draw);
    for (int i = 0; i < count; ++i) {
        const Ref<Node>& piece = listTransMusicalPieces[static_cast<std::size_t>(i)];
        if (!piece) continue;
        const assembly::Scatter to = assembly::scatterPlace(draw, lanes[static_cast<std::size_t>(i)], count);
        tween::kill(*piece);
        if (RectTransform* rect = RectTransform::of(*piece)) tween::anchorPos(*rect, {to.x, to.y}, kScatterSeconds);
        const glm::vec3 now = piece->transform().localEulerAngles();
        tween::rotate(*piece, {now.x, piece->transform().localRotation().y, to.angle}, kScatterSeconds);
    }
}

// Needs both lists filled, because a piece is judged by its slot. Bundling again is allowed: an
// existing DropDrag is reused, and its lock is taken off.
void PuzzleMusicalBaseClass::BundleMusicalPiecesEvent() {
    for (auto& piece : listTransMusicalPieces) {
        if (!piece) continue;
        // A piece without a slot of its name could never be placed: it stays out of play.
        if (!slotOf(*piece)) {
            Log::E(kTag, "拼装零件没有位置：" + piece->name());
            piece->setActive(false);
            continue;
        }
        UIEventListener& listener = UIEventListener::Get(*piece);
        listener.onDown = bind(this, &PuzzleMusicalBaseClass::OnDown);
        listener.onExit = bind(this, &PuzzleMusicalBaseClass::OnExit);
        DropDrag& drag = piece->get<DropDrag>() ? *piece->get<DropDrag>() : piece->add<DropDrag>();
        drag.setLocked(false);
        drag.keepGrabOffset = true;
        // judge only decides where the piece goes; what follows from a correct placing waits for
        // settled, which looks at the parent the piece ended up with.
        drag.rules = {.canDrag = bind(this, &PuzzleMusicalBaseClass::canDrag),
                      .lifted = bind(this, &PuzzleMusicalBaseClass::lifted),
                      .moved = bind(this, &PuzzleMusicalBaseClass::moved),
                      .judge = bind(this, &PuzzleMusicalBaseClass::OnEndDrag),
                      .settled = bind(this, &PuzzleMusicalBaseClass::settled)};
        piece->setActive(true);
    }
}

// Takes off the press and drag handlers and locks the pieces. onEnter stays, so placed pieces go
// on sounding under a passing finger.
void PuzzleMusicalBaseClass::UnBundleMusicalPiecesEvent() {
    for (auto& piece : listTransMusicalPieces) {
        if (!piece) continue;
        if (UIEventListener* listener = piece->get<UIEventListener>()) {
            listener->onDown = {};
            listener->onExit = {};
        }
        if (DropDrag* drag = piece->get<DropDrag>()) {
            drag->rules = {};
            drag->setLocked(true);
        }
    }
}

void PuzzleMusicalBaseClass::OnDown(Node& piece) {
    // curKey outlives a failed drop, so a second press on the same piece stops the turn begun by
    // OnEndDrag, which would otherwise work against the upright turn below.
    if (curKey) tween::kill(*curKey);
    curKey.reset(&piece);
    // The last sibling is drawn over the others. This reorders the tray's children but not
    // listTransMusicalPieces, which holds its own references.
    piece.setAsLastSibling();
    tween::rotate(piece, {0, 0, 0}, kUprightSeconds);
    targetKey.reset(slotOf(piece));
    playPitch(pitchOf(piece));
    // Must come before the new blink starts: the blinks share tweenID, so stopping afterwards
    // would end the new one too.
    stopHint();
    if (Outline* hint = targetKey ? targetKey->get<Outline>() : nullptr) {
        Ref<Outline> glow(hint);
        hint->setEnabled(true);
        // The outline grows from 0 to 2 in half a second and back, without end until stopHint. The
        // slot may go away meanwhile, hence the check on glow.
        tween::number(*this, 0, kHintReach, kHintSeconds, bind(this, [glow](float v) {
            if (glow) glow->effectDistance = {v, v};
        })).loops(-1, LoopType::Yoyo).id(tweenID);
    }
    onDown(piece);
}

// Outlines stay enabled and are only drawn in to distance 0, which also clears whatever reach the
// stopped blink left behind.
void PuzzleMusicalBaseClass::stopHint() {
    tween::kill(tweenID);
    for (auto& slot : listTransMusicalOperation)
        if (Outline* hint = slot ? slot->get<Outline>() : nullptr) hint->effectDistance = {0, 0};
}

// Lets the piece last pressed move, or whichever comes first while none is current, as after
// RightKeyHandle has reset curKey.
bool PuzzleMusicalBaseClass::canDrag(DropDrag& piece) { return curKey.get() == &piece.node() || !curKey; }

void PuzzleMusicalBaseClass::lifted(DropDrag& piece) {
    // A drag can begin without its press having come through the listener. The comparison keeps an
    // ordinary press from sounding its note twice.
    if (curKey.get() != &piece.node()) OnDown(piece.node());
}

void PuzzleMusicalBaseClass::moved(DropDrag& piece, glm::vec2, Node*) { onDrag(piece.node()); }

// Decides by the distance to the piece's own slot; the node under the finger is not used. Without
// a slot in reach or a tray, the verdict stays home.
DropVerdict PuzzleMusicalBaseClass::OnEndDrag(DropDrag& piece, Node*, glm::vec2) {
    stopHint();
    Node* slot = slotOf(piece.node());
    DropVerdict verdict = DropVerdict::home();
    // Distances are read as in a canvas before the app's sized camera, a hundred screen units to a world unit,
    // whatever canvas the host gives the game.
    const float apart = slot ? glm::distance(screenPointOf(*slot), screenPointOf(piece.node())) / kUnitsPerWorld : 0;
    // 80 screen units apart is 0.8 and places the piece, 150 is 1.5 and sends it back. The slot is
    // tested first because apart is 0 when there is none, which would pass.
    if (slot && assembly::placedAt(apart)) {
        verdict = DropVerdict::place(*slot, {0, 0}, {0, 0}, 0.1f);
    } else if (Node* tray = piece.homeParent()) {
        // Back to the tray, near where it was let go.
        const glm::vec2 at = DropDrag::anchoredPointIn(*tray, piece.screenPoint(), {0, 0});
        const RectTransform* rect = RectTransform::of(piece.node());
        const glm::vec2 size = rect ? rect->sizeDelta() : glm::vec2(0);
        const assembly::Scatter to = assembly::fallBack(at.x, static_cast<float>(Screen::width()), draw, size.x, size.y);
        verdict = DropVerdict::place(*tray, {to.x, to.y}, {0, 0}, kScatterSeconds);
        const glm::vec3 now = piece.node().transform().localEulerAngles();
        // Takes the same time as the slide in the verdict above, so turning and falling end
        // together.
        tween::rotate(piece.node(), {now.x, piece.node().transform().localRotation().y, to.angle}, kScatterSeconds);
    }
    onEndDrag(piece.node());
    return verdict;
}

void PuzzleMusicalBaseClass::settled(DropDrag& piece, DropEnd) {
    // The parent must be tested by itself: with neither parent nor slot, the comparison of two
    // nulls would count as placed.
    if (piece.node().parent() && slotOf(piece.node()) == piece.node().parent()) RightKeyHandle(piece.node());
}

void PuzzleMusicalBaseClass::RightKeyHandle(Node& piece) {
    // The upright turn from OnDown may still be running and would overwrite the rotation taken
    // from the slot.
    tween::kill(piece);
    if (Node* slot = piece.parent()) {
        piece.transform().setPosition(slot->transform().position());
        piece.transform().setRotation(slot->transform().rotation());
    }
    bufferRightKey.emplace_back(&piece);
    UIEventListener& listener = UIEventListener::Get(piece);
    // With the press handler gone and the drag locked, a placed piece cannot be lifted again and
    // so is not counted twice.
    listener.onDown = {};
    listener.onExit = {};
    if (DropDrag* drag = piece.get<DropDrag>()) drag->setLocked(true);
    soundOnEnter(piece);
    curKey.reset();
    // Pieces without a slot are left out, as in BundleMusicalPiecesEvent: with eight pieces, one
    // of them slotless, the seventh placing completes the instrument.
    std::size_t playable = 0;
    for (const auto& each : listTransMusicalPieces)
        if (each && slotOf(*each)) ++playable;
    // Comes last, after the loop, because the guitar's listener replaces the list that the loop
    // walks.
    if (bufferRightKey.size() == playable) onPuzzleMusicalComplete();
}

void PuzzleMusicalBaseClass::soundOnEnter(Node& node) {
    Ref<Node> each(&node);
    UIEventListener::Get(node).onEnter = bind(this, [each](Node&) {
        if (each) playPitch(pitchOf(*each));
    });
}

} // namespace pellomar
