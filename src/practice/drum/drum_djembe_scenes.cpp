/*
 * Hosts a djembe practice in two stand-alone scenes. Each scene's onCreated gathers the score,
 * music, video and mode from the scene parameters and the current practice record, and
 * onFirstFrame hands them to the practice, so the fields must be filled by then. Taps flip
 * bPlaying and become BranchPlay or BranchPause, while the practice's game-over and play-again
 * callbacks bring bPlaying and the buttons back in line with it. The djembe scene adds a settings
 * panel, a position slider and a choice of modes; the stave scene hides its top bar during play.
 */
#include "practice/drum/drum_djembe_scenes.h"

#include "bridge/api/api_request.h"
#include "bridge/share/play_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/stave_practice_data.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/shapes.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "practice/drum/drum_djembe_practice.h"
#include "ui/input/click_listener.h"

#include <charconv>

namespace pellomar {

namespace {
constexpr const char* kLabelsPath = "score/score_button_official";
/// The settings toggles' knob: right when on.
constexpr float kKnobX = 18;
const Color kTrackOff = Color::rgb(0x3B3355, 0.18f);

void show(const Ref<Node>& n, bool on) {
    if (n) n->setActive(on);
}

// The whole text has to be a number: "2" gives 2, while "2a", an empty text or a number too large
// for an int gives 0. As a show type, 0 selects the default display.
int parsedInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// A missing parameter and an empty one both come back as an empty text; hasSceneParam tells them
// apart.
std::string sceneParam(const char* key) {
    ZqSceneManager* scenes = ZqSceneManager::Instance();
    return scenes ? scenes->GetParams(key).value_or("") : "";
}

bool hasSceneParam(const char* key) {
    ZqSceneManager* scenes = ZqSceneManager::Instance();
    return scenes && scenes->GetParams(key).has_value();
}

/// A settings switch: its knob right and its track green while on, left on a pale track while off.
void setKnob(const Ref<Node>& knob, bool on) {
    // Only x changes, to 18 or -18; y stays where the template put it.
    if (RectTransform* rt = knob ? RectTransform::of(*knob) : nullptr)
        rt->setAnchoredPosition({on ? kKnobX : -kKnobX, rt->anchoredPosition().y});
    // The track is taken to be the knob's parent, and is coloured only if that node carries a
    // RoundedBox.
    if (RoundedBox* track = knob && knob->parent() ? knob->parent()->get<RoundedBox>() : nullptr)
        track->setColor(on ? palette::grass : kTrackOff);
}

void keepScreenOn() {
    // The hook may be empty on a device; the resolution is set in either case.
    if (ScreenResolution::device().setNeverSleep) ScreenResolution::device().setNeverSleep(true);
    ScreenResolution::SetAppropriateResolution();
}
} // namespace

DjembeDisplay DjembeDisplay::of(int showType) {
    // Any number other than 1 and 2, such as the 0 of an unreadable parameter or the 3 from
    // numberOf, gives the plain display: no special mode, not advanced.
    switch (showType) {
    case 1: return {ModeType::Simpleness, false};
    case 2: return {ModeType::None, true};
    default: return {ModeType::None, false};
    }
}

int DjembeDisplay::numberOf(const std::string& toggleName) {
    // The toggles' node names in the scene choose the display, so renaming one turns it into the
    // default. "ModeToggle2" gives 2, which DjembeDisplay::of turns into the advanced display.
    if (toggleName == "ModeToggle1") return 1;
    if (toggleName == "ModeToggle2") return 2;
    return 3;
}

// ---------------------------------------------------------------------------------------------------------------
// What both scenes share

/// The fields both scenes declare.
template <class T>
void describeShared(Type<T>& type) {
    using NodeField = Ref<Node> T::*;
    // A pointer to an inherited member has the base class's type, so each is converted to one of
    // T, the class being described.
    type.field("ctrlObj", NodeField(&T::ctrlObj))
        .field("backObj", NodeField(&T::backObj))
        .field("playImgObj", NodeField(&T::playImgObj))
        .field("pauseImgObj", NodeField(&T::pauseImgObj))
        .field("topBarObj", NodeField(&T::topBarObj))
        .field("titleText", static_cast<Ref<Text> T::*>(&T::titleText))
        .field("drumStavePractice", static_cast<Ref<DrumDjembePractice> T::*>(&T::drumStavePractice));
}

void DjembeSceneBase::onBack() {
    if (ZqSceneManager* scenes = ZqSceneManager::Instance()) scenes->BackScene();
}

void DjembeSceneBase::showPlaying(bool playing) {
    // Changes just the scene's state and its two images, showing the pause image while playing.
    // Starting or stopping the practice is left to the caller.
    bPlaying = playing;
    show(playImgObj, !playing);
    show(pauseImgObj, playing);
}

void DjembeSceneBase::wireBackAndCtrl() {
    // Both taps end in methods called through this object, so ctrlObj runs the onCtrl of the scene
    // itself.
    if (backObj) ClickListener::Get(*backObj).onClick = bind(this, [this](Node&) { onBack(); });
    if (ctrlObj) ClickListener::Get(*ctrlObj).onClick = bind(this, [this](Node&) { onCtrl(); });
}

void DjembeSceneBase::readRecord() {
    const StavePracticeData& data = StavePracticeData::Instance();
    qvtUrl = data.qvt_url;
    // The first address wins and the second stands in when it is empty. If both are empty the
    // practice gets an empty path and notes that there is no accompaniment.
    bgMusicUrl = data.mp3_url1.empty() ? data.mp3_url2 : data.mp3_url1;
}

// ---------------------------------------------------------------------------------------------------------------
// The djembe scene

void DrumDjembeScene::describe(Type<DrumDjembeScene>& type) {
    describeShared(type);
    type.field("switchingModeObj", &DrumDjembeScene::switchingModeObj)
        .field("restartObj", &DrumDjembeScene::restartObj)
        .field("replayObj", &DrumDjembeScene::replayObj)
        .field("settingObj", &DrumDjembeScene::settingObj)
        .field("_slider", &DrumDjembeScene::_slider)
        .field("switchingObj", &DrumDjembeScene::switchingObj)
        .field("settingContentObj", &DrumDjembeScene::settingContentObj);
}

void DrumDjembeScene::onCreated() {
    keepScreenOn();
    lessonId = sceneParam("lessonId");
    const StavePracticeData& data = StavePracticeData::Instance();
    // Without a score id the show type, score and music keep their earlier values, but the name
    // and video are still read below.
    if (!data.scoreId.empty()) {
        showType = parsedInt(sceneParam("show_type"));
        SetGameType();
        readRecord();
    }
    scoreName = data.scoreName;
    videoUrl = data.video_url;
    if (Text* t = titleText.get()) t->setText(scoreName);
    // InitParam has to run before init, which attaches handlers to the toggles and the slider
    // found there.
    InitParam();
    init();
}

void DrumDjembeScene::SetGameType() {
    const DjembeDisplay d = DjembeDisplay::of(showType);
    _modeType = d.mode;
    advanceMode = d.advanced;
}

void DrumDjembeScene::InitParam() {
    Node& self = node();
    const auto toggle = [&](const char* path) {
        // A path that is not found gives an empty reference, and init then skips that control.
        Node* n = self.find(path);
        return Ref<Toggle>(n ? n->get<Toggle>() : nullptr);
    };
    metronomeToggle = toggle("Setting/bg/metronomeToggle");
    musicToggle = toggle("Setting/bg/musicToggle");
    metronomeToggleHandleObj.reset(self.find("Setting/bg/metronomeToggle/Background/handle"));
    musicToggleHandleObj.reset(self.find("Setting/bg/musicToggle/Background/handle"));
    if (settingContentObj)
        if (Node* n = settingContentObj->find("bg/ControlSpeedSlider")) controlSpeedSlider.reset(n->get<Slider>());
}

void DrumDjembeScene::init() {
    wireBackAndCtrl();
    if (switchingModeObj) ClickListener::Get(*switchingModeObj).onClick = bind(this, [this](Node&) { onSwitchingMode(); });
    if (restartObj) ClickListener::Get(*restartObj).onClick = bind(this, [this](Node&) { onRestart(); });
    if (replayObj) ClickListener::Get(*replayObj).onClick = bind(this, [this](Node&) { onReplay(); });
    if (settingObj) ClickListener::Get(*settingObj).onClick = bind(this, [this](Node&) { onSetting(); });
    if (switchingObj)
        ClickListener::Get(*switchingObj).onClick = bind(this, [this](Node&) {
            // A tap on the panel closes it and plays in the current mode. bPlaying needs no
            // change, because onSwitchingMode leaves it true while the panel is open.
            show(switchingObj, false);
            if (drumStavePractice) drumStavePractice->BranchPlay();
        });
    if (settingContentObj) {
        const auto close = bind(this, [this](Node&) { show(settingContentObj, false); });
        ClickListener::Get(*settingContentObj).onClick = close;
        // The panel's own way out, for a child who does not know that a tap beside the card closes it too.
        if (Node* button = settingContentObj->find("bg/CloseButton")) ClickListener::Get(*button).onClick = close;
    }
    if (Toggle* t = metronomeToggle.get()) {
        // Clearing first leaves one handler however often init runs, though it also drops handlers
        // added elsewhere.
        t->onValueChanged.clear();
        t->onValueChanged.add(bind(this, [this](bool on) {
            setKnob(metronomeToggleHandleObj, on);
            if (drumStavePractice) drumStavePractice->_turnMetronomeOn(on);
        }));
        // The handler runs on changes only, so the knob is matched to the toggle's starting state
        // by hand.
        setKnob(metronomeToggleHandleObj, t->isOn());
    }
    if (Toggle* t = musicToggle.get()) {
        t->onValueChanged.clear();
        t->onValueChanged.add(bind(this, [this](bool on) {
            setKnob(musicToggleHandleObj, on);
            if (drumStavePractice) drumStavePractice->setBackAudioEnable(on);
        }));
        setKnob(musicToggleHandleObj, t->isOn());
    }
    if (Slider* s = controlSpeedSlider.get()) {
        s->onValueChanged.clear();
        s->onValueChanged.add(bind(this, [this](float v) {
            // One speed goes to the accompaniment, the midi sound and the score, so that the three
            // stay in step.
            const float speed = djembeSpeedOf(v);
            if (DrumDjembePractice* p = drumStavePractice.get()) {
                p->setAudioSpeed(speed);
                p->setMidiSpeed(speed);
                p->setQVTSpeed(speed);
            }
        }));
    }
    showPlaying(false);
}

void DrumDjembeScene::onFirstFrame() {
    DrumDjembePractice* practice = drumStavePractice.get();
    if (!practice) return;
    // The callbacks are set before the score is loaded, so nothing the practice reports from then
    // on is missed.
    practice->onGameOver = bind(this, &DrumDjembeScene::onGameOver);
    practice->onGamePlayAgain = bind(this, &DrumDjembeScene::onGameAgain);
    practice->onSetSliderCallBack = bind(this, &DrumDjembeScene::SetSliderProgress);
    practice->initAudioWarp();
    practice->initData(qvtUrl, bgMusicUrl, videoUrl, advanceMode, _modeType);
    modeToggleArr.clear();
    if (switchingObj)
        for (Toggle* t : switchingObj->getAllInChildren<Toggle>(true)) {
            // The order in which the toggles are found is kept, since showModeLabels pairs them
            // with the fetched labels by position.
            modeToggleArr.emplace_back(t);
            t->onValueChanged.clear();
            Ref<Toggle> ref(t);
            // The handler carries its own toggle because the event reports only on or off, and the
            // toggle's name is what selects the mode.
            t->onValueChanged.add(bind(this, [this, ref](bool on) {
                if (ref) onToggleCallBack(*ref, on);
            }));
        }
}

void DrumDjembeScene::onCtrl() {
    DrumDjembePractice* practice = drumStavePractice.get();
    // Flipped first, so the test below sees the new state: from false it becomes true and the
    // practice plays. A second tap during the count-down makes it false, and BranchPause stops the
    // count.
    showPlaying(!bPlaying);
    if (!practice) return;
    if (bPlaying) practice->BranchPlay();
    else practice->BranchPause();
}

void DrumDjembeScene::onGameOver() { showPlaying(false); }

// The practice reports a new run before it resets, so a restart from a paused scene also shows the
// pause image.
void DrumDjembeScene::onGameAgain() { showPlaying(true); }

void DrumDjembeScene::onRestart() {
    DrumDjembePractice* practice = drumStavePractice.get();
    if (!practice) return;
    // Play counts in only while isBranchPlaying is set, and a pause clears it; a restart from a
    // paused scene has to set it again.
    if (!bPlaying) practice->isBranchPlaying = true;
    // CountdonwStart called with this flag set would cancel the count instead of starting one.
    practice->isCountingDown = false;
    practice->Restart();
}

void DrumDjembeScene::onSetting() { show(settingContentObj, true); }

void DrumDjembeScene::onSwitchingMode() {
    // Either way bPlaying is true while the panel is open: a running practice is paused without
    // changing it, an idle scene sets it. Closing the panel by a tap or by a choice then starts
    // play, and the button already matches.
    if (bPlaying) {
        if (drumStavePractice) drumStavePractice->BranchPause();
    } else {
        showPlaying(true);
    }
    show(switchingObj, true);
    // Labels are kept once they have arrived; after a failed request the list is still empty, so
    // the next opening asks again.
    if (modeDataJsonArr.items().empty()) fetchModeLabels();
}

void DrumDjembeScene::fetchModeLabels() {
    request_ = APIRequest::Create();
    request_->Send(APIRequest::kHttpMethodGET, kLabelsPath, ApiParams{},
                   bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                       // A failed call, a reply with a non-zero error or an empty list leaves the
                       // toggles with their template texts.
                       if (!ok) return;
                       const JsonNode reply = JsonNode::parse(text);
                       if (reply["error"].asInt() != 0 || reply["data"].items().empty()) return;
                       modeDataJsonArr = reply["data"];
                       showModeLabels();
                   }));
}

