/*
 * Runs a matching game in levels: tiles are dragged from slots onto the cells of a board until
 * each pair is placed, then the next board comes. setData parses the levels, InitGame makes all
 * the boards, and the LoadSource routine fills them pair by pair before the clock may run.
 * onMatched and onMissed take the outcome of each drop; a full board of four leads straight to the
 * next, a larger one first to a review that nextLevel closes. gamePre keeps the boards in level
 * order, while Games is the queue of those still to play. serial_ rises with each reset, and loads
 * begun before it compare their number and drop out.
 */
#include "games/ninegrid/nine_game_controller.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/helpers/clock_text.h"
#include "game_kit/media/material_media.h"
#include "game_kit/media/spoken_words.h"
#include "games/ninegrid/nine_game_pieces.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/random.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/silhouette.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

namespace {

constexpr const char* kTag = "NineGameController";
constexpr int kGameType = 7;
constexpr int kInfoToast = 1;
constexpr float kFirstWait = 0.2f;
constexpr float kPictureWait = 0.1f;
constexpr float kFilledWait = 1;
// The last tile of a board lands before the board gives way.
constexpr float kBoardLinger = 0.6f;
const glm::vec2 kDesignScreen{1334, 750};
// Inside a cell: its text and picture keep this margin; a speaker is at most this wide.
constexpr float kCellMargin = 16;
// A length on the screen, like kCellMargin. layoutBoard divides both by the board scale, so 120
// becomes 240 board units at a scale of 0.5.
constexpr float kSpeaker = 120;
// A cell of spoken words: the words in its upper part, the speaker that says them below.
constexpr float kWordSpeaker = 88, kSpokenGap = 4;
// An instrument's speaker shows its tile's shadow, in ink, over this share of the cell, and a small speaker badge
// at its corner.
// Its light parts stay lighter, so that a keyboard's shadow keeps its keys.
const Color kShadow = Color::rgb(0x3B3355, 0.7f);
constexpr float kShadowDetail = 0.6f;
constexpr float kShadowShare = 0.62f, kBadgeShare = 0.42f;
// The share of a tile at its foot (and round its corners) that is only the tile's shadow.
constexpr float kTileFoot = 0.08f;
const glm::vec2 kBanner{360, 75};
constexpr float kBarY = -24;
constexpr float kUprightBarY = -150;

/// The scale boards are drawn at: their templates are drawn at twice (or 5/3 of) their size on screen.
float boardScale() { return Screen::width() == 1334 && Screen::height() == 1000 ? 0.6f : 0.5f; }

// The anchors are brought together in the parent's centre first. Only then is the size delta the
// size itself, and the position an offset from that centre.
void place(Node& node, glm::vec2 at, glm::vec2 size) {
    RectTransform* rect = RectTransform::of(node);
    if (!rect) return;
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(at);
}

/// The picture a tile shows: its "picture" child on a tile card, else the tile's own image.
Image* pictureOf(Node& piece) {
    if (Node* picture = piece.find("picture"))
        if (auto* image = picture->get<Image>()) return image;
    return piece.get<Image>();
}

// Null while the cell holds no tile. A matched tile is a direct child of its cell, which is how
// showReview collects the pictures.
NineGameDragLamp* pieceIn(const Node& node) {
    for (auto& child : node.children())
        if (auto* lamp = child->get<NineGameDragLamp>()) return lamp;
    return nullptr;
}

} // namespace

void NineGameController::describe(Type<NineGameController>& type) {
    type.field("bgImg", &NineGameController::bgImg)
        .field("spriteRenderer", &NineGameController::spriteRenderer)
        .field("scoreImg", &NineGameController::scoreImg)
        .field("TimeText", &NineGameController::TimeText)
        .field("CastomText", &NineGameController::CastomText)
        .field("nextButton", &NineGameController::nextButton)
        .field("game1", &NineGameController::game1)
        .field("game2", &NineGameController::game2)
        .field("game3", &NineGameController::game3)
        .field("rightClip", &NineGameController::rightClip)
        .field("wrongClip", &NineGameController::wrongClip)
        .field("doneClip", &NineGameController::doneClip)
        .method("nextLevel", &NineGameController::nextLevel);
}

