/*
 * Runs a folk instrument that sounds while the child's finger is on one of its playing parts,
 * until a count-down ends the run and reports it. A touch control on the picture keeps the parts
 * inside a box and passes presses, moves and releases to the game. The game turns them into sound,
 * either from a looping audio clip or from the shared MIDI player. Set-up leaves everything
 * paused: the play call must follow before touches count, the clock runs and the music loads. One
 * flag says the game is in play and another that a finger is down; both must hold for the playhead
 * to advance.
 */
#include "games/instruments/folk/analog_instrument.h"

#include "core/timing/timer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/score/game_midi_managers.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "ui/input/listeners.h"

namespace pellomar::instruments {

namespace {
constexpr Color kHighlight{1, 0.92f, 0.016f, 1};
constexpr float kPulseAlpha = 0.3f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kGrow = 1.2f;
constexpr float kGrowSeconds = 1;
constexpr float kMessageSeconds = 3;
/// The score's layout for the MIDI player: the game draws none of it.
constexpr float kNoteWidth = 110, kSpaceHeight = 30, kViewWidth = 1334, kViewHeight = 750;
/// How long after its last move a finger still counts as dragging.
constexpr double kDragGapSeconds = 0.1;
/// The extra the host shows for a run played to its end.
constexpr int kIntegral = 3;

// Without a canvas above the node the screen point is ignored and the node's own position comes
// back, so a dragged part has no finger position to follow.
glm::vec3 worldAt(const Node& node, glm::vec2 screen) {
    if (Canvas* canvas = node.getInParent<Canvas>()) return canvas->screenToWorld(screen);
    return node.transform().position();
}
} // namespace

// ---- The touch control

void AnalogInstrumentCtrl::describe(Type<AnalogInstrumentCtrl>& type) {
    type.field("isClamp", &AnalogInstrumentCtrl::isClamp)
        .field("targetObj", &AnalogInstrumentCtrl::targetObj)
        .field("targetHighlight", &AnalogInstrumentCtrl::targetHighlight)
        .field("targetStrings", &AnalogInstrumentCtrl::targetStrings)
        .field("relativity", &AnalogInstrumentCtrl::relativity)
        .field("bounds", &AnalogInstrumentCtrl::bounds)
        .field("boundsOffset", &AnalogInstrumentCtrl::boundsOffset);
}

void AnalogInstrumentCtrl::onCreated() {
    _screenWidth = static_cast<float>(Screen::width());
    _screenHeight = static_cast<float>(Screen::height());
}

void AnalogInstrumentCtrl::onFirstFrame() {
    // The box is kept in the space the parts move in: the picture's own, or the parts' parent's.
    minForearmPos = boundsOffset - bounds / 2.0f;
    // The box is centred on the offset: a width of 200 with an offset of 10 lets x run from -90 to
    // 110.
    maxForearmPos = boundsOffset + bounds / 2.0f;
    if (targetHighlight) targetHighlight->node().setActive(false);
}

// The listeners read the game's callbacks when a touch happens, so an unset one is skipped.
// Handlers are assigned, not added to, so a new set-up can run this again.
void AnalogInstrumentCtrl::Init() {
    for (const Ref<Node>& part : targetStrings) {
        if (!part) continue;
        UIEventListener& drags = UIEventListener::Get(*part, true);
        drags.onDrag = bind(this, [this](Node& n) {
            // The part moves first, so the game hears of the drag with the part already in its new
            // place. Without clamping the part stays put, yet the drag still counts.
            if (isClamp) follow(n);
            if (onDrag) onDrag();
        });
        UIEventListener& presses = UIEventListener::Get(*part, false);
        presses.onUp = bind(this, [this](Node&) {
            if (onUp) onUp();
        });
        presses.onDown = bind(this, [this](Node&) {
            if (onDown) onDown();
        });
    }
}

void AnalogInstrumentCtrl::follow(Node& part) {
    // The box is measured either in the picture's space or in that of the part's parent. A part
    // with neither has nothing to be measured in and is left alone.
    Node* space = relativity == Relativity::self && targetObj ? targetObj.get() : part.parent();
    if (!space) return;
    const glm::vec3 finger = space->transform().inverseTransformPoint(worldAt(part, Input::mousePosition()));
    glm::vec3 at = followFinger(finger, minForearmPos, maxForearmPos, isClamp);
    // The finger has no depth of its own, so the part keeps its local z and with it its place in
    // front of or behind its neighbours.
    at.z = part.transform().localPosition().z;
    // A point found in the picture's space is not a local position for a part with another parent,
    // so it goes through world space.
    if (space == part.parent()) part.transform().setLocalPosition(at);
    else part.transform().setPosition(space->transform().transformPoint(at));
}

// ---- The game

void AnalogInstrument::describe(Type<AnalogInstrument>& type) {
    type.field("rotateDuration", &AnalogInstrument::rotateDuration);
}

AnalogInstrument* AnalogInstrument::Create() { return LittleGameAssets::instantiateGame<AnalogInstrument>(69); }

void AnalogInstrument::onCreated() {
    LittleGameBase::onCreated();
    Node& root = node();
    _audioSource = Ref<AudioSource>(root.get<AudioSource>());
    if (!_audioSource) _audioSource = Ref<AudioSource>(&root.add<AudioSource>());
    // The clip player needs looping switched on for a run; this remembered setting is what
    // `stopMusic` puts back.
    _audioIsLoop = _audioSource->loop();
    _audioClipCache.source = _audioSource;
    _canvasGroup = Ref<CanvasGroup>(root.get<CanvasGroup>());
    _transGameArea = Ref<Node>(root.find("Background/GameArea"));
    _transWidget = Ref<Node>(root.find("Background/PanelWidget"));
    _transMessage = Ref<Node>(_transWidget ? _transWidget->find("PanelMessage") : nullptr);
    _textCountDown = Ref<Text>(_transWidget ? _transWidget->find<Text>("PanelCountDown/TextCountDown") : nullptr);
    // All instruments start hidden; `InitGameScene` shows the one the data asks for.
    if (_transGameArea)
        for (const auto& child : _transGameArea->children()) child->setActive(false);
    if (_transMessage) _transMessage->setActive(false);
}

void AnalogInstrument::onDestroyed() {
    // The count-down's flag is shared by every game that lives: a game that is gone takes its timer with it.
    stopCountDown();
    LittleGameBase::onDestroyed();
}

void AnalogInstrument::InitData(const JsonNode& jsonNode) {
    log(jsonNode.dump());
    // The old count-down and music end before the new data is read, so a second hand-over cannot
    // be ended by the earlier run's clock.
    stopCountDown();
    stopMusic();
    touching_ = false;
    mp3Started_ = false;
    playing_ = false;
    _playDuration = 0;
    _playTotalTime = 0;
    playedSeconds = 0;
    _resultCall = {};
    if (_transGameArea)
        for (const auto& child : _transGameArea->children()) child->setActive(false);
    _curGameJson = GetGameData(jsonNode);
    if (!_curGameJson.hasMaterial || _curGameJson.CountDown <= 0) {
        // Nothing to play, or no time to play it in: the child leaves with the back button, and a run nobody played
        // is not reported as played.
        logError("没有素材或演奏时间，无法开始..............");
        // The clock shows zero and no timer is added, so `countDownEnded` never runs for this
        // data.
        CurCountDown(0);
        ShowMessage("这里还没有乐曲", kMessageSeconds);
        BranchPause();
        return;
    }
    if (!InitGameScene(_curGameJson)) {
        BranchPause();
        return;
    }
    // The order matters: pausing holds the clock just added and also any tween on the picture. The
    // opening turn starts afterwards, so it is not caught by that pause.
    BranchPause();
    ShowAnima(true);
}

// A reading error is logged and the game is still returned; `InitData` then judges by its material
// and its time whether it can be played.
GameJson AnalogInstrument::GetGameData(const JsonNode& jsonNode) {
    std::string error;
    GameJson game = readFolkGame(jsonNode, &error);
    if (!error.empty()) logError(error);
    return game;
}

bool AnalogInstrument::InitGameScene(GameJson& curGameJson) {
    const std::string name = std::string("Instrument_") + instrumentName(curGameJson.InstrumentType);
    Node* control = _transGameArea ? _transGameArea->find(name) : nullptr;
    AnalogInstrumentCtrl* ctrl = control ? control->get<AnalogInstrumentCtrl>() : nullptr;
    if (!ctrl) {
        // Checked before the clock starts: a run without its instrument cannot be played, so it never ends by itself.
        logError("未能识别指定类型 : " + std::string(instrumentName(curGameJson.InstrumentType)));
        ShowMessage("没有找到这件乐器", kMessageSeconds);
        instrumentCtrl = {};
        return false;
    }
    // Listed together with the timer: pausing, resuming and deleting all look here first and would
    // otherwise pass the timer by.
    _listTimerFlags.emplace_back(kCountDownFlag);
    // Shows whole seconds until the timer's first update: 60.9 is cut to 60, while the timer
    // itself runs the full 60.9.
    CurCountDown(static_cast<int>(curGameJson.CountDown));
    const float seconds = curGameJson.CountDown;
    Timer::AddTimer(seconds, kCountDownFlag, false, true)
        ->OnUpdated(bind(this, [this, seconds](float progress) { CurCountDown(secondsLeft(progress, seconds)); }))
        ->OnCompleted(bind(this, &AnalogInstrument::countDownEnded));
    instrumentCtrl = Ref<AnalogInstrumentCtrl>(ctrl);
    control->setActive(true);
    ctrl->onDown = bind(this, &AnalogInstrument::onTouchDown);
    ctrl->onDrag = bind(this, &AnalogInstrument::onTouchDrag);
    ctrl->onUp = bind(this, &AnalogInstrument::onTouchUp);
    ctrl->Init();
    return true;
}

void AnalogInstrument::ShowAnima(bool isScale) {
    AnalogInstrumentCtrl* ctrl = instrumentCtrl.get();
    if (!ctrl) return;
    Image* highlight = ctrl->targetHighlight.get();
    if (highlight) {
        // The endless pulse of an earlier run must end here. It may have stopped at any alpha from
        // 0.3 to 1, so the full colour is set again.
        tween::kill(*highlight);
        highlight->setColor(kHighlight);
        highlight->node().setActive(false);
    }
    Node* picture = ctrl->targetObj.get();
    // The playing parts come once the instrument stands still: turning with it they would sweep off the screen.
    const auto showParts = [ctrlRef = Ref<AnalogInstrumentCtrl>(ctrl)](bool on) {
        if (ctrlRef)
            for (const Ref<Node>& part : ctrlRef->targetStrings)
                if (part) part->setActive(on);
    };
    // With no picture that can turn, the parts appear at once, and the highlight stays hidden.
    if (!picture || !RectTransform::of(*picture)) {
        showParts(true);
        return;
    }
    showParts(false);
    // An earlier run may have left the picture grown to 1.2 or still growing; the tween goes first
    // so that it cannot overwrite the scale set next.
    tween::kill(*picture);
    picture->transform().setLocalScale({1, 1, 1});
    // One whole turn about z, ending where it looks as it did before: from 30 degrees it goes to
    // -330.
    const glm::vec3 turned = picture->transform().localEulerAngles() + glm::vec3(0, 0, -360);
    tween::rotate(*picture, turned, rotateDuration, true)
        .onComplete(bind(this, [isScale, showParts, picture = Ref<Node>(picture), highlightRef = Ref<Image>(highlight)] {
            showParts(true);
            if (Image* h = highlightRef.get()) {
                h->node().setActive(true);
                // The alpha goes from 1 to 0.3 in half a second and back in the next, without end,
                // until a press or a new set-up kills it.
                tween::fade(*h, kPulseAlpha, kPulseSeconds).loops(-1, LoopType::Yoyo);
            }
            if (isScale && picture) tween::scale(*picture, kGrow, kGrowSeconds);
        }));
}

void AnalogInstrument::ShowMessage(const std::string& message, float duration) {
    Node* panel = _transMessage.get();
    if (!panel) return;
    if (Text* text = panel->find<Text>("Text")) text->setText(message);
    panel->setActive(true);
    CanvasGroup* group = panel->get<CanvasGroup>();
    // The fade's end is what hides the panel, so without a group to fade the message stays up.
    if (!group) return;
    // The fade of an earlier message would keep lowering the alpha and close the panel too early
    // for this one.
    tween::kill(*group);
    group->alpha = 1;
    tween::fade(*group, 0, duration).onComplete(bind(this, [this] {
        if (_transMessage) _transMessage->setActive(false);
    }));
}

void AnalogInstrument::PlayLocalAudio(const std::string& mp3Path, bool autoPlay, Callback<void(float)> onCompele) {
    _audioClipCache.PlayLocalAudio(mp3Path, _audioSource, autoPlay,
                                   bind(this, [onCompele](bool ok, float seconds) {
                                       // The caller hears of a successful load alone, with the
                                       // clip's length; after a failure its callback does not run.
                                       if (ok && onCompele) onCompele(seconds);
                                   }));
}

void AnalogInstrument::CurCountDown(int seconds) {
    _curCountDown = seconds;
    if (_textCountDown) _textCountDown->setText(clockText(seconds));
}

// ---- Play

void AnalogInstrument::BranchPlay() {
    // A set-up that found no instrument leaves this empty, and play is then refused.
    if (!instrumentCtrl) return;
    playing_ = true;
    touchesOn(true);
    // After the count-down has ended there is nothing listed to resume.
    if (timerListed()) Timer::ResumTimer(kCountDownFlag);
    if (Node* picture = instrumentCtrl->targetObj.get()) tween::play(*picture);
    if (Image* highlight = instrumentCtrl->targetHighlight.get()) tween::play(*highlight);
    // Runs on every resume too. The playhead is not reset here, so MIDI music goes on from where
    // it stood.
    prepareMusic();
}

void AnalogInstrument::prepareMusic() {
    const std::string path = _curGameJson.QvtUrl.empty() ? std::string() : lessonPath(_curGameJson.QvtUrl);
    if (path.empty()) {
        logError("没有乐曲地址，乐器不会发声..............");
        return;
    }
    if (_curGameJson.IsMp3) {
        // A finger may stay down longer than the clip lasts; looping keeps the instrument
        // sounding.
        _audioSource->setLoop(true);
        _audioSource->playOnAwake = false;
        PlayLocalAudio(path, false, bind(this, [this](float seconds) {
                           // The load may finish while a finger is already down, and then the
                           // sound must not be cut off.
                           if (_audioSource && !touching_) _audioSource->pause();
                           _playTotalTime = seconds;
                       }));
        return;
    }
    VDMiDiManager& midi = VDMiDiManager::Instance();
    _musicScoreData = midi.GetMusicScoreRenderData(path, 0, kNoteWidth, kSpaceHeight, kViewWidth, kViewHeight, 0,
                                                    Array<int>());
    midi.InitMiDiPlayer("");
    _playTotalTime = _musicScoreData.totalTime;
    if (_playTotalTime <= 0) logError("乐谱没有音符，乐器不会发声.............." + path);
}

void AnalogInstrument::BranchPause() {
    playing_ = false;
    if (timerListed()) Timer::PauseTimer(kCountDownFlag);
    if (!_curGameJson.IsMp3) VDMiDiManager::Instance().StopMiDiPlayer();
    else if (_audioSource) _audioSource->pause();
    // A finger still down across a pause no longer counts: it must be lifted and pressed again
    // before music sounds or time is added.
    touching_ = false;
    if (instrumentCtrl) {
        // This also holds an opening turn that is still under way; the parts stay hidden until
        // `BranchPlay` lets it finish.
        if (Node* picture = instrumentCtrl->targetObj.get()) tween::pause(*picture);
        if (Image* highlight = instrumentCtrl->targetHighlight.get()) tween::pause(*highlight);
    }
    touchesOn(false);
}

// Leaves without reporting a result; `countDownEnded` reports first and then comes through here.
void AnalogInstrument::BranchBack() {
    playing_ = false;
    stopCountDown();
    stopMusic();
    touchesOn(false);
    log("释放完毕");
}

void AnalogInstrument::stopMusic() {
    if (_audioSource) {
        _audioSource->setLoop(_audioIsLoop);
        _audioSource->stop();
    }
    // Both players are stopped whatever the music's kind, so this does not depend on which data is
    // loaded.
    VDMiDiManager::Instance().StopMiDiPlayer();
    touching_ = false;
}

void AnalogInstrument::touchesOn(bool on) {
    if (_canvasGroup) _canvasGroup->blocksRaycasts = on;
}

// The list tells whether this game has a count-down of its own. The timer's flag is shared between
// games, so without this check a game with none could pause or delete another's.
bool AnalogInstrument::timerListed() const {
    return std::find(_listTimerFlags.begin(), _listTimerFlags.end(), kCountDownFlag) != _listTimerFlags.end();
}

void AnalogInstrument::stopCountDown() {
    if (!timerListed()) return;
    Timer::DelTimer(kCountDownFlag);
    std::erase(_listTimerFlags, std::string(kCountDownFlag));
}

// ---- Touches

void AnalogInstrument::onTouchDown() {
    if (!playing_) return;
    touching_ = true;
    // No move yet: with the clock at 5, the gap is 5 - (-1) = 6 seconds, well over 0.1. A press
    // that does not move sounds but leaves the playhead still.
    lastDragAt_ = -1;
    if (instrumentCtrl)
        if (Image* highlight = instrumentCtrl->targetHighlight.get()) {
            // The pulse invites the first touch; once pressed it stays away until `ShowAnima` runs
            // for a new set-up.
            tween::kill(*highlight);
            highlight->node().setActive(false);
        }
    if (_curGameJson.IsMp3) {
        if (!_audioSource) return;
        if (!_audioSource->clip() && !_curGameJson.QvtUrl.empty()) {
            // Not there yet, or it failed before: asked for again, and it sounds once it is there.
            PlayLocalAudio(lessonPath(_curGameJson.QvtUrl), false, bind(this, [this](float seconds) {
                               _playTotalTime = seconds;
                               if (touching_ && _audioSource) {
                                   _audioSource->play();
                                   mp3Started_ = true;
                               }
                           }));
            return;
        }
        // A clip that has sounded before goes on from where the last release paused it; `play` is
        // for the first press.
        if (mp3Started_) _audioSource->unPause();
        else _audioSource->play();
        mp3Started_ = true;
        return;
    }
    VDMiDiManager::Instance().PlayMidiAtTime(_playDuration);
}

void AnalogInstrument::onTouchDrag() {
    if (playing_ && touching_) lastDragAt_ = Time::now();
}

void AnalogInstrument::onFrame() {
    if (!playing_ || !touching_) return;
    const float moment = Time::delta();
    // Counts the whole time a finger is down, moving or not. A press of 4 seconds whose finger
    // moves for the first 3 adds 4 here but about 3.1 to the playhead, as the drag lasts 0.1
    // beyond its last move.
    playedSeconds += moment;
    // A finger moves the music on while it moves; a pointer is not seen moving in every frame of a drag.
    if (Time::now() - lastDragAt_ > kDragGapSeconds) return;
    // A true answer sends the MIDI player back to the beginning. The clip needs no such step
    // because its source loops by itself.
    if (advancePlayhead(_playDuration, moment, _playTotalTime) && !_curGameJson.IsMp3)
        VDMiDiManager::Instance().PlayMidiAtTime(0);
}

// The playhead is kept, so the next press takes MIDI music up at that point.
void AnalogInstrument::onTouchUp() {
    touching_ = false;
    if (_curGameJson.IsMp3) {
        if (_audioSource) _audioSource->pause();
    } else {
        VDMiDiManager::Instance().StopMiDiPlayer();
    }
}

void AnalogInstrument::countDownEnded() {
    _resultCall.status = 0;
    // The timer has completed, so its flag is just dropped; `BranchBack` then finds none listed
    // and deletes nothing under the shared flag.
    std::erase(_listTimerFlags, std::string(kCountDownFlag));
    JsonNode call = JsonNode::object();
    call.set("status", _resultCall.status);
    // The verdict rests on the instrument and the seconds a finger was down, not on how far the
    // music got.
    OnResultCallback(_resultCall.status, 0, 0, 0, 0, 0, call.dump(), "", -1, kIntegral,
                     folkVerdict(_curGameJson.InstrumentType, playedSeconds));
    BranchBack();
}

} // namespace pellomar::instruments
