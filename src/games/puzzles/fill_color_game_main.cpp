/*
 * Runs a colouring game in which a press flood-fills a private copy of the picture's pixels.
 * Setting the data starts a run: the JSON is parsed, the picture is requested and the palette is
 * rebuilt, and input counts only while the shared status is Playing. A press moves the brush and
 * fills in the same call, keeping its pixel as a seed for a later reset. Ending sends the brush
 * home, then saves and shows the painting. Delayed work compares its run number with the current
 * one, so it must be captured after set-up raises it.
 */
#include "games/puzzles/fill_color_game_main.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/material_media.h"
#include "games/puzzles/puzzle_music.h"
#include "games/puzzles/texture_flood_fill.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <chrono>
#include <cstring>
#include <ctime>

namespace pellomar {

using namespace FillColor;

namespace {
constexpr const char* kColorNodeTemplate = "games/puzzles/fill_color_game_color_node.lua";
constexpr const char* kResultSound = "mp3/Game/common/result.mp3";
constexpr float kBrushSeconds = 0.5f;
/// Where the brush rests after a dab, in the screen's own units.
constexpr glm::vec3 kBrushRest{260, 210, 0};
const Color kUnpainted{1, 1, 1, 1};

/// A texture of its own with the pixels a sprite shows, so that painting never touches a picture another user
/// of the same file holds.
std::shared_ptr<Texture> ownCopy(const Sprite& sprite) {
    const Texture& from = sprite.texture();
    const Rect r = sprite.rect();
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    // A sprite may be one part of a larger texture, so its rectangle must lie inside it before raw
    // bytes are copied. In a texture 100 wide, x0 = 60 with w = 50 reaches 110 and gives null.
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > from.width() || y0 + h > from.height()) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    const auto source = from.pixels();
    // Rows are copied one at a time because the source stride is the whole texture's width, not
    // the sprite's. With a texture 100 wide, x0 = 10 and y0 = 20, the first row is read from byte
    // (20 * 100 + 10) * 4 = 8040; with w = 50 the second row is written at byte 200.
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * w * 4],
                    &source[(static_cast<std::size_t>(y0 + y) * from.width() + x0) * 4], static_cast<std::size_t>(w) * 4);
    auto copy = std::make_shared<Texture>(w, h);
    copy->setPixels(w, h, pixels);
    return copy;
}

int thisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 124 gives 2024.
    return local.tm_year + 1900;
}
} // namespace

FillColorGameController& FillColorGameController::Instance() {
    // Built on the first call and kept until the process ends. As the status is shared, setting up
    // one colouring game also puts any other back to PrePare.
    static FillColorGameController controller;
    return controller;
}

void FillColorGameMain::describe(Type<FillColorGameMain>& type) {
    type.method("OnEndGame", &FillColorGameMain::OnEndGame)
        .method("OnDownLoadCompletePaintImage", &FillColorGameMain::OnDownLoadCompletePaintImage)
        .method("OnContinueClick", &FillColorGameMain::OnContinueClick)
        .method("OnReplayGame", &FillColorGameMain::OnReplayGame);
}

FillColorGameMain* FillColorGameMain::Create() { return LittleGameAssets::instantiateGame<FillColorGameMain>(40); }

void FillColorGameMain::onCreated() {
    LittleGameBase::onCreated();
    InItParmas();
}

void FillColorGameMain::InItParmas() {
    Node& root = node();
    paintImgObj.reset(root.find("PaintArea/ChooseImg"));
    textureOriObj.reset(root.find("PaintArea/ChooseImg/TextureOri"));
    textureEndObj.reset(root.find("PaintArea/ChooseImg/TextureEnd"));
    colorGroupsObj.reset(root.find("PaletteObj/ColorGroups"));
    brushObj.reset(root.find("Brush"));
    resultPanelObj.reset(root.find("ResultPanel"));
    completeImgObj.reset(root.find("ResultPanel/CompleteImg"));
    paintImg.reset(root.find<Image>("PaintArea/ChooseImg"));
    brushTopImg.reset(root.find<Image>("Brush/BrushTop"));
    completeImg.reset(root.find<Image>("ResultPanel/CompleteImg"));
    audioSource.reset(root.get<AudioSource>());
    colorNode = LittleGameAssets::LoadFile(kColorNodeTemplate);
    // A missing node is only logged and set-up carries on, which is why later methods test each
    // reference before using it.
    if (!paintImg || !textureOriObj || !textureEndObj || !colorGroupsObj || !brushObj || !resultPanelObj ||
        !completeImg || !colorNode)
        logError("涂色模板缺少节点");
    if (RectTransform* brush = brushObj ? RectTransform::of(*brushObj) : nullptr) brushWidth = brush->sizeDelta().x;
    // The tilt is taken as radians here, as the brush's tip has always been placed.
    brushSin = brushTipOffset(brushRotate, brushWidth);
    if (paintImgObj)
        EventTriggerListener::Get(*paintImgObj).onPointerDown = bind(this, [this](Node&, PointerEvent& e) {
            onPress(e.position);
        });
}

