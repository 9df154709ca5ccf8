/*
 * Lets a card be dragged onto a row of slots and judged when it is let go. Trigger contacts keep
 * the card's record of whether it is over the row, and of which row, up to date during the drag;
 * the release only reads that record. A right card hands itself to the row, which copies its
 * picture into a slot and hides it, and a wrong or stray card flies home. The counters and the
 * switches that gate input live in the shared ClassifyGameManager, so all cards see the same
 * state. The home position is taken on the first frame and has to be known before a card can be
 * sent back.
 */
#include "games/trains/zq_game_instrument.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_mode.h"
#include "game_kit/media/material_media.h"
#include "games/trains/classify_game_manager.h"
#include "games/trains/instrument_classify.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

namespace pellomar::trains {

namespace {
constexpr const char* kWrongSound = "mp3/Game/Classify/Wrong.mp3";
constexpr const char* kRightSound = "mp3/Game/Classify/Right.mp3";
// The same tag starts and stops the delayed end action, so both sides must use this constant.
constexpr const char* kTrainMoveEnd = "TRAINMOVEENDTIMERFLAG";
constexpr float kPressedScale = 1.1f;
constexpr float kScaleSeconds = 0.5f;
constexpr float kHomeSeconds = 1;
constexpr float kOutlinePulseSeconds = 1;
constexpr float kBoardedEndSeconds = 3;
const Color kBelongs = palette::grass;
const Color kDistractor = palette::coral;

ClassifyGameManager& shared() { return ClassifyGameManager::Instance(); }
} // namespace

// ---- The card

void ZqGameInstrument::describe(Type<ZqGameInstrument>& type) {
    type.field("_sprite_v1", &ZqGameInstrument::_sprite_v1).method("ReBackOriPosition", &ZqGameInstrument::ReBackOriPosition);
}

void ZqGameInstrument::onCreated() {
    _wrongAudioPath = packagedFile(kWrongSound);
    _rightAudioPath = packagedFile(kRightSound);
    _img.reset(node().get<Image>());
    _outLine.reset(node().get<Outline>());
    if (Outline* outline = _outLine.get()) {
        // The outline starts hidden while its pulse runs on regardless; contacts only switch it on
        // and off, and the pulse touches the alpha alone.
        outline->setEnabled(false);
        // The hint breathes while it shows.
        tween::number(*this, 1, 0.5f, kOutlinePulseSeconds, bind(this, [this](float alpha) {
            if (Outline* o = _outLine.get()) {
                o->effectColor = o->effectColor.withAlpha(alpha);
                // The picture is asked to rebuild its vertices so that the outline's new alpha is
                // drawn.
                if (_img) _img->setVerticesDirty();
            }
        })).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    }
}

void ZqGameInstrument::onFirstFrame() {
    _rectTransform = RectTransform::of(node());
    // Home is a position relative to the parent and is taken once, so later moves of the card
    // cannot shift it.
    if (!_hasOriPos) {
        _oriPos = node().transform().localPosition();
        _hasOriPos = true;
    }
}

void ZqGameInstrument::SetInstrument(const ZqGameInstrumentData& data) {
    _instrumentData = data;
    _isCorrect = data.isCorrect;
    _imgUrl = data.imgUrl;
    _audioUrl = data.audioUrl;
    if (Outline* outline = _outLine.get()) outline->effectColor = (_isCorrect ? kBelongs : kDistractor).withAlpha(1);
    if (!_img) return;
    if (_imgUrl.empty()) {
        if (_sprite_v1) _img->setSprite(_sprite_v1);
        return;
    }
    // The callback gets its own copies because the picture may arrive later, when the image may be
    // gone; hence the check on target. If loading fails, the template's picture is used, and
    // without one the image keeps what it shows.
    Ref<Image> target = _img;
    std::shared_ptr<Sprite> fallback = _sprite_v1;
    MaterialMedia::picture(MaterialMedia::source(_imgUrl), bind(this, [target, fallback](std::shared_ptr<Sprite> p) {
                               if (!target) return;
                               if (p) target->setSprite(std::move(p));
                               else if (fallback) target->setSprite(fallback);
                           }));
}

void ZqGameInstrument::setTrainLights(bool on) {
    if (InstrumentClassify* game = node().getInParent<InstrumentClassify>()) game->SetTriggerStatus(on);
}

void ZqGameInstrument::showOutline(bool on) {
    if (Outline* outline = _outLine.get()) outline->setEnabled(on && !challengeRunning);
}

void ZqGameInstrument::scaleTo(float to) {
    tween::scale(node(), to, kScaleSeconds).ease(Ease::OutQuart);
}

void ZqGameInstrument::onTriggerEnter2D(Collider2D& other) {
    // Contacts with colliders of another name, such as other cards, are ignored on both entry and
    // exit.
    if (other.node().name() != _trainCompartment) return;
    _isInArea = true;
    showOutline(true);
    _gmCompartment.reset(other.node().get<ZqGameCompartment>());
}

void ZqGameInstrument::onTriggerExit2D(Collider2D& other) {
    if (other.node().name() != _trainCompartment) return;
    _isInArea = false;
    showOutline(false);
    _gmCompartment.reset(nullptr);
}

void ZqGameInstrument::onPointerDown(PointerEvent&) {
    // This hook runs ahead of the gate below, so it hears presses even while no game is running.
    if (gameDown) gameDown(node());
    if (!shared().isGaming) return;
    ++shared().clickNum;
    setTrainLights(true);
    if (!_audioUrl.empty()) AudioManager::Instance()->PlayMp3(MaterialMedia::source(_audioUrl), {}, {}, 1);
    // In this mode a press still counts, lights the train and sounds, but the card does not grow.
    if (shared().isChangeGameMode) return;
    scaleTo(kPressedScale);
}

void ZqGameInstrument::onBeginDrag(PointerEvent& e) {
    if (!shared().isGaming) return;
    ++shared().dragNum;
    // A flight home may still be running; left alive, it and the drag would both write the card's
    // position.
    tween::kill(node(), false);
    node().setAsLastSibling();
    if (Canvas* canvas = node().getInParent<Canvas>()) {
        // The offset is taken from where the press began, so the card does not jump to centre on
        // the finger. With the card at x 100 and the press at 90 the offset is 10, and a finger at
        // 200 puts the card at 210.
        const glm::vec3 at = canvas->screenToWorld(e.pressPosition);
        _touchOffset = node().transform().position() - glm::vec3(at.x, at.y, node().transform().position().z);
    }
}

void ZqGameInstrument::onDrag(PointerEvent& e) {
    if (!shared().isGaming) return;
    Canvas* canvas = node().getInParent<Canvas>();
    if (!canvas) return;
    const glm::vec3 at = canvas->screenToWorld(e.position);
    _newPos = {at.x + _touchOffset.x, at.y + _touchOffset.y, node().transform().position().z};
    node().transform().setPosition(_newPos);
}

void ZqGameInstrument::onPointerUp(PointerEvent&) {
    if (!shared().isGaming) return;
    setTrainLights(false);
    // A release away from the row is no answer: it sends the card home without touching the right
    // or wrong counts.
    if (!_isInArea) {
        ReBackOriPosition();
    } else if (_isCorrect) {
        judgedAnswer(true, node().name());
        ++shared().boardedNum;
        if (ZqGameCompartment* compartment = _gmCompartment.get()) {
            if (!challengeRunning) AudioManager::Instance()->PlayOneShot(_rightAudioPath);
            compartment->PutTrainCompartment(node());
        }
        // Over the row with no compartment known the card stays where it was let go.
        gameError = false;
        errorCount = 0;
    } else {
        ++shared().wrongNum;
        judgedAnswer(false, node().name());
        if (!challengeRunning) AudioManager::Instance()->PlayOneShot(_wrongAudioPath);
        ReBackOriPosition();
        // The count rises only in a challenge, because the left side is tested first. The first
        // wrong drop sees 0 and calls the hook; the next sees 1 and does not, until a right drop
        // sets the count back to 0.
        if (challengeRunning && errorCount++ == 0) {
            gameError = true;
            if (gamePassData) gamePassData(node());
        }
    }
    scaleTo(1);
}

void ZqGameInstrument::ReBackOriPosition() {
    // The closing step writes the exact home position once the easing has finished.
    tween::localMove(node(), _oriPos, kHomeSeconds)
        .ease(Ease::OutQuart)
        .onComplete(bind(this, [this] { node().transform().setLocalPosition(_oriPos); }));
}

// ---- The compartment row

void ZqGameCompartment::describe(Type<ZqGameCompartment>& type) {
    type.field("classify", &ZqGameCompartment::classify)
        .method("IsCompartmentFull", &ZqGameCompartment::IsCompartmentFull);
}

// The capacity is the number of slots present at creation; children added later are not counted.
void ZqGameCompartment::onCreated() { _maxCapacity = static_cast<int>(node().childCount()); }

void ZqGameCompartment::onDestroyed() { stopRoutine(kTrainMoveEnd); }

// This only switches pictures off. The fill level is untouched, so a caller that wants an empty
// row must reset it as well.
void ZqGameCompartment::ClearSlots() {
    for (auto& slot : node().children())
        if (slot->childCount() > 0)
            if (Image* picture = slot->child(0).get<Image>()) picture->setEnabled(false);
}

void ZqGameCompartment::PutGameobjectInCompartment(std::shared_ptr<Sprite> sprite, int& fillLevel) {
    const int slot = compartmentSlotFor(_maxCapacity, fillLevel);
    // A slot outside the row leaves both the pictures and the fill level as they were.
    if (slot < 0 || static_cast<std::size_t>(slot) >= node().childCount()) return;
    Node& place = node().child(static_cast<std::size_t>(slot));
    if (place.childCount() > 0)
        if (Image* picture = place.child(0).get<Image>()) {
            picture->setSprite(std::move(sprite));
            picture->setEnabled(true);
        }
    ++fillLevel;
}

void ZqGameCompartment::PutTrainCompartment(Node& card, Callback<void()> endAction) {
    Image* picture = card.get<Image>();
    // The fill level goes in by reference and is already raised when it is compared below. In a
    // row of four, the fourth card brings it to 4, the train leaves and the level returns to 0.
    PutGameobjectInCompartment(picture ? picture->sharedSprite() : nullptr, _currentCapacity);
    InstrumentClassify* game = classify.get();
    // The count goes up before the game is asked, so that its answer takes this card into account.
    // When no further group is allowed, the row restarts from 0 without the full-train call.
    if (game) ++game->currentCorrectCount;
    if (game && !game->CheckAllowNextGroup()) {
        _currentCapacity = 0;
    } else if (_currentCapacity == _maxCapacity) {
        if (game) game->TrainCompartmentFull();
        _currentCapacity = 0;
    }
    card.setActive(false);
    if (endAction) {
        // A second boarding inside the wait replaces the first one's end action instead of running
        // both.
        stopRoutine(kTrainMoveEnd);
        // The action is passed as a parameter, not captured: a coroutine keeps its parameters in
        // its own frame, while captures would vanish with this temporary lambda.
        startRoutine(
            [](Callback<void()> end) -> Routine {
                co_await wait::realSeconds(kBoardedEndSeconds);
                end();
            }(std::move(endAction)),
            kTrainMoveEnd);
    }
}

} // namespace pellomar::trains
