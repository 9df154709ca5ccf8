/*
 * Scrolls a board of tile rows made from a score's first track, and judges taps on tiles, taps
 * beside them and tiles that pass untouched. A load parses the score, turns its beats into rows
 * and builds the rows in view; Play then starts a count-down that ends with the run. During the
 * run each frame advances one shared displacement, from which the board's position and the
 * slider's value follow, and the slider's change callback swaps rows in and out of view. The touch
 * control reaches the game through a static pointer and shares its maps from tiles to pitches and
 * from rows to holds. A miss or a finished run ends in a report, or in a rebuilt board for another
 * try. Restart has to come before a fresh build, because it empties the board, the maps and the
 * pool together.
 */
#include "games/piano/tiles/white_block_game.h"

#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/judged_answer.h"
#include "core/audio/audio_manager.h"
#include "platform/io/files.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/score/game_midi_managers.h"
#include "platform/base/log.h"
#include "platform/anim/tween.h"
#include "platform/base/random.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

using namespace whiteblock;

namespace {
constexpr const char* kRowType = "WhiteBlockBeat";
constexpr const char* kTileType = "WhiteBlockNote";
constexpr const char* kCheckType = "checkNote";
constexpr float kSpeedUp = 1.15f;
constexpr float kTileInset = 3, kTileLift = 5, kHoldTop = 70, kFlashSeconds = 0.1f;
/// Seconds the start tile waits untouched before it calls the child again, with a word and a hop.
constexpr float kCallAfter = 10;

// The name is the row's lookup key: rowNode finds a built row by it, and the touch control reads
// the index back out of it. Row 12 is "WhiteBlockBeatItem12".
std::string rowName(int index) { return "WhiteBlockBeatItem" + std::to_string(index); }

void setSize(Node& n, glm::vec2 size) {
    if (RectTransform* rect = RectTransform::of(n)) rect->setSizeDelta(size);
}
void setAnchored(Node& n, glm::vec2 at) {
    if (RectTransform* rect = RectTransform::of(n)) rect->setAnchoredPosition(at);
}
// A node without an image counts as fully faded, so the check for missed tiles passes over it.
float alphaOf(const Node& n) {
    const Image* image = n.get<Image>();
    return image ? image->color().a : 0;
}
} // namespace

// ---- The pool of board pieces.

void WhiteBlockGameObjectPool::onCreated() {
    objPoolInstance = this;
    // The piece kinds and the paths of their templates. A template that fails to load gets no
    // entry, and GetGameObject then logs an error and returns null for that kind.
    const std::pair<const char*, const std::string*> kinds[] = {
        {kRowType, &WhiteBlockGamePrefabsPathManager::WhiteBlockBeatGameObjPath},
        {kTileType, &WhiteBlockGamePrefabsPathManager::WhiteBlockNoteGameObjPath},
        {kCheckType, &WhiteBlockGamePrefabsPathManager::CheckNoteGameObjPath},
    };
    for (auto [type, path] : kinds)
        if (const Template* piece = LittleGameAssets::LoadFile(*path)) objCloneDic[type] = piece;
}

// Hands out the piece stored longest ago, or has the caller's make build one from the template.
// Empty references in the list are dropped on the way. The result can be null, so callers test it.
Node* WhiteBlockGameObjectPool::GetGameObject(const std::string& objType, const Make& make) {
    // The index operator also creates the list for a kind asked for the first time. StoreObj
    // relies on that, since it takes back only kinds that already have a list.
    std::vector<Ref<Node>>& list = gameObjPoolDic[objType];
    while (!list.empty()) {
        Ref<Node> first = list.front();
        list.erase(list.begin());
        if (!first) continue;
        first->setActive(true);
        return first.get();
    }
    auto found = objCloneDic.find(objType);
    if (found == objCloneDic.end() || !found->second) {
        pellomar::logError("路径字典中不包含该键");
        return nullptr;
    }
    return &make(*found->second);
}

// Switches the piece off and queues it for reuse. It keeps its parent, so a stored row is still a
// child of the board and goes when Restart destroys the board's children.
void WhiteBlockGameObjectPool::StoreObj(const std::string& objType, Node& obj) {
    auto found = gameObjPoolDic.find(objType);
    if (found == gameObjPoolDic.end()) return;
    obj.setActive(false);
    found->second.emplace_back(&obj);
}

// ---- The game.

void WhiteBlockGameManager::describe(Type<WhiteBlockGameManager>& type) {
    type.field("whiteblockNoteSprite", &WhiteBlockGameManager::whiteblockNoteSprite)
        .field("gradientBGSpeite", &WhiteBlockGameManager::gradientBGSpeite)
        .method("Play", &WhiteBlockGameManager::Play)
        .method("Pause", &WhiteBlockGameManager::Pause)
        .method("Replay", &WhiteBlockGameManager::Replay)
        .method("Resurrection", &WhiteBlockGameManager::Resurrection);
}