void FillColorGameMain::onFirstFrame() {
    // This is the place OnEndGame sends the brush back to, so it has to be read before any dab
    // moves the brush.
    if (brushObj) brushOriPos = glm::vec2(brushObj->transform().localPosition());
    takeMarkers();
}

void FillColorGameMain::takeMarkers() {
    if (!textureOriObj || !textureEndObj) return;
    // The two markers give the picture's extent on screen, from which a press is turned into a
    // pixel. They are stored points, so they do not follow a picture that moves afterwards.
    textureOriginScreenPosition = screenPointOf(*textureOriObj);
    textureEndUPScreenPosition = screenPointOf(*textureEndObj);
}

void FillColorGameMain::InitData(const JsonNode&) { InItData(jsonDataStr); }

void FillColorGameMain::setData(const std::string& json) { InItData(json); }

void FillColorGameMain::InItData(const std::string& json) {
    // Raised before anything is loaded, so that a picture still on its way for the previous data
    // finds a different number and is dropped.
    ++run;
    // The image may still show the old texture until the new picture arrives, so its fills are
    // whitened first. This must come before the seeds and the texture are let go below.
    if (!colorPosList.empty()) ResetPaintedColor();
    std::string error;
    Material read;
    // Parsing goes into a separate object, so refused data leaves the earlier material whole;
    // usable is what then keeps play from starting.
    if (ParseJson(json, read, error)) {
        material = std::move(read);
        usable = true;
    } else {
        logError("涂色数据不能用：" + error);
        usable = false;
    }
    if (resultPanelObj) resultPanelObj->setActive(false);
    status() = Status::PrePare;
    brushRotateFlag = false;
    colorPosList.clear();
    // Until the new picture arrives there is no texture, and a press moves the brush but fills
    // nothing.
    chooseTexture.reset();
    areas.clear();
    if (brushObj) {
        tween::kill(*brushObj);
        brushObj->transform().setLocalEulerAngles({0, 0, 0});
    }
    if (!usable) {
        if (colorGroupsObj)
            for (std::size_t i = colorGroupsObj->childCount(); i-- > 0;) pellomar::destroy(colorGroupsObj->child(i));
        if (paintImg) paintImg->setSprite(nullptr);
        return;
    }
    InitBackGroundAudio();
    curColorStr = material.colors.front();
    // An accepted material must have at least one colour, and its first entry must parse, because
    // front() and the dereference depend on that.
    curColor = *Exchange16ColorStringToColor(curColorStr);
    InItPaintMainImage();
    InItPaletteUI();
    InItSelectColorNode();
}

void FillColorGameMain::InitBackGroundAudio() {
    loopPuzzleMusic(*this, audioSource, bgClip, material.bgMusic, run,
                    bind(this, [this] { return status() == Status::Playing; }));
}

void FillColorGameMain::InItPaintMainImage() {
    if (!paintImg) return;
    const unsigned forRun = run;
    MaterialMedia::picture(mediaSource(material.mainImg), bind(this, [this, forRun](std::shared_ptr<Sprite> loaded) {
                               if (forRun != run || !paintImg) return;
                               if (!loaded) {
                                   logError("涂色图片没有取到");
                                   return;
                               }
                               chooseTexture = ownCopy(*loaded);
                               if (!chooseTexture) return;
                               // Taken from the untouched pixels, before the picture is shown.
                               // Once an area is filled its colour no longer tells that it was
                               // there to paint, and the count for the result would be off.
                               areas = paintableAreas(chooseTexture->pixels(), chooseTexture->width(),
                                                      chooseTexture->height());
                               log("the picture has " + std::to_string(areas.size()) + " areas to colour");
                               paintImg->setSprite(Sprite::create(chooseTexture));
                               paintImg->setColor(palette::white);
                           }));
}

void FillColorGameMain::InItPaletteUI() {
    if (brushTopImg) brushTopImg->setColor(curColor);
}

void FillColorGameMain::InItSelectColorNode() {
    if (!colorGroupsObj || !colorNode) return;
    // Counting down keeps the remaining indexes valid as children go: three are removed as 2, 1,
    // 0. They go at once, so the new entries do not share the palette with the old.
    for (std::size_t i = colorGroupsObj->childCount(); i-- > 0;) destroyNow(colorGroupsObj->child(i));
    for (const std::string& entry : material.colors) {
        Node& made = colorNode->instantiate(colorGroupsObj.get());
        made.setName(entry);
        const Color color = *Exchange16ColorStringToColor(entry);
        if (Image* paint = made.find<Image>("Paint")) paint->setColor(color);
        else if (Image* image = made.get<Image>()) image->setColor(color);
        // The colour and its text are captured by value, since the handler outlives this loop and
        // the material may be replaced.
        EventTriggerListener::Get(made).onClick = bind(this, [this, color, entry](Node&, PointerEvent& e) {
            OnSelectColor(color, entry, e.position);
        });
    }
}

