// The result screen of melody creation: the melody engraved on two treble staves, its playback over the
// accompaniment, and the picture kept in the album and shared.
#include "bridge/host/native_bridge_helper.h"
#include "bridge/share/share_works_to_wechat.h"
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "core/timing/time_util.h"
#include "engines/audio/audio_process.h"
#include "games/piano/melody/music_creation_game.h"
#include "games/piano/melody/music_creation_rules.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/tools/ui_manager.h"
#include "utils/log/log.h"

#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace pellomar {

namespace {
constexpr const char* kTag = "PianoGameMusicCreationOver";
const Color kInk{0, 0, 0, 1};
// Distance from the panel's top edge down to the top line of the first staff; CreateLine hangs the
// second staff from the same value.
constexpr float kStaffTop = 150;
// Each entry of the melody takes one column, the first 210 units in from the staff's left end,
// which leaves room for the clef at 50 and the time signature at 150.
constexpr float kColumn = 60, kFirstColumn = 210;
// Once this many bar lines are drawn, the entries that follow go to the second staff. The limit of
// 3 in CreatePitchNode's closing bar is this number plus one, so the two must change together.
constexpr int kBarsOnFirstStaff = 2;
/// A ledger line's length on the staff: a head's width and a little on either side.
constexpr float kLedgerWidth = 44;
// The line thickness is also half of the size by which endStaffAtLastBar recognises a staff line,
// so CreateLine has to draw its lines with this same constant.
constexpr float kStaffLineThickness = 2, kBarLineThickness = 5;
/// Where a note picture is pinned: half a line space over its head, which stands at the foot of every picture,
/// the stem rising from it, so that a note turned about that point has its stem down and its head in place.
constexpr glm::vec2 kNotePivot{0.5f, 0.34f};
/// The quarter note's picture is drawn at 2.2 times the others' size, and shown at this scale.
constexpr float kQuarterScale = 0.45f;

// Until UIManager holds a positive size, a 1334 by 750 screen is assumed, so nothing derived from
// these is computed from zero.
float screenHeight() { return UIManager::Instance().screenY > 0 ? UIManager::Instance().screenY : 750; }
float screenWidth() { return UIManager::Instance().screenX > 0 ? UIManager::Instance().screenX : 1334; }

// Centres the anchors, so x and y count from the middle of the parent. The scale goes back to 1,
// therefore a caller that wants another scale sets it after this call; rotation is left alone,
// which keeps a bar line upright.
Node& place(Node& n, Node& parent, float x, float y) {
    n.setParent(&parent, false);
    n.transform().setLocalScale({1, 1, 1});
    if (RectTransform* r = RectTransform::of(n)) {
        r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->setAnchoredPosition({x, y});
    }
    return n;
}

// The sprite goes in before setNativeSize, which takes its size from it, and the scale comes after
// place, which would reset it to 1.
Node& glyph(Node& parent, const std::string& name, const std::shared_ptr<Sprite>& sprite, float x, float y, float scale) {
    Node& n = parent.addChild(name);
    n.add<RectTransform>();
    Image& image = n.add<Image>();
    image.setSprite(sprite);
    image.setNativeSize();
    image.setColor(kInk);
    image.raycastTarget = false;
    place(n, parent, x, y);
    n.transform().setLocalScale({scale, scale, 1});
    return n;
}
/// Ends a staff's lines at the bar line drawn furthest right on its note layer (the closing double bar on the last
/// staff), as an engraved staff ends at its last bar.
void endStaffAtLastBar(Node& staff, Node& notes, float lineWidth) {
    float last = 0;
    // A bar left of the middle has a negative x, so the first one found must be taken as it is: a
    // bar at -42 compared with the starting 0 would wrongly give 0.
    bool found = false;
    for (const auto& c : notes.children())
        if (const RectTransform* r = RectTransform::of(*c); r && c->name().starts_with("cutLine")) {
            last = found ? std::max(last, r->anchoredPosition().x) : r->anchoredPosition().x;
            found = true;
        }
    // A staff with no bar line keeps its full width.
    if (!found) return;
    // With a line width of 984 and the last bar at 258, the staff runs from -492 to 260.5: each
    // line becomes 752.5 long, centred at -115.75.
    const float left = -lineWidth / 2, right = last + kBarLineThickness / 2;
    // Staff lines are told from the clef and digits by their exact size, so lineWidth must be the
    // same W - 150 that CreateLine used. Lines already shortened no longer match.
    for (const auto& c : staff.children())
        if (RectTransform* r = RectTransform::of(*c); r && r->sizeDelta() == glm::vec2{lineWidth, kStaffLineThickness}) {
            r->setSizeDelta({right - left, kStaffLineThickness});
            r->setAnchoredPosition({(left + right) / 2, r->anchoredPosition().y});
        }
}
} // namespace

