/*
 * Sets up a video player and a stave layer side by side and records a time from each. The slider
 * turns its share of the video length into _videoOffsetTime and a seek, while a beat chosen on the
 * stave arrives through onSetIndex and becomes _beatOffsetTime. The video length comes from an
 * event after opening, so the slider depends on that event having arrived.
 */
#include "devscenes/notation/bit_demo_editor.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/timing/time_util.h"
#include "notation/stave/view_preset.h"
#include "notation/tablature/cc_stave_layer.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/video/media_player.h"
#include "platform/video/video_player.h"

#include <cmath>

namespace pellomar {

std::int64_t sliderVideoTime(float durationMs, float value) {
    // Drops the fraction instead of rounding: a length of 1001 and a value of 0.5 give 500.5, so
    // 500.
    return static_cast<std::int64_t>(std::trunc(durationMs * value));
}

void BITDemoEditor::describe(Type<BITDemoEditor>& type) {
    type.field("_mediaPlayer", &BITDemoEditor::_mediaPlayer)
        .field("_staveContentNode", &BITDemoEditor::_staveContentNode)
        .field("_timeText", &BITDemoEditor::_timeText)
        .method("OnSliderValueChanged", &BITDemoEditor::OnSliderValueChanged)
        .method("OnOkButtonClick", &BITDemoEditor::OnOkButtonClick)
        .method("backScene", &BITDemoEditor::backScene);
}

void BITDemoEditor::backScene() { ZqSceneManager::Instance()->BackScene(); }

void BITDemoEditor::onFirstFrame() {
    if (MediaPlayer* player = _mediaPlayer.get()) {
        // The handler is added before open, so that events raised by opening reach it, among them
        // the one that supplies the duration.
        player->onVideoEvent.add(bind(this, &BITDemoEditor::OnVideoEvent));
        player->open(packagedFile("mp4/class.mp4"), false);
    }
    CCStaveLayer* layer = CCStaveLayer::Create();
    // If no layer is created the stave setup is skipped, but the video above is already open and
    // the slider still works.
    if (!layer) return;
    _staveLayer.reset(layer);
    layer->node().setActive(true);
    if (Node* parent = _staveContentNode.get()) GameObjectPanelExtend::setParent(layer->node(), *parent);
    layer->initAudioWarp();
    layer->initData("demo.qvt", packagedFile("qvt/nverqing.qvt"), defaultRenderInfo());
    layer->setRecognizeEnable(false);
    // The practice mode switches beat selection off; the editor needs it, so it is switched on after.
    layer->setGameMode(GameMode_Practice);
    layer->setEnableSelectBeat(true);
    layer->setBackAudioEnable(false);
    layer->setStaveShowStyle(StaveShowStyle::BottomHalfScreen);
    layer->registerSetIndexCallback(bind(this, &BITDemoEditor::onSetIndex));
}

void BITDemoEditor::onSetIndex(ZIR::IBITResourceObject&, int, int beatIndex) {
    // An index of -1 stands for no beat; the offset of the last chosen beat is kept.
    if (beatIndex == -1) return;
    if (CCStaveLayer* layer = _staveLayer.get()) _beatOffsetTime = layer->getBeatIndexOffsetTime(beatIndex);
    logInfo("onSetIndex = {}  ,beatOffsetTime = {}", beatIndex, _beatOffsetTime);
}

void BITDemoEditor::OnVideoEvent(VideoEvent event, VideoError) {
    // Until this event _videoDuration is 0, and any slider position then yields time 0.
    if (event == VideoEvent::MetaDataReady)
        if (MediaPlayer* player = _mediaPlayer.get()) _videoDuration = static_cast<float>(player->durationMs());
    logInfo("OnVideoEvent: {}", videoEventName(event));
}

void BITDemoEditor::OnSliderValueChanged(float value) {
    logInfo("OnSliderValueChanged = {}", value);
    // The member keeps the fraction, while the label and the seek both use whole milliseconds cut
    // the same way, so the time shown is the time sought.
    _videoOffsetTime = _videoDuration * value;
    const std::int64_t ms = sliderVideoTime(_videoDuration, value);
    if (Text* t = _timeText.get()) t->setText(TimeUtil::millisSecToStr(ms, 1, false));
    if (MediaPlayer* player = _mediaPlayer.get()) player->seek(static_cast<std::int64_t>(_videoOffsetTime));
}

void BITDemoEditor::OnOkButtonClick() {}

} // namespace pellomar
