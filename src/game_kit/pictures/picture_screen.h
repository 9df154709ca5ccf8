// The parts a one-picture-at-a-time game finds on its screen by name (the score, the piano-or-keyboard switch with
// its mark and words, the band the pictures slide through), and how the switch shows which is chosen. The single-
// picture game and the crocodile game share these templates' names:
// "Bg", "Bg/ScoreBg/ScoreText", "Bg/SelectPianoToggle" with "Label" and "SelectBg",
// "ContentNode/SinglePictureBeatContentNode".
#pragma once

#include "platform/base/lifetime.h"

#include <memory>
#include <string>

namespace pellomar {

class Image;
class Node;
class Sprite;
class Text;
class Toggle;

struct PictureScreen {
    Ref<Node> contentNode, singlePictureBeatContentNode, selectPianoBgRect;
    Ref<Text> scoreText, selectPianoText;
    Ref<Toggle> selectPianoToggle;
    Ref<Image> bg;

    /// The switch's tab pictures, chosen and not.
    struct SwitchLook {
        Ref<Image> pianoImg, keyboardImg;
        std::shared_ptr<Sprite> selectPiano, notSelectPiano, selectKeyboard, notSelectKeyboard;
    };

    /// Finds the parts below `root`; a part the template lacks stays empty.
    void find(Node& root);
    /// Shows the piano (heard) or the keyboard as chosen: the mark slides (or jumps) to its tab, the words and
    /// the tabs' pictures change; without `animate` the toggle takes the state too, without raising its event.
    /// A slide carries `tweenId` when one is given.
    void showSwitch(bool piano, bool animate, const SwitchLook& look, const std::string& tweenId = {}) const;
    /// The picture band as wide as `root`.
    void fitBand(Node& root) const;
};

} // namespace pellomar