void PianoGameMusicCreationOver::describe(Type<PianoGameMusicCreationOver>& type) {
    // The registered names are strings apart from the C++ members: renaming a member does not
    // rename its field, and the spelling "playButon" is part of that name.
    type.field("musicScorePanel", &PianoGameMusicCreationOver::musicScorePanel)
        .field("onceAgainButton", &PianoGameMusicCreationOver::onceAgainButton)
        .field("shareButton", &PianoGameMusicCreationOver::shareButton)
        .field("nextButton", &PianoGameMusicCreationOver::nextButton)
        .field("playButon", &PianoGameMusicCreationOver::playButon)
        .field("saveButton", &PianoGameMusicCreationOver::saveButton)
        .field("musicName", &PianoGameMusicCreationOver::musicName)
        .field("playSprite", &PianoGameMusicCreationOver::playSprite)
        .method("InitMusicScorePanel", &PianoGameMusicCreationOver::InitMusicScorePanel);
}

// Connects the screen to the game on the same node. Drawing starts through OnGameOverCall and not
// from here; a button that the template leaves out is simply not wired.
void PianoGameMusicCreationOver::onCreated() {
    pianoGame = Ref<PianoGameMusicCreation>(node().get<PianoGameMusicCreation>());
    auto wire = [](const Ref<Node>& n, Callback<void()> action) {
        if (Node* b = n.get())
            if (Button* button = b->get<Button>()) button->onClick.add(std::move(action));
    };
    wire(onceAgainButton, bind(this, [this] { BackOrOnceAgain(false); }));
    wire(nextButton, bind(this, [this] { BackOrOnceAgain(true); }));
    wire(playButon, bind(this, &PianoGameMusicCreationOver::onPlay));
    wire(shareButton, bind(this, &PianoGameMusicCreationOver::onShare));
    if (PianoGameMusicCreation* game = pianoGame.get())
        game->OnGameOverCall = bind(this, &PianoGameMusicCreationOver::GameOver);
    // Picture 1 stands for stopped and picture 0 for playing, as onPlay uses them.
    showPlaySprite(1);
    if (Node* save = saveButton.get()) save->setActive(false);
    // The share service is a singleton and keeps this callback beyond the call, so the lambda
    // holds a Ref and tests it before use instead of capturing a bare pointer.
    ShareWorksToWeChat::Instance().upLoadImageCall = [self = Ref<PianoGameMusicCreationOver>(this)](
                                                         const std::string& url, const std::string& path) {
        if (self) self->UpLoadImage(url, path);
    };
}

void PianoGameMusicCreationOver::onEnabled() { ShareWorksToWeChat::Instance().register_(); }
void PianoGameMusicCreationOver::onDisabled() { ShareWorksToWeChat::Instance().unRegister(); }

// Callers pass 0 or 1. If the template has too few pictures, the button keeps the one it shows.
void PianoGameMusicCreationOver::showPlaySprite(int index) {
    if (Node* b = playButon.get())
        if (Image* image = b->get<Image>(); image && index < static_cast<int>(playSprite.size()))
            image->setSprite(playSprite[static_cast<std::size_t>(index)]);
}

