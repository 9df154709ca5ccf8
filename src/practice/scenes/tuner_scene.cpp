/*
 * Runs the tuner screens for guitar, ukulele and kalimba. The base class handles the landscape
 * turn, the buttons, page counting and the audio engine, and reaches the tuner of the derived
 * screen through panel(). At creation the tuner is found or made; at the first frame the rules are
 * set, the engine is brought up if the screen stands alone, and only then does the tuner start
 * listening. Closing goes the other way, tuner first and engine second, with two flags that let
 * Back and destruction share the same steps.
 */
#include "practice/scenes/tuner_scene.h"

#include "bridge/ble/ble_helper.h"
#include "bridge/host/native_bridge_helper.h"
#include "core/audio/audio_manager.h"
#include "core/logs/analytics.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "core/tools/device_services.h"
#include "engines/audio/audio_process.h"
#include "platform/io/settings.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "practice/metronome/metronome_store.h"
#include "practice/tuner/kalimba_tuner.h"
#include "practice/tuner/tuner_land.h"
#include "practice/tuner/tuning_core.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

#include <cstdlib>

namespace pellomar {

namespace {
constexpr const char* kTag = "TunerScene";

void onTap(Node* node, Callback<void()> action) {
    if (node) ClickListener::Get(*node).onClickAction = std::move(action);
}

/// The screen's tuner, made from the tuner's own template and put in "bg2" under `name`.
template <class T>
T* placeTuner(Node& root, const char* name, glm::vec2 at, float scale) {
    Node* area = root.find("bg2");
    // Without a "bg2" node the tuner hangs directly under the root.
    T* tuner = T::Create(area ? area : &root);
    if (!tuner) return nullptr;
    Node& n = tuner->node();
    n.setName(name);
    if (auto* rect = n.template get<RectTransform>()) rect->setAnchoredPosition(at);
    n.transform().setLocalScale({scale, scale, 1});
    n.setActive(true);
    return tuner;
}
} // namespace

// --- Shared ----------------------------------------------------------------------------------------------------

void TunerSceneBase::describe(Type<TunerSceneBase>& type) {
    type.field("backObj", &TunerSceneBase::backObj)
        .field("helperObj", &TunerSceneBase::helperObj)
        .field("dropdown", &TunerSceneBase::dropdown)
        .method("onBackClick", &TunerSceneBase::onBackClick)
        .method("onTipsClick", &TunerSceneBase::onTipsClick);
}

void TunerSceneBase::onCreated() {
    // The tuners are drawn for a landscape screen: an edition held upright turns for them and back afterwards.
    if (ScreenResolution::isPortrait()) {
        // Remembered so that onDestroyed() turns back only a screen that was turned here.
        turnedToLandscape = true;
        ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, false);
    }
    ScreenResolution::SetAppropriateResolution(true);
    // The parameter's presence is what counts; its value is not read.
    alone = ZqSceneManager::Instance()->GetParams("alone").has_value();
}

void TunerSceneBase::bindCommon() {
    BLEHelper::instance().TurnAllLight(false);
    onTap(backObj.get(), bind(this, &TunerSceneBase::onBackClick));
    onTap(helperObj.get(), bind(this, &TunerSceneBase::onTipsClick));
}

void TunerSceneBase::initAudioProcess() {
    // Opened from a lesson, the screen leaves the engine as it is; freeAudioProcess() and
    // onPause() make the same test.
    if (!alone) return;
    AudioProcess::resetAudioSession(12);
    AudioProcess::create(32000, 2, 0);
    AudioProcess::audioInit();
    AudioProcess::start();
    // The panel switches listening on through the pitch listener.
    AudioProcess::debugFree(1);
}

void TunerSceneBase::stopAudio() {
    if (isStoped) return;
    // Set before the work, so the call from onDestroyed() after a Back does nothing more.
    isStoped = true;
    if (TunerPanel* p = panel()) p->stopTune();
}

void TunerSceneBase::freeAudioProcess() {
    if (!alone) return;
    AudioProcess::pause();
    AudioProcess::free();
}

void TunerSceneBase::freeAudio() {
    if (isAudioReleased) return;
    // The engine is freed once even though both Back and onDestroyed() come here; for a screen
    // that is not alone the flag is set and nothing is freed.
    isAudioReleased = true;
    freeAudioProcess();
}

