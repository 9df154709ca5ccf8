#include "devscenes/audio/audio_delay_test.h"

#include "core/lua/panel_manager.h"
#include "engines/audio/audio_process.h"
#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/render/shapes.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <fmt/core.h>

#include <algorithm>

namespace pellomar {

namespace {
constexpr float kStep = 0.05f;
/// Over every screen and every panel the app opens (theirs count up from 100), under its toasts (500).
constexpr int kOverOtherScreens = 450;
/// The band the panel takes at the top of the screen, below the corners' buttons (a back button reaches 166 down):
/// landscape, wide enough for its seven buttons in one row, so that it stays above the middle of the screen; upright,
/// as wide as the screen allows, its buttons in more rows.
constexpr float kBandTop = 180, kBandHeight = 230, kBandWidth = 1120;
/// How dark the shade that sets the screen behind apart from the band is.
constexpr float kShadeAlpha = 0.35f;
/// Room between the band and the screen's sides, and between the band's edge and its controls.
constexpr float kScreenMargin = 24, kPaddingX = 24, kPaddingY = 16;

std::string figure(float v) { return fmt::format("{:g}", v); }
} // namespace

float restoredEventDelay(float storedPlaybackDelay) { return storedPlaybackDelay < 0 ? 0 : storedPlaybackDelay; }

void AudioDelayPanel::describe(Type<AudioDelayPanel>& type) {
    type.method("setDelay", &AudioDelayPanel::setDelay).method("close", &AudioDelayPanel::close);
}

void AudioDelayPanel::onCreated() {
    node().keepAcrossScenes();
    setLogEnabled(true);
    setLogFilter(LogLevel::Info);
    if (kind_ == Kind::Android) delay_ = AudioProcess::AndroidAudioEventDelayTime();
    // A panel of its own over whatever screen is showing.
    RectTransform* root = node().get<RectTransform>();
    if (!root) root = &node().add<RectTransform>();
    root->setSizeDelta({1334, 750});
    if (!node().get<Canvas>()) node().add<Canvas>().sortingOrder = kOverOtherScreens;
    if (!node().get<CanvasScaler>()) node().add<CanvasScaler>();
    // The screen behind stays in reach but is shaded, so that what the band's edges cut through reads as under it
    // rather than as part of it.
    Node& shade = node().addChild("Shade");
    RectTransform& sr = shade.add<RectTransform>();
    sr.setAnchors({0, 0}, {1, 1});
    sr.stretch(0, 0, 0, 0);
    RoundedBox& dim = shade.add<RoundedBox>();
    dim.radius = 0;
    dim.setColor(palette::ink.withAlpha(kShadeAlpha));
    dim.raycastTarget = false;
    Node& band = node().addChild("Band");
    RectTransform& br = band.add<RectTransform>();
    br.setAnchors({0.5f, 1}, {0.5f, 1});
    br.setPivot({0.5f, 1});
    br.setSizeDelta({kBandWidth, kBandHeight});
    br.setAnchoredPosition({0, -kBandTop});
    RoundedBox& card = band.add<RoundedBox>();
    card.radius = 28;
    card.setColor(palette::paper);
    card.outline = 4;
    card.outlineColor = palette::berry;
    Node& gui = band.addChild("Gui");
    RectTransform& gr = gui.add<RectTransform>();
    gr.setAnchors({0, 0}, {1, 1});
    gr.stretch(kPaddingX, kPaddingY, kPaddingX, kPaddingY);
    guiRoot.reset(&gui);
}

void AudioDelayPanel::fitBand(float contentHeight) {
    Node* gui = guiRoot.get();
    RectTransform* band = gui && gui->parent() ? RectTransform::of(*gui->parent()) : nullptr;
    const RectTransform* screen = RectTransform::of(node());
    if (!band || !screen) return;
    const glm::vec2 size{std::min(kBandWidth, screen->rect().width - 2 * kScreenMargin),
                         std::max(contentHeight, 0.0f) + 2 * kPaddingY};
    if (band->sizeDelta() != size) band->setSizeDelta(size);
}

void AudioDelayPanel::setDelay(float delay) {
    delay_ = delay;
    if (kind_ == Kind::Android) AudioProcess::setAudioEventDelay(delay);
    else AudioProcess::setAudioLatency(delay);
    PanelManager::Instance().ShowToast(1, "已设置时延(" + figure(delay_) + ")");
}

void AudioDelayPanel::restore() {
    if (kind_ == Kind::Android) setDelay(restoredEventDelay(AudioProcess::AndroidAudioDelayTime()));
    else setDelay(2 * AudioProcess::AudioLatency());
}

std::string AudioDelayPanel::status() {
    if (kind_ == Kind::Android)
        return "当前 audioDelay = " + figure(AudioProcess::AndroidAudioDelayTime()) +
               " audioEventDelay=" + figure(AudioProcess::AndroidAudioEventDelayTime());
    return "当前audioLatency=" + figure(audioLatency_) + " bufferLatency=" + figure(bufferLatency_) +
           " setAudioLatency=" + figure(delay_);
}

void AudioDelayPanel::close() { pellomar::destroy(node()); }

void AudioDelayPanel::onGui(ImmediateGui& gui) {
    if (kind_ == Kind::Other && !gotValue_) {
        audioLatency_ = AudioProcess::AudioLatency();
        bufferLatency_ = AudioProcess::BufferLatency();
        if (audioLatency_ > 0) {
            delay_ = 2 * audioLatency_;
            gotValue_ = true;
        }
    }
    gui.setFontSize(26);
    gui.setAlignment(GuiAlign::Left);
    gui.label(status(), {.name = "Status"});
    gui.setAlignment(GuiAlign::Center);
    gui.beginRow();
    gui.setFill(palette::sky);
    if (gui.button("+0.05", {.width = 130})) setDelay(delay_ + kStep);
    if (gui.button("-0.05", {.width = 130})) setDelay(delay_ - kStep);
    gui.setFill(palette::sun);
    if (gui.button("还原默认值", {.width = 180})) restore();
    if (gui.button("清除时延", {.width = 150})) setDelay(0);
    gui.setFill(palette::grass);
    if (gui.button("关消音", {.width = 130})) {
        AudioProcess::enableES(0);
        PanelManager::Instance().ShowToast(1, "关消音");
    }
    if (gui.button("开消音", {.width = 130})) {
        AudioProcess::enableES(1);
        PanelManager::Instance().ShowToast(1, "开消音");
    }
    gui.setFill(palette::coral);
    if (gui.button("关闭", {.width = 110})) close();
    gui.setFill(palette::sky);
    gui.endRow();
    // The screen may have turned since the band was laid out: it follows, and the row wraps to the new width.
    fitBand(gui.heightUsed());
}

} // namespace pellomar