// Finds the parts of the template by path and wires the controls. A missing part is logged and
// otherwise tolerated, which is why the other methods test these references before use.
void WhiteBlockGameManager::onCreated() {
    LittleGameBase::onCreated();
    panelManager = this;
    Node& own = node();
    effectBG = own.find("EffectParent/EffectBGImage");
    buttonParent = own.find("ButtonParent");
    playBtn = own.find<Button>("ButtonParent/PlayBtn");
    restartBtn = own.find<Button>("ButtonParent/Restart");
    lineParent = own.find("LineParent");
    slider = own.find<Slider>("Slider");
    if (Node* board = own.find("WhiteBlockBeatParent")) {
        content = RectTransform::of(*board);
        touch = board->get<BlockTouchControl>();
    }
    scoreText = own.find<Text>("ScoreBg/ScoreText");
    for (const char* path : {"BeatParent", "EffectParent/TextImage", "Star1", "Star2"})
        if (!own.find(path)) logError(std::string("模板缺少 ") + path);
    if (!playBtn || !restartBtn || !lineParent || !slider || !content || !touch || !scoreText)
        logError("模板缺少按钮、线、滑块、方块区或分数");
    // A rect with no height yet leaves viewHeight at its earlier value; a zero height would leave
    // windowFor no view to fill with rows.
    if (const RectTransform* rect = RectTransform::of(own); rect && rect->size().y > 0) viewHeight = rect->size().y;
    if (const Template* overlay = LittleGameAssets::LoadFile(WhiteBlockGamePrefabsPathManager::ShowTimeGameObjPath)) {
        Node& shown = overlay->instantiate(&own);
        shown.setName("ShowTimeBG");
        shown.setActive(false);
        showTimeBG = &shown;
        showTimeText = shown.find<Text>("ShowTime");
    }
    if (effectBG) effectBG->setActive(false);
    if (playBtn) playBtn->onClick.add(bind(this, &WhiteBlockGameManager::Play));
    if (restartBtn)
        restartBtn->onClick.add(bind(this, [this] {
            raisePlayButton(0.3f);
            Restart();
            reload();
        }));
    if (slider) slider->onValueChanged.add(bind(this, &WhiteBlockGameManager::SliderController));
}

void WhiteBlockGameManager::onFirstFrame() {
    panelManager = this;
    toolbox = MidiToolboxLease::acquire();
}

// The static pointer is cleared only if it still names this board. Another board may have taken it
// over in the meantime, and clearing it then would cut that board off from its taps.
void WhiteBlockGameManager::onDestroyed() {
    toolbox.release();
    if (panelManager.get() == this) panelManager = nullptr;
}

// Pieces start under the board so that Restart's sweep of the board's children finds them;
// buildRow moves tiles and zones into their row afterwards. Without a board the game's own node is
// the parent.
Node& WhiteBlockGameManager::makePiece(const Template& piece) {
    Node& made = piece.instantiate(content ? &content->node() : &node());
    made.transform().setLocalScale(glm::vec3(1));
    return made;
}

// ---- Material and board.

void WhiteBlockGameManager::InitData(const JsonNode&) {
    const std::string text = jsonDataStr;
    const bool loaded = !conversionBeatArr.empty();
    // The misses of the last material are not this one's.
    playTimes = 0;
    // The same text again skips the parsing, so the rows keep the lanes drawn for them at the
    // first load. New lanes are drawn only in loadScore.
    if (loaded && text == curJson) return Replay();
    curJson = text;
    const JsonNode data = JsonNode::parse(text);
    const JsonNode& group = data["game_group"].exists() ? data["game_group"] : data;
    const JsonNode& level = group["game_data"][0];
    liveGameData.name = level["name"].asString();
    const std::string qvt = level["material_data"][0]["qvt"].asString();
    // With isRun already false, Restart takes the branch for a stopped board and leaves the points
    // alone. That is why the scores and their label are set to zero here by hand.
    isRun = false;
    isShowTime = false;
    Restart();
    curScoreNum = scoreNum = rightNumber = 0;
    if (scoreText) scoreText->setText("0");
    loadScore(qvt.empty() ? std::string() : lessonPath(qvt));
    layoutBoard();
}

// Fills beatRendersArr and conversionBeatArr from the same beats in the same order. buildRow reads
// both with one row index, so they must stay equally long.
void WhiteBlockGameManager::loadScore(const std::string& path) {
    musicScoreRender = GameScore::parseAndRender(path, 1, 120, 70, 0, 0, 0, {});
    beatRendersArr.clear();
    totalNumber = 0;
    std::vector<WhiteBlockBeatIn> beats;
    if (musicScoreRender.trackRenderArr.count() > 0) {
        const TrackRender& track = musicScoreRender.trackRenderArr[0];
        for (int i = 0; i < track.beatRenderArr.count(); ++i) {
            const BeatRender& beat = track.beatRenderArr[i];
            beatRendersArr.push_back(beat);
            // Rests are left out of the total, which later divides the tiles hit to give the share
            // passed.
            if (beat.isEmpty != 1) ++totalNumber;
            beats.push_back({beat.isEmpty, beat.noteRenderArr ? beat.noteRenderArr.count() : 0, beat.duration});
        }
    }
    if (beats.empty()) logError("乐谱没有节拍：" + path);
    conversionBeatArr = convertBeats(beats, [](int a, int b) { return engine().random().range(a, b); });
    totalTime = musicScoreRender.totalTime;
    totalWidth = conversionBeatArr.empty() ? 0 : conversionBeatArr.front().totalWidth;
    const float trackWidth = musicScoreRender.trackRenderArr.count() > 0 ? musicScoreRender.trackRenderArr[0].totalWidth : 0;
    // The board covers the track's width in the score's time: 6000 units in 30 seconds give 200 a
    // second. buildRow raises that to 230 for play, and a held tile's bar grows at 300. A score
    // without time gives a speed of 0.
    preSpeed = speed = totalTime > 0 ? trackWidth / totalTime : 0;
    if (touch) touch->speed = preSpeed + 100;
}