// ---- Drawing the melody.

void PianoGameMusicCreationOver::GameOver(std::string) {
    // CreateLine appends to both lists, so they are emptied first; otherwise a second melody would
    // be placed by the lines of the first.
    lineY.clear();
    lineY1.clear();
    // Sizes the panel before CreateLine and CreatePitchNode read its width and height.
    InitMusicScorePanel();
    const std::string who = UserHelper::Instance().getUserName();
    if (Text* t = musicName.get()) t->setText((who.empty() ? "" : who) + "小朋友的创作");
    height = MusicCreationRules::lineSpacing(screenHeight());
    Log::i(kTag, "屏幕分辨率为：" + std::to_string(static_cast<int>(screenWidth())) + "   " +
                     std::to_string(static_cast<int>(screenHeight())) + "    " + std::to_string(height), false);
    PianoGameMusicCreation* game = pianoGame.get();
    if (!game) return;
    // Hands the played pitches to the entries in order. Rests and entries without a picture use
    // none up: for a note, a rest, a pictureless bar line and a note, with pitches 60 and 64, the
    // entries end as 60, -1, -2, 64. When the pitches run out, the remaining entries keep their
    // value.
    std::size_t next = 0;
    for (auto& entry : game->pitchSpriteList)
        if (entry.beatNoteSprite && entry.pitch != -1 && next < game->allPitchList.size())
            entry.pitch = game->allPitchList[next++];
    // The order matters: CreateLine makes the staves and records their line heights,
    // CreatePitchNode places notes by those heights, and CreateBeatLine joins the notes that were
    // placed.
    CreateLine(kStaffTop, height);
    CreatePitchNode();
    CreateBeatLine();
    // SaveTexture reuses a picture whose path is set, so these are reset to have the new melody
    // captured, saved and uploaded afresh.
    saveOk = false;
    picturePath.clear();
    pictureUrl.clear();
}

void PianoGameMusicCreationOver::InitMusicScorePanel() {
    // The last offset follows the screen height: 168.75 on a screen 750 high.
    if (musicScorePanel) UIManager::Instance().SetUIOffset(musicScorePanel, {-100, -146}, {100, 0.225f * screenHeight()});
}

