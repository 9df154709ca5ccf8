/*
 * Runs one sound calibration from the page's first frame to its closing. The first frame prepares
 * the test sound and registers for delay, volume and headset reports; a click starts the test, and
 * two timers then start the recording and ask for its status. The answer arrives in onDelayResult,
 * which either offers another try or saves the delay and closes the page. The mode and the
 * copyFailed_ flag decide whether volume and headset reports may still change the text and the
 * start button.
 */
#include "engines/audio/audio_delay_test.h"

#include "bridge/host/native_bridge_helper.h"
#include "bridge/music/zq_audio_player.h"
#include "core/lua/panel_manager.h"
#include "core/state/application_data.h"
#include "engines/audio/android_callback_helper.h"
#include "engines/audio/audio_process.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/render/canvas.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/platform_util.h"

#include <filesystem>
#include <memory>

namespace pellomar {

void AudioDelayTest::describe(Type<AudioDelayTest>& type) {
    type.field("contentText", &AudioDelayTest::contentText)
        .field("correctObj", &AudioDelayTest::correctObj)
        .field("buttonObj", &AudioDelayTest::buttonObj)
        .field("iconObj", &AudioDelayTest::iconObj)
        .field("leftImgObj", &AudioDelayTest::leftImgObj)
        .field("leftImg1Obj", &AudioDelayTest::leftImg1Obj)
        .field("rightImgObj", &AudioDelayTest::rightImgObj)
        .field("rightImg1Obj", &AudioDelayTest::rightImg1Obj)
        .field("mode", &AudioDelayTest::mode)
        .field("icount", &AudioDelayTest::icount)
        .field("_maxVolume", &AudioDelayTest::_maxVolume)
        .method("OnClick", &AudioDelayTest::OnClick)
        .method("OnBackButtonClick", &AudioDelayTest::OnBackButtonClick)
        .method("back", &AudioDelayTest::back)
        .method("startCheckAudioRecord", &AudioDelayTest::startCheckAudioRecord)
        .method("checkAudioRecord", &AudioDelayTest::checkAudioRecord)
        .method("setLoading", &AudioDelayTest::setLoading);
}

void AudioDelayTest::show(const Ref<Node>& node, bool visible) {
    if (node) node->setActive(visible);
}

void AudioDelayTest::showText(const char* text) {
    if (contentText) contentText->setText(text);
}

void AudioDelayTest::onFirstFrame() {
    // Nothing else may play while the page listens.
    ZqAudioPlayer::Stop();
    ZqAudioPlayer::Free();

    if (PlatformUtil::isAndroid()) {
        // The engine is given a file path in the writable folder, so the packaged sound is copied
        // there once and reused on later visits. With the error code passed in, a failed lookup
        // counts as a missing file instead of throwing.
        const std::string copied = folders().writable + kTestSound;
        std::error_code ec;
        if (std::filesystem::is_regular_file(copied, ec)) AudioProcess::createDeviceAudioDelayTest(copied);
        else startRoutine(copyFile(packagedFile(kTestSound), copied), "copyFile");
    }

    // A practice screen that opened the page has set its continuation first; the page's handler runs after it.
    AndroidCallbackHelper::instance().addDelayTimeCallback(bind(this, &AudioDelayTest::onDelayResult));

    mode = Ready;
    show(correctObj, true);
    show(iconObj, true);
    if (correctObj) {
        _corRectTransform.reset(correctObj->get<RectTransform>());
        CanvasGroup* group = correctObj->get<CanvasGroup>();
        // A group is added when the node has none, since endLoadingAnimation fades this one in.
        // Until then the node is active but fully transparent.
        _corCanvasGroup.reset(group ? group : &correctObj->add<CanvasGroup>());
        _corCanvasGroup->alpha = 0;
    }

    NativeBridgeHelper::registerVolumeChangeReceiver();
    NativeBridgeHelper::registerHeadsetStatusReceiver();
    // Remembers that both receivers are registered, so that back and onDestroyed between them
    // unregister only once.
    listening_ = true;

    const int volume = NativeBridgeHelper::getCurrentVolume();
    // Must be read before tooQuiet, which compares against it: with a maximum of 15 the limit is
    // 10.5, so volume 10 is too quiet and 11 is enough.
    _maxVolume = NativeBridgeHelper::getMaxVolume();
    if (tooQuiet(volume)) {
        show(buttonObj, false);
        showText(delay_text_volume);
        mode = VolumeTooLow;
    } else {
        show(buttonObj, true);
        showText(delay_text_normal);
        mode = Ready;
    }

    auto& receiver = AndroidCallbackHelper::instance();
    receiver.onVolumeChange = bind(this, &AudioDelayTest::onVolumeChange);
    receiver.onHeadStatusCallback = bind(this, &AudioDelayTest::onHeadsetStatus);
    setLoading(true);
}

void AudioDelayTest::onDestroyed() {
    // A page closed with its screen still tells the host to stop reporting, unless the app is quitting.
    if (listening_ && hostApp()) {
        NativeBridgeHelper::unregisterVolumeChangeReceiver();
        NativeBridgeHelper::unregisterHeadsetStatusReceiver();
        listening_ = false;
    }
}

// Both paths are taken by value because the routine goes on after its caller has returned;
// references could dangle once it waits.
Routine AudioDelayTest::copyFile(std::string src, std::string des) {
    auto request = HttpRequest::create(HttpMethod::Get, "file://" + src);
    request->send();
    co_await wait::until([request] { return request->done(); });
    const HttpResponse& response = request->response();
    bool copied = false;
    if (response.state == HttpState::Finished && response.error.empty()) {
        // onFirstFrame accepts any regular file under this name as a finished copy, so a
        // half-written one would be used on the next visit.
        copied = writeFileAtomic(des, std::string_view(response.body));
        if (!copied) logError("cannot write the test sound to {}", des);
    } else {
        logError("cannot read the test sound {}: {}", src, response.error);
    }
    if (copied) {
        AudioProcess::createDeviceAudioDelayTest(des);
        co_return;
    }
    // Without its sound the test would wait for ever: say so, and leave only the way back.
    copyFailed_ = true;
    showText(delay_text_failed);
    show(buttonObj, false);
}

void AudioDelayTest::onVolumeChange(int volume) {
    // While calibrating, the button must stay hidden and the progress text stand; after a failed
    // copy there is no test to start. A successful result leaves the mode at Calibrating, so late
    // reports cannot overwrite the finish text before the page closes.
    if (mode == Calibrating || copyFailed_) return;
    if (tooQuiet(volume)) {
        showText(delay_text_volume);
        show(buttonObj, false);
        mode = VolumeTooLow;
    } else {
        showText(delay_text_normal);
        show(buttonObj, true);
        mode = Ready;
    }
}

void AudioDelayTest::onHeadsetStatus(int status) {
    if (mode == Calibrating || copyFailed_) return;
    // The headset does not touch the mode, so taking it off brings back whichever text the volume
    // last called for. A status other than 0 or 1 changes nothing.
    if (status == 1) {
        showText(delay_text_headset);
        show(buttonObj, false);
    } else if (status == 0) {
        if (mode == VolumeTooLow) {
            showText(delay_text_volume);
            show(buttonObj, false);
        } else {
            showText(delay_text_normal);
            show(buttonObj, true);
        }
    }
}

void AudioDelayTest::OnClick() {
    showText(delay_text_ing);
    show(buttonObj, false);
    AudioProcess::startDeviceAudioDelayTest();
    startLoadingAnimation();
    mode = Calibrating;
    // Recording starts two seconds after the test does, and its status is asked for one second
    // after that.
    after(2, bind(this, &AudioDelayTest::startCheckAudioRecord));
}

void AudioDelayTest::startCheckAudioRecord() {
    NativeBridgeHelper::startAudioRecord();
    after(1, bind(this, &AudioDelayTest::checkAudioRecord));
}

void AudioDelayTest::checkAudioRecord() { NativeBridgeHelper::checkAudioRecordStatus(); }

void AudioDelayTest::onDelayResult(float percent, float delay) {
    // The host reports no match as nothing heard: the delay it sends then is no measurement, so the one kept stays
    // and the learner can try again.
    if (percent <= 0) {
        // Undoes what OnClick changed. The native test is kept here, because a second click can
        // only start a test that still exists.
        stopRoutine("IEmLoading");
        setLoading(true);
        show(iconObj, true);
        showText(delay_text_unheard);
        show(buttonObj, true);
        mode = Ready;
        return;
    }
    ApplicationData::Instance().saveAudioDelayTime(delay);
    AudioProcess::destroyDeviceAudioDelayTest();
    showText(delay_text_finish);
    endLoadingAnimation();
    // The one-second wait lets the 0.8-second fade finish and the text be read before the page
    // goes.
    after(1, bind(this, &AudioDelayTest::back));
}

void AudioDelayTest::OnBackButtonClick() {
    back();
    // Leaving in the middle of a test has to end it here; without a test the call does nothing.
    AudioProcess::destroyDeviceAudioDelayTest();
}

void AudioDelayTest::back() {
    if (listening_) {
        NativeBridgeHelper::unregisterVolumeChangeReceiver();
        NativeBridgeHelper::unregisterHeadsetStatusReceiver();
        listening_ = false;
    }
    if (_corCanvasGroup) _corCanvasGroup->alpha = 0;
    // Drops every delay receiver, including the continuation a practice screen added before
    // opening the page.
    AndroidCallbackHelper::instance().clearDelayTimeCallback();
    PanelManager::Instance().PopPanel(kPanelName);
}

// Only the waiting animation is stopped: a copy of the test sound still under way must go on to create the test.
void AudioDelayTest::startLoadingAnimation() {
    stopRoutine("IEmLoading");
    startRoutine(IEmLoading(), "IEmLoading");
}

Routine AudioDelayTest::IEmLoading() {
    show(iconObj, true);
    setLoading(false);
    // Has no exit of its own and ends through stopRoutine. Each step lasts 0.6 seconds: the first
    // pair of images, all four, then none. The counter is not reset, so another run carries on
    // from the step where the last one stopped.
    for (;;) {
        ++icount;
        switch (icount % 3) {
        case 1:
            show(leftImgObj, true);
            show(rightImgObj, true);
            show(leftImg1Obj, false);
            show(rightImg1Obj, false);
            break;
        case 2: setLoading(true); break;
        default: setLoading(false); break;
        }
        co_await wait::seconds(0.6f);
    }
}

void AudioDelayTest::endLoadingAnimation() {
    show(iconObj, false);
    setLoading(false);
    stopRoutine("IEmLoading");
    if (_corCanvasGroup) tween::fade(*_corCanvasGroup, 1, 0.8f);
}

void AudioDelayTest::setLoading(bool bV) {
    for (const Ref<Node>* image : {&leftImgObj, &leftImg1Obj, &rightImgObj, &rightImg1Obj}) show(*image, bV);
}

} // namespace pellomar
