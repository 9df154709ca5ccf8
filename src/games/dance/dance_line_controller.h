// The dance line's controller: it builds the world, lays the path of tiles from a song's beats, places and recycles
// tiles and decorations as the line runs, keeps the run's states (ready, counting, running, paused, over), starts
// and stops the music with the game time, and tells its result hook how a run ended.
#pragma once

#include "engines/score/render_tree.h"
#include "game_kit/media/local_clip_loader.h"
#include "games/dance/dance_line_rules.h"
#include "games/dance/dance_line_views.h"
#include "games/dance/dance_line_world.h"
#include "platform/base/callback.h"
#include "platform/input/input.h"
#include "platform/scene/behaviour.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {
class AudioSource;
class Template;
template <class T>
class Type;
}

namespace pellomar::DanceLineGame {

class DanceLineGameController final : public Behaviour {
public:
    static void describe(Type<DanceLineGameController>& type);
    static constexpr const char* kWorldTemplate = "games/dance/dance_line_world.lua";
    static constexpr const char* kTileTemplate = "games/dance/dance_line_tile.lua";
    static constexpr const char* kMountainTemplates[2] = {"games/dance/dance_line_mountain1.lua",
                                                          "games/dance/dance_line_mountain2.lua"};

    using ResultHook = Callback<void(int status, int score, int level, int passCut, int allCut, int mode,
                                     std::string, std::string, int showIntegralTime, int integral)>;

    /// The scene's controller: the first made, else one found in the scene.
    static DanceLineGameController* Instance();

    void Init();
    void SetData(const std::string& qvtPath, const std::string& mp3Path, const std::string& title, float _moveSpeed,
                 float safeW);
    void GameStart();
    void GamePause();
    void GameReset();
    void GameOver(bool isFinish);
    glm::vec3 GetHeroLinePos() const;
    void UpdateBoxData();
    void SpawnBoxData();
    void RecyleTileBox(bool recyleAll);
    void SetEveriment(bool showFog);
    void Free();
    void registerGameResultCallback(ResultHook callback) { onResultCallback = std::move(callback); }
    void SetInLiveMode(int _gameType) { gameType = _gameType; }

    // ---- The song's music: the MIDI player over the laid-out score and the accompaniment.
    void initMIDIPlayer();
    void _playMIDI();
    void _stopMIDI();
    void _freeMidiPlayer();
    void _setMidiSpeed(float speed);
    void _turnOnTrack(int trackIndex);
    void _turnOffTrack(int trackIndex);
    void _turnOnAllTrack();
    void _turnOffAllTrack();
    void _turnMetronomeOn(bool flag);
    void turnOnMetronome() { _turnMetronomeOn(true); }
    void turnOffMetronome() { _turnMetronomeOn(false); }
    void LoadMp3(const std::string& path);
    void PlayMp3();
    void PaurseMp3();

    bool isMiniGame = false;
    std::vector<BeatData> qvtDataList;
    std::vector<TileBoxData> tileBoxDataList;
    Ref<HeroLine> hero;
    std::shared_ptr<FollowCamera> followCamera;
    std::map<int, std::shared_ptr<TileBox>> screenBoxDic;
    std::shared_ptr<VDObjectPool<TileBox>> gamePool;
    std::shared_ptr<VDObjectPool<TileMountain>> gameMountainPool;
    Ref<Node> mainGO, mapParentGO, poolParentGO, wallParentGO, awardParentGO, decorateParentGO, endBoxGO;
    Ref<Node> environmentPlaneTrans;
    std::shared_ptr<DanceUIHome> uiHome;
    std::shared_ptr<DanceUIResultPanel> uiResultPanel;
    Ref<AudioSource> _audioSource;
    int spawnNodeIndex = 0;
    int recycleIdIndex = -2;
    int boxIdIndex = 0;
    float safeWidth = 2;
    float moveSpeed = 4;
    float gameTime = 0;
    float totalTime = 0;
    int lifeLength = 30;
    bool isPlaying = false;
    float maxTileBoxLength = kMinRecycleLength;
    glm::vec3 leftDir = kLeftDir, upDir = kUpDir;
    TileBoxData tileData;
    MusicScoreRender musicScoreRender;
    std::string qvtUrl, mp3Path;
    int gameType = 0;
    ResultHook onResultCallback;
    /// Told whenever the run is reset: what follows is a new run.
    Callback<void()> onReset;
    /// A host takes the run's result and opens no card on a fall: the fall then ends on the shared end card, which
    /// the game opens itself, in place of the result panel.
    bool fallEndsOnCard = false;

    /// Whether the count-down runs.
    bool counting() const { return counting_; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void onAfterFrame() override;
    void onDestroyed() override;

private:
    void InitPool(Node& parent);
    void InitMountainPool(int seed);
    void SpawnListData();
    void SpawnTileBox(int id);
    void InitStatus();
    void InitMapTile();
    void SetLastPos();
    void SetUIProgress();
    void placePlane();
    std::shared_ptr<TileBox> takeTile();
    std::shared_ptr<TileMountain> takeMountain();
    Routine CountDownCourou();

    static inline Ref<DanceLineGameController> _instance;
    const Template* boxTempGO = nullptr;
    std::array<const Template*, 2> mountainPrefas{};
    LocalClipLoader clips_;
    bool clipLoaded_ = false;
    bool midiReady_ = false;
    bool counting_ = false;
    bool inited_ = false;
};

} // namespace pellomar::DanceLineGame
