// The bird layer's singing games: listening, the microphone meter, the pitch line that shows whether the sung note
// is high, low or in tune, and the judgement that sets a bird free; also the note names and the shot sounds.
#include "games/birds/bird_game_layer.h"
#include "game_kit/base/judged_answer.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "engines/audio/audio_process.h"
#include "games/birds/bird_touch.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "notation/birdstaff/bird_staff_rules.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/base/random.h"
#include "platform/audio/microphone.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "utils/log/log.h"

#include <cmath>

namespace pellomar {

namespace {
// Length of a freed bird's flight. Hearing is held off by isShowMatch until it ends.
constexpr float kFlight = 1;
// Red marks a note sung too high, yellow one too low and white one in tune.
const Color kHighColor{1, 0, 0, 1};
const Color kLowColor{1, 0.92156863f, 0.015686275f, 1};
const Color kInTuneColor{1, 1, 1, 1};
} // namespace

void BirdGameLayer::initAudioProcess() {
    log("initAudioProcess-----");
    AudioProcess::resetAudioSession(12);
    AudioProcess::create(32000, 2, 0);
    AudioProcess::audioInit();
    AudioProcess::start();
    AudioProcess::startTune();
    AudioProcess::enableTuneCal(1);
    AudioProcess::debugFree(1);
    // Records that this layer set the audio engine up.
    ownsEngine = true;
    log("initAudioProcess-----");
}

// Subscribes to pitch and volume readings. With no microphone it shows a notice and returns
// without subscribing, leaving micMissing set.
void BirdGameLayer::startTune() {
    log("startTune-----");
    micMissing = microphone().devices().empty();
    if (micMissing) {
        sayNoMicrophone();
        return;
    }
    listening = PitchListener::shared().subscribe(bind(this, &BirdGameLayer::tuneCallBack), {.volume = true},
                                                  bind(this, &BirdGameLayer::recordVolumeCallback));
    // tuneCallBack drops its readings until this is set.
    isDoTunering = true;
    log("startTune-----");
}

void BirdGameLayer::sayNoMicrophone() {
    PanelManager::Instance().ShowToast(1, "没有找到麦克风，小鸟听不到你的歌声", &node());
}

// Cancels the subscription and lowers the flag, so a reading that still arrives is ignored.
void BirdGameLayer::stopTune() {
    listening.cancel();
    isDoTunering = false;
}

void BirdGameLayer::recordVolumeCallback(float db) {
    maxVolume = -10;
    minVolume = -40;
    if (generation == BirdGeneration::Old) log("recordVolumeCallback:" + std::to_string(db));
    // The meter can fill either way: with fillRisesWithLevel an empty meter is 0, otherwise it is
    // 1, as ResetVoiceGame sets it.
    if (Image* mic = microphoneIma.get()) mic->setFillAmount(birdMicFill(db, looks().fillRisesWithLevel));
}

// Entry point of each pitch reading. It is cleaned and filtered, then passed to dealWithFreData,
// which moves the pitch line and judges the note.
void BirdGameLayer::tuneCallBack(float fre, float amp) {
    if (!isDoTunering) return;
    // A reading that is not finite becomes 0, so it cannot spread through the filter and the
    // comparisons.
    const float heard = std::isfinite(fre) ? fre : 0;
    const ToneData steady = filter.filterToneData(ToneDataFilter::frame(heard, amp));
    if (!(steady.fre > 0)) {
        // A note that wavers is still the one held: the readings the filter lets by go on timing it.
        const auto now = static_cast<float>(Time::unscaledNow());
        // Both holds get the raw reading, because the filtered one is not above 0 here.
        offKeyTone_.waver(heard, now);
        inTune_.waver(heard, now);
    }
    dealWithFreData(steady);
}

void BirdGameLayer::dealWithFreData(const ToneData& data) {
    if (isShowMatch) {
        // What is heard while a rescue shows never counts.
        filter.clear();
        return;
    }
    if (data.fre > 0 && isSinging()) {
        effectiveFre = data.fre;
        // Sets tipPanelX for the bird now asked for, so it has to come before the cursor is drawn.
        // effectiveFre is likewise set first, as UpdateCursor and VoicesCheck read it.
        GetCurrentBeatIndex();
        drawPointFre(data.fre);
        VoicesCheck(data.fre);
    }
}

void BirdGameLayer::initStandardFrePosition() {
    // Built from spaceHeight as it stands now, so it must be run again if the staff spacing
    // changes.
    standard = StandardPitches(spaceHeight);
    log("initStandardFrePosition");
}

void BirdGameLayer::drawPointFre(float f) {
    // A second target pitch counts only in twoBirdGame; elsewhere 0 is passed for it.
    const PitchLine line = birdPitchLine(standard, f, pitch, gameType == "twoBirdGame" ? pitch2 : 0);
    UpdateCursor(line.y, line.difference);
}

void BirdGameLayer::UpdateCursor(float posY, float frevalue) {
    const PitchVerdict verdict = birdPitchVerdict(frevalue);
    const Color color = verdict == PitchVerdict::High ? kHighColor : verdict == PitchVerdict::Low ? kLowColor : kInTuneColor;
    SetVoiceLineColor(birdPitchWord(verdict), color);
    // A note held off the one asked for is a wrong try, shown on the pitch line (a sound of the game's own would
    // reach the microphone as the child's next note); a voice sliding into the note is none, nor are two notes off
    // it with a rest or a leap between.
    const bool offKey = verdict != PitchVerdict::InTune;
    // ringingHz_ is the note that freed the last bird. A child still holding it is off the next
    // bird's note, but that is no wrong try. It is forgotten once another note is heard.
    if (ringingHz_ > 0 && !birdSameNote(effectiveFre, ringingHz_)) ringingHz_ = 0;
    if (!offKey || ringingHz_ > 0) offKeyTone_.reset();
    // An off-key reading alone does not count; the tone has to be held until hear accepts it.
    if (offKey && ringingHz_ <= 0 && offKeyTone_.hear(effectiveFre, static_cast<float>(Time::unscaledNow()))) {
        birdTriedWrong_ = true;
        // Counts each wrong try, while the flag above is per bird. Two wrong tries on one bird add
        // 2 here but later just 1 to birdsAfterWrong_.
        ++offKeyTries_;
        const bool high = verdict == PitchVerdict::High;
        judgedAnswerShown(false, "bird " + std::to_string(resuceNum + 1) + (high ? " sung high" : " sung low"),
                          high ? "the pitch line turns to the high colour, its arrow pointing down to sing lower"
                               : "the pitch line turns to the low colour, its arrow pointing up to sing higher");
    }
    if (offKey) TipAudioByFre(verdict == PitchVerdict::High);
    Image* arrow = verdict == PitchVerdict::InTune ? nullptr : pitchTipArrow.get();
    if (arrow) arrow->node().transform().setLocalEulerAngles({0, 0, verdict == PitchVerdict::High ? 0.0f : 180.0f});
    for (Graphic* g : {static_cast<Graphic*>(voiceLineImg.get()), static_cast<Graphic*>(pitchTipText.get()),
                       static_cast<Graphic*>(circleImg.get()), static_cast<Graphic*>(arrow)})
        if (g) {
            // Readings arrive many times a second, so the running fade is stopped before a new one
            // starts. Each lasts 1.2 seconds (0.3 in, 0.5 held, 0.4 out), and the marks fade away
            // once the singing stops.
            tween::kill(*g);
            Sequence seq;
            seq.append(tween::fade(*g, 1, 0.3f)).appendInterval(0.5f).append(tween::fade(*g, 0, 0.4f));
        }
    if (Node* panel = tipPanelObj.get()) GameObjectPanelExtend::setPosition(*panel, tipPanelX, 0);
    if (Node* line = voiceLine.get()) {
        GameObjectPanelExtend::setAnchorPoint(*line, {0.5f, 0});
        GameObjectPanelExtend::setPosition(*line, 30.5f, posY);
    }
}

void BirdGameLayer::TipAudioByFre(bool isHigh) {
    if (!looks().offKeyTips || gameType != "twoBirdGame") return;
    // A tip is said to its end: the pitch is reported many times a second.
    if (Time::unscaledNow() < tipUntil) return;
    const std::vector<Ref<AudioClip>>& clips = isHigh ? List_Audio_H : List_Audio_L;
    PlayTipAudio(GetRandom(clips), clips);
}

int BirdGameLayer::GetRandom(const std::vector<Ref<AudioClip>>& clips) {
    // The 0 for an empty list is harmless, as PlayTipAudio checks the index against the same list.
    if (clips.empty()) return 0;
    return Engine::current().random().range(0, static_cast<int>(clips.size()));
}

void BirdGameLayer::PlayTipAudio(int index, const std::vector<Ref<AudioClip>>& clips) {
    AudioManager::Instance()->StopMp3();
    if (index < 0 || index >= static_cast<int>(clips.size()) || !clips[static_cast<std::size_t>(index)]) return;
    AudioClip* clip = clips[static_cast<std::size_t>(index)].get();
    // Marks when the clip ends, so TipAudioByFre stays quiet until then: a clip of 2 seconds
    // started at 10 blocks tips until 12.
    tipUntil = Time::unscaledNow() + clip->length();
    AudioManager::Instance()->Play(clip);
}

// Decides whether the sung note frees the bird. It must match a target pitch and be held until
// inTune_ accepts it; a single matching reading is not enough.
void BirdGameLayer::VoicesCheck(float f) {
    if (!(effectiveFre > 0)) return;
    const auto now = static_cast<float>(Time::unscaledNow());
    if (birdRescues(f, pitch, gameType == "twoBirdGame" ? pitch2 : 0)) {
        if (!inTune_.hear(f, now)) return;
        inTune_.reset();
        // Raised before VoiceController, which lowers it again at once when no flight follows and
        // otherwise when the flight ends.
        isShowMatch = true;
        VoiceController();
    } else {
        // Every other reading is timed too, so that a change of tone starts the hold again.
        inTune_.follow(f, now);
        GetCurrentBeatIndex();
    }
}

// Places the tip over the current beat: with birdPosX 100, spaceX 50 and index 2 it stands at 200.
void BirdGameLayer::GetCurrentBeatIndex() { tipPanelX = birdPosX + spaceX * static_cast<float>(curTipPanelPosIndex); }

void BirdGameLayer::SetVoiceLineColor(const std::string& pitchName, Color color) {
    if (pitchTipText) pitchTipText->setText(pitchName);
    for (Graphic* g : {static_cast<Graphic*>(circleImg.get()), static_cast<Graphic*>(voiceLineImg.get())})
        if (g) g->setColor(color);
}

// Frees the current bird: finds it, books the rescue, starts the flight and leaves the end-of-turn
// check to UpdateData.
void BirdGameLayer::VoiceController() {
    Node* bird = nullptr;
    if (isSinging()) {
        isTwoVoice = false;
        if (twoBirdbeatContentNode)
            for (std::size_t i = 0; i < twoBirdbeatContentNode->childCount() && !bird; ++i) {
                Node& c = twoBirdbeatContentNode->child(i);
                // Matched by the number in the name and not by child position, since freed birds
                // leave this node and the rest move up.
                if (birdstaff::birdIndexOfRootName(c.name()) == preTwoBirdGameBeatIndex) bird = &c;
            }
        ++preTwoBirdGameBeatIndex;
    } else {
        bird = curBeatObj.get();
    }
    if (!bird) {
        // No bird to set free: the game must go on hearing.
        isShowMatch = false;
        return;
    }
    curBeatObj.reset(bird);
    // A beat with no children has no bird to free. It is skipped with no flight and no credit, and
    // only the positions move on.
    if (bird->childCount() == 0) {
        ++curTipPanelPosIndex;
        GameObjectPanelExtend::removeFromParent(*bird);
        UpdateData();
        isShowMatch = false;
        return;
    }
    if (birdIndex >= 0 && birdIndex < static_cast<int>(liveGameData.userOptions.size()))
        liveGameData.userOptions[static_cast<std::size_t>(birdIndex)] = std::to_string(curTime - temporaryTime);
    temporaryTime = curTime;
    ++birdIndex;
    ++curTipPanelPosIndex;
    // Has to run before the flight starts, because the ledger lines are found by the bird's own
    // position.
    hideLedgersUnder(*bird);
    if (Node* sky = curBeatContentNote.get()) bird->setParent(sky, true);
    Ref<Node> flying(bird);
    // UpdateData waits for the landing, so the next group or the end of the turn does not cut the
    // flight short. By then resuceNum already includes this bird.
    tween::localMove(*bird, birdFlyPos, kFlight).onComplete(bind(this, [this, flying] {
        if (flying) GameObjectPanelExtend::removeFromParent(*flying);
        isShowMatch = false;
        UpdateData();
    }));
    AudioManager::Instance()->PlayOneShot(packagedFile(looks().birdSound));
    judgedAnswer(true, "bird " + std::to_string(resuceNum + 1));
    // Booked before the flag is cleared for the next bird; creditedBirds later takes these birds
    // off the share.
    if (birdTriedWrong_) ++birdsAfterWrong_;
    birdTriedWrong_ = false;
    offKeyTone_.reset();
    // Keeps the note that freed this bird, so that its tail is not judged against the next one.
    ringingHz_ = effectiveFre;
    ShowFlyEffect(*bird, 0);
    ShowFlyEffect(*bird, 1);
    ++resuceNum;
    showTurnTexts();
    ++statics().correctNum;
    // Finishes any running animation on this image before the fade-out below starts.
    if (birdTipIma2) tween::complete(*birdTipIma2);
    for (Graphic* g : {static_cast<Graphic*>(birdTipIma1.get()), static_cast<Graphic*>(birdTipIma2.get()),
                       static_cast<Graphic*>(textTip.get())})
        if (g) tween::fade(*g, 0, 0.1f);
}

void BirdGameLayer::hideLedgersUnder(const Node& bird) {
    Node* ledgers = adStringContentNode.get();
    if (!ledgers) return;
    // A bird's ledger lines are laid out at the bird's own place on the staff.
    constexpr float kSamePlace = 2;
    const float x = bird.transform().position().x;
    for (std::size_t i = 0; i < ledgers->childCount(); ++i) {
        Node& lines = ledgers->child(i);
        if (std::fabs(lines.transform().position().x - x) < kSamePlace) lines.setActive(false);
    }
}

void BirdGameLayer::ShowFlyEffect(Node& curBeat, int index) {
    Node* icon = curBeat.find("imageNode/imageNode" + std::to_string(index));
    if (!icon) return;
    if (spriteSet) GameObjectPanelExtend::setSprite(*icon, spriteSet->flyIcon, false);
    icon->setActive(true);
}

// Returns a singing turn to its first bird with nothing heard yet. Clearing isShowMatch lets
// readings count again, even if the last turn ended during a rescue.
void BirdGameLayer::ResetVoiceGame() {
    isEmpty = true;
    isTwoVoice = true;
    isShowMatch = false;
    frameNum = 1;
    preTwoBirdGameBeatIndex = curTipPanelPosIndex = 0;
    effectiveFre = 0;
    showTurnTexts();
    if (TouchBird* t = touchBird.get()) t->setEnabled(false);
    if (Image* mic = microphoneIma.get()) mic->setFillAmount(looks().fillRisesWithLevel ? 0 : 1);
}

// Names the first note of a beat. An index out of range or a beat without notes gives an empty
// name.
std::string BirdGameLayer::GetNoteName(int beatIndex) const {
    const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
    if (beatIndex < 0 || beatIndex >= beats.count()) return "";
    const BeatRender& b = beats[static_cast<std::size_t>(beatIndex)];
    if (b.noteRenderArr.empty()) return "";
    const NoteRender& n = b.noteRenderArr[0];
    return birdNoteName(n.numbered1, n.octave1, looks().topDigit);
}

// Rebuilds the table of shot sounds for the current exercise. The newer experience game takes its
// own list of paths, and the others use packaged files chosen by pitch.
void BirdGameLayer::GetVoice() {
    BGTouch* t = bGTouch.get();
    if (!t) return;
    t->voiceDic.clear();
    if (generation == BirdGeneration::New && isExperienceGame) {
        // Keys start at 1 here: the first path gets key 1, and an empty path leaves its key out.
        for (std::size_t k = 0; k < musicPathList.size(); ++k)
            if (!musicPathList[k].empty()) t->voiceDic[static_cast<int>(k) + 1] = musicPathList[k];
        return;
    }
    // qvtPathIndex already stands one past the exercise being played. An exercise without a voice
    // type uses type 1.
    const int at = qvtPathIndex - 1;
    const int type = at >= 0 && at < static_cast<int>(voiceTypeList.size()) ? voiceTypeList[static_cast<std::size_t>(at)] : 1;
    const std::string folder = birdVoiceFolder(type, looks());
    const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
    for (int i = 0; i < beats.count(); ++i) {
        const BeatRender& b = beats[static_cast<std::size_t>(i)];
        // Rests and beats without a pitch get no sound.
        if (b.isEmpty == 1 || b.pitchArr.empty()) continue;
        const int key = b.pitchArr[0];
        // A pitch that comes back keeps its first entry. Pitch 60 leads to the file voice60.mp3 in
        // the chosen folder.
        if (!t->voiceDic.count(key))
            t->voiceDic[key] = packagedFile("mp3/" + folder + "/voice" + std::to_string(key) + ".mp3");
    }
}

} // namespace pellomar