void PianoGameMusicCreationOver::CreateLine(float top, float h) {
    Node* panel = musicScorePanel.get();
    if (!panel) return;
    const glm::vec2 size = RectTransform::of(*panel) ? RectTransform::of(*panel)->size() : glm::vec2{1134, 450};
    const float W = size.x, P = size.y;
    UIManager& ui = UIManager::Instance();
    // Builds one staff whose top line is at y. The node's centre lies two spaces lower, and the
    // five lines are its children, top first: for h = 20 their heights are 40, 20, 0, -20, -40.
    // These are relative to the staff, so both staves yield the same numbers.
    auto staff = [&](const char* name, float y, std::vector<float>& lines) -> Node* {
        Ref<Node> made = ui.CreatLine({W - 150, 4 * h}, Color{1, 1, 1, 1});
        Node* s = made.get();
        if (!s) return nullptr;
        s->setName(name);
        place(*s, *panel, 0, y - 2 * h);
        for (int i = 0; i < 5; ++i) {
            Ref<Node> line = ui.CreatLine({W - 150, kStaffLineThickness}, kInk);
            if (!line) continue;
            place(*line, *s, 0, (2 - i) * h);
            lines.push_back((2 - i) * h);
        }
        return s;
    };
    lineNode = Ref<Node>(staff("LineNode1", P / 2 - top, lineY));
    // A staff is four spaces high, so starting eight spaces lower leaves a gap of four between the
    // two.
    lineNode1 = Ref<Node>(staff("LineNode2", P / 2 - top - 8 * h, lineY1));
    MNSpriteSet& glyphs = MNSpriteSet::Instance();
    PianoGameMusicCreation* game = pianoGame.get();
    // Symbol 0 is the clef, and 2 to 6 are the digits 2, 3, 4, 6 and 8, so symbol 5 is the digit
    // 6. An index with no picture in either source gives null.
    auto symbol = [&](int i) -> std::shared_ptr<Sprite> {
        if (game && i >= 0 && i < static_cast<int>(game->musicNodeSprites.size()) && game->musicNodeSprites[static_cast<std::size_t>(i)])
            return game->musicNodeSprites[static_cast<std::size_t>(i)];
        // The music font's own glyphs where the template names none.
        static const char* digits[] = {"", "", "2", "3", "4", "6", "8"};
        if (i == 0) return glyphs.highG2;
        if (i >= 2 && i <= 6) {
            auto it = glyphs.tempoSpriteMap.find(digits[i]);
            return it == glyphs.tempoSpriteMap.end() ? nullptr : it->second;
        }
        return nullptr;
    };
    // The staff's left end, measured from its centre: -492 for a panel 1134 wide, which puts the
    // clef at -442 and the digits at -342.
    const float x0 = -(W - 150) / 2;
    const float clefScale = screenHeight() / 1000 * (h / MNSpriteSet::kSpacePixels) * 1.6f;
    for (Node* s : {lineNode.get(), lineNode1.get()})
        if (s) glyph(*s, "highG2", symbol(0), x0 + 50, 0, clefScale);
    // Only the first staff carries the time signature. A negative symbol from the rules means that
    // digit is not drawn; the others sit on the second and fourth lines, the middles of the
    // staff's upper and lower halves.
    if (Node* first = lineNode.get(); first && game) {
        const float digitScale = screenHeight() / 1200 * (h / MNSpriteSet::kSpacePixels) * 1.6f;
        const int up = MusicCreationRules::upperDigitSymbol(game->beatNum1);
        const int low = MusicCreationRules::lowerDigitSymbol(game->beatNum2);
        if (up >= 0 && lineY.size() > 3) glyph(*first, "beatNum1", symbol(up), x0 + 150, lineY[1], digitScale);
        if (low >= 0 && lineY.size() > 3) glyph(*first, "beatNum1", symbol(low), x0 + 150, lineY[3], digitScale);
    }
}

