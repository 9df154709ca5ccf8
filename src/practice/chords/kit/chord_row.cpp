/*
 * Builds a row of chord diagrams by cloning a hidden template into a content node, then reads and
 * changes single diagrams by index. attach supplies the nodes that build needs, and build fills
 * two parallel lists, the scene objects and their ChordNode objects. It also sets the string count
 * used later for the instrument's lights and for expected chords.
 */
#include "practice/chords/kit/chord_row.h"

#include "bridge/ble/ble_helper.h"
#include "core/nodes/game_object_panel_extend.h"
#include "platform/base/log.h"
#include "platform/script/template.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/chord_listener.h"

#include <cstdlib>
#include <exception>

namespace pellomar {

void ChordRow::attach(Node& contentNode, Node& holderNode, CCStaveSpriteSet* set) {
    content.reset(&contentNode);
    holder.reset(&holderNode);
    spriteSet = set;
}

// Loads each instrument's template once and keeps it inactive under the holder. A failed load is
// logged and leaves the slot empty, so the caller gets null and the next call tries again.
Node* ChordRow::diagramTemplate(int type) {
    Ref<Node>& slot = type != 0 ? ukuleleTemplate : guitarTemplate;
    if (slot || !holder) return slot.get();
    const char* path = type != 0 ? ChordNode::kUkuleleTemplate : ChordNode::kGuitarTemplate;
    try {
        Node& copy = TemplateLibrary::global().instantiate(ChordNode::templateFile(path), holder.get());
        copy.setActive(false);
        slot.reset(&copy);
    } catch (const std::exception& e) {
        logError("ChordRow: no template {}: {}", path, e.what());
    }
    return slot.get();
}

bool ChordRow::build(int type, const std::vector<ChordInfor>& chords) {
    // An empty list returns before clear and leaves the present row standing, whereas a missing
    // template is noticed after it and leaves the row empty.
    if (chords.empty() || !content) return false;
    clear();
    chordType = type;
    stringNum = type != 0 ? kUkuleleStrings : kGuitarStrings;
    Node* templateNode = diagramTemplate(type);
    if (!templateNode) return false;
    // A guitar's card is wider than a ukulele's.
    if (const RectTransform* rt = RectTransform::of(*templateNode); rt && rt->sizeDelta().x > 0) chordW = rt->sizeDelta().x;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        Node& copy = clone(*templateNode, content.get(), false);
        copy.setName(kObjectPrefix + std::to_string(i));
        copy.transform().setLocalScale({1, 1, 1});
        copy.setActive(true);
        auto node = makeChordNode(copy, spriteSet, chords[i], type);
        node->drawChordUI();
        // Both lists grow in the same step, so one index fits both.
        objects.emplace_back(&copy);
        nodes.push_back(std::move(node));
    }
    return true;
}

void ChordRow::clear() {
    if (content) GameObjectPanelExtend::removeAllChildren(*content);
    objects.clear();
    nodes.clear();
}

ChordNode* ChordRow::node(int index) const {
    // A diagram whose scene object is gone yields null, even though its ChordNode is still listed.
    return inside(index) && objects[static_cast<std::size_t>(index)] ? nodes[static_cast<std::size_t>(index)].get()
                                                                      : nullptr;
}

Node* ChordRow::object(int index) const { return inside(index) ? objects[static_cast<std::size_t>(index)].get() : nullptr; }

// Reads back the number build put into a name: the prefix followed by 12 gives 12. The bare prefix
// or any other character gives -1. The result is not checked against the row's length.
int ChordRow::indexOfName(const std::string& name) {
    const std::string prefix = kObjectPrefix;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int value = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        // Testing before the multiplication limits value to 1000009, so the int cannot overflow.
        if (name[i] < '0' || name[i] > '9' || value > 100000) return -1;
        value = value * 10 + (name[i] - '0');
    }
    return value;
}

float ChordRow::widthFor(float margin) const {
    const auto n = static_cast<float>(count());
    // Padding is counted once per card. Three cards of 200 with padding 10 and margin 20 need 30 +
    // 600 + 40 = 670.
    return chordPadding * n + n * chordW + 2 * margin;
}

bool ChordRow::ukuleleConnected() { return BLEHelper::exists() && BLEHelper::instance().isConnected; }

void ChordRow::lightsOff() {
    if (ukuleleConnected()) BLEHelper::instance().TurnOffAllLight();
}

void ChordRow::setHighLight(int index, bool on) {
    ChordNode* n = node(index);
    if (!n) return;
    n->setHighLight(on);
    // Only switching on reaches the instrument; switching off changes just the diagram, and
    // lightsOff darkens the lights.
    if (on && ukuleleConnected()) BLEHelper::instance().TurnOnLight(stringNum, narrow(n->fretArr), false, 0);
}

void ChordRow::switchHighLight(int index) {
    if (ChordNode* n = node(index)) n->setHighLight(!n->highLighted());
}

void ChordRow::clearHighLight() {
    for (int i = 0; i < count(); ++i)
        if (ChordNode* n = node(i)) n->setHighLight(false);
}

// A negative index means no selection and gives all diagrams full opacity.
void ChordRow::setAlpha(int selected) {
    for (int i = 0; i < count(); ++i)
        if (Node* o = object(i)) GameObjectPanelExtend::setAlphaAll(*o, selected < 0 || i == selected ? 1.0f : 0.8f);
}

void ChordRow::clearFlag() {
    for (int i = 0; i < count(); ++i) hiddenFlag(i);
}
void ChordRow::clearStatusFlag() {
    for (int i = 0; i < count(); ++i) hiddenStatusFlag(i);
}
void ChordRow::hiddenFlag(int index) {
    if (ChordNode* n = node(index)) n->clearStatus(1);
}
void ChordRow::hiddenStatusFlag(int index) {
    if (ChordNode* n = node(index)) n->clearStatus(0);
}

std::vector<float> ChordRow::expectChord(int index) const {
    ChordNode* n = node(index);
    if (!n) return {};
    return ChordListener::expectChord(n->fretArr, stringNum == kUkuleleStrings);
}

} // namespace pellomar