void TunerSceneBase::onBackClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Close);
    BLEHelper::instance().TurnAllLight(false);
    // The tuner has to stop before the engine it listens through goes away.
    stopAudio();
    freeAudio();
    ZqSceneManager::Instance()->BackScene();
}

void TunerSceneBase::onTipsClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    NativeBridgeHelper::OpenURL(ApplicationData::tunerHelpUrl() + ApplicationData::Instance().instrumentTypeString());
}

void TunerSceneBase::onEnabled() {
    if (const char* page = pageName()) Analytics::pageBegin(page);
}

void TunerSceneBase::onDisabled() {
    if (const char* page = pageName()) Analytics::pageEnd(page);
}

void TunerSceneBase::onPause(bool paused) {
    Log::i(kTag, std::string("APP_________________________OnApplicationPause ") + (paused ? "True" : "False"), false);
    isPaused = paused;
    // For a screen inside a lesson only the flag changes.
    if (!alone) return;
    if (paused) AudioProcess::pause();
    else AudioProcess::start();
}

void TunerSceneBase::onDestroyed() {
    stopAudio();
    freeAudio();
    if (turnedToLandscape) ScreenResolution::setOrientation(ScreenOrientation::Portrait, true);
}

// Returns true when the choice must be dropped, and the caller then leaves before touching the
// tuner. The list goes back to entry 0 without a notice, since a notice would run onValueChanged()
// again and end up here a second time.
bool TunerSceneBase::refuseWithoutLogin() {
    if (UserHelper::Instance().isLogin()) return false;
    if (dropdown) dropdown->setValueWithoutNotify(0);
    PanelManager::Instance().ShowPanel("LoginPanel", node().parent());
    return true;
}

// --- Guitar and ukulele ----------------------------------------------------------------------------------------

void TunerScene::describe(Type<TunerScene>& type) {
    type.field("tuner", &TunerScene::tuner)
        .field("titleText", &TunerScene::titleText)
        .field("testAreaObj", &TunerScene::testAreaObj)
        .field("freIF", &TunerScene::freIF)
        .field("instrument", &TunerScene::instrument)
        .method("onValueChanged", &TunerScene::onValueChanged)
        .method("onSW", &TunerScene::onSW)
        .method("onTest", &TunerScene::onTest)
        .method("onStart", &TunerScene::onStart);
}

TunerPanel* TunerScene::panel() const { return tuner.get(); }

void TunerScene::onCreated() {
    TunerSceneBase::onCreated();
    DeviceServices::HideStatusBar();
    // "guitar" gives 0 and any other text 1; without the parameter the value already in the field
    // stands.
    if (auto type = ZqSceneManager::Instance()->GetParams("instrument_type")) instrument = *type == "guitar" ? 0 : 1;
    // The lists have to be loaded before the first frame, where setInstrument() fills the dropdown
    // from them.
    initSpecialTuner();
    if (!tuner) tuner = Ref<TunerLand>(placeTuner<TunerLand>(node(), "TunerH", {160, -62}, 0.96f));
    if (tuner) tuner->setInTunerScene(true);
}

void TunerScene::onFirstFrame() {
    bindCommon();
    // The list is filled before the listener is added, so setting it up does not count as a choice
    // by the user.
    if (tuner) setInstrument(instrument);
    if (dropdown) dropdown->onValueChanged.add(bind(this, &TunerScene::onValueChanged));
    if (alone && tuner) tuner->playGuide();
    // The engine comes up before the tuner starts listening; when the screen is not alone the call
    // returns at once.
    initAudioProcess();
    if (tuner) tuner->startTune();
}

std::vector<TunerInfo> TunerScene::getSpecialTunerInfo(const std::string& json) { return parseSpecialTunings(json); }

void TunerScene::initSpecialTuner() {
    guitarTunerJson = Settings::shared().getString("guitarTunerJson");
    ukuleleTunerJson = Settings::shared().getString("ukuleleTunerJson");
    guitarSpecialTunerList = specialTuningsOrDefault(guitarTunerJson, false);
    ukuleleSpecialTunerList = specialTuningsOrDefault(ukuleleTunerJson, true);
}

void TunerScene::updateSpecialTunerDorpdownList(int instrumentType) {
    if (!dropdown) return;
    const auto& list = instrumentType == 1 ? ukuleleSpecialTunerList : guitarSpecialTunerList;
    std::vector<std::string> options;
    for (const TunerInfo& info : list) options.push_back(info.name);
    // An empty list still gets one entry, so the dropdown has something to show.
    if (options.empty()) options.push_back("标准调弦");
    dropdown->clearOptions();
    dropdown->addOptions(options);
    dropdown->setValueWithoutNotify(0);
    dropdown->refreshShownValue();
}

