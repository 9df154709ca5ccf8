// The colouring game (type 40): a line picture and a palette. A tap on a colour puts it on the brush; a press on the
// picture fills the touched area with it while the brush dabs there. When the child is done the brush goes home,
// the painting is saved as a PNG of its own and shown on the result panel, from where it can go to the album;
// continuing reports the run, which always passes.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/puzzles/fill_color_rules.h"
#include "platform/base/color.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class Image;
class RectTransform;
class Sprite;
class Template;
class Texture;

/// The colouring game's play status, one for every colouring game of the process.
struct FillColorGameController {
    FillColor::FillColorGameStatus gameStatus = FillColor::FillColorGameStatus::PrePare;
    static FillColorGameController& Instance();
};

class FillColorGameMain : public LittleGameBase {
public:
    static void describe(Type<FillColorGameMain>& type);

    /// A game of this type at the root of the active scene, hidden; null when its template is missing.
    static FillColorGameMain* Create();

    /// Reads the stored game-data text, not the node.
    void InitData(const JsonNode& data) override;
    void setData(const std::string& json);
    void BranchPlay() override { OnStartPlayGame(); }
    void BranchPause() override { OnStopPlayGame(); }
    void BranchBack() override {}
    void leaveFinishedRun() override;
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { keepResultCallback(std::move(callback)); }

    void OnEndGame();
    void OnDownLoadCompletePaintImage();
    void OnContinueClick();
    void OnReplayGame();
    std::string GetLocalImageUrl(const std::string& url) const { return lessonPath(url); }

    float brushRotate = 45;
    glm::vec2 brushOffset{30, -30};

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    using Status = FillColor::FillColorGameStatus;

    void InItParmas();
    void InItData(const std::string& json);
    void InitBackGroundAudio();
    void InItPaintMainImage();
    void InItPaletteUI();
    void InItSelectColorNode();
    void OnStartPlayGame();
    void OnStopPlayGame();
    void OnSelectColor(Color color, const std::string& text, glm::vec2 pointer);
    void onPress(glm::vec2 pointer);
    void OnBrushMoveAnimation(glm::vec2 pointer);
    void OnBrushRotateAnimation();
    void OnDrawPaintAnimation();
    void HitColorChooseImage(glm::vec2 pointer);
    void ResetPaintedColor();
    void OnShowResultPanel();
    void CapturePaintAreaUI();
    void OnReportPlayData();
    /// The status and card of the painting as it stands.
    FillColor::PaintingEnd howItEnds() const;
    void takeMarkers();
    Status& status() const { return FillColorGameController::Instance().gameStatus; }

    FillColor::Material material;
    bool usable = false;
    Color curColor{};
    std::string curColorStr;
    /// The picture's areas to colour, one pixel of each, taken before the first fill.
    std::vector<glm::ivec2> areas;
    std::shared_ptr<Texture> chooseTexture;
    glm::vec2 chooseColorPos{0};
    glm::vec2 textureOriginScreenPosition{0}, textureEndUPScreenPosition{0};
    glm::vec2 brushOriPos{0};
    float brushWidth = 0;
    glm::vec2 brushSin{0};
    bool brushRotateFlag = false;
    std::vector<glm::ivec2> colorPosList;
    std::string paintSaveName, paintSavePath;
    unsigned run = 0;

    Ref<Node> paintImgObj, textureOriObj, textureEndObj, colorGroupsObj, brushObj, resultPanelObj, completeImgObj;
    Ref<Image> paintImg, brushTopImg, completeImg;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> bgClip;
    const Template* colorNode = nullptr;
};

} // namespace pellomar