// Draws one entry and returns its node, or null when nothing is drawn. The node's name is data for
// later steps: "cutLine" for a bar line, "0" for a blank, "-1" for a rest, otherwise the MIDI
// pitch, which CreateBeatLine and SetPosition read back.
Node* PianoGameMusicCreationOver::CreateOneNode(Node& layer, const PianoGameMusicCreation::PitchSprite& entry, float x,
                                                const float (&L)[5]) {
    const float sz = 0.05f * screenHeight();
    UIManager& ui = UIManager::Instance();
    if (entry.pitch == -2) {
        Ref<Node> bar = ui.CreatLine({4 * height, kBarLineThickness}, kInk, 90);
        if (!bar) return nullptr;
        bar->setName("cutLine");
        place(*bar, layer, x, 0);
        // This count is what moves the next entries to the second staff. The bar line itself still
        // belongs to the staff chosen before it was counted.
        ++cutLineNum;
        return bar.get();
    }
    if (entry.pitch == 0 || !entry.beatNoteSprite) {
        // A fully transparent box, so a slot without a note still has a node in its column.
        Ref<Node> blank = ui.CreatLine({24, 59}, Color{1, 1, 0.5f, 0});
        if (!blank) return nullptr;
        blank->setName("0");
        place(*blank, layer, x, 0);
        return blank.get();
    }
    Ref<Node> made = ui.CreatLine({sz, sz}, kInk);
    Node* note = made.get();
    if (!note) return nullptr;
    if (Image* image = note->get<Image>()) {
        image->setSprite(entry.beatNoteSprite);
        image->setNativeSize();
    }
    RectTransform* r = RectTransform::of(*note);
    const float scale = entry.noteType == 0 ? kQuarterScale : 1;
    if (r) r->setPivot(kNotePivot);
    if (entry.pitch == -1) {
        note->setName("-1");
        // A rest has no head to line up, so it is pinned by its middle and centred on the staff's
        // middle line.
        if (r) r->setPivot({0.5f, 0.5f});
        place(*note, layer, x, 0);
        note->transform().setLocalScale({scale, scale, 1});
        return note;
    }
    const MusicCreationRules::StaffPlace at = MusicCreationRules::staffPlace(entry.pitch, L, height);
    // The node already exists at this point, so it is destroyed rather than left without a place
    // on a staff.
    if (!at.drawn) {
        ::pellomar::destroy(*note);
        return nullptr;
    }
    note->setName(std::to_string(entry.pitch));
    place(*note, layer, x, at.y);
    // Has to follow place, which sets the scale to 1.
    note->transform().setLocalScale({scale, scale, 1});
    if (at.turned) note->transform().setLocalEulerAngles({0, 0, 180});
    if (at.ledger) {
        // The ledger is a child of the note and is scaled by both the note and itself, so its size
        // is divided by both. For a quarter note 44 / 0.45 / 1.3 is about 75.2, which shows as 44
        // again.
        const float ledgerScale = entry.noteType == 0 ? 1.3f : 1;
        // As wide as a head and a little more, and as thick as the staff's lines, whatever size the note's picture
        // is drawn at.
        const float w = kLedgerWidth / scale / ledgerScale;
        Ref<Node> ledger = ui.CreatLine({w, kStaffLineThickness / scale / ledgerScale}, kInk);
        if (ledger) {
            // Through the head, which sits half a line space below the note's pivot: the ledger line is the head's.
            const float pivotY = r ? (r->pivot().y - 0.5f) * r->size().y : 0;
            // Children are placed from the middle of the note's picture, while the head is
            // measured from the pivot. For a picture 100 high the pivot is 16 below the middle;
            // half a line space, divided by the note's scale, then leads down to the head.
            place(*ledger, *note, 0, pivotY - height / 2 / scale);
            ledger->transform().setLocalScale({ledgerScale, ledgerScale, 1});
        }
    }
    return note;
}

