// The nine-grid game: levels of boards with four or nine cells. Every cell shows its left item (a text, a picture
// or a speaker that plays a sound); the right items, pictures, lie shuffled on tiles beside the grid, and the child
// drags each tile onto the cell of its pair. A finished four-cell board gives way to the next at once; a finished
// nine-cell board first shows a review of its pictures, whose next button moves on. After the last board the game
// reports one score from the time it took.
//
// The pieces, the review's next button and the speakers reach the controller through `Instance()`, which is null
// once the controller is gone, so one nine-grid game runs at a time and nothing reaches a destroyed one.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/ninegrid/nine_grid_rules.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class Image;
class Template;
class Text;
class NineGameDragLamp;

class NineGameController : public LittleGameBase {
public:
    static void describe(Type<NineGameController>& type);

    /// The live controller, or null.
    static NineGameController* Instance() { return instance.get(); }
    /// A hidden copy of the game's template, and its controller (null when the template is missing).
    static NineGameController* Create();
    /// The lesson folder's file for an item's address.
    static std::string URLtoLessonPath(const std::string& url, bool isMp4);

    // ---- The framework's side.
    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}

    void setData(const JsonNode& data);
    void parseData(const JsonNode& data);
    void reset();
    void InitGame();
    /// Reports the end once, when a host listens; the end card hears what the child did.
    void doGameOver(int score);

    // ---- Set by the template.
    Ref<Node> bgImg;
    /// Child k holds the picture of k filled cells.
    Ref<Node> spriteRenderer;
    Ref<Image> scoreImg;
    Ref<Text> TimeText;
    Ref<Text> CastomText;
    /// The review's next button (it carries `NineGameNextCustom`); shown while a review board is.
    Ref<Node> nextButton;
    /// The four-cell board, the nine-cell board and the review board (template files).
    std::string game1, game2, game3;
    Ref<AudioClip> rightClip, wrongClip, doneClip;

    // ---- Play state, shared with the pieces and the next button.
    NineGameGameData gameData;
    std::vector<std::vector<int>> RandomCount;
    std::vector<Ref<Node>> gamePre;
    std::deque<Ref<Node>> Games;
    std::deque<Ref<Node>> ReviewGames;
    std::vector<std::shared_ptr<AudioClip>> rightAud;
    std::vector<std::string> rightStr;
    bool isPause = true;
    float time = 0;
    int score = 0;
    int custom = 1;
    int finalScore = 0;
    bool gameOver = false;
    /// Tiles matched, those matched without a wrong cell before, and the wrong cells tried.
    TriedRun tries;

    // ---- What the pieces and the next button ask.
    /// The game runs and has not ended: a tile may be taken (also while the later boards are still being filled).
    bool playing() const { return !gamePre.empty() && !isPause && !gameOver; }
    /// Every board is filled; the clock runs from then on.
    bool loaded() const { return loaded_; }
    /// Cells of a board of `gamePre` (4 or 9), and the pairs it holds; 0 for a node that is no board.
    int cellsOf(const Node& board) const;
    int pairsOf(const Node& board) const;
    /// A piece came to rest on its cell.
    void onMatched(NineGameDragLamp& piece, Node& cell);
    /// A piece was let go anywhere but on its cell: on another cell (a wrong try) or beside the board.
    void onMissed(NineGameDragLamp& piece, bool onACell);
    /// The review board's next button.
    void nextLevel();
    /// Places a board's cells and tiles for the screen it is on.
    void layoutBoard(Node& board);
    /// Whether a cell shows words that have a voice (`spokenWordSound`).
    static bool spokenCell(const Node& cell);
    /// Whether a cell's speaker shows the shadow of its tile.
    static bool shadowCell(const Node& cell);
    /// Gives the speaker of an instrument's name the shadow of the pair's picture, once it has loaded.
    void giveSpeakerShadow(Node& cell, int level, int pair, int serial);
    /// Lays a cell of spoken words out: the words above, their speaker under them.
    static void placeSpokenCell(Node& cell, float inner, float speaker);

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    Routine LoadSource(int serial);
    void loadRight(Node& board, int level, int pair, int serial);
    void loadLeft(Node& board, int level, int pair, int serial, std::shared_ptr<bool> done);
    Routine finishBoard(Ref<Node> board);
    void boardDone(Node& board);
    void showReview(Node& board);
    void showFront();
    void endGame();
    void showScore();
    void layoutBar(glm::vec2 screen);
    glm::vec2 screenSize() const;
    int levelOf(const Node& board) const;
    Node* makeBoard(const std::string& file);
    void refuse(const char* toast, const std::string& why);

    static inline Ref<NineGameController> instance;
    /// Bumped by every reset, so that a picture or sound answering for an earlier hand-over is dropped.
    int serial_ = 0;
    bool loaded_ = false;
};

} // namespace pellomar
