// The virtual-instrument game (type 24): one 3D instrument chosen by the material, turned and scaled by touch and
// played by touching its parts while a count-down runs; when the time is up the run is reported.
//
// `VirtualMusical` is the scene's one manager of the models: it loads a kind's model from its archive (stored plain
// or scrambled) or its template, keeps every model it made under its child "Buffer" for reuse, plays the entrance
// turn, attaches turning and pinching, runs the count-down and raises the result callback. It lives in the world, far
// from the screen's own camera; its camera draws into the game's `WorldView`. `VirtualMusicalGame` is the
// `LittleGameBase` the hosts know: it reads the material and turns the manager's result into the run's report.
//
// Game contract, under the game's root: "InstrumentView" (a raw image with its `WorldView`) and
// "CanvasTip/PanelCountDownTimer/Text".
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/instruments/virtual/cycle_timer.h"
#include "games/instruments/virtual/musical.h"
#include "games/instruments/virtual/musical_rules.h"
#include "platform/input/gestures.h"
#include "platform/scene/routine.h"
#include "platform/script/model_archive.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Template;
class Text;
class WorldView;

namespace KBTMusical {

/// Whether the archives are stored scrambled, and the key whose low 8 bits scramble them.
struct EncryptInfo {
    bool isEncrypt = false;
    int key = 0;
};

using GameResultCallback =
    Callback<void(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData)>;

/// Turns a model while fingers move on it (not those that started over the interface).
class TouchRotateByPoint final : public TouchTurn {
public:
    static void describe(Type<TouchRotateByPoint>& type);
};

class VirtualMusical final : public Behaviour {
public:
    static void describe(Type<VirtualMusical>& type);

    static constexpr const char* kTemplate = "games/instruments/virtual/virtual_musical.lua";
    /// Where a kind's model template is, after the kind's name.
    static constexpr const char* kModelFolder = "games/instruments/virtual/models/";

    /// The manager, made from its template at the active scene's root when there is none.
    static VirtualMusical& Instance();
    /// The manager if there is one.
    static VirtualMusical* live();

    /// Selects an instrument whose model comes from an archive, loading the archive when needed.
    void SetMusical(EMusicalType musicalType, const std::string& abFilePath, const std::string& qvtPath,
                    const std::string& soundPath);
    /// Selects an instrument from the models' templates.
    Musical* SetMusical(EMusicalType musicType);
    void SetCountDownInfo(float durationTime, GameResultCallback gameResultCallback);
    void Play();
    void Pause();
    void Stop();
    /// Attaches (or switches off) turning and pinching of the current model.
    void SetIsHandle(bool isHandle);
    /// The path when the file is there; otherwise a `ScriptError` of the path and "   文件不存在".
    static std::string GetQVTPath(const std::string& qvtFileName);

    /// Whether a model is being loaded.
    bool loading() const { return loads_ > 0; }
    float secondsLeftNow() const;

    static inline Ref<VirtualMusical> instance;
    Ref<Musical> m_curMusical;
    Ref<TouchInput> m_touchInput;
    Ref<Camera> curCamera;
    bool isHandle = true;
    Ref<Node> canvasTip;
    std::string soundPath;
    EncryptInfo encryptInfo;
    static inline std::map<EMusicalType, std::unique_ptr<ModelArchive>> dictABCreateBuffer;
    static inline std::map<EMusicalType, const Template*> dictABRequestBuffer;
    static inline std::map<EMusicalType, std::string> dictMusicalTypeQVTFileName;
    std::vector<Ref<Node>> listMusicalBuffer;
    GameResultCallback gameResultCallback;
    float durationTime = 0;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    Routine loadModel(EMusicalType type, std::string abFilePath, Callback<void(Node&)> done);
    Routine entrance(Ref<Node> model);
    Node* buffered(EMusicalType type) const;
    void addToBuffer(Node& model);
    void makeCurrent(Node& model);
    void startCountDown();
    void onSecond();
    void onTimeUp();
    Text* countDownLabel() const;

    CycleTimer timeUp_, perSecond_;
    int loads_ = 0;
};

class VirtualMusicalGame final : public LittleGameBase {
public:
    static void describe(Type<VirtualMusicalGame>& type);
    static constexpr const char* kTemplate = "games/instruments/virtual/virtual_musical_game.lua";

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchBack() override;
    void BranchPause() override;

    void SetData(const JsonNode& data);
    void SetField(int integral, int showIntegralTime);
    std::string ConvertLessionUrl(const std::string& url) const;
    /// A hidden game made from its template, for hosts that build it themselves.
    static VirtualMusicalGame* Create();

    int curIntegral = 0;
    int curShowIntegralTime = 0;
    /// The kind the material chose.
    EMusicalType musicalType = EMusicalType::Piano;

protected:
    void onDisabled() override;

private:
    void onResult(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData);
    void connectView(VirtualMusical& manager);

    bool playable_ = false;
};

void registerVirtualTypes(Registry& registry);

} // namespace KBTMusical
} // namespace pellomar
