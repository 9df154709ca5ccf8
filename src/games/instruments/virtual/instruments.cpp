/*
 * Turns finger events on a model's parts into tool-box notes or into playback of its score. SetUp
 * loads the score, adds the track, runs the family's own set-up and then binds the down, up and
 * drag handlers, which do the rest. Note instruments look a pitch up from the touched part, and
 * keyboards walk one shared beat index through the score's beats. Hold instruments stop and
 * restart the score at the time kept by a CycleTimer, which has to be advanced in onFrame for the
 * position to move.
 */
#include "games/instruments/virtual/instruments.h"

#include "game_kit/piano/piano_script.h"
#include "games/instruments/virtual/virtual_musical.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/physics/physics3d.h"
#include "platform/render/screen.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

#include <algorithm>
#include <charconv>

namespace pellomar::KBTMusical {

namespace {
constexpr int kNoteTrack = 1;
constexpr int kVelocity = 127;
constexpr int kVolume = 100;
/// The loop starts again this much before the score's end.
constexpr float kLoopLead = 0.1f;
constexpr float kHarpRelease = 0.1f;
constexpr float kValvePush = 0.02f;
/// Bows follow the finger at this share of its movement.
constexpr float kBowShare = 0.3f;
constexpr unsigned kValveLayers = 1;

// The parentheses matter: velocities(3) is 127, 127, 127, while braces would ask for a list of the
// two values themselves.
std::vector<int> velocities(std::size_t n) { return std::vector<int>(n, kVelocity); }

/// A key's pitch from its name; none (logged) for a name that is not a whole number.
std::optional<int> pitchOfName(const Node& key) {
    const std::string& name = key.name();
    int pitch = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pitch);
    // The second test refuses names that only begin with a number: "60a" parses as 60 but leaves
    // the end before the "a". An empty name fails the first test.
    if (error != std::errc() || end != name.data() + name.size()) {
        logError("琴键名不是音高: {}", name);
        return std::nullopt;
    }
    return pitch;
}

// A beat without pitches counts as a rest even when it is not marked as one.
bool isRest(const BeatRender& beat) { return beat.isEmpty != 0 || beat.pitchArr.count() == 0; }

std::vector<int> pitchesOf(const BeatRender& beat) {
    std::vector<int> out;
    for (int i = 0; i < beat.pitchArr.count(); ++i) out.push_back(beat.pitchArr[static_cast<std::size_t>(i)]);
    return out;
}

// Compares the nodes themselves, not their names.
bool holds(const std::vector<Ref<Node>>& list, const Node* part) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Node>& r) { return r.get() == part; });
}
} // namespace

// ---- What every instrument does.

void Instrument::describe(Type<Instrument>& type) {
    type.field("notesPlayed", &Instrument::notesPlayed).field("secondsHeld", &Instrument::secondsHeld);
}

// The row is dereferenced unchecked, so a new kind needs its row in the table before its class can
// be used.
const InstrumentRow& Instrument::row() const { return *instrumentRow(type_); }

// Without a live manager or a path for the kind, this leaves before anything is reset or bound.
// bound_ then stays as it was, so a later call can still complete the set-up.
void Instrument::SetUp() {
    VirtualMusical* manager = VirtualMusical::live();
    if (!manager) return;
    std::string path;
    try {
        path = VirtualMusical::GetQVTPath(VirtualMusical::dictMusicalTypeQVTFileName[type_]);
    } catch (const ScriptError& e) {
        logError("{}", e.what());
        return;
    }
    notesPlayed = 0;
    secondsHeld = 0;
    InitMIDIData(path, manager->soundPath, 0, 0, 0);
    AddTrackByMIDIToolBox({{row().bank, row().preset}});
    if (row().volumeTrack) SetTrackVolume(*row().volumeTrack, kVolume);
    familySetUp();
    if (!bound_) {
        bound_ = true;
        bindHandlers();
    }
    // Has to follow familySetUp, where the piano takes over its keys: LightNextBeat finds the keys
    // to light by searching Keys.
    if (auto* keyboard = dynamic_cast<KeyboardInstrument*>(this)) keyboard->LightNextBeat();
}

Camera* Instrument::dragCamera() const { return curCamera ? curCamera.get() : Camera::main(); }

// The tool box gets two parallel lists, one velocity for each pitch. An empty list sends nothing,
// so callers need not check.
void Instrument::playNotes(const std::vector<int>& pitches, float duration) {
    if (pitches.empty()) return;
    PlayNodeByMidiToolbox(pitches, velocities(pitches.size()), kNoteTrack, duration);
}

