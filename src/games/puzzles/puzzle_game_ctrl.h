// The instrument jigsaw (type 19): a group of instruments, one jigsaw each. The child drags the pieces of an
// instrument's picture onto their outlines; a tap on a piece plays the sound of that part. A piece on its own
// outline stays there; on another outline it is wrong, heard and sent back. Once every piece sits, the whole
// instrument shows with a turning glow, dancing notes and its music, and a button leads on to the next instrument.
// After the last one the game reports its counts; every run passes, and the record says how it was played.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "games/puzzles/jigsaw_rules.h"

#include <glm/vec3.hpp>

#include <set>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class Image;
class Outline;
class Template;
class Text;
class Random;

/// The script on every piece: the sound a tap plays and whether the piece can still be moved.
class PuzzleGameDrag : public Behaviour {
public:
    static void describe(Type<PuzzleGameDrag>& type);

    std::string audioUrl;
    /// Glows green over the piece's own outline and red over another while it is carried.
    Ref<Outline> currentOutline;
    /// The node the carried piece is drawn in: the slot group.
    Ref<Node> dragParent;
    std::string originName;
    /// False once the piece is placed.
    bool isDrag = true;

protected:
    void onFirstFrame() override;
};

class PuzzleGameCtrl : public LittleGameBase {
public:
    static void describe(Type<PuzzleGameCtrl>& type);

    /// The live game: the pieces reach it through this.
    static inline Ref<PuzzleGameCtrl> Instanse;

    /// A game of this type at the root of the active scene, hidden; null when its template is missing.
    static PuzzleGameCtrl* Create();

    /// `count` integers drawn with `rm` from minNum up to maxNum, each end included when asked; distinct unless
    /// `isSame`, and never more than the range holds.
    static std::vector<int> GetRandom(int minNum, bool isIncludeMinNum, int maxNum, bool isIncludeMaxNum,
                                      int ResultCount, Random& rm, bool isSame);

    void InitData(const JsonNode& data) override { SetData(data); }
    void BranchPlay() override { isPause = false; }
    void BranchPause() override { OnPause(); }
    void BranchBack() override {}

    void SetData(const JsonNode& node);
    void OnPause();
    void OnPlay() { isPause = false; }
    void OnGoClick() {}
    /// The next button of a finished instrument.
    void showNextCustom();
    /// The lesson folder's file for a picture or sound address.
    static std::string URLtoLessonPath(const std::string& url, bool isMp4) { return lessonPath(url, isMp4); }

    bool paused() const { return isPause; }
    const PuzzleGameResuleDataClass& counts() const { return resultData; }

    Ref<AudioClip> rightClip, wrongClip, winClip;

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void InitPanel();
    void ClearData();
    bool ParseData(const JsonNode& node);
    void InitGame();
    void LoadSources();
    void RandomPos();
    void CommitResuleData();
    void loadPicture(Node* holder, const std::string& url);
    void complete(Node& layout);
    Node* layoutAt(int index) const;

    // The pieces' gesture.
    bool canDrag(DropDrag& piece);
    void onLifted(DropDrag& piece);
    void onHover(DropDrag& piece, Node* under);
    DropVerdict onRelease(DropDrag& piece, Node* under, glm::vec2 at);
    void onSettled(DropDrag& piece, DropEnd end);
    void onPieceTap(Node& piece);

    PuzzleGameResuleDataClass resultData;
    PuzzleGameData puzzleGameData;
    int score = 0;
    /// Pieces placed at their first drop on an outline; the pieces of the instrument on show that had a wrong one.
    int firstTry_ = 0;
    std::set<std::string> missedPieces_;
    float time = 0;
    int count = 0;
    int currentIndex = 0;
    bool isPause = true;
    int mode = 0;
    std::string gameId;
    /// Data that can be played: without it the game idles and reports nothing.
    bool usable = false;
    bool reported = false;

    const Template *gameType1 = nullptr, *gameType2 = nullptr, *gameType3 = nullptr, *gameType4 = nullptr,
                   *gameType5 = nullptr, *customPre = nullptr;
    Ref<Image> bgImg;
    Ref<Node> topBar, backBtn, customChoiseArea, custonTrans, gameDragArea;
    Ref<Text> customText;
    std::vector<Ref<Node>> gamePreTempArr;
    std::vector<std::vector<glm::vec3>> posTrans;
    std::vector<std::vector<int>> random;
    /// Each hand-over is a run; pictures that arrive for an older one are dropped.
    unsigned run = 0;
};

} // namespace pellomar
