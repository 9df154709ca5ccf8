/*
 * Runs the guitar and ukulele tuning panel on top of TunerPanel. Readings come through the static
 * callback to the current panel and are answered in playMatchVoice and calNeedPlayVoice, where
 * guideMode picks the video, spoken, in-class or free path. The guides walk the string index
 * downwards and do their waiting in routines, so much of the state is read again after a wait.
 * While isVideoGuiding is set, further readings start no new video step; playVideo clears it when
 * its clip is over.
 */
#include "practice/tuner/tuner_land.h"

#include "bridge/ble/ble_helper.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/audio/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "platform/video/video_player.h"
#include "practice/tuner/tuner_assets.h"
#include "practice/widgets/toggle_switch.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
constexpr const char* kTag = "TunerLand";
constexpr PanelLook kLook{.cursorAxis = 1, .deadBand = 16, .resetAudioSession = true, .logName = "TunerLand"};
const char* const kCheckedLine = "FFC400FF";
const char* const kInTuneLine = "37CD5CFF";
/// Wait before a guide clip plays, and after it, as the guide videos are cut.
constexpr float kClipLeadSeconds = 0.6f;
constexpr float kClipTailSeconds = 0.2f;

// Tips after whose clip playVideo leaves the video guide and returns the tuner to its default
// mode.
bool tipEndsGuide(TuneTipsState t) {
    const int v = static_cast<int>(t);
    return (v >= 4 && v <= 9) || v == 11 || v == 13;
}

// The string picks the row and the tip's number the column. A missing value gives 0, which
// playVideo takes as nothing to play: with the row {0, 900}, column 1 gives 900 and column 2 gives
// 0.
int entryAt(const std::vector<std::vector<int>>& table, const std::vector<std::string>& videos, int i, int tts) {
    if (tts < 0 || videos.empty() || i < 0 || i >= static_cast<int>(table.size())) return 0;
    const auto& entry = table[static_cast<std::size_t>(i)];
    if (entry.empty() || tts >= static_cast<int>(entry.size())) return 0;
    return entry[static_cast<std::size_t>(tts)];
}
} // namespace

Ref<TunerLand> TunerLand::instance;

// Index 2 goes with the ukulele rules throughout this class; 0 goes with the guitar's.
TunerLand::TunerLand() : TunerPanel(kLook, Instrument::Ukulele) { instrumentIndex = 2; }

void TunerLand::describe(Type<TunerLand>& type) {
    type.field("guitarAcList", &TunerLand::guitarAcList)
        .field("ukuleleAcList", &TunerLand::ukuleleAcList)
        .method("playGuide", &TunerLand::playGuide)
        .method("setInstument", &TunerLand::setInstument);
}

TunerLand* TunerLand::Create(Node* parent) { return inactiveCopyOf<TunerLand>(kTemplate, kTag, "调音器", parent); }

void TunerLand::tuneCallBack(float fre, float amp) {
    // A reading that arrives while there is no current panel is dropped.
    if (TunerLand* tuner = instance.get()) tuner->onPitch(fre, amp);
}

void TunerLand::onCreated() {
    // Set ahead of the base's own set-up, so that whatever reads the width there gets this panel's
    // value.
    cursorBgWidth = kSceneCursorWidth;
    TunerPanel::onCreated();
    heightCursorSprite = Ref<Sprite>(loadTunerSprite("Textures/height"));
    lowCursorSprite = Ref<Sprite>(loadTunerSprite("Textures/low"));
    rightCursorSprite = Ref<Sprite>(loadTunerSprite("Organization/Tool/Tuner/cursor"));
    errorChickSprite = Ref<Sprite>(loadTunerSprite("Organization/Tool/Tuner/error_chick_cursor"));
    rightChickSprite = Ref<Sprite>(loadTunerSprite("Organization/Tool/Tuner/right_chick_cursor"));
    restCursorSprite = Ref<Sprite>(loadTunerSprite("art/needle_rest"));
    // A template may lack the needle or its tick; the references then stay empty and the picture
    // methods pass over them.
    if (cursorObj) {
        cursorImg = Ref<Image>(cursorObj->get<Image>());
        if (Node* tick = cursorObj->find("Image")) cursorChickImg = Ref<Image>(tick->get<Image>());
    }
    passButton = Ref<Node>(node().find("PassButton"));
    if (passButton) passButton->setActive(false);
}

