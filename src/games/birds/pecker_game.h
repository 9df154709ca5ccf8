// The woodpecker game: a woodpecker on a branch knocks out a short rhythm (the notes of a score), and the child
// knocks it back on the log. Each knock is judged against the time of its note, counted from the child's first
// knock; a level shows its percentage, the woodpecker climbs the tree to the next level, and after the last one the
// average decides the result.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/score/zq_music_score_data.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class Button;
class Image;
class Sprite;
class Text;
template <class T>
class Type;

/// The levels: one score address each, in play order.
struct PeckerGameJsonData {
    std::vector<std::string> qvtList;
};

/// What one played level reports.
struct PeckerGameUpLoadJson {
    int replayTipVoice = 0;
    int correct = 0;
    int clickPeckerTime = 0;
};

/// The woodpecker's knock: its pecking picture, and the voice mark it shows while it knocks.
class PeckerGameAnimEvent : public Behaviour {
public:
    static void describe(Type<PeckerGameAnimEvent>& type);
    using ShowVoice = Callback<void(bool)>;

    std::shared_ptr<Sprite> idleSprite, peckSprite;
    ShowVoice ShowVoiceDel;
    ShowVoice CloseVoiceDel;

    /// One knock: the pecking pose, then back to sitting.
    void playPeck();
    void SetVoiceShow();
    void CloseVoiceImage();
};

/// The level percentage of right knocks, rounded half to even; 0 when nothing was right.
int peckerLevelPercent(int right, int notes);
/// Whether the average of the level percentages fails (below 60).
bool peckerFails(const std::vector<float>& levelPercents);
/// Whether the knocks in time tell of a child who followed the rhythm: a level is timed from its first knock, which is
/// always in time, and each later knock falls in its note's window a third of the time or so when knocked at random,
/// so the knocks after the first must be in time more often than such a child gets but one run in two hundred.
/// `right` and `notes` count every level's knocks in time and notes; `levels`, the levels played.
bool peckerBeyondChance(int right, int notes, int levels);
/// What the end card says of a run, from the percentage each level showed: passed or not by their average (and by
/// `beyondChance`, `peckerBeyondChance` of the run), its stars from that average, and the number the levels showed
/// when they all showed the same one. The average itself is never shown during play, so levels that scored apart
/// give no number, and a missed run names each level's.
GameVerdict peckerVerdict(const std::vector<int>& levelPercents, bool beyondChance = true);

class PeckerGameMain final : public LittleGameBase {
public:
    static void describe(Type<PeckerGameMain>& type);

    // Template values.
    int trackIndex = 0;
    int limitReplayCount = 3;
    Ref<AudioClip> knockClip, tipClip, resultClip;

    PeckerGameJsonData peckerGameJsonData;
    int playRoundCount = 0;
    ZqMusicScoreData scoreData;
    std::vector<ZqMusicNoteData> noteDataList;
    int noteListLength = 0;
    int noteIndex = 0;
    std::vector<float> noteTimesList;
    float intervalTime = 0;
    float timer = 0;
    float oldTime = 0;
    int noteClickIndex = 0;
    int clickTimes = 0;
    int noteClickRightCount = 0;
    int clickPeckerCount = 0;
    int clickTipBtnCount = 0;
    PeckerGameUpLoadJson classUpLoad;
    std::vector<float> scoreList;
    std::vector<PeckerGameUpLoadJson> levelDataList;
    /// The knocks in time, the notes and the levels played in the run.
    int knocksInTime_ = 0, knocksAsked_ = 0, knockLevels_ = 0;
    bool runBeyondChance() const;
    std::vector<std::vector<PeckerGameUpLoadJson>> playerDataList;
    int correctUp = 0;
    int replayCount = 0;
    int endEatCount = 0;
    int mode = 0, gameStatus = 0;
    float screenHight = 750;
    bool isGaming = false, isGameEnd = false, isPassRound = true, isPlayQVT = true, isClickBtn = false,
         isTipReplay = false, isTipPlaying = false, isReplay = false;
    /// The level's result page is going away: more taps on it (several fingers at once) go on only once.
    bool resultLeaving = false;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override { StartPlayGame(); }
    void BranchPause() override { PausePlayGame(); }
    void BranchBack() override {}

    void setData(const std::string& json);
    void InitGameData();
    void InitRoundData();
    void OnButtonClick();
    void TipReplay();
    void ResultOnClick();
    void StartPlayGame();
    void PausePlayGame();
    void GamePlayAgainClick();
    void PlayNextGameClick();
    void LevelEndReplayClick();
    void RePlayGame();
    void NextRounds();
    void SetBranchLORPos();
    /// Sets a part's local height, keeping its x and z.
    static void SetLocalPostion(Node* part, float y);
    void SetPeckerPos();
    void InitTreeAndCloud();
    void CloudDT(bool isInit);
    /// The report of a play-through with its levels.
    std::string reportJson() const;
    /// What the end card says of the play-through just ended.
    GameVerdict endVerdict() const;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void PlayWoodPeckerVoice();
    void PlayTip();
    void DOClick(int index);
    void endLevel();
    bool GameIsCompleted();
    void ShowEndScorePanel(bool isShow);
    void ShowEndPanel();
    void CreateTopGroups();
    void SetVoiceImage(bool show);
    void dropEmptyLevels();
    void failWithoutLevels();
    std::vector<Node*> sceneParts() const;
    Routine GameStart();
    Routine ShowTipReplayBtn();
    Routine ShowResult();
    Routine climb();
    Routine branchPassage();
    Routine backToRoot();

    Ref<Node> cloud, clickImage, clickTip, pecker, peckerAnim, branch, treeRoot, treeTrunk, rounds, tipButton,
        resultPage, endScorePanel;
    Ref<Button> peckerButton;
    Ref<Text> curScoreText, curEatNumText, endScoreText, endEatNumText;
    Ref<PeckerGameAnimEvent> animEvent;
    Ref<AudioSource> audioSource;
    std::vector<Ref<Node>> cloudList, branchLRList, peckerPosList, voiceGOList;
    std::string loadedData;
};

} // namespace pellomar
