// The put-pitch games: each round shows two to seven singing figures and as many pillars. The child hears the
// figures, drags them onto the pillars in the order the round's sounds are listed (the first sound on the first
// pillar), and presses the arrow. A right row scores and the next round follows; a wrong one is shown right by the
// game itself, sung in order, and tried again. Rounds, evaluation and reports are plain rules (put_pitch_rules.h);
// where each figure stands is a pillar board (game_kit/drag/pillar_board.h). The three looks are this class and a
// row of put_pitch_looks.h.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "game_kit/drag/pillar_board.h"
#include "games/pitch/put_pitch_looks.h"
#include "games/pitch/put_pitch_pieces.h"
#include "games/pitch/put_pitch_rules.h"

#include <glm/vec2.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Text;

class PutPitchGame : public LittleGameBase {
public:
    static void describe(Type<PutPitchGame>& type);

    const PutPitchLook& look() const { return putPitchLook(lookType); }

    // ---- Set by the template.
    Ref<Node> GamePant;
    Ref<Node> effect;
    Ref<Node> Again;
    Ref<Node> arrow;
    Ref<Node> ScoreBG;
    Ref<Text> scoreText;
    Ref<Node> videoplay;
    Ref<Node> TempParent;
    Ref<Node> SingsongSptites;
    Ref<AudioSource> restSource;
    Ref<AudioClip> successClip, failClip, oneChanceClip, twoChanceClip, oneChanceClip2, twoChanceClip2;
    /// What a round of the record-loading path plays when fewer than two of its sounds arrived.
    Ref<AudioClip> loseClip;
    bool isNewUIGame = false;
    bool isMiniGame = false;

    // ---- The framework's side.
    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    /// The lesson intake (`label` > 0: after class) and the mini-game intake.
    void setData(const JsonNode& node, int label);
    void setMiniGameData(const JsonNode& node, int label);
    /// The lesson form, its nested twin and the mini-game form of the data: the rounds are read and the first
    /// round's sounds fetched.
    void LoadMessage(const JsonNode& node);
    void LoadMessageNew(const JsonNode& node);
    void LoadMiniData(const JsonNode& node);
    /// Where a round's sound is read from: the lesson folder's copy of the address; nothing for a non-zero type.
    std::string URLtoLocalPath(const std::string& url, const std::string& name, int type, bool isMp4) const;
    /// The new look's course words: a literacy course hears its own chance prompts.
    void ResetGameData(const JsonNode& root);
    /// The next round; the argument changes nothing.
    void Agains(int);
    /// Makes the figures touchable.
    void DelteOpenClick() { OpenfaceClick(); }
    void gameSuccess() {}
    void setMedalCallback() {}
    void PushGame(bool isPush);
    /// The arrow: judge the row.
    void Getarrow();
    /// The again button, and the next round after a success.
    void showScore();
    void Agains();
    void VideoRePlay();
    /// The record-loading path, for a caller that has a reply of the material's shape ({"data": [{"material_data":
    /// [{"data": url}, ...]}]}) or one sound's address: the first entry's sounds are fetched one after another and
    /// laid out as a round.
    void LoadDate(const std::string& json);
    void SendData(const std::string& url, bool isPost, const std::string& json);
    void GetAuiod(const std::string& url);
    void SetField(int integral, int showIntegralTime);
    /// The figures' touch, on or off.
    void ClosefaceClick();
    void OpenfaceClick();
    /// Whether every figure stands on a pillar.
    void GetResult();