// Here 1 means ukulele and everything else guitar, whereas applyLessonInstrument takes 0 as guitar
// and everything else as ukulele. The numbers of the two are not interchangeable.
void TunerLand::setInstument(int index) {
    if (index == 1) setTunerRule(2, ukuleleRules(), 4);
    else setTunerRule(0, guitarRules(), 6);
}

void TunerLand::initDeflautModel() { setTunerRule(2, ukuleleRules(), 4); }

void TunerLand::applyLessonInstrument(const TunerLessonData& data) {
    if (data.type == 0) setTunerRule(0, guitarRules(), 6);
    else setTunerRule(2, ukuleleRules(), 4);
}

void TunerLand::updateInstrument(int instrument) {
    if (instrument < 0 || instrument >= 3 || !instrumentModelContainerObj) return;
    loadModel(kInstruments[instrument], *instrumentModelContainerObj, false);
}

void TunerLand::initInstumentModel() {
    Node* model = instrumentModelObj.get();
    // With no model loaded, one already placed in the container under this name is used.
    if (!model && instrumentModelContainerObj) model = instrumentModelContainerObj->find("instrumentModel");
    Node* head = model ? model->find("Head") : nullptr;
    if (!model || !head) return;
    bindKeys(*model);
    stringLineObjs.clear();
    for (int i = 0; i < keyCount(); ++i) {
        Node* line = head->find("String" + std::to_string(i + 1));
        // A line that is not found still takes its place as an empty reference, so that the
        // position in the list stays the string index: "String1" is index 0.
        stringLineObjs.emplace_back(line);
        if (line) line->setActive(false);
    }
}

void TunerLand::onStringChecked(int index, bool bCheck) {
    // The index must not be negative, as only the upper end is tested. It can be too high when the
    // model has fewer lines than the rule has strings.
    if (index >= static_cast<int>(stringLineObjs.size())) return;
    Node* line = stringLineObjs[static_cast<std::size_t>(index)].get();
    if (line) {
        line->setActive(bCheck);
        // Remembered for onMatchShown, which later recolours this line. Setting the checked colour
        // here also undoes the in-tune colour left by an earlier match.
        curStringObj = Ref<Node>(line);
        if (isInTunerScene)
            if (Graphic* g = line->get<Graphic>()) g->setColor(tunerColour(kCheckedLine));
    }
    if (!bCheck) return;
    // Checking one string hides all the other lines, so at most one stays lit even if the previous
    // string was never unchecked.
    for (std::size_t i = 0; i < stringLineObjs.size(); ++i)
        if (static_cast<int>(i) != index && stringLineObjs[i]) stringLineObjs[i]->setActive(false);
}

namespace {
void showSprite(const Ref<Image>& image, const Ref<Sprite>& sprite) {
    // The shared pointer is built on an empty owner, so the image holds the sprite without keeping
    // it alive. The sprite has to outlast its use, which is why the panel keeps its sprites in
    // fields.
    if (image && sprite) image->setSprite(std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), sprite.get()));
}
} // namespace

void TunerLand::onCursorMoved(float, float curOff) {
    // A negative offset shows the low picture; zero counts with the high side.
    showSprite(cursorImg, curOff < 0 ? lowCursorSprite : heightCursorSprite);
    showSprite(cursorChickImg, errorChickSprite);
    if (cursorChickImg) cursorChickImg->node().setActive(true);
}

void TunerLand::onMatchAnimated() {
    showSprite(cursorImg, rightCursorSprite);
    showSprite(cursorChickImg, rightChickSprite);
    // The match flag is drawn over the needle and is the tick then: the needle's own would peek out beside it.
    if (cursorChickImg) cursorChickImg->node().setActive(!matchFlgObj);
}

void TunerLand::onCursorReset() {
    // At rest the needle says nothing yet: plain, without a tick.
    showSprite(cursorImg, restCursorSprite);
    if (cursorChickImg) cursorChickImg->node().setActive(false);
}

void TunerLand::onMatchShown(int) {
    // curStringObj is the line last passed to onStringChecked, so the colour goes to that string
    // whatever index is given.
    if (!isInTunerScene || !curStringObj) return;
    if (Graphic* g = curStringObj->get<Graphic>()) g->setColor(tunerColour(kInTuneLine));
}

void TunerLand::afterListeningOn() {
    // The in-class guide says its first string from here: playInClassAudioGuide only sets the mode
    // and stays silent until listening is on.
    if (guideMode == GUIDE_IN_Class_AUDIO) startRoutine(delayPlayGuideVocie());
}

