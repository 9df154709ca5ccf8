/*
 * Drops a picture egg for the notes of a score towards a line over a drawn keyboard, and counts
 * the eggs whose key was pressed while they hung close above that line. InitData fills the file
 * paths, pictures and templates, BranchPlay parses the score, and only the countdown's end, in
 * startFall, sets the clock and the eggs going. From then on onFrame spawns beats, moves eggs and
 * judges them. A press runs from the keyboard through PianoClick to PianoCheck, which only marks
 * an egg caught or greys one; the score changes later, in reachLine. Eggs and effects are pooled
 * by kind, so a node taken for reuse still carries its former look.
 */
#include "games/piano/tiles/chord_egg_waterfall.h"

#include "game_kit/base/judged_answer.h"
#include "core/audio/audio_manager.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/piano/waterfall_flow.h"
#include "game_kit/score/game_midi_managers.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace pellomar {

namespace chordegg {

// Returns an empty string for a degree outside 1 to 7, which spawnBeat takes as "no egg". Degree 5
// gives "Ⅴ" in major and "v" otherwise. The same strings key the templates and the pictures, so a
// spelling changed here must match the material's picture types.
std::string numeralKind(int degree, bool major) {
    static const char* upper[] = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ"};
    static const char* lower[] = {"i", "ii", "iii", "iv", "v", "vi", "vii"};
    if (degree < 1 || degree > 7) return {};
    return major ? upper[degree - 1] : lower[degree - 1];
}

// Both ends are open. Height 0 is already out, in line with onFrame, which judges an egg once its
// height is no longer above 0; a window of 0 accepts nothing.
bool inWindow(float heightAboveLine, float window) { return heightAboveLine > 0 && heightAboveLine < window; }

// Swells an egg as it nears the line and shrinks it back just before. With a band of 60, height
// 150 gives 1.15, 90 gives 1.3, 30 gives 1.15, and the scale nears 1 at the line. From 180 up, or
// below the line, the current scale is kept.
float eggScale(float h, float band, float current) {
    if (band <= 0 || h < 0) return current;
    if (h < band) return 1 + 0.3f * h / band;
    if (h < 2 * band) return 1.3f;
    if (h < 3 * band) return 1 + 0.3f * (1 - (h - 2 * band) / band);
    return current;
}

const std::vector<std::string>& chordKinds() {
    static const std::vector<std::string> kinds = {"Am", "C", "Dm", "Em", "F", "G", "G7"};
    return kinds;
}

} // namespace chordegg

namespace {
// In the units of the egg's y position; the swelling spans three of these bands above the line.
constexpr float kBand = 60;
// Seconds an egg stays listed after it was judged, which is also how long its effect is shown.
constexpr float kRecycleAfter = 2;
// Used twice, and the two must agree: loadScore spawns a beat this much early, and createEgg
// starts the egg this many seconds of fall above the line.
constexpr float kLeadSeconds = 1;
constexpr float kMarkSeconds = 0.5f;
const Color kPressColour{0.7f, 0.7f, 0.7f, 1};
const Color kAnswerColour{0, 1, 0, 1};
// An egg a stray key cost is greyed until it breaks at the line.
const Color kForfeitedColour{0.55f, 0.55f, 0.55f, 1};

// One white key. The flag black says that a black key sits between this one and the next, one
// semitone up, so it is false for mi and ti.
struct KeyLabel {
    int pitch;
    const char* name;
    const char* type;
    bool black;
};
// Fourteen white keys with the ten black ones they call for cover every pitch from 48 to 71. Keys
// are laid out from left to right in this order.
constexpr KeyLabel kWhites[] = {
    {48, "do", "", true}, {50, "re", "", true},  {52, "mi", "", false},  {53, "fa", "", true},  {55, "sol", "", true},
    {57, "la", "", true}, {59, "ti", "", false}, {60, "do", "c4", true}, {62, "re", "", true},  {64, "mi", "", false},
    {65, "fa", "", true}, {67, "sol", "", true}, {69, "la", "", true},   {71, "ti", "", false},
};

RectTransform* rectOf(Node* n) { return n ? RectTransform::of(*n) : nullptr; }
// Heights are the difference between this value for an egg and for the line, so both must be
// placed in matching coordinates.
float yOf(Node& n) {
    const RectTransform* r = RectTransform::of(n);
    return r ? r->y() : n.transform().localPosition().y;
}
} // namespace

