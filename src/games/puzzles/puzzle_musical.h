// The instrument assembly game (type 28): the child builds a piano, a xylophone or a guitar from scattered pieces
// against a count-down; a pressed piece sounds its note. Once the instrument is whole, a panel slides in with the
// score's title and a cell for every note of its first track, and the score plays note by note, each note lighting
// its cell and its part of the instrument. The result is reported when the count-down ends: passed when the
// instrument was built in time, the time ran out when not.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/score/zq_music_score_data.h"
#include "games/puzzles/puzzle_musical_pieces.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class CanvasGroup;
class Image;
class Text;

class PuzzleMusical : public LittleGameBase {
public:
    static void describe(Type<PuzzleMusical>& type);

    /// A game of this type at the root of the active scene, hidden; null when its template is missing.
    static PuzzleMusical* Create();
    /// Whether dark text reads better on the colour.
    static bool IsLightColor(Color colour) { return assembly::IsLightColor(colour); }

    /// Reads the stored game-data text, not the node.
    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override { BranchStop(); }
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { keepResultCallback(std::move(callback)); }
    void SetInLiveMode(int mode) { inLiveMode = mode; }

    // ---- Set in the template.
    Ref<Node> transTopBar, transGameArea, transPanelData;

    static constexpr const char* timerFlagCountDown = "CountDown";
    static constexpr const char* timerFlagPlayQVTInterval = "PlayQVTInterval";

protected:
    void onCreated() override;
    void onDestroyed() override;
    void onFrame() override;

private:
    void _InitData(const JsonNode& root);
    void InitWidgets();
    void InitSetting();
    void BranchStop();
    void onCountDown(float progress);
    void timeUp();
    void PuzzleMusicalComplete();
    void makeCells();
    Routine PlayQVT(std::vector<Ref<Image>> cells, std::vector<float> waits);
    void setInput(bool on);
    bool listed(const std::string& flag) const;
    void unlist(const std::string& flag);

    Ref<Text> textCountDown, textTiteInfo;
    Ref<Node> transPanelPitchItem, transPanelPitchParent, countDownNode;
    std::unique_ptr<PuzzleMusicalBaseClass> curPuzzleMusical;
    ZqMusicScoreData curMusicScore;
    std::vector<Ref<Image>> bufferPitchCell;
    std::vector<float> cellWaits;
    std::vector<std::string> listTimers;
    std::optional<InstrumentPresentID> curInstrumentPresentID;
    bool isPlaying = false;
    int gameStatus = 1;
    int countDown = 0, remainingTime = 0, time_consumed = 0;
    int inLiveMode = 0;
    std::string soundFont;
    /// Data that can be played: without it the game idles and reports nothing.
    bool usable = false;
    /// The count-down waits until the child can see the game.
    bool clockWaiting = false;
};

} // namespace pellomar