// ---- Play

void FillColorGameMain::OnStartPlayGame() {
    if (!usable) return;
    status() = Status::Playing;
    if (audioSource && audioSource->clip()) audioSource->play();
}

void FillColorGameMain::OnStopPlayGame() {
    status() = Status::Pause;
    if (audioSource) audioSource->pause();
}

void FillColorGameMain::OnSelectColor(Color color, const std::string& text, glm::vec2 pointer) {
    if (status() != Status::Playing) return;
    curColor = color;
    curColorStr = text;
    InItPaletteUI();
    OnBrushMoveAnimation(pointer);
    OnBrushRotateAnimation();
}

void FillColorGameMain::onPress(glm::vec2 pointer) {
    if (status() != Status::Playing) return;
    // The move comes before the rotation because it begins by killing the brush's tweens, which
    // would stop a tilt started earlier.
    OnBrushMoveAnimation(pointer);
    OnBrushRotateAnimation();
    OnDrawPaintAnimation();
    HitColorChooseImage(pointer);
}

void FillColorGameMain::OnBrushMoveAnimation(glm::vec2 pointer) {
    if (!brushObj || !brushObj->parent()) return;
    Canvas* canvas = brushObj->getInParent<Canvas>();
    if (!canvas) return;
    // The tween works in the space of the brush's parent, so the screen point goes to world space
    // and then into that space. With the default offset, a local point (100, 50) becomes (130, 20)
    // plus the tip offset, which puts the tip, not the node's origin, at the touch.
    const glm::vec3 local = brushObj->parent()->transform().inverseTransformPoint(canvas->screenToWorld(pointer));
    tween::kill(*brushObj);
    tween::localMove(*brushObj, {local.x + brushSin.x + brushOffset.x, local.y + brushSin.y + brushOffset.y, 0},
                     kBrushSeconds)
        .ease(Ease::OutCubic);
}

void FillColorGameMain::OnBrushRotateAnimation() {
    // The flag is set only when the tilt completes, so a dab that interrupts it starts the tilt
    // again, while later dabs leave the tilted brush alone.
    if (brushRotateFlag || !brushObj) return;
    tween::rotate(*brushObj, {0, 0, brushRotate}, kBrushSeconds).ease(Ease::OutCubic).onComplete(bind(this, [this] {
        brushRotateFlag = true;
    }));
}

void FillColorGameMain::OnDrawPaintAnimation() {
    if (!brushObj) return;
    const unsigned forRun = run;
    // The delay equals the length of the move, so the brush gets to the touch before it leaves.
    // Only a press on the picture schedules this; after a tap on the palette the brush stays
    // there. A pause or the end of the game in the meantime cancels the return.
    after(kBrushSeconds, bind(this, [this, forRun] {
              if (forRun != run || !brushObj || status() != Status::Playing) return;
              tween::localMove(*brushObj, kBrushRest, kBrushSeconds).ease(Ease::OutCubic);
          }));
}

void FillColorGameMain::HitColorChooseImage(glm::vec2 pointer) {
    if (!chooseTexture) return;
    // Equal markers mean they were not read yet or the layout had no size then, so they are read
    // again before being used for the mapping.
    if (textureOriginScreenPosition == textureEndUPScreenPosition) takeMarkers();
    const auto pixel = OnCaculateVector(pointer, textureOriginScreenPosition, textureEndUPScreenPosition,
                                        {chooseTexture->width(), chooseTexture->height()});
    if (!pixel) return;
    chooseColorPos = *pixel;
    // A fully transparent pixel is outside the drawing: it is neither filled nor kept as a seed.
    if (chooseTexture->pixel(pixel->x, pixel->y).a == 0) return;
    ZqGameTextureExtension::FloodFillArea(*chooseTexture, pixel->x, pixel->y, curColor);
    chooseTexture->apply();
    colorPosList.push_back(*pixel);
}

void FillColorGameMain::ResetPaintedColor() {
    if (!chooseTexture) {
        colorPosList.clear();
        return;
    }
    // Each seed refills the area it lies in with white. An area painted red and then blue has two
    // seeds and is whitened twice, with the same result. The status, the brush colour and the area
    // list stay as they are.
    for (const glm::ivec2& at : colorPosList) {
        ZqGameTextureExtension::FloodFillArea(*chooseTexture, at.x, at.y, kUnpainted);
        chooseTexture->apply();
    }
    colorPosList.clear();
}

