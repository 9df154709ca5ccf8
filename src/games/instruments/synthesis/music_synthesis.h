// The music-synthesis games: the child makes a band. A scrolling list holds a figure for every instrument of the
// material and up to seven stage slots stand in three rows; a figure dragged onto a slot plays there, a second figure
// dropped on a slot sends the first one back, and a tap on a slot sends its figure back. Every loop runs from the
// start of play, muted while its figure is off the stage, so the band stays in step whatever the child does. The
// count-down ends the run, which reports how often each instrument was dropped on a stage.
//
// Types 23 and 100 are `MusicSynthesisController` (its classic look, or the image-frame look when the material says
// "isNew"); type 72 is `MusicSynthesisController_PressClock`, the same game with its own templates, a material found
// by its shape and a live mode without a clock. The differences are one row each of `SynthesisLook`.
//
// Scene contract, under the panel: "ScrollPos" (the scroll view) with "AniViewport/Content" (the figures) and
// "AniViewport/BackPosition" (where returning figures fly to), "StagePos" (the slots), "StoragePos" (a carried or
// returning figure), "Progressbar", "TimeImg/Text", "HomeBtn", "TipBtn". A slot is named "Stage" and its row; its first
// child's first child is the light shown while a figure is carried, a figure on it is its second child.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/media/local_clip_loader.h"
#include "games/instruments/synthesis/synthesis_rules.h"
#include "platform/input/event_system.h"

#include <glm/vec2.hpp>

#include <map>
#include <string>
#include <vector>

namespace pellomar {

class Animator;
class AnimatorImage;
class AudioSource;
class Button;
class Image;
class ScrollRect;
class Slider;
class SpriteRenderer;
class Template;
class Text;

namespace instruments {

/// What sets the music-synthesis looks apart: one row each.
struct SynthesisLook {
    const char* name;
    /// The stage slot template, and the folder of the figure templates named after their instrument.
    const char* stageTemplate;
    const char* figureFolder;
    /// The shared figure template of the image-frame look; null where the look has only the classic figures.
    const char* frameFigureTemplate;
    /// The panel's first frame writes "isFirstEnterMusicSynthesis".
    bool writesFirstEnter;
    /// A hand-over shows each figure's first frame picture.
    bool defaultPictures;
    /// The material is found by the data's shape ("game_data" or "game_group"), not by the mini-game mode.
    bool findsMaterialByShape;
    /// The end asks which scene is on top: the question bank reports a medal with mode 6.
    bool questionBank;
};

extern const SynthesisLook kStageSynthesis;
extern const SynthesisLook kPressClockSynthesis;

class MusicSynthesisAnimDrag;

/// Game types 23 and 100.
class MusicSynthesisController : public LittleGameBase {
public:
    static void describe(Type<MusicSynthesisController>& type);
    /// The panel of the controller created last: figure and slot scripts bind to it when they are made.
    static inline Ref<Node> _musicSysCtrlGo;

    MusicSynthesisController() : MusicSynthesisController(kStageSynthesis) {}

    /// A hidden game made from its template, for hosts that build it themselves.
    static MusicSynthesisController* Create();

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    /// Shows or hides every slot's light.
    void StageTurnOnLight(bool on);
    /// The run's record: the drops of each instrument.
    std::string GetJson() const { return synthesisResultJson(gameId, mode, dragCountDic); }
    void OnBackHomeClick();
    void OnTipVoiceClick();

    const SynthesisLook& look() const { return look_; }
    /// Drags, drops and taps are taken only while the game plays.
    bool paused() const { return _isPause; }
    bool frameLook() const { return isNew && look_.frameFigureTemplate; }

    // ---- What the figure and slot scripts reach.
    Ref<Node> _aniViewportGo, _aniContentGo, storagePosTran, _stageTran;
    Ref<ScrollRect> _scrollRect;
    float speed = kDefaultFrameSeconds;

    /// A figure comes onto a slot (a drop, not a starting instrument): it plays and the drop is counted.
    void figureOnStage(MusicSynthesisAnimDrag& figure, Node& slot, bool counted);
    /// A figure leaves the stage: muted, still.
    void figureOffStage(const std::string& type);
    /// A figure flies to `backPos` (where it stands if none); `landed` runs when it is there.
    void flyBack(Node& figure, const Node* backPos, Callback<void()> landed = {});
    /// The point returning figures fly to, "ScrollPos/AniViewport/BackPosition".
    Node* backPosition() const;

    // ---- The run, readable by the game's own tests and hosts.
    MusicSynthesisJsonData _classJsonData;
    DragCounts dragCountDic;
    std::map<std::string, Ref<Node>> _instrNameGoDic;
    std::map<std::string, Ref<AudioSource>> _instrumentAdoSouDic;
    std::map<std::string, Ref<AudioSource>> _playMusicDic;
    std::vector<Ref<Node>> _stageBtnGoList, _stageLightImgGoList;
    float time = kDefaultSynthesisSeconds;
    int mode = 0;
    std::string gameId;
    bool isNew = false;
    std::string medalUrl;
    bool isState = false;

protected:
    explicit MusicSynthesisController(const SynthesisLook& look) : look_(look) {}

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    /// Finds the material in the handed-over data and reads it.
    virtual void GetJsonData();
    /// Builds the run from the configuration: reset, figures, slots, pictures, loops.
    void InitGame();
    /// The panel object's own static slot, for the variant's own scripts.
    virtual Ref<Node>& ownSlot() { return _musicSysCtrlGo; }
    virtual void resetClock();
    /// The scripts of this look's figures and slots.
    virtual MusicSynthesisAnimDrag& addFigureScript(Node& figure);
    virtual void addSlotScript(Node& slot);
    void readMaterial(const JsonNode& material);