NineGameController* NineGameController::Create() {
    return LittleGameAssets::instantiateGame<NineGameController>(kGameType);
}

std::string NineGameController::URLtoLessonPath(const std::string& url, bool isMp4) {
    return MaterialMedia::lessonPath(url, isMp4);
}

void NineGameController::onCreated() {
    LittleGameBase::onCreated();
    instance = Ref<NineGameController>(this);
    isPause = true;
    if (nextButton) nextButton->setActive(false);
    showScore();
}

void NineGameController::onDestroyed() {
    // A newer game may have taken instance since; clearing it without the test would take it from
    // that one.
    if (instance.get() == this) instance = Ref<NineGameController>();
    LittleGameBase::onDestroyed();
}

// ---- Intake.

void NineGameController::InitData(const JsonNode& data) {
    // The reset comes before the checks, so that refused data also clear the boards of an earlier
    // game.
    reset();
    if (!data.exists()) return refuse("数据为空。。", "no game data");
    if (!data.isObject()) return refuse("数据异常。。", "the game data is not readable");
    setData(data);
}

// The order matters: parseData fills the counts that InitGame chooses templates by and the orders
// that LoadSource places tiles by.
void NineGameController::setData(const JsonNode& data) {
    reset();
    parseData(data);
    if (gameData.levels() == 0) {
        // Tells missing data from data that held entries but no playable level, so the toast fits
        // the case.
        const bool none = !data["game_data"].isArray() || data["game_data"].size() == 0;
        return refuse(none ? "数据为空。。" : "数据异常。。", "no level to play");
    }
    InitGame();
    // The routine gets the serial of this very data. A later reset raises serial_, and the
    // routine's next comparison ends it.
    startRoutine(LoadSource(serial_));
}

void NineGameController::parseData(const JsonNode& data) {
    NineGameRead read = parseNineGameData(data);
    for (const std::string& line : read.leftOut) logError("left out: " + line);
    gameData = std::move(read.data);
    Log::i(kTag, "rate____" + std::to_string(gameData.Rate), false);
    RandomCount.clear();
    Random& random = engine().random();
    for (const auto& right : gameData.RightUrl) {
        const int pairs = static_cast<int>(right.size());
        // One shuffled order of slot offsets per level: for 4 pairs, {2, 0, 3, 1} puts the tile of
        // pair 0 in the third slot. The length of an order later serves doGameOver as the level's
        // pair count.
        RandomCount.push_back(GetRandom(0, true, pairs - 1, true, pairs,
                                        [&random](int lo, int hi) { return random.range(lo, hi); }, false));
    }
    for (const auto& level : gameData.LeftUrl)
        for (const std::string& left : level) Log::i(kTag, "left____" + left, false);
}

void NineGameController::refuse(const char* toast, const std::string& why) {
    // Nothing to play: the game stays paused and idle, reports nothing, and the child can still leave.
    logError(why);
    isPause = true;
    PanelManager::Instance().ShowToast(kInfoToast, toast, node().parent());
}

// Routines are stopped and the serial raised before any board is destroyed, so a load that answers
// late finds a different serial and leaves the new state alone.
void NineGameController::reset() {
    stopRoutines();
    ++serial_;
    isPause = true;
    time = 0;
    score = 0;
    custom = 1;
    finalScore = 0;
    gameOver = false;
    loaded_ = false;
    for (const Ref<Node>& board : gamePre)
        if (board) destroyNow(*board);
    gamePre.clear();
    for (const Ref<Node>& review : ReviewGames)
        if (review) destroyNow(*review);
    ReviewGames.clear();
    if (nextButton) nextButton->setActive(false);
    // Games refers to the same boards as gamePre, already destroyed above, so only the references
    // go here.
    Games.clear();
    RandomCount.clear();
    rightAud.clear();
    rightStr.clear();
    gameData = {};
    showScore();
}

// Null when the template does not load or there is no background to hang it under. Both callers
// handle that: InitGame refuses the data, showReview skips the review.
Node* NineGameController::makeBoard(const std::string& file) {
    const Template* board = LittleGameAssets::LoadFile(file);
    if (!board || !bgImg) return nullptr;
    return &board->instantiate(bgImg.get());
}