// ---- The keyboard.

void ChordEggPiano::Init(Node& root, GRhythm_ChordEggWaterfall& owner) {
    // Set before the template check, but with a template absent no key is wired: keyOf then finds
    // nothing, presses are ignored and createEgg logs each egg instead of dropping it.
    game = &owner;
    pianoDic.clear();
    Node* white = root.find("whiteKey");
    Node* black = root.find("blackKey");
    if (!white || !black) {
        logError("和弦蛋键盘模板缺少 whiteKey 或 blackKey");
        return;
    }
    const RectTransform* whiteRect = RectTransform::of(*white);
    // Key width plus a gap of 3; a width of 80 puts the keys 83 apart.
    const float step = (whiteRect ? whiteRect->size().x : 80) + 3;
    const glm::vec2 origin = whiteRect ? whiteRect->anchoredPosition() : glm::vec2{0};
    auto wire = [this](Node& key, int pitch, const char* name, const char* type) {
        PianoKeyInfo info;
        info.name = name;
        info.type = type;
        info.root = &key;
        info.rootButton = key.get<Button>();
        info.rootImage = key.get<Image>();
        info.pitch = pitch;
        pianoDic[pitch] = info;
        WaterfallFlow::EventTriggerListener& listener = WaterfallFlow::EventTriggerListener::Get(key);
        auto press = [this, pitch](Node& k) {
            if (Image* image = k.get<Image>()) {
                const Color rest = image->color();
                image->setColor(kPressColour);
                // The key may be gone when the delay ends, so the callback holds a reference and
                // tests it before restoring the colour.
                Ref<Image> held(image);
                game->after(0.2f, bind(game, [held, rest] {
                                if (held) held->setColor(rest);
                            }));
            }
            PianoClick(pitch);
        };
        listener.onDown = bind(game, press);
        listener.onEnter = bind(game, [this, pitch](Node&) {
            // A finger sliding onto the key presses it; a mouse does not hover.
            if (Input::touchCount() > 0) PianoClick(pitch);
        });
    };
    for (std::size_t i = 0; i < std::size(kWhites); ++i) {
        const KeyLabel& k = kWhites[i];
        Node& key = clone(*white, white->parent(), false);
        // White keys go to the back and black ones, below, to the front, so that a black key is
        // drawn over the two white keys it overlaps.
        key.setSiblingIndex(0);
        key.setName("whiteKey_" + std::to_string(k.pitch) + "_" + k.name);
        key.setActive(true);
        if (RectTransform* r = RectTransform::of(key))
            r->setAnchoredPosition(origin + glm::vec2{step * static_cast<float>(i), 0});
        if (Text* t = key.find<Text>("name")) t->setText(k.name);
        if (Text* t = key.find<Text>("type")) t->setText(k.type);
        wire(key, k.pitch, k.name, k.type);
        if (!k.black) continue;
        // The black key is centred on the middle of the gap: with a step of 83 the second white
        // key starts at 83, and 1.5 less, half the gap, is 81.5. Half its own width is then taken
        // off.
        Node& up = clone(*black, white->parent(), false);
        up.setAsLastSibling();
        up.setName("blackKey_" + std::to_string(k.pitch + 1));
        up.setActive(true);
        // Over the edge between this white key and the next.
        if (RectTransform* r = RectTransform::of(up))
            r->setAnchoredPosition(
                {origin.x + step * static_cast<float>(i + 1) - 1.5f - r->size().x / 2, r->anchoredPosition().y});
        wire(up, k.pitch + 1, "", "");
    }
    white->setActive(false);
    black->setActive(false);
}

