#include "platform/ui/controls/dropdown.h"

#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/shapes.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"

#include <algorithm>

namespace pellomar {

namespace {
/// Space kept between a list that scrolls and the screen's edge, and the rows such a list shows at least.
constexpr float kListMargin = 16;
constexpr float kFewestRows = 3;
constexpr float kRowTextSmallest = 20;

/// A tap anywhere outside the open list closes it.
struct Blocker final : Component, PointerClickHandler {
    Ref<Dropdown> owner;
    void onPointerClick(PointerEvent&) override {
        if (Dropdown* d = owner.get()) d->hide();
    }
};
struct Item final : Component, PointerClickHandler {
    std::function<void()> pick;
    void onPointerClick(PointerEvent&) override {
        if (pick) pick();
    }
};
} // namespace

void Dropdown::describe(Type<Dropdown>& type) {
    type.property("value", &Dropdown::value, &Dropdown::setValue)
        .field("captionText", &Dropdown::captionText)
        .property("choices", &Dropdown::choices, &Dropdown::setChoices)
        .field("itemHeight", &Dropdown::itemHeight)
        .event("onValueChanged", &Dropdown::onValueChanged)
        .method("show", &Dropdown::show)
        .method("hide", &Dropdown::hide)
        .method("addOptions", &Dropdown::addOptions)
        .method("clearOptions", &Dropdown::clearOptions);
}

void Dropdown::onEnabled() {
    Selectable::onEnabled();
    if (!captionText)
        if (Node* l = node().find("label")) captionText = l->get<Text>();
    refreshShownValue();
}
void Dropdown::onDisabled() {
    hide();
    Selectable::onDisabled();
}

void Dropdown::set(int v, bool notify) {
    if (options.empty()) v = 0;
    else v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    refreshShownValue();
    if (notify) onValueChanged(v);
}
void Dropdown::setValue(int v) { set(v, true); }
void Dropdown::setValueWithoutNotify(int v) { set(v, false); }

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    refreshShownValue();
}
std::vector<std::string> Dropdown::choices() const {
    std::vector<std::string> out;
    for (auto& o : options) out.push_back(o.text);
    return out;
}
void Dropdown::setChoices(std::vector<std::string> texts) {
    options.clear();
    for (auto& t : texts) options.push_back({t, nullptr});
    set(value_, false);
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    const DropdownOption* o =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<std::size_t>(value_)] : nullptr;
    if (Text* t = captionText.get()) t->setText(o ? o->text : "");
    if (Image* i = captionImage.get()) {
        i->setSprite(o ? o->image : nullptr);
        i->setEnabled(o && o->image);
    }
}

void Dropdown::onPointerClick(PointerEvent&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    if (isShown()) hide();
    else show();
}

void Dropdown::show() {
    if (isShown() || !isActiveAndEnabled()) return;
    Canvas* canvas = canvasOf(node());
    if (!canvas) return;
    Node& root = canvas->rootCanvas().node();
    Node& blocker = addBlocker(root);
    Node& list = blocker.addChild("Dropdown List");
    auto& lr = list.add<RectTransform>();
    RectTransform& mine = *RectTransform::of(node());
    const float width = mine.size().x;
    const float height = itemHeight * static_cast<float>(std::max<std::size_t>(1, options.size()));
    // Just below the control, in the canvas's space.
    const glm::vec3 below = node().transform().transformPoint({mine.rect().center().x, mine.rect().y, 0});
    // A list longer than the room below the control stops at the screen's edge and scrolls.
    float shown = height;
    if (auto* rootRect = RectTransform::of(root)) {
        const float top = root.transform().inverseTransformPoint(below).y;
        const float room = top - rootRect->rect().y - kListMargin;
        if (height > room) shown = std::max(itemHeight * kFewestRows, room);
    }
    lr.setSizeDelta({width, shown});
    list.transform().setPosition(below);
    lr.setPivot({0.5f, 1});
    list.transform().setPosition(below);
    addCard(list);
    Node& rows = shown < height ? addScrollingRows(list, height, shown) : list;
    for (std::size_t i = 0; i < options.size(); ++i) addRow(rows, static_cast<int>(i));
    list_ = &list;
}

