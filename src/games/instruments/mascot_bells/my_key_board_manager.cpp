/*
 * Builds an on-screen piano from a white and a black template key, plays a MIDI note when a key is
 * clicked and passes the pitch on to the game. `Init` comes first: it fills `pianoDic`, the map by
 * pitch that clicks, colours and listeners all work through. A later `Init` reuses the key nodes
 * of the former one, found by their names. One callback, `OnPianoKeyClick`, serves the whole
 * keyboard; what differs from key to key is whether its click handler is attached.
 */
#include "games/instruments/mascot_bells/my_key_board_manager.h"

#include "core/tools/util_tools.h"
#include "games/instruments/mascot_bells/bell_round_rules.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

namespace pellomar::instruments {

namespace {
constexpr const char* kTag = "MyKeyBoardManager";
// These serve both as the `kind` arguments and as the indices into `Dic_UnusedKey`.
constexpr int kWhite = 0, kBlack = 1;
constexpr int kVelocity = 127;
constexpr float kKeySeconds = 1.5f;
/// Black keys draw above every white key.
constexpr int kBlackKeySibling = 1000;
constexpr float kDesignHeight = 750;
/// Keyboards of more white keys than this are narrowed to this many keys' width.
constexpr int kWidestKeyboard = 8;
constexpr const char* kFirstNameColour = "FF3B30";
constexpr const char* kNameColour = "464646";

// A key without that child, or without a `Text` on it, is left as it is.
void setText(Node& key, const char* child, const std::string& text, const Color* colour = nullptr) {
    if (Text* t = key.find<Text>(child)) {
        t->setText(text);
        if (colour) t->setColor(*colour);
    }
}
} // namespace

// Leaves `name` and `type` alone, so a white key keeps the labels given in the constructor. The
// button or image may be missing, which is why users of `rootImage` test it first.
void PianoKeyInfo::SetRoot(Node& key, int keyPitch) {
    root = Ref<Node>(&key);
    rootButton = Ref<Button>(key.get<Button>());
    rootImage = Ref<Image>(key.get<Image>());
    pitch = keyPitch;
}

void MyKeyBoardManager::describe(Type<MyKeyBoardManager>& type) {
    type.field("whiteKey", &MyKeyBoardManager::whiteKey).field("blackKey", &MyKeyBoardManager::blackKey);
}

MyKeyBoardManager::MyKeyBoardManager() {
    static constexpr std::array<const char*, 7> names{"do", "re", "mi", "fa", "sol", "la", "ti"};
    // Names go by position, not pitch: key 7 is "do" again. They are right only for a keyboard
    // that starts on a C.
    for (std::size_t i = 0; i < keyInfoArr.size(); ++i) keyInfoArr[i].name = names[i % names.size()];
    keyInfoArr[0].type = "c4";
}

// The pointer leads into `pianoDic` and is void after the next `Init`, which clears the map.
const PianoKeyInfo* MyKeyBoardManager::key(int pitch) const {
    auto it = pianoDic.find(pitch);
    return it == pianoDic.end() ? nullptr : &it->second;
}

void MyKeyBoardManager::Init(int pitch, int keyCount) {
    RectTransform* white = whiteKey.get();
    RectTransform* black = blackKey.get();
    // This check and the next come before anything is changed, so a refused call leaves the former
    // keyboard standing.
    if (!white || !black || !white->node().parent()) {
        Log::E(kTag, "键盘模板缺少白键或黑键", false);
        return;
    }
    if (keyCount > mascot_bells::kMostWhiteKeys) {
        Log::E(kTag, "白键太多: " + std::to_string(keyCount), false);
        return;
    }
    // The screen scale is multiplied in near the end. Without this reset a second `Init` on a
    // screen 1500 high would scale by 4 instead of 2.
    node().transform().setLocalScale(glm::vec3(1));
    // Has to run before the first `GetKeyByList`, or the old keys would stay and new copies would
    // be laid over them.
    RecycleKey();
    if (!MidiToolbox::isCreated() || !toolbox.held()) {
        // Read before `acquire`, since afterwards the toolbox exists either way. The track goes
        // back to 0 only for a new toolbox; otherwise a track chosen by `AddMidiTrack` is kept.
        const bool made = !MidiToolbox::isCreated();
        toolbox = MidiToolboxLease::acquire();
        if (made) TrackIndex = 0;
    }
    Node& container = *white->node().parent();
    pianoDic.clear();
    // Cleared on the templates, so that the copies made below start without the text.
    setText(white->node(), "test", "");
    setText(black->node(), "test", "");

    const float w = white->sizeDelta().x;
    const Color first = UtilTools::hexToColor(kFirstNameColour), other = UtilTools::hexToColor(kNameColour);
    for (const mascot_bells::KeySpec& spec : mascot_bells::keyboardKeys(pitch, keyCount)) {
        // A black key gets the x of the white key it follows, with no offset added here.
        const glm::vec3 at{mascot_bells::whiteKeyX(w, keyCount, spec.whiteIndex), white->sizeDelta().y, 0};
        if (!spec.black) {
            // A reference, so `keyInfoArr` records the node as well. `pianoDic` then takes a copy,
            // and later presses are noted in that copy alone.
            PianoKeyInfo& info = keyInfoArr[static_cast<std::size_t>(spec.whiteIndex)];
            Node& k = GetKeyByList(kWhite, container);
            k.setSiblingIndex(0);
            k.transform().setLocalPosition(at);
            setText(k, "name", info.name, spec.whiteIndex == 0 ? &first : &other);
            setText(k, "type", info.type);
            // `RecycleKey` finds old keys by this "whiteKey_" prefix, and by "blackKey_" below;
            // change them together.
            k.setName("whiteKey_" + std::to_string(spec.pitch) + "_" + info.name);
            info.SetRoot(k, spec.pitch);
            info.lastPressTime = 0;
            pianoDic[spec.pitch] = info;
        } else {
            // Starts blank, as black keys carry neither name nor type.
            PianoKeyInfo info;
            Node& k = GetKeyByList(kBlack, container);
            k.setSiblingIndex(kBlackKeySibling);
            k.transform().setLocalPosition(at);
            k.setName("blackKey_" + std::to_string(spec.pitch));
            info.SetRoot(k, spec.pitch);
            pianoDic[spec.pitch] = info;
        }
    }
    for (auto& [p, info] : pianoDic) {
        if (Node* k = info.root.get()) k->setActive(true);
        // `Init` leaves every key listening, so a choice made with the Remove functions has to be
        // made again after it.
        listen(info, true);
    }
    if (RectTransform* c = RectTransform::of(container))
        c->setSizeDelta({mascot_bells::keyboardWidth(w, keyCount), c->sizeDelta().y});
    // The templates are hidden, not destroyed, because later calls still copy and measure them.
    white->node().setActive(false);
    black->node().setActive(false);
    // A screen 1500 high gives 2; when no height is known the scale stays 1.
    const float screenScale = Screen::height() > 0 ? static_cast<float>(Screen::height()) / kDesignHeight : 1.0f;
    node().transform().setLocalScale(node().transform().localScale() * screenScale);
    if (keyCount >= kWidestKeyboard) {
        glm::vec3 s = container.transform().localScale();
        s.x = static_cast<float>(kWidestKeyboard) / static_cast<float>(keyCount) * s.x;
        container.transform().setLocalScale(s);
    }
}

int MyKeyBoardManager::AddMidiTrack() {
    // The count before the add is the new track's index: with two tracks there, the new one is 2.
    // The toolbox is not checked here, so it must already exist, as it does after a completed
    // `Init`.
    TrackIndex = MidiToolbox::midiToolbox_getTrackCount();
    MidiToolbox::addTrack(0, 0);
    return TrackIndex;
}

void MyKeyBoardManager::RecycleKey() {
    RectTransform* white = whiteKey.get();
    if (!white || !white->node().parent()) return;
    Node& container = *white->node().parent();
    // With fewer than three children there can be no more than the two templates, hence nothing to
    // reuse.
    if (container.childCount() < 3) return;
    // Emptied first, so that a node left over from last time is not queued twice and handed to two
    // pitches.
    for (int kind : {kWhite, kBlack}) Dic_UnusedKey[kind].clear();
    for (const auto& owned : container.children()) {
        Node* child = owned.get();
        if (child->name().find("whiteKey_") != std::string::npos) Dic_UnusedKey[kWhite].push_back(Ref<Node>(child));
        else if (child->name().find("blackKey_") != std::string::npos)
            Dic_UnusedKey[kBlack].push_back(Ref<Node>(child));
    }
}

Node& MyKeyBoardManager::GetKeyByList(int kind, Node& parent) {
    auto& queue = Dic_UnusedKey[kind];
    // A queued node may have been destroyed in the meantime; its empty reference is discarded and
    // the next one tried. When the queue runs dry a new copy is made.
    while (!queue.empty()) {
        Ref<Node> next = queue.front();
        queue.pop_front();
        if (Node* n = next.get()) return *n;
    }
    return CreatKey(kind, parent);
}

Node& MyKeyBoardManager::CreatKey(int kind, Node& parent) {
    const RectTransform& from = kind == kWhite ? *whiteKey : *blackKey;
    Node& copy = clone(from.node(), &parent);
    // `Init` leaves its templates hidden, so a copy made in a later call is switched on
    // explicitly.
    copy.setActive(true);
    return copy;
}

void MyKeyBoardManager::listen(PianoKeyInfo& key, bool on) {
    Node* k = key.root.get();
    if (!k) return;
    ClickListener& click = ClickListener::Get(*k);
    if (on) {
        const int pitch = key.pitch;
        // The handler is assigned, not added, so listening twice does not play a note twice. It
        // captures the pitch, not the entry, because `pianoDic` is rebuilt by `Init`.
        click.onClick = bind(this, [this, pitch](Node&) { PianoClick(pitch); });
    } else {
        click.onClick = {};
    }
}

// Sounds the note first, then tells the game. A pitch no longer on the keyboard is ignored.
void MyKeyBoardManager::PianoClick(int pitch) {
    auto it = pianoDic.find(pitch);
    if (it == pianoDic.end()) return;
    PianoKeyInfo& k = it->second;
    const std::int64_t frame = Time::frameCount();
    // A second click on the same key within one frame is dropped; other keys are not affected, so
    // chords still sound.
    if (k.lastPressTime == frame) return;
    k.lastPressTime = frame;
    if (MidiToolbox::isCreated())
        MidiToolbox::midiToolbox_playNode(Array<int>({pitch}), Array<int>({kVelocity}), TrackIndex, kKeySeconds);
    // Kept last: the callback may rebuild the keyboard, after which `k` would dangle.
    if (OnPianoKeyClick) OnPianoKeyClick(pitch);
}

bool MyKeyBoardManager::listed(const std::vector<int>& pitches, int pitch) {
    for (int p : pitches)
        if (p >= 1 && p == pitch) return true;
    return false;
}

void MyKeyBoardManager::SetKeyColor(const std::vector<int>& pitches, Color colour) {
    for (int p : pitches) {
        auto it = pianoDic.find(p);
        if (it == pianoDic.end()) continue;
        if (Image* img = it->second.rootImage.get()) img->setColor(colour);
        // Remembered so that `HideHighlight` can undo it. A repeated pitch is listed twice, which
        // only paints the key white twice.
        List_Highlight.push_back(p);
    }
}

// Turns the listed keys white and the rest to `colour`. Nothing goes into `List_Highlight`, so
// `HideHighlight` does not undo this.
void MyKeyBoardManager::SetKeyColorByOther(const std::vector<int>& pitches, Color colour) {
    for (auto& [p, info] : pianoDic)
        if (Image* img = info.rootImage.get()) img->setColor(listed(pitches, p) ? palette::white : colour);
}

void MyKeyBoardManager::SetKeyColorByOther(Color colour) {
    for (auto& [p, info] : pianoDic)
        if (Image* img = info.rootImage.get()) img->setColor(colour);
}

void MyKeyBoardManager::HideHighlight() {
    // Touches only the keys that `SetKeyColor` recorded; a pitch that has left the keyboard since
    // then is skipped.
    for (int p : List_Highlight) {
        auto it = pianoDic.find(p);
        if (it != pianoDic.end())
            if (Image* img = it->second.rootImage.get()) img->setColor(palette::white);
    }
    List_Highlight.clear();
}

void MyKeyBoardManager::AddkeyOnClickListener(const std::vector<int>& pitches, Callback<void(int)> action) {
    for (auto& [p, info] : pianoDic)
        if (listed(pitches, p)) {
            // Replaces the callback for the whole keyboard: keys outside the list that still
            // listen will call `action` too. It is copied, not moved, because this line runs once
            // for each listed key. If no listed pitch is on the keyboard, the old callback stays.
            OnPianoKeyClick = action;
            listen(info, true);
        }
}

void MyKeyBoardManager::AddkeyOnClickListener(Callback<void(int)> action) {
    OnPianoKeyClick = std::move(action);
    for (auto& [p, info] : pianoDic) listen(info, true);
}

// A key without its handler is mute as well as unreported, because the note is played from
// `PianoClick`. The shared callback stays set for the other keys.
void MyKeyBoardManager::RemoveOnClickListener(const std::vector<int>& pitches) {
    for (auto& [p, info] : pianoDic)
        if (listed(pitches, p)) listen(info, false);
}

// With {60, 64} all other keys go mute. The two listed ones are left as they were, so a key
// silenced earlier does not come back.
void MyKeyBoardManager::RemoveOnClickListenerByOther(const std::vector<int>& pitches) {
    for (auto& [p, info] : pianoDic)
        if (!listed(pitches, p)) listen(info, false);
}

} // namespace pellomar::instruments
