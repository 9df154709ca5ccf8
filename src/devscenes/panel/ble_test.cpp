/*
 * Runs a developer page that is described afresh on each GUI pass: one flag chooses between the
 * main page and the LED grid, and a pressed control calls its operation within that same pass.
 * Chords, grid clicks and combinations are turned into flat lists of number pairs and meet in one
 * sending method, while whole strings and all lights go to the BLE helper directly. Device events
 * arrive through handlers attached while the page is enabled. Several switches write process-wide
 * state, so their effect outlasts the page.
 */
#include "devscenes/panel/ble_test.h"

#include "bridge/api/api_request.h"
#include "bridge/ble/ble_helper.h"
#include "bridge/host/native_bridge_helper.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/prefs.h"
#include "devscenes/panel/developer_scenes.h"
#include "devscenes/panel/led_panel_rules.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"

namespace pellomar {

namespace {

using devscenes::TestServerChange;

constexpr const char* kDragModeKey = "isBITDragMode";
constexpr const char* kLiveModelKey = "liveModel";
/// The screen-recording demo that the "录屏演示" button opens.
constexpr const char* kLiveModelScene = "MoreVideoRecordScene";
/// The lesson player, which opened with no lesson named plays the packaged developer's recording over the demo video.
constexpr const char* kLessonScene = "ZEZErizuz";
constexpr const char* kDeviceOverlay = "DeviceInfoTest";
constexpr int kStrings = 4;
constexpr int kFrets = 36;
constexpr float kGridButton = 150;

const Color kGrey = Color::rgb(0xC8C8C8);

/// A new object carrying a component found by its registered name; the component's absence is logged.
Node& objectWith(const std::string& name, const std::string& type) {
    Node& n = createNode(name);
    const TypeInfo* info = Registry::global().find(type);
    // A type that is registered without an addTo function is treated like one that is not
    // registered.
    if (info && info->addTo) info->addTo(n);
    else logError("BLETest: this build has no {}", type);
    return n;
}

// The result is null while no helper exists. Callers test it on each use and then do nothing, so
// the page also works without Bluetooth.
BLEHelper* helper() { return BLEHelper::exists() ? &BLEHelper::instance() : nullptr; }

} // namespace

// The strings are the names a scene binds to, so they have to keep their exact spelling even if a
// C++ method is renamed. TurnOnOffDeviceTest has no instance, hence staticMethod.
void BLETest::describe(Type<BLETest>& type) {
    type.method("OnBackButtonClick", &BLETest::OnBackButtonClick)
        .method("onLinkClick", &BLETest::onLinkClick)
        .method("TurnOnString1", &BLETest::TurnOnString1)
        .method("TurnOnString2", &BLETest::TurnOnString2)
        .method("TurnOnString3", &BLETest::TurnOnString3)
        .method("TurnOnString4", &BLETest::TurnOnString4)
        .method("TurnOnAllLight", &BLETest::TurnOnAllLight)
        .method("TurnOffAllLight", &BLETest::TurnOffAllLight)
        .method("TurnChordAm", &BLETest::TurnChordAm)
        .staticMethod("TurnOnOffDeviceTest", &BLETest::TurnOnOffDeviceTest)
        .method("OpenAudioDelayTest", &BLETest::OpenAudioDelayTest)
        .method("ChangeIp", &BLETest::ChangeIp)
        .method("ShowBeatsPanel", &BLETest::ShowBeatsPanel)
        .method("CloseBeatsPanel", &BLETest::CloseBeatsPanel)
        .method("OnToggleChanged", &BLETest::OnToggleChanged)
        .method("sendCaombination", &BLETest::sendCaombination)
        .method("onPassCourse", &BLETest::onPassCourse)
        .method("onEnterMusicPlayerTest", &BLETest::onEnterMusicPlayerTest)
        .method("onDebugEnableToggleChange", &BLETest::onDebugEnableToggleChange)
        .method("onNSTestModeEnableChange", &BLETest::onNSTestModeEnableChange)
        .method("onDrumTestModeEnableChange", &BLETest::onDrumTestModeEnableChange);
    type.method("TurnChordC", &BLETest::TurnChordC);
    type.method("TurnChordDm", &BLETest::TurnChordDm);
    type.method("TurnChordF", &BLETest::TurnChordF);
    type.method("TurnChordG", &BLETest::TurnChordG);
    type.method("TurnChordD", &BLETest::TurnChordD);
    type.method("TurnChordDd", &BLETest::TurnChordDd);
    type.method("TurnChordD6", &BLETest::TurnChordD6);
    type.method("TurnChordEm7", &BLETest::TurnChordEm7);
    type.method("TurnChordC7", &BLETest::TurnChordC7);
    type.method("TurnChordG7", &BLETest::TurnChordG7);
    type.method("TurnChordGbm", &BLETest::TurnChordGbm);
    type.method("TurnChordBm", &BLETest::TurnChordBm);
    type.method("TurnChordEmin", &BLETest::TurnChordEmin);
    type.method("TurnChordEm", &BLETest::TurnChordEm);
    type.method("TurnChordA", &BLETest::TurnChordA);
    type.method("TurnChordE7", &BLETest::TurnChordE7);
    type.method("TurnChordFm", &BLETest::TurnChordFm);
}

void BLETest::onCreated() {
    setLogFilter(LogLevel::Info);
    ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, false);
    ScreenResolution::SetAppropriateResolution();
    logError("liveModel = {}", prefs::GetInt(kLiveModelKey, 0));
    // Only a stored 1 turns drag mode on; a missing key or another value leaves it off.
    // onBitDragMode writes the same key as 1 or 0.
    bitDragMode_ = prefs::HasKey(kDragModeKey) && prefs::GetInt(kDragModeKey) == 1;
}