Node& Dropdown::addBlocker(Node& root) {
    // A full-screen catcher under the list, on top of everything else.
    Node& blocker = root.addChild("Blocker");
    blocker.add<RectTransform>().stretch();
    blocker.add<Canvas>().overrideSorting = true;
    blocker.get<Canvas>()->sortingOrder = 30000;
    blocker.add<Image>().setColor(palette::clear);
    blocker.add<Blocker>().owner = this;
    blocker_ = &blocker;
    return blocker;
}

void Dropdown::addCard(Node& list) {
    // A card of the kit's kind: a soft shadow under a rounded face.
    Node& shade = list.addChild("shadow");
    auto& sr = shade.add<RectTransform>();
    sr.stretch(-6, -12, -6, 0);
    auto& soft = shade.add<RoundedBox>();
    soft.setColor(palette::ink.withAlpha(0.2f));
    soft.softness = 12;
    soft.radius = 30;
    soft.raycastTarget = false;
    Node& face = list.addChild("face");
    face.add<RectTransform>().stretch();
    auto& bg = face.add<RoundedBox>();
    bg.setColor(palette::white);
    bg.radius = 24;
    bg.raycastTarget = false;
}

Node& Dropdown::addScrollingRows(Node& list, float height, float shown) {
    Node& viewport = list.addChild("Viewport");
    viewport.add<RectTransform>().stretch();
    viewport.add<RectMask2D>();
    Node& content = viewport.addChild("Content");
    auto& cr = content.add<RectTransform>();
    cr.setAnchors({0, 1}, {1, 1});
    cr.setPivot({0.5f, 1});
    cr.setSizeDelta({0, height});
    cr.setAnchoredPosition({0, 0});
    auto& scroll = list.add<ScrollRect>();
    scroll.content = Ref<RectTransform>(&cr);
    scroll.viewport = Ref<RectTransform>(viewport.get<RectTransform>());
    scroll.horizontal = false;
    scroll.movementType = MovementType::Clamped;
    // The chosen entry in view.
    const float chosenTop = itemHeight * static_cast<float>(std::max(0, value_));
    cr.setAnchoredPosition({0, std::clamp(chosenTop, 0.0f, height - shown)});
    return content;
}

void Dropdown::addRow(Node& rows, int index) {
    const auto i = static_cast<std::size_t>(index);
    Node& item = rows.addChild("Item " + std::to_string(i) + ": " + options[i].text);
    auto& ir = item.add<RectTransform>();
    ir.setAnchors({0, 1}, {1, 1});
    ir.setPivot({0.5f, 1});
    ir.setSizeDelta({0, itemHeight});
    ir.setAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
    auto& back = item.add<RoundedBox>();
    back.radius = 20;
    back.setColor(index == value_ ? palette::sky.withAlpha(0.35f) : palette::clear);
    auto& pick = item.add<Item>();
    Ref<Dropdown> self(this);
    pick.pick = [self, index] {
        if (Dropdown* d = self.get()) d->choose(index);
    };
    Node& label = item.addChild("Label");
    label.add<RectTransform>().stretch(24, 0, 24, 0);
    auto& t = label.add<Text>();
    t.setText(options[i].text);
    // A long entry shrinks onto two lines rather than losing its end.
    t.setFontSize(32);
    t.setBestFit(true);
    t.setBestFitRange(kRowTextSmallest, 32);
    t.setAlignment(TextAnchor::MiddleLeft);
    t.raycastTarget = false;
}

void Dropdown::choose(int index) {
    hide();
    setValue(index);
}

void Dropdown::hide() {
    if (Node* b = blocker_.get()) pellomar::destroy(*b);
    blocker_ = nullptr;
    list_ = nullptr;
}

} // namespace pellomar