void Instrument::stopNotes(const std::vector<int>& pitches) {
    if (!pitches.empty()) StopNodeByMidiToolbox(pitches, velocities(pitches.size()), kNoteTrack);
}

// ---- Note instruments.

void NoteInstrument::describe(Type<NoteInstrument>& type) { type.field("rapper", &NoteInstrument::rapper); }

void NoteInstrument::bindHandlers() {
    OnOplexFingerDown.add(bind(this, &NoteInstrument::down));
    OnOplexFingerUp.add(bind(this, &NoteInstrument::up));
    OnOplexFingerDrag.add(bind(this, &NoteInstrument::drag));
}

void NoteInstrument::down(Node* part, TouchFinger&) {
    if (!part) return;
    const int pitch = notePitch(row(), part->siblingIndex());
    // The guitar remembers the string itself, because drag works its pitch out again from the
    // node. The others remember the pitch, so up can stop the note that was started even if the
    // finger lifts elsewhere.
    if (type_ == EMusicalType::Guitar) curKey = part;
    else curPitch = pitch;
    playNotes({pitch}, 1);
    ++notesPlayed;
    if (type_ == EMusicalType::Triangle && rapper) rapper->transform().setPosition(part->transform().position());
}

// The guitar stops the string the finger lifts from. The djembe, triangle and the like stop the
// pitch kept by down, but the djembe does so only when the finger lifts over a part.
void NoteInstrument::up(Node* part, TouchFinger&) {
    switch (type_) {
    case EMusicalType::Guitar:
        if (!part) return;
        curKey = part;
        stopNotes({notePitch(row(), part->siblingIndex())});
        break;
    case EMusicalType::Djembe:
        if (part && curPitch) stopNotes({*curPitch});
        break;
    default:
        if (curPitch) stopNotes({*curPitch});
        break;
    }
}

// The string stopped is the one kept in curKey by down or up, not the one the finger has reached;
// dragging starts no note.
void NoteInstrument::drag(const std::vector<Node*>& parts, const std::vector<TouchFinger*>&) {
    // The guitar's string under a finger is stopped by the next drag: a pluck, not a held note.
    if (type_ == EMusicalType::Guitar && !parts.empty() && curKey)
        stopNotes({notePitch(row(), curKey->siblingIndex())});
}

// ---- Keyboards.

void KeyboardInstrument::describe(Type<KeyboardInstrument>& type) {
    type.field("rapper", &KeyboardInstrument::rapper).method("LightNextBeat", &KeyboardInstrument::LightNextBeat);
}

void KeyboardInstrument::familySetUp() {
    // Only the keys of the beat to play glow: the glow every key got as the instrument was enabled would hide them.
    for (auto& key : Keys) SetHightLighting(key.get(), false);
    // The glow is already off, so the old list is dropped before LightNextBeat fills it for the
    // new set-up.
    listRightPitchKeys.clear();
    if (type_ != EMusicalType::Piano) return;
    if (auto* keyboard = node().getInChildren<PianoScript>(true)) {
        // InitPiano runs only while the list is empty, so enabling the piano again reuses its
        // keys.
        if (keyboard->listKeys.empty()) keyboard->InitPiano();
        Keys = keyboard->listKeys;
    }
    if (curCamera) {
        // The original angle is stored once and each set-up multiplies that. With a base of 60 and
        // a factor of 1.2 the result is 72 every time, not 72 and then 86.4.
        if (!baseFieldOfView_) baseFieldOfView_ = curCamera->fieldOfView;
        curCamera->fieldOfView = *baseFieldOfView_ * pianoFieldOfViewFactor(Screen::width(), Screen::height());
    }
}

void KeyboardInstrument::bindHandlers() {
    OnOplexFingerDown.add(bind(this, &KeyboardInstrument::down));
    OnOplexFingerUp.add(bind(this, &KeyboardInstrument::up));
    OnOplexFingerDrag.add(bind(this, &KeyboardInstrument::drag));
}