void PianoGameMusicCreationOver::CreatePitchNode() {
    PianoGameMusicCreation* game = pianoGame.get();
    Node* panel = musicScorePanel.get();
    if (!game || !panel || !lineNode || !lineNode1) return;
    const glm::vec2 size = RectTransform::of(*panel) ? RectTransform::of(*panel)->size() : glm::vec2{1134, 450};
    const float W = size.x;
    // Each note layer copies its staff's size and position, so a line height recorded for the
    // staff is valid on the layer unchanged.
    auto layerFor = [&](const char* name, Node& staff) -> Node* {
        Node& layer = panel->addChild(name);
        auto& r = layer.add<RectTransform>();
        r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        if (RectTransform* s = RectTransform::of(staff)) {
            r.setSizeDelta(s->size());
            r.setAnchoredPosition(s->anchoredPosition());
        }
        return &layer;
    };
    pitchNode = Ref<Node>(layerFor("PitchNode", *lineNode));
    pitchNode1 = Ref<Node>(layerFor("PitchNode1", *lineNode1));
    float first[5] = {}, second[5] = {};
    for (int i = 0; i < 5 && i < static_cast<int>(lineY.size()); ++i) first[i] = lineY[static_cast<std::size_t>(i)];
    for (int i = 0; i < 5 && i < static_cast<int>(lineY1.size()); ++i) second[i] = lineY1[static_cast<std::size_t>(i)];
    // Must be zero before the loop, which picks the staff from it as CreateOneNode counts the bar
    // lines.
    cutLineNum = 0;
    int columns[2] = {0, 0};
    Node* last = nullptr;
    for (const auto& entry : game->pitchSpriteList) {
        const int staff = cutLineNum < kBarsOnFirstStaff ? 0 : 1;
        Node* layer = staff == 0 ? pitchNode.get() : pitchNode1.get();
        // Columns are counted separately for each staff. With W = 1134 the first entry stands at
        // 210 - 492 = -282 and the next at -222. An entry that draws nothing still uses its
        // column.
        const float x = kColumn * static_cast<float>(columns[staff]++) + kFirstColumn - (W - 150) / 2;
        Node* drawn = CreateOneNode(*layer, entry, x, staff == 0 ? first : second);
        if (!drawn) continue;
        last = drawn;
        beatNodeList.emplace_back(drawn);
        if (drawn->name() != "cutLine") beatNodeListNoLine.emplace_back(drawn);
    }
    // A melody that ends in a bar line gets a second one 10 units to the right. With two bar lines
    // the last is still on the first staff; with three or more it is on the second. The copy is
    // not counted in cutLineNum.
    if (last && last->name() == "cutLine") {
        Node* layer = cutLineNum < 3 ? pitchNode.get() : pitchNode1.get();
        Node& closing = clone(*last, layer);
        const glm::vec2 at = RectTransform::of(*last) ? RectTransform::of(*last)->anchoredPosition() : glm::vec2{0};
        place(closing, *layer, at.x + 10, 0);
        closing.transform().setLocalEulerAngles({0, 0, 90});
        beatNodeList.emplace_back(&closing);
    }
    // A melody that fits the first staff shows no second one: an empty staff with its own clef would only crowd the
    // first one's and run past the sheet.
    const bool secondUsed = columns[1] > 0;
    if (Node* s = lineNode1.get()) s->setActive(secondUsed);
    if (Node* s = pitchNode1.get()) s->setActive(secondUsed);
    // Runs after the closing bar is placed, so the staff reaches the outer of the two bars.
    if (lineNode && pitchNode) endStaffAtLastBar(*lineNode, *pitchNode, W - 150);
    if (secondUsed && lineNode1 && pitchNode1) endStaffAtLastBar(*lineNode1, *pitchNode1, W - 150);
}

// Turns a note stem down and moves it to the height the rules give for a turned note, keeping its
// x. The first staff's line heights serve for notes on either staff, since they are the same
// relative to each staff.
void PianoGameMusicCreationOver::SetPosition(Node& note) {
    float L[5] = {};
    for (int i = 0; i < 5 && i < static_cast<int>(lineY.size()); ++i) L[i] = lineY[static_cast<std::size_t>(i)];
    const int pitch = std::atoi(note.name().c_str());
    const MusicCreationRules::StaffPlace at = MusicCreationRules::turnedPlace(pitch, L, height);
    if (!at.drawn) return;
    note.transform().setLocalEulerAngles({0, 0, 180});
    if (RectTransform* r = RectTransform::of(note)) r->setAnchoredPosition({r->anchoredPosition().x, at.y});
}