void BLETest::onEnabled() {
    // The caption is taken from the connection state at this moment and kept until the page is
    // next enabled.
    linkCaption();
    if (BLEHelper* ble = helper()) {
        // The handlers point to this page, so onDisabled has to take them off again. It builds
        // them with the same object and method; a handler added here needs its matching removal
        // there.
        ble->onDevicePlayButtonPressed.add(bind(this, &BLETest::devicePlayButton));
        ble->onGetDeviceMessage.add(bind(this, &BLETest::deviceMessage));
    }
}

void BLETest::onDisabled() {
    // The helper is looked up again rather than remembered, since it may have gone while the page
    // was enabled.
    if (BLEHelper* ble = helper()) {
        ble->onDevicePlayButtonPressed.remove(bind(this, &BLETest::devicePlayButton));
        ble->onGetDeviceMessage.remove(bind(this, &BLETest::deviceMessage));
    }
}

// Undoes the landscape turn made by onCreated. The school and organization editions keep the
// orientation as it is; in the others an iPad stays in landscape and other devices go back to
// portrait. The resolution is set again in either case, after the orientation, in the same order
// as at creation.
void BLETest::onDestroyed() {
    const Appersion edition = ApplicationData::Instance().appType;
    if (edition != Appersion::SchoolEdition && edition != Appersion::Organization)
        ScreenResolution::setOrientation(
            PlatformUtil::isIpad() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait, false);
    ScreenResolution::SetAppropriateResolution();
}

void BLETest::linkCaption() {
    const BLEHelper* ble = helper();
    linkButtonText_ = ble && ble->isConnected ? "已连接" : "连接蓝牙";
}

void BLETest::devicePlayButton() { Tipsmanager::Instance().ShowTips(TipType::none, &node(), "收到按钮事件"); }

// The newest message goes on top: after "a" and then "b" the text is "b", "a", one per line. The
// text grows for as long as the page lives.
void BLETest::deviceMessage(const std::string& message) { debugText_ = message + "\n" + debugText_; }

void BLETest::OnBackButtonClick() { ZqSceneManager::Instance()->BackScene(); }

void BLETest::onLinkClick() {
    // The callback captures nothing and passes a null node for the tip, so it does not depend on
    // this page still existing when the answer comes.
    NativeBridgeHelper::ShowAlert("测试", "测试内容", "确定了", "取消吧", [](const std::string& msg) {
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr, "收到按钮事件=" + msg);
    });
}

