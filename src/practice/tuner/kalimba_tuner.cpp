/*
 * Runs the kalimba tuning panel on top of TunerPanel. Readings enter through the static callback
 * and reach the panel held in instance; with no current panel they are dropped. A match is
 * answered by playMatchVoice, which speaks or moves the guide on, and by afterMatched, which may
 * offer to skip the remaining keys. The voice methods branch on guideMode and take the lesson's
 * voices from the current panel, falling back to this object only when there is none.
 */
#include "practice/tuner/kalimba_tuner.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/script/type.h"
#include "platform/video/video_player.h"
#include "practice/tuner/tuner_assets.h"
#include "practice/widgets/kalimba.h"
#include "practice/widgets/toggle_switch.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
constexpr const char* kTag = "KalimbaTuner";
constexpr PanelLook kLook{.cursorAxis = 0,
                          .deadBand = 3,
                          .tails = true,
                          .paintsNeedle = true,
                          .tuneType = TuneType::Kalimba,
                          .areaPath = "Container",
                          .logName = "Kalimba"};
} // namespace

Ref<KalimbaTuner> KalimbaTuner::instance;

KalimbaTuner::KalimbaTuner() : TunerPanel(kLook, Instrument::Kalimba) { instrumentIndex = 2; }

void KalimbaTuner::describe(Type<KalimbaTuner>& type) { type.method("playGuide", &KalimbaTuner::playGuide); }

KalimbaTuner* KalimbaTuner::Create(Node* parent) {
    auto* tuner = inactiveCopyOf<KalimbaTuner>(kTemplate, kTag, "拇指琴调音器", parent);
    // A failed copy goes back to the caller as null. The flag is one of the inputs to the skip
    // offer in afterMatched.
    if (tuner) tuner->isInBIT = true;
    return tuner;
}

void KalimbaTuner::tuneCallBack(float fre, float amp) {
    if (KalimbaTuner* tuner = instance.get()) tuner->onPitch(fre, amp);
}

void KalimbaTuner::applyLessonInstrument(const TunerLessonData& data) {
    // A lesson of any other type leaves the rules as they were.
    if (data.type == 2) setTunerRule(2, kalimbaRules17(), 17);
}

void KalimbaTuner::showTuner(Node& parent, int resourceId, const TunerLessonData& data, int showMode) {
    // Reset before the base shows the panel, so that an offer answered in an earlier showing does
    // not carry over to this one.
    skip_.reset();
    TunerPanel::showTuner(parent, resourceId, data, showMode);
}

void KalimbaTuner::updateInstrument(int instrument) {
    if (instrument < 0 || instrument >= 3 || !instrumentModelContainerObj) return;
    Node* model = loadModel(kInstruments[instrument], *instrumentModelContainerObj, true);
    // When the model cannot be loaded, kalimba keeps pointing at the earlier widget.
    if (!model) return;
    kalimba = Ref<Kalimba>(model->get<Kalimba>());
    // The rules may have been set before this model existed, so they are passed on again here; an
    // empty list is held back.
    if (kalimba && !ruleArr.empty()) kalimba->setTunerRule(ruleArr);
}

void KalimbaTuner::initInstumentModel() {
    Node* model = instrumentModelObj.get();
    Node* head = model ? model->find("Head") : nullptr;
    if (head) bindKeys(*head);
}

// The video guide blocks success outright. In the other modes a player must be playing at that
// moment, while a tuner without a player is not held back.
bool KalimbaTuner::successAllowed() const {
    if (guideMode == GUIDE_VEDIO) return false;
    return !mediaPlayer || mediaPlayer->isPlaying();
}

void KalimbaTuner::afterMatched(int) {
    const KalimbaTuner* now = instance.get();
    const std::vector<int>& flags = now ? now->practiceRuleArr1 : practiceRuleArr1;
    // The flags come from the current panel, but the strings already done come from this object's
    // own session.
    if (!skip_.shouldOffer(isInBIT, flags, session_.doneStrings())) return;
    PanelManager::Instance().ShowDialogPanel(bind(this, &KalimbaTuner::onSkipAnswer), "提示",
                                             "恭喜你已经掌握了拇指琴调音,是否跳过剩余琴键直接学习下面内容？", "确定",
                                             "取消", node().root());
}

void KalimbaTuner::onSkipAnswer(int answer) {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    // Either answer settles the offer, but only 1 ends the tuning. raiseSuccess comes last, once
    // isDoTunering has been updated.
    skip_.answered();
    if (answer != 1) return;
    if (!isInTunerScene) isDoTunering = false;
    raiseSuccess();
}

// --- Voices and the spoken guide -------------------------------------------------------------------------------

