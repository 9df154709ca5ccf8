// The eat-fish game: a big fish swims towards a conch; while the child makes a sound into the microphone the small
// fish line up and swim into the conch, where they are safe; a quiet child leaves them to the big fish. The rules are
// the shoal's (games/fish/shoal_rules.h); `ShoalScreen` puts them on a scene and listens.
//
// Two classes of one game: `GWait_EatFishGame` (type 49) is a mini-game of the framework; `EatFishGameMain` is a
// plain scene script with the same play, pause and result operations, for hosts that make it themselves. They differ
// only in the rows of `EatFishLook`.
//
// Each game starts silent: the level is the game's own, set back to silence by every new game, so the child's first
// sound lines the shoal up. Outside a lesson the game starts the audio engine when none is running, and frees only
// an engine it started.
#pragma once

#include "engines/audio/pitch_listener.h"
#include "platform/audio/audio_clip.h"
#include "game_kit/base/little_game_base.h"
#include "games/fish/shoal_rules.h"
#include "platform/base/lifetime.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Image;

/// What the two classes of the eat-fish game do differently.
struct EatFishLook {
    const char* templatePath;
    /// Logs every level heard, followed by "==============".
    bool logsLevel;
    /// Keeps the count of the fish eaten (`deadCount`).
    bool countsDead;
};

inline constexpr EatFishLook kEatFishGameLook{"GWait_EatFishGame/Prefabs/GWait_EatFishGamePrefab", false, false};
inline constexpr EatFishLook kEatFishMainLook{"GWait_EatFishGame/Prefabs/EatFishGamePrefab", true, true};

/// The shoal on its scene: the parts it moves, the rules' state, the level heard and the engine it may own.
class ShoalScreen : public Trackable {
public:
    /// Finds "bigfish", "conch", "small" and "Microphone" under the root and makes the shoal from the fish in
    /// "small"; false, and logged, when a part is missing.
    bool attach(Node& root, Random& random, const shoal::ShoalSettings& settings);
    bool bound() const { return bound_; }

    /// A new game: every fish back and live, the big fish at its start, silence heard.
    void newGame(Random& random);
    /// One frame; shows the result. The fish swim only once the child can see them.
    shoal::ShoalStep frame(float dt, bool playing, Random& random);

    /// Starts hearing levels: outside a course an engine of its own when none is running.
    void listen(bool inCourse, bool logsLevel);
    /// Stops hearing, and frees the engine when it started it.
    void stopListening();
    void recordVolumeCallback(float db);

    bool passed() const;
    /// {"time": the time played, as text}.
    std::string reportText() const;
    /// What the child did, for the end card.
    std::string words() const;

    Ref<Node> bigFishObj;
    Ref<Node> escapeTrans;
    Ref<Node> smallFishTrans;
    Ref<Node> MicrophoneTrans;
    int smallfishCount = 0;
    std::vector<Ref<Node>> smallFishObjList;
    shoal::Shoal shoal;
    /// The last level this game heard, in dB.
    float volum = shoal::kSilentDb;

    Ref<AudioSource> sounds;
    Ref<AudioClip> biteClip, escapeClip;

private:
    void show();
    void onPitch(float, float) {}
    /// The child can see the game: nothing of another screen covers it. Once true, true for the game.
    bool seenByChild();

    std::vector<Ref<Image>> pictures_;
    std::vector<Ref<Image>> mouth_;
    std::vector<float> shownFacing_;
    PitchSubscription listening_;
    bool logsLevel_ = false;
    bool ownsEngine_ = false;
    bool bound_ = false;
    bool seen_ = false;
};

/// What both classes of the eat-fish game hold and do alike: the template's speeds and sounds, the shoal on its
/// scene and the run's status, and the steps of a run over them.
class EatFishPlay {
public:
    enum class FishDirection { Right = 1, Left = -1 };
    enum class FishStatus { Live = 0, Death = 1, Freedom = 2 };
    enum class FishGameStatus { Stop = 0, Playing = 1, End = 2 };
    enum class FishGameOverStatus { Passed = 0, UNPassed = 1 };

    FishGameStatus gameStatus = FishGameStatus::Stop;
    FishGameOverStatus gameOverStatus = FishGameOverStatus::UNPassed;
    bool hasReportData = false;
    ShoalScreen screen;
    int bigFishMoveSpeed = 35;
    int smallFishMoveSpeed = 30;
    float timeInterval = 1;

    Ref<AudioClip> biteClip, escapeClip;

protected:
    /// Binds the shoal to the scene under `root`, with the template's speeds and sounds.
    void attachShoal(Node& root, Random& random);
    /// A new run: no time played, nothing saved, nothing reported, stopped.
    void resetRun();
    /// Every fish back, silence heard, not passed.
    void newShoal(Random& random);
    void startPlay();
    void stopPlay();
    /// One frame of play; true when the game ended in it.
    bool playFrame(float dt, Random& random);
    /// The game is over: the verdict taken. True the first time only, when the run is to be reported.
    bool endRun();
};

/// The eat-fish mini-game (type 49).
class GWait_EatFishGame : public LittleGameBase, public EatFishPlay {
public:
    static void describe(Type<GWait_EatFishGame>& type);
    /// A hidden game from its template.
    static GWait_EatFishGame* Create();

    void InitData(const JsonNode& data) override;
    void setData(const std::string& text);
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    void StartPlayGame();
    void StopPlayGame();
    void InitGameData();
    void setInCourse(bool inCourse) { isInCourse = inCourse; }
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { keepResultCallback(std::move(callback)); }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    void rePlay();
    void OnEndGame();
    void OnReportPlayData();
    void showOwnEndCard();
};

/// The eat-fish game as a plain scene script, for hosts that make it themselves.
class EatFishGameMain : public Behaviour, public EatFishPlay {
public:
    using MusicalBasisGameResultCallback = LittleGameBase::MusicalBasisGameResultCallback;

    static void describe(Type<EatFishGameMain>& type);
    /// A hidden game from its template under `parent` (the active scene's root when none).
    static EatFishGameMain* Create(Node* parent = nullptr);

    void setData(const std::string& text);
    void rePlay();
    void StartPlayGame();
    void BranchPlay() { StartPlayGame(); }
    void StopPlayGame();
    void BranchPause() { StopPlayGame(); }
    void BranchBack() {}
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { resultCallback = std::move(callback); }
    /// Must come before the game's first frame to decide whose engine it hears.
    void setInCourse(bool inCourse) { isInCourse = inCourse; }
    void setInLiveMode(int mode) { inLiveMode = mode; }
    void startAudioProcess();

    int freeCount() const { return screen.shoal.freeCount; }
    int deadCount = 0;
    bool isInCourse = false;
    int inLiveMode = 0;
    MusicalBasisGameResultCallback resultCallback;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDisabled() override;
    void onDestroyed() override;
    void onFrame() override;

private:
    void endGame();
    bool started_ = false;
};

} // namespace pellomar