// Strings are numbered from 1 to 4. This frame goes out without changing the helper's
// currentTurnOnLight, unlike those of lightPairs.
void BLETest::turnOnString(int string) {
    if (BLEHelper* ble = helper()) ble->SendBytes(BLEHelper::calStringLedData(kStrings, string));
}

void BLETest::TurnOnAllLight() {
    if (BLEHelper* ble = helper()) ble->TurnAllLight(true);
}

void BLETest::TurnOffAllLight() {
    if (BLEHelper* ble = helper()) ble->TurnAllLight(false);
}

// The list is flat, two numbers per light, so one grid position gives two entries and a
// combination of three gives six. The helper's current lights are replaced, not added to, and they
// are set before the frame is sent.
void BLETest::lightPairs(const std::vector<int>& pairs) {
    BLEHelper* ble = helper();
    if (!ble) return;
    ble->currentTurnOnLight = pairs;
    ble->SendBytes(BLEHelper::calLedData(kStrings, pairs, false));
}

void BLETest::turnChord(const std::string& operation) {
    // An operation name that chordPairs does not know gives no pairs, and nothing is sent.
    if (const auto pairs = devscenes::chordPairs(operation)) lightPairs(*pairs);
}

void BLETest::TurnChordAm() { TurnOnOffDeviceTest(); }

// The overlay's presence in the loaded scenes is the on/off state; no flag is kept. That is why
// this can be static and still work after the panel has been closed and opened again.
void BLETest::TurnOnOffDeviceTest() {
    if (Node* overlay = Engine::current().scenes().findByName(kDeviceOverlay)) {
        // The reference is taken before the removal so that the next test can tell whether the
        // node survived it. Only a node that is still there is destroyed, which avoids destroying
        // it twice.
        Ref<Node> gone(overlay);
        GameObjectPanelExtend::removeFromParent(*overlay);
        if (gone && !gone->destroyed()) destroyNow(*gone);
        return;
    }
    objectWith(kDeviceOverlay, "DeviceInfoTest");
}

void BLETest::OpenAudioDelayTest() {
    // Every platform other than Android gets the iOS component; where a build has not registered
    // it, objectWith logs that.
    objectWith("AudioDelayTest", PlatformUtil::isAndroid() ? "AndroidAudioDelayTest" : "IOSAudioDelayTest");
}

void BLETest::ChangeIp(const std::string& text) {
    const TestServerChange change = devscenes::testServerChange(text);
    // Restoring only lowers the flag and leaves testUrl as it was. For a new server the address is
    // stored before the flag is raised, so the flag does not go up over an old address. A refusal
    // changes neither, and the toast is shown in all three cases.
    switch (change.kind) {
    case TestServerChange::Kind::Restore: APIRequest::bUseTestServer = false; break;
    case TestServerChange::Kind::Use:
        APIRequest::testUrl = text;
        APIRequest::bUseTestServer = true;
        break;
    case TestServerChange::Kind::Refuse: logError("BLETest: not a web address, the test server stays: {}", text); break;
    }
    PanelManager::Instance().ShowToast(1, change.toast);
}

void BLETest::ShowBeatsPanel() {
    logError("ShowBeatsPanel");
    beatsShown_ = true;
}

void BLETest::CloseBeatsPanel() { beatsShown_ = false; }

void BLETest::OnToggleChanged(bool on) {
    toggleOn_ = on;
    // Switching the mode in either direction drops the selection, so a combination starts empty.
    beatsStr_.clear();
}

// In combination mode a click only edits the selection and nothing is sent until sendCaombination.
// Outside it the click lights its single position at once.
void BLETest::OnBeatClick(const std::string& buttonName) {
    if (toggleOn_) {
        devscenes::pickBeat(beatsStr_, buttonName);
        return;
    }
    const auto at = devscenes::beatPosition(buttonName);
    if (!at) {
        logError("BLETest: the grid button {} names no position", buttonName);
        return;
    }
    lightPairs({at->first, at->second});
}

