/*
 * Turns the piano buttons of a template into one list ordered by key number, so that a pitch less
 * the lowest pitch is a position in that list. Creation builds the list, hooks the pointer
 * handlers to each key and takes the MIDI lease; the zoom, lighting and lookup methods then all
 * work on that list. Pointer events go the other way: the node's name gives the index, the index
 * gives the pitch, and the pitch goes to the game's callback and the tool box. Creation must
 * therefore run before anything that shows, lights or looks up a key.
 */
#include "game_kit/piano/keyboard_manager.h"

#include "core/tools/util_tools.h"
#include "game_kit/piano/piano_keys.h"
#include "game_kit/piano/waterfall_flow.h"
#include "platform/base/log.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/platform_util.h"

#include <algorithm>
#include <sstream>

namespace pellomar {

namespace {
// Black keys against the white key of A0.
constexpr float kBlackWidthShare = 0.6086956f;
constexpr float kBlackHeightShare = 0.6122449f;

// An untouched key has these tints, and clearing a light goes back to them, so both places must
// keep using the same pair.
const Color kPlainWhite = Color::rgb(0xFFFFFF);
const Color kPlainBlack = Color::rgb(0x000000);

// Null for an empty reference as well as for a key without an image; callers test the result
// before colouring.
Image* imageOf(const Ref<Button>& key) { return key ? key->node().get<Image>() : nullptr; }

void collectButtons(Node* group, std::vector<Ref<Button>>& out) {
    if (!group) return;
    for (Button* b : group->getAllInChildren<Button>(true)) out.emplace_back(b);
}

std::string listText(const std::vector<int>& pitches) {
    std::string out = "[";
    for (std::size_t i = 0; i < pitches.size(); ++i) out += (i ? "," : "") + std::to_string(pitches[i]);
    return out + "]";
}
} // namespace

const Color KeyboardManager::whiteKeyGrayColor = UtilTools::hexToColor("e8e8e8");
const Color KeyboardManager::blackKeyGrayColor = UtilTools::hexToColor("616161");
const Color KeyboardManager::whiteKeyYellowColor = UtilTools::hexToColor("FFE7AD");
const Color KeyboardManager::blackKeyYellowColor = UtilTools::hexToColor("5D471D");
const Color KeyboardManager::whiteKeyPinkColor = UtilTools::hexToColor("FFD1D2");
const Color KeyboardManager::blackKeyPinkColor = UtilTools::hexToColor("2F0E0F");
const Color KeyboardManager::greenColor = UtilTools::hexToColor("00FE30");

// The strings are registered apart from the C++ identifiers, so renaming a member here leaves the
// name that templates and scripts use unchanged unless its string is edited too.
void KeyboardManager::describe(Type<KeyboardManager>& type) {
    type.field("pianoComTrans", &KeyboardManager::pianoComTrans)
        .field("contentRect", &KeyboardManager::contentRect)
        .field("scrollRect", &KeyboardManager::scrollRect)
        .field("scrollbar", &KeyboardManager::scrollbar)
        .field("addButton", &KeyboardManager::addButton)
        .field("subButton", &KeyboardManager::subButton)
        .field("whiteHighlightedSprite", &KeyboardManager::whiteHighlightedSprite)
        .method("InitKeyboard", &KeyboardManager::InitKeyboard)
        .method("OnLightKeyForPitch", &KeyboardManager::OnLightKeyForPitch)
        .method("OnClearLightKey", &KeyboardManager::OnClearLightKey)
        .method("ResetKeyboeardStatus", &KeyboardManager::ResetKeyboeardStatus)
        .method("SetKeyboardGray", &KeyboardManager::SetKeyboardGray)
        .method("OnLightBlackKeyGroup", &KeyboardManager::OnLightBlackKeyGroup)
        .method("EnableScroll", &KeyboardManager::EnableScroll)
        .method("EnableSongName", &KeyboardManager::EnableSongName);
}

void KeyboardManager::onCreated() {
    Node* keys = pianoComTrans.get();
    whiteKeyList.clear();
    blackKeyList.clear();
    keyList.clear();
    if (keys) {
        collectButtons(keys->find("whiteKeyGroup"), whiteKeyList);
        collectButtons(keys->find("blackKeyGroup"), blackKeyList);
    }
    // The whites go in first, then the blacks; the order is put right by the sort below.
    keyList = whiteKeyList;
    keyList.insert(keyList.end(), blackKeyList.begin(), blackKeyList.end());
    // The second lowest key, A sharp, is looked for directly under the keys node, outside both
    // groups. It is added to both lists by hand because the black list has already been copied
    // into `keyList`.
    if (keys)
        for (const auto& child : keys->children())
            if (child->name() == pianokeys::keyNames()[1])
                if (Button* lowest = child->get<Button>()) {
                    keyList.emplace_back(lowest);
                    blackKeyList.emplace_back(lowest);
                }
    // Orders by the number that opens each name, "01-A" before "02-A#". `GetKeyForPitch` and the
    // colouring index this list by pitch, so the template must hold every key: one missing key
    // would shift all those above it by one. A name without a number counts as -1 and sorts to the
    // front.
    std::stable_sort(keyList.begin(), keyList.end(), [](const Ref<Button>& a, const Ref<Button>& b) {
        return pianokeys::keyNumberOfName(a->node().name()) < pianokeys::keyNumberOfName(b->node().name());
    });
    toolbox = MidiToolboxLease::acquire();

    // Handlers are attached even to a key that has no image; only the picture and the tint need
    // one.
    auto attach = [this](Button& key, Color color, const std::shared_ptr<Sprite>& picture) {
        WaterfallFlow::EventTriggerListener& listener = WaterfallFlow::EventTriggerListener::Get(key.node());
        listener.onDown = bind(this, &KeyboardManager::onKeyPress);
        listener.onUp = bind(this, &KeyboardManager::onKeyRelease);
        listener.onEnter = bind(this, &KeyboardManager::onKeyEnter);
        listener.onExit = bind(this, &KeyboardManager::onKeyExit);
        key.transition = Transition::ColorTint;
        if (Image* image = key.node().get<Image>()) {
            image->setSprite(picture);
            image->setColor(color);
        }
    };
    for (const Ref<Button>& key : whiteKeyList) {
        attach(*key, kPlainWhite, whiteHighlightedSprite);
        key->node().setTag("white");
    }
    // Black keys get no picture, so the tint alone makes their look.
    for (const Ref<Button>& key : blackKeyList) attach(*key, kPlainBlack, nullptr);
    logInfo("blackKeyList size={}", blackKeyList.size());
    logInfo("whiteKeyList size={}", whiteKeyList.size());

    songNames.clear();
    // Keeps the first child of each white key as its song name. A key without children still adds
    // an empty entry, so entry i stays with white key i, and `EnableSongName` skips the empty
    // ones.
    if (Node* whites = GetWhiteGroup())
        for (std::size_t i = 0; i < whites->childCount() && i < pianokeys::kWhiteKeyCount; ++i) {
            Node& key = whites->child(i);
            songNames.emplace_back(key.childCount() > 0 ? &key.child(0) : nullptr);
        }
    if (addButton) addButton->onClick.add(bind(this, &KeyboardManager::onAdd));
    if (subButton) subButton->onClick.add(bind(this, &KeyboardManager::onSub));
}

// The defaults are applied on the first enabling only. Hiding and showing the keyboard again keeps
// what the game has set since, but a call to `EnableSongName` or `EnableScroll` made before that
// first enabling is overwritten here.
void KeyboardManager::onEnabled() {
    if (shownOnce) return;
    shownOnce = true;
    EnableSongName(false);
    EnableScroll(false);
}

// Gives back the lease taken in `onCreated`; notes are played on the tool box only while it is
// held.
void KeyboardManager::onDestroyed() { toolbox.release(); }

// ---- Showing a stretch of the keys.

void KeyboardManager::InitKeyboard(int startIndex, int showKeyCount) {
    // Sizes the black keys from the lowest white key, scales the content, then slides it. The
    // scale must come before the slide, because the offset is measured in scaled key steps.
    if (keyList.empty()) return;
    const RectTransform* first = RectTransform::of(keyList[0]->node());
    const glm::vec2 whiteSize = first ? first->size() : glm::vec2{0};
    for (const Ref<Button>& key : keyList) {
        if (isWhiteKeyObject(key->node())) continue;
        RectTransform* rect = RectTransform::of(key->node());
        if (!rect) continue;
        const float before = rect->size().y;
        // Both sides derive from the white key and not from the black key's own size, so calling
        // this again does not shrink the keys further. A white key 41 by 98 gives a black key of
        // about 25 by 60.
        const float height = whiteSize.y * kBlackHeightShare;
        rect->setSizeDelta({whiteSize.x * kBlackWidthShare, height});
        rect->setY((before - height) * 0.5f);
    }
    currShowNum = showKeyCount;
    const float scaleX = SetKeyNumber(showKeyCount);
    if (!contentRect) return;
    // The content moves left by whole key steps: `startIndex` 2 at a scale of 1.5 gives 1.5 *
    // -40.5 * 2 = -121.5. The index is not clamped here, so the caller must keep it within the
    // white keys.
    const float x = scaleX * -kWhiteKeyStep * static_cast<float>(startIndex);
    contentRect->setX(x);
    logError("posX={}", x);
}

void KeyboardManager::ShowWholeKeysOnly() {
    // Compares screen rectangles, so it belongs after `InitKeyboard` has scaled and placed the
    // content. Each key is switched on or off anew, which brings back keys hidden for an earlier
    // stretch.
    const Rect view = screenRectOf(node());
    // Neighbouring white keys overlap by their shared edge line, so the last one reaches a line's width past the view.
    constexpr float kWholeShare = 0.9f;
    for (const Ref<Button>& key : keyList) {
        if (!key) continue;
        const Rect r = screenRectOf(key->node());
        // The horizontal overlap with the view, negative for a key wholly outside. A key 50 wide
        // needs at least 45 inside, so a black key cut in half, with 25, is hidden.
        const float inside = std::min(r.x + r.width, view.x + view.width) - std::max(r.x, view.x);
        key->node().setActive(r.width > 0 && inside >= kWholeShare * r.width);
    }
}

float KeyboardManager::SetKeyNumber(int num) {
    // Every early exit returns 1 and leaves the content's scale as it was, so `InitKeyboard` can
    // still multiply by the result.
    if (!contentRect) {
        logError("contentRect is null");
        return 1;
    }
    const RectTransform* own = RectTransform::of(node());
    const RectTransform* first = keyList.empty() ? nullptr : RectTransform::of(keyList[0]->node());
    if (!own || !first || num <= 0) return 1;
    const float parentWidth = own->size().x;
    const float keyWidth = first->size().x;
    const float keyHeight = first->size().y;
    // A width of 1 or less would make the divisor below zero or negative.
    if (keyWidth <= 1 || keyHeight <= 0) return 1;
    // One unit comes off the key width for the edge line that neighbours share. A keyboard 1200
    // wide showing 15 keys of width 41 gives 1200 / 15 / 40 = 2.
    const float scaleX = parentWidth / static_cast<float>(num) / (keyWidth - 1);
    // Does not depend on `num`, so the row keeps its height while zooming changes only the width
    // of the keys.
    const float scaleY = parentWidth * kAspectRatio / keyHeight;
    logError("SetKeyNumber={},parentWidth={},keyWidth={},itemHeight={},itemWidth={},keyScaleX={},keyScaleY={}", num,
             parentWidth, parentWidth / static_cast<float>(num), keyHeight, keyWidth - 1, scaleX, scaleY);
    Transform& t = contentRect->node().transform();
    t.setLocalScale({scaleX, scaleY, t.localScale().z});
    // The labels inherit the content's horizontal stretch; the inverse scale cancels it, so a
    // stretch of 2 gives a label 0.5 and its text keeps its proportions.
    if (scaleX > 1)
        for (const Ref<Button>& key : keyList)
            if (Node* label = key->node().find("SingName")) {
                Transform& lt = label->transform();
                lt.setLocalScale({1 / scaleX, lt.localScale().y, lt.localScale().z});
            }
    return scaleX;
}

// Shows one more key, so each gets narrower, up to `kMaxShown`. The scrollbar is read before the
// rescale, and a bar that stood exactly at its end is put just short of it afterwards.
void KeyboardManager::onAdd() {
    if (currShowNum > kMaxShown - 1) return;
    const float before = scrollbar ? scrollbar->value() : 0;
    ++currShowNum;
    SetKeyNumber(currShowNum);
    if (scrollbar && before == 1) scrollbar->setValue(0.99f);
}

// Shows one key fewer, so each gets wider; at `kMinShown` it does nothing.
void KeyboardManager::onSub() {
    if (currShowNum <= kMinShown) return;
    --currShowNum;
    SetKeyNumber(currShowNum);
}

int KeyboardManager::CalWhiteIndex(int pitch) { return pianokeys::whiteIndexOfPitch(pitch); }

int KeyboardManager::CheckClickGroup(int index) { return pianokeys::clickGroupOf(index); }

// Pitch 60 gives index 39, the key numbered 40. The bound is the list's real size, so an unfilled
// keyboard answers null for every pitch.
Button* KeyboardManager::GetKeyForPitch(int pitch) const {
    const int index = pitch - pianokeys::kLowestPitch;
    if (index < 0 || index >= static_cast<int>(keyList.size())) return nullptr;
    return keyList[index].get();
}

Node* KeyboardManager::GetWhiteGroup() const { return pianoComTrans ? pianoComTrans->find("whiteKeyGroup") : nullptr; }

void KeyboardManager::EnableScroll(bool enable) {
    if (scrollRect) scrollRect->horizontal = enable;
}

void KeyboardManager::EnableSongName(bool boo) {
    for (const Ref<Node>& label : songNames)
        if (label) label->setActive(boo);
}

// ---- Colours.

bool KeyboardManager::isWhiteKeyObject(const Node& key) const {
    // Decided by the parent's name, not by the tag or the key number. The lone A sharp counts as
    // black because it is outside the white group; renaming that group would turn every key black
    // here.
    const Node* parent = key.parent();
    return parent && parent->name().starts_with("white");
}

// Takes both colours and lets the key pick its own, so callers can paint a mixed range in one
// loop. Indexes outside the list and keys without an image are passed over.
void KeyboardManager::setKeyColor(int index, Color white, Color black) {
    if (index < 0 || index >= static_cast<int>(keyList.size())) return;
    if (Image* image = imageOf(keyList[index])) image->setColor(isWhiteKeyObject(keyList[index]->node()) ? white : black);
}

void KeyboardManager::OnLightKeyForPitch(int pitch) {
    if (pitch <= 20) return;
    setKeyColor(pitch - pianokeys::kLowestPitch, greenColor, greenColor);
}

void KeyboardManager::OnClearLightKey(int pitch) {
    if (pitch <= 20) return;
    setKeyColor(pitch - pianokeys::kLowestPitch, kPlainWhite, kPlainBlack);
}

void KeyboardManager::ResetKeyboeardStatus() {
    for (int i = 0; i < static_cast<int>(keyList.size()); ++i) setKeyColor(i, kPlainWhite, kPlainBlack);
}

void KeyboardManager::SetKeyboardGray() {
    for (int i = 0; i < static_cast<int>(keyList.size()); ++i) setKeyColor(i, whiteKeyGrayColor, blackKeyGrayColor);
}

// Paints the white keys of the group as well as the black ones. Pitch 61 colours indexes 39 to 43,
// C to E, and pitch 66 colours 44 to 50, F to B. A mode other than 1 or 2 therefore serves to
// clear a group.
void KeyboardManager::OnLightBlackKeyGroup(int pitch, int colorMode) {
    if (pitch <= 20) return;
    const pianokeys::KeySpan span = pianokeys::blackKeyGroupOfPitch(pitch);
    const Color white = colorMode == 1 ? whiteKeyYellowColor : colorMode == 2 ? whiteKeyPinkColor : kPlainWhite;
    const Color black = colorMode == 1 ? blackKeyYellowColor : colorMode == 2 ? blackKeyPinkColor : kPlainBlack;
    for (int i = span.first; i <= span.last; ++i) setKeyColor(i, white, black);
}

// ---- The pointer on the keys.

void KeyboardManager::sound(int index, bool on) {
    // A name that is not in the key table arrives as -1 and stays silent.
    if (index < 0 || PlatformUtil::isEditorAndroid()) return;
    const int pitch = index + pianokeys::kLowestPitch;
    if (on)
        MidiToolbox::midiToolbox_playNode(Array<int>({pitch}), Array<int>({127}), 0, 0);
    else
        MidiToolbox::midiToolbox_stopNode(Array<int>({pitch}), Array<int>({0}), 0);
}

void KeyboardManager::onKeyPress(Node& key) {
    const int index = pianokeys::keyIndexOfName(key.name());
    currPitchList.push_back(index + pianokeys::kLowestPitch);
    logInfo("KeyPressDown keyIndex{} mode={}whiteIndex={}list={}", index, CheckClickGroup(index),
            pianokeys::whitePositionBelow(index), listText(currPitchList));
    if (onKeyDownToPitch) {
        // The list is copied and emptied before the call, so a listener that reads `heldPitches`
        // finds it empty. Without a listener the pitches stay until their keys are released.
        std::vector<int> pitches = currPitchList;
        currPitchList.clear();
        onKeyDownToPitch(std::move(pitches));
    }
    sound(index, true);
}

void KeyboardManager::onKeyRelease(Node& key) {
    const int index = pianokeys::keyIndexOfName(key.name());
    // With a listener set, the press has already emptied the list, so finding nothing here is
    // normal.
    if (auto it = std::find(currPitchList.begin(), currPitchList.end(), index + pianokeys::kLowestPitch);
        it != currPitchList.end())
        currPitchList.erase(it);
    if (index == -1 || PlatformUtil::isEditorAndroid()) return;
    sound(index, false);
    // Called after the note is stopped, and skipped whenever the line above returns early.
    if (onKeyUpStopMidi) onKeyUpStopMidi();
}

// Entering a key sounds it without touching the held list or telling `onKeyDownToPitch`; only a
// press reports a pitch.
void KeyboardManager::onKeyEnter(Node& key) { sound(pianokeys::keyIndexOfName(key.name()), true); }

void KeyboardManager::onKeyExit(Node& key) { sound(pianokeys::keyIndexOfName(key.name()), false); }

} // namespace pellomar