// Fills the list, then sets title, rules and string count together: six strings for 0 and four for
// 1. The refilled list stands on entry 0 again.
void TunerScene::setInstrument(int instrumentType) {
    updateSpecialTunerDorpdownList(instrumentType);
    if (instrumentType == 1) {
        instrument = 1;
        if (titleText) titleText->setText("尤克里里调音器");
        if (tuner) tuner->setTunerRule(2, ukuleleRules(), 4);
    } else if (instrumentType == 0) {
        instrument = 0;
        if (titleText) titleText->setText("吉他调音器");
        if (tuner) tuner->setTunerRule(0, guitarRules(), 6);
    }
}

void TunerScene::onValueChanged(int value) {
    if (refuseWithoutLogin()) return;
    Log::i(kTag, "DropDown_________" + std::to_string(value), false);
    // Entry 0 counts as the ordinary tuning and switches the special mode off; its TunerInfo is
    // still handed over below.
    isSpecialTunerMode = value != 0;
    if (tuner) tuner->setSpecialTunerMode(isSpecialTunerMode);
    const auto& list = instrument == 1 ? ukuleleSpecialTunerList : guitarSpecialTunerList;
    // The placeholder entry has no TunerInfo behind it: with an empty list, value 0 is already out
    // of range (0 >= 0) and the tuner keeps its rules.
    if (value < 0 || value >= static_cast<int>(list.size()) || !tuner) return;
    tuner->setTunerInfo(list[static_cast<std::size_t>(value)]);
    tuner->setAutoMode(true, tuner->currentIndex);
}

void TunerScene::onSW() {
    // Successive calls alternate: test0 of 0, 1, 2 gives guitar, ukulele, guitar.
    setInstrument(test0 % 2);
    ++test0;
}

void TunerScene::onTest() {
    // strtof gives 0 for text that does not begin with a number, the same as a missing field.
    const float fre = freIF ? std::strtof(freIF->text().c_str(), nullptr) : 0;
    if (tuner) tuner->testChange(fre);
}

void TunerScene::onStart() {
    if (tuner) tuner->startTune();
}

// --- Kalimba ---------------------------------------------------------------------------------------------------

void KalimbaTunerScene::describe(Type<KalimbaTunerScene>& type) {
    type.field("tuner", &KalimbaTunerScene::tuner).method("onValueChanged", &KalimbaTunerScene::onValueChanged);
}

TunerPanel* KalimbaTunerScene::panel() const { return tuner.get(); }

void KalimbaTunerScene::onCreated() {
    TunerSceneBase::onCreated();
    if (!tuner) tuner = Ref<KalimbaTuner>(placeTuner<KalimbaTuner>(node(), "KalimbaTuner", {0, -76}, 0.95f));
    if (tuner) tuner->isInBIT = false;
}

void KalimbaTunerScene::onFirstFrame() {
    BLEHelper::instance().TurnAllLight(false);
    if (dropdown) {
        dropdown->clearOptions();
        dropdown->addOptions({"标准17键", "标准10键"});
        dropdown->setValueWithoutNotify(0);
        dropdown->refreshShownValue();
    }
    if (tuner) tuner->setTunerRule(2, kalimbaRules17(), 17);
    // Added after the list has its entries and value, so the setup does not reach
    // onValueChanged().
    if (dropdown) dropdown->onValueChanged.add(bind(this, &KalimbaTunerScene::onValueChanged));
    bindCommon();
    initAudioProcess();
    if (tuner) {
        tuner->setInTunerScene(true);
        tuner->startTune();
    }
}

void KalimbaTunerScene::onValueChanged(int value) {
    if (refuseWithoutLogin()) return;
    Log::i(kTag, "DropDown_________" + std::to_string(value), false);
    if (!tuner) return;
    // Entry 0 stands for 17 keys; the one other entry leads to the 10-key rules.
    if (value == 0) tuner->setTunerRule(2, kalimbaRules17(), 17);
    else tuner->setTunerRule(2, kalimbaRules10(), 10);
    tuner->setAutoMode(true, tuner->currentIndex);
}

} // namespace pellomar