// Null for a pitch the keyboard does not have; createEgg relies on this to refuse an egg with no
// key to fall over.
Node* ChordEggPiano::keyOf(int pitch) const {
    auto it = pianoDic.find(pitch);
    return it == pianoDic.end() ? nullptr : it->second.root.get();
}

// Marks keys by colour alone, with no sound and no judging. A pitch off the keyboard is logged and
// skipped, and the others are still shown.
void ChordEggPiano::SetShowKey(const std::vector<int>& pitchArr, Color colour) {
    for (int pitch : pitchArr) {
        auto it = pianoDic.find(pitch);
        if (it == pianoDic.end()) {
            logError("48-71___这个钢琴键不存在.........pitch={}", pitch);
            continue;
        }
        Image* image = it->second.rootImage.get();
        if (!image || !game) continue;
        const Color rest = image->color();
        image->setColor(colour);
        Ref<Image> held(image);
        game->after(kMarkSeconds, bind(game, [held, rest] {
                        if (held) held->setColor(rest);
                    }));
    }
}

// Sounds the keys as if a finger had pressed them, which also leads back into PianoCheck. A caller
// that does not want them judged must set pressingRest_ first, as PianoCheck does.
void ChordEggPiano::PressKey(const std::vector<int>& pitchArr) {
    for (int pitch : pitchArr) {
        if (!pianoDic.count(pitch)) {
            logError("48-71___这个钢琴键不存在.........pitch={}", pitch);
            continue;
        }
        PianoClick(pitch);
    }
}

void ChordEggPiano::PianoClick(int pitch) {
    auto it = pianoDic.find(pitch);
    if (it == pianoDic.end() || !game) return;
    const int frame = static_cast<int>(Time::frameCount());
    // A key counts once per frame. Down and enter both end here, and a touch that raises both
    // would otherwise let a stray key cost two eggs.
    if (it->second.lastPressTime == frame) return;
    // Recorded before the check, because PianoCheck can come back into this method for the other
    // notes of a chord.
    it->second.lastPressTime = frame;
    game->PianoCheck(pitch);
    MidiToolbox::midiToolbox_playNode(Array<int>({pitch}), Array<int>({127}), 0, 1.5f);
}

// ---- The game.

void GRhythm_ChordEggWaterfall::describe(Type<GRhythm_ChordEggWaterfall>& type) {
    using T = GRhythm_ChordEggWaterfall;
    type.field("m_ChordEggAm", &T::m_ChordEggAm)
        .field("m_ChordEggC", &T::m_ChordEggC)
        .field("m_ChordEggDm", &T::m_ChordEggDm)
        .field("m_ChordEggEm", &T::m_ChordEggEm)
        .field("m_ChordEggF", &T::m_ChordEggF)
        .field("m_ChordEggG", &T::m_ChordEggG)
        .field("m_ChordEggG7", &T::m_ChordEggG7)
        .field("m_biscuits", &T::m_biscuits)
        .field("chordEggLight", &T::chordEggLight)
        .field("biscuitsLight", &T::biscuitsLight)
        .field("chordEggDeathAnim", &T::chordEggDeathAnim)
        .field("piano", &T::piano)
        .field("line_phone", &T::line_phone)
        .field("integralText", &T::integralText)
        .field("speed", &T::speed)
        .method("PianoCheck", &T::PianoCheck);
}

void GRhythm_ChordEggWaterfall::onCreated() {
    LittleGameBase::onCreated();
    toolbox = MidiToolboxLease::acquire();
    if (piano) keys.Init(*piano, *this);
    // All eggs and effects are cloned under the parent of the Am egg; without that node poolGet
    // makes nothing.
    chordEggParent = m_ChordEggAm ? m_ChordEggAm->parent() : nullptr;
    scoreText = integralText ? integralText->get<Text>() : nullptr;
    scorePanel = integralText ? integralText->parent() : nullptr;
    if (scorePanel) scorePanel->setActive(false);
    // These nodes are only templates to clone from, so they stay hidden; poolGet activates the
    // copies.
    for (Node* n : {chordEggLight.get(), biscuitsLight.get(), chordEggDeathAnim.get(), m_biscuits.get()})
        if (n) n->setActive(false);
    CountDownPanel::Parameter p;
    p._allTime = 3;
    p.countDownType = 1;
    // The sole way into startFall: BranchPlay starts the countdown, and nothing falls until it
    // ends.
    p._endCallBack = bind(this, &GRhythm_ChordEggWaterfall::startFall);
    countDown = CountDownPanel::Create(node(), std::move(p));
}