// Copies the beats afresh from the score on each call. Afterwards qvtPitchArr holds the pitches of
// the beat just lit, while curBeatRenderIndex already points past it.
void KeyboardInstrument::LightNextBeat() {
    for (auto& key : listRightPitchKeys) SetHightLighting(key.get(), false);
    listRightPitchKeys.clear();
    // A negative count becomes 0 here, since the cast to an unsigned size below would turn it into
    // a huge one.
    const int tracks = std::max(0, musicScoreRender.trackNum);
    curBeatRenderArrArr.assign(static_cast<std::size_t>(tracks), {});
    for (int t = 0; t < tracks && t < musicScoreRender.trackRenderArr.count(); ++t) {
        const auto& beats = musicScoreRender.trackRenderArr[static_cast<std::size_t>(t)].beatRenderArr;
        auto& stored = curBeatRenderArrArr[static_cast<std::size_t>(t)];
        for (int b = 0; b < beats.count(); ++b) stored.push_back(beats[static_cast<std::size_t>(b)]);
        if (stored.empty()) continue;
        // The index survives from earlier calls and may lie beyond a shorter score. The clamp
        // needs at least one beat, which the check above ensures.
        curBeatRenderIndex = std::clamp(curBeatRenderIndex, 0, static_cast<int>(stored.size()) - 1);
        qvtPitchArr = pitchesOf(stored[static_cast<std::size_t>(curBeatRenderIndex)]);
        for (int pitch : qvtPitchArr) {
            const std::string name = std::to_string(pitch);
            auto key =
                std::find_if(Keys.begin(), Keys.end(), [&](const Ref<Node>& k) { return k && k->name() == name; });
            // A pitch without a key of that name stays unlit but remains in qvtPitchArr, so it
            // still sounds with the beat.
            if (key == Keys.end()) continue;
            SetHightLighting(key->get(), true, palette::sun);
            listRightPitchKeys.push_back(*key);
        }
        // Wraps at the end: with four beats, index 3 is followed by 0 and the score begins again.
        curBeatRenderIndex = (curBeatRenderIndex + 1) % static_cast<int>(stored.size());
    }
}

void KeyboardInstrument::down(Node* part, TouchFinger& finger) {
    if (!part) return;
    curKey = part;
    ++notesPlayed;
    for (auto& beats : curBeatRenderArrArr) {
        if (beats.empty()) continue;
        const int count = static_cast<int>(beats.size());
        curBeatRenderIndex = std::clamp(curBeatRenderIndex, 0, count - 1);
        if (isRest(beats[static_cast<std::size_t>(curBeatRenderIndex)])) {
            curBeatRenderIndex = (curBeatRenderIndex + 1) % count;
        } else if (holds(listRightPitchKeys, part)) {
            // One glowing key stands for the whole beat: if 60 and 64 glow, pressing either plays
            // both.
            isRight = true;
            curDynamicArr = velocities(qvtPitchArr.size());
            playNotes(qvtPitchArr, 0);
        } else if (auto pitch = pitchOfName(*part)) {
            curPitchArr = {*pitch};
            curDynamicArr = {kVelocity};
            playNotes(curPitchArr, 0);
            isRight = false;
        }
    }
    if (type_ == EMusicalType::Xylophone) moveMallet(finger);
}

void KeyboardInstrument::up(Node*, TouchFinger&) {
    if (qvtPitchArr.empty() || curDynamicArr.empty()) return;
    stopNotes(qvtPitchArr);
    // A key played for its own pitch is let go as well, or it would ring on.
    if (!isRight) stopNotes(curPitchArr);
    // Must come after the beat's notes are stopped, because LightNextBeat overwrites qvtPitchArr
    // with the next beat. A wrong key leaves the same beat glowing.
    if (isRight) LightNextBeat();
}

void KeyboardInstrument::slideOnto(Node& part) {
    // Drag events keep coming while the finger rests on a key; without this check each would
    // strike the note again.
    if (part.name() == curTransName) return;
    auto pitch = pitchOfName(part);
    if (!pitch) return;
    // The previous pitch is stopped before curPitchArr is overwritten, as nothing else remembers
    // it.
    if (!curPitchArr.empty() && !curDynamicArr.empty()) stopNotes(curPitchArr);
    curPitchArr = {*pitch};
    curDynamicArr = {kVelocity};
    playNotes(curPitchArr, 0);
    curTransName = part.name();
}

void KeyboardInstrument::drag(const std::vector<Node*>& parts, const std::vector<TouchFinger*>& fingers) {
    if (parts.empty()) return;
    if (type_ == EMusicalType::Xylophone) {
        slideOnto(*parts.front());
        if (!fingers.empty()) moveMallet(*fingers.front());
        return;
    }
    if (parts.size() == 1) {
        slideOnto(*parts.front());
        return;
    }
    std::vector<int> chord;
    for (Node* p : parts)
        if (auto pitch = pitchOfName(*p)) chord.push_back(*pitch);
    // Plays only when the set of keys under the fingers changes, so holding a chord still does not
    // repeat it.
    if (!samePitches(chord, listPitch)) playNotes(chord, 0);
    listPitch = chord;
}