// Joins eighth notes in pairs. Rests and blanks are dropped from the notes, and i and n advance
// together, so allNoteType needs one value per sounded note. For types 4, 8, 8, 4 the beam joins
// the second and third notes.
void PianoGameMusicCreationOver::CreateBeatLine() {
    PianoGameMusicCreation* game = pianoGame.get();
    if (!game) return;
    std::vector<Node*> notes;
    for (const Ref<Node>& n : beatNodeListNoLine)
        if (n && n->name() != "0" && n->name() != "-1") notes.push_back(n.get());
    std::size_t n = 0;
    UIManager& ui = UIManager::Instance();
    for (std::size_t i = 0; i < game->allNoteType.size() && n < notes.size(); ++i) {
        if (game->allNoteType[i] != 8) {
            ++n;
            continue;
        }
        // An eighth note with no partner left gets no beam, and the walk ends there.
        if (i + 1 >= game->allNoteType.size() || n + 1 >= notes.size()) break;
        Node* a = notes[n];
        Node* b = notes[n + 1];
        eaghtNote = {Ref<Node>(a), Ref<Node>(b)};
        // Pitches 71 and 72 are B4 and C5, the top of the keyboard. If either note of a pair is
        // one of them, the other is turned as well, so both stems point down and one beam can meet
        // them.
        auto high = [](Node* x) { return x->name() == "71" || x->name() == "72"; };
        if (high(a)) SetPosition(*b);
        else if (high(b)) SetPosition(*a);
        RectTransform* ra = RectTransform::of(*a);
        RectTransform* rb = RectTransform::of(*b);
        if (ra && rb && a->parent()) {
            // Read after SetPosition, which may have just moved one of the notes.
            const glm::vec2 p1 = ra->anchoredPosition(), p2 = rb->anchoredPosition();
            const float w = ra->size().x, t = ra->size().y, p = ra->pivot().y;
            // The slope in degrees; for notes 60 apart with a rise of 10 it is about 9.5. Equal x
            // values would divide by zero, so they give 0.
            const float angle = p2.x != p1.x ? std::atan((p2.y - p1.y) / (p2.x - p1.x)) * 180 / glm::pi<float>() : 0;
            // Engraved beams are half a line space thick: a thinner one reads as a stray stroke over the stems.
            Ref<Node> beam = ui.CreatLine({glm::length(p2 - p1), height / 2}, kInk, angle);
            if (beam) {
                const bool down = high(a) || high(b);
                // The beam's centre is the midpoint of the two pivots moved a third of a note's
                // width towards the stems: right when they point up, left when down. It then moves
                // by the stem's reach, (1 - p) * t: for a pivot of 0.34 and a picture 60 high,
                // 39.6 up or down.
                const float x = down ? (p1.x + p2.x - w / 1.5f) / 2 : (p1.x + p2.x + w / 1.5f) / 2;
                const float y = down ? (p1.y + p2.y) / 2 - (1 - p) * t : (p1.y + p2.y) / 2 + (1 - p) * t;
                place(*beam, *a->parent(), x, y);
                beatNodeList.push_back(beam);
            }
        }
        // Steps past both notes of the pair; ++i here and the loop's own step do the same for
        // their types.
        n += 2;
        ++i;
    }
}

// ---- Playback.

void PianoGameMusicCreationOver::onPlay() {
    PianoGameMusicCreation* game = pianoGame.get();
    if (!game) return;
    // One button both starts and stops, and this flag decides which.
    isPlayMidi = !isPlayMidi;
    if (isPlayMidi) {
        showPlaySprite(0);
        if (!game->localMusicPath.empty())
            AudioProcess::addAudioTrackFileName(game->localMusicPath, game->audioTime, PlayEndCallbackDelegate{});
        AudioProcess::playAllTracks();
        // The routine runs on the game object, so it also has to be stopped through the game, as
        // below and in BackOrOnceAgain.
        playRoutine = game->startRoutine(game->GameOverPlayMidiBox(game->allPitchList, game->allDelayTime));
        return;
    }
    showPlaySprite(1);
    // The routine stops first so that it cannot sound another note, and stopNote then ends the one
    // it was cut off in. Clearing the tracks keeps the next start from adding the accompaniment to
    // an old one.
    if (playRoutine.valid()) game->stopRoutine(playRoutine);
    AudioProcess::stopAllTracks();
    AudioProcess::clearAllTracks();
    game->stopNote(game->curPlayPitch);
}

// ---- Saving and sharing.

void PianoGameMusicCreationOver::onShare() {
    // Once the picture is both in the album and uploaded, a tap only shows the message. If either
    // is missing, SaveTexture runs again for what is left.
    if (saveOk && !pictureUrl.empty()) {
        PanelManager::Instance().ShowToast(1, "已保存到相册");
        return;
    }
    if (saving) return;
    startRoutine(SaveTexture());
}