// --- Reactions to readings -------------------------------------------------------------------------------------

void TunerLand::playMatchVoice(int index) {
    if (audioSource) audioSource->stop();
    switch (guideMode) {
    case GUIDE_VEDIO: {
        Log::i(kTag,
               std::string("playMatchVoice_________isVideoGuiding____________________________") +
                   (isVideoGuiding ? "True" : "False"),
               false);
        // Readings keep coming while a clip is prepared or shown. Without this flag each of them
        // would start another set of routines on the same player.
        if (isVideoGuiding) return;
        isVideoGuiding = true;
        AudioManager::Instance()->StopMp3();
        playClip(voice(Voice::Ok));
        // A match counts as an offset of 0 when the tip is chosen.
        const TuneTipsState tip = dispatchTunePath(0, tips);
        Log::i(kTag, "playMatchVoice__________dispatchTunePath_____________" + std::to_string(static_cast<int>(tip)),
               false);
        updateVideoGuide(index, tip);
        return;
    }
    case GUIDE_AUDIO: updateAudioGuide(index); return;
    default: break;
    }
    const TunerLand* now = instance.get();
    const auto& voices = now ? now->tunerData.voiceArr : tunerData.voiceArr;
    // The lesson's own voice is said once per string; a repeated match gets the packaged Ok clip.
    if (hasLessonVoices(voices) && !tunrOkStringDic.contains(index)) {
        tunrOkStringDic.insert(index);
        AudioManager::Instance()->PlayUrl(voices[2]);
    } else {
        playClip(voice(Voice::Ok));
    }
    // The in-class guides move on after a single match, with the next string's voice in the first
    // case and silently in the second.
    if (guideMode == GUIDE_IN_Class_AUDIO) updateInClassGuideIndex(index, true);
    else if (guideMode == GUIDE_NO_AUDIO) updateInClassGuideIndex(index, false);
}

void TunerLand::calNeedPlayVoice(int curIndex, float, float curOffset) {
    if (guideMode == GUIDE_VEDIO) {
        Log::i(kTag,
               std::string("calNeedPlayVoice_________isVideoGuiding____________________________") +
                   (isVideoGuiding ? "True" : "False"),
               false);
        if (isVideoGuiding) return;
        isVideoGuiding = true;
        const TuneTipsState tip = dispatchTunePath(curOffset, tips);
        Log::i(kTag, "calNeedPlayVoice__________dispatchTunePath_____________" + std::to_string(static_cast<int>(tip)),
               false);
        // The real tip is passed on, so a correction clip can end the guide through tipEndsGuide.
        startRoutine(playVideo(getVideoOff(curIndex, tip), getVideoDur(curIndex, tip), tip, true));
        return;
    }
    if (guideMode == GUIDE_AUDIO) {
        audioGuideHint(curOffset);
        return;
    }
    const TunerLand* now = instance.get();
    const TunerLessonData& data = now ? now->tunerData : tunerData;
    lessonVoiceHint(data, data.guideType, curOffset);
}

// --- Video guide -----------------------------------------------------------------------------------------------

void TunerLand::setMediaPlayer(VideoPlayer* player) {
    mediaPlayer = Ref<VideoPlayer>(player);
    // This handler is what runs readyToPlay, so a video's start depends on the player having been
    // set here before it is opened.
    if (player) player->onEvent.add(bind(this, &TunerLand::OnVideoEvent));
}

void TunerLand::OnVideoEvent(VideoPlayer&, VideoEvent et, VideoError) {
    if (et == VideoEvent::FirstFrameReady || et == VideoEvent::ReadyToPlay) {
        // Both events can arrive for one video, so the callback is taken out and cleared before it
        // runs: the second event finds nothing, and a callback that opens another video can store
        // its own without losing it.
        auto ready = std::move(readyToPlay);
        readyToPlay = {};
        if (ready) ready();
    }
    Log::i(kTag, std::string("OnVideoEvent: ") + videoEventName(et), false);
}

void TunerLand::openGuideVideo(const std::string& path, Callback<void()> whenReady) {
    if (!mediaPlayer || path.empty()) return;
    // Stored before opening, in case the player reports ready during the call. With no player or
    // an empty path the callback is dropped and never runs.
    readyToPlay = std::move(whenReady);
    mediaPlayer->open(LessonUtil::URLtoLessonPath(path, LessonData::Instance().getCurrentLessonId(), true), false);
}