void DrumDjembeScene::showModeLabels() {
    const auto& items = modeDataJsonArr.items();
    // Stops at the shorter list: with three toggles and two items the third keeps its text. A
    // toggle without a Label is skipped, and the others still match their own items.
    for (std::size_t i = 0; i < modeToggleArr.size() && i < items.size(); ++i) {
        Toggle* t = modeToggleArr[i].get();
        Node* label = t ? t->node().find("Label") : nullptr;
        Text* text = label ? label->get<Text>() : nullptr;
        if (!text) continue;
        // The title keeps the label's own size and colour; the description goes on a second line,
        // smaller and grey.
        text->setText(items[i]["title"].asString() + "\n<size=22><color=#999999>" + items[i]["desc"].asString() +
                      "</color></size>");
    }
}

void DrumDjembeScene::onToggleCallBack(Toggle& toggle, bool isOn) {
    // Only the toggle switched on acts; otherwise one going off would load its display as well.
    if (!isOn) return;
    showType = DjembeDisplay::numberOf(toggle.node().name());
    SetGameType();
    DrumDjembePractice* practice = drumStavePractice.get();
    if (practice) {
        // The score is loaded again in the new mode before the restart. isBranchPlaying is set in
        // between because opening the panel during play paused the branch and cleared it.
        practice->initData(qvtUrl, bgMusicUrl, videoUrl, advanceMode, _modeType);
        practice->isBranchPlaying = true;
        practice->Restart();
    }
    show(switchingObj, false);
}