// Needs the totalWidth and the rows that loadScore sets. The start tile is as tall as the first
// row but never lower than a lane is wide, so a short first beat still leaves a tile that can be
// pressed.
void WhiteBlockGameManager::layoutBoard() {
    if (content) content->setSizeDelta({kBoardWidth, totalWidth});
    if (playBtn && !conversionBeatArr.empty())
        setSize(playBtn->node(), {kLaneWidth, std::max(conversionBeatArr.front().beatWidth, kLaneWidth)});
    reload();
}

// The indexes of the rows in view for a board position y. The board moves down as it scrolls, so
// -y is the distance scrolled. One further row is added when there is one, so that it already
// stands before it comes into view. Without rows the window is empty.
std::vector<int> WhiteBlockGameManager::windowFor(float y) const {
    std::vector<int> window;
    if (conversionBeatArr.empty()) return window;
    const std::vector<float>& offsets = conversionBeatArr.front().beatOffsetWidthArr;
    const Array<int> indexes =
        QVTParse::reuse_createArr(-y, Array<float>(std::vector<float>(offsets.begin(), offsets.end())), viewHeight);
    if (indexes)
        for (int i = 0; i < indexes.count(); ++i) window.push_back(indexes[i]);
    if (!window.empty() && window.back() + 1 < rows()) window.push_back(window.back() + 1);
    return window;
}

// Builds the rows in view but returns none, so it belongs after Restart or on a board with nothing
// built. Rows that already stand are skipped by buildRow.
void WhiteBlockGameManager::reload() {
    const float y = content ? content->y() : kContentOffset;
    const std::vector<int> window = windowFor(y);
    for (int i : window) buildRow(i);
    curBeatIndexArr = window;
    updateCollisionIndex();
    buildLines();
}

void WhiteBlockGameManager::buildLines() {
    Node* lines = lineParent.get();
    if (!lines) return;
    setSize(*lines, {kBoardWidth, viewHeight});
    const Template* piece = LittleGameAssets::LoadFile(WhiteBlockGamePrefabsPathManager::BGLineGameObjPath);
    if (!piece) return;
    // Five lines at -2 to 2 lane widths from the centre bound four lanes. They are named
    // BGLineItem1 to BGLineItem5, and the search by name keeps a second reload from doubling them.
    for (int i = -2; i <= 2; ++i) {
        const std::string name = "BGLineItem" + std::to_string(i + 3);
        if (lines->find(name)) continue;
        Node& line = piece->instantiate(lines);
        line.setName(name);
        line.transform().setLocalScale(glm::vec3(1));
        setSize(line, {3, viewHeight});
        setAnchored(line, {kLaneWidth * static_cast<float>(i), 0});
    }
}

Node* WhiteBlockGameManager::rowNode(int index) const {
    return content ? content->node().find(rowName(index)) : nullptr;
}