void NineGameController::InitGame() {
    const float s = boardScale();
    for (int i = 0; i < gameData.levels(); ++i) {
        Node* board = makeBoard(gameData.Count[static_cast<std::size_t>(i)] == 4 ? game1 : game2);
        if (!board) {
            logError("no board template");
            continue;
        }
        // Scale zero keeps a waiting board out of sight while it stays active for loading;
        // LoadSource gives it its real scale at the end.
        board->transform().setLocalScale(glm::vec3(0, 0, 1));
        // levelOf turns a board back into its level by its position in gamePre, so nothing is
        // taken out of that list during play. Games loses its front as boards are finished.
        gamePre.emplace_back(board);
        Games.emplace_back(board);
    }
    if (gamePre.size() != static_cast<std::size_t>(gameData.levels())) {
        // A board that cannot be made leaves the levels without a way through: nothing is played.
        reset();
        return refuse("数据异常。。", "the boards could not be made");
    }
    if (!Games.empty()) {
        layoutBoard(*Games.front());
        Games.front()->transform().setLocalScale({s, s, 1});
    }
}

// ---- Filling the boards.

Routine NineGameController::LoadSource(int serial) {
    // Fills one pair at a time. After each wait the serial and the board are tested again, because
    // a reset may have destroyed the boards in the meantime.
    co_await wait::seconds(kFirstWait);
    for (int i = 0; i < static_cast<int>(gamePre.size()); ++i) {
        for (int j = 0; j < static_cast<int>(gameData.RightUrl[static_cast<std::size_t>(i)].size()); ++j) {
            if (serial != serial_) co_return;
            Node* board = gamePre[static_cast<std::size_t>(i)].get();
            if (!board) continue;
            co_await wait::seconds(kPictureWait);
            if (serial != serial_ || !gamePre[static_cast<std::size_t>(i)]) co_return;
            loadRight(*board, i, j, serial);
            // A cell's sound may still be loading when loadLeft returns, so it reports through a
            // shared flag. The callback holds a share too, and can set the flag even after this
            // routine has ended. The tile's own picture is not waited for.
            auto done = std::make_shared<bool>(false);
            loadLeft(*board, i, j, serial, done);
            // Each way through loadLeft has to set the flag; one that did not would hold the
            // filling here, and the game would never become ready.
            co_await wait::until([done] { return *done; });
            // The first board shows while it fills: each cell takes its place as its words and speaker come.
            if (serial == serial_ && gamePre[static_cast<std::size_t>(i)] && board->activeSelf()) layoutBoard(*board);
        }
    }
    co_await wait::seconds(kFilledWait);
    if (serial != serial_) co_return;
    const float s = boardScale();
    // From here on a board is hidden by being inactive and no longer by its scale. showFront then
    // activates the front one alone.
    for (const Ref<Node>& board : gamePre) {
        if (!board) continue;
        board->setActive(false);
        board->transform().setLocalScale({s, s, 1});
    }
    // onFrame counts time only once this is set, so the child is not charged for the loading.
    loaded_ = true;
    showFront();
}

// A board's children are its cells followed by its slots. With 4 cells, pair 2 and order[2] = 0,
// the tile is the one in child 4 + 0 = 4.
void NineGameController::loadRight(Node& board, int level, int pair, int serial) {
    const int cells = cellsOf(board);
    const auto& order = RandomCount[static_cast<std::size_t>(level)];
    const int slot = cells + order[static_cast<std::size_t>(pair)];
    if (slot >= static_cast<int>(board.childCount()) || board.child(static_cast<std::size_t>(slot)).childCount() == 0)
        return logError("the board has no slot " + std::to_string(slot));
    Node& piece = board.child(static_cast<std::size_t>(slot)).child(0);
    // The tile takes its pair's number and loadLeft names the cell with the same number after an
    // underscore: tile "3" belongs on cell "_3".
    piece.setName(std::to_string(pair));
    piece.setActive(true);
    Ref<Image> image(pictureOf(piece));
    const std::string& item = gameData.RightUrl[static_cast<std::size_t>(level)][static_cast<std::size_t>(pair)];
    MaterialMedia::picture(MaterialMedia::source(item),
                           bind(this, [this, image, serial, item](std::shared_ptr<Sprite> picture) {
                               // A picture may answer after a reset or after its tile is gone;
                               // both are dropped. A failed picture is only logged, and the tile
                               // stays in play with the template's image.
                               if (serial != serial_ || !image) return;
                               if (!picture) return logError("a tile's picture did not load: " + item);
                               image->setSprite(std::move(picture));
                           }));
}