void DrumDjembeScene::SetSliderProgress(float value) {
    // Moving the slider without notifying keeps the strip's own movement from looking like a
    // change made by the user.
    if (Slider* s = _slider.get()) s->setValueWithoutNotify(value);
}

// ---------------------------------------------------------------------------------------------------------------
// The stave scene

void DrumStaveScene::describe(Type<DrumStaveScene>& type) {
    describeShared(type);
    type.field("test", static_cast<bool DrumStaveScene::*>(&DrumStaveScene::test))
        .field("standObj", &DrumStaveScene::standObj);
}

void DrumStaveScene::onCreated() {
    keepScreenOn();
    // The parameter's presence decides, even if its value is empty. Without it the packaged sample
    // plays when test is set; otherwise the paths stay as they were and only the buttons are
    // wired.
    if (hasSceneParam("practiceId")) {
        PlayData::Instance().id = sceneParam("practiceId");
        lessonId = sceneParam("lessonId");
        const StavePracticeData& data = StavePracticeData::Instance();
        if (!data.scoreId.empty()) {
            showType = parsedInt(sceneParam("show_type"));
            // This scene takes just the advanced setting from the show type; the mode given to the
            // practice is always ModeType::None.
            advanceMode = showType == kAdvancedShowType;
            readRecord();
        }
        scoreName = data.scoreName;
        videoUrl = data.video_url;
        // A path that is already a file on the device is kept; any other non-empty address is
        // turned into its place in the lesson's folder, which needs the lessonId read above.
        if (!bgMusicUrl.empty() && !fileExists(bgMusicUrl))
            bgMusicUrl = LessonUtil::URLtoLessonPath(bgMusicUrl, lessonId, false);
        if (Text* t = titleText.get()) t->setText(scoreName);
    } else if (test) {
        advanceMode = true;
        qvtUrl = packagedFile("qvt/xiaoxingxing1.qvt");
        bgMusicUrl = packagedFile("BGAudioRes/test.mp3");
        videoUrl = packagedFile("video/xiaoxingxing.mp4");
        scoreName = "小星星";
        if (Text* t = titleText.get()) t->setText(scoreName);
    }
    wireBackAndCtrl();
    showPlaying(false);
}