void GRhythm_ChordEggWaterfall::onDestroyed() { toolbox.release(); }

void GRhythm_ChordEggWaterfall::InitData(const JsonNode& data) {
    log("分支...和弦蛋瀑布流......数据....");
    // Nothing of an earlier material stays: its files, pictures and eggs.
    filePathDic.clear();
    pictures.clear();
    // Each egg's nodes go back to their pools before the list is cleared; clearing alone would
    // leave them standing on the screen.
    for (ChordEgg& egg : chordEggList) recycle(egg);
    chordEggList.clear();
    isRuning = false;
    // Makes the next BranchPlay parse the new score instead of reusing the beats of the earlier
    // one.
    isLoadQVT = false;
    const JsonNode& levels = data["game_data"];
    // Only the first material of each level is read. With several levels the last one's score,
    // music, window and mode win, while pictures add up by kind.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const JsonNode& m = levels[i]["material_data"][0];
        checkHighLimit = m["checkHighLimit"].asFloat();
        isUseMajor = m["isUseMajor"].asInt();
        filePathDic["qvt"] = lessonPath(m["qvt"].asString());
        filePathDic["bgmusic"] = lessonPath(m["bgMusic"].asString());
        const JsonNode& images = m["pitchImgArr"];
        for (std::size_t k = 0; k < images.size(); ++k) {
            std::string kind = images[k]["type"].asString();
            // Trims spaces on both sides so that the type matches a template's key. A type made
            // only of spaces becomes empty, since erasing up to "not found" removes everything,
            // and is then skipped.
            kind.erase(0, kind.find_first_not_of(' '));
            kind.erase(kind.find_last_not_of(' ') + 1);
            if (!kind.empty()) filePathDic[kind] = images[k]["imgUrl"].asString();
        }
    }
    dic.clear();
    const std::pair<const char*, Ref<Node>*> chordEggs[] = {
        {"Am", &m_ChordEggAm}, {"C", &m_ChordEggC}, {"Dm", &m_ChordEggDm}, {"Em", &m_ChordEggEm},
        {"F", &m_ChordEggF},   {"G", &m_ChordEggG}, {"G7", &m_ChordEggG7}};
    for (auto [kind, egg] : chordEggs)
        if (*egg) {
            dic[kind] = *egg;
            (*egg)->setActive(false);
        }
    // All fourteen numerals share the one biscuit template; the picture and the label set in
    // createEgg tell them apart.
    for (bool major : {true, false})
        for (int d = 1; d <= 7; ++d)
            if (m_biscuits) dic[chordegg::numeralKind(d, major)] = m_biscuits;
    // Runs after the templates are registered, because a picture whose kind has no template is not
    // fetched.
    for (auto& [kind, url] : filePathDic) {
        if (kind == "qvt" || kind == "bgmusic" || !dic.count(kind)) continue;
        // A copy, so that the callback does not depend on an entry of a map that the next InitData
        // clears.
        const std::string wanted = kind;
        MaterialMedia::picture(mediaSource(url), bind(this, [this, wanted](std::shared_ptr<Sprite> picture) {
                                   if (picture) pictures[wanted] = std::move(picture);
                               }));
    }
    // Read once here; falling, judging and placing all measure from this value, so moving the line
    // later would not be noticed.
    if (line_phone) lineY = yOf(*line_phone);
    if (scoreText) scoreText->setText("0");
    if (countDown) countDown->Reset();
}

