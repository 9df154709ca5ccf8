/*
 * Runs a photo booth: a live camera picture with a chosen frame, a still taken after a count-down,
 * and saving or sharing of that still. onCreated finds the nodes and wires the buttons, InitData
 * fills the frame strip and asks for the camera, and BranchPlay sets the isPlaying flag that the
 * handlers test. TakePhoto leads through the count-down to capture, which fills photo_ and shows
 * the result; ShowTakePhoto drops photo_ and returns to the live view. Shares are tallied by frame
 * id until GameOver reports them.
 */
#include "games/photobooth/photo_booth_game.h"

#include "bridge/host/native_bridge_helper.h"
#include "content/images/image_loader.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "game_kit/panels/count_down_panel.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "recording/capture/still_camera.h"
#include "ui/input/click_listener.h"

#include <cmath>
#include <utility>

namespace pellomar::photobooth {

namespace {
constexpr int kPictureWidth = 1334, kPictureHeight = 750;
constexpr float kCountDown = 3;
// After a frame is chosen its demonstration stays for 0.6 and fades over 0.5 seconds; the take
// button is dead for those 1.1 seconds in all.
constexpr float kSignalHold = 0.6f, kSignalFade = 0.5f;
constexpr float kButtonsUp = 290, kButtonsDown = 90;

/// Whether the camera may be used; with no host at all there is no camera to ask for.
} // namespace

std::vector<BoothFrame> readFrames(const JsonNode& bgList) {
    std::vector<BoothFrame> out;
    for (const JsonNode& item : bgList.items()) {
        if (!item.isObject()) continue;
        out.push_back({item["id"].asString(), item["bg"].asString(), item["demonstration"].asString()});
    }
    return out;
}

int slotCount(int frames, int pictureWidth, int slotWidth) {
    // Enough slots to fill the picture's width even with few frames: at 1334 wide and slots of
    // 200, 3 frames get 7 slots and 10 frames get 10. A slot width of 0 is taken as 1 to avoid
    // dividing by zero.
    return std::max(frames, pictureWidth / std::max(1, slotWidth) + 1);
}

std::string clickCountJson(const std::vector<BoothFrame>& frames, const std::map<std::string, int>& shares) {
    JsonNode counts = JsonNode::object();
    for (const BoothFrame& f : frames) {
        auto it = shares.find(f.id);
        // Counts go out as strings, and a frame never shared is written as "0" rather than left
        // out.
        counts.set(f.id, std::to_string(it == shares.end() ? 0 : it->second));
    }
    JsonNode out = JsonNode::object();
    out.set("click_count", counts);
    return out.dump();
}

GameVerdict boothVerdict(int photosTaken) {
    return GameVerdict::unjudged(photosTaken > 0 ? "你拍了" + std::to_string(photosTaken) + "张照片" : "这次没有拍照片");
}

TakePhotoGameBase::TakePhotoGameBase(const BoothLooks& l) : looks(l) {}
TakePhotoGameBase::~TakePhotoGameBase() = default;

void TakePhotoGameBase::describe(Type<TakePhotoGameBase>& type) {
    type.field("_audioClips", &TakePhotoGameBase::_audioClips)
        .method("TakePhoto", &TakePhotoGameBase::TakePhoto)
        .method("GameOver", &TakePhotoGameBase::GameOver);
}

void TakePhotoGameBase::findParts() {
    Node& root = node();
    // Lookups that find nothing leave their reference empty, which is why later methods test a
    // part before using it.
    auto at = [&](std::string_view path) { return Ref<Node>(GameObjectPanelExtend::getChildByName(root, path)); };
    auto image = [&](std::string_view path) {
        Node* n = at(path).get();
        return Ref<Image>(n ? n->get<Image>() : nullptr);
    };
    if (Node* n = at("cameraimg").get()) img = Ref<RawImage>(n->get<RawImage>());
    coverImg = image("coverImg");
    overImg = image("coverImg/Image");
    takeBtn = at("coverImg/btns/take");
    reBtn = at("coverImg/btns/re");
    okBtn = at("coverImg/btns/ok");
    nextBtn = at("coverImg/btns/goon");
    shareBtn = at("coverImg/btns/share");
    btnsTrans = at("coverImg/btns");
    shareObj = at("coverImg/share");
    cadeImg = image("coverImg/share/code");
    if (Node* n = at("coverImg/share/Text").get()) welcomeText = Ref<Text>(n->get<Text>());
    signalImg = image("coverImg/signalImg");
    iconObj = at("coverImg/icon");
    scrollTrans = at("Scroll View");
    content = at("Scroll View/Viewport/Content");
    svTipObj = at("Scroll View/tip");
    itemPrefab = at("item");
    countDownObj = at("countdown");
}

void TakePhotoGameBase::onCreated() {
    LittleGameBase::onCreated();
    findParts();
    if (coverImg) coverImg->node().setActive(false);
    if (itemPrefab) itemPrefab->setActive(false);
    auto onTap = [this](Node* n, Callback<void()> action) {
        if (n) ClickListener::Get(*n, 0).onClick = bind(this, [action](Node&) { action(); });
    };
    onTap(takeBtn.get(), bind(this, [this] {
        if (!isPlaying || (looks.flashesDemonstration && isShowsignalImg)) return;
        logError("______TakePhotoGame_____拍照");
        TakePhoto();
    }));
    onTap(reBtn.get(), bind(this, [this] {
        if (isPlaying) ShowTakePhoto();
    }));
    onTap(okBtn.get(), bind(this, [this] {
        if (!isPlaying || !photo_) return;
        // Saved first, because ShowTakePhoto drops photo_.
        SaveTexture(*photo_);
        ShowTakePhoto();
    }));
    onTap(shareBtn.get(), bind(this, [this] {
        if (isPlaying && photo_) ShareTexture(*photo_);
    }));
    onTap(nextBtn.get(), bind(this, [this] {
        if (!looks.nextNeedsPlay || isPlaying) GameOver();
    }));
    ClickListener::Get(node(), 0).onClick = bind(this, [this](Node&) { onScreenTap(); });
    // The front camera is seen as in a mirror.
    if (img) img->node().transform().setLocalScale({-1, 1, 1});
}

void TakePhotoGameBase::onScreenTap() {
    if (!isPlaying) return;
    // In this look the strip is inactive from the start of a count-down until the live view
    // returns, and taps must not move it then.
    if (looks.flashesDemonstration && scrollTrans && !scrollTrans->activeSelf()) return;
    if (isShowSV) HideSV(0);
    else ShowSV();
}

std::string TakePhotoGameBase::localFile(const std::string& url) const {
    return url.empty() ? url : LessonUtil::URLtoLessonPath(url, LessonData::Instance().getCurrentLessonId(), false);
}

// The argument is negated on the way: hostControl(true) calls SetBaseGameCtrlObj(false).
void TakePhotoGameBase::hostControl(bool shown) { LittleGameBase::SetBaseGameCtrlObj(!shown); }

void TakePhotoGameBase::InitData(const JsonNode& data) {
    logInfo("TakePhotoGame {}", data.dump());
    const JsonNode& m = data["game_data"][0]["material_data"][0];
    if (looks.flashesDemonstration) ShowTakePhoto();
    InitScrollView(m["bgList"]);
    if (welcomeText) welcomeText->setText(m["inviteText"].asString());
    const std::string qr = m["qrImg"].asString();
    if (cadeImg && !qr.empty()) ImageLoader::Instance().LoadImage(localFile(qr), *cadeImg);
    // New data halts play; the buttons that test isPlaying stay dead until BranchPlay.
    isPlaying = false;
    if (!looks.flashesDemonstration) {
        ShowTakePhoto();
        hostControl(false);
    }
    // A repeated InitData ends the earlier permission wait and camera first, so that two waits
    // cannot both start the video.
    stopRoutine(permissionRoutine_);
    StopVideo();
    permissionRoutine_ = startRoutine(camera.permission(bind(this, [this] {
                                          // req records that the permission callback has run;
                                          // onEnabled restarts the camera only after that.
                                          req = true;
                                          StartVideo();
                                      })),
                                      "Test1");
}

void TakePhotoGameBase::StartVideo() {
    camera.start(isFront, kPictureWidth, kPictureHeight, img.get());
    isRun = camera.running();
}

void TakePhotoGameBase::StopVideo() {
    camera.stop();
    isRun = false;
}

void TakePhotoGameBase::onEnabled() {
    if (req) StartVideo();
}
void TakePhotoGameBase::onDisabled() { StopVideo(); }

void TakePhotoGameBase::onPause(bool paused) {
    if (!paused) LittleGameBase::OnBranchPlayStatesChange(true);
}

void TakePhotoGameBase::InitScrollView(const JsonNode& bgList) {
    frames_ = readFrames(bgList);
    imgShareNumDic.clear();
    if (!content || !itemPrefab) return;
    // Slots are reused between lists: all are hidden first and the loop turns on what it needs, so
    // slots left from a longer list stay hidden.
    for (auto& child : content->children()) child->setActive(false);
    const int n = slotCount(static_cast<int>(frames_.size()));
    for (int i = 0; i < n; ++i) {
        // A slot's child index equals its frame's index; select finds the slot that way, so
        // content must hold no other children before the slots.
        Node* slot = i < static_cast<int>(content->children().size()) ? content->children()[i].get() : nullptr;
        if (!slot) {
            slot = &clone(*itemPrefab, content.get());
            slot->transform().setLocalScale({1, 1, 1});
            slot->setName("item" + std::to_string(i));
        }
        slot->setActive(true);
        Node* picture = slot->find("Image");
        if (i >= static_cast<int>(frames_.size())) {
            // A filler slot may have served a frame of an earlier list, so its picture and click
            // handler are cleared.
            if (picture) {
                if (auto* image = picture->get<Image>()) image->setSprite(nullptr);
                picture->setActive(false);
            }
            ClickListener::Get(*slot, 0).onClick = {};
            if (looks.hidesEmptySlots) slot->setActive(false);
            continue;
        }
        const BoothFrame& f = frames_[static_cast<std::size_t>(i)];
        if (picture) {
            picture->setActive(true);
            const std::string& shown = looks.flashesDemonstration && !f.demonstration.empty() ? f.demonstration : f.bg;
            if (auto* image = picture->get<Image>()) ImageLoader::Instance().LoadImage(localFile(shown), *image);
        }
        // Entering the id here is what lets ShareTexture count it, since it skips ids it does not
        // find.
        imgShareNumDic[f.id] = 0;
        // The handler keeps the index and reads frames_ at the tap, so frames_ may change only
        // together with the handlers, as it does here.
        ClickListener::Get(*slot, 0).onClick = bind(this, [this, i](Node&) {
            if (frames_[static_cast<std::size_t>(i)].id == currentIndex) return;
            select(static_cast<std::size_t>(i));
            if (looks.flashesDemonstration) HideSV(2);
        });
    }
    currentIndex.clear();
    if (!frames_.empty()) select(0);
    if (auto* rt = scrollTrans ? scrollTrans->get<RectTransform>() : nullptr)
        rt->setAnchoredPosition({rt->anchoredPosition().x, kStripShown});
    // The strip starts in its shown position and then slides away, after a delay of 1 in the
    // flashesDemonstration look and at once otherwise.
    isShowSV = true;
    HideSV(looks.flashesDemonstration ? 1 : 0);
}

void TakePhotoGameBase::select(std::size_t index) {
    if (index >= frames_.size()) return;
    const BoothFrame& f = frames_[index];
    if (coverImg) {
        coverImg->node().setActive(true);
        ImageLoader::Instance().LoadImage(localFile(f.bg), *coverImg);
    }
    // Holds the frame's id, not its position, and is the key under which shares are counted.
    currentIndex = f.id;
    if (!looks.flashesDemonstration || !content) return;
    Node* slot = index < content->children().size() ? content->children()[index].get() : nullptr;
    if (auto* toggle = slot ? slot->get<Toggle>() : nullptr) toggle->setIsOn(true);
    if (!f.demonstration.empty()) ShowSignalImg(localFile(f.demonstration));
}

void TakePhotoGameBase::ShowSV() {
    auto* rt = scrollTrans ? scrollTrans->get<RectTransform>() : nullptr;
    if (!rt) return;
    // Stops a hide still waiting or running, which would otherwise take the strip away again.
    tween::kill(*rt);
    if (looks.flashesDemonstration) {
        if (svTipObj) svTipObj->setActive(false);
        if (auto* bar = btnsTrans ? btnsTrans->get<RectTransform>() : nullptr) {
            tween::kill(*bar);
            tween::anchorPosAxis(*bar, 1, kButtonsUp, kStripSeconds);
        }
    }
    tween::anchorPosAxis(*rt, 1, kStripShown, kStripSeconds);
    isShowSV = true;
}

void TakePhotoGameBase::HideSV(float delay) {
    auto* rt = scrollTrans ? scrollTrans->get<RectTransform>() : nullptr;
    if (!rt) return;
    tween::kill(*rt);
    auto move = tween::anchorPosAxis(*rt, 1, kStripHidden, kStripSeconds).delay(delay);
    if (looks.flashesDemonstration) {
        move.onComplete(bind(this, [this] {
            if (svTipObj) svTipObj->setActive(true);
        }));
        if (auto* bar = btnsTrans ? btnsTrans->get<RectTransform>() : nullptr) {
            tween::kill(*bar);
            tween::anchorPosAxis(*bar, 1, kButtonsDown, kStripSeconds).delay(delay);
        }
    }
    // Set at once, not when the move ends: a tap during the delay therefore calls ShowSV, which
    // cancels the pending hide and keeps the strip.
    isShowSV = false;
}

void TakePhotoGameBase::ShowSignalImg(const std::string& url) {
    if (!signalImg) return;
    // An earlier fade is stopped so that its completion cannot hide the new picture; it may have
    // left the image partly transparent, hence the colour set back to full below.
    tween::kill(*signalImg);
    if (url.empty()) {
        signalImg->node().setActive(false);
        isShowsignalImg = false;
        return;
    }
    signalImg->node().setActive(true);
    ImageLoader::Instance().LoadImage(url, *signalImg);
    signalImg->setColor({1, 1, 1, 1});
    isShowsignalImg = true;
    tween::fade(*signalImg, 0, kSignalFade).delay(kSignalHold).onComplete(bind(this, [this] {
        if (signalImg) signalImg->node().setActive(false);
        isShowsignalImg = false;
    }));
}

// ---- views ----

void TakePhotoGameBase::ShowTakePhoto() {
    for (Node* n : {reBtn.get(), nextBtn.get(), okBtn.get(), shareBtn.get()})
        if (n) n->setActive(false);
    if (takeBtn) takeBtn->setActive(true);
    if (overImg) {
        overImg->setSprite(nullptr);
        overImg->node().setActive(false);
    }
    // The ok and share handlers test photo_, so dropping it makes them do nothing until the next
    // capture succeeds.
    photo_.reset();
    if (img) img->setEnabled(true);
    if (scrollTrans) scrollTrans->setActive(true);
    if (shareObj) shareObj->setActive(false);
    if (countDownObj) countDownObj->setActive(false);
    if (looks.flashesDemonstration) {
        if (iconObj) iconObj->setActive(false);
        if (looks.controlAroundCapture) hostControl(true);
    }
}

void TakePhotoGameBase::HideAll() {
    // Clears the controls off the picture before the screen is read, and turns on shareObj so that
    // its code and welcome text are part of the photo.
    for (Node* n : {takeBtn.get(), reBtn.get(), nextBtn.get(), okBtn.get(), shareBtn.get()})
        if (n) n->setActive(false);
    if (overImg) overImg->node().setActive(false);
    if (img) img->setEnabled(true);
    if (scrollTrans) scrollTrans->setActive(false);
    if (shareObj) shareObj->setActive(true);
    if (looks.controlAroundCapture) hostControl(false);
}

void TakePhotoGameBase::ShowTakePhotoOk() {
    if (takeBtn) takeBtn->setActive(false);
    for (Node* n : {reBtn.get(), nextBtn.get(), shareBtn.get()})
        if (n) n->setActive(true);
    if (overImg) overImg->node().setActive(true);
    // The still in overImg takes the place of the live picture, which is only disabled here; the
    // camera is not stopped.
    if (img) img->setEnabled(false);
    if (scrollTrans) scrollTrans->setActive(false);
    if (shareObj) shareObj->setActive(false);
    if (looks.controlAroundCapture) hostControl(true);
}

void TakePhotoGameBase::TakePhoto() {
    HideAll();
    auto* panel = CountDownPanel::Create(node(), {static_cast<int>(kCountDown), 1, bind(this, [this] {
                                                      if (!_audioClips.empty() && _audioClips.back())
                                                          AudioManager::Instance()->Play(_audioClips.back().get());
                                                      startRoutine(capture(), "capture");
                                                  })});
    if (panel) panel->Play(0);
}

Routine TakePhotoGameBase::capture() {
    // Repeated after the count-down, since a ShowTakePhoto in between would have brought the take
    // button and the strip back.
    HideAll();
    if (looks.flashesDemonstration && iconObj) iconObj->setActive(true);
    // The screen is read only after a frame has been drawn with the controls hidden and the icon
    // shown; reading at once would catch the previous view.
    co_await wait::endOfFrame();
    // The frame's own rectangle on the screen, in screen pixels, whatever the canvas's scale.
    const Rect area = coverImg ? screenRectOf(coverImg->node()) : Rect{};
    logInfo("TakePhotoGame 截图 {} {} {} {}", area.x, area.y, area.width, area.height);
    photo_ = StillCamera::readBack(area);
    if (photo_ && overImg) overImg->setSprite(Sprite::create(photo_));
    if (photo_) ++photosTaken_;
    if (looks.flashesDemonstration && iconObj) iconObj->setActive(false);
    ShowTakePhotoOk();
}

std::string TakePhotoGameBase::SaveTexture(Texture& texture) { return StillCamera::savePhoto(texture, true); }

void TakePhotoGameBase::ShareTexture(Texture& texture) {
    const std::string path = SaveTexture(texture);
    // Nothing is shared or counted without a saved file. The count rises as soon as share is
    // called, without waiting for its outcome.
    if (path.empty()) return;
    NativeBridgeHelper::share(path, "", "");
    if (auto it = imgShareNumDic.find(currentIndex); it != imgShareNumDic.end()) ++it->second;
}

void TakePhotoGameBase::GameOver() {
    // Without a listener the tallies are kept for a later call.
    if (!hasResultListener()) return;
    const std::string result = clickCountJson(frames_, imgShareNumDic);
    // Cleared only after the JSON is built. The ids stay in the map at 0 so later shares are still
    // counted, and a second GameOver reports only what came after the first.
    for (auto& [id, count] : imgShareNumDic) count = 0;
    const int photos = std::exchange(photosTaken_, 0);
    OnResultCallback(0, 0, 0, 0, 0, 0, result, "", -1, looks.integral, boothVerdict(photos));
}

void TakePhotoGameBase::BranchPlay() {
    isPlaying = true;
    // Without controlAroundCapture the host's control follows play and pause; with it, the views
    // switch it around each capture.
    if (!looks.controlAroundCapture) hostControl(false);
}

void TakePhotoGameBase::BranchPause() {
    isPlaying = false;
    if (!looks.controlAroundCapture) hostControl(true);
}

void TakePhotoGameBase::BranchBack() {
    isPlaying = false;
    if (!looks.controlAroundCapture) hostControl(true);
}

void TakePhotoGame::Hiden() { LittleGameBase::SetBaseGameCtrlObj(false); }

} // namespace pellomar::photobooth