void TunerLand::pauseVideo() {
    if (!mediaPlayer) return;
    mediaPlayer->pause();
    mediaPlayer->seek(0);
    // Clearing the flag lets the next reading start a video step again.
    isVideoGuiding = false;
}

std::string TunerLand::getVideoPath(int i) const {
    if (i < 0 || i >= static_cast<int>(tunerData.videoArr.size())) return "";
    return tunerData.videoArr[static_cast<std::size_t>(i)];
}

int TunerLand::getVideoOff(int i, TuneTipsState tts) const {
    return entryAt(tunerData.offArr, tunerData.videoArr, i, static_cast<int>(tts));
}

int TunerLand::getVideoDur(int i, TuneTipsState tts) const {
    return entryAt(tunerData.durArr, tunerData.videoArr, i, static_cast<int>(tts));
}

// Offsets and durations are in milliseconds, the waits in seconds. The routine shows one clip with
// listening switched off and then, if asked, switches it on again.
Routine TunerLand::playVideo(int off, int dur, TuneTipsState tts, bool needRecognize) {
    const bool open = mediaPlayer && mediaPlayer->isOpen();
    currentIndex = currentGuideIndex;
    co_await wait::seconds(kClipLeadSeconds);
    // Listening stops so that the clip's own sound is not taken for the instrument, and the filter
    // is emptied so that readings from before the clip do not count after it.
    setRecognizeEnable(false);
    session_.clearFilter();
    // Without a player there is nothing to show: listening waits for the lesson to switch it on again.
    if (open && mediaPlayer) {
        mediaPlayer->pause();
        mediaPlayer->seek(off);
        Log::E(kTag, "playVideo____0_______off " + std::to_string(off) + "________dur " + std::to_string(dur), false);
        // A duration of 0 plays nothing: the video is only moved to off, rewound and paused, and
        // listening comes back without a further wait.
        if (dur > 0) mediaPlayer->play();
        // A clip of 2500 ms waits 2.499 s plus the 0.2 s tail.
        if (dur / 1000.0f - 0.001f > 0) co_await wait::seconds(dur / 1000.0f - 0.001f + kClipTailSeconds);
        // Tested again because the player may have gone during the wait.
        if (mediaPlayer) {
            mediaPlayer->seek(0);
            mediaPlayer->pause();
        }
        if (needRecognize) setRecognizeEnable(true);
    }
    isVideoGuiding = false;
    // Depends on the tip handed in, so a caller that must keep the guide running passes one that
    // does not end it.
    if (tipEndsGuide(tts)) guideMode = GUIDE_DEFLAUT;
    Log::E(kTag, "_____playVideo_____0____________end" + std::to_string(static_cast<int>(tts)), false);
}

void TunerLand::playVideoGuide() {
    // Other guide types leave the panel untouched.
    if (tunerData.guideType != 1) return;
    if (!mediaPlayer) {
        // A video guide needs the lesson's player; without one the child tunes freely.
        Log::E(kTag, "视频引导没有播放器", false);
        guideMode = GUIDE_DEFLAUT;
        return;
    }
    isAutoMode = false;
    // A rule that names no string (a switched-off rule) leads from the last string, as the guide goes round.
    const int i = wrapGuideIndex(getMaxStringIndex());
    // The automatic choice of string is switched off and its toggle hidden, since the guide
    // decides which string is next.
    if (toggle) toggle->setTurnOn(false);
    if (toggleObj) toggleObj->setActive(false);
    currentGuideIndex = currentIndex = i;
    checkString(i, true);
    // The first clip starts only when the player reports ready, as seeking is of no use before
    // that.
    openGuideVideo(getVideoPath(i), bind(this, [this, i] {
                       startRoutine(playVideo(getVideoOff(i, TuneTipsState::BeginTune),
                                              getVideoDur(i, TuneTipsState::BeginTune), TuneTipsState::None, true));
                   }));
}