// Puts the mallet where the finger's ray meets the scene; if it meets nothing, the mallet stays
// where it is.
void KeyboardInstrument::moveMallet(const TouchFinger& finger) {
    if (!rapper) return;
    auto ray = rayThrough(finger);
    if (!ray) return;
    if (auto hit = Physics::raycast(*ray, 1e30f, Physics::kDefaultRaycastLayers))
        rapper->transform().setPosition(hit->point);
}

// ---- Hold-to-play instruments.

void HoldInstrument::describe(Type<HoldInstrument>& type) {
    type.field("value", &HoldInstrument::value).field("curBeatTime", &HoldInstrument::curBeatTime);
}

void HoldInstrument::familySetUp() {
    if (row().lightKeys)
        for (auto& key : Keys) SetHightLighting(key.get(), true, palette::sun);
    if (type_ == EMusicalType::Trumpet) {
        // Rest positions of the valves, which release uses to put a pressed one back. A null key
        // still gets an entry, so the positions keep the order of Keys.
        listCurKeyVec.clear();
        for (auto& key : Keys) listCurKeyVec.push_back(key ? key->transform().localPosition() : glm::vec3(0));
    }
    if (row().moves == MovedPart::Bow || row().moves == MovedPart::Slide) startPos = node().transform().position();
    // Clearing the timer makes the first press after enabling start the score from its beginning.
    loop_.clear();
    sounding_ = false;
    isPlay = false;
    releaseIn_ = -1;
    curBeatTime = 0;
}

void HoldInstrument::bindHandlers() {
    OnOplexFingerDown.add(bind(this, &HoldInstrument::down));
    OnOplexFingerUp.add(bind(this, &HoldInstrument::up));
    OnOplexFingerDrag.add(bind(this, &HoldInstrument::drag));
}

void HoldInstrument::down(Node* part, TouchFinger& finger) {
    // The harp sounds only when swept, so its playing starts in drag.
    if (type_ == EMusicalType::Harp) return;
    if (type_ == EMusicalType::Trumpet) pushValves(finger);
    press(part);
}

void HoldInstrument::up(Node*, TouchFinger&) {
    if (type_ == EMusicalType::Harp) {
        // The release is only scheduled here; onFrame counts it down and carries it out.
        if (isPlay) releaseIn_ = kHarpRelease;
        return;
    }
    release();
}

void HoldInstrument::drag(const std::vector<Node*>& parts, const std::vector<TouchFinger*>& fingers) {
    if (parts.empty()) return;
    if (type_ == EMusicalType::Harp) {
        // A sweep sends many drag events; only the first presses, until the delayed release resets
        // isPlay.
        if (isPlay) return;
        isPlay = true;
        if (highLightArea) SetHightLighting(highLightArea.get(), false);
        press(nullptr);
        return;
    }
    if ((row().moves == MovedPart::Bow || row().moves == MovedPart::Slide) && !fingers.empty())
        moveBowOrSlide(*parts.front(), *fingers.front());
}

void HoldInstrument::press(Node* touched) {
    // Starts the timer on the first press only; later ones resume it, so a score held for 3
    // seconds goes on from 3. A 12 second score loops after 11.9. The lower bound of 0.1 keeps a
    // missing or tiny length from giving an interval of 0, at which even a repeating timer stops.
    if (!loop_.isActive()) loop_.start(std::max(kLoopLead, musicScoreRender.totalTime - kLoopLead), true);
    if (loop_.isPaused()) loop_.resume();
    curBeatTime = loop_.elapsed();
    StopMIDI();
    switch (row().pressLight) {
    case PressLight::FirstKey:
        if (!Keys.empty()) SetHightLighting(Keys.front().get(), false);
        break;
    case PressLight::Touched: SetHightLighting(touched, false); break;
    case PressLight::None: break;
    }
    PlayMIDIAtTime(curBeatTime);
    sounding_ = true;
    ++notesPlayed;
}

// Pauses the timer instead of clearing it, which is what lets the next press go on from the same
// place.
void HoldInstrument::release() {
    if (type_ == EMusicalType::Trumpet && curKey) {
        const int i = curKey->siblingIndex();
        if (i >= 0 && i < static_cast<int>(listCurKeyVec.size()))
            curKey->transform().setLocalPosition(listCurKeyVec[static_cast<std::size_t>(i)]);
    }
    StopMIDI();
    curBeatTime = loop_.elapsed();
    if (loop_.isActive()) loop_.pause();
    sounding_ = false;
}

