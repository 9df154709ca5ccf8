/*
 * Runs the singing figures, their drifting notes and the pillar anchors, which find the nodes
 * around them by child position in the template. A tap or a drag starts a song: the face changes,
 * the clip plays and the notes appear. The frame step counts the seconds and ends the song through
 * `StopSong`, which undoes all this before it tells the game. A missing node or component is
 * skipped without a word, so reordering a template's children shows up as a part that does
 * nothing.
 */
#include "games/pitch/put_pitch_pieces.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {

// A note drifts this long, then starts again from its point.
constexpr float kDriftSeconds = 3;
// From 3 s to 3.1 s neither branch of `onFrame` runs, so the note rests at the top, 150 units up,
// before it goes back.
constexpr float kDriftRestart = 3.1f;
// Canvas units a second.
constexpr float kDriftSpeed = 50;
// A song ends this long before its clip does.
constexpr float kSongTail = 0.5f;
constexpr float kJumpHeight = 16;
constexpr float kJumpSeconds = 0.3f;

} // namespace

// ---- Note sprites.

void PutPitchGameMove::describe(Type<PutPitchGameMove>& type) {
    type.field("Point", &PutPitchGameMove::Point).method("BackOriginPos", &PutPitchGameMove::BackOriginPos);
}

void PutPitchGameMove::onCreated() {
    // The note holder is child 2 of the figure root; children 3 and 4 are where its two notes start.
    Node* holder = node().parent();
    Node* root = holder ? holder->parent() : nullptr;
    // `music2` starts at child 4, a note of any other name at child 3. A `Point` already set is
    // kept.
    const std::size_t point = node().name() == "music2" ? 4 : 3;
    if (!Point && root && root->childCount() > point) Point = Ref<Node>(&root->child(point));
}

void PutPitchGameMove::BackOriginPos() {
    time = 0;
    if (Point) node().transform().setPosition(Point->transform().position());
}

void PutPitchGameMove::onFrame() {
    time += Time::delta();
    if (time < kDriftSeconds) {
        if (RectTransform* rect = RectTransform::of(node()))
            rect->setAnchoredPosition(rect->anchoredPosition() + glm::vec2(0, kDriftSpeed * Time::delta()));
    } else if (time > kDriftRestart) {
        BackOriginPos();
    }
}

// ---- The figure.

void PutPitchPlayerCtrl::describe(Type<PutPitchPlayerCtrl>& type) {
    type.field("weight", &PutPitchPlayerCtrl::weight)
        .field("nativeSize", &PutPitchPlayerCtrl::nativeSize)
        .method("SingSong", &PutPitchPlayerCtrl::SingSong)
        .method("OnDragSingSong", &PutPitchPlayerCtrl::OnDragSingSong);
}

// The shadow's first sprite is stored before a verdict can replace it, because `showShadow` falls
// back to it.
void PutPitchPlayerCtrl::onCreated() {
    if (Node* root = node().parent(); root && root->childCount() > 0)
        if (auto* shadow = root->child(0).get<Image>()) ownShadow_ = shadow->sharedSprite();
    if (Node* notes = noteHolder()) notes->setActive(false);
}

Image* PutPitchPlayerCtrl::image() const { return node().get<Image>(); }

Node* PutPitchPlayerCtrl::noteHolder() const {
    Node* root = node().parent();
    return root && root->childCount() > 2 ? &root->child(2) : nullptr;
}

// The source is handed a raw pointer, so `clip_` must keep the clip alive while the source may
// play it.
void PutPitchPlayerCtrl::setClip(std::shared_ptr<AudioClip> clip, int position) {
    clip_ = std::move(clip);
    weight = position;
    if (auto* source = node().get<AudioSource>()) {
        source->setLoop(false);
        source->setClip(clip_.get());
    }
}

float PutPitchPlayerCtrl::clipLength() const { return clip_ ? clip_->length() : 0; }

void PutPitchPlayerCtrl::SingSong() { sing(true); }

void PutPitchPlayerCtrl::OnDragSingSong() {
    if (!isChangeBg) sing(false);
}

