// The photo booth: the live camera behind a picture frame the child picks from a strip; the take button counts down
// three seconds and the framed part of the screen, with a QR code and an invitation printed into it, becomes the
// photo, to take again, save, share or go on. Going on reports how often each frame was shared. Both games are one
// class and a table of their differences.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "platform/scene/routine.h"
#include "recording/capture/still_camera.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class Image;
class RawImage;
class Texture;
class Text;

namespace photobooth {

struct BoothLooks {
    int gameType;
    /// A demonstration picture per frame flashes over the frame; the slot shows it.
    bool flashesDemonstration;
    /// Empty slots of the strip are hidden.
    bool hidesEmptySlots;
    /// The host's play control hides for the capture (else for play).
    bool controlAroundCapture;
    /// The next button waits for play too.
    bool nextNeedsPlay;
    int integral;
};
inline constexpr BoothLooks kBooth{54, false, true, false, false, 0};
inline constexpr BoothLooks kBooth2{71, true, false, true, true, 3};

struct BoothFrame {
    std::string id, bg, demonstration;
};
std::vector<BoothFrame> readFrames(const JsonNode& bgList);
/// Slots of a strip of `frames` frames: at least as many as fill the screen plus one.
int slotCount(int frames, int pictureWidth = 1334, int slotWidth = 228);
/// {"click_count": {id: "n", ...}} in the frames' order.
std::string clickCountJson(const std::vector<BoothFrame>& frames, const std::map<std::string, int>& shares);
/// The end card of a run: the booth judges nothing, so the card only tells how many photos were taken.
GameVerdict boothVerdict(int photosTaken);

class TakePhotoGameBase : public LittleGameBase {
public:
    static constexpr float kStripSeconds = 0.5f;
    static constexpr float kStripShown = 0, kStripHidden = -200;

    explicit TakePhotoGameBase(const BoothLooks& looks = kBooth);
    ~TakePhotoGameBase() override;
    static void describe(Type<TakePhotoGameBase>& type);

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    void StartVideo();
    void StopVideo();
    void TakePhoto();
    void ShowTakePhoto();
    void HideAll();
    void ShowTakePhotoOk();
    void ShowSV();
    void HideSV(float delay = 0);
    void InitScrollView(const JsonNode& bgList);
    std::string SaveTexture(Texture& texture);
    void ShareTexture(Texture& texture);
    void GameOver();
    void ShowSignalImg(const std::string& url);

    const BoothLooks& looks;
    std::vector<Ref<AudioClip>> _audioClips;
    int isFront = 1;
    bool isRun = false, req = false, isPlaying = false, isShowSV = false, isShowsignalImg = false;
    std::string currentIndex;
    std::map<std::string, int> imgShareNumDic;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onPause(bool paused) override;

private:
    void findParts();
    void select(std::size_t index);
    void onScreenTap();
    Routine capture();
    std::string localFile(const std::string& url) const;
    void hostControl(bool shown);

    Ref<RawImage> img;
    Ref<Image> coverImg, overImg, cadeImg, signalImg;
    Ref<Text> welcomeText;
    Ref<Node> takeBtn, reBtn, okBtn, nextBtn, shareBtn, btnsTrans, shareObj, iconObj, scrollTrans, content, svTipObj,
        itemPrefab, countDownObj;
    StillCamera camera;
    std::vector<BoothFrame> frames_;
    std::shared_ptr<Texture> photo_;
    /// Photos taken since the run began.
    int photosTaken_ = 0;
    Routine permissionRoutine_;
};

class TakePhotoGame final : public TakePhotoGameBase {
public:
    TakePhotoGame() : TakePhotoGameBase(kBooth) {}
    static void describe(Type<TakePhotoGame>&) {}
    void Hiden();
};

class TakePhotoGame2 final : public TakePhotoGameBase {
public:
    TakePhotoGame2() : TakePhotoGameBase(kBooth2) {}
    static void describe(Type<TakePhotoGame2>&) {}
};

} // namespace photobooth
} // namespace pellomar
