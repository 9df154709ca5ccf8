// The metronome: clicks at a tempo in a metre, gives each beat of the bar an accent the child can change, can split
// every beat into a small pattern, lights the beats in time (and, if asked, the camera light), and remembers its
// settings. It runs on a screen of its own and as a lesson resource, small and covered, driven by the lesson.
#pragma once

#include "lesson/model/resource_objects.h"
#include "platform/scene/behaviour.h"
#include "practice/metronome/beat_rules.h"

#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class CheckBox;
class Dropdown;
class GridLayoutGroup;
class Image;
class InputField;
class Sprite;
class TempoItem;
class Text;
template <class T>
class Type;

enum class MetronomeMode { Default = 0, Alone = 1, BITEditor = 2, ZEZErizuz = 3 };

class Metronome final : public Behaviour, public ZIR::IBITResourcePlayObject {
public:
    static constexpr const char* kTemplate = "practice/Prefabs/Metronome/Metronome.lua";
    static constexpr int kBeatItems = 16;
    static constexpr int kSyncItems = 4;
    /// Width the row of beat items always spans, and the height of a beat item.
    static constexpr float kRowWidth = 984;
    static constexpr float kItemHeight = 300;

    static void describe(Type<Metronome>& type);
    /// A hidden metronome from its template, not yet attached; null when the template cannot be made.
    static Metronome* Create(Node* parent = nullptr);

    // Lesson resource operations.
    void registerPlayCallback(ZIR::onPlayCallBack callback) override { playCallback = std::move(callback); }
    void registerPauseCallback(ZIR::onPauseCallBack callback) override { pauseCallback = std::move(callback); }
    void registerScrollCallback(ZIR::onScrollCallBack) override {}
    void registerEndCallback(ZIR::onEndCallBack) override {}
    void BITPlay(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay, float bitSpeed = 1.0f) override;
    void onClose() override;
    void registerRemoveCallback(Node* closeObj, ZIR::onResRemoveCallBack callback) override;
    void registerOpreateCallback(Node* operateObj, ItemOperate* itemOperate, ZIR::onResRemoveCallBack callback,
                                 ZIR::onRecognizeClickCallback recognizeCallback) override;
    bool isShowing() override;
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void Hidden() override;
    void BITPause(const ZIR::BITEvent* bitEvent, bool userPaused) override;
    /// The overlay's play button.
    void onPlay();

    // Playing.
    void play();
    void stop();
    void restartPlay();
    void switchPlayingStatus();
    void startPlay();
    void stopPlay();
    bool checkTempo(int tempo, int denominator, bool quarterNoteMode, int syncMode) const { return true; }

    // Views and settings.
    std::vector<int> getSyncopationRule(const std::vector<int>& ruleArr, int mode, int& size) const;
    void setUpView(int tempo, int num, int den);
    void setSyncView(int d, int selected);
    void setTempoMode(bool bQnote);
    void setBlinkingMode(int mode);
    void showMode(MetronomeMode mode);
    void backClick();
    void onCoverClick();
    void testBtnClick();
    void onSettingClick();
    void onSettingBackClick();
    void onBackClick();
    void saveCfg();

    // Editing, as the controls do it.
    void tempoSub();
    void tempoAdd();
    void onTempoInputEnd(const std::string& text);
    void numeratorSub();
    void numeratorAdd();
    void denominatorSub();
    void denominatorAdd();
    void onTsInputEnd(const std::string& text);
    void openPresetList();
    void choosePreset(int n);
    void closePresetList();
    void onTempoItemClick(int n);
    void toggleSyncList();
    void chooseSync(int n);
    void onSyncInputEnd(const std::string& text);
    void chooseTone(int n);
    void onToneChanged(int n);
    void switchFlashLight();

    const std::vector<int>& beatPattern() const { return tempoRuleArr; }

    std::array<const char*, 17> nameArr{};
    std::array<const char*, 12> presetTsArr{};

    Ref<Node> contentObj, presetTsContentObj, toneContentObj, tsPresetObj, tsContainerObj, tpContainerObj;
    Ref<Node> tempoSubObj, tempoAddObj, settingBtnObj, leftAddObj, leftSubObj, rightAddObj, rightSubObj;
    Ref<Node> settingObj, metronomeObj, backObj, settingBackObj, playObj, playImgObj, pauseImgObj;
    Ref<Node> settingPlayObj, settingplayImgObj, settingpauseImgObj, eggObj, coverObj, titleObj, syncListObj,
        syncBtnObj, checkLoginMask;
    Ref<InputField> syncInput, tempoInput, tsInput;
    Ref<CheckBox> cbQnote;
    Ref<Dropdown> dropDown;
    Ref<Image> backgroudImg, syncIcon;
    Ref<GridLayoutGroup> layoutGroup;
    std::vector<Ref<Sprite>> syncSpArr0, syncSpArr1, syncSpArr2, syncSpArr3, syncSpArr4;
    std::array<std::vector<Ref<Sprite>>*, 5> syncSpArr{};
    std::vector<std::array<Ref<AudioClip>, 3>> audioListArr;
    std::array<Ref<AudioClip>, 3> acArr;
    Ref<AudioSource> audiosource;
    Ref<Node> bmpObj, qNoteObj, bmpFlagObj, qNoteFlagObj;
    Ref<Node> defaultBlinkingObj, mutilBlinkingObj, defaultBlinkingFlagObj, mutilBlinkingFlagObj, flashLigthObj;
    Ref<Text> tempoModeText, toneModeText, flashModeText, blinkingModeText;

    int tempo = 90;
    int numerator = 4;
    int denominator = 4;
    int tone = 5;
    int blinking = 0;
    std::vector<int> tempoRuleArr{3, 1, 1};
    bool isPlaying = false;
    bool needOpenFlashLight = false;
    bool isQuarterNoteMode = false;
    std::vector<Ref<TempoItem>> itemList;
    std::vector<Ref<Node>> syncItemList;
    std::vector<Ref<Image>> syncIconList;
    MetronomeMode currentMode = MetronomeMode::Default;
    /// Where the template puts the row of beats on the screen; a lesson's card moves it to its middle.
    std::optional<glm::vec2> screenBeats_;
    ZIR::BITResourcePtr _curBITResource;
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onPlayCallBack playCallback;
    ZIR::onPauseCallBack pauseCallback;
    std::vector<Ref<Node>> flagList;
    std::vector<Ref<Node>> presetObjList;
    std::vector<std::vector<int>> syncopationArr;
    int syncopationMode = 0;

    Metronome();

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    Routine playMetronome();
    Routine playMetronomeUI();
    Routine flash(float period);
    float stepSeconds(int size) const;
    void initViews();
    // The steps of initViews: the sound-delay list, the beat items, the preset time signatures and the buttons.
    void listSyncItems();
    void listBeatItems();
    void listPresets();
    void wireButtons();
    void initSettingUI();
    void initAudioRes();
    /// The tone's three clips (weak beat, second strong, strong), read when first asked for.
    std::array<Ref<AudioClip>, 3> clipsOfTone(int n);
    void applySettings(const MetronomeSettings& values);
    void markPresets();
    void showFaces();
    void checkLogin();
    void showTempoModeText(bool withBpm);
    bool viewsBuilt_ = false;
    std::optional<float> presetHome_;
};

} // namespace pellomar