void GRhythm_ChordEggWaterfall::loadScore() {
    const MusicScoreRender render =
        GameScore::parseAndRender(filePathDic["qvt"], 0, 48, 60, 1334, 240, 1, Array<int>({0}));
    beats.clear();
    playStartTimeArr.clear();
    qvtTotalTime = render.totalTime;
    if (render.trackRenderArr.count() > 0) {
        const TrackRender& track = render.trackRenderArr[0];
        // Each spawn time is the summed length of the beats before it, less the lead second. Beats
        // lasting 0.5 each give -1, -0.5, 0 and so on.
        float at = -kLeadSeconds;
        for (int i = 0; i < track.beatRenderArr.count(); ++i) {
            beats.push_back(track.beatRenderArr[i]);
            playStartTimeArr.push_back(at);
            at += track.beatRenderArr[i].beatTime;
        }
    }
    if (beats.empty()) logError("和弦蛋乐谱没有节拍：" + filePathDic["qvt"]);
    // Set even when no beat was found, so an empty score is logged once and not parsed again at
    // each play.
    isLoadQVT = true;
}

// Score, beat index and any owed stray key start from zero each time, also after a pause. Frames
// still do nothing until startFall sets isRuning.
void GRhythm_ChordEggWaterfall::BranchPlay() {
    log("分支...和弦蛋瀑布流.........播放");
    if (countDown) countDown->Play(0);
    setScore(0);
    score = totalScore = 0;
    strayKeyOwed_ = false;
    if (!isLoadQVT) loadScore();
    qvtUseTime = 0;
    currBeatRenderIndex = 0;
}

void GRhythm_ChordEggWaterfall::startFall() {
    isRuning = true;
    if (countDown) countDown->Stop();
    if (scorePanel) scorePanel->setActive(true);
    const std::string music = filePathDic["bgmusic"];
    if (!music.empty()) AudioManager::Instance()->PlayMp3(music, {}, {}, 1);
    // The clock starts together with the music, so the countdown's seconds do not count towards
    // spawn times.
    gameStartTime = Time::sinceStart();
}

// Takes a number of eggs, not points: 3 is shown as "30".
void GRhythm_ChordEggWaterfall::setScore(int hitsNow) {
    if (scoreText) scoreText->setText(std::to_string(hitsNow * 10));
}

// Reuses a node put back under the same kind, dropping references whose node is gone, and clones
// the template only when none is left. It returns null if there is no template. Scale, colour and
// name are as the last user left them, so callers set them again.
Node* GRhythm_ChordEggWaterfall::poolGet(const std::string& kind) {
    std::vector<Ref<Node>>& list = pools[kind];
    while (!list.empty()) {
        Ref<Node> n = list.back();
        list.pop_back();
        if (n) {
            n->setActive(true);
            return n.get();
        }
    }
    Node* original = kind == "chordEggLight"       ? chordEggLight.get()
                     : kind == "biscuitsLight"     ? biscuitsLight.get()
                     : kind == "chordEggDeathAnim" ? chordEggDeathAnim.get()
                     : dic.count(kind)             ? dic[kind].get()
                                                   : nullptr;
    if (!original || !chordEggParent) return nullptr;
    Node& made = clone(*original, chordEggParent.get(), false);
    made.setActive(true);
    return &made;
}

void GRhythm_ChordEggWaterfall::poolPut(const std::string& kind, Node& obj) {
    obj.setActive(false);
    pools[kind].emplace_back(&obj);
}

void GRhythm_ChordEggWaterfall::spawnBeat(const BeatRender& beat) {
    // A beat without notes is a rest and drops nothing.
    if (!beat.pitchArr || beat.pitchArr.count() == 0) return;
    if (beat.pitchArr.count() >= 3) {
        // Sorts a copy, as the beats are kept for the next play. The lowest note comes first and
        // is the one to press: 67, 60, 64 becomes 60, 64, 67, and the egg falls over 60.
        std::vector<int> pitches(beat.pitchArr.vector());
        std::sort(pitches.begin(), pitches.end());
        return createEgg(beat.markName, std::move(pitches));
    }
    for (int i = 0; i < beat.pitchArr.count(); ++i) {
        // A note with no numeral in the score gets degree 0, which has no kind, so it is logged
        // and makes no egg.
        const int degree = beat.noteRenderArr && i < beat.noteRenderArr.count() ? beat.noteRenderArr[i].numbered : 0;
        const std::string kind = chordegg::numeralKind(degree, isUseMajor == 1);
        if (kind.empty()) {
            pellomar::logError("这不是一个有效的阿拉伯数字啊........{}", degree);
            continue;
        }
        createEgg(kind, {beat.pitchArr[i]});
    }
}

