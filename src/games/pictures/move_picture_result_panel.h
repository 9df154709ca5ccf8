// The end of a moving-picture play: stars in four rows (overall, rhythm, pitch, completeness), the points, and the
// buttons next, play again and hear back. The hear-back page plays the child's recording and lets the child drag
// the strip by hand, each picture showing how it was played.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Sprite;
class Text;
template <class T>
class Type;

namespace pictures {

/// How many stars of a row light: the completeness row (the fourth) lights five for a value of 1; a row with fewer
/// stars than its value lights them all.
int litStars(std::size_t row, int value, int starsInRow);

class MovePictureResultPanel final : public Behaviour {
public:
    static void describe(Type<MovePictureResultPanel>& type);

    enum class ButtonType { GoNext = 0, PlayAgain = 1, backHear = 2 };

    Ref<Node> playBackHear, replay, next, share, back, hear, playBackHearPanel;
    Ref<Node> starContentTran, rhythnmStarTran, pitchStarTran, completeneStarTran;
    std::shared_ptr<Sprite> brightStar, darkStar;
    Ref<Text> scoreText;

    std::vector<int> brightStarNumArr;
    std::string mp3FilePath;
    Callback<void(int button, int score)> onButtonClickCallback;

    void ShowResultPanel(std::vector<int> starNumArr, int totalScore, const std::string& mp3Path);
    void ChangeStarStatus(Node* parent, int lightNum);
    void PlayAudioCallBack() {}
    void InitButton();

protected:
    void onFirstFrame() override { InitButton(); }

private:
    void report(ButtonType button);
};

} // namespace pictures
} // namespace pellomar
