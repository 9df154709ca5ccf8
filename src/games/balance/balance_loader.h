// The balance game's controller: it takes the game data from the framework, lays out each round (fixed balls on the
// left pan, free balls in the tray), moves between rounds, pauses and resumes, and reports the result to the host.
// The beam (balance_beam.h) referees a round and the balls (balance_ball.h) move on the pans; both read the round
// state kept here. One implementation serves the three looks; each look's class is a thin subclass
// (balance_looks.h) that names its row of the look table.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/balance/balance_rules.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class Button;
class Image;
class Sprite;
class BalanceBeam;
class BalanceBall;

/// A sprite to hand to an image: shared with whoever shares it, else kept by its owner (the asset store).
std::shared_ptr<Sprite> balanceShared(Sprite* sprite);

class BalanceLoader : public LittleGameBase {
public:
    static void describe(Type<BalanceLoader>& type);

    const BalanceLook& look() const { return balanceLook(lookType); }

    // ---- Round state, read by the beam and the balls.
    int customs = 0;
    int AllCunstom = 0;
    int currentScreen = 0;
    int screen = 0;
    bool isLession = false;
    /// The game is paused; true until the host first plays it.
    bool Push = true;
    float TempLeftCount = 0;
    std::vector<Ref<Node>> leftBallList;
    std::map<int, int> passResultList;
    float timer = 0;

    /// Which row of the look table this game is; each look's class sets it.
    int lookType = 4;

    // ---- Set by the template.
    Ref<BalanceBeam> balancePoleRoation;
    /// The template of one ball with its home slot, kept inactive in the game.
    Ref<Node> ballTemplate;
    Ref<Node> Leftdis;
    Ref<Node> discright;
    /// The layer a ball is carried in while the finger drags it.
    Ref<Node> TempParent;
    Ref<Node> Alldasheds;
    Ref<Node> BallStaPos;
    Ref<Node> EvenBallStaPos;
    Ref<Node> BallColor;
    Ref<Node> Again;
    Ref<Node> NextGame;
    Ref<Node> mask;
    Ref<Node> videoPlayBtn;
    Ref<Image> BGimage;
    Ref<AudioClip> BGMusic;
    bool isAlone = false;
    /// The document a standalone scene plays.
    std::string aloneData;

    /// A hidden game of a look made from the look's template, without the framework; null without a template.
    static BalanceLoader* createLook(int gameType);

    // ---- Host-facing operations.
    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    /// Lesson-path intake of a text (the looks whose `InitData` reads the framework's stored text use it too).
    void setData(const std::string& text, const std::string& label = {});
    void setMiniGameData(const std::string& text, const std::string& label = {});
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { keepResultCallback(std::move(callback)); }
    /// A result record for the host, in place of the plain callback (the looks that report records).
    void registerGameResultCallback(ResultInfoCallback callback) { keepResultCallback(std::move(callback)); }
    void SetField(int integral, int showIntegralTime);
    /// The end-of-game report; the beam calls it 2 s after the last round or the loss.
    void gameResult(int status, int score, int level, int passCut, int allCut);

    // ---- Buttons.
    void Agains();
    void NextGames();
    void VideoRePlay();

    /// Lays out round `customs` (after wrapping it) and resets the beam for it.
    void GetDate();
    /// Sends every free ball back into its home slot.
    void BackBall();
    void DelatePush();

    /// Every ball of the current layout, fixed and free.
    const std::vector<Ref<Node>>& AllBall() const { return allBall; }
    /// The free balls' images, to lock and unlock them.
    const std::vector<Ref<Image>>& ballImages() const { return objImages; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void intake(const JsonNode& document, bool lessonPath);
    /// The lesson path's rounds: one list for the lesson.
    void LoadAllmusical(const JsonNode& document);
    /// The mini-game path's rounds: one screen of them.
    void LoadMiniGameData(const JsonNode& document);
    BalanceRounds readRounds(const JsonNode& document, bool lessonPath);
    void layOutFirstRound();
    void TextPush(bool isPush);
    void Loadball();
    void DestoryAllBall();
    void initImages();
    Node* placeBall(const BalanceMaterial& material, Node& parent, int index, bool fixed, int& colourCursor);
    BalanceBall* ballOf(Node& instance) const;
    std::string URLtoLessonPath(const std::string& url, bool isMp4) const;
    /// The rounds of the current screen, or of the lesson.
    const std::vector<BalanceRound>& currentRounds() const;

    std::vector<BalanceRound> MuscialDateList;
    std::vector<std::vector<BalanceRound>> MiniDateList;
    std::string guidevideo;
    std::string bgUrl;
    std::vector<Ref<Node>> allBall;
    std::vector<Ref<Image>> objImages;
    std::vector<Ref<Image>> objParentImage;
    std::vector<Ref<Sprite>> BallBGsprites;
    std::vector<Ref<Node>> LeftOrigPos;
    std::vector<Ref<Node>> AllballPos;
    std::vector<Ref<Node>> EvenballPos;
    Ref<AudioSource> audioSource;
    int BallNums = 3;
    int BallNum = 0;
    int currentBallNum = 0;
    bool isAgain = false;
    int curIntegral = 0;
    int curShowIntegralTime = -1;
    /// The data handed over holds no round.
    bool unplayable_ = false;
};

} // namespace pellomar