// Places one row with its tiles and its zones for wrong taps, and files what the tiles need for
// sound and holds. Asking for a row that is already built does nothing. A rest still gets its row
// node but neither tiles nor zones.
void WhiteBlockGameManager::buildRow(int index) {
    WhiteBlockGameObjectPool* pool = WhiteBlockGameObjectPool::objPoolInstance.get();
    if (!pool || !content || index < 0 || index >= rows() || rowNode(index)) return;
    auto make = [this](const Template& t) -> Node& { return makePiece(t); };
    Node* row = pool->GetGameObject(kRowType, make);
    if (!row) return;
    const ConversionBeat& beat = conversionBeatArr[index];
    const BeatRender& render = beatRendersArr[index];
    row->setName(rowName(index));
    row->setParent(&content->node(), false);
    row->transform().setLocalScale(glm::vec3(1));
    setSize(*row, {kLaneWidth, beat.beatWidth});
    setAnchored(*row, {0, beat.beatOffsetWidth});
    // The end of the run is tested against this row, and onFrame finishes only once it is the last
    // one.
    createIndex = index;
    if (beat.isEmpty == 1 || !beat.hasNotes) return;
    // A row is a hold when its duration value is above 0 and below the limit. The touch control
    // tests the same limit again, so the two must agree.
    const bool hold = render.duration > 0 && render.duration < kMaxProPortionDura;
    for (std::size_t j = 0; j < beat.noteaArr.size(); ++j) {
        const std::string tileName = "WhiteBlockNoteItem" + std::to_string(j);
        Node* tile = row->find(tileName);
        if (!tile || !tile->activeSelf()) tile = pool->GetGameObject(kTileType, make);
        if (!tile) continue;
        tile->setName(tileName);
        tile->setParent(row, false);
        tile->setActive(true);
        tile->transform().setLocalScale(glm::vec3(1));
        if (Image* image = tile->get<Image>()) {
            // A fade from an earlier tap may still be running. It would pull the alpha down again,
            // and a tile with an alpha below 1 refuses taps.
            tween::kill(*image);
            image->setColor(image->color().withAlpha(1));
            image->setSprite(hold ? gradientBGSpeite : whiteblockNoteSprite);
            image->setEnabled(true);
        }
        // The bar starts at height 0 because UpdateSliderBG reads its current height to decide
        // whether the hold is complete.
        if (Node* bar = tile->find("MoveBG")) {
            bar->setActive(false);
            setSize(*bar, {kLaneWidth - kTileInset, 0});
        }
        if (Node* label = tile->find("Text")) {
            label->setActive(false);
            if (Text* t = label->get<Text>()) t->setColor(t->color().withAlpha(1));
        }
        if (Node* up = tile->find("UpSlider")) up->setActive(hold);
        setSize(*tile, {kLaneWidth - kTileInset, beat.beatWidth - 10});
        // Tile lanes count from 1, so lane 1 lies at -1.5 lane widths and lane 4 at 1.5. The zones
        // below count from 0 and reach the same places without the subtraction.
        setAnchored(*tile, {kLaneWidth * static_cast<float>(beat.noteaArr[j].index - 1) - 1.5f * kLaneWidth, kTileLift});
        // Worked out from preSpeed and not from speed itself, so building many tiles does not make
        // the board faster and faster.
        speed = preSpeed * kSpeedUp;
        // Holds are filed by row, pitches and dynamics by tile. The touch control looks them up
        // with the tile's parent and the tile itself.
        if (hold) noteSliderIndexDic[row] = render.duration;
        blockIndexDic[tile] = render.pitchArr;
        dymaicDic[tile] = render.dynamicArr;
    }
    Node* empty = row->find("EmptyCheck");
    if (!empty) return;
    empty->setActive(true);
    // A zone covers each lane, those with a tile included. Zones stay under EmptyCheck when the
    // row goes back to the pool, so a reused row finds them by name and only sizes and places them
    // again.
    for (int k = 0; k < kLanes; ++k) {
        const std::string zoneName = "CheckNoteItem" + std::to_string(k);
        Node* zone = empty->find(zoneName);
        if (!zone) {
            zone = pool->GetGameObject(kCheckType, make);
            if (!zone) continue;
            zone->setName(zoneName);
            zone->setParent(empty, false);
        }
        zone->setActive(true);
        zone->transform().setLocalScale(glm::vec3(1));
        setSize(*zone, {kLaneWidth - 10, beat.beatWidth - 10});
        setAnchored(*zone, {kLaneWidth * static_cast<float>(k) - 1.5f * kLaneWidth, kTileLift});
        // Fades the zone out of sight. It stays active, so that a tap can still land on it and end
        // the try.
        if (Image* image = zone->get<Image>()) tween::fade(*image, 0, kFlashSeconds);
    }
}

// Takes a row off the board and drops the entries of its tiles and its hold, so that a node used
// again cannot answer with the notes of an earlier row.
void WhiteBlockGameManager::returnRow(int index) {
    Node* row = rowNode(index);
    WhiteBlockGameObjectPool* pool = WhiteBlockGameObjectPool::objPoolInstance.get();
    if (!row) return;
    for (const auto& child : row->children()) {
        blockIndexDic.erase(child.get());
        dymaicDic.erase(child.get());
        child->setActive(false);
    }
    noteSliderIndexDic.erase(row);
    // Without the new name rowNode would still find the stored row under its old index, and
    // buildRow would take that row for built and leave a gap.
    row->setName(kRowType);
    if (pool) pool->StoreObj(kRowType, *row);
    else row->setActive(false);
}

// Moves the built rows from the old window to the new one and touches only the difference. Going
// from rows 3 to 8 to rows 5 to 10 returns 3 and 4 and builds 9 and 10. This counts on both
// windows being unbroken runs of indexes.
void WhiteBlockGameManager::layoutBeatWithPoint() {
    const float y = content ? content->y() : kContentOffset;
    const std::vector<int> window = windowFor(y);
    if (window == curBeatIndexArr) return;
    const Array<int> pre(curBeatIndexArr), cur(window);
    // With nothing to share, as after a long drag of the slider, the old rows all go back before
    // the new ones are built, so the pool can hand them out again at once.
    if (window.empty() || curBeatIndexArr.empty() || QVTParse::reuse_calUnionLength(pre, cur) == 0) {
        for (int i : curBeatIndexArr) returnRow(i);
        for (int i : window) buildRow(i);
    } else {
        const int first = window.front(), last = window.back();
        const int preFirst = curBeatIndexArr.front(), preLast = curBeatIndexArr.back();
        if (preFirst < first) {
            for (int i = preFirst; i < first; ++i) returnRow(i);
            for (int i = preLast + 1; i <= last; ++i) buildRow(i);
        } else if (first < preFirst) {
            for (int i = last + 1; i <= preLast; ++i) returnRow(i);
            for (int i = preFirst - 1; i >= first; --i) buildRow(i);
        } else if (last > preLast) {
            for (int i = preLast + 1; i <= last; ++i) buildRow(i);
        } else {
            for (int i = last + 1; i <= preLast; ++i) returnRow(i);
        }
    }
    curBeatIndexArr = window;
}