// A cell's child 0 shows words, child 1 a picture, and child 2 is its speaker. Pictures and words
// set done at once and let their loads finish later; a sound cell sets it when its sound has
// answered.
void NineGameController::loadLeft(Node& board, int level, int pair, int serial, std::shared_ptr<bool> done) {
    if (pair >= static_cast<int>(board.childCount())) {
        *done = true;
        return;
    }
    Node& cell = board.child(static_cast<std::size_t>(pair));
    cell.setName("_" + std::to_string(pair));
    const std::string& item = gameData.LeftUrl[static_cast<std::size_t>(level)][static_cast<std::size_t>(pair)];
    if (cell.childCount() < 3) {
        *done = true;
        return logError("a cell without its three faces");
    }
    switch (itemKind(item)) {
    case NineItemKind::Sound: {
        Ref<Node> speaker(&cell.child(2));
        // The callback sets the flag ahead of its tests, so neither a stale serial nor a failed
        // load leaves LoadSource waiting.
        MaterialMedia::sound(MaterialMedia::source(item),
                             bind(this, [this, speaker, serial, item, done](std::shared_ptr<AudioClip> clip) {
                                 *done = true;
                                 if (serial != serial_ || !speaker) return;
                                 // The speaker is shown even without a clip, since a sound cell
                                 // has no other face and would be blank.
                                 if (!clip) logError("a cell's sound did not load: " + item);
                                 speaker->setActive(true);
                                 auto* play = speaker->get<NineGameAudioPlay>();
                                 if (!play) play = &speaker->add<NineGameAudioPlay>();
                                 play->setClip(std::move(clip));
                             }));
        return;
    }
    case NineItemKind::Picture: {
        cell.child(1).setActive(true);
        Ref<Image> image(cell.child(1).get<Image>());
        MaterialMedia::picture(MaterialMedia::source(item),
                               bind(this, [this, image, serial, item](std::shared_ptr<Sprite> picture) {
                                   if (serial != serial_ || !image) return;
                                   if (!picture) return logError("a cell's picture did not load: " + item);
                                   image->setSprite(std::move(picture));
                               }));
        break;
    }
    case NineItemKind::Text: {
        cell.child(0).setActive(true);
        if (auto* text = cell.child(0).get<Text>()) text->setText(item);
        const std::string_view voice = spokenWordSound(item);
        // Words without a packaged voice keep the whole cell to themselves.
        if (voice.empty()) break;
        // A word a child may not read yet is said by a speaker under it, as a sound cell's is.
        Ref<Node> speaker(&cell.child(2));
        if (spokenWordNamesInstrument(item)) giveSpeakerShadow(cell, level, pair, serial);
        // Nobody waits for this voice: done is set below while it loads, and the speaker appears
        // only when the clip has come. If it fails, the words still stand.
        MaterialMedia::sound(packagedFile(voice), bind(this, [this, speaker, serial, item](std::shared_ptr<AudioClip> clip) {
                                 if (serial != serial_ || !speaker) return;
                                 if (!clip) return logError("a word's voice did not load: " + item);
                                 speaker->setActive(true);
                                 auto* play = speaker->get<NineGameAudioPlay>();
                                 if (!play) play = &speaker->add<NineGameAudioPlay>();
                                 play->setClip(std::move(clip));
                             }));
        break;
    }
    }
    *done = true;
}