    // ---- Read by tests and the look table's subclasses.
    int lookType = 6;
    putpitch::Progress progress;
    putpitch::PlayForm form = putpitch::PlayForm::InClass;
    float passPercentage = 0;
    int AllScore = 0;
    float timer = 0;
    bool isPushs = true;
    bool isover = false;
    bool isSuccess = true;
    bool isPalyAni = false;
    bool isPlay = false;
    std::string guideVideo;
    int videoClickCount = 0;
    const std::vector<putpitch::GameDate>& rounds() const { return rounds_; }
    const PillarBoard& board() const { return board_; }

protected:
    void onCreated() override;
    void onFrame() override;

private:
    // Intake.
    void readRounds(const JsonNode& gameData);
    void resetRun(int label);
    bool isAfterClassForm(int label) const;
    void clearRound();
    void stopOtherSongs(PutPitchPlayerCtrl* singer);
    void loadRound();
    void loadSound(int serial, std::size_t index);
    void skipRound(const std::string& why);
    void LoadAudios(std::shared_ptr<AudioClip> clip);
    // A round on the board.
    void StartGame();
    /// Replaces the figures for a new round: the old ones go, the pillars empty, and the round's sounds are dealt
    /// to new figures.
    void AgainText();
    void ActivePillar(int count);
    Routine StartPlayMusics();
    void singFigure(int piece, bool jump);
    // The figures.
    bool canDrag(DropDrag& figure);
    void onLifted(DropDrag& figure);
    void onMoved(DropDrag& figure, glm::vec2 point, Node* over);
    void onHover(DropDrag& figure, Node* over);
    DropVerdict onJudge(DropDrag& figure, Node* over, glm::vec2 point);
    void onSettled(DropDrag& figure, DropEnd end);
    void onFigureTap(Node& figure);
    void onSongEnd(PutPitchPlayerCtrl& figure);
    void glide(const std::vector<PillarBoard::Move>& moves, int except, float seconds);
    void clearHighlights();
    int pieceOf(const DropDrag& figure) const;
    int pillarUnder(Node* over) const;
    PutPitchPlayerCtrl* figureAt(int piece) const;
    PutPitchSuitScance* anchorAt(int pillar) const;
    // Judging and after.
    putpitch::Evaluation ShowResult();
    Routine EndPlayMusics();
    Routine successWait();
    void postGameResult(const putpitch::ReportRow& row, bool withJson);
    float threshold() const;
    bool challenge() const;

    std::vector<putpitch::GameDate> rounds_;
    std::vector<std::shared_ptr<AudioClip>> targeLoadClips;
    std::vector<std::shared_ptr<AudioClip>> AllClips;
    std::vector<Ref<Node>> Prillars;
    std::vector<Ref<Node>> TargePrillars;
    std::vector<Ref<Node>> Targeface;
    std::vector<Ref<Node>> highlighted_;
    Ref<Node> face_;
    PillarBoard board_;
    putpitch::Shifts shifts_{};
    float overTimer = 0;
    bool isStopStartPlay = false, isStartPlayOver = false;
    bool isStopEndPlay = false, isEndPlayOver = false;
    bool faceTouch_ = false;
    bool isload = false;
    /// A round's load in flight; a newer load drops the answers of an older one.
    int loadSerial_ = 0;
    /// A success waits to go on; a pause holds it and the resume lets it go.
    bool nextPending_ = false;
    bool ended_ = false;
    /// Rows judged wrong in this run: a run won after one has at most two stars.
    int wrongRows_ = 0;
    /// Rounds put right at their first row, and the rounds judged so far (a round played again is no first row).
    int firstTryRounds_ = 0;
    std::set<int> judgedRounds_;
    int curIntegral = 0, curShowIntegralTime = -1;
    Ref<AudioClip> activeOneChance_, activeTwoChance_;
    /// The record-loading path's sounds and the one being fetched.
    std::vector<std::string> libraDate;
    int Tempi = 0;
    /// The pillars' places before a layout shifts them.
    std::vector<glm::vec2> pillarHome_;
    /// The demonstration has shown the row; the arrow now plays the round again.
    bool afterDemonstration_ = false;
    Routine singThrough_;
    Routine demonstration_;
};

/// The looks, by the class names the templates and hosts know.
class PutPitchGameCtrl final : public PutPitchGame {
public:
    static inline Ref<PutPitchGame> Instance;
    /// Whether no game of this look lives.
    static bool isSingleScene() { return !Instance; }

protected:
    void onCreated() override;
};

class NewPutPitchGameCtrl final : public PutPitchGame {
public:
    NewPutPitchGameCtrl() { lookType = 31; }
    static inline Ref<PutPitchGame> Instance;
    static bool isSingleScene() { return !Instance; }

protected:
    void onCreated() override;
};

} // namespace pellomar
