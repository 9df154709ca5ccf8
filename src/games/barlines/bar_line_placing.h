// The picture bar-line games: a score picture without bar lines, and below it a row of as many bar lines as the
// melody needs. The child drags each bar line onto the picture, where it snaps onto a free answer area; submit
// passes when every bar line lies on a right area. A passed question shows a badge graded by the time taken, then
// the next question follows; the last one, or a question that runs past its time limit, ends the game with one
// report. The three looks are this class and a row of bar_line_looks.h.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "games/barlines/bar_line_looks.h"
#include "games/barlines/bar_line_rules.h"
#include "games/barlines/place_data.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class Button;
class Image;
class Sprite;
class Text;

class BarLinePlacing : public LittleGameBase {
public:
    static void describe(Type<BarLinePlacing>& type);

    const BarLineLook& look() const { return barLineLook(lookType); }

    // ---- Set by the template.
    Ref<Node> staveObj;
    Ref<Image> staveImg;
    Ref<Image> beatImg;
    Ref<Node> lineContainer;
    Ref<Node> lineItemObj;
    Ref<Node> hintItemObj;
    Ref<Button> submitBtn;
    Ref<Button> nextBtn;
    Ref<Text> nextText;
    Ref<Node> timeObj;
    Ref<Text> timeText;
    Ref<Node> scoreObj;
    Ref<Text> scoreText;
    Ref<Node> resultObj, resultBg1Obj, resultBg2Obj, resultPerfectObj, resultGreatObj, resultGoodeObj;
    Ref<Node> testObj;
    Ref<Node> mask;
    /// Where a bar is drawn while the finger carries it.
    Ref<Node> dragLayer;
    Ref<AudioClip> rightClip, wrongClip;
    bool bTest = false;

    // ---- The framework's side.
    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    /// Hold and release the clock, as the host's pause does but without its cover.
    void Play();
    void Pause();
    /// Put the game away: the clock held, the badge and the game's own node hidden.
    void Hidden();
    /// Every answer area in the hint colour, right and wrong alike.
    void hiddenHint();
    /// A wrong answer seen: the bar lines put in wrong places shake there, over places turned coral.
    void showWrongPlaces();

    /// Lesson intake and mini-game intake of a game-data text.
    void setData(const std::string& text, int type = 0);
    void setGameData(const std::string& text, int type = 0);
    void SetField(int integral, int showIntegralTime);
    void onSubmit();
    std::string getResultData() const;
    static std::string TimeFormat(int seconds);
    static std::string unitFormat(int value);

    // ---- Read by tests and the look table's subclasses.
    int lookType = 16;
    int curIndex = 0;
    int allCut = 0;
    int passCut = 0;
    int score = 0;
    int curScore = 0;
    /// The run's submits so far, and whether the question on the board was submitted before.
    PlacingTries tries;
    bool submittedThisQuestion = false;
    int curResultLevel = 0;
    int linesCount = 0;
    float curTime = 0;
    float totalTime = 0;
    bool isPause = true;
    float staveWidth = 800, staveHeight = 440;
    std::string gameId;
    const std::vector<PlaceData>& questions() const { return dataList; }
    const LineIndexMap& placed() const { return lineIndexMap; }
    bool ended() const { return ended_; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    // Intake.
    /// The question list of a text's document; false when the document is unusable (logged, toasted).
    void loadDocument(const JsonNode& root);
    void loadQuestions(const JsonNode& list, const std::string& id);
    void refuse(const char* toast, const std::string& why);
    void resetData();
    // A question on the board.
    void setUp();
    void goCustom(int index);
    void resetUI();
    void resetScore();
    void initLines();
    void showStave();
    void onStaveLoaded(std::shared_ptr<Sprite> picture);
    void onBeatLoaded(std::shared_ptr<Sprite> picture);
    void initStaveArea();
    // The bars.
    bool canDrag(DropDrag& bar);
    void onBeginDrag(DropDrag& bar);
    void onDrag(DropDrag& bar, glm::vec2 point, Node* over);
    DropVerdict onEndDrag(DropDrag& bar, Node* over, glm::vec2 point);
    void onBarSettled(DropDrag& bar, DropEnd end);
    void freeAreaOf(int line);
    void placeOnHint(DropDrag& bar, int hint);
    void returnBar(Node& item);
    void showMarker(Node& bar, bool shown);
    Image* itemImage(Node& item) const;
    void refreshSubmit();
    void resetPlace();
    void showHint();
    // After a submit.
    void onCustomSuccess();
    void showResult(int level, bool last);
    void hiddenResultgoCustom();
    void hiddenResultGameEnd();
    Routine resultWait(bool last);
    Routine countDown();
    Routine wrongWait();
    void onNextClick();
    void onGameEnd(int status);
    void adjustUI();

    std::vector<PlaceData> dataList;
    PlaceData curPlaceData;
    std::vector<Ref<Node>> lineObjList;
    /// The bars of `lineObjList`, wherever they lie.
    std::vector<Ref<DropDrag>> barList;
    std::vector<Ref<Node>> hintObjList;
    LineIndexMap lineIndexMap;
    Ref<DropDrag> curDragObj;
    std::string JsonDataStr;
    std::string lessonId;
    int mode = 0;
    int curIntegral = 0, curShowIntegralTime = 0;
    /// Bumped by every set-up, so that a picture answering for an earlier question is dropped.
    int questionSerial = 0;
    bool ended_ = false;
    Routine pending;
};

/// The three looks, by the class names the templates and hosts know.
template <int GameType>
class BarLineLookGame : public BarLinePlacing {
public:
    BarLineLookGame() { lookType = GameType; }
};

class PlaceBarLines final : public BarLineLookGame<16> {};
class NewPlaceBarLines final : public BarLineLookGame<35> {};
class NewPlaceBarLines2 final : public BarLineLookGame<104> {};

} // namespace pellomar