void KalimbaTuner::playMatchVoice(int index) {
    const KalimbaTuner* now = instance.get();
    const auto& voices = now ? now->tunerData.voiceArr : tunerData.voiceArr;
    switch (guideMode) {
    case GUIDE_VEDIO:
        // The lesson gives the kalimba no player: without one its video guide has nothing to show.
        if (!mediaPlayer) guideMode = GUIDE_DEFLAUT;
        else if (!isVideoGuiding) dispatchTunePath(0, tips);
        return;
    case GUIDE_AUDIO: {
        if (audioSource) audioSource->stop();
        // In the spoken guide a key has to match twice: the first match plays Confirm and sets the
        // count to 1, the second plays Correct, clears the count and moves to the next lower
        // index.
        if (currentGuideIndexOkTime <= 0) {
            currentGuideIndexOkTime = 1;
            playClip(voice(Voice::Confirm));
            return;
        }
        int next = currentGuideIndex - 1;
        const bool wrapped = next < 0;
        if (wrapped) next = instrumentIndex != 0 ? 3 : 5;
        currentGuideIndex = next;
        currentGuideIndexOkTime = 0;
        AudioClip* correct = voice(Voice::Correct);
        playClip(correct);
        // The move waits for the length of the Correct clip, so the next key is not checked while
        // it still sounds; a missing clip means no wait.
        startRoutine(nextGuideKey(correct ? correct->length() : 0, !wrapped));
        return;
    }
    default: break;
    }
    // The lesson's own voice is used once per index; later matches of the same index get the
    // packaged Ok clip.
    if (!hasLessonVoices(voices) || tunrOkStringDic.contains(index)) {
        playClip(voice(Voice::Ok));
        return;
    }
    tunrOkStringDic.insert(index);
    AudioManager::Instance()->PlayUrl(voices[2]);
}

void KalimbaTuner::calNeedPlayVoice(int, float, float curOffset) {
    if (guideMode == GUIDE_VEDIO) {
        // This reading gets no hint even when the mode falls back; the next one takes the ordinary
        // path below.
        if (!mediaPlayer) guideMode = GUIDE_DEFLAUT;
        return;
    }
    if (guideMode == GUIDE_AUDIO) {
        audioGuideHint(curOffset);
        return;
    }
    const KalimbaTuner* now = instance.get();
    // The guide type is passed as a fixed 0 here, whatever the lesson says.
    lessonVoiceHint(now ? now->tunerData : tunerData, 0, curOffset);
}

void KalimbaTuner::playGuide() {
    isAutoMode = false;
    guideMode = GUIDE_AUDIO;
    if (toggle) toggle->setTurnOn(false);
    currentGuideIndex = currentIndex = instrumentIndex == 1 ? 3 : 5;
    checkString(currentGuideIndex, true);
}

Routine KalimbaTuner::nextGuideKey(float delay, bool) {
    co_await wait::seconds(delay);
    // The index is read after the wait, so a guide restarted in the meantime decides which key is
    // checked.
    currentIndex = currentGuideIndex;
    checkString(currentGuideIndex, true);
    // The kalimba has no per-key clips: nothing is spoken after the move.
}

// Returns -1 for a missing value, which keeps it apart from a stored 0. With an entry of {300,
// 500}, tip 1 gives 500, tip -1 gives 300 and tip 2 gives -1.
int KalimbaTuner::getVideoDur(int keyIndex, int tip) const {
    if (tunerData.videoArr.empty() || keyIndex < 0 || keyIndex >= static_cast<int>(tunerData.videoArr.size()))
        return -1;
    if (keyIndex >= static_cast<int>(tunerData.durArr.size())) return -1;
    const auto& entry = tunerData.durArr[static_cast<std::size_t>(keyIndex)];
    if (tip >= static_cast<int>(entry.size())) return -1;
    return entry[static_cast<std::size_t>(std::max(tip, 0))];
}

// The same lookup as getVideoDur, but offArr has its own length check because the two tables may
// differ in size.
int KalimbaTuner::getVideoOff(int keyIndex, int tip) const {
    if (tunerData.videoArr.empty() || keyIndex < 0 || keyIndex >= static_cast<int>(tunerData.videoArr.size()))
        return -1;
    if (keyIndex >= static_cast<int>(tunerData.offArr.size())) return -1;
    const auto& entry = tunerData.offArr[static_cast<std::size_t>(keyIndex)];
    if (tip >= static_cast<int>(entry.size())) return -1;
    return entry[static_cast<std::size_t>(std::max(tip, 0))];
}

std::string KalimbaTuner::getVideoPath(int keyIndex) const {
    if (keyIndex < 0 || keyIndex >= static_cast<int>(tunerData.videoArr.size())) return "";
    return tunerData.videoArr[static_cast<std::size_t>(keyIndex)];
}

} // namespace pellomar
