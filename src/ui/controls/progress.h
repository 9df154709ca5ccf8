// Display widgets: a bar that fills from the left with evenly spaced division marks, a radial progress with a
// percentage or a value and total, and a row of five stars.
#pragma once

#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;
class Sprite;

/// Children: "MaskContainer" (with "Foreground"), "DivImg" (one division mark, the template), "DivMarkContainer".
class DivProgressBar : public Behaviour {
public:
    /// Totals above this show ten segments.
    static constexpr int kMostSegments = 24;
    static void describe(Type<DivProgressBar>& type);

    void setProgress(float current, float total);
    /// A fraction: ten segments of a hundred steps.
    void setProgressFraction(float progress);

    std::shared_ptr<Sprite> leftSprite, fullSprite;
    std::vector<Ref<Node>> divObjList;
    int segmentCount = 0;
    float currentValue = 0, totalValue = 0, totalWidth = 0, perDivOff = 0, maskRight = 0, progress = 0;

private:
    void applyValue(float current, float total);
    void rebuildMarks();
};

/// Children: "BackImg", "ForeImg" (radially filled), "ProgressText", "CurrentValueText", "TotalValueText".
class CircleProgressBar : public Behaviour {
public:
    static void describe(Type<CircleProgressBar>& type);

    void setUpProgress(float progress);
    void setUpProgressValues(int current, int total, bool bShowValue);
    /// Value and total, or the percentage.
    void setShowMode(bool bShowValue);

    int currentValue = 0, totalValue = 0;
    float progress = 0;

protected:
    void onCreated() override;
    void onFirstFrame() override { setUpProgress(0); }

private:
    Ref<Image> fore_;
    Ref<Text> percent_, current_, total_;
};

/// Children "star1" to "star5".
class StarComponent : public Behaviour {
public:
    static constexpr int kStars = 5;
    static void describe(Type<StarComponent>& type);

    /// The first `level` stars lit (at most five), the others grey.
    void setStarLevel(int level);
    void resetColors();

    std::vector<Ref<Image>> starArr;
    Color nomarlColor = Color::rgb(0xC5C5C5);
    Color hightlitColor = Color::rgb(0xFFF328);

protected:
    void onCreated() override;
};

} // namespace pellomar
