#include "devscenes/monitors/device_info_test.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/nodes/game_object_panel_extend.h"
#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "ui/input/drag.h"

#include <fmt/core.h>

#include <thread>
#include <vector>

namespace pellomar {

namespace {
/// Over every screen and every panel the app opens (theirs count up from 100), under its toasts (500).
constexpr int kOverEverything = 460;
constexpr glm::vec2 kBandSize{620, 56};
/// 100 units in from the top left corner, but never over the way back every screen keeps there (its back button
/// stands about 76 in and 62 down and is about 110 across, so the corner's buttons end within 190 units in and
/// down): right of them where the screen is wide enough for the band, else under them.
constexpr float kCornerInset = 100, kBackReach = 190, kBackGap = 12, kEdgeGap = 10;
constexpr float kSampleSeconds = 1;

/// Samples still running on a worker when their overlay went: kept until they are done.
std::vector<std::unique_ptr<Native::BackgroundTask>>& leftovers() {
    static std::vector<std::unique_ptr<Native::BackgroundTask>> tasks;
    std::erase_if(tasks, [](const auto& t) { return !t->running(); });
    return tasks;
}

/// A sample in flight; when its overlay goes first, the sample is left to finish among the leftovers.
struct SampleHold {
    std::unique_ptr<Native::BackgroundTask> task = std::make_unique<Native::BackgroundTask>();
    SampleHold() = default;
    SampleHold(const SampleHold&) = delete;
    ~SampleHold() {
        if (task && task->running()) leftovers().push_back(std::move(task));
    }
};
} // namespace

bool FrameRateMeter::tick(float dt) {
    frames += 1;
    timeRemaining -= dt;
    if (dt > 0) accumulated += 1 / dt;
    if (timeRemaining > 0) return false;
    fps = frames > 0 ? accumulated / frames : 0;
    accumulated = 0;
    frames = 0;
    timeRemaining = updateInterval;
    return true;
}

std::int64_t processorCount(std::int64_t sampled) {
    if (sampled > 0) return sampled;
    return static_cast<std::int64_t>(std::max(1u, std::thread::hardware_concurrency()));
}

void DeviceInfoTest::describe(Type<DeviceInfoTest>& type) {
    type.field("contentObj", &DeviceInfoTest::contentObj).field("text", &DeviceInfoTest::text);
}

DeviceInfoTest::~DeviceInfoTest() = default;

void DeviceInfoTest::onCreated() {
    node().keepAcrossScenes();
    setLogEnabled(true);
    setLogFilter(LogLevel::Info);
    RectTransform* root = node().get<RectTransform>();
    if (!root) root = &node().add<RectTransform>();
    root->setSizeDelta({1334, 750});
    if (!node().get<Canvas>()) node().add<Canvas>().sortingOrder = kOverEverything;
    if (!node().get<CanvasScaler>()) node().add<CanvasScaler>();

    Node& content = node().addChild("contentObj");
    RectTransform& cr = content.add<RectTransform>();
    cr.setAnchors({0, 1}, {0, 1});
    cr.setPivot({0, 1});
    cr.setSizeDelta(kBandSize);
    Image& back = content.add<Image>();
    back.setColor(Color{0, 0, 0, 50.0f / 255});
    content.add<UIDrag>().m_isPrecision = true;
    contentObj.reset(&content);
    place();

    Node& words = content.addChild("textObj");
    RectTransform& wr = words.add<RectTransform>();
    wr.setAnchors({0, 0}, {1, 1});
    wr.stretch(12, 0, 12, 0);
    Text& t = words.add<Text>();
    t.setColor(Color::rgb(0x1E9E3A));
    t.setFontSize(24);
    t.setAlignment(TextAnchor::MiddleLeft);
    t.setHorizontalOverflow(HorizontalOverflow::Overflow);
    t.raycastTarget = false;
    text.reset(&t);

    ClickListener::Get(content, 0).OnDoubleClick(bind(this, [this](Node&) { remove(); }));
}

glm::vec2 DeviceInfoTest::bandPlace(float width, float screenWidth) {
    const float beside = kBackReach + kBackGap;
    if (beside + width + kEdgeGap <= screenWidth) return {beside, -kCornerInset};
    return {kCornerInset, -(kBackReach + kBackGap)};
}

void DeviceInfoTest::place() {
    placedFor_ = Screen::width();
    if (Node* content = contentObj.get())
        if (auto* rt = RectTransform::of(*content)) rt->setAnchoredPosition(bandPlace(kBandSize.x, float(placedFor_)));
}

void DeviceInfoTest::remove() { GameObjectPanelExtend::removeFromParent(node()); }

void DeviceInfoTest::onEnabled() { startRoutine(sample(), "sample"); }

void DeviceInfoTest::onFirstFrame() {
    meter.timeRemaining = meter.updateInterval;
    lastSample_ = Time::unscaledNow();
}

void DeviceInfoTest::onFrame() {
    // A screen turned the other way up places the band again, where it fits.
    if (Screen::width() != placedFor_) place();
    const double now = Time::unscaledNow();
    meter.tick(static_cast<float>(now - lastSample_));
    lastSample_ = now;
}

Routine DeviceInfoTest::sample() {
    while (isActiveAndEnabled()) {
        const double started = Time::unscaledNow();
        SampleHold hold;
        const Native::BackgroundTask* task = hold.task.get();
        while (task->running()) co_await wait::frame();
        if (Text* t = text.get())
            t->setText(fmt::format("FPS={:.2f}  CPU={:.2f}% ({}) Mem={}Mb / {}Mb", meter.fps, task->cpuUsage,
                                   processorCount(task->cpuNumber), task->appRamUsage, task->totalRAM));
        const double elapsed = (Time::unscaledNow() - started) * 1000;
        logInfo("耗时${}毫秒", static_cast<long>(elapsed));
        if (elapsed < kSampleSeconds * 1000) co_await wait::seconds(static_cast<float>((1000 - elapsed) / 1000));
    }
}

} // namespace pellomar