void DrumStaveScene::onFirstFrame() {
    DrumDjembePractice* practice = drumStavePractice.get();
    if (!practice) return;
    practice->onGameOver = bind(this, &DrumStaveScene::onGameOver);
    practice->onGamePlayAgain = bind(this, &DrumStaveScene::onGameAgain);
    practice->initAudioWarp();
    // Loading comes before the stand is shown or hidden, because hasVideo is read for the video
    // given here.
    practice->initData(qvtUrl, bgMusicUrl, videoUrl, advanceMode, ModeType::None);
    // Under a video the strip lies along the foot, over the drum's place; the drum struck is then the video's.
    show(standObj, !practice->hasVideo);
}

void DrumStaveScene::onCtrl() {
    showPlaying(!bPlaying);
    // The top bar, and the way out with it, is hidden during play; bPlaying already holds the new
    // state here.
    show(topBarObj, !bPlaying);
    if (DrumDjembePractice* practice = drumStavePractice.get()) {
        if (bPlaying) practice->BranchPlay();
        else practice->BranchPause();
    }
}

void DrumStaveScene::onGameOver() {
    showPlaying(false);
    // Back with the run over: the way out shows again.
    show(topBarObj, true);
}

void DrumStaveScene::onGameAgain() {
    // Mirrors what onCtrl does for a start, for runs that the practice begins again by itself.
    showPlaying(true);
    show(topBarObj, false);
}

} // namespace pellomar
