// The folk-instrument game (type 69): a Chinese folk instrument fills the screen and the child plays it by touching and
// dragging its playing part (the erhu's bow, a hand on the strings, the yangqin's mallets) while a piece sounds: an
// MP3 recording, or a score through the MIDI player. The music sounds only while the finger is on the instrument. A
// count-down ends the run; nothing is scored.
//
// Scene contract, under the panel: "Background/GameArea" holds one control a instrument, named "Instrument_" and the
// instrument's name, each with its `AnalogInstrumentCtrl`; "Background/PanelWidget/PanelMessage" (a canvas group and
// its "Text") and "Background/PanelWidget/PanelCountDown/TextCountDown".
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/media/local_clip_loader.h"
#include "game_kit/score/zq_music_score_data.h"
#include "games/instruments/folk/folk_rules.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace pellomar {

class AudioSource;
class CanvasGroup;
class Image;
class Text;

namespace instruments {

/// The touch control on an instrument's picture: its playing parts follow the finger inside a box.
class AnalogInstrumentCtrl : public Behaviour {
public:
    using InstrumentType = AnalogInstrumentType;
    /// Whether the box and the parts' places are in the picture's own space or in the parts' parent's.
    enum class Relativity { self, world };

    static void describe(Type<AnalogInstrumentCtrl>& type);

    /// Wires the playing parts to the finger and to the game's handlers.
    void Init();

    bool isClamp = true;
    Ref<Node> targetObj;
    Ref<Image> targetHighlight;
    std::vector<Ref<Node>> targetStrings;
    Relativity relativity = Relativity::self;
    /// The size and centre of the box the parts stay in.
    glm::vec3 bounds{0};
    glm::vec3 boundsOffset{0};
    glm::vec3 minForearmPos{0}, maxForearmPos{0};
    float _screenWidth = 0, _screenHeight = 0;
    Callback<void()> onDown, onDrag, onUp;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void follow(Node& part);
};

class AnalogInstrument : public LittleGameBase {
public:
    static void describe(Type<AnalogInstrument>& type);
    /// A hidden game made from its template, for hosts that build it themselves.
    static AnalogInstrument* Create();

    void InitData(const JsonNode& jsonNode) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    GameJson GetGameData(const JsonNode& jsonNode);
    /// Finds the instrument's control, shows it and starts the count-down; false (logged) when there is none.
    bool InitGameScene(GameJson& curGameJson);
    /// The instrument turns once, then its highlight pulses; with `isScale` it grows a little.
    void ShowAnima(bool isScale);
    void ShowMessage(const std::string& message, float duration);
    /// Puts the MP3 at `mp3Path` on the game's source (from the cache when it was loaded before); `onCompele` hears
    /// the clip's length.
    void PlayLocalAudio(const std::string& mp3Path, bool autoPlay, Callback<void(float)> onCompele = {});

    int CurCountDown() const { return _curCountDown; }
    void CurCountDown(int seconds);

    static constexpr const char* kCountDownFlag = "TIMER_FLAG_COUNTDOWN";

    // ---- The run, readable by the game's own tests and hosts.
    GameJson _curGameJson;
    /// The control of the chosen instrument.
    Ref<AnalogInstrumentCtrl> instrumentCtrl;
    float rotateDuration = 4;
    float _playDuration = 0, _playTotalTime = 0;
    /// Seconds the child's finger was on the instrument in this run, for the end card.
    float playedSeconds = 0;
    std::vector<std::string> _listTimerFlags;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void prepareMusic();
    void onTouchDown();
    void onTouchDrag();
    void onTouchUp();
    void countDownEnded();
    void stopCountDown();
    void touchesOn(bool on);
    void stopMusic();
    bool timerListed() const;

    struct ResultCall {
        int status = 0;
    } _resultCall;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Node> _transGameArea, _transWidget, _transMessage;
    Ref<Text> _textCountDown;
    Ref<AudioSource> _audioSource;
    bool _audioIsLoop = false;
    LocalClipLoader _audioClipCache;
    ZqMusicScoreData _musicScoreData;
    int _curCountDown = 0;
    bool touching_ = false;
    double lastDragAt_ = -1;
    bool mp3Started_ = false;
    bool playing_ = false;
};

} // namespace instruments
} // namespace pellomar