void GRhythm_ChordEggWaterfall::createEgg(const std::string& kind, std::vector<int> pitches) {
    if (!dic.count(kind)) {
        pellomar::logError("超级错误.........chord不存在....chord={}", kind);
        return;
    }
    // An egg falls over the key of its first note; a note of no key has nowhere to fall.
    Node* key = pitches.empty() ? nullptr : keys.keyOf(pitches.front());
    if (!key) {
        pellomar::logError("48-71___这个钢琴键不存在.........pitch={}", pitches.empty() ? 0 : pitches.front());
        return;
    }
    Node* obj = poolGet(kind);
    if (!obj || !chordEggParent) return;
    ChordEgg egg;
    egg.root = obj;
    egg.typeTag = kind;
    egg.id = createId++;
    egg.m_chord = kind;
    egg.m_pitchArr = std::move(pitches);
    obj->setName(kind + "_" + std::to_string(egg.id));
    // Clears the grey of a forfeited egg that used this node before. It must come ahead of the
    // forfeit further down, which may grey the new egg.
    if (Image* image = obj->get<Image>()) image->setColor(palette::white);
    obj->setAsLastSibling();
    obj->transform().setLocalScale(glm::vec3(1));
    if (auto picture = pictures.find(kind); picture != pictures.end())
        if (Image* image = obj->get<Image>()) image->setSprite(picture->second);
    if (Text* label = obj->find<Text>("label")) label->setText(kind);
    // It reaches the line on its beat: one lead second of fall above it.
    glm::vec3 keyCentre = key->transform().position();
    if (const RectTransform* keyRect = RectTransform::of(*key)) {
        const auto c = keyRect->worldCorners();
        keyCentre = (c[0] + c[2]) * 0.5f;
    }
    // Keys and eggs have different parents, so the key's centre is taken in world space and turned
    // into the eggs' own space.
    const float x = chordEggParent->transform().inverseTransformPoint(keyCentre).x;
    if (RectTransform* r = RectTransform::of(*obj)) r->setAnchoredPosition({x, lineY + speed * kLeadSeconds});
    // A stray key pressed while nothing was falling is paid by the first egg to appear after it.
    if (strayKeyOwed_) {
        strayKeyOwed_ = false;
        forfeit(egg);
    }
    chordEggList.push_back(std::move(egg));
}

void GRhythm_ChordEggWaterfall::PianoCheck(int pitch) {
    // The other notes of a caught chord are sounded through the same path as real presses. Without
    // this, catching 60, 64, 67 would judge 64 and 67 as stray keys and grey other eggs.
    if (pressingRest_) return;
    // The list is in spawn order, so of two eggs on the same key the earlier one is caught first.
    // Only the lowest note of a chord has to be pressed.
    for (ChordEgg& egg : chordEggList) {
        if (!egg.root || egg.m_pitchArr.empty() || egg.m_pitchArr.front() != pitch) continue;
        if (!chordegg::inWindow(yOf(*egg.root) - lineY, checkHighLimit)) continue;
        // The egg's own key again, once caught: the same answer, not a stray one.
        if (egg.isComplete) return;
        // A greyed egg cannot be caught. The search goes on, and if no other egg fits, this press
        // is stray as well.
        if (egg.forfeited) continue;
        egg.isComplete = true;
        if (egg.m_pitchArr.size() > 1) {
            const std::vector<int> rest(egg.m_pitchArr.begin() + 1, egg.m_pitchArr.end());
            pressingRest_ = true;
            keys.PressKey(rest);
            pressingRest_ = false;
            keys.SetShowKey(rest, kPressColour);
        }
        return;
    }
    // Keys tried during the countdown, in a pause or after the end cost nothing.
    if (isRuning) strayKey(pitch);
}