void BLETest::sendCaombination() {
    // One unreadable name cancels the whole frame, so a partial combination is not sent. The
    // selection is kept after sending and can be extended and sent again.
    const auto pairs = devscenes::selectionPairs(beatsStr_);
    if (!pairs) {
        logError("BLETest: a selected grid button names no position");
        return;
    }
    lightPairs(*pairs);
}

void BLETest::onPassCourse() { ZqSceneManager::Instance()->Open("testg", ""); }

void BLETest::onEnterMusicPlayerTest() { ZqSceneManager::Instance()->Open("TestMusicPlayer", SceneParams{}); }

// A routed scene is opened through LoadResourceScene, with its own name as the redirect value.
// Scene "A" with parameters "x=1" gives "redirect=A&x=1"; without parameters it gives
// "redirect=A", with no trailing separator.
void BLETest::openScene(const devscenes::DeveloperScene& scene) {
    if (!scene.routed) return ZqSceneManager::Instance()->Open(scene.scene, scene.params);
    const std::string params = "redirect=" + scene.scene + (scene.params.empty() ? "" : "&" + scene.params);
    ZqSceneManager::Instance()->Open("LoadResourceScene", params);
}

void BLETest::openLiveModel() { ZqSceneManager::Instance()->Open(kLiveModelScene, SceneParams{}); }

void BLETest::openBareLesson() { ZqSceneManager::Instance()->Open(kLessonScene, SceneParams{}); }

void BLETest::onDebugEnableToggleChange(bool enable) { setLogEnabled(enable); }

void BLETest::onNSTestModeEnableChange(bool enable) { ApplicationData::Instance().nsTestModeEnable = enable; }

void BLETest::onDrumTestModeEnableChange(bool enable) { ApplicationData::Instance().drumTestModeEnable = enable; }

void BLETest::onBitDragMode(bool on) {
    bitDragMode_ = on;
    prefs::SetInt(kDragModeKey, on ? 1 : 0);
}

// Font size and alignment stay in force for later controls, so both are put back to the page's
// values, centred and 26, after the heading. A new page size has to be changed here and in onGui
// together.
void BLETest::section(ImmediateGui& gui, const std::string& words) {
    gui.setFontSize(28);
    gui.setAlignment(GuiAlign::Left);
    gui.label(words);
    gui.setAlignment(GuiAlign::Center);
    gui.setFontSize(26);
}

void BLETest::onGui(ImmediateGui& gui) {
    gui.setFontSize(34);
    gui.label("开发者面板 Developer", {.height = 64, .name = "Title"});
    gui.setFontSize(26);
    // The choice is made once per pass. Opening or closing the grid from a button inside either
    // page therefore shows on the next pass, and the current one finishes its layout undisturbed.
    if (beatsShown_) beatsGui(gui);
    else pageGui(gui);
}

