/*
 * Shows progress and ratings by moving, filling or colouring child nodes. For the divided bar,
 * both setters choose a segment count, then applyValue measures the width and shifts the mask, and
 * rebuildMarks spaces the marks by that width, so the order of those two calls matters. The radial
 * progress writes its texts and fill together and then picks which texts are visible. The stars
 * are looked up once on creation and recoloured from then on.
 */
#include "ui/controls/progress.h"

#include "core/nodes/game_object_panel_extend.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "utils/text/percent.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pellomar {

namespace {
void say(const Ref<Text>& text, const std::string& words) {
    if (text) text->setText(words);
}
} // namespace

// ---- DivProgressBar

void DivProgressBar::describe(Type<DivProgressBar>& type) {
    type.field("leftSprite", &DivProgressBar::leftSprite)
        .field("fullSprite", &DivProgressBar::fullSprite)
        .method("setProgress", &DivProgressBar::setProgress)
        .method("setProgressFraction", &DivProgressBar::setProgressFraction);
}

void DivProgressBar::setProgress(float current, float total) {
    progress = current / total;
    // The fraction is dropped before the limit is checked: a total of 24.9 gets 24 segments, while
    // 25 falls back to ten.
    const int whole = static_cast<int>(std::trunc(total));
    segmentCount = whole <= kMostSegments ? whole : 10;
    applyValue(current, total);
    rebuildMarks();
}

void DivProgressBar::setProgressFraction(float fraction) {
    // A negative fraction leaves the bar as it was, while one above 1 counts as 1.
    if (fraction < 0) return;
    fraction = std::min(fraction, 1.0f);
    progress = fraction;
    segmentCount = 10;
    // progress keeps the clamped fraction itself, while the fill is drawn from flooredPercent's
    // number out of 100.
    applyValue(static_cast<float>(flooredPercent(fraction)), 100);
    rebuildMarks();
}

void DivProgressBar::applyValue(float current, float total) {
    if (current < 0 || total <= 0) return;
    const float width = GameObjectPanelExtend::getContentRectSize(node()).x;
    totalValue = total;
    totalWidth = width;
    currentValue = std::min(current, total);
    // The part left uncovered on the right: a width of 200 showing 30 of 40 gives 200 - 30 * 5 =
    // 50.
    maskRight = width - currentValue * (width / total);
    if (Node* mask = node().find("MaskContainer")) GameObjectPanelExtend::setPositionOffsetRight(*mask, maskRight);
    if (auto fore = node().find<Image>("MaskContainer/Foreground")) {
        // The exact comparison works because std::min hands back total itself once current reaches
        // it.
        const std::shared_ptr<Sprite>& look = currentValue == totalValue ? fullSprite : leftSprite;
        if (look) fore->setSprite(look);
    }
}

void DivProgressBar::rebuildMarks() {
    Node* container = node().find("DivMarkContainer");
    Node* mark = node().find("DivImg");
    if (container) GameObjectPanelExtend::removeAllChildren(*container);
    // Cleared along with the old copies, so the list holds marks of the current division alone.
    divObjList.clear();
    perDivOff = segmentCount != 0 ? totalWidth / static_cast<float>(segmentCount) : 0;
    if (segmentCount <= 1 || !container || !mark) return;
    // Marks stand between segments, so there is one fewer than segments: a width of 200 in ten
    // segments puts them at 20, 40 and so on up to 180.
    for (int i = 1; i < segmentCount; ++i) {
        Node* copy = GameObjectPanelExtend::clone(*mark);
        if (!copy) continue;
        copy->setParent(container, false);
        // Anchored to the container's left edge, the side from which the x position below is
        // counted.
        GameObjectPanelExtend::setAnchorsPoint(*copy, {0, 0.5f});
        GameObjectPanelExtend::setPositionX(*copy, perDivOff * static_cast<float>(i));
        copy->setActive(true);
        divObjList.emplace_back(copy);
    }
}

// ---- CircleProgressBar

void CircleProgressBar::describe(Type<CircleProgressBar>& type) {
    type.method("setUpProgress", &CircleProgressBar::setUpProgress)
        .method("setUpProgressValues", &CircleProgressBar::setUpProgressValues)
        .method("setShowMode", &CircleProgressBar::setShowMode);
}

void CircleProgressBar::onCreated() {
    fore_ = node().find<Image>("ForeImg");
    percent_ = node().find<Text>("ProgressText");
    current_ = node().find<Text>("CurrentValueText");
    total_ = node().find<Text>("TotalValueText");
}

// The first frame calls this with 0, so a value meant to stay has to be set after that.
void CircleProgressBar::setUpProgress(float fraction) {
    if (fraction < 0) return;
    progress = fraction;
    currentValue = flooredPercent(fraction);
    totalValue = 100;
    say(percent_, std::to_string(currentValue) + "%");
    say(current_, std::to_string(currentValue));
    say(total_, "/100");
    if (fore_) fore_->setFillAmount(fraction);
    setShowMode(false);
}

void CircleProgressBar::setUpProgressValues(int current, int total, bool bShowValue) {
    // Refusing a total below 1 also keeps the division below from dividing by zero.
    if (current < 0 || total < 1) return;
    currentValue = current, totalValue = total;
    progress = static_cast<float>(current) / static_cast<float>(total);
    say(current_, std::to_string(current));
    say(total_, "/" + std::to_string(total));
    say(percent_, std::to_string(flooredPercent(current, total)) + "%");
    if (fore_) fore_->setFillAmount(progress);
    setShowMode(bShowValue);
}

// Both setters write all three texts whatever the mode, so switching changes only what is visible
// and needs no new values.
void CircleProgressBar::setShowMode(bool bShowValue) {
    if (current_) current_->node().setActive(bShowValue);
    if (total_) total_->node().setActive(bShowValue);
    if (percent_) percent_->node().setActive(!bShowValue);
}

// ---- StarComponent

void StarComponent::describe(Type<StarComponent>& type) {
    type.field("nomarlColor", &StarComponent::nomarlColor)
        .field("hightlitColor", &StarComponent::hightlitColor)
        .method("setStarLevel", &StarComponent::setStarLevel)
        .method("resetColors", &StarComponent::resetColors);
}

void StarComponent::onCreated() {
    starArr.clear();
    // A star that is not found still takes its slot as an empty reference, so index i stays star i
    // + 1.
    for (int i = 1; i <= kStars; ++i) starArr.push_back(node().find<Image>("star" + std::to_string(i)));
}

void StarComponent::resetColors() {
    for (auto& star : starArr)
        if (star) star->setColor(nomarlColor);
}

void StarComponent::setStarLevel(int level) {
    // Greying all stars first lets a level go down: from 4 to 2, stars 3 and 4 go out. A level of
    // 0 or less lights none.
    resetColors();
    const int lit = std::min(kStars, level);
    for (int i = 0; i < lit && i < static_cast<int>(starArr.size()); ++i)
        if (starArr[i]) starArr[i]->setColor(hightlitColor);
}

} // namespace pellomar