void NineGameController::giveSpeakerShadow(Node& cell, int level, int pair, int serial) {
    // The instrument's speaker shows the shadow of the tile that belongs on it, with a small speaker at its foot: a
    // child who cannot read the name hears it and matches the tile to its shadow, a question still.
    const std::string& right = gameData.RightUrl[static_cast<std::size_t>(level)][static_cast<std::size_t>(pair)];
    // Only a picture has an outline to show; beside any other tile the speaker keeps its plain
    // look.
    if (itemKind(right) != NineItemKind::Picture) return;
    Ref<Node> speaker(&cell.child(2));
    MaterialMedia::picture(MaterialMedia::source(right),
                           bind(this, [this, speaker, serial, right](std::shared_ptr<Sprite> picture) {
                               if (serial != serial_ || !speaker) return;
                               if (!picture) return logError("a shadow's picture did not load: " + right);
                               Image* image = speaker->get<Image>();
                               Node* badge = speaker->find("badge");
                               if (!image || !badge) return;
                               image->setSprite(silhouetteOf(picture.get(), kShadow, kShadowDetail));
                               badge->setActive(true);
                               // The badge just switched on makes shadowCell true, which calls for
                               // a larger speaker. The picture may come after the last layout, so
                               // the visible board is laid out again; the others get theirs from
                               // showFront.
                               if (!Games.empty() && Games.front() && Games.front()->activeSelf())
                                   layoutBoard(*Games.front());
                           }));
}

// ---- Boards.

int NineGameController::levelOf(const Node& board) const {
    // A review board is not in gamePre and gives -1, by which layoutBoard tells it from a board in
    // play.
    for (std::size_t i = 0; i < gamePre.size(); ++i)
        if (gamePre[i].get() == &board) return static_cast<int>(i);
    return -1;
}

int NineGameController::cellsOf(const Node& board) const {
    const int level = levelOf(board);
    return level < 0 ? 0 : boardCells(gameData.Count[static_cast<std::size_t>(level)]);
}

// There may be fewer pairs than cells; layoutBoard hides the cells and slots beyond this number.
int NineGameController::pairsOf(const Node& board) const {
    const int level = levelOf(board);
    return level < 0 ? 0 : static_cast<int>(gameData.RightUrl[static_cast<std::size_t>(level)].size());
}

// Until the background has a width, the design size stands in, so that a board is not laid out on
// a screen of no size.
glm::vec2 NineGameController::screenSize() const {
    if (RectTransform* frame = bgImg ? RectTransform::of(*bgImg) : nullptr; frame && frame->rect().width > 0)
        return frame->rect().size();
    return kDesignScreen;
}

void NineGameController::layoutBar(glm::vec2 screen) {
    // Upright, the bar's cards do not fit between the corners' buttons: they stand in a row below them.
    const float y = screen.y > screen.x ? kUprightBarY : kBarY;
    // The cards are the parents of the two texts and of the score picture. Only their height
    // changes; x stays as the template has it.
    for (Node* card : {TimeText ? TimeText->node().parent() : nullptr, CastomText ? CastomText->node().parent() : nullptr,
                       scoreImg ? scoreImg->node().parent() : nullptr})
        if (RectTransform* rect = card ? RectTransform::of(*card) : nullptr)
            rect->setAnchoredPosition({rect->anchoredPosition().x, y});
}

// giveSpeakerShadow switches the badge on together with the shadow, so an active badge is the
// record that the speaker shows one.
bool NineGameController::shadowCell(const Node& cell) {
    const Node* badge = cell.childCount() >= 3 ? cell.child(2).find("badge") : nullptr;
    return badge && badge->activeSelf();
}

// Asks whether the words have a voice, not whether it has loaded, so the speaker's room is kept
// free before the speaker appears.
bool NineGameController::spokenCell(const Node& cell) {
    if (cell.childCount() < 3 || !cell.child(0).activeSelf()) return false;
    const Text* words = cell.child(0).get<Text>();
    return words && !spokenWordSound(words->text()).empty();
}