// While the slider is in charge, finds the row at which judging goes on when play resumes. Offsets
// grow with the index, so the search from the end stops at the highest row that displacement has
// reached.
void WhiteBlockGameManager::updateCollisionIndex() {
    if (!isSlider) return;
    for (auto it = curBeatIndexArr.rbegin(); it != curBeatIndexArr.rend(); ++it)
        if (conversionBeatArr[*it].beatOffsetWidth <= displacement) {
            collisionIndex = *it;
            return;
        }
}

// Runs for a drag by hand and for the value onFrame sets during a run. In a run displacement is
// already right and only the rows are brought up to date. Otherwise the value moves the board, and
// a drag back to 0 starts it afresh.
void WhiteBlockGameManager::SliderController(float value) {
    if (!isRun) {
        displacement = (totalWidth + kContentOffset) * value;
        moveContent();
        updateCollisionIndex();
        if (value <= 0) {
            collisionIndex = 0;
            Replay();
        }
    }
    layoutBeatWithPoint();
}

void WhiteBlockGameManager::moveContent() {
    // At displacement 0 the board stands kContentOffset above the line where rows are judged,
    // which gives the first row some way to fall.
    if (content) content->setAnchoredPosition({0, kContentOffset - displacement});
}

// ---- The run.

void WhiteBlockGameManager::onFrame() {
    if (isSlider && slider) displacement = (totalWidth + kContentOffset) * slider->value();
    if (isRun && !conversionBeatArr.empty()) {
        moveContent();
        if (slider) slider->setValue(displacement / (totalWidth + kContentOffset));
        displacement += speed * Time::delta();
        // The run is over when the last row's upper edge has passed the line. With an offset of
        // 1000 and a height of 200 that is once displacement exceeds 1200 plus kContentOffset.
        const ConversionBeat& lastBuilt = conversionBeatArr[std::clamp(createIndex, 0, rows() - 1)];
        if (createIndex == rows() - 1 &&
            displacement - kContentOffset - lastBuilt.beatOffsetWidth > lastBuilt.beatWidth)
            finishRun();
        else if (collisionIndex >= 0 && collisionIndex < rows()) {
            // A row is due when its lower edge meets the line: one with offset 600 falls due at a
            // displacement of 600 plus kContentOffset. One row is judged per frame, and rows
            // without notes are just stepped over.
            const ConversionBeat& due = conversionBeatArr[collisionIndex];
            if (!due.hasNotes) {
                ++collisionIndex;
            } else if (displacement - due.beatOffsetWidth - kContentOffset >= 0) {
                bool missed = false;
                // A tap fades its tile to an alpha of 0.3, so a tile still above 0.6 here was not
                // answered in time. One such tile is enough to fail the row.
                if (Node* row = rowNode(collisionIndex))
                    for (const auto& child : row->children())
                        if (child->activeSelf() && child->name().starts_with("WhiteBlockNoteItem") &&
                            alphaOf(*child) > 0.6f) {
                            missed = true;
                            break;
                        }
                // Kept before the step to the next row, because the message in miss and the
                // restart point in Resurrection both need the row that failed.
                curCollisionIndex = collisionIndex;
                ++collisionIndex;
                if (missed) {
                    isShowTime = false;
                    isRun = false;
                    miss(false);
                }
            }
        }
    }
    stepCountDown();
    callToStart();
}

void WhiteBlockGameManager::callToStart() {
    const bool waiting = !isRun && !isShowTime && playBtn && playBtn->node().activeInHierarchy();
    // Any frame in which the start tile is not waiting sets the count back to 0. Past the test
    // below the tile is therefore known to exist, and the call comes again after another ten
    // seconds without a touch.
    untouchedFor = waiting ? untouchedFor + Time::delta() : 0;
    if (untouchedFor < kCallAfter) return;
    untouchedFor = 0;
    AudioManager::Instance()->PlayOneShot(packagedFile("mp3/Game/PianoGame/white_tiles_start.mp3"));
    tween::punchScale(playBtn->node(), {0.15f, 0.15f, 0}, 0.6f);
}