// A fill colour also holds until the next setFill. Rows that use another colour return to sky at
// their end, so that the following section starts from it.
void BLETest::pageGui(ImmediateGui& gui) {
    gui.beginScroll("Page", {.height = 620});
    section(gui, "蓝牙 Ukulele");
    gui.beginRow();
    gui.setFill(palette::grass);
    if (gui.button(linkButtonText_, {.name = "Link"})) onLinkClick();
    gui.setFill(palette::sky);
    if (gui.button("1弦")) TurnOnString1();
    if (gui.button("2弦")) TurnOnString2();
    if (gui.button("3弦")) TurnOnString3();
    if (gui.button("4弦")) TurnOnString4();
    if (gui.button("全亮")) TurnOnAllLight();
    if (gui.button("全灭")) TurnOffAllLight();
    gui.setFill(palette::sun);
    if (gui.button("LED格子")) ShowBeatsPanel();
    gui.setFill(palette::sky);
    gui.endRow();

    section(gui, "和弦 Chords");
    gui.beginRow();
    for (const devscenes::PanelChord& chord : devscenes::panelChords())
        if (gui.button(chord.name, {.width = 110})) turnChord(chord.operation);
    // This button stands outside the chord table and has its own colour because it switches the
    // device overlay instead of lighting a chord.
    gui.setFill(palette::berry);
    if (gui.button("Am", {.width = 110})) TurnChordAm();
    gui.setFill(palette::sky);
    gui.endRow();

    section(gui, "开关 Switches");
    gui.beginRow();
    // A toggle returns the state after this pass. The handler runs only when that differs from the
    // current state, so merely drawing the page writes nothing; for drag mode this also avoids
    // storing the preference on each pass.
    if (const bool on = gui.toggle("日志", logEnabled()); on != logEnabled()) onDebugEnableToggleChange(on);
    ApplicationData& app = ApplicationData::Instance();
    if (const bool on = gui.toggle("简谱测试", app.nsTestModeEnable); on != app.nsTestModeEnable)
        onNSTestModeEnableChange(on);
    if (const bool on = gui.toggle("鼓测试", app.drumTestModeEnable); on != app.drumTestModeEnable)
        onDrumTestModeEnableChange(on);
    if (const bool on = gui.toggle("拖动模式", bitDragMode_); on != bitDragMode_) onBitDragMode(on);
    gui.endRow();

    section(gui, "测试服务器 Test server");
    gui.beginRow();
    // The field hands back the edited text, which has to be stored to survive until the next pass.
    // The button below then uses what was typed up to this pass.
    address_ = gui.textField("Address", address_, {.width = 560});
    gui.setFill(palette::sun);
    if (gui.button("修改IP")) ChangeIp(address_);
    gui.setFill(palette::sky);
    gui.endRow();

    section(gui, "场景 Scenes");
    gui.beginRow();
    gui.setFill(palette::grass);
    if (gui.button("课堂测试 testg")) onPassCourse();
    if (gui.button("音乐播放测试")) onEnterMusicPlayerTest();
    if (gui.button("延迟测试")) OpenAudioDelayTest();
    if (gui.button("录屏演示")) openLiveModel();
    if (gui.button("本地课程 Lesson")) openBareLesson();
    for (const devscenes::DeveloperScene& scene : devscenes::developerScenes())
        if (!scene.title.empty() && gui.button(scene.title)) openScene(scene);
    gui.setFill(palette::sky);
    gui.endRow();

    section(gui, "设备消息 Device messages");
    gui.label(debugText_.empty() ? "—" : debugText_, {.name = "DebugText"});
    gui.endScroll();
}

void BLETest::beatsGui(ImmediateGui& gui) {
    gui.beginRow();
    // The mode is handled before the grid is drawn, so the cells below already show the new mode
    // and the emptied selection in this pass.
    if (const bool on = gui.toggle("组合模式", toggleOn_); on != toggleOn_) OnToggleChanged(on);
    gui.setFill(palette::sun);
    if (gui.button("发送组合")) sendCaombination();
    gui.setFill(palette::coral);
    if (gui.button("关闭")) CloseBeatsPanel();
    gui.endRow();
    gui.beginScroll("Grid", {.height = 510});
    for (int fret = 1; fret <= kFrets; ++fret) {
        gui.beginRow();
        gui.setAlignment(GuiAlign::Right);
        gui.label(std::to_string(fret) + "品", {.width = 100, .height = 88});
        gui.setAlignment(GuiAlign::Center);
        for (int string = 1; string <= kStrings; ++string) {
            // The name is string first, then fret: string 2 at fret 5 is "2-5". It serves as the
            // button's caption, as the entry kept in beatsStr_ and as the text beatPosition reads,
            // so its format has to agree with the parser.
            const std::string name = std::to_string(string) + "-" + std::to_string(fret);
            // The selection is looked up before the button is handled, so a cell clicked now
            // changes colour on the next pass.
            const bool selected = std::find(beatsStr_.begin(), beatsStr_.end(), name) != beatsStr_.end();
            // Grey marks what combination mode has not chosen.
            gui.setFill(toggleOn_ && !selected ? kGrey : palette::white);
            if (gui.button(name, {.width = kGridButton})) OnBeatClick(name);
        }
        gui.endRow();
    }
    gui.setFill(palette::sky);
    gui.endScroll();
}

} // namespace pellomar
