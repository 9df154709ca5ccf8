// The result of a timed run on the drawn fingerboard: the grade with its plus mark, the score, and one row per chord
// with the share of its entries played right; again, quit and close.
#pragma once

#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;
class UIWarpContent;
class RectTransform;

class SimulateResultPanel final : public Behaviour {
public:
    static void describe(Type<SimulateResultPanel>& type);

    void Show();
    void Hide();
    void OnInit(Node& row, int index);
    static std::string AddSpace(int value);

    Ref<UIWarpContent> warp;
    std::vector<Color> color;
    Ref<Node> againBtn, quitBtn, closeBtn, upObj, downObj, bottomObj;
    Ref<Image> levelImg, addImag;
    Ref<Text> scoreLb;
    Ref<RectTransform> textLineTrans;
    Ref<Image> bgStarImg, bgLight;
    Ref<Node> lightLineTrans;

    static inline const std::vector<std::string> GameResultLevelStr = {"A", "A", "B", "B", "C", "C", "D", "E", "F"};

protected:
    void onEnabled() override;
    void onFrame() override;

private:
    Routine AddScore();
    void bindControls();

    bool decorated = false;
};

} // namespace pellomar
