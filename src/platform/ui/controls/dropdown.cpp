#include "platform/ui/controls/dropdown.h"

#include "platform/render/canvas.h"
#include "platform/render/font.h"
#include "platform/render/graphic.h"
#include "platform/render/shapes.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"

#include <algorithm>
#include <optional>

namespace pellomar {

namespace {
/// Space kept between a list that scrolls and the screen's edge, and the rows such a list shows at least.
constexpr float kListMargin = 16;
constexpr float kFewestRows = 3;
/// The rows' text: one size for the whole list, the largest in this range at which every entry fits its row. The
/// smallest is the smallest the app sets words in anywhere.
constexpr float kRowTextLargest = 32;
constexpr float kRowTextSmallest = 24;
/// Space between a row's edges and its text.
constexpr float kRowInset = 24;
/// The caption, the control's face, sets its words as large as this where they fit, down to the rows' smallest.
constexpr float kCaptionTextLargest = 40;

/// Where an entry's bracket opens, as in "Tune down 1 step(D G C F A D)", or npos: an ASCII or a full-width one, not
/// at the start.
std::size_t bracketOf(const std::string& name) {
    const std::size_t open = std::min(name.find('('), name.find("（"));
    return open == 0 ? std::string::npos : open;
}

/// An entry as a row shows it at a size in a box: on one line where it fits, else on two, a bracket starting the
/// second ("Tune down 1 step" over "(D G C F A D)"); nothing where it takes more. The caption is set so too, in its
/// own font.
std::optional<std::string> rowText(const std::string& name, float size, glm::vec2 box, const std::string& font = {},
                                   FontStyle style = FontStyle::Normal) {
    TextSettings s = oneLineText(font, size, style);
    if (layoutText(name, s).size.x <= box.x + 0.5f) return name;
    std::string shown = name;
    if (const std::size_t open = bracketOf(name); open != std::string::npos) {
        std::size_t end = open;
        while (end > 0 && name[end - 1] == ' ') --end;
        shown = name.substr(0, end) + "\n" + name.substr(open);
    }
    s.horizontalOverflow = HorizontalOverflow::Wrap;
    s.box = {box.x, 0};
    const TextLayout laid = layoutText(shown, s);
    if (laid.lines > 2 || laid.size.x > box.x + 0.5f || laid.size.y > box.y + 0.5f) return std::nullopt;
    return shown;
}

/// The width an entry's text needs at the smallest size to take at most two lines: its bracket's line or the line
/// before it, or the whole name where it holds none.
float rowTextWidth(const std::string& name) {
    const TextSettings s = oneLineText({}, kRowTextSmallest);
    const std::size_t open = bracketOf(name);
    if (open == std::string::npos) return layoutText(name, s).size.x;
    return std::max(layoutText(name.substr(0, open), s).size.x, layoutText(name.substr(open), s).size.x);
}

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
    if (Text* t = captionText.get()) fitCaption(*t, o ? o->text : "");
    if (Image* i = captionImage.get()) {
        i->setSprite(o ? o->image : nullptr);
        i->setEnabled(o && o->image);
    }
}

void Dropdown::fitCaption(Text& caption, const std::string& name) {
    // The chosen entry reads as its row in the open list does, on at most two lines broken before its bracket, at
    // the largest size at which it fits the caption's box.
    const RectTransform* r = RectTransform::of(caption.node());
    const glm::vec2 box = r ? r->size() : glm::vec2(0);
    caption.setBestFit(false);
    caption.setWraps(true);
    for (float size = kCaptionTextLargest; size >= kRowTextSmallest; --size)
        if (std::optional<std::string> shown = rowText(name, size, box, caption.font(), caption.fontStyle())) {
            caption.setFontSize(size);
            caption.setText(std::move(*shown));
            return;
        }
    // What does not fit at the smallest wraps as it can; the look check tells of it.
    caption.setFontSize(kRowTextSmallest);
    caption.setText(name);
}

void Dropdown::onRectChanged() {
    // A caption fitted before its box had its size, or whose box has changed, is fitted again.
    if (captionText) refreshShownValue();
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
    auto* rootRect = RectTransform::of(root);
    const RowLook look = rowLook(mine.size().x, rootRect ? rootRect->size().x - 2 * kListMargin : 0);
    const float width = look.width;
    const float height = itemHeight * static_cast<float>(std::max<std::size_t>(1, options.size()));
    // Just below the control, in the canvas's space.
    glm::vec3 below = node().transform().transformPoint({mine.rect().center().x, mine.rect().y, 0});
    // A list longer than the room below the control stops at the screen's edge and scrolls; one wider than the
    // control keeps within the screen's sides.
    float shown = height;
    if (rootRect) {
        glm::vec3 inRoot = root.transform().inverseTransformPoint(below);
        const Rect screen = rootRect->rect();
        const float half = width / 2 + kListMargin;
        if (width > mine.size().x && screen.width > 2 * half)
            inRoot.x = std::clamp(inRoot.x, screen.x + half, screen.x + screen.width - half);
        below = root.transform().transformPoint(inRoot);
        const float top = inRoot.y;
        const float room = top - rootRect->rect().y - kListMargin;
        if (height > room) shown = std::max(itemHeight * kFewestRows, room);
    }
    lr.setSizeDelta({width, shown});
    lr.setPivot({0.5f, 1});
    list.transform().setPosition(below);
    addCard(list);
    Node& rows = shown < height ? addScrollingRows(list, height, shown) : list;
    for (std::size_t i = 0; i < options.size(); ++i) addRow(rows, static_cast<int>(i), look.size, look.texts[i]);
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

Dropdown::RowLook Dropdown::rowLook(float width, float widest) const {
    RowLook look;
    const glm::vec2 box{width - 2 * kRowInset, itemHeight};
    auto setAt = [&](float size, glm::vec2 in) {
        look.texts.clear();
        for (const DropdownOption& o : options) {
            std::optional<std::string> shown = rowText(o.text, size, in);
            if (!shown) return false;
            look.texts.push_back(std::move(*shown));
        }
        look.size = size;
        return true;
    };
    look.width = width;
    for (float size = kRowTextLargest; size >= kRowTextSmallest; --size)
        if (setAt(size, box)) return look;
    // No size fits the control's width: the list widens to what its longest line needs at the smallest size, as far
    // as the screen allows.
    float needed = 0;
    for (const DropdownOption& o : options) needed = std::max(needed, rowTextWidth(o.text) + 2 * kRowInset + 1);
    look.width = std::max(width, widest > 0 ? std::min(needed, widest) : needed);
    if (setAt(kRowTextSmallest, {look.width - 2 * kRowInset, itemHeight})) return look;
    // What still does not fit wraps as it can; the look check tells of it.
    look.texts.clear();
    for (const DropdownOption& o : options) look.texts.push_back(o.text);
    look.size = kRowTextSmallest;
    return look;
}

void Dropdown::addRow(Node& rows, int index, float textSize, const std::string& shown) {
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
    t.setRichText(false);
    t.setText(shown);
    t.setFontSize(textSize);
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
