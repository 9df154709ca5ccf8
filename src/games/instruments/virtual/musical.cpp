/*
 * Gives an on-screen instrument its score sound, its touch events and its outlines. Loading
 * renders the score twice, once for the MIDI player and once for the instrument itself, and the
 * playback calls then pass straight to the player or the tool box. Enabling subscribes to the
 * touch input; from then on fingers become rays from the camera, rays become parts, and listeners
 * get the parts through four events. Outlines need a camera, because the effect that draws them
 * sits on the camera's node. Disabling undoes the subscription, frees the MIDI side and clears the
 * outlines.
 */
#include "games/instruments/virtual/musical.h"

#include "engines/midi/midi_player.h"
#include "engines/midi/midi_toolbox.h"
#include "engines/score/qvt_parse.h"
#include "games/instruments/virtual/virtual_musical.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/physics/physics3d.h"
#include "platform/render/outline.h"
#include "platform/render/screen.h"
#include "platform/render/world_view.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <algorithm>

namespace pellomar {

Value Codec<KBTMusical::TranslateClamp>::to(const KBTMusical::TranslateClamp& c) {
    return Value(ValueEntries{{"isClamp", Value(c.isClamp)},
                              {"relativity", Value(static_cast<std::int64_t>(c.relativity))},
                              {"Bounds", Codec<glm::vec3>::to(c.Bounds)},
                              {"BoundsOffset", Codec<glm::vec3>::to(c.BoundsOffset)}});
}

// An absent entry keeps the struct's own default, so partial data is accepted. The two corner
// fields are not stored by either direction; onEnabled derives them from `Bounds` and
// `BoundsOffset`.
KBTMusical::TranslateClamp Codec<KBTMusical::TranslateClamp>::from(const Value& v) {
    KBTMusical::TranslateClamp c;
    if (v.isNil()) return c;
    if (!v["isClamp"].isNil()) c.isClamp = v["isClamp"].asBool();
    if (!v["relativity"].isNil()) c.relativity = static_cast<int>(v["relativity"].asInt());
    if (!v["Bounds"].isNil()) c.Bounds = Codec<glm::vec3>::from(v["Bounds"]);
    if (!v["BoundsOffset"].isNil()) c.BoundsOffset = Codec<glm::vec3>::from(v["BoundsOffset"]);
    return c;
}

namespace KBTMusical {

namespace {

// Copies the list first, so the caller's const vector is left as it was.
Array<int> arrayOf(const std::vector<int>& v) { return Array<int>(std::vector<int>(v)); }

/// The first rendering, for the MIDI player: a layout the player's time base needs nothing more of.
RenderInfor playerLayout() {
    RenderInfor r;
    r.spaceHeight = 50;
    // The cast comes before the division, so the width keeps its fraction: a screen 1100 wide
    // gives 50, one 1111 wide gives 50.5.
    r.baseNoteWidth = static_cast<float>(Screen::width()) / 22;
    return r;
}

/// The instrument's own rendering at the design size, which the keyboards follow beat by beat.
RenderInfor ownLayout() {
    RenderInfor r;
    r.viewHeight = 750;
    r.viewWidth = 1334;
    r.spaceHeight = 30;
    r.baseNoteWidth = 60.090088f;
    return r;
}
} // namespace

void Musical::describe(Type<Musical>& type) {
    type.field("layerMask", &Musical::layerMask)
        .field("Keys", &Musical::Keys)
        .field("clampInfo", &Musical::clampInfo)
        .field("highLightArea", &Musical::highLightArea)
        .field("curCamera", &Musical::curCamera)
        .method("PlayMIDI", &Musical::PlayMIDI)
        .method("StopMIDI", &Musical::StopMIDI)
        .method("FreeMIDI", &Musical::FreeMIDI)
        .method("ClearHighlight", &Musical::ClearHighlight);
}

// ---- Score sound.

void Musical::InitMIDIData(const std::string& qvtPath, const std::string& soundPath, int headNum, int bank,
                           int presetId) {
    curQvtPath = qvtPath;
    QvtConfig config(headNum);
    // The order matters: a new render is opened, the score is parsed into it, and the first
    // rendering is made before its pointer is fetched for the MIDI player.
    QVTParse::newQvtRender();
    QVTParse::parse(qvtPath, &config);
    QVTParse::render(playerLayout(), Array<int>(), Array<int>(), -1, 1);
    musicScoreRenderPtr = QVTParse::currentMSRenderPtr();
    // Without a sound file neither the player nor the tool box is created here and `curSoundPath`
    // keeps its former value, but the score is still rendered below.
    if (!soundPath.empty() && fileExists(soundPath)) {
        MidiPlayer::createWithMSRender(musicScoreRenderPtr, soundPath);
        MidiToolbox::create(soundPath, bank, presetId);
        curSoundPath = soundPath;
    }
    // Must precede TurnOffMetronome, which takes the metronome's index from this render's
    // `trackNum`.
    musicScoreRender = QVTParse::render(ownLayout(), Array<int>({0}), Array<int>(), -1, 1);
    TurnOffMetronome();
}

void Musical::PlayMIDI() { MidiPlayer::start(); }
void Musical::StopMIDI() { MidiPlayer::stop(); }

// Score tracks are 0 to `trackNum` - 1 and the metronome sits right after them. With two tracks
// this loop turns on 0 and 1, while the metronome is index 2 and keeps its state.
void Musical::TurnOnAllTrack() {
    for (int i = 0; i < musicScoreRender.trackNum; ++i) TurnOnTrack(i);
}

void Musical::SetTrackVolume(int trackIndex, int volume) { MidiPlayer::midi_changeTrackVolume(trackIndex, volume); }
void Musical::TurnOnMetronome() { TurnOnTrack(musicScoreRender.trackNum); }

void Musical::TurnOffAllTrack() {
    for (int i = 0; i < musicScoreRender.trackNum; ++i) TurnOffTrack(i);
}

void Musical::TurnOffMetronome() { TurnOffTrack(musicScoreRender.trackNum); }
void Musical::PlayMIDIAtTime(float sec) { MidiPlayer::startAtTime(sec); }
void Musical::SetMidiSpeed(float speed) { MidiPlayer::setSpeed(speed); }
void Musical::TurnOnTrack(int trackIndex) { MidiPlayer::turnOnTrack(trackIndex, -1); }
void Musical::TurnOffTrack(int trackIndex) { MidiPlayer::turnOffTrack(trackIndex, -1); }
void Musical::RemoveTrackByMIDIToolBox(int index) { MidiToolbox::midiToolbox_removeTrack(index); }

// The pairs hold the bank first, but the tool box takes the preset first, hence the swapped
// arguments. A pair listed twice adds two tracks.
void Musical::AddTrackByMIDIToolBox(const std::vector<std::pair<int, int>>& bankPresets) {
    for (const auto& [bank, preset] : bankPresets) {
        logInfo("添加MIDITOOLBOX轨道{}   {}", bank, preset);
        MidiToolbox::addTrack(preset, bank);
    }
}

void Musical::StopNodeByMidiToolbox(const std::vector<int>& pitchArr, const std::vector<int>& dynamicArr,
                                    int trackIndex) {
    MidiToolbox::midiToolbox_stopNode(arrayOf(pitchArr), arrayOf(dynamicArr), trackIndex);
}

void Musical::PlayNodeByMidiToolbox(const std::vector<int>& pitchArr, const std::vector<int>& dynamicArr,
                                    int trackIndex, float duration) {
    MidiToolbox::midiToolbox_playNode(arrayOf(pitchArr), arrayOf(dynamicArr), trackIndex, duration);
}

// Reached from both onDisabled and onDestroyed. The raw pointer belongs to the score engine, so it
// is dropped once that engine has been freed; the `musicScoreRender` value stays, with its last
// track count.
void Musical::FreeMIDI() {
    QVTParse::qvt_free();
    MidiPlayer::free();
    MidiToolbox::midiToolbox_free();
    musicScoreRenderPtr = nullptr;
}

float Musical::GetCurMIDITimeByQVT() { return MidiPlayer::curTime(); }

// ---- Touch routing.

std::optional<Ray> Musical::rayThrough(const TouchFinger& finger) const {
    // Without a camera there is no ray, so partUnder finds no part and the touch counts as missing
    // the model.
    if (!curCamera) return std::nullopt;
    if (WorldView* view = WorldView::of(*curCamera)) return view->rayAt(finger.screenPosition);
    return curCamera->screenPointToRay(finger.screenPosition);
}

Node* Musical::partUnder(const TouchFinger& finger, unsigned layers, float maxDistance) const {
    auto ray = rayThrough(finger);
    if (!ray) return nullptr;
    auto hit = Physics::raycast(*ray, maxDistance, layers);
    return hit ? &hit->node() : nullptr;
}

// Without a view, the anchor is projected to the screen, shifted by the finger's delta at the same
// depth and projected back. For an anchor at screen (400, 300) and a delta of (10, 0), the result
// is the world point under (410, 300) minus the one under (400, 300). No camera gives no movement.
glm::vec3 Musical::worldMove(glm::vec3 anchor, const TouchFinger& finger) const {
    if (!curCamera) return glm::vec3(0);
    if (WorldView* view = WorldView::of(*curCamera)) return view->worldDelta(anchor, finger.screenDelta());
    const glm::vec3 at = curCamera->worldToScreenPoint(anchor);
    return curCamera->screenToWorldPoint({glm::vec2(at) + finger.screenDelta(), at.z}) -
           curCamera->screenToWorldPoint(at);
}

// A press that misses the model raises no event. The first press that hits any part also ends the
// hint outline on the highlight area, after the listeners have run.
void Musical::OnFingerDown(TouchFinger& finger) {
    Node* part = partUnder(finger, layerMask);
    if (!part) return;
    OnOplexFingerDown(part, finger);
    if (highLightArea) SetHightLighting(highLightArea.get(), false);
}

// Unlike a press or a tap, a release is reported even when no part lies under the finger, so
// listeners must accept a null part.
void Musical::OnFingerUp(TouchFinger& finger) { OnOplexFingerUp(partUnder(finger, layerMask), finger); }

void Musical::OnFingerTap(TouchFinger& finger) {
    if (Node* part = partUnder(finger, layerMask)) OnOplexFingetTap(part, finger);
}

// The event fires even when no finger is on a part. The two lists cannot be paired by index: three
// fingers, two on part A and one on B, give parts [A, B] beside three fingers.
void Musical::OnGesture(const std::vector<TouchFinger*>& fingers) {
    std::vector<Node*> parts;
    for (TouchFinger* f : fingers)
        if (Node* part = partUnder(*f, layerMask); part && std::find(parts.begin(), parts.end(), part) == parts.end())
            parts.push_back(part);
    OnOplexFingerDrag(parts, fingers);
}

// The callbacks are bound afresh on each call, so removal has to match them by object and method;
// no handle from the earlier subscription is kept.
void Musical::subscribe(bool on) {
    auto gesture = bind(this, &Musical::OnGesture);
    auto down = bind(this, &Musical::OnFingerDown);
    auto up = bind(this, &Musical::OnFingerUp);
    auto tap = bind(this, &Musical::OnFingerTap);
    if (on) {
        TouchInput::onGesture.add(gesture);
        TouchInput::onFingerDown.add(down);
        TouchInput::onFingerUp.add(up);
        TouchInput::onFingerTap.add(tap);
    } else {
        TouchInput::onGesture.remove(gesture);
        TouchInput::onFingerDown.remove(down);
        TouchInput::onFingerUp.remove(up);
        TouchInput::onFingerTap.remove(tap);
    }
}

// ---- Highlight.

void Musical::SetHightLighting(Node* part, bool isOn, std::optional<Color> color, float time) {
    if (!part) return;
    if (!isOn) {
        auto* marker = part->get<OutlineMarker>();
        // A part that was never lit has no marker, so there is nothing to switch off.
        if (!marker) return;
        marker->setEnabled(false);
        // A part not yet active hears no disabling: it leaves the effect here.
        if (curCamera)
            if (auto* effect = curCamera->node().get<OutlineEffect>()) effect->RemoveOutline(*marker);
        return;
    }
    if (!curCamera) return;
    Node& eye = curCamera->node();
    auto* effect = eye.get<OutlineEffect>();
    // The effect is added to the camera on first use and shared by the parts lit after that.
    if (!effect) effect = &eye.add<OutlineEffect>();
    effect->setEnabled(true);
    auto* marker = part->get<OutlineMarker>();
    if (!marker) marker = &part->add<OutlineMarker>();
    // The colour belongs to the shared effect and not to the marker, so the latest call decides it
    // for the other lit parts too.
    effect->lineColor = color.value_or(Color{0, 0, 0, 0});
    marker->setEnabled(true);
    effect->AddOutline(*marker);
    if (time > 0) {
        // The part may be destroyed before the time runs out. A Ref can be tested for that when
        // the callback runs, which a raw pointer could not.
        Ref<Node> lit(part);
        after(time, bind(this, [this, lit] {
                  if (lit) SetHightLighting(lit.get(), false);
              }));
    }
}

// Only takes the markers out of the effect. They stay on their parts, still enabled, and
// SetHightLighting reuses them when a part is lit again.
void Musical::ClearHighlight() {
    if (!highLightArea || !curCamera) return;
    auto* effect = curCamera->node().get<OutlineEffect>();
    if (!effect) return;
    for (OutlineMarker* m : node().getAllInChildren<OutlineMarker>()) effect->RemoveOutline(*m);
}

// ---- Life.

void Musical::onEnabled() {
    subscribe(true);
    // A size of (2, 4, 0) centred at (1, 0, 0) gives corners (0, -2, 0) and (2, 2, 0).
    const DragBox box = dragBox(clampInfo.Bounds, clampInfo.BoundsOffset);
    clampInfo._minForearmPos = box.min;
    clampInfo._maxForearmPos = box.max;
    // Has to come before the outlines, since SetHightLighting does nothing without a camera. With
    // no live manager the camera already set on the instrument is kept.
    if (VirtualMusical* manager = VirtualMusical::live()) curCamera = manager->curCamera;
    if (highLightArea) SetHightLighting(highLightArea.get(), true, palette::sun);
    for (auto& key : Keys) SetHightLighting(key.get(), true, palette::sun);
    // Last, so a derived instrument finds the camera, the drag corners and the subscriptions in
    // place.
    SetUp();
}

// Lights the area once more after onEnabled. The marker and the effect are looked up before being
// added, so the repeat creates no second ones.
void Musical::onFirstFrame() {
    if (highLightArea) SetHightLighting(highLightArea.get(), true, palette::sun);
}

void Musical::onDisabled() {
    subscribe(false);
    FreeMIDI();
    ClearHighlight();
}

void Musical::onDestroyed() { FreeMIDI(); }

} // namespace KBTMusical
} // namespace pellomar