// The timer has already taken off the full interval, so elapsed is the overshoot: 11.95 against
// 11.9 restarts the score at 0.05, keeping sound and timer in step.
void HoldInstrument::loopEnded() {
    StopMIDI();
    curBeatTime = loop_.elapsed();
    PlayMIDIAtTime(curBeatTime);
}

void HoldInstrument::onFrame() {
    const float dt = Time::delta();
    if (sounding_) secondsHeld += dt;
    // A paused timer reports no ended cycle, so the score cannot restart itself after a release. A
    // long frame that covers several cycles restarts it once.
    if (loop_.advance(dt) > 0) loopEnded();
    // A negative value means no release is pending. With frames of 0.04 the 0.1 runs to 0.06, 0.02
    // and -0.02, so the third frame releases, and the negative remainder keeps it from happening
    // twice.
    if (releaseIn_ >= 0) {
        releaseIn_ -= dt;
        if (releaseIn_ < 0) {
            isPlay = false;
            release();
        }
    }
}

void HoldInstrument::pushValves(const TouchFinger& finger) {
    auto ray = rayThrough(finger);
    if (!ray) return;
    // Takes every hit along the ray, not just the nearest, so a highlight area in front of a valve
    // does not block it.
    for (const RaycastHit& hit : Physics::raycastAll(*ray, kRayLength, kValveLayers)) {
        Node& part = hit.node();
        if (part.name() == "HighLightArea") continue;
        part.transform().setLocalPosition(part.transform().localPosition() - glm::vec3(0, kValvePush, 0));
        curKey = &part;
    }
}

void HoldInstrument::moveBowOrSlide(Node& part, const TouchFinger& finger) {
    if (!dragCamera()) {
        logError("{}", type_ == EMusicalType::Cello ? "主相机或者当前物体相机不存在 !!!"
                                                    : "主相机或者当钱物体相机不存在 !!!");
        return;
    }
    // The finger's movement at the instrument's depth, in world units.
    glm::vec3 d = worldMove(startPos, finger);
    // A finger movement of 1 unit moves a bow by 0.3; a slide follows in full.
    if (row().moves == MovedPart::Bow) d *= kBowShare;
    Transform& t = part.transform();
    // Without limits the part moves freely and value is left alone, as there is no range to
    // measure it against.
    if (!clampInfo.isClamp) {
        t.setPosition(t.position() + d);
        return;
    }
    const DragBox box{clampInfo._minForearmPos, clampInfo._maxForearmPos};
    // The limits apply to the local position when relativity is 1 and to the world position
    // otherwise; the result must be written back in the same space.
    const glm::vec3 moved = clampInto(box, (clampInfo.relativity == 1 ? t.localPosition() : t.position()) + d);
    if (clampInfo.relativity == 1) t.setLocalPosition(moved);
    else t.setPosition(moved);
    // Uses the clamped x, so value reflects where the slide really stands, not where the finger
    // went.
    if (row().moves == MovedPart::Slide) value = slideValue(box, clampInfo.Bounds.x, moved.x);
}

// Each base is registered before the classes that name it. A new instrument needs an entry here as
// well as its class in the header.
void registerInstrumentTypes(Registry& r) {
    r.add<Musical>("Musical");
    r.add<Instrument, Musical>("Instrument");
    r.add<NoteInstrument, Instrument>("NoteInstrument");
    r.add<KeyboardInstrument, Instrument>("KeyboardInstrument");
    r.add<HoldInstrument, Instrument>("HoldInstrument");
    r.add<Guitar, NoteInstrument>("Guitar");
    r.add<Triangle, NoteInstrument>("Triangle");
    r.add<Djembe, NoteInstrument>("Djembe");
    r.add<Piano, KeyboardInstrument>("Piano");
    r.add<Xylophone, KeyboardInstrument>("Xylophone");
    r.add<Violin, HoldInstrument>("Violin");
    r.add<Cello, HoldInstrument>("Cello");
    r.add<Clarinet, HoldInstrument>("Clarinet");
    r.add<Saxophone, HoldInstrument>("Saxophone");
    r.add<Ukulele, HoldInstrument>("Ukulele");
    r.add<Harp, HoldInstrument>("Harp");
    r.add<Trumpet, HoldInstrument>("Trumpet");
    r.add<Trombone, HoldInstrument>("Trombone");
    r.add<Flute, HoldInstrument>("Flute");
}

} // namespace pellomar::KBTMusical
