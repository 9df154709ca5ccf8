// The dance line as a mini-game (types 36 and 37): it reads the song from the game data, hands it to the
// controller, maps the host's play, pause and back to it, and reports each run with its record. The scene's fog is on
// while the game shows.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/dance/dance_line_rules.h"

#include <string>

namespace pellomar {
template <class T>
class Type;
}

namespace pellomar::DanceLineGame {

class DanceLineGameController;

class DanceLineGameMain final : public LittleGameBase {
public:
    static void describe(Type<DanceLineGameMain>& type);
    static constexpr const char* kTemplate = "games/dance/dance_line_game.lua";

    /// A copy of the game's template at the active scene's root, set up; null when it cannot be made.
    static DanceLineGameMain* Create();

    void Init();
    void SetData(const std::string& jsonData);
    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void SetInLiveMode(int _isLive);
    /// The record of the run that just ended, without its share.
    JsonNode getResultData() const;

    int mode = 1;
    float totalTime = 0;
    std::string gameId;
    int material_id = -1;
    /// What was read of the data and why it cannot be played, when it cannot.
    const DanceLineMaterial& material() const { return material_; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    void _initData();
    void onRunEnded(int status, int score, int level, int passCut, int allCut, int mode, std::string, std::string,
                    int contentType, int integral);
    DanceLineGameController* controller() const;
    DanceLineMaterial material_;
    bool playable_ = false;
};

} // namespace pellomar::DanceLineGame
