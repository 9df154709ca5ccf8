// The end panel of the play-along games: four rows of five stars (rhythm, pitch, completeness, total), the total
// score and the share, once-again and next-game buttons. It sits on the game's own object and shows through the
// game's `gameOverPanel`. `PianoGameEnd` serves the older game and keeps the share service subscribed while it is
// enabled; `NewPianoGameEnd` serves the newer one, which fills the stars but shows the host's panel instead.
#pragma once

#include "platform/scene/behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class PianoPlayAlongGame;
class Sprite;
class Text;

class PianoGameEndPanel : public Behaviour {
public:
    static void describe(Type<PianoGameEndPanel>& type);
    explicit PianoGameEndPanel(bool subscribesShare) : subscribesShare_(subscribesShare) {}

    /// Lights the first stars of each row and shows the total; at most five a row.
    void SetStarNum(int beatStarNum, int pitchStarNum, int endStarNum, int totalStarNum, int totalScore);
    /// Throws the confetti for a run the child won, and none for another: the stars start at two for a single
    /// note played, which is no run to celebrate.
    void Cheer(bool won);
    void ResetStar();
    /// The panel background of a mode 1 to 4; any other mode leaves it.
    void SetGameOverBg(Image* gameBg, int mode);

    std::vector<Ref<Node>> beatStarArr, pitchStarArr, endStarArr, totalStarArr;
    std::vector<std::shared_ptr<Sprite>> playStarSprite, totalStarSprite, gameEndGg;
    Ref<Node> backButton, shareButton, onceAgainButton, nextGameButton;
    Ref<Text> totalScore;
    Ref<Node> confetti;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    void onBack();
    void onShare();
    void onOnceAgain();
    void onNextGame();
    void light(std::vector<Ref<Node>>& row, int count, const std::vector<std::shared_ptr<Sprite>>& sprites);

    bool subscribesShare_;
    Ref<PianoPlayAlongGame> pianoGameMusicPlay;
};

class PianoGameEnd final : public PianoGameEndPanel {
public:
    static void describe(Type<PianoGameEnd>&) {}
    PianoGameEnd() : PianoGameEndPanel(true) {}
};

class NewPianoGameEnd final : public PianoGameEndPanel {
public:
    static void describe(Type<NewPianoGameEnd>&) {}
    NewPianoGameEnd() : PianoGameEndPanel(false) {}
};

} // namespace pellomar