/// A key that catches no egg is the game's own miss: it costs the next egg still to be caught, the lowest one falling
/// (or, when none falls, the next to come), so that pressing keys without looking catches nothing.
void GRhythm_ChordEggWaterfall::strayKey(int pitch) {
    ChordEgg* next = nullptr;
    float lowest = 0;
    for (ChordEgg& egg : chordEggList) {
        // Eggs caught, greyed or already judged have nothing left to lose, so the cost passes to
        // the next one that can still be caught.
        if (!egg.root || egg.isComplete || egg.forfeited || egg.endTime != 0) continue;
        const float h = yOf(*egg.root) - lineY;
        if (h <= 0) continue;
        if (!next || h < lowest) next = &egg, lowest = h;
    }
    judgedAnswerShown(false, "key " + std::to_string(pitch) + " with no egg due", "the next egg turns grey");
    if (!next) {
        // A flag and not a count: several stray keys before the next egg cost that one egg only.
        strayKeyOwed_ = true;
        return;
    }
    forfeit(*next);
}

// The egg stays in the list and keeps falling; as it can no longer be completed, reachLine counts
// it as a miss.
void GRhythm_ChordEggWaterfall::forfeit(ChordEgg& egg) {
    egg.forfeited = true;
    if (Image* image = egg.root ? egg.root->get<Image>() : nullptr) image->setColor(kForfeitedColour);
}

// Runs once per egg: onFrame calls it while endTime is 0, and the time stored here ends that state
// and starts the wait for recycling. The egg's node must exist.
void GRhythm_ChordEggWaterfall::reachLine(ChordEgg& egg) {
    egg.endTime = static_cast<float>(Time::now());
    egg.root->transform().setLocalScale(glm::vec3(1));
    judgedAnswerShown(egg.isComplete, "egg " + std::to_string(egg.id),
                      egg.isComplete ? "the egg lights up" : "the egg breaks and its keys light up");
    if (egg.isComplete) {
        // The same border of three notes as in spawnBeat, so biscuits and chord eggs each get
        // their own light. The tag is kept because recycle needs it to find the right pool.
        egg.effectTag = egg.m_pitchArr.size() < 3 ? "biscuitsLight" : "chordEggLight";
        setScore(++score);
    } else {
        egg.effectTag = "chordEggDeathAnim";
        // Only hidden, not recycled: the node still gives the effect its position and picture, and
        // holds the egg's place until the wait is over.
        egg.root->setActive(false);
    }
    ++totalScore;
    Node* effect = poolGet(egg.effectTag);
    if (effect && chordEggParent) {
        effect->setSiblingIndex(0);
        effect->transform().setLocalScale(glm::vec3(1));
        effect->setName(egg.typeTag + "_特效_" + std::to_string(egg.id));
        if (RectTransform* to = RectTransform::of(*effect))
            if (const RectTransform* from = RectTransform::of(*egg.root))
                to->setAnchoredPosition(from->anchoredPosition());
        // The breaking effect is shared by all kinds, so its images take on the picture of the egg
        // that was missed.
        if (!egg.isComplete)
            if (const Image* eggImage = egg.root->get<Image>())
                for (Image* image : effect->getAllInChildren<Image>(true)) image->setSprite(eggImage->sharedSprite());
        egg.effectObj = effect;
    }
    if (!egg.isComplete) keys.SetShowKey(egg.m_pitchArr, kAnswerColour);
}

// The egg must leave the list straight after this. Its root is still set, and a second call would
// pool the same node twice and hand it to two eggs.
void GRhythm_ChordEggWaterfall::recycle(ChordEgg& egg) {
    egg.endTime = -1;
    if (egg.effectObj) poolPut(egg.effectTag, *egg.effectObj);
    egg.effectObj = nullptr;
    if (egg.root) poolPut(egg.typeTag, *egg.root);
}

