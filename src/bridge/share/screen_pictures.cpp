/*
 * Works out the measures of a long screenshot, joins page textures, and posts the link of an exam
 * picture to the API. ScreenShots starts a coroutine that takes its measures from plan and waits
 * for the end of a frame after moving the content, so that the screen shows the new position
 * before it is read. Scroll positions are in canvas units and captures in pixels, and a Plan
 * carries both. SaveQuaestionImage gets its picture link through a handler it places in
 * ShareWorksToWeChat.
 */
#include "bridge/share/screen_pictures.h"

#include "bridge/api/api_request.h"
#include "bridge/share/share_works_to_wechat.h"
#include "core/state/user_helper.h"
#include "core/tools/device_services.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/tools/ui_manager.h"

#include <cmath>
#include <cstring>

namespace pellomar {

// ---- CutLongPlate -------------------------------------------------------------------------------------------------

void CutLongPlate::describe(Type<CutLongPlate>& type) { type.method("ScreenShots", &CutLongPlate::ScreenShots); }

// Returns at once; the work goes on in the coroutine over later frames.
void CutLongPlate::ScreenShots(Ref<RectTransform> rect, Ref<Canvas> canvas, Value call, glm::vec4 padding) {
    startRoutine(ScreenShotsCorou(std::move(rect), std::move(canvas), std::move(call), padding), "ScreenShotsCorou");
}

// Content height and visible height stay in canvas units, for scrolling; margins, capture width
// and the rect sizes are pixels. With a canvas 960 high on a screen 1920 high, scale is 0.5.
// Margins of 50 on top and 30 at the bottom become 100 and 60 pixels, the visible height is 880
// units and rectHeight is 1760 pixels.
CutLongPlate::Plan CutLongPlate::plan(float contentHeight, float canvasHeight, glm::vec2 screen, glm::vec4 padding) {
    Plan p;
    p.contentHeight = contentHeight;
    p.scale = screen.y > 0 ? canvasHeight / screen.y : 1;
    // A canvas height of zero would give a scale of 0, and the divisions below need a positive
    // one.
    if (p.scale <= 0) p.scale = 1;
    p.left = padding.x / p.scale;
    p.right = padding.y / p.scale;
    p.top = padding.z / p.scale;
    p.bottom = padding.w / p.scale;
    p.visibleHeight = canvasHeight - padding.z - padding.w;
    p.captureWidth = screen.x - p.left - p.right;
    p.rectWidth = static_cast<int>(p.captureWidth);
    p.rectHeight = static_cast<int>(screen.y - p.top - p.bottom);
    return p;
}

// Row 0 of a texture is its bottom row, so the pages are copied in reverse order. For heights 100,
// 100 and 50, the last page fills rows 0 to 49, the second rows 50 to 149 and the first rows 150
// to 249.
std::shared_ptr<Texture> CutLongPlate::stitch(const std::vector<std::shared_ptr<Texture>>& pages, int width) {
    int height = 0;
    for (auto& page : pages) height += page->height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    std::size_t row = 0;
    // Bottom row first: the last page (the end of the content) at the bottom, the first on top.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        const Texture& page = **it;
        // A wider page is cropped on the right; a narrower one leaves the rest of the row at zero,
        // which is transparent. Source rows are stepped by the page's own width, target rows by
        // the picture's.
        const int copyWidth = std::min(width, page.width());
        for (int y = 0; y < page.height(); ++y, ++row)
            std::memcpy(&rgba[row * static_cast<std::size_t>(width) * 4],
                        &page.pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width()) * 4],
                        static_cast<std::size_t>(copyWidth) * 4);
    }
    auto out = std::make_shared<Texture>(width, std::max(height, 1));
    out->setPixels(width, std::max(height, 1), rgba);
    return out;
}