void TunerLand::updateVideoGuide(int index, TuneTipsState tts) {
    if (mediaPlayer) mediaPlayer->pause();
    int next = currentGuideIndex - 1;
    // With a practice rule, strings not marked 1 are passed over. For {1, 0, 0, 1} at index 3 the
    // next is 0; from 0 nothing is left, next stays -1 and the guide finishes.
    if (hasPracticeRule) {
        next = -1;
        for (int i = currentGuideIndex - 1; i >= 0; --i)
            if (i < static_cast<int>(practiceRuleArr.size()) && practiceRuleArr[static_cast<std::size_t>(i)] == 1) {
                next = i;
                break;
            }
    }
    currentGuideIndexOkTime = 0;
    const int delay = getVideoDur(index, tts);
    // None is passed instead of tts, so the tip that chose this clip does not decide whether the
    // guide ends.
    startRoutine(playVideo(getVideoOff(index, tts), delay, TuneTipsState::None, true));
    // These routines run beside playVideo and are timed from the same moment. For a clip of 2000
    // ms, success is checked after 1.9 s, the string switches after 2.6 s and playVideo finishes
    // after about 2.8 s. The zero offset and duration passed on open the next string's video
    // without playing it.
    if (next < 0) startRoutine(delayPostSuccess(delay));
    else startRoutine(switchStringWithVideo(next, delay, 0, 0, true));
}

Routine TunerLand::switchStringWithVideo(int index, int delay, int nexOff, int nexDur, bool needPlay) {
    const std::string path = getVideoPath(index);
    co_await wait::seconds(delay / 1000.0f + kClipLeadSeconds);
    currentIndex = index;
    checkString(index, true);
    // When one file holds the clips of all strings it is already open, and only the position
    // changes.
    if (!testAllInOneFile) {
        if (mediaPlayer) mediaPlayer->pause();
        openGuideVideo(path, bind(this, [this, nexOff, nexDur, needPlay] {
                           if (needPlay) startRoutine(playVideo(nexOff, nexDur, TuneTipsState::None, true));
                       }));
        co_return;
    }
    if (needPlay) startRoutine(playVideo(nexOff, nexDur, TuneTipsState::None, true));
}

Routine TunerLand::delayPostSuccess(int delay) {
    // Ends 0.1 s before the clip does; the lower bound keeps a clip shorter than that, or a
    // missing one, from giving a negative wait.
    co_await wait::seconds(std::max(0.0f, delay / 1000.0f - 0.1f));
    // Asked after the wait, so success is raised only if the tuning still counts as complete by
    // then.
    if (checkTunerSuccess()) raiseSuccess();
}

// --- Audio guide -----------------------------------------------------------------------------------------------

int TunerLand::wrapGuideIndex(int index) const { return index >= 0 ? index : (instrumentIndex != 0 ? 3 : 5); }

void TunerLand::playGuide() {
    isAutoMode = false;
    guideMode = GUIDE_AUDIO;
    if (toggle) toggle->setTurnOn(false);
    // The guide starts at the highest index, 3 for the ukulele and 5 for the guitar, and works
    // down to 0. On the guitar that is the low E first.
    currentGuideIndex = currentIndex = (instrumentIndex == 1 || instrumentIndex == 2) ? 3 : 5;
    checkString(currentGuideIndex, true);
    startRoutine(delayPlayGuideVocie());
}

Routine TunerLand::delayPlayGuideVocie() {
    co_await wait::seconds(1);
    // The mode is read after the wait, so a change within that second decides which voice is used.
    if (guideMode == GUIDE_IN_Class_AUDIO) playStringTipMp3(currentGuideIndex);
    else playStringTipVoice(currentGuideIndex);
}

void TunerLand::updateAudioGuide(int) {
    if (audioSource) audioSource->stop();
    // The spoken guide wants two matches per string: the first plays Confirm, the second plays
    // Correct and moves on.
    if (currentGuideIndexOkTime < 1) {
        ++currentGuideIndexOkTime;
        playClip(voice(Voice::Confirm));
        return;
    }
    const int next = currentGuideIndex - 1;
    currentGuideIndex = wrapGuideIndex(next);
    currentGuideIndexOkTime = 0;
    AudioClip* correct = voice(Voice::Correct);
    playClip(correct);
    const float length = correct ? correct->length() : 0;
    // next is still the unwrapped index here. After string 0 it is -1: the guide goes back to the
    // top string, but its name is not spoken, since the round is complete.
    startRoutine(switchStringWithAudio(currentGuideIndex, length, next >= 0));
}

Routine TunerLand::switchStringWithAudio(int index, float delay, bool needPlayVoice) {
    co_await wait::seconds(delay);
    currentIndex = currentGuideIndex;
    checkString(index, true);
    // The string is already checked by now; only the voice is left out.
    if (!needPlayVoice) co_return;
    co_await wait::seconds(1);
    if (guideMode == GUIDE_IN_Class_AUDIO) playStringTipMp3(index);
    else playStringTipVoice(index);
}

