/*
 * Runs the tuner probe: the first frame brings the engine up and then starts listening, and the
 * page's end takes the engine down. The engine hands each frequency to `tuneCallBack`, which fills
 * `heard_` and `count_`, and `onGui` draws from those two. The stop button switches off the tune
 * calculation but leaves the engine up, so the continue button needs `startTune` alone, without a
 * second `initAudioProcess`.
 */
#include "devscenes/audio/door_fre.h"

#include "core/scenes/zq_scene_manager.h"
#include "engines/audio/audio_process.h"
#include "platform/base/log.h"
#include "platform/script/type.h"

#include <fmt/core.h>

namespace pellomar {

namespace {
constexpr float kSampleRate = 32000;
constexpr int kTunerMode = 2;
constexpr int kSessionMode = 12;
} // namespace

void DoorFre::describe(Type<DoorFre>& type) {
    type.method("initAudioProcess", &DoorFre::initAudioProcess)
        .method("startTune", &DoorFre::startTune)
        .method("stopTune", &DoorFre::stopTune)
        .method("backScene", &DoorFre::backScene);
}

void DoorFre::onFirstFrame() {
    instance.reset(this);
    initAudioProcess();
    startTune();
}

void DoorFre::initAudioProcess() {
    logError("initAudioProcess-----");
    AudioProcess::resetAudioSession(kSessionMode);
    AudioProcess::create(kSampleRate, kTunerMode, 0);
    AudioProcess::audioInit();
    AudioProcess::start();
    AudioProcess::startTune();
    AudioProcess::enableTuneCal(1);
    AudioProcess::debugFree(1);
    logError("initAudioProcess-----");
}

void DoorFre::startTune() {
    logError("startTune-----");
    // The callback goes in before `enableCal(1)` below. The continue button comes through here too
    // and registers it again.
    AudioProcess::audioCallBackWith(TuneCallBackDelegate(bind(this, &DoorFre::tuneCallBack)), kTunerMode);
    AudioProcess::enableChordCal(0);
    AudioProcess::enableTuneCal(1);
    AudioProcess::enableCal(1);
    AudioProcess::enableES(0);
    logError("startTune-----");
}

void DoorFre::stopTune() { AudioProcess::enableTuneCal(0); }

void DoorFre::backScene() { ZqSceneManager::Instance()->BackScene(); }

void DoorFre::tuneCallBack(float fre, float amp) {
    // Logged ahead of the filter, so the zeros of silence appear in the log though the page
    // ignores them.
    logError("{}声音的频率", fre);
    // Silence comes as 0: the page keeps the last sound it heard.
    if (fre <= 0) return;
    heard_ = fre;
    ++count_;
}

void DoorFre::onDestroyed() {
    // The engine is the probe's own: left running, the next screen's engine would be refused.
    AudioProcess::enableCal(0);
    // `free` comes last, since the two calls before it still address the engine.
    AudioProcess::pause();
    AudioProcess::free();
}

void DoorFre::onGui(ImmediateGui& gui) {
    gui.setFontSize(34);
    gui.label("听音探针 Tuner probe", {.height = 64, .name = "Title"});
    gui.setFontSize(30);
    // `count_` never returns to 0, so the prompt goes at the first sound; a `heard_` of 440.04
    // then reads "440.0 Hz".
    gui.label(count_ == 0 ? "请对着麦克风唱或弹" : fmt::format("{:.1f} Hz", heard_), {.name = "Heard"});
    gui.setFontSize(26);
    gui.beginRow();
    gui.setFill(palette::coral);
    if (gui.button("停止听音")) stopTune();
    gui.setFill(palette::grass);
    if (gui.button("继续听音")) startTune();
    gui.setFill(palette::sky);
    gui.endRow();
}

} // namespace pellomar