void NineGameController::placeSpokenCell(Node& cell, float inner, float speaker) {
    // The speaker keeps the foot of the cell; the words take what is left above it. A shadow takes more of the
    // cell, where the cell has room for it.
    if (shadowCell(cell)) speaker = std::max(speaker, inner * kShadowShare);
    // In board units, with inner 368 and a speaker of 176, the words get 368 - 176 - 4 = 188. The
    // speaker's centre lies at -96 and the words' at 90, so they reach down to -4 while the
    // speaker ends at -8. With a shadow the speaker grows to about 228 and the words shrink to
    // about 136.
    const float words = std::max(0.0f, inner - speaker - kSpokenGap);
    place(cell.child(2), {0, (speaker - inner) / 2}, glm::vec2(speaker));
    place(cell.child(0), {0, (inner - words) / 2}, {inner, words});
    if (Node* badge = cell.child(2).find("badge"); badge && badge->activeSelf())
        if (RectTransform* rect = RectTransform::of(*badge)) {
            // Anchor and pivot both sit at the speaker's lower right corner, so the offset of (-1,
            // 1) below moves the badge left and up, into the speaker.
            rect->setAnchors({1, 0}, {1, 0});
            rect->setPivot({1, 0});
            // Clear of the foot of the cell, where a tile laid on it is only its shadow.
            rect->setAnchoredPosition(glm::vec2(-1, 1) * (inner * kTileFoot));
            rect->setSizeDelta(glm::vec2(speaker * kBadgeShare));
        }
}

// nineBoardPlaces answers in screen units while the board itself is scaled by s, so lengths are
// divided by s: a cell of 200 becomes 400 at a scale of 0.5. The layout depends only on the
// present contents, so it can be repeated whenever a cell gains something.
void NineGameController::layoutBoard(Node& board) {
    const float s = boardScale();
    const glm::vec2 screen = screenSize();
    layoutBar(screen);
    place(board, {0, 0}, screen / s);
    const bool review = levelOf(board) < 0;
    // cellsOf would give 0 for a review, which has no level; its frames are the first nine
    // children.
    const int cells = review ? 9 : cellsOf(board);
    const int pairs = review ? static_cast<int>(board.childCount()) : pairsOf(board);
    const NineBoardPlaces at = nineBoardPlaces(cells, screen, review);
    for (int j = 0; j < cells && j < static_cast<int>(board.childCount()); ++j) {
        Node& cell = board.child(static_cast<std::size_t>(j));
        place(cell, at.cells[static_cast<std::size_t>(j)] / s, glm::vec2(at.cell) / s);
        const float inner = (at.cell - kCellMargin) / s;
        if (review) {
            if (cell.childCount() > 0) place(cell.child(0), {0, 0}, glm::vec2(inner));
            continue;
        }
        cell.setActive(j < pairs);
        if (cell.childCount() >= 3) {
            place(cell.child(0), {0, 0}, glm::vec2(inner));
            place(cell.child(1), {0, 0}, glm::vec2(inner));
            place(cell.child(2), {0, 0}, glm::vec2(std::min(kSpeaker, at.cell - kCellMargin)) / s);
            // This has to follow the three placings above, which centre all the faces on one
            // another; it then parts the words from the speaker.
            if (spokenCell(cell)) placeSpokenCell(cell, inner, kWordSpeaker / s);
        }
    }
    if (review) {
        if (Node* banner = board.find("ribbon")) place(*banner, at.banner / s, kBanner / s);
        if (Node* left = board.find("sparkleLeft")) place(*left, (at.banner - glm::vec2(kBanner.x / 2 + 40, -10)) / s, glm::vec2(60) / s);
        if (Node* right = board.find("sparkleRight")) place(*right, (at.banner + glm::vec2(kBanner.x / 2 + 36, 14)) / s, glm::vec2(46) / s);
        // The button belongs to the game's template and not to the scaled board, so its place is
        // not divided by s.
        if (nextButton) place(*nextButton, at.next, at.nextSize);
        return;
    }
    for (int p = 0; p < cells; ++p) {
        const std::size_t index = static_cast<std::size_t>(cells + p);
        if (index >= board.childCount()) break;
        Node& slot = board.child(index);
        place(slot, at.slots[static_cast<std::size_t>(p)] / s, glm::vec2(at.slot) / s);
        slot.setActive(p < pairs);
        // A slot whose tile has gone to a cell has no child left to place.
        if (slot.childCount() > 0) place(slot.child(0), {0, 0}, glm::vec2(at.piece) / s);
    }
}

