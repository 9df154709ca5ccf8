/*
 * Runs the portrait score screen: it turns the display upright, loads a score with its recordings,
 * hands both to the stave layer and turns button presses into calls on that layer. The first frame
 * starts a routine that waits for the turn before parsing, because the lines are laid out to the
 * list's width. The layer's pause and end events come back here and go through the same _pause as
 * the play button. _play and _pause change the layer and the controls but leave _isPlaying to
 * their callers. The orientation found at opening is put back when the scene goes.
 */
#include "notation/vertical/stave_vertical_scene.h"

#include "bridge/ble/ble_helper.h"
#include "bridge/host/native_bridge_helper.h"
#include "content/images/image_loader.h"
#include "content/lessons/lesson_util.h"
#include "content/records/stave_practice_data.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/tools/device_services.h"
#include "engines/score/qvt_parse.h"
#include "engines/score/qvt_util.h"
#include "notation/vertical/stave_vertical_layer.h"
#include "platform/ui/kit_icons.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"

#include <array>

namespace pellomar {

namespace {

// The layout of the portrait sheet: lines as wide as the screen less a margin each side.
constexpr float kSideRoom = 30;
// Seconds the screen may take to turn upright.
constexpr double kTurnWait = 2;
constexpr float kTop = 20, kBottom = 50, kMargin = 15, kSpaceHeight = 22, kNoteWidth = 35;
// Share buttons 1 to 5: chat, moments, the other messenger, its space and the microblog.
constexpr std::array<int, 5> kSharePlatforms{22, 23, 24, 6, 1};

// Accepts an unset reference, so a template that lacks one of the optional nodes still works with
// every caller below.
void show(const Ref<Node>& n, bool shown) {
    if (n) n->setActive(shown);
}

// A score path given by a developer's test start: a file of the writable folder or a packaged score, never a path
// that leaves them.
std::string testScorePath(const std::string& given, const std::string& fallback) {
    // The writable folder wins over the package. For "songs/a.qvt" the file of that relative path
    // under the writable folder is tried first, then the packaged qvt/ folder with what
    // getLastPath leaves of the name. An empty name, or one found in neither place, gives the
    // fallback.
    if (given.empty()) return fallback;
    if (auto inData = safeJoin(folders().writable, given); inData && fileExists(*inData)) return *inData;
    const std::string packaged = packagedFile("qvt/" + LessonUtil::getLastPath(given));
    return fileExists(packaged) ? packaged : fallback;
}

} // namespace

// The strings are the names under which fields and handlers are looked up from outside C++. They
// are separate from the member identifiers, so renaming a member here does not rename what a
// template refers to.
void StaveVerticalScene::describe(Type<StaveVerticalScene>& type) {
    type.field("_staveLayer", &StaveVerticalScene::_staveLayer)
        .field("_topPanel", &StaveVerticalScene::_topPanel)
        .field("_verticalButtonObj", &StaveVerticalScene::_verticalButtonObj)
        .field("_playButton", &StaveVerticalScene::_playButton)
        .field("_speedSlider", &StaveVerticalScene::_speedSlider)
        .field("_speedPanel", &StaveVerticalScene::_speedPanel)
        .field("_shareTempPannel", &StaveVerticalScene::_shareTempPannel)
        .field("_sharePanel", &StaveVerticalScene::_sharePanel)
        .field("_shareImage", &StaveVerticalScene::_shareImage)
        .field("shareCodeImg", &StaveVerticalScene::shareCodeImg)
        .field("resetButtonObj", &StaveVerticalScene::resetButtonObj)
        .method("OnPlayButtonClick", &StaveVerticalScene::OnPlayButtonClick)
        .method("OnBackButtonClick", &StaveVerticalScene::OnBackButtonClick)
        .method("OnVerticalButtonClick", &StaveVerticalScene::OnVerticalButtonClick)
        .method("OnSpeedButtonClick", &StaveVerticalScene::OnSpeedButtonClick)
        .method("OnSpeedValueChange", &StaveVerticalScene::OnSpeedValueChange)
        .method("OnOriginalSpeedClick", &StaveVerticalScene::OnOriginalSpeedClick)
        .method("OnResetButtonClick", &StaveVerticalScene::OnResetButtonClick)
        .method("OnShareButtonClick", &StaveVerticalScene::OnShareButtonClick)
        .method("OnCloseSharePanelClick", &StaveVerticalScene::OnCloseSharePanelClick)
        .method("OnShareClick", &StaveVerticalScene::OnShareClick)
        .method("_pause", &StaveVerticalScene::_pause);
}

// Buttons count from 1 and the table from 0, so button 3 reads index 2 and gives 24. Buttons 0 and
// 6 fall outside the range and give -1, which OnShareClick takes as nothing to share to.
int StaveVerticalScene::sharePlatform(int button) {
    return button >= 1 && button <= static_cast<int>(kSharePlatforms.size())
               ? kSharePlatforms[static_cast<std::size_t>(button - 1)]
               : -1;
}

void StaveVerticalScene::onCreated() {
    // Read before the turn is requested; afterwards it would no longer tell how the screen stood
    // when the scene opened, and leaving could not restore it.
    openedUpright_ = ScreenResolution::isPortrait();
    ScreenResolution::setOrientation(ScreenOrientation::Portrait, false);
    ScreenResolution::SetRealAppropriateResolution();
    if (ScreenResolution::isiPhoneX() && resetButtonObj)
        if (auto* rt = RectTransform::of(*resetButtonObj)) {
            // Both anchors sit on the left edge at half height, so the 120 below counts from that
            // edge. The vertical position is carried over unchanged.
            rt->setAnchors({0, 0.5f}, {0, 0.5f});
            rt->setAnchoredPosition({120, rt->anchoredPosition().y});
        }
}

void StaveVerticalScene::onDestroyed() {
    ScreenResolution::setOrientation(openedUpright_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft,
                                     false);
    ScreenResolution::SetRealAppropriateResolution();
}

void StaveVerticalScene::onFirstFrame() {
    current.reset(this);
    show(_speedPanel, false);
    show(_sharePanel, false);
    show(_shareTempPannel, false);
    setPlayPicture(stoppedPicture);
    startRoutine(load());
}

Routine StaveVerticalScene::load() {
    // The wait ends when the screen is taller than wide or after kTurnWait seconds, so a device
    // that doesn't turn still gets its score. The deadline is captured by value, which keeps the
    // condition independent of the routine's locals.
    const double until = Time::now() + kTurnWait;
    co_await wait::until([until] { return Screen::height() > Screen::width() || Time::now() > until; });
    // The sheet's rectangles take the upright size at the next layout.
    co_await wait::frame();
    // The packaged demo stays the score when there is no scene manager or the practice data names
    // no file.
    std::string path = packagedFile("qvt/demo.qvt");
    std::string first, second;
    int trackIndex = 0;
    if (ZqSceneManager* scenes = ZqSceneManager::Instance()) {
        const StavePracticeData& song = StavePracticeData::Instance();
        if (!song.qvt_url.empty()) path = song.qvt_url;
        first = song.mp3_url1;
        second = song.mp3_url2;
        // The paths are rebuilt only when neither recording exists as given; if one is there, both
        // stay as they are. An empty path stays empty, since prefixing it would produce the audio
        // folder itself.
        if (!fileExists(first) && !fileExists(second)) {
            // Recordings kept from an earlier download of the song.
            const std::string audio = folders().writable + "/audio/";
            if (!first.empty()) first = audio + LessonUtil::getLastPath(first);
            if (!second.empty()) second = audio + LessonUtil::getLastPath(second);
        }
        // One recording on disk is enough to turn the backing audio on.
        hasBgAudio = fileExists(first) || fileExists(second);
        if (scenes->GetParams("test") && scenes->GetParams("qvtName"))
            path = testScorePath(scenes->GetParams("qvtPath").value_or(""), path);
        // Only the exact value "1" selects the second track; a missing parameter or another value
        // means track 0.
        trackIndex = scenes->GetParams("playTrackType").value_or("") == "1" ? 1 : 0;
        lastSceneName = scenes->GetParams("lastScene").value_or("");
    }
    // The layer receives its score here, before the recordings are named and the event handlers
    // are bound below.
    parseQvt(path, trackIndex);
    if (_staveLayer) {
        if (hasBgAudio) {
            _staveLayer->addAudioTrackName(first, TrackAudioType::CurrentPlay);
            _staveLayer->addAudioTrackName(second, TrackAudioType::Accompaniment);
            _staveLayer->setBackAudioEnable(true);
        } else {
            _staveLayer->setBackAudioEnable(false);
        }
        _staveLayer->onStavePauseEvent = bind(this, &StaveVerticalScene::OnStavePauseEvent);
        _staveLayer->onStavePlayEndEvent = bind(this, &StaveVerticalScene::OnStavePlayEndEvent);
    }
    // The share card's download code shows once its picture has come; without one the card has no blank square.
    show(shareCodeImg, false);
    const std::string& code = ApplicationData::Instance().app_down_url;
    if (!code.empty())
        if (Image* image = shareCodeImg ? shareCodeImg->get<Image>() : nullptr)
            ImageLoader::Instance().LoadImage(code, *image, false, [square = shareCodeImg] { show(square, true); });
}

void StaveVerticalScene::parseQvt(const std::string& path, int track) {
    QvtConfig config(1);
    QVTParse::parse(path, &config);
    // The list's laid-out width is preferred, with the screen width as the fallback when there is
    // no layer or its width is still zero. A list 750 wide gives a base width of 720, once
    // kSideRoom is taken off.
    RenderInfor info;
    // Lines as wide as the sheet's list.
    const float W = _staveLayer && _staveLayer->listWidth() > 0 ? _staveLayer->listWidth() : static_cast<float>(Screen::width());
    info.baseTempo = 0;
    info.baseWidth = W - kSideRoom;
    info.viewHeight = 0;
    info.viewWidth = W;
    info.top = kTop;
    info.bottom = kBottom;
    info.detMargin = kMargin;
    info.spaceHeight = kSpaceHeight;
    info.baseNoteWidth = kNoteWidth;
    info.type = 1;
    MusicScoreRender render = QVTParse::render(info, Array<int>(), Array<int>(), -1, 1);
    // A requested track the score lacks falls back to 0: asking for track 1 of a one-track score
    // shows track 0. The same index goes to the layout and to the layer, so the lines and the
    // played track agree.
    const int shown = track < render.trackRenderArr.count() ? track : 0;
    Array<LineRender> lines;
    // Fills lines in place, so it must run before initData passes them on.
    QVTUtil::layoutMusicScoreRenderToVertical(render, info, lines, true, shown);
    logInfo("StaveVertical score {}: {}", path, render.title);
    if (_staveLayer) {
        _staveLayer->initData(info, render, lines, shown);
        _staveLayer->startAudioProcess();
    }
}

void StaveVerticalScene::setPlayPicture(const std::string& picture) {
    if (_playButton) showKitIcon(_playButton->find("icon"), picture);
}

// The flag is flipped after the call because neither _play nor _pause touches it. Any new caller
// of those two has to keep it in step, or the next press does the opposite of what the picture
// shows.
void StaveVerticalScene::OnPlayButtonClick() {
    if (_isPlaying) _pause();
    else _play();
    _isPlaying = !_isPlaying;
}

// The top panel and the orientation button are hidden while the score runs; _pause brings both
// back.
void StaveVerticalScene::_play() {
    show(_verticalButtonObj, false);
    if (_staveLayer) _staveLayer->Play();
    setPlayPicture(playingPicture);
    show(_topPanel, false);
}

void StaveVerticalScene::_pause() {
    show(_verticalButtonObj, true);
    if (_staveLayer) _staveLayer->Pause();
    setPlayPicture(stoppedPicture);
    show(_topPanel, true);
}

// Writes false instead of flipping, so a call while the score is already stopped leaves it marked
// as stopped.
void StaveVerticalScene::pauseForSignIn() {
    _pause();
    _isPlaying = false;
}

void StaveVerticalScene::OnStavePauseEvent() {
    _pause();
    _isPlaying = false;
}

void StaveVerticalScene::OnStavePlayEndEvent() {
    _pause();
    _isPlaying = false;
}

void StaveVerticalScene::OnBackButtonClick() {
    // The existence check comes first, so the lights are addressed only when a helper is already
    // there.
    if (BLEHelper::exists()) BLEHelper::instance().TurnOffAllLight();
    ScreenResolution::setOrientation(openedUpright_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft,
                                     true);
    ZqSceneManager::Instance()->BackScene();
}

void StaveVerticalScene::OnVerticalButtonClick() {
    ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, true);
    // The id is copied and the manager fetched before BackScene, so nothing after that call reads
    // this scene's members. The current scene is left first and the loader opened second; id 12
    // gives "redirect=StavePractice&scoreId=12".
    const std::string id = StavePracticeData::Instance().scoreId;
    ZqSceneManager* scenes = ZqSceneManager::Instance();
    scenes->BackScene();
    scenes->Open("LoadResourceScene", "redirect=StavePractice&scoreId=" + id);
}