// The parameters are taken by value because the coroutine outlives the call that starts it, and
// references could dangle after the first wait.
Routine CutLongPlate::ScreenShotsCorou(Ref<RectTransform> rect, Ref<Canvas> canvas, Value call, glm::vec4 padding) {
    if (!rect || !canvas) {
        logError("long screenshot: no content or canvas");
        co_return;
    }
    // Puts the content at its starting scroll position, whatever the user had scrolled to, and
    // leaves x alone.
    rect->setAnchoredPosition({rect->anchoredPosition().x, 0});
    co_await wait::endOfFrame();

    const glm::vec2 screen = Screen::size();
    RectTransform* canvasRect = RectTransform::of(canvas->node());
    // Without a RectTransform on the canvas, the screen height stands in for it, which makes the
    // scale 1.
    const float canvasHeight = canvasRect ? canvasRect->size().y : screen.y;
    const Plan p = plan(rect->size().y, canvasHeight, screen, padding);
    // A visible height of zero would keep the scroll below from advancing and make the fmod
    // undefined, so such measures stop here.
    if (p.rectWidth <= 0 || p.rectHeight <= 0 || p.visibleHeight <= 0) {
        logError("long screenshot: the visible area is empty");
        co_return;
    }
    std::vector<std::shared_ptr<Texture>> pages;
    // A screen that cannot be read ends the run, logged, without a call.
    auto capture = [&](int height) {
        // The rectangle starts at the bottom margin, so a height below rectHeight takes the lowest
        // rows of the visible area and leaves out the upper ones.
        auto page = DeviceServices::CaptureScreen({p.left, p.bottom, p.captureWidth, static_cast<float>(height)},
                                                  p.rectWidth, height);
        if (!page) logError("long screenshot: the screen cannot be read");
        else pages.push_back(std::move(page));
        return page != nullptr;
    };
    if (!capture(p.rectHeight)) co_return;
    for (;;) {
        const float y = rect->anchoredPosition().y;
        // Tests whether one more full page fits after the current one. With content 2500 and a
        // visible height of 1000, it holds at y = 0 and fails at y = 1000, where 3000 exceeds
        // 2500.
        if (y + 2 * p.visibleHeight <= p.contentHeight) {
            rect->setAnchoredPosition({rect->anchoredPosition().x, y + p.visibleHeight});
            co_await wait::endOfFrame();
            if (!rect || !capture(p.rectHeight)) co_return;
            continue;
        }
        rect->setAnchoredPosition({rect->anchoredPosition().x, p.contentHeight - p.visibleHeight});
        co_await wait::endOfFrame();
        break;
    }
    // The remainder is in canvas units and the strip in pixels: 2500 over pages of 1000 leaves
    // 500, which at scale 0.5 is a strip of 1000 rows. An exact multiple leaves 0 and needs no
    // strip.
    const float remainder = std::fmod(p.contentHeight, p.visibleHeight);
    if (const int strip = static_cast<int>(remainder / p.scale); strip > 0 && !capture(strip)) co_return;

    auto picture = stitch(pages, p.rectWidth);
    const std::string path = folders().writable + "/share.png";
    if (!picture->savePng(path)) {
        logError("long screenshot: cannot write {}", path);
        co_return;
    }
    if (call.kind() == Value::Kind::Function) invokeWith(*call.asFunction(), path);
}

// ---- SaveQuaestionImage -------------------------------------------------------------------------------------------

void SaveQuaestionImage::describe(Type<SaveQuaestionImage>& type) {
    type.method("UpLoadAndSave", &SaveQuaestionImage::UpLoadAndSave)
        .method("UpLoadImage", &SaveQuaestionImage::UpLoadImage);
}

void SaveQuaestionImage::onFirstFrame() {
    // The slot holds a single handler, so this replaces an earlier one. The upload's reply can
    // come after this component is gone, hence the test of self.
    ShareWorksToWeChat::Instance().upLoadImageCall = [self = Ref<SaveQuaestionImage>(this)](const std::string& imageUrl,
                                                                                            const std::string& path) {
        if (self) self->UpLoadImage(imageUrl, path);
    };
}

void SaveQuaestionImage::UpLoadAndSave(Ref<RectTransform> rect) {
    startRoutine(UIManager::Instance().SaveTexture(std::move(rect)), "SaveTexture");
    logError("保存图片");
}

void SaveQuaestionImage::UpLoadImage(const std::string& imageUrl, const std::string& pitchPath) {
    logInfo("{}", imageUrl);
    // The reply handler captures nothing from this object, so it can run whether or not the
    // component still exists.
    APIRequest::Create()->Send(APIRequest::kHttpMethodPOST, kExamImagePath,
                               ApiParams{{"uid", UserHelper::Instance().UID()}, {"image_url", imageUrl}},
                               detached([](APIRequest&, bool success, const std::string& text) {
                                   logInfo("exam image posted: {} {}", success, text);
                               }));
}

} // namespace pellomar