// The layout comes before the activation, so the board first appears with its places right for
// whatever has loaded by now.
void NineGameController::showFront() {
    if (Games.empty() || !Games.front()) return;
    Node& board = *Games.front();
    layoutBoard(board);
    board.setActive(true);
}

void NineGameController::onMatched(NineGameDragLamp& piece, Node& cell) {
    piece.isDrag = false;
    if (DropDrag* drag = piece.drag()) drag->setLocked(true);
    // A matched tile is part of its cell: it takes no touch, so the speaker under it stays the cell's one control.
    for (Graphic* g : piece.node().getAllInChildren<Graphic>(true)) g->raycastTarget = false;
    judgedAnswer(true, piece.node().name() + " on " + cell.name());
    ++score;
    // tries runs over the whole game, while score counts the current board. Three tiles matched,
    // one of them after a drop on a wrong cell, give 3 items, 2 at the first try and 1 wrong.
    ++tries.items;
    if (!piece.missedOnce) ++tries.firstTry;
    showScore();
    if (rightClip) AudioManager::Instance()->Play(rightClip.get());
    Node* board = cell.parent();
    if (!board || Games.empty() || Games.front().get() != board) return;
    // The name is qualified because the member boardDone, which takes a node, hides the free
    // function that compares the score with the pair count.
    if (!pellomar::boardDone(score, pairsOf(*board))) return;
    startRoutine(finishBoard(Ref<Node>(board)));
}

Routine NineGameController::finishBoard(Ref<Node> board) {
    co_await wait::seconds(kBoardLinger);
    // The board is held by reference across the wait and tested after it, as it may have been
    // destroyed meanwhile.
    if (board) boardDone(*board);
}

// A tile dropped beside the cells is a slip and not an answer: it gets the wrong sound, but it is
// neither judged nor counted, and it can still be matched at the first try.
void NineGameController::onMissed(NineGameDragLamp& piece, bool onACell) {
    if (onACell) {
        judgedAnswer(false, piece.node().name());
        piece.missedOnce = true;
        ++tries.wrong;
    }
    if (wrongClip) AudioManager::Instance()->Play(wrongClip.get());
}

// A board of four is taken from Games at once. A larger one stays at its front, hidden, while its
// review is open, and nextLevel takes it out.
void NineGameController::boardDone(Node& board) {
    score = 0;
    showScore();
    board.setActive(false);
    if (cellsOf(board) == 4) {
        if (!Games.empty()) Games.pop_front();
        ++custom;
        if (Games.empty()) return endGame();
        return showFront();
    }
    showReview(board);
}

void NineGameController::showReview(Node& board) {
    Node* review = makeBoard(game3);
    if (!review) {
        // Without its review the board still counts: the game goes on as if the next button were pressed.
        logError("no review board");
        if (!Games.empty()) Games.pop_front();
        ++custom;
        if (Games.empty()) return endGame();
        return showFront();
    }
    const float s = boardScale();
    review->transform().setLocalScale({s, s, 1});
    review->setActive(false);
    const int cells = std::min(cellsOf(board), static_cast<int>(board.childCount()));
    int shown = 0;
    for (int j = 0; j < cells; ++j) {
        NineGameDragLamp* piece = pieceIn(board.child(static_cast<std::size_t>(j)));
        Image* from = piece ? pictureOf(piece->node()) : nullptr;
        // shown moves on only for a cell that holds a tile, so the frames fill without gaps: tiles
        // in cells 0, 2 and 3 go to frames 0, 1 and 2, and the frames after them are hidden below.
        if (!from || static_cast<std::size_t>(shown) >= review->childCount()) continue;
        Node& frame = review->child(static_cast<std::size_t>(shown++));
        // The review shares the sprite the tile already has, so nothing is loaded again.
        if (frame.childCount() > 0)
            if (auto* to = frame.child(0).get<Image>()) to->setSprite(from->sharedSprite());
    }
    for (std::size_t k = static_cast<std::size_t>(shown); k < 9 && k < review->childCount(); ++k)
        review->child(k).setActive(false);
    // For a review this also places nextButton, so it runs before the button is shown.
    layoutBoard(*review);
    ReviewGames.emplace_back(review);
    ReviewGames.front()->setActive(true);
    if (nextButton) nextButton->setActive(true);
    if (doneClip) AudioManager::Instance()->Play(doneClip.get());
}