// Ends a try. In the mini game it reports at once; otherwise it rebuilds the board until kMisses
// tries are used up, and only then reports. The callers clear isRun first, since Restart would
// otherwise treat the run as live and set the points to 0.
void WhiteBlockGameManager::miss(bool emptyLane) {
    logInfo("{}", emptyLane ? "白块：点到空白处" : "白块：漏掉了方块");
    AudioManager::Instance()->PlayOneShot(packagedFile("mp3/Wrong.mp3"));
    judgedAnswer(false,
                 emptyLane ? "a tap beside the tiles" : "tile " + std::to_string(curCollisionIndex + 1) + " let pass");
    // The count-down of the run that ended goes with it, and the start tile comes back for the next try.
    showCountDown(false);
    raisePlayButton(0.3f);
    // An untapped tile fails with nothing scored; a tap beside the tiles keeps the score of the run.
    const int score = emptyLane ? scoreNum : 0;
    const int integral = emptyLane ? 3 : 0;
    // Reporting returns before Replay, so the rows of the failed run stay standing and
    // Resurrection can work on them.
    if (inMiniGame) return report(2, score, SetResultData(emptyLane ? 2 : 0), integral);
    ++playTimes;
    if (playTimes >= kMisses)
        return report(emptyLane ? 3 : 2, score, SetResultData(emptyLane ? 3 : 0), integral);
    Replay();
}

void WhiteBlockGameManager::finishRun() {
    isRun = false;
    if (playBtn)
        if (Text* t = playBtn->node().getInChildren<Text>(true)) t->setText("开始");
    // The JSON carries the score; the numbers say only that the run was finished.
    report(0, 0, SetResultData(1), 0);
}

void WhiteBlockGameManager::report(int status, int score, const std::string& json, int integral) {
    // The card shows the tiles' points the counter showed, whatever the posted score.
    OnResultCallback(status, score, 0, 0, 0, 0, json, liveGameDataJson, -1, integral,
                     GameVerdict::of(status == 0, 0, 0, scoreNum));
}

// Also refreshes liveGameDataJson, which report sends along. As an argument of report it has run
// before report's body reads that text. The share is a fraction: 30 of 40 give 0.75, and a score
// without tiles gives 0.
std::string WhiteBlockGameManager::SetResultData(int status) {
    liveGameData.percentOfPass =
        totalNumber > 0 ? static_cast<float>(rightNumber) / static_cast<float>(totalNumber) : 0.0f;
    liveGameDataJson = liveGameData.toJson();
    return resultJson(status, curScoreNum, rightNumber, totalNumber);
}

void WhiteBlockGameManager::showCountDown(bool shown) {
    if (showTimeBG) showTimeBG->setActive(shown);
    if (shown && showTimeText) showTimeText->setText(std::to_string(curTime));
}

// Does not touch displacement, so a run begins wherever the slider left the board. isSlider must
// go off here, or onFrame would replace the displacement with the slider's value in each frame.
void WhiteBlockGameManager::Play() {
    logInfo("白块：开始，速度 {}", speed);
    panelManager = this;
    isShowTime = true;
    isTimer = 1;
    isCurTime = true;
    showCountDown(true);
    isSlider = false;
    lowerPlayButton();
}

void WhiteBlockGameManager::lowerPlayButton() {
    // The start tile slides down out of the board while it runs.
    RectTransform* rect = playBtn ? RectTransform::of(playBtn->node()) : nullptr;
    if (!rect) return;
    tween::anchorPosAxis(*rect, 1, -rect->size().y, 0.2f).onComplete(bind(this, [this] {
        if (playBtn) playBtn->node().setActive(false);
    }));
}

void WhiteBlockGameManager::raisePlayButton(float seconds) {
    if (!playBtn) return;
    playBtn->node().setActive(true);
    if (RectTransform* rect = RectTransform::of(playBtn->node())) tween::anchorPosAxis(*rect, 1, 0, seconds);
}

// Takes one from curTime for each full second. From 3 the text shows 3, 2 and 1, and the step that
// finds 1 starts the run. When isShowTime is off the same step rebuilds the board instead.
void WhiteBlockGameManager::stepCountDown() {
    if (isTimer != 1 || !isCurTime) return;
    if (isShowTime && showTimeText) showTimeText->setText(std::to_string(curTime));
    currentTime += Time::delta();
    if (currentTime < 1) return;
    currentTime = 0;
    const int before = curTime--;
    if (before != 1) return;
    isTimer = 0;
    if (isShowTime) {
        curTime = 4;
        isRun = true;
        showCountDown(false);
    } else {
        Replay();
    }
}

// Stops the run or a count-down still going, and hands the board to the slider. With isRun off,
// SliderController takes the position from the slider's value.
void WhiteBlockGameManager::Pause() {
    if (isTimer > 0) {
        isTimer = 0;
        showCountDown(false);
        curTime = 3;
    }
    isSlider = true;
    isRun = false;
}