Routine PianoGameMusicCreationOver::SaveTexture() {
    saving = true;
    // The play button is hidden and the frame allowed to end before the capture, so that it does
    // not appear in the picture.
    if (Node* play = playButon.get()) play->setActive(false);
    co_await wait::endOfFrame();
    Node* panel = musicScorePanel.get();
    RectTransform* rect = panel ? RectTransform::of(*panel) : nullptr;
    // The panel is captured once per melody; later taps reuse the file. The path is kept only if
    // the PNG was written, so a failed write is tried again on the next tap.
    if (picturePath.empty() && rect) {
        if (auto picture = UIManager::capturePanel(*rect)) {
            const std::string name = std::to_string(TimeUtil::getTimeStamp()) + ".png";
            const std::string folder = folders().writable + "/" + UserHelper::Instance().UID();
            std::error_code ec;
            // The error code form reports a failure without throwing, so the routine still gets to
            // its end, where the button returns and saving is cleared.
            std::filesystem::create_directories(folder, ec);
            const std::string path = folder + "/" + name;
            if (picture->savePng(path)) picturePath = path;
            Log::i(kTag, path, false);
        }
    }
    if (!picturePath.empty()) {
        const std::string name = std::filesystem::path(picturePath).filename().string();
        if (!saveOk)
            NativeBridgeHelper::SavePNGToPhotoAlbum(picturePath, name, [self = Ref<PianoGameMusicCreationOver>(this)](
                                                                           const std::string& answer) {
                // Only the host's "1" means the picture is in the album.
                if (!self || answer != "1") return;
                self->saveOk = true;
                PanelManager::Instance().ShowToast(1, "已保存到相册");
            });
        // Asked again on every tap until the picture is up: a failed upload is tried once more.
        if (pictureUrl.empty()) ShareWorksToWeChat::Instance().GetUpLoadImageToken(name, picturePath);
    }
    if (Node* play = playButon.get()) play->setActive(true);
    // Cleared as soon as the requests are handed over, not when they are answered; saveOk and
    // pictureUrl record the answers.
    saving = false;
}

// Reached through upLoadImageCall with the uploaded picture's address. Keeping that address stops
// further upload requests for this melody, and the share then opens with the title shown on the
// screen.
void PianoGameMusicCreationOver::UpLoadImage(const std::string& imageUrl, const std::string& path) {
    Log::i(kTag, imageUrl, false);
    pictureUrl = imageUrl;
    ShareWorksToWeChat& share = ShareWorksToWeChat::Instance();
    share.upLoadOk = false;
    share.setURLData("旋律创作", "");
    const std::string title = musicName ? musicName->text() : "";
    share.OnShareBtnClick(path, "piano_gqxl_share", title, "");
}

// ---- Leaving.

void PianoGameMusicCreationOver::BackOrOnceAgain(bool next) {
    PianoGameMusicCreation* game = pianoGame.get();
    isPlayMidi = false;
    ShareWorksToWeChat::Instance().upLoadOk = false;
    cutLineNum = 0;
    if (game) {
        game->isGameOver = false;
        game->isNextGame = false;
        // A finished piece goes to the host's card: no new melody starts under it.
        if (next) game->clearBars();
        else game->ResetGame();
    }
    // Notes, bar lines and beams hang under these four nodes and go with them, so the lists that
    // refer to them are emptied below.
    for (Ref<Node>* n : {&lineNode, &lineNode1, &pitchNode, &pitchNode1})
        if (Node* node = n->get()) ::pellomar::destroy(*node);
    if (playRoutine.valid() && game) game->stopRoutine(playRoutine);
    beatNodeList.clear();
    beatNodeListNoLine.clear();
    showPlaySprite(1);
    if (game) game->stopNote(game->curPlayPitch);
    AudioProcess::stopAllTracks();
    AudioProcess::clearAllTracks();
    saveOk = false;
    picturePath.clear();
    pictureUrl.clear();
    if (game)
        if (Node* panel = game->gameOverPanel.get()) panel->setActive(false);
    // Comes last, when sound, drawings and panel have been put away. Starting again skips it,
    // since ResetGame has already been called.
    if (next && game) game->backView();
}

} // namespace pellomar