void FillColorGameMain::OnReplayGame() { ResetPaintedColor(); }

// ---- The end

void FillColorGameMain::OnEndGame() {
    if (status() == Status::End || !usable) return;
    // Set before the tweens start, so that presses, palette taps and a brush return still waiting
    // are ignored while the brush goes home. A second call stops at the check above.
    status() = Status::End;
    if (!brushObj) {
        OnShowResultPanel();
        return;
    }
    tween::kill(*brushObj);
    tween::localMove(*brushObj, {brushOriPos.x, brushOriPos.y, 0}, kBrushSeconds).ease(Ease::OutCubic);
    tween::rotate(*brushObj, {0, 0, 0}, kBrushSeconds).ease(Ease::OutCubic).onComplete(bind(this, [this] {
        OnShowResultPanel();
    }));
}

void FillColorGameMain::OnShowResultPanel() {
    if (audioSource) audioSource->pause();
    const unsigned forRun = run;
    // The values are passed as parameters, not captured: the coroutine keeps its parameters across
    // the wait, while captures would belong to a temporary lambda that is gone by then.
    startRoutine([](FillColorGameMain* self, unsigned forRun) -> Routine {
        co_await wait::endOfFrame();
        if (forRun == self->run) self->CapturePaintAreaUI();
    }(this, forRun));
}

void FillColorGameMain::CapturePaintAreaUI() {
    // Without a lesson the type stands in for it, so type 40 gives "game40".
    const std::string lesson = lesson_id != 0 ? std::to_string(lesson_id) : "game" + std::to_string(game_Type);
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // The qualifier is needed because the member string of the same name hides the function here.
    paintSaveName = FillColor::paintSaveName(thisYear(), lesson, now);
    paintSavePath = folders().writable + "/" + paintSaveName;
    if (chooseTexture && chooseTexture->savePng(paintSavePath)) {
        log(paintSavePath);
        // Read back from the file itself, never from a cache that may hold an older painting of that name.
        if (auto saved = Texture::load(paintSavePath); saved && completeImg) {
            completeImg->setSprite(Sprite::create(saved));
            completeImg->setColor(palette::white);
        }
    } else {
        logError("涂色作品没有保存：" + paintSavePath);
        // An empty path is how OnDownLoadCompletePaintImage knows there is nothing to export. The
        // panel still opens below, so the child can continue after a failed save.
        paintSavePath.clear();
    }
    SetBaseGameCtrlObj(true);
    if (resultPanelObj) resultPanelObj->setActive(true);
    // The cheer is for a painting; a picture left blank or mostly white gets none.
    if (howItEnds().status == 0) AudioManager::Instance()->PlayMp3(packagedFile(kResultSound), {}, {}, 1);
}

void FillColorGameMain::OnDownLoadCompletePaintImage() {
    if (paintSavePath.empty()) return;
    // The host may answer after the game is gone, so the callback holds a reference it can test
    // instead of a bare this.
    Ref<FillColorGameMain> self(this);
    NativeBridgeHelper::SavePNGToPhotoAlbum(paintSavePath, paintSaveName, [self](const std::string& answer) {
        if (!self) return;
        // The host answers with where it put the file, or "0" when it could not.
        if (answer.empty() || answer == "0") {
            self->logError("save failed");
            return;
        }
        PanelManager::Instance().ShowToast(3, "保存成功");
        self->log("save success");
    });
}

void FillColorGameMain::OnContinueClick() {
    // Hiding the panel also tells leaveFinishedRun, which looks for an open one, that this
    // painting has been dealt with.
    if (resultPanelObj) resultPanelObj->setActive(false);
    SetBaseGameCtrlObj(false);
    OnReportPlayData();
}

void FillColorGameMain::leaveFinishedRun() {
    // The finished painting waits on its panel for "继续", which records it.
    if (resultPanelObj && resultPanelObj->activeSelf() && !reportedThisRun()) OnReportPlayData();
}

void FillColorGameMain::OnReportPlayData() {
    if (!hasResultListener()) return;
    // A picture left blank, or mostly white, was not painted: it is reported as not passed.
    const PaintingEnd end = howItEnds();
    OnResultCallback(end.status, 0, 0, 0, 0, 0, "", "", -1, 0, end.verdict);
}

FillColor::PaintingEnd FillColorGameMain::howItEnds() const {
    // Without a picture or any areas found, the painting counts as a single area: 0 of 1 with no
    // fills, 1 of 1 after at least one. Otherwise the pixels are counted, not the presses, so an
    // area whitened by a replay no longer helps.
    if (!chooseTexture || areas.empty()) return paintingEnd(colorPosList.empty() ? 0 : 1, 1);
    return paintingEnd(colouredAreas(chooseTexture->pixels(), chooseTexture->width(), areas),
                       static_cast<int>(areas.size()));
}

} // namespace pellomar