void PutPitchPlayerCtrl::sing(bool jump) {
    showFace(FigureFace::Singing);
    isChangeBg = true;
    time = 0;
    if (auto* source = node().get<AudioSource>(); source && clip_) {
        source->stop();
        source->play();
    }
    if (Node* notes = noteHolder()) notes->setActive(true);
    // A tap during a jump restarts the song but not the tween: `at` would be read in mid-air and
    // become the new resting place. The tween swings between `at` and 16 units above it without
    // end, until `StopSong` kills it and `onKill` puts the figure back.
    if (jump && !(jump_.valid() && jump_.isActive())) {
        if (RectTransform* rect = RectTransform::of(node())) {
            const glm::vec2 at = rect->anchoredPosition();
            jump_ = tween::anchorPos(*rect, at + glm::vec2(0, kJumpHeight), kJumpSeconds)
                        .loops(-1, LoopType::Yoyo)
                        .onKill(bind(this, [this, at] {
                            if (RectTransform* r = RectTransform::of(node())) r->setAnchoredPosition(at);
                        }));
        }
    }
}

// Stopping a quiet figure still resets it, but `was` keeps `onSongEnd` for songs that were really
// running. The callback comes last, so its listener finds `singing()` false and the notes hidden.
void PutPitchPlayerCtrl::StopSong() {
    const bool was = isChangeBg;
    isChangeBg = false;
    time = 0;
    if (auto* source = node().get<AudioSource>()) source->stop();
    if (jump_.valid()) jump_.kill();
    // A right or wrong face set during the song outlives it.
    if (face_ == FigureFace::Singing) showFace(FigureFace::Idle);
    if (Node* notes = noteHolder()) {
        for (auto& child : notes->children())
            if (auto* move = child->get<PutPitchGameMove>()) move->BackOriginPos();
        notes->setActive(false);
    }
    if (was && onSongEnd.live()) onSongEnd(*this);
}

// A 2 s clip ends its song at 1.5 s. A 0.6 s clip would leave 0.1 s and a missing clip less than
// nothing, so both get 0.2 s.
void PutPitchPlayerCtrl::onFrame() {
    if (!isChangeBg) return;
    time += Time::delta();
    // A clip shorter than its tail still sings for a moment.
    if (time >= std::max(clipLength() - kSongTail, 0.2f)) StopSong();
}

void PutPitchPlayerCtrl::showFace(FigureFace face) {
    const auto at = static_cast<std::size_t>(face);
    // With three sprites, `Wrong` (3) is out of range: sprite and `face_` both stay as they were.
    if (at >= stateBg.size()) return;
    face_ = face;
    if (Image* img = image()) {
        img->setSprite(stateBg[at]);
        if (nativeSize) img->setNativeSize();
    }
}

// A negative look, or one past the end of `baseBg`, brings back the template's own shadow.
void PutPitchPlayerCtrl::showShadow(int look) {
    Node* root = node().parent();
    Image* shadow = root && root->childCount() > 0 ? root->child(0).get<Image>() : nullptr;
    if (!shadow) return;
    const auto at = static_cast<std::size_t>(look);
    shadow->setSprite(look >= 0 && at < baseBg.size() ? baseBg[at] : ownShadow_);
}

// ---- The pillar's anchor.

void PutPitchSuitScance::describe(Type<PutPitchSuitScance>& type) {
    type.field("weight", &PutPitchSuitScance::weight)
        .field("pillar", &PutPitchSuitScance::pillar)
        .method("PlayAni", &PutPitchSuitScance::PlayAni)
        .method("EndPlayAni", &PutPitchSuitScance::EndPlayAni)
        .method("Again", &PutPitchSuitScance::Again);
}

void PutPitchSuitScance::onCreated() {
    // The anchor lies on the drop zone (child 2 of the pillar node); the pillar's picture is child 1.
    Node* zone = node().parent();
    Node* pillarNode = zone ? zone->parent() : nullptr;
    if (!pillar && pillarNode && pillarNode->childCount() > 1)
        if (auto* image = pillarNode->child(1).get<Image>()) pillar = Ref<Image>(image);
    // The normal colour is read once, before any highlight, so repeated `PlayAni` calls cannot
    // overwrite it with the highlight colour.
    if (pillar) OrageColor = pillar->color();
}

void PutPitchSuitScance::PlayAni() {
    if (pillar) pillar->setColor(TextCol);
}

void PutPitchSuitScance::EndPlayAni() {
    if (pillar) pillar->setColor(OrageColor);
}

void PutPitchSuitScance::Again() {
    EndPlayAni();
    showLook(0);
}

void PutPitchSuitScance::showLook(int look) {
    const auto at = static_cast<std::size_t>(look);
    // A look without a sprite leaves the pillar's present picture in place.
    if (pillar && look >= 0 && at < Bgcolor.size() && Bgcolor[at]) pillar->setSprite(Bgcolor[at]);
}

} // namespace pellomar