// Takes the board back to its start and removes what was built, but builds nothing itself. Points
// and speed are reset only if a run was live; a try that miss has already ended keeps its points.
void WhiteBlockGameManager::Restart() {
    const bool wasRunning = isRun;
    displacement = 0;
    moveContent();
    // Set without notice, because the change callback would come back here by way of Replay when
    // the value is 0.
    if (slider) slider->setValueWithoutNotify(0);
    if (content)
        while (content->node().childCount() > 0) destroyNow(content->node().child(content->node().childCount() - 1));
    if (lineParent)
        while (lineParent->childCount() > 0) destroyNow(lineParent->child(lineParent->childCount() - 1));
    createIndex = collisionIndex = 0;
    curBeatIndexArr.clear();
    // These maps are keyed by the nodes just destroyed, and the pool may hold rows that were among
    // them, so both are emptied before anything is built.
    blockIndexDic.clear();
    dymaicDic.clear();
    noteSliderIndexDic.clear();
    if (WhiteBlockGameObjectPool* pool = WhiteBlockGameObjectPool::objPoolInstance.get()) pool->clearAll();
    if (touch) touch->reset();
    isTimer = 1;
    curTime = 3;
    if (wasRunning) {
        isShowTime = false;
        isCurTime = false;
        isTimer = 0;
        showCountDown(false);
        if (scoreText) scoreText->setText("0");
        scoreNum = curScoreNum = rightNumber = 0;
        speed = preSpeed;
        isRun = false;
    }
    oldNameSubIndex = 0;
}

void WhiteBlockGameManager::Replay() {
    Restart();
    reload();
}

// Lets a failed run go on from where it stopped, behind a new count-down, with the tiles around
// the failure already dealt with.
void WhiteBlockGameManager::Resurrection() {
    isTimer = 1;
    curTime = 3;
    isShowTime = true;
    isCurTime = true;
    showCountDown(true);
    isSlider = false;
    lowerPlayButton();
    // Finds the third row with notes from the failed one on, or the last row if there are fewer.
    // With notes in rows 5, 6, 8 and 9 and a failure at 5 this is row 8, and the order of taps
    // continues from there.
    int counted = 0, third = rows() - 1;
    for (int i = std::max(curCollisionIndex, 0); i < rows(); ++i)
        if (conversionBeatArr[i].hasNotes && ++counted == 3) {
            third = i;
            break;
        }
    oldNameSubIndex = std::max(third, 0);
    // From that row down to two before the failure, tiles fade to 0.3. That is below the 0.6 that
    // counts as missed and below the 1 a tap needs, so they pass without harm. In the example
    // these are rows 8 to 3.
    for (int i = std::min(third, rows() - 1); i >= std::max(curCollisionIndex - 2, 0); --i)
        if (Node* row = rowNode(i))
            for (const auto& child : row->children())
                if (child->activeSelf() && child->name().starts_with("WhiteBlockNoteItem"))
                    if (Image* image = child->get<Image>()) tween::fade(*image, 0.3f, 0.1f);
}

// The remembered row moves on only when the tap is accepted, so a refused tap leaves the expected
// order as it was.
bool WhiteBlockGameManager::ContinuityClick(int clickIndex) {
    if (!continuityAccepts(conversionBeatArr, oldNameSubIndex, clickIndex)) return false;
    oldNameSubIndex = clickIndex;
    return true;
}

// Adds ten times the given points, so 2 points raise the score by 20. The old value is kept first
// so that the text can count up from it.
void WhiteBlockGameManager::GetScore(int points) {
    ++rightNumber;
    scoreNum += points * 10;
    const int from = curScoreNum;
    curScoreNum = scoreNum;
    if (Text* text = scoreText.get()) tween::countText(*text, from, scoreNum, 0.4f);
}

// ---- Taps on the board.

void BlockTouchControl::describe(Type<BlockTouchControl>& type) { type.field("bgSprite", &BlockTouchControl::bgSprite); }

// Forgets the press, the hold and the flash. Restart calls this because the tiles referred to here
// are being destroyed.
void BlockTouchControl::reset() {
    isDown = isSlider = flashing = false;
    sliderBGHeight = sliderBGChildY = 0;
    curTrans = curDownTran = nullptr;
}