void StaveVerticalScene::OnSpeedButtonClick() {
    if (_speedPanel) _speedPanel->setActive(!_speedPanel->activeSelf());
}

void StaveVerticalScene::OnSpeedValueChange(float value) {
    if (_staveLayer) _staveLayer->SetSpeed(value);
}

void StaveVerticalScene::OnOriginalSpeedClick() {
    // The layer is also set directly, so the speed returns to 1 even when the template has no
    // slider.
    if (_speedSlider) _speedSlider->setValue(1);
    if (_staveLayer) _staveLayer->SetSpeed(1);
}

void StaveVerticalScene::OnResetButtonClick() {
    PanelManager::Instance().ShowToast(1, "重新开始");
    if (_staveLayer) _staveLayer->Reset();
}

// The controls are swapped for the temporary panel just for the capture and restored whether or
// not it succeeds. The picture goes to a fixed file name, which OnShareClick later sends, so both
// must build the same path.
void StaveVerticalScene::OnShareButtonClick() {
    show(_playButton, false);
    show(_topPanel, false);
    show(_shareTempPannel, true);
    const std::string file = folders().writable + kShareFile;
    if (auto picture = DeviceServices::CaptureScreen({})) {
        picture->savePng(file);
        logInfo("share picture saved: {}", file);
    } else {
        logError("StaveVertical: the screen could not be captured for sharing");
    }
    show(_playButton, true);
    show(_topPanel, true);
    show(_shareTempPannel, false);
    show(_sharePanel, true);
    if (Image* image = _shareImage ? _shareImage->get<Image>() : nullptr) {
        image->setPreserveAspect(true);
        ImageLoader::Instance().LoadImage(file, *image, true);
    }
}

void StaveVerticalScene::OnCloseSharePanelClick() { show(_sharePanel, false); }

void StaveVerticalScene::OnShareClick(int button) {
    const int platform = sharePlatform(button);
    // An unknown button stops here, before the native side is given a platform number.
    if (platform < 0) return;
    NativeBridgeHelper::ShareImage(folders().writable + kShareFile, platform);
}

} // namespace pellomar