// --- In-class guides -------------------------------------------------------------------------------------------

void TunerLand::playInClassAudioGuide(bool bAudio) {
    const int i = wrapGuideIndex(getMaxStringIndex());
    isAutoMode = false;
    currentIndex = currentGuideIndex = i;
    // Both in-class modes share this start and differ only in whether the strings are announced.
    // The first announcement waits for afterListeningOn.
    guideMode = bAudio ? GUIDE_IN_Class_AUDIO : GUIDE_NO_AUDIO;
    if (toggle) toggle->setTurnOn(false);
    if (toggleObj) toggleObj->setActive(false);
    checkString(i, true);
}

void TunerLand::updateInClassGuideIndex(int, bool bAudio) {
    const int next = currentGuideIndex - 1;
    currentGuideIndex = wrapGuideIndex(next);
    currentGuideIndexOkTime = 0;
    if (bAudio) {
        // The short delay moves the switch out of the call that is still handling the match; the
        // silent mode below switches at once.
        startRoutine(switchStringWithAudio(currentGuideIndex, 0.01f, next >= 0));
        return;
    }
    currentIndex = currentGuideIndex;
    checkString(currentGuideIndex, true);
}

// --- Voices ----------------------------------------------------------------------------------------------------

void TunerLand::playStringTipVoice(int index) {
    // The clips are fixed per string of the standard instrument, so they would not fit a special
    // tuning, whose strings may have other notes.
    if (isSpecialTunerMode || !isInTunerScene) return;
    const bool ukulele = instrumentIndex == 1 || instrumentIndex == 2;
    // The strings' names are read from their files the first time one is said (a template may give its own).
    std::vector<Ref<AudioClip>>& names = ukulele ? ukuleleAcList : guitarAcList;
    // Loaded once and kept. Each load adds an entry, found or not, so string 0 stays with clip 1
    // and so on.
    if (names.empty())
        for (int i = 1; i <= (ukulele ? 4 : 6); ++i)
            names.emplace_back(
                loadTunerClip((ukulele ? "Audios/Tuner/string_u" : "Audios/Tuner/string_g") + std::to_string(i)));
    audioClips = names;
    if (audioSource) audioSource->stop();
    // An index beyond the list plays nothing, though the voice before it has already been stopped.
    if (index >= 0 && index < static_cast<int>(audioClips.size()))
        playClip(audioClips[static_cast<std::size_t>(index)].get());
}

void TunerLand::playStringTipMp3(int index) {
    const TunerLand* now = instance.get();
    const auto& voices = now ? now->tunerData.voiceArr : tunerData.voiceArr;
    // Lessons without a voice for every string fall back to the packaged names.
    if (!hasStringVoices(instrumentIndex, voices.size())) {
        playStringTipVoice(index);
        return;
    }
    // The string voices start at entry 3, so string 0 uses voices[3] and string 2 uses voices[5].
    // A negative index is refused below before the position is used, and an empty entry stays
    // silent without falling back.
    const std::size_t at = static_cast<std::size_t>(index + 3);
    if (index >= 0 && at < voices.size() && !voices[at].empty()) AudioManager::Instance()->PlayMp3(voices[at]);
}

void TunerLand::playTipsVoice() {
    const TunerLand* now = instance.get();
    const auto& voices = now ? now->tunerData.voiceArr : tunerData.voiceArr;
    // Without a tip voice nothing is played, and listening is not switched on from here either.
    if (voices.size() <= 3 || voices[3].empty()) return;
    AudioManager* sounds = AudioManager::Instance();
    sounds->OnMp3PlayCall = bind(this, [this](AudioClip* clip) {
        AudioManager::Instance()->OnMp3PlayCall = {};
        if (clip) startRoutine(startTuneAfterVoice(clip->length()));
    });
    // Played only after the callback is in place, so that the clip's start is not missed; the clip
    // passed to it supplies the length to wait.
    sounds->PlayUrl(voices[3]);
}

Routine TunerLand::startTuneAfterVoice(float dur) {
    // Listening starts 0.1 s before the voice ends, so a clip of 3 s waits 2.9 s; very short clips
    // wait 0 instead of a negative time.
    co_await wait::seconds(std::max(0.0f, dur - 0.1f));
    setRecognizeEnable(true);
}

} // namespace pellomar
