/*
 * Lets a page describe its controls anew each frame while the nodes behind them persist. Between
 * begin and end, each call finds or makes its Control by column path and name, updates its look,
 * takes a place from the top Frame and reports what the user did since the last call. Frames form
 * a stack: rows, scrolls and areas push one and their end calls pop it, so they must close in
 * reverse order. Events on the nodes set flags in the Control, which the next matching call reads
 * and clears. Controls not called for in a frame are hidden by end.
 */
#include "platform/ui/immediate_gui.h"

#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/shapes.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/kit_icons.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace pellomar {

namespace {

constexpr float kFieldWidth = 360;
constexpr float kCornerRadius = 22;
constexpr float kToggleBox = 88;
constexpr float kScrollFill = 0.55f;

/// A name that stays one step of a node path.
std::string nodeName(const std::string& words) {
    // A slash separates the steps of a path, so "A/B" becomes "A|B". An empty name still needs a
    // step of its own.
    std::string out = words.empty() ? std::string("_") : words;
    std::replace(out.begin(), out.end(), '/', '|');
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

TextAnchor anchorOf(GuiAlign a) {
    switch (a) {
    case GuiAlign::Left: return TextAnchor::MiddleLeft;
    case GuiAlign::Right: return TextAnchor::MiddleRight;
    case GuiAlign::Center: break;
    }
    return TextAnchor::MiddleCenter;
}

bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

RectTransform& topLeftRect(Node& n) {
    RectTransform* r = n.get<RectTransform>();
    if (!r) r = &n.add<RectTransform>();
    r->setAnchors({0, 1}, {0, 1});
    r->setPivot({0, 1});
    // Changing anchors and pivot keeps the rectangle where it was; it starts at the top left.
    r->setAnchoredPosition({0, 0});
    return *r;
}

Text& words(Node& n, const std::string& name) {
    Node& t = n.addChild(name);
    RectTransform& r = t.add<RectTransform>();
    r.setAnchors({0, 0}, {1, 1});
    r.stretch();
    Text& text = t.add<Text>();
    // The words must not take the pointer from the control they lie on.
    text.raycastTarget = false;
    return text;
}

} // namespace

// What is remembered about one control from frame to frame. The event handlers set in make keep a
// plain pointer to it, so it must stay at one address while they can run.
struct ImmediateGui::Control {
    Kind kind = Kind::Label;
    Ref<Node> node;
    Ref<Text> text;
    Ref<RoundedBox> face;
    Ref<InputField> field;
    Ref<Toggle> toggle;
    Ref<RectTransform> content;
    std::string shown;
    bool used = false;
    // Set by events whenever they arrive, and cleared by the call that reports them, so each is
    // reported once.
    bool clicked = false;
    bool changed = false;
    float fontSize = 0;
    // The width last measured for the words; negative means it must be measured again.
    float textWidth = -1;
};

// One open column or row. left, top and width bound it, x and y are where the next control goes,
// and y grows downwards.
struct ImmediateGui::Frame {
    Node* parent = nullptr;
    std::string path;
    float left = 0, top = 0, width = 0;
    float x = 0, y = 0;
    // Height of the tallest control on the row's current line, which says how far to go down when
    // it wraps.
    float line = 0;
    // The lowest edge reached by a control, without the spacing that follows it.
    float bottom = 0;
    bool row = false;
    bool scroll = false;
    bool any = false;
};

ImmediateGui::Frame& ImmediateGui::top() { return frames_.back(); }
const ImmediateGui::Frame& ImmediateGui::top() const { return frames_.back(); }

ImmediateGui::ImmediateGui(Object& owner, Node& root) : owner_(owner), root_(&root) {}

// Defined here, where Control and Frame are complete types, as destroying the containers of them
// requires.
ImmediateGui::~ImmediateGui() = default;

void ImmediateGui::begin() {
    frames_.clear();
    namesThisFrame_.clear();
    // Only the used marks are reset. Clicks and changes that came in since the last frame must
    // survive until their control is called.
    for (auto& [key, c] : controls_) c->used = false;
    Node* root = root_.get();
    // With the root gone no frame is pushed, and the control and layout calls return early on an
    // empty stack.
    if (!root) return;
    RectTransform* r = root->get<RectTransform>();
    const float width = r ? r->rect().width : 0;
    pushColumn(*root, "", {0, 0, width, 0}, false);
}

void ImmediateGui::end() {
    for (auto& [key, c] : controls_)
        if (!c->used)
            if (Node* n = c->node.get(); n && n->activeSelf()) n->setActive(false);
    frames_.clear();
}

void ImmediateGui::pushColumn(Node& parent, std::string path, const GuiRect& rect, bool scroll) {
    Frame f;
    f.parent = &parent;
    f.path = std::move(path);
    f.left = rect.x;
    f.top = rect.y;
    f.width = rect.width;
    f.x = rect.x;
    f.y = rect.y;
    f.bottom = rect.y;
    f.scroll = scroll;
    frames_.push_back(std::move(f));
}

ImmediateGui::Frame ImmediateGui::popColumn() {
    Frame f = std::move(frames_.back());
    frames_.pop_back();
    return f;
}

float ImmediateGui::widthLeft() const {
    if (frames_.empty()) return 0;
    const Frame& f = top();
    return std::max(0.0f, f.left + f.width - f.x);
}

float ImmediateGui::heightUsed() const {
    if (frames_.empty()) return 0;
    const Frame& f = top();
    return std::max(0.0f, f.bottom - f.top);
}

// Finds the control of this name in the current column or makes it. The name is the identity: a
// label or button without a name of its own is known by its words, so if those change it becomes
// another control and the old one is hidden. Give a name to anything whose words vary.
ImmediateGui::Control& ImmediateGui::control(Kind kind, const std::string& name) {
    Frame& f = top();
    std::string base = nodeName(name);
    // The same words twice in one column are two controls.
    const int seen = namesThisFrame_[f.path + "/" + base]++;
    if (seen > 0) base += " (" + std::to_string(seen + 1) + ")";
    const std::string key = f.path + "/" + base;
    auto it = controls_.find(key);
    // A control whose node has been destroyed elsewhere, or whose name now stands for another
    // kind, is built afresh.
    if (it != controls_.end() && it->second->node && it->second->kind == kind) {
        Control& c = *it->second;
        c.used = true;
        if (Node* n = c.node.get(); !n->activeSelf()) n->setActive(true);
        return c;
    }
    if (it != controls_.end())
        if (Node* old = it->second->node.get()) destroy(*old);
    auto made = std::make_unique<Control>();
    Control& c = *made;
    // The map owns the Control by pointer, so the address that make hands to the event handlers
    // stays good when the map grows.
    controls_[key] = std::move(made);
    c.kind = kind;
    c.used = true;
    make(c, *f.parent, base);
    return c;
}

// Builds the nodes for one kind, once. Text, font size and position are left to the calls that
// follow in each frame; here go only the fixed look, the parts to remember and the event handlers,
// which do no more than set a flag.
void ImmediateGui::make(Control& c, Node& parent, const std::string& name) {
    Node& n = parent.addChild(name);
    topLeftRect(n);
    c.node.reset(&n);
    Control* self = &c;
    switch (c.kind) {
    case Kind::Label: {
        Text& t = n.add<Text>();
        t.raycastTarget = false;
        t.setWraps(true);
        c.text.reset(&t);
        break;
    }
    case Kind::Button: {
        RoundedBox& face = n.add<RoundedBox>();
        face.radius = kCornerRadius;
        face.outline = 3;
        face.outlineColor = Color{palette::ink.r, palette::ink.g, palette::ink.b, 0.2f};
        c.face.reset(&face);
        Button& b = n.add<Button>();
        b.targetGraphic.reset(&face);
        b.transition = Transition::Scale;
        b.onClick.add(bind(&owner_, [self] { self->clicked = true; }));
        c.text.reset(&words(n, "label"));
        break;
    }
    case Kind::Field: {
        RoundedBox& face = n.add<RoundedBox>();
        face.radius = kCornerRadius;
        face.outline = 4;
        face.outlineColor = palette::grass;
        face.setColor(palette::white);
        c.face.reset(&face);
        InputField& field = n.add<InputField>();
        field.targetGraphic.reset(&face);
        Text& t = words(n, "text");
        field.textComponent.reset(&t);
        field.onValueChanged.add(bind(&owner_, [self](const std::string&) { self->changed = true; }));
        c.text.reset(&t);
        c.field.reset(&field);
        break;
    }
    case Kind::Toggle: {
        // The whole row takes the tap; the box at its left shows the tick.
        RoundedBox& hit = n.add<RoundedBox>();
        // Fully transparent, so it catches taps without being seen.
        hit.setColor(Color{1, 1, 1, 0});
        Node& boxNode = n.addChild("box");
        RectTransform& br = topLeftRect(boxNode);
        br.setSizeDelta({kToggleBox, kToggleBox});
        RoundedBox& box = boxNode.add<RoundedBox>();
        box.radius = kCornerRadius;
        box.outline = 5;
        box.outlineColor = palette::berry;
        box.setColor(palette::white);
        box.raycastTarget = false;
        Node& check = boxNode.addChild("check");
        RectTransform& cr = check.add<RectTransform>();
        cr.setAnchors({0, 0}, {1, 1});
        cr.stretch(12, 12, 12, 12);
        Image& tick = check.add<Image>();
        tick.raycastTarget = false;
        tick.setPreserveAspect(true);
        tick.setSprite(kitIcon("check"));
        Toggle& toggle = n.add<Toggle>();
        toggle.targetGraphic.reset(&box);
        toggle.graphic.reset(&tick);
        check.setActive(toggle.isOn()); // the tick came after the toggle first showed itself
        toggle.onValueChanged.add(bind(&owner_, [self](bool) { self->changed = true; }));
        Text& t = words(n, "label");
        // The words start 100 units in: the 88 of the box and 12 of space.
        t.rectTransform().stretch(kToggleBox + 12, 0, 0, 0);
        c.text.reset(&t);
        c.toggle.reset(&toggle);
        break;
    }
    case Kind::Scroll: {
        RoundedBox& back = n.add<RoundedBox>();
        back.radius = kCornerRadius;
        back.setColor(Color{1, 1, 1, kScrollFill});
        n.add<RectMask2D>();
        ScrollRect& scroll = n.add<ScrollRect>();
        scroll.horizontal = false;
        scroll.movementType = MovementType::Clamped;
        Node& content = n.addChild("content");
        RectTransform& r = content.add<RectTransform>();
        // Anchored across the top edge of the view, so the width follows the view and endScroll
        // sets only the height.
        r.setAnchors({0, 1}, {1, 1});
        r.setPivot({0.5f, 1});
        r.setSizeDelta({0, 0});
        r.setAnchoredPosition({0, 0});
        scroll.content.reset(&r);
        c.content.reset(&r);
        break;
    }
    case Kind::Area: break;
    }
}

float ImmediateGui::wordsWidth(Control& c, const std::string& text) {
    Text* t = c.text.get();
    if (!t) return 0;
    if (t->text() != text || c.textWidth < 0 || t->fontSize() != style.fontSize) {
        if (t->fontSize() != style.fontSize) t->setFontSize(style.fontSize);
        if (t->text() != text) t->setText(text);
        c.textWidth = t->preferredWidth();
    }
    return c.textWidth;
}

// Brings the words and, for a button, the face in line with the current style. It runs for each
// such control in each frame, so a setter is called only where something differs.
void ImmediateGui::dress(Control& c, const std::string& text, bool button) {
    Text* t = c.text.get();
    if (!t) return;
    if (t->text() != text) {
        t->setText(text);
        // New words make the remembered width stale.
        c.textWidth = -1;
    }
    if (t->fontSize() != style.fontSize) t->setFontSize(style.fontSize);
    const TextAnchor anchor = anchorOf(style.alignment);
    if (t->alignment() != anchor) t->setAlignment(anchor);
    if (!same(t->color(), style.textColor)) t->setColor(style.textColor);
    if (button)
        if (RoundedBox* face = c.face.get(); face && !same(face->color(), style.fill)) face->setColor(style.fill);
}

// Takes the next place in the current row or column and moves on past it. The result is in the
// frame's coordinates, never wider than the frame.
GuiRect ImmediateGui::flow(float width, float height) {
    Frame& f = top();
    width = std::min(width, std::max(f.width, 1.0f));
    if (f.row) {
        // A row wraps when the next control would pass its right edge.
        if (f.any && f.x + width > f.left + f.width + 0.5f) {
            f.x = f.left;
            f.y += f.line + style.spacing;
            f.line = 0;
        }
        GuiRect r{f.x, f.y, width, height};
        f.x += width + style.spacing;
        f.line = std::max(f.line, height);
        f.bottom = std::max(f.bottom, f.y + f.line);
        f.any = true;
        return r;
    }
    GuiRect r{f.left, f.y, width, height};
    f.y += height + style.spacing;
    // The spacing is taken off again: with spacing 10, a control 80 high moves y to 90 but bottom
    // to 80.
    f.bottom = std::max(f.bottom, f.y - style.spacing);
    f.any = true;
    return r;
}

void ImmediateGui::place(Control& c, const GuiRect& rect) {
    Node* n = c.node.get();
    if (!n) return;
    RectTransform* r = n->get<RectTransform>();
    // Layout runs downwards while positions run upwards from the top-left anchor, so y changes
    // sign.
    const glm::vec2 at{rect.x, -rect.y}, size{rect.width, rect.height};
    if (r->anchoredPosition() != at) r->setAnchoredPosition(at);
    if (r->sizeDelta() != size) r->setSizeDelta(size);
}

void ImmediateGui::label(const std::string& text, const GuiBox& box) {
    if (frames_.empty()) return;
    Control& c = control(Kind::Label, box.name.empty() ? text : box.name);
    dress(c, text, false);
    float width = box.width;
    const bool row = top().row;
    // In a row a label takes the width of its words and a little more, held to what is left of the
    // line; in a column it takes the full width.
    if (width <= 0) width = row ? std::min(wordsWidth(c, text) + 4, std::max(widthLeft(), 1.0f)) : top().width;
    float height = box.height;
    if (height <= 0) {
        place(c, {0, 0, width, 1}); // the width the words wrap at
        // The minimum gives an empty label a line of its own: at font size 40 it is 56 high.
        height = std::max(c.text->preferredHeight(), style.fontSize * 1.4f);
        if (row) height = std::max(height, style.lineHeight);
    }
    place(c, flow(width, height));
}

void ImmediateGui::label(const GuiRect& rect, const std::string& text, const std::string& name) {
    if (frames_.empty()) return;
    Control& c = control(Kind::Label, name.empty() ? text : name);
    dress(c, text, false);
    // Offsets count from the frame's top left, not from the next free place, and the flow does not
    // move.
    const Frame& f = top();
    place(c, {f.left + rect.x, f.top + rect.y, rect.width, rect.height});
}

bool ImmediateGui::button(const std::string& label, const GuiBox& box) {
    if (frames_.empty()) return false;
    Control& c = control(Kind::Button, box.name.empty() ? label : box.name);
    dress(c, label, true);
    const float width = box.width > 0 ? box.width : std::max(wordsWidth(c, label) + 2 * style.padding, style.lineHeight);
    place(c, flow(width, box.height > 0 ? box.height : style.lineHeight));
    // A click arrives between frames, so it is reported by the first call after it and then
    // forgotten.
    const bool clicked = c.clicked;
    c.clicked = false;
    return clicked;
}

bool ImmediateGui::button(const GuiRect& rect, const std::string& label, const std::string& name) {
    if (frames_.empty()) return false;
    Control& c = control(Kind::Button, name.empty() ? label : name);
    dress(c, label, true);
    const Frame& f = top();
    place(c, {f.left + rect.x, f.top + rect.y, rect.width, rect.height});
    const bool clicked = c.clicked;
    c.clicked = false;
    return clicked;
}

// The caller passes its own text in and must store what comes back. For one call after the user
// types, the field's text wins; otherwise the caller's text is put into the field, so an edit that
// was not stored is overwritten.
std::string ImmediateGui::textField(const std::string& name, const std::string& text, const GuiBox& box) {
    if (frames_.empty()) return text;
    Control& c = control(Kind::Field, name);
    InputField* field = c.field.get();
    // Only size and alignment are set here, without dress, because the words shown belong to the
    // input field.
    if (Text* t = c.text.get()) {
        if (t->fontSize() != style.fontSize) t->setFontSize(style.fontSize);
        if (t->alignment() != anchorOf(style.alignment)) t->setAlignment(anchorOf(style.alignment));
    }
    place(c, flow(box.width > 0 ? box.width : kFieldWidth, box.height > 0 ? box.height : style.lineHeight));
    if (!field) return text;
    if (c.changed) {
        c.changed = false;
        return field->text();
    }
    // Without notifying, since the handler would otherwise take this write for typing and set
    // changed.
    if (field->text() != text) field->setTextWithoutNotify(text);
    return field->text();
}

bool ImmediateGui::toggle(const std::string& label, bool on, const GuiBox& box) {
    if (frames_.empty()) return on;
    Control& c = control(Kind::Toggle, box.name.empty() ? label : box.name);
    GuiStyle saved = style;
    // The label must sit next to its box whatever the page's alignment, so the style is changed
    // for the measuring and then put back.
    style.alignment = GuiAlign::Left;
    dress(c, label, false);
    const float width = box.width > 0 ? box.width : kToggleBox + 12 + wordsWidth(c, label) + 4;
    style = saved;
    place(c, flow(width, box.height > 0 ? box.height : style.lineHeight));
    Toggle* t = c.toggle.get();
    if (!t) return on;
    // As with textField, the user's tap wins for one call and the caller must keep the result, or
    // the next call sets the toggle back.
    if (c.changed) {
        c.changed = false;
        return t->isOn();
    }
    if (t->isOn() != on) t->setIsOnWithoutNotify(on);
    return on;
}

// Moves the next place without touching bottom, so space after the last control adds nothing to
// heightUsed.
void ImmediateGui::space(float units) {
    if (frames_.empty()) return;
    Frame& f = top();
    if (f.row) f.x += units;
    else f.y += units;
}

void ImmediateGui::beginRow() {
    if (frames_.empty()) return;
    // A copy, since the push below may move the stored frames. It keeps the parent and path, so
    // names inside a row are counted together with those of its column.
    Frame f = top();
    f.row = true;
    f.left = f.x;
    // What remains to the right: beginning at x 120 in a frame 500 wide, the row gets 380. The
    // outer frame is still on top here, so its left is the old one.
    f.width = f.width - (f.x - top().left);
    f.top = f.y;
    f.line = 0;
    f.any = false;
    f.bottom = f.y;
    frames_.push_back(std::move(f));
}

void ImmediateGui::endRow() {
    // The size check keeps the root column on the stack if the calls do not pair up.
    if (frames_.size() < 2 || !top().row) return;
    const Frame row = popColumn();
    Frame& f = top();
    // An empty row takes no height and no spacing.
    if (row.any) {
        f.y = row.y + row.line + style.spacing;
        f.bottom = std::max(f.bottom, row.y + row.line);
        f.any = true;
    }
}

void ImmediateGui::beginScroll(const std::string& name, const GuiBox& box) {
    if (frames_.empty()) return;
    Control& c = control(Kind::Scroll, name);
    const float width = box.width > 0 ? box.width : top().width;
    const float height = box.height > 0 ? box.height : 400;
    place(c, flow(width, height));
    Node* content = c.content ? &c.content->node() : c.node.get();
    // Follows the real nodes, so controls inside have keys of their own and may share names with
    // those outside.
    const std::string path = top().path + "/" + c.node->name() + "/content";
    pushColumn(*content, path, {style.spacing, style.spacing, width - 2 * style.spacing, 0}, true);
}

void ImmediateGui::endScroll() {
    if (frames_.size() < 2 || !top().scroll) return;
    const Frame f = popColumn();
    if (!f.parent) return;
    RectTransform* r = f.parent->get<RectTransform>();
    // bottom already includes the spacing above the first control. With spacing 10, two controls
    // 80 high end at 180 and the content is 190 high.
    const glm::vec2 size{0, f.bottom + style.spacing};
    if (r && r->sizeDelta() != size) r->setSizeDelta(size);
}

// Opens a column at a fixed place in the current frame without moving the flow. Inside, positions
// start from 0 because the controls hang under the area's own node.
void ImmediateGui::beginArea(const std::string& name, const GuiRect& rect) {
    if (frames_.empty()) return;
    Control& c = control(Kind::Area, name);
    const Frame& f = top();
    place(c, {f.left + rect.x, f.top + rect.y, rect.width, rect.height});
    pushColumn(*c.node, top().path + "/" + c.node->name(), {0, 0, rect.width, rect.height}, false);
}

void ImmediateGui::endArea() {
    // Does nothing while a row or scroll is still open on top, as popping that would leave the
    // area's own frame behind.
    if (frames_.size() < 2 || top().row || top().scroll) return;
    popColumn();
}

// Looks only in the column now open, so it gives null outside begin and end. A repeated control is
// found under its numbered name, such as "OK (2)", and the node may be hidden.
Node* ImmediateGui::controlNode(const std::string& name) const {
    if (frames_.empty()) return nullptr;
    auto it = controls_.find(top().path + "/" + nodeName(name));
    return it == controls_.end() ? nullptr : it->second->node.get();
}

GuiPage::~GuiPage() = default;

void GuiPage::describe(Type<GuiPage>& type) { type.field("guiRoot", &GuiPage::guiRoot); }

void GuiPage::onFrame() {
    // Made on the first frame rather than at construction, so that guiRoot can be set before. The
    // root is chosen once; changing guiRoot later does not move the page.
    if (!gui_) {
        Node* root = guiRoot ? guiRoot.get() : &node();
        gui_ = std::make_unique<ImmediateGui>(*this, *root);
    }
    gui_->begin();
    onGui(*gui_);
    gui_->end();
}

} // namespace pellomar
