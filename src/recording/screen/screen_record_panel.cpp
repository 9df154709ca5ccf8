/*
 * Drives the screen recording page from button presses and from the state changes the recording
 * kit reports. Presses call the kit, the kit answers through DidRecordingStateChange, and both
 * paths end in show(), which works out the visible buttons from the kit's current state. The panel
 * therefore keeps no recording state of its own; its one private field is the clock of the hopping
 * mascot. The switch for games is separate and lives in two application-wide settings.
 */
#include "recording/screen/screen_record_panel.h"

#include "core/lua/panel_manager.h"
#include "core/state/application_data.h"
#include "game_kit/base/little_game_base.h"
#include "platform/ui/kit_icons.h"
#include "platform/base/log.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

#include <cmath>

namespace pellomar {

namespace {
constexpr const char* kPanelName = "ScreenRecordPanel";
constexpr float kHopWidth = 300, kHopHeight = 70, kHopSeconds = 2.4f;

// A button reference left empty is skipped, so a layout without one of the buttons still works.
void onClick(Node* node, ClickListener::EventHandler handler) {
    if (node) ClickListener::Get(*node).onClick = std::move(handler);
}
void setShown(Node* node, bool on) {
    if (node) node->setActive(on);
}
ScreenRecordingKit& kit() { return ScreenRecordingKit::Instance(); }
// Both settings have to be on; with just one set, the switch counts as off.
bool forGames() { return LittleGameBase::isReplayKitAll && ApplicationData::Instance().isOpenReplayKit(); }
} // namespace

void ScreenRecordPanel::describe(Type<ScreenRecordPanel>& type) {
    // These strings are the names scripts and templates use, so renaming a member in C++ must
    // leave them unchanged or be matched there.
    type.field("backButton", &ScreenRecordPanel::backButton)
        .field("forGamesButton", &ScreenRecordPanel::forGamesButton)
        .field("recordButton", &ScreenRecordPanel::recordButton)
        .field("stopButton", &ScreenRecordPanel::stopButton)
        .field("playButton", &ScreenRecordPanel::playButton)
        .field("saveButton", &ScreenRecordPanel::saveButton)
        .field("discardButton", &ScreenRecordPanel::discardButton)
        .field("statusText", &ScreenRecordPanel::statusText)
        .field("hopper", &ScreenRecordPanel::hopper)
        .method("StartRecording", &ScreenRecordPanel::StartRecording)
        .method("StopRecording", &ScreenRecordPanel::StopRecording)
        .method("PlayRecording", &ScreenRecordPanel::PlayRecording)
        .method("SaveRecording", &ScreenRecordPanel::SaveRecording)
        .method("DiscardRecording", &ScreenRecordPanel::DiscardRecording)
        .method("SwitchForGames", &ScreenRecordPanel::SwitchForGames)
        .method("Leave", &ScreenRecordPanel::Leave);
}

void ScreenRecordPanel::onFirstFrame() {
    onClick(backButton.get(), bind(this, [this](Node&) { Leave(); }));
    onClick(forGamesButton.get(), bind(this, [this](Node&) { SwitchForGames(); }));
    onClick(recordButton.get(), bind(this, [this](Node&) { StartRecording(); }));
    onClick(stopButton.get(), bind(this, [this](Node&) { StopRecording(); }));
    onClick(playButton.get(), bind(this, [this](Node&) { PlayRecording(); }));
    onClick(saveButton.get(), bind(this, [this](Node&) { SaveRecording(); }));
    onClick(discardButton.get(), bind(this, [this](Node&) { DiscardRecording(); }));
    // Registered before initialise(), so a state change reported during set-up already reaches the
    // panel.
    kit().addStateHandler(bind(this, &ScreenRecordPanel::DidRecordingStateChange));
    kit().initialise();
    // The switch shows its state; a try-out left from an earlier visit is not offered again.
    SwitchForGames();
    // The second call undoes the first: starting from off, the pair goes on, then off again, and
    // the label ends up written to match.
    SwitchForGames();
    show(kit().isRecordingAvailable() ? "点一下，试一试录屏" : "这台设备不能录屏");
}

void ScreenRecordPanel::onFrame() {
    // The mascot hops to and fro, so that a take shows something moving.
    hopTime_ += Time::delta();
    auto* rect = hopper ? hopper->get<RectTransform>() : nullptr;
    if (!rect) return;
    // Phase runs from 0 to 1 every 2.4 seconds. One phase is a full swing left and right with four
    // hops, since the absolute value folds two sine waves into four arcs. At 0.3 s the phase is
    // 0.125, giving x ≈ 212 and y = 60, the top of a hop; at 0.6 s it is 0.25, giving x = 300 and
    // y = −10, a landing at the right-hand end.
    const float phase = std::fmod(hopTime_, kHopSeconds) / kHopSeconds;
    const float x = kHopWidth * std::sin(phase * 2 * float(M_PI));
    const float y = kHopHeight * std::abs(std::sin(phase * 4 * float(M_PI))) - 10;
    rect->setAnchoredPosition({x, y});
}

void ScreenRecordPanel::onDestroyed() {
    // Removal passes a fresh bind of the same object and method as onFirstFrame did. It comes
    // before the discard, so a state change caused by discarding does not reach a panel that is
    // going away.
    kit().removeStateHandler(bind(this, &ScreenRecordPanel::DidRecordingStateChange));
    // A try-out is the page's own: leaving ends it.
    if (kit().isRecording()) kit().discardRecording();
}

void ScreenRecordPanel::StartRecording() {
    if (kit().isRecording()) return;
    show("准备录屏…");
    // Has to follow show(), which turns the record button back on while the kit is not yet
    // recording. Hiding it prevents a second press during the wait; the next show() after a state
    // change decides whether it returns.
    setShown(recordButton.get(), false);
    kit().startRecording(true);
}

void ScreenRecordPanel::StopRecording() {
    if (!kit().isRecording()) return;
    // Stopping comes first because show() reads the kit's state to choose the buttons.
    kit().stopRecording();
    show("处理中…");
}

void ScreenRecordPanel::PlayRecording() {
    // Without a finished take there is no file path to give the player panel.
    if (!kit().isPreviewAvailable()) return;
    ValueEntries table{{"video_url", Value(kit().previewFilePath())}, {"is_advertising", Value(false)},
                       {"skipbtn_type", Value(3)}};
    PanelManager::Instance().ShowPanel("PlayVideoPanel", nullptr, Value(std::move(table)));
}

void ScreenRecordPanel::SaveRecording() {
    // The outcome arrives in the callback: an empty string means success, anything else is shown
    // to the user as it is. The take and its buttons are left alone, so it can still be played or
    // discarded.
    kit().savePreview(bind(this, [](const std::string& error) {
        PanelManager::Instance().ShowToast(1, error.empty() ? "已保存到相册" : error);
    }));
}

void ScreenRecordPanel::DiscardRecording() {
    kit().discardRecording();
    // Called after the discard so that the play, save and discard buttons are judged without the
    // old take.
    show("点一下，再录一次");
}

void ScreenRecordPanel::SwitchForGames() {
    const bool on = !forGames();
    // Both settings are written together because forGames() requires both. A missing button or
    // label skips just the text; the switch itself still takes effect.
    LittleGameBase::SetIsReplayKitAll(on);
    ApplicationData::Instance().openReplayKit = on ? 1 : 0;
    if (Node* label = forGamesButton ? forGamesButton->find("label") : nullptr)
        if (auto* text = label->get<Text>()) text->setText(on ? "游戏录屏：开" : "游戏录屏：关");
}

void ScreenRecordPanel::Leave() { PanelManager::Instance().ClosePanel(kPanelName); }

// Started, Failed and Available end in show(), so the buttons follow the kit on these changes.
void ScreenRecordPanel::DidRecordingStateChange(RecordingState state, const std::string& message) {
    switch (state) {
    case RecordingState::Started: show("录制中… 点一下停止"); break;
    // Nothing is shown here, so the "processing" text from StopRecording stays until Available or
    // Failed replaces it.
    case RecordingState::Stopped: break;
    case RecordingState::Failed:
        // The kit's message goes to the log alone; the user gets a fixed text asking to check the
        // permission.
        logWarning("录制失败:{}", message);
        PanelManager::Instance().ShowToast(1, "录屏失败,请确认是否授权");
        show("录屏失败");
        break;
    case RecordingState::Available: show("录好了：可以播放、保存或删除"); break;
    }
}

void ScreenRecordPanel::show(const std::string& status) {
    // Buttons depend on the kit, never on the status text. While recording, stop stands alone;
    // with a finished take, record, play, save and discard appear; otherwise just record.
    const bool recording = kit().isRecording();
    if (statusText) {
        statusText->setText(status);
        // The words point at the button to press, which the icon before them shows.
        showKitIcon(statusText->node().find("icon"), recording ? "stop" : "record");
    }
    // A preview does not count during a recording, so an older take cannot be played, saved or
    // discarded from here meanwhile.
    const bool taken = !recording && kit().isPreviewAvailable();
    setShown(recordButton.get(), !recording);
    setShown(stopButton.get(), recording);
    setShown(playButton.get(), taken);
    setShown(saveButton.get(), taken);
    setShown(discardButton.get(), taken);
}

} // namespace pellomar