    Ref<Node> progressSliderObj, timeCountDownObj;

    JsonNode jsNode;
    bool _isPause = true;
    bool _isPlay = false;
    bool _isLoadMp3Over = false;

private:
    void reset();
    void CreateBlowAnim();
    void InitCreateStage();
    void CreateStage(int row, int column, const std::string& insrtuName);
    void InitDefaultImg();
    /// Puts a type's loop (mp3Name, its file at mp3Path) on its player, muted and stopped; `done` runs once it is there
    /// or could not be had. False when there was no file to load.
    bool PlayLocalAudio(const std::string& mp3Name, const std::string& mp3Path, Callback<void()> done);
    Routine LoadAudio(unsigned generation);
    void StartPlayGame();
    void PausePlayGame();
    void ShowEndPanel();
    void reportBand(int reportMode);
    void showTime();
    void setPlaying(const std::string& type, bool playing);

    const SynthesisLook& look_;
    Ref<Button> _homeBtn, _tipBtn;
    const Template* _stagePrbGo = nullptr;
    Ref<Slider> musicProgressSlider;
    Ref<Text> timeText;
    std::map<std::string, Ref<Animator>> _instrumentAnimtorDic;
    std::map<std::string, Ref<AnimatorImage>> _instrumentAnimatorDic_new;
    std::map<std::string, Ref<Animator>> _playAnimDic;
    std::map<std::string, Ref<AnimatorImage>> _playAniDic_new;
    /// The decoded loops, by path, for the controller's life.
    LocalClipLoader audioClipCache;
    unsigned loadGeneration_ = 0;
    bool ended_ = false;
};

/// Game type 72: the press-the-bell band, classic figures only, a material found by its shape and a live mode.
class MusicSynthesisController_PressClock final : public MusicSynthesisController {
public:
    static void describe(Type<MusicSynthesisController_PressClock>& type);
    static inline Ref<Node> _musicSysCtrlGo;

    MusicSynthesisController_PressClock() : MusicSynthesisController(kPressClockSynthesis) {}
    static MusicSynthesisController_PressClock* Create();

    /// Ignores the node: the game reads the data text it was handed.
    void InitData(const JsonNode& data) override;
    /// Takes a data text and builds the run from it.
    void SetData(const std::string& json);
    /// 1 plays without a clock; it takes effect at the next hand-over.
    void setInLiveMode(int live) { inLiveMode = live; }
    void RegisterGameResultCallback(MusicalBasisGameResultCallback callback) { keepResultCallback(std::move(callback)); }

    int inLiveMode = 0;

protected:
    void GetJsonData() override;
    Ref<Node>& ownSlot() override { return _musicSysCtrlGo; }
    void resetClock() override;
    MusicSynthesisAnimDrag& addFigureScript(Node& figure) override;
    void addSlotScript(Node& slot) override;
};

/// One instrument figure: dragged from the list onto a slot.
class MusicSynthesisAnimDrag : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    static void describe(Type<MusicSynthesisAnimDrag>& type);

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

    /// The figure goes back to the end of the list at once (a pause while it was carried or flying).
    void returnNow();
    /// The figure flies to the front of the list.
    void AnimBackOriPos();
    /// Whether the figure's own image takes the pointer.
    void catchPointers(bool on);
    void setSpriteOrder(int order);
    /// The drawing order on a slot, by its row.
    void SetSpriteLayer(const Node& slot);

    std::string type;
    std::vector<std::string> imgList;
    Ref<MusicSynthesisController> _musicSynCtrl;
    Ref<Animator> _animator;
    Ref<AnimatorImage> _animator_new;
    Ref<SpriteRenderer> _spriteRander;
    Ref<Image> _image;
    /// Where a returning figure flies to, and the list it lands in.
    Ref<Node> _aniBackPos, _animFatherTran;

protected:
    void onCreated() override;
    /// The panel this kind of figure binds to.
    virtual Node* controllerPanel() const;

private:
    void AnimDragEnd(PointerEvent& e);
    glm::vec2 pointerIn(const Node& parent, glm::vec2 screen) const;

    glm::vec2 _touchOffset{0};
    bool _isDragAnim = false;
    bool _forwarded = false;
};

/// One stage slot: a tap sends its figure back.
class MusicSynthesisStageBtn : public Behaviour {
public:
    static void describe(Type<MusicSynthesisStageBtn>& type);

    void OnClick();

    bool isBtnClick = true;
    Ref<MusicSynthesisController> _musicSynCtrl;
    Ref<Node> _animFatherTran, _aniBackPos;

protected:
    void onCreated() override;
    virtual Node* controllerPanel() const;

private:
    void GoBackPos();
};

class MusicSynthesisAnimDrag_PressClock final : public MusicSynthesisAnimDrag {
protected:
    Node* controllerPanel() const override { return MusicSynthesisController_PressClock::_musicSysCtrlGo.get(); }
};

class MusicSynthesisStageBtn_PressClock final : public MusicSynthesisStageBtn {
protected:
    Node* controllerPanel() const override { return MusicSynthesisController_PressClock::_musicSysCtrlGo.get(); }
};

} // namespace instruments
} // namespace pellomar
