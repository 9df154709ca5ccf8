// Rhythm creation: the child composes one measure on a grid of sixteenth columns by dragging percussion instruments
// from a palette onto cells, and hears it looped by a sweeping progress bar, with a fox, a rabbit and a raccoon
// playing the instruments. A speed setting ticks a metronome under an arc slider. When the count-down runs out the
// game tears itself down and reports how long it lasted. Nothing is scored.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/rhythm/creation/rhythm_creation_rules.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AnimalAnimat;
class ArcSlider;
class AudioClip;
class Button;
class CanvasGroup;
class Image;
class Scrollbar;
class Sprite;
class Text;
class Toggle;
template <class T>
class Type;

/// The creation games' common base: a pause from the host keeps whether input stays on.
class RhythmCreation : public LittleGameBase {
public:
    static void describe(Type<RhythmCreation>& type);

    void InitData(const JsonNode&) override {}
    void BranchPlay() override {}
    void BranchBack() override {}
    void BranchPause() override { BranchPause(isInteractable); }
    virtual void BranchPause(bool interactable) { isInteractable = interactable; }

protected:
    bool isInteractable = false;
};

/// The multi-voice variant: made, and registered for results, but with no game of its own yet.
class RhythmCreation_Counterpoint final : public RhythmCreation {
public:
    static void describe(Type<RhythmCreation_Counterpoint>& type);
    static RhythmCreation_Counterpoint* Create();
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) {
        musicalBasisGameResultCallback = std::move(callback);
    }
    void InitData(const JsonNode& data) override;
    void BranchPlay() override {}
    using RhythmCreation::BranchPause;
    void BranchPause() override {}
    void BranchBack() override {}

private:
    MusicalBasisGameResultCallback musicalBasisGameResultCallback;
};

class RhythmCreation_Mono final : public RhythmCreation {
public:
    static void describe(Type<RhythmCreation_Mono>& type);
    static RhythmCreation_Mono* Create();

    // Set with the template.
    Ref<AnimalAnimat> animalFox, animalRabbit, animalRaccoon;
    Ref<AudioClip> audioClipMetronome;
    std::shared_ptr<Sprite> spriteBell, spriteGuiro, spriteTriangle, spriteCastanet, spriteHandDrum, spriteEggShaker,
        spriteTwinToneBlock, spriteCandy;
    std::shared_ptr<Sprite> spriteMinim, spriteQuaver, spriteDemiquaver, spriteQuarterRest;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    using RhythmCreation::BranchPause;
    void BranchPause(bool interactable) override;
    void BranchBack() override;

    creation::RhythmCreation_MonoJson GetRhythmCreation_Mono(const std::string& json);
    void InitWidgets();
    void InitSetting(const creation::RhythmCreation_MonoJson& data);
    void SetViewNoteCell(const creation::RhythmCreation_MonoJson& data);
    void OnDown(Node& entry);
    void OnDrag(Node& entry);
    void OnUp(Node& entry);
    void StartMoveScrollbar();
    void PlayMIDIToolBoxByKey();
    void PlayMeterAudio(float speed);
    void Reset();
    void PushBuffer(Node& node);
    Node* GetInBufferByName(const std::string& name) const;
    std::vector<Node*> GetInBuffersByName(const std::string& name) const;
    void ClearBuffer(const std::string& name = {});
    void ShowMessage(const std::string& text, float duration);

    float CurSpeed() const { return curSpeed; }
    void setCurSpeed(float speed);
    int CurCountDown() const { return curCountDown; }
    void setCurCountDown(int seconds);

protected:
    void onFirstFrame() override;

private:
    void onCellChanged(Node& cell, Node& column, bool on);
    void onPlayToggle(bool on);
    void showSpeedSetting(bool shown);
    void enterSpeedSetting();
    void leaveSpeedSetting();
    void clearGrid();
    void sweep(float progress);
    float reachDistance() const;
    void endGame();
    void startTimer(const std::string& flag);
    void deleteTimer(const std::string& flag);
    bool listed(const std::string& flag) const;
    void pauseTimer(const std::string& flag);
    void resumeTimer(const std::string& flag);
    void refreshPlayToggle();
    void setInput(bool on);
    AnimalAnimat* animalOf(int position) const;
    std::shared_ptr<Sprite> instrumentSprite(creation::InstrumentType type) const;
    std::shared_ptr<Sprite> noteSprite(int note) const;
    int palettePositionOf(const Node& entry) const;

    creation::RhythmCreation_MonoJson curRCMData;
    bool hasData = false;
    float speedMin = 0, speedMax = 0;
    float curSpeed = 0;
    int curCountDown = 0;
    std::string curTimeSign;
    Ref<CanvasGroup> canvasGroup;
    Ref<Node> transGameArea, transNoteAera, transNoteType, transOperationArea, transBeatCell, transInstrument;
    Ref<Scrollbar> scrollbarProcess;
    Ref<Node> transTopBar;
    Ref<Toggle> TogglePlay;
    Ref<Button> buttonClear, buttonSpeed1, buttonSpeed2;
    Ref<ArcSlider> sliderSpeed;
    Ref<Text> speedText;
    Ref<Toggle> toggleRecord;
    Ref<Node> transMessage;
    Ref<Text> textCountDown;
    std::vector<Ref<Node>> listPanelNoteType;
    std::vector<Ref<Node>> listBuffer;
    Ref<Node> transCurDragCell;
    std::vector<Ref<Node>> listBeatGroup;
    std::vector<Ref<Node>> listPitchCells;
    std::map<std::string, std::vector<std::string>> dictCurPitchs;
    int curBeatIndex = 0;
    Ref<Node> transCurBeat;
    std::string curKeyName;
    std::vector<std::string> curPitchArr;
    bool isPLayingNote = false;
    bool playingBeforeSpeed = false;
    std::vector<std::string> listTimerFlags;
    const std::string timerFlagMeter = "Meter", timerFlagProcess = "Process", timerFlagCountDown = "CountDown";
};

} // namespace pellomar