// A tap on a zone starts the flash that fails the try. A tap on a tile is accepted once and in
// order, scores, and may begin a hold. Taps outside a run only leave their mark in curTrans.
void BlockTouchControl::onPointerDown(PointerEvent& e) {
    Node* hit = e.rawPointerPress ? e.rawPointerPress.get() : e.currentRaycast.get();
    curTrans = hit;
    WhiteBlockGameManager* game = WhiteBlockGameManager::panelManager.get();
    if (!hit || !game || !game->isRun) return;
    if (hit->name().find("CheckNoteItem") != std::string::npos) {
        // A zone sits under EmptyCheck, which sits under the row, so the row is two steps up. For
        // a tile it is the direct parent.
        Node* row = hit->parent() ? hit->parent()->parent() : nullptr;
        if (row) game->curCollisionIndex = rowIndexOfName(row->name());
        // One flash fails the attempt once, however many taps land in it.
        if (flashing) return;
        flashing = true;
        if (Image* image = hit->get<Image>())
            tween::fade(*image, 1, kFlashSeconds).loops(4, LoopType::Yoyo).onComplete(bind(this, &BlockTouchControl::failAfterFlash));
        else
            failAfterFlash();
        return;
    }
    if (hit->name().find("WhiteBlockNoteItem") != std::string::npos) {
        Image* image = hit->get<Image>();
        // An accepted tap starts a fade at once, so an alpha below 1 marks a tile already used and
        // a second tap earns nothing.
        if (!image || image->color().a < 1) return;
        Node* row = hit->parent();
        if (!row || !game->ContinuityClick(rowIndexOfName(row->name()))) return;
        row->setAsLastSibling();
        tween::fade(*image, 0.3f, kFlashSeconds);
        if (bgSprite) image->setSprite(bgSprite);
        game->GetScore(kTapPoints);
        // The tile's notes sound on the next frame.
        judgedAnswer(true, "tile " + std::to_string(rowIndexOfName(row->name()) + 1));
        isDown = true;
    }
    Node* row = hit->parent();
    if (row) {
        auto held = game->noteSliderIndexDic.find(row);
        if (held != game->noteSliderIndexDic.end() && held->second < kMaxProPortionDura) {
            isSlider = true;
            curDownTran = hit;
            // Removing the entry allows one hold per row: letting go early and pressing again does
            // not start another.
            game->noteSliderIndexDic.erase(held);
        }
    }
}

void BlockTouchControl::onPointerUp(PointerEvent& e) {
    isSlider = false;
    sliderBGHeight = sliderBGChildY = 0;
    Node* over = e.currentRaycast.get();
    if (over && (over->name().find("EmptyCheck") != std::string::npos ||
                 over->name().find("WhiteBlockNoteItem") != std::string::npos))
        curTrans = over;
}

// Sounds the tile tapped since the last frame and keeps a running hold growing. isDown is cleared
// before the lookups, so a tile without entries is not tried again.
void BlockTouchControl::onFrame() {
    if (isSlider) UpdateSliderBG();
    if (!isDown) return;
    isDown = false;
    WhiteBlockGameManager* game = WhiteBlockGameManager::panelManager.get();
    Node* tile = curTrans.get();
    if (!game || !tile) return;
    auto pitches = game->blockIndexDic.find(tile);
    auto dynamics = game->dymaicDic.find(tile);
    if (pitches == game->blockIndexDic.end() || dynamics == game->dymaicDic.end()) return;
    // Taken out before the entries are erased, since erasing ends the life of what the iterators
    // point to. With the entries gone a tile sounds once.
    const Array<int> p = pitches->second, d = dynamics->second;
    game->blockIndexDic.erase(pitches);
    game->dymaicDic.erase(dynamics);
    MidiToolbox::midiToolbox_playNode(p, d, 0, 0);
}

// Lengthens the bar while the tile is held and pays the hold points when it is long enough. It
// does nothing once the touched node is no longer the tile the hold began on.
void BlockTouchControl::UpdateSliderBG() {
    Node* tile = curDownTran.get();
    if (!tile || tile != curTrans.get()) return;
    Node* bar = tile->find("MoveBG");
    Node* star = bar ? bar->find("Star") : nullptr;
    Node* label = tile->find("Text");
    const RectTransform* tileRect = RectTransform::of(*tile);
    RectTransform* barRect = bar ? RectTransform::of(*bar) : nullptr;
    if (!barRect || !tileRect) return;
    // The bar is full at kHoldTop short of the tile's height: a tile 400 high needs 330, which
    // takes 1.1 seconds at a speed of 300.
    if (barRect->size().y < tileRect->size().y - kHoldTop) {
        bar->setActive(true);
        sliderBGHeight += speed * Time::delta();
        sliderBGChildY += speed * Time::delta();
        barRect->setSizeDelta({tileRect->size().x, sliderBGHeight});
        if (star) setAnchored(*star, {0, sliderBGChildY});
        return;
    }
    if (label) {
        setAnchored(*label, {0, sliderBGHeight * 0.5f});
        label->setActive(true);
        Node& l = *label;
        tween::localMoveAxis(l, 1, sliderBGHeight + 100, 0.4f).onComplete(bind(this, [&l] {
            if (Text* t = l.get<Text>()) tween::fade(*t, 0, 0.4f);
        }));
    }
    if (WhiteBlockGameManager* game = WhiteBlockGameManager::panelManager.get()) game->GetScore(kHoldPoints);
    if (star)
        if (Image* image = star->get<Image>()) tween::fade(*image, 1, kFlashSeconds).loops(4, LoopType::Yoyo);
    sliderBGHeight = sliderBGChildY = 0;
    // Ends the hold here, or the next frame would find the bar still full and pay the points
    // again.
    isSlider = false;
}

// The board keeps moving during the flash, so a tile may be missed in that time and end the run
// first. The test of isRun then keeps one try from being failed twice.
void BlockTouchControl::failAfterFlash() {
    flashing = false;
    WhiteBlockGameManager* game = WhiteBlockGameManager::panelManager.get();
    if (!game || !game->isRun) return;
    game->isRun = false;
    game->isShowTime = false;
    game->miss(true);
}

} // namespace pellomar