void GRhythm_ChordEggWaterfall::onFrame() {
    if (!isRuning) return;
    qvtUseTime = static_cast<float>(Time::sinceStart() - gameStartTime);
    // Three seconds past the score's length cover one second of fall and two of effect for eggs
    // still on their way.
    if (qvtUseTime > qvtTotalTime + 3) gameEnd();
    // At most one beat per frame; after a slow frame the late ones follow on the next frames.
    if (currBeatRenderIndex < playStartTimeArr.size() && playStartTimeArr[currBeatRenderIndex] < qvtUseTime)
        spawnBeat(beats[currBeatRenderIndex++]);
    const float now = static_cast<float>(Time::now());
    for (std::size_t i = 0; i < chordEggList.size();) {
        ChordEgg& egg = chordEggList[i];
        if (!egg.root) {
            chordEggList.erase(chordEggList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float h = yOf(*egg.root) - lineY;
        if (h > 0) {
            egg.endTime = 0;
            const float s = chordegg::eggScale(h, kBand, egg.root->transform().localScale().x);
            egg.root->transform().setLocalScale(glm::vec3(s));
        } else if (egg.endTime == 0) {
            reachLine(egg);
        } else if (now - egg.endTime > kRecycleAfter) {
            // Nodes go back to the pool before the erase, which ends the life of the egg referred
            // to here; the index stays put because the next egg moves into this place.
            recycle(egg);
            chordEggList.erase(chordEggList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A caught egg falls on past the line with its light following, while a missed one stays
        // there under its breaking effect. The height is the one from before this frame's move, so
        // an egg that crosses now is judged on the next frame.
        const bool moves = h > 0 || egg.isComplete;
        if (moves)
            if (RectTransform* r = RectTransform::of(*egg.root)) {
                r->setY(r->y() - speed * Time::delta());
                if (RectTransform* fx = rectOf(egg.effectObj.get())) fx->setAnchoredPosition(r->anchoredPosition());
            }
        ++i;
    }
}

void GRhythm_ChordEggWaterfall::gameEnd() {
    isRuning = false;
    AudioManager::Instance()->StopMp3();
    if (scorePanel) scorePanel->setActive(false);
    nlohmann::ordered_json json;
    json["score"] = score;
    json["totalScore"] = totalScore;
    json["useTime"] = qvtUseTime;
    // Only eggs that reached the line are in the total. With none the share is 0 and the run is
    // not passed, which also avoids dividing by zero.
    const float share = totalScore > 0 ? static_cast<float>(score) / static_cast<float>(totalScore) : 0.0f;
    if (totalScore > 0 && share >= chordegg::kPassShare)
        OnResultCallback(0, score * 10, 0, score, totalScore, 0, json.dump(), "", showIntegralTime, integral);
    else
        // Status 1 is this game's "not passed", not a clock run out: the card says how many eggs were played.
        OnResultCallback(
            1, score * 10, 0, score, totalScore, 10, json.dump(), "", showIntegralTime,
            static_cast<int>(integral * 0.4),
            GameVerdict::of(false, score, totalScore, score * 10,
                            "弹对了" + std::to_string(score) + "个和弦蛋，共" + std::to_string(totalScore) + "个"));
}

// Stopping the frames freezes the eggs where they are. Progress is not kept for resuming:
// BranchPlay counts down and starts the score anew.
void GRhythm_ChordEggWaterfall::BranchPause() {
    log("分支...和弦蛋瀑布流..........暂停");
    isRuning = false;
    // The music stops with the eggs.
    AudioManager::Instance()->StopMp3();
    if (countDown) countDown->Reset();
}

// Leaves without reporting a result.
void GRhythm_ChordEggWaterfall::BranchBack() {
    log("分支...和弦蛋瀑布流.........返回");
    isRuning = false;
    AudioManager::Instance()->StopMp3();
    quit();
    if (countDown) countDown->Reset();
}

// Drops just the flag; the old beats stay until loadScore replaces them at the next play.
void GRhythm_ChordEggWaterfall::quit() { isLoadQVT = false; }

} // namespace pellomar