// A second quick press finds no review open and returns, so it cannot skip a board.
void NineGameController::nextLevel() {
    if (isPause || ReviewGames.empty()) return;
    if (ReviewGames.front()) pellomar::destroy(*ReviewGames.front());
    ReviewGames.pop_front();
    if (nextButton) nextButton->setActive(!ReviewGames.empty());
    // The board that was reviewed has waited at the front until now; the one behind it comes next.
    if (!Games.empty()) Games.pop_front();
    ++custom;
    Log::i(kTag, "boards left____" + std::to_string(Games.size()), false);
    if (!Games.empty()) return showFront();
    endGame();
}

// ---- The end.

void NineGameController::endGame() {
    Log::E(kTag, "eeeeeee" + std::string(gameOver ? "true" : "false"), false);
    Log::E(kTag, "wwww", false);
    // RandomCount has one order for each level, so its size is the number of levels.
    finalScore = finalScoreFor(time, static_cast<int>(RandomCount.size()));
    Log::E(kTag, std::to_string(finalScore) + "-------", false);
    doGameOver(finalScore);
}

void NineGameController::doGameOver(int finalScoreValue) {
    if (gameOver || !hasResultListener()) return;
    // Set before the report goes out, so the result is sent once. The flag also stops the clock
    // and makes a later BranchPlay return.
    gameOver = true;
    isPause = true;
    const int levels = static_cast<int>(RandomCount.size());
    // The number of pairs on each board, such as {4, 9}, is what the share a guesser would get
    // right is worked out from.
    std::vector<int> pairs;
    for (const auto& order : RandomCount) pairs.push_back(static_cast<int>(order.size()));
    // The card's words take the clock without its spaces, which would let a line break inside it.
    const NineGridEnd end = nineGridEnd(tries, starsFor(finalScoreValue, levels), clockText(static_cast<int>(time)),
                                        boardGuessShare(pairs));
    GameResult result(ResultChannel::Numbers);
    result.info.status = end.status;
    result.info.score = finalScoreValue;
    result.info.level = 0;
    result.info.passCut = 1;
    result.info.allCut = 1;
    result.info.mode = 0;
    result.info.showIntegralTime = -1;
    result.info.integral = 0;
    result.verdict = end.verdict;
    report(std::move(result));
}

// ---- The clock.

void NineGameController::showScore() {
    if (!scoreImg || !spriteRenderer || spriteRenderer->childCount() == 0) return;
    // Child k is the digit for score k. A score beyond the row shows the last digit and does not
    // read past the end: with 10 children, a score of 12 shows child 9.
    const std::size_t k = static_cast<std::size_t>(std::clamp(score, 0, static_cast<int>(spriteRenderer->childCount()) - 1));
    if (auto* digit = spriteRenderer->child(k).get<Image>()) scoreImg->setSprite(digit->sharedSprite());
}

void NineGameController::onFrame() {
    // Time runs only while the host lets the game play, the boards are filled and no result has
    // been sent.
    if (!isPause && !gameOver && loaded_) time += Time::delta();
    const int levels = gameData.levels();
    if (TimeText) TimeText->setText(TimeFormat(static_cast<int>(time)));
    // custom goes one past the last board when that board is finished; the limit keeps the text at
    // "3/3" where it would read "4/3".
    if (CastomText) CastomText->setText(std::to_string(std::min(custom, std::max(levels, 1))) + "/" + std::to_string(levels));
}

// ---- The host's pause.

void NineGameController::BranchPlay() {
    // Refused data leave no levels, because the boards' failure also clears them through reset.
    // The host may then call this without starting the clock.
    if (gameOver || gameData.levels() == 0) return;
    isPause = false;
}

void NineGameController::BranchPause() {
    isPause = true;
    // A tile in the finger goes home rather than stay where the pause found it.
    for (const Ref<Node>& board : Games)
        if (board)
            for (DropDrag* drag : board->getAllInChildren<DropDrag>())
                if (drag->carried()) drag->sendHome();
}

} // namespace pellomar
