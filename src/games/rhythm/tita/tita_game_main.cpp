/*
 * Runs a game in which a ball rolls over a row of tiles laid out from a music score, and the child
 * taps each tile while the ball is on it. InitData or setData reads the material and load builds
 * the row and resets the ball; StartPlayGame then sets off the tweens and the music. Each frame
 * compares the ball's x with the next tile and updates that tile's state, against which taps are
 * judged. The controller's gameStatus gates frames, taps and starts. EndGame fills the result
 * panel, and leaving that panel reports the play.
 */
#include "games/rhythm/tita/tita_game_main.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/object_pool.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/helpers/play_feedback.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/input/vibration.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
using rhythm_games::TiTaGameNodeAnimal;

constexpr const char* kTilePool = "TiTaNode";
constexpr int kPooledTiles = 10;
constexpr const char* kPackagedScore = "qvt/demo.qvt";
constexpr const char* kResultSound = "mp3/Game/common/result.mp3";
constexpr const char* kSoundFont = "MIDI/default.sf2";
constexpr float kScreenWidth = 1334;
// Added to the score's head time for the ball's way in; the roll along the row is delayed by the
// same sum, so it starts when the way in ends.
constexpr float kHeadExtra = 0.1f;
constexpr float kEndDelay = 0.5f;
// One loop turns the ball's picture by -60 degrees in 0.2 seconds, so a full turn takes six loops,
// or 1.2 seconds.
constexpr float kRollDegrees = -60, kRollSeconds = 0.2f;
constexpr float kSpaceHeight = 30, kBaseNoteWidth = 100;
/// A tile's children, by index.
enum TileChild : std::size_t { Picture = 0, AnimalGroup = 1, Marks = 2, Highlight = 3, Lyric = 4 };
/// The plays-again mode: a host posts the play and shows no dialog, as the game starts over by itself.
constexpr int kPlaysAgainMode = -1;

RectTransform* rectOf(Node* n) { return n ? RectTransform::of(*n) : nullptr; }
// Takes a null node and an index past the end, so lookups can be nested, as in
// childAt(childAt(tile, Marks), 0), with one check on the result.
Node* childAt(Node* n, std::size_t i) { return n && i < n->childCount() ? &n->child(i) : nullptr; }
} // namespace

void TiTaGameMain::describe(Type<TiTaGameMain>& type) {
    // EndGame is also started by its name, through invoke in PlayBallAnimation and cancelInvoke in
    // InitBallAnimation, so the three texts have to stay the same.
    type.field("pathRectArr", &TiTaGameMain::pathRectArr)
        .field("nodeObj", &TiTaGameMain::nodeObj)
        .field("nodeNormalSpriteObj", &TiTaGameMain::nodeNormalSpriteObj)
        .field("nodeRightSpriteObj", &TiTaGameMain::nodeRightSpriteObj)
        .field("nodeWrongSpriteObj", &TiTaGameMain::nodeWrongSpriteObj)
        .field("nodeAnimalObj", &TiTaGameMain::nodeAnimalObj)
        .field("trackIndex", &TiTaGameMain::trackIndex)
        .field("passRateNum", &TiTaGameMain::passRateNum)
        .method("EndGame", &TiTaGameMain::EndGame)
        .method("OnContinueGame", &TiTaGameMain::OnContinueGame)
        .method("OnRestartPlayGame", &TiTaGameMain::OnRestartPlayGame)
        .method("setInLiveMode", &TiTaGameMain::setInLiveMode)
        .method("setData", &TiTaGameMain::setData);
}

TiTaGameMain* TiTaGameMain::Create() { return LittleGameAssets::instantiateGame<TiTaGameMain>(kGameType); }

// ---- Creation.

void TiTaGameMain::onCreated() {
    LittleGameBase::onCreated();
    InitParams();
    InitPathPosArr();
}

void TiTaGameMain::InitParams() {
    Node& root = node();
    contentObj = root.find("Content");
    // Read before a play slides the content to the left; InitContentPosition puts it back here for
    // the next one.
    if (RectTransform* rt = rectOf(contentObj.get())) contentOriPos = rt->anchoredPosition();
    ballGo = root.find("Content/BallObj");
    ballShadowObj = root.find("Content/BallObj/Shadow");
    ballImageObj = root.find("Content/BallObj/Ball");
    nodeContent = root.find("Content/NodeContent");
    // The row's size decides the width the score is rendered for, the widths of the tiles and the
    // speed of the ball.
    if (RectTransform* rt = rectOf(nodeContent.get())) contentSize = rt->size();
    resultPanelObj = root.find("ResultPanel");
    if (resultPanelObj) resultPanelObj->setActive(false);
    audioSource = &node().add<AudioSource>();
    music.source = audioSource;
    _resultMusicPath = packagedFile(kResultSound);
    // The status lives in the shared controller instance and not in this object; the other methods
    // reach it through this pointer.
    titaGameController = &TiTaGameController::Instance();
    // These nodes are only templates: nodeObj is the model for the pooled tiles, and the others
    // hold pictures that pictureOf reads from their children. None of them should show in the
    // scene itself.
    for (Node* t : {nodeObj.get(), nodeNormalSpriteObj.get(), nodeRightSpriteObj.get(), nodeWrongSpriteObj.get(), nodeAnimalObj.get()})
        if (t) t->setActive(false);
    if (nodeObj) ObjectPool::getInstance().createPool(kTilePool, kPooledTiles, *nodeObj);
    if (Node* b = root.find("ResultPanel/Content/Bottom/RePlayBtn"))
        UIEventListener::Get(*b).onClick = bind(this, [this](Node&) { OnRestartPlayGame(); });
    if (Node* b = root.find("ResultPanel/Content/Bottom/ContinueBtn"))
        UIEventListener::Get(*b).onClick = bind(this, [this](Node&) { OnContinueGame(); });
}

void TiTaGameMain::InitPathPosArr() {
    pathPosArr.clear();
    const std::size_t n = pathRectArr.size();
    // The last two entries are not points of the way in: the one before last is the end of the row
    // and the last is where the ball leaves. With six entries, 0 to 3 form the path, 4 is
    // ballEndPos and 5 is ballOutPos.
    for (std::size_t i = 0; i + 2 < n; ++i)
        if (Node* p = pathRectArr[i].get()) pathPosArr.push_back(p->transform().localPosition());
    if (!pathPosArr.empty()) ballOriPos = pathPosArr.front();
    if (n >= 2 && pathRectArr[n - 2]) ballEndPos = pathRectArr[n - 2]->transform().localPosition();
    if (n >= 1 && pathRectArr[n - 1]) ballOutPos = pathRectArr[n - 1]->transform().localPosition();
}

void TiTaGameMain::onDestroyed() {
    // Cleared first, as the frame, tap, start and music callbacks test this pointer before they
    // touch the status.
    titaGameController = nullptr;
    LittleGameBase::onDestroyed();
}

// ---- Data and loading.

void TiTaGameMain::InitData(const JsonNode& data) {
    // The end of a play hides the game under the result panel, so a new hand-over has to bring it
    // back.
    playMarks.show();
    // Text already held in jsonDataStr wins over the data handed in; setData follows the same
    // rule.
    ParseJson(jsonDataStr.empty() ? data : JsonNode::parse(jsonDataStr));
    load();
}

void TiTaGameMain::setData(const std::string& jsonText) {
    ParseJson(JsonNode::parse(jsonDataStr.empty() ? jsonText : jsonDataStr));
    load();
}

// Accepts the levels either directly under game_data or one step deeper, in game_group. On an
// early return the paths of the hand-over before stay as they were, and the callers still go on to
// load.
void TiTaGameMain::ParseJson(const JsonNode& root) {
    const JsonNode* group = &root;
    if (!root["game_data"].exists() || root["game_data"].size() == 0) {
        const JsonNode& g = root["game_group"];
        if (!g.exists() || g.size() == 0) {
            logError("数据问题");
            return;
        }
        group = &g;
    }
    const JsonNode& levels = (*group)["game_data"];
    if (!levels.exists() || levels.size() == 0) {
        PanelManager::Instance().ShowToast(1, "数据出错", &node());
        return;
    }
    // Only the first material of the first level is played.
    const JsonNode& m = levels[0]["material_data"][0];
    // An empty address stays an empty path, which InitQVTData answers with the packaged score.
    _qvtPath = m["qvt"].asString().empty() ? "" : URLtoLessonPath(m["qvt"].asString(), false);
    _musicPath = m["bgMusic"].asString().empty() ? "" : URLtoLessonPath(m["bgMusic"].asString(), false);
    isShowPreEmptyNote = m["haveEmptyBeat"].asInt() != 0;
    hasData = true;
}

// Brings everything back to the state before a start, and needs onCreated to have set the
// controller. Prepare comes first so that frames and taps are ignored while the row is rebuilt.
// InitBallAnimation comes last and stops the audio source, so a clip kept from the play before
// does not run on.
void TiTaGameMain::load() {
    titaGameController->gameStatus = Status::Prepare;
    curNodeIndex = curAniIndex = 0;
    gameOverStatus = OverStatus::None;
    cancelInvokes();
    InitQVTData(_qvtPath, _musicPath);
    InitBackGroundAudio(_musicPath);
    InitContentPosition();
    InitBallPostion();
    InitBallAnimation();
}

void TiTaGameMain::InitQVTData(const std::string& qvtPath, const std::string& musicPath) {
    std::string score = qvtPath;
    // A missing score is replaced by the packaged one, so there is still a row to play; missing
    // music is only logged and the play goes on silent.
    if (score.empty() || !fileExists(score)) score = packagedFile(kPackagedScore);
    if (musicPath.empty() || !fileExists(musicPath)) logError("没有背景乐");
    RenderInfor info;
    info.spaceHeight = kSpaceHeight;
    info.baseNoteWidth = kBaseNoteWidth;
    info.type = 0;
    info.viewWidth = contentSize.x;
    info.viewHeight = contentSize.y;
    // The parser is driven through static calls, so their order counts: a new render, then parse,
    // then render, and only then the pointer that InitMidiPlayer hands to the MIDI player.
    QVTParse::newQvtRender();
    const QvtConfig config(0);
    QVTParse::parse(score, &config);
    const MusicScoreRender render = QVTParse::render(info, Array<int>(), Array<int>(), -1, 1);
    musicScorePtr = QVTParse::currentMSRenderPtr();
    lyrics = render.lyrics;
    totalTime = render.totalTime;

    std::vector<rhythm_games::TiTaBeat> beats;
    // A trackIndex outside the rendered tracks leaves the beats empty instead of reading past the
    // array.
    if (trackIndex >= 0 && trackIndex < render.trackRenderArr.count())
        for (const BeatRender& b : render.trackRenderArr[static_cast<std::size_t>(trackIndex)].beatRenderArr)
            beats.push_back({b.isEmpty != 0, b.measureRenderIndex, b.duration, b.isDotted != 0, b.beatOffsetTime});
    // The length of the head measure is asked for only when the empty beats before the tune are to
    // be shown; otherwise 0 is passed.
    const rhythm_games::TileRow row =
        rhythm_games::tileRow(beats, isShowPreEmptyNote, isShowPreEmptyNote ? QVTParse::getHeadMeasureTime(render, 1) : 0);
    qvtHeadTime = row.headTime;
    nodeDataList = row.tiles;
    totalNodeCount = static_cast<int>(nodeDataList.size());
    // Units per second along the row once the head is over. A row 1200 wide with a total of 22
    // seconds and a head of 2 gives 1200 / 20 = 60. Zero stands for no time left, and the code
    // that divides by the speed tests for it.
    ballSpeed = totalTime - qvtHeadTime > 0 ? contentSize.x / (totalTime - qvtHeadTime) : 0;
    baseNodeWidth = rhythm_games::GetBaseNodeWidth(nodeDataList, contentSize.x);
    SetNodeStatusDataList();
    // Laying out and wording the tiles has to come before DrawStaveOnNodeContent, which reads each
    // tile's width, x and word.
    rhythm_games::layTiles(nodeDataList, contentSize.x);
    tileWords = rhythm_games::tileWords(nodeDataList, lyrics);
    ShowNodeDataList();
    ShowEightNodeDictionary();
    DrawStaveOnNodeContent();
}

void TiTaGameMain::ShowNodeDataList() const {
    std::string line;
    // Each entry is logged as duration, measure, dotted and rest, in that order.
    for (const TiTaGameNodeData& d : nodeDataList)
        line += "[" + std::to_string(d.duration) + "," + std::to_string(d.measureRenderIndex) + "," +
                std::to_string(d.isDotted) + "," + std::to_string(d.isEmpty) + "] ";
    log(line);
}

void TiTaGameMain::ShowEightNodeDictionary() const {
    std::vector<rhythm_games::GlyphBeat> beats;
    for (const TiTaGameNodeData& d : nodeDataList)
        beats.push_back({d.isEmpty == 1, d.measureRenderIndex, d.duration, d.isDotted != 0});
    log(rhythm_games::describeGroups(beats, rhythm_games::SplitEight_NodeDataByDuration(beats)));
}

void TiTaGameMain::ShowNodeStatusData() const {
    std::string line;
    // An r after the duration marks a rest, and the number after the equals sign is the value of
    // the judgement. The shorter of the two lists sets the length.
    for (std::size_t i = 0; i < nodeDataList.size() && i < nodeStatusDataList.size(); ++i)
        line += std::to_string(i) + ":" + std::to_string(nodeDataList[i].duration) + (nodeStatusDataList[i].isEmpty ? "r" : "") +
                "=" + std::to_string(static_cast<int>(nodeStatusDataList[i].isCorrect)) + " ";
    log(line);
}

void TiTaGameMain::SetNodeStatusDataList() {
    // Emptied before the resize so that each entry starts fresh; resize alone would keep the
    // judgements of the last play.
    nodeStatusDataList.clear();
    nodeStatusDataList.resize(nodeDataList.size());
    for (std::size_t i = 0; i < nodeDataList.size(); ++i) nodeStatusDataList[i].isEmpty = nodeDataList[i].isEmpty == 1;
}

// The holder's children are ordered by the value of the sprite or animal type, so that value is
// the index. A negative one falls back to the first child; one past the end gives no picture, and
// the callers then leave the image as it is.
std::shared_ptr<Sprite> TiTaGameMain::pictureOf(Node* holder, int index) const {
    Node* child = childAt(holder, static_cast<std::size_t>(std::max(index, 0)));
    Image* image = child ? child->get<Image>() : nullptr;
    return image ? image->sharedSprite() : nullptr;
}

// Returns the old tiles to the pool and lays out new ones from nodeDataList. Since a pooled tile
// may still carry the marks, pictures and sizes of its last play, whatever a play changes on it is
// set again here.
void TiTaGameMain::DrawStaveOnNodeContent() {
    Node* row = nodeContent.get();
    if (!row) return;
    ObjectPool& pools = ObjectPool::getInstance();
    std::vector<Ref<Node>> old;
    // The children are collected first, because moving a tile to the pool's root takes it out of
    // the row and would shift the indices during the walk.
    for (std::size_t i = 0; i < row->childCount(); ++i) old.emplace_back(&row->child(i));
    for (Ref<Node>& tile : old)
        if (tile) {
            tile->setParent(&pools.getPoolRootObject(), false);
            pools.put(kTilePool, *tile);
        }
    for (int i = 0; i < totalNodeCount; ++i) {
        Node* tile = pools.take(kTilePool);
        if (!tile) break;
        const TiTaGameNodeData& d = nodeDataList[std::size_t(i)];
        tile->setParent(row, false);
        // The name and the place among the siblings both carry the tile's index: tileObject
        // searches by the name, OnNodeClick reads the sibling index. They agree only because the
        // row was emptied above and is filled in order.
        tile->setName("Node_" + std::to_string(i));
        if (RectTransform* rt = RectTransform::of(*tile)) {
            // Anchored and pivoted at the left middle, so pos_x is the distance from the row's
            // left edge to the tile's left edge.
            rt->setAnchorMin({0, 0.5f});
            rt->setAnchorMax({0, 0.5f});
            rt->setPivot({0, 0.5f});
            rt->setSizeDelta({d.contentSize_x, rt->sizeDelta().y});
            rt->setAnchoredPosition({d.pos_x, 0});
        }
        tile->transform().setLocalScale(glm::vec3(1));
        EventTriggerListener::Get(*tile).onPointerDown =
            bind(this, [this](Node& pressed, PointerEvent&) { OnNodePointDown(pressed); });
        const int sprite = static_cast<int>(d.nodeSpriteType);
        const int animal = static_cast<int>(d.nodeAnimalType);
        if (Node* pic = childAt(tile, Picture))
            if (Image* image = pic->get<Image>()) {
                if (auto s = pictureOf(nodeNormalSpriteObj.get(), sprite)) image->setSprite(s);
            }
        Node* group = childAt(tile, AnimalGroup);
        // A jump cut short can leave the shadow narrowed, so its full width is set again.
        if (Node* shadow = childAt(group, 0))
            if (RectTransform* rt = RectTransform::of(*shadow))
                rt->setSizeDelta({rhythm_games::GetAnimalShadowWidth(d.nodeAnimalType), rt->sizeDelta().y});
        if (Node* body = childAt(group, 1)) {
            // Undoes a jump stopped in the air; the native size below undoes the squashed landing
            // of a missed tile.
            if (RectTransform* rt = RectTransform::of(*body)) rt->setAnchoredPosition({rt->anchoredPosition().x, 0});
            if (Image* image = body->get<Image>()) {
                if (auto s = pictureOf(nodeAnimalObj.get(), animal)) {
                    image->setSprite(s);
                    image->setNativeSize();
                }
            }
            body->setActive(d.nodeAnimalType != TiTaGameNodeAnimal::None);
        }
        if (group) group->setActive(d.nodeAnimalType != TiTaGameNodeAnimal::None);
        if (Node* marks = childAt(tile, Marks))
            for (std::size_t k = 0; k < marks->childCount(); ++k) marks->child(k).setActive(false);
        if (Node* light = childAt(tile, Highlight)) light->setActive(false);
        if (Node* word = childAt(tile, Lyric))
            if (Text* text = word->get<Text>()) text->setText(d.isEmpty ? "" : tileWords[std::size_t(i)]);
    }
}

void TiTaGameMain::InitBackGroundAudio(const std::string& path) {
    AudioSource* source = audioSource.get();
    // The same music is not loaded twice: a replay keeps its clip, which InitBallAnimation has
    // only stopped.
    if (path == recordMusicPath && source && source->clip()) return;
    recordMusicPath = path;
    if (path.empty() || !fileExists(path)) {
        log("Mp3 is not exist");
        return;
    }
    music.PlayLocalAudio(path, false, bind(this, [this](bool ok) {
                             if (!ok) {
                                 logError("playLocalAudio________playLocalAudio failed");
                                 return;
                             }
                             log("playLocalAudio Play");
                             // Music that arrives after the ball has set off joins it where the ball is.
                             AudioSource* s = audioSource.get();
                             if (s && titaGameController && titaGameController->gameStatus == Status::Playing &&
                                 !s->isPlaying()) {
                                 // playSeconds grows only in frames that are Playing, so pauses do
                                 // not count. Music ready 1.5 seconds into the play starts at 1.5,
                                 // and the clamp keeps the place within the clip.
                                 s->setTime(std::clamp(playSeconds, 0.0f, s->clip() ? s->clip()->length() : 0.0f));
                                 s->play();
                             }
                         }));
}

void TiTaGameMain::InitContentPosition() {
    if (RectTransform* rt = rectOf(contentObj.get())) rt->setAnchoredPosition(contentOriPos);
}

void TiTaGameMain::InitBallPostion() {
    // The shadow starts at half its width and grows to full while the ball comes in, through
    // ballShadowTween.
    if (Node* s = ballShadowObj.get()) s->transform().setLocalScale({0.5f, 1, 1});
    if (Node* b = ballGo.get()) b->transform().setLocalPosition(ballOriPos);
    if (Node* b = ballImageObj.get()) b->transform().setLocalEulerAngles({0, 0, 0});
}

void TiTaGameMain::InitBallAnimation() {
    // The handles are emptied after the kill, so a later valid() test does not take an old tween
    // for a running one.
    for (Tween* t : {&contentMoveTween, &ballHeadPathTween, &ballTailPathTween, &ballRotateTween}) {
        if (t->valid()) {
            if (t->isPlaying()) t->pause();
            t->kill();
        }
        *t = Tween();
    }
    // The ball may already have left and the end be waiting out its half second; without this the
    // result panel would open over a game that was left or reset.
    cancelInvoke("EndGame");
    playSeconds = 0;
    if (AudioSource* s = audioSource.get()) s->stop();
}

// ---- Play and pause.

void TiTaGameMain::BranchPlay() { StartPlayGame(); }

void TiTaGameMain::BranchPause() {
    logError("BranchPause");
    // A pause before the start is ignored. Were the status set to Pause then, the next start would
    // try to resume tweens that PlayBallAnimation has not made yet.
    if (titaGameController && titaGameController->gameStatus != Status::Prepare) PausePlayGame();
}

void TiTaGameMain::BranchBack() {
    // Leaving stops the music and the ball; the next hand-over lays the row out again.
    InitBallAnimation();
    for (TiTaGameNodeStatus& s : nodeStatusDataList)
        if (s.jumping) s.jumpSequence.kill();
    // Back to Prepare, so the next start builds the tweens anew instead of resuming the ones
    // stopped above.
    if (titaGameController) titaGameController->gameStatus = Status::Prepare;
}

void TiTaGameMain::StartPlayGame() {
    if (!titaGameController) return;
    // A start from Prepare creates the movements and one from Pause resumes them; while Playing or
    // after End the call does nothing.
    if (titaGameController->gameStatus == Status::Prepare) {
        PlayContentMoveAnimation();
        PlayBallAnimation();
    } else if (titaGameController->gameStatus == Status::Pause) {
        OnRePlayGameAnimation();
    } else {
        return;
    }
    titaGameController->gameStatus = Status::Playing;
    // The device vibrates when the ball sets off but not on a resume: the flag stays set until
    // EndGame clears it.
    if (!ballFlowDown) {
        vibration::vibrate();
        ballFlowDown = true;
    }
    OnPlayBackGroundMusic();
}

void TiTaGameMain::PausePlayGame() {
    titaGameController->gameStatus = Status::Pause;
    OnPauseGameAnimation();
    OnPauseBackGroundMusic();
}

void TiTaGameMain::OnPlayBackGroundMusic() {
    // With no clip yet nothing is played here; the load callback in InitBackGroundAudio starts the
    // music when it arrives.
    if (AudioSource* s = audioSource.get(); s && s->clip()) s->play();
}

void TiTaGameMain::OnPauseBackGroundMusic() {
    if (AudioSource* s = audioSource.get()) s->pause();
}

void TiTaGameMain::PlayContentMoveAnimation() {
    Node* content = contentObj.get();
    RectTransform* rt = rectOf(content);
    if (!rt) return;
    // The content slides left by what its width has beyond the screen: a width of 2000 gives 2000
    // - 1334 = 666 over the whole playing time.
    const float distance = std::abs(rt->size().x - kScreenWidth);
    contentMoveTween = tween::localMoveAxis(*content, 0, content->transform().localPosition().x - distance, totalTime)
                           .ease(ballFallCurve);
}

// Moves the ball in two parts: along pathPosArr during the head, then straight along x at an even
// pace. The end of the second part leads to EndGame.
void TiTaGameMain::PlayBallAnimation() {
    Node* ball = ballGo.get();
    if (!ball) return;
    const float head = qvtHeadTime + kHeadExtra;
    ballHeadPathTween = tween::path(*ball, pathPosArr, head, false).ease(ballFallCurve);
    if (Node* s = ballShadowObj.get()) ballShadowTween = tween::scale(*s, {1, 1, 1}, head).ease(ballFallCurve);
    // The time left after the head, plus the time for the stretch from ballEndPos to ballOutPos at
    // the row's speed. With 120 units at 60 per second, a total of 22 and a head of 2, that is 2 +
    // 20 = 22 seconds.
    const float tail = (ballSpeed > 0 ? (ballOutPos.x - ballEndPos.x) / ballSpeed : 0) + (totalTime - qvtHeadTime);
    ballTailPathTween = tween::localMoveAxis(*ball, 0, ballOutPos.x, tail)
                            .ease(Ease::Linear)
                            .delay(head)
                            .onComplete(bind(this, [this] { invoke("EndGame", kEndDelay); }));
    // Endless relative turns that add up, so the ball keeps rolling; EndGame has to pause them.
    if (Node* picture = ballImageObj.get())
        ballRotateTween = tween::rotate(*picture, {0, 0, kRollDegrees}, kRollSeconds, true)
                              .relative()
                              .ease(Ease::Linear)
                              .loops(-1, LoopType::Incremental);
}

void TiTaGameMain::OnPauseGameAnimation() {
    for (Tween* t : {&contentMoveTween, &ballHeadPathTween, &ballShadowTween, &ballRotateTween, &ballTailPathTween})
        if (t->valid() && t->isPlaying()) t->pause();
    // The jumping flag comes first because only tiles in the air have a running sequence;
    // OnRePlayGameAnimation lets them go on from the same point.
    for (TiTaGameNodeStatus& s : nodeStatusDataList)
        if (s.jumping && s.jumpSequence.isPlaying()) s.jumpSequence.pause();
}

void TiTaGameMain::OnRePlayGameAnimation() {
    for (Tween* t : {&ballHeadPathTween, &ballShadowTween, &ballTailPathTween, &contentMoveTween, &ballRotateTween})
        if (t->valid() && t->isActive()) t->play();
    for (TiTaGameNodeStatus& s : nodeStatusDataList)
        if (s.jumping && s.jumpSequence.isActive()) s.jumpSequence.play();
}

// ---- The frame.

Node* TiTaGameMain::tileObject(int index) const {
    Node* row = nodeContent.get();
    // Gives null for a tile that is not in the row, which childAt accepts.
    return row ? row->find("Node_" + std::to_string(index)) : nullptr;
}

float TiTaGameMain::tileX(int index) const {
    const float rowX = nodeContent ? nodeContent->transform().localPosition().x : 0;
    const float halfRow = contentSize.x * 0.5f;
    // The tile's left edge in the coordinates of Content, taking the row's position as its centre:
    // a row at 100, 1200 wide, with pos_x 300 gives 100 - 600 + 300 = -200. The ball is also a
    // child of Content, so the sliding of the content does not disturb the comparison.
    return rowX - halfRow + nodeDataList[std::size_t(index)].pos_x;
}

float TiTaGameMain::ballX() const { return ballGo ? ballGo->transform().localPosition().x : 0; }

void TiTaGameMain::onFrame() {
    if (!titaGameController || titaGameController->gameStatus != Status::Playing) return;
    playSeconds += Time::delta();
    const float x = ballX();
    OnJudgeAniJumpAnimation(x);
    OnJudgeBallCollision(x);
}

void TiTaGameMain::OnJudgeAniJumpAnimation(float x) {
    if (curAniIndex >= totalNodeCount) return;
    // The animal jumps a little before the ball arrives: with ani_ball_dis at 20, a tile at 300
    // sets off once the ball is past 280. A rest moves the index on without a jump, and at most
    // one tile is handled in a frame.
    if (x - tileX(curAniIndex) > -ani_ball_dis) {
        if (!nodeStatusDataList[std::size_t(curAniIndex)].isEmpty) PlayAniJumpAnimation(curAniIndex);
        ++curAniIndex;
    }
}

// Follows one tile at a time: its window opens collisionDis before its left edge and closes
// collisionDis after it. The next tile is looked at only once this one has passed, so where
// windows overlap the later one opens late. With collisionDis 50 and tiles at 100 and 180, the
// second opens after 150 and not at 130.
void TiTaGameMain::OnJudgeBallCollision(float x) {
    if (curNodeIndex >= totalNodeCount) return;
    TiTaGameNodeStatus& s = nodeStatusDataList[std::size_t(curNodeIndex)];
    const float d = x - tileX(curNodeIndex);
    if (d > -collisionDis && d < collisionDis) {
        // Acts only on the frame that enters the window, so the highlight is not switched on again
        // each frame.
        if (s.nodeCollision != Collision::InArea) {
            s.nodeCollision = Collision::InArea;
            if (!s.isEmpty) ShowCorrectNodeObj(curNodeIndex, true);
        }
    } else if (d > collisionDis) {
        if (!s.isEmpty) ShowCorrectNodeObj(curNodeIndex, false);
        if (s.nodeCollision != Collision::Passed) {
            s.nodeCollision = Collision::Passed;
            // A tile the ball has passed without a tap counts as wrong. One tapped too early
            // already carries its judgement and is not judged twice. This also holds when a long
            // frame jumps over the whole window.
            if (!s.isEmpty && s.isCorrect == Judged::None) ResetNodeUI(curNodeIndex, Judged::Wrong);
        }
        ++curNodeIndex;
    }
}

void TiTaGameMain::ShowCorrectNodeObj(int index, bool show) {
    if (Node* light = childAt(tileObject(index), Highlight)) light->setActive(show);
}

void TiTaGameMain::PlayAniJumpAnimation(int index) {
    Node* tile = tileObject(index);
    Node* group = childAt(tile, AnimalGroup);
    Node* shadow = childAt(group, 0);
    Node* animal = childAt(group, 1);
    if (!animal) return;
    // The jump lasts about as long as the ball needs to cross the tile: 90 wide at 60 per second
    // gives 1.5 seconds, plus 0.1 for the landing. Without a speed it takes 0.3.
    const float t = ballSpeed > 0 ? nodeDataList[std::size_t(index)].contentSize_x / ballSpeed : 0.3f;
    TiTaGameNodeStatus& s = nodeStatusDataList[std::size_t(index)];
    Sequence seq;
    // The target is the animal's own position, so it comes down where it stood.
    seq.append(tween::jump(*animal, animal->transform().localPosition(), jumpHigth, 1, t + 0.1f).ease(jumpCurve));
    if (RectTransform* rt = rectOf(shadow)) {
        const glm::vec2 size = rt->sizeDelta();
        // The shadow shrinks to half its width at the top of the jump and is back to full on
        // landing, each in half the time.
        seq.insert(0, tween::size(*rt, {size.x * 0.5f, size.y}, t / 2));
        seq.insert(t / 2, tween::size(*rt, size, t / 2));
    }
    seq.onComplete(bind(this, [this, index] {
        // The row may have been rebuilt with fewer tiles while the animal was in the air.
        if (index >= static_cast<int>(nodeStatusDataList.size())) return;
        nodeStatusDataList[std::size_t(index)].jumping = false;
        // Looked at only on landing, so a tile judged wrong after its animal is down is not
        // squashed.
        if (nodeStatusDataList[std::size_t(index)].isCorrect != Judged::Wrong) return;
        // A missed tile's animal lands squashed.
        Node* body = childAt(childAt(tileObject(index), AnimalGroup), 1);
        if (RectTransform* rt = rectOf(body)) {
            rt->setAnchoredPosition({rt->anchoredPosition().x, rt->anchoredPosition().y * 0.5f});
            rt->setSizeDelta({rt->sizeDelta().x, rt->sizeDelta().y * 0.5f});
        }
    }));
    s.jumpSequence = seq;
    s.jumping = true;
}

// ---- Taps.

void TiTaGameMain::OnNodePointDown(Node& tile) { OnNodeClick(tile); }

void TiTaGameMain::OnNodeClick(Node& tile) {
    if (!titaGameController || titaGameController->gameStatus != Status::Playing) return;
    const int index = tile.siblingIndex();
    if (index < 0 || index >= totalNodeCount) return;
    const TiTaGameNodeStatus& s = nodeStatusDataList[std::size_t(index)];
    // The first judgement stands: later taps on the tile are ignored, as are taps on rests.
    if (s.isEmpty || s.isCorrect != Judged::None) return;
    // A wrong tap here is an early one, because a tile the ball has passed without a tap has
    // already been judged by OnJudgeBallCollision.
    ResetNodeUI(index, s.nodeCollision == Collision::InArea ? Judged::Right : Judged::Wrong);
}

// Records a judgement and shows it, both for taps and for tiles the ball has passed. None is
// turned away, so a judged tile cannot go back to open.
void TiTaGameMain::ResetNodeUI(int index, Judged judged) {
    if (judged != Judged::Right && judged != Judged::Wrong) return;
    if (index < 0 || index >= totalNodeCount) return;
    nodeStatusDataList[std::size_t(index)].isCorrect = judged;
    // Tiles are numbered from one here, rests included.
    judgedAnswer(judged == Judged::Right, "tile " + std::to_string(index + 1));
    judged == Judged::Right ? playRightSound() : playWrongSound();
    Node* tile = tileObject(index);
    // The right and wrong holders are indexed by the same sprite type as the normal one, so the
    // tile keeps its shape and changes only its look.
    const int sprite = static_cast<int>(nodeDataList[std::size_t(index)].nodeSpriteType);
    if (Node* pic = childAt(tile, Picture))
        if (Image* image = pic->get<Image>())
            if (auto s = pictureOf(judged == Judged::Right ? nodeRightSpriteObj.get() : nodeWrongSpriteObj.get(), sprite))
                image->setSprite(s);
    if (Node* mark = childAt(childAt(tile, Marks), judged == Judged::Right ? 0 : 1)) mark->setActive(true);
}

// ---- The end.

void TiTaGameMain::EndGame() {
    SetBaseGameCtrlObj(true);
    AudioManager::Instance()->PlayMp3(_resultMusicPath, {}, {}, 1);
    if (titaGameController) titaGameController->gameStatus = Status::End;
    ballFlowDown = false;
    resultData = GetGameOverData();
    gameOverStatus = rhythm_games::overStatus(resultData.correctRate, passRateNum, notArriveNum, maxLevelNum);
    ShowNodeStatusData();
    // The roll loops without end and would go on behind the panel.
    if (ballRotateTween.valid()) ballRotateTween.pause();
    ShowGameOverDataOnUI(resultData);
}

TiTaGameMain::TiTaGameOverData TiTaGameMain::GetGameOverData() {
    curNodeIndex = std::min(curNodeIndex, totalNodeCount);
    std::vector<Judged> judged;
    std::vector<bool> rests;
    // Judgements and rest flags go into two lists with the same indices, which are handed on with
    // the index the ball had reached.
    for (const TiTaGameNodeStatus& s : nodeStatusDataList) {
        judged.push_back(s.isCorrect);
        rests.push_back(s.isEmpty);
    }
    return rhythm_games::gameOverData(judged, rests, curNodeIndex);
}

void TiTaGameMain::OnReportPlayData(OverStatus status, const TiTaGameOverData& data, int playMode) {
    GameResult result(ResultChannel::Numbers);
    result.info.status = 0;
    result.info.score = data.score;
    // One play: it passes only when its rate reached the goal.
    result.info.passCut = status == OverStatus::Passed_Arrive ? 1 : 0;
    // None means that no finished play is waiting, so it counts as no play at all.
    result.info.allCut = status == OverStatus::None ? 0 : 1;
    result.info.mode = playMode;
    // replayNum still counts the replays before this play, as OnRestartPlayGame raises it only
    // after the report.
    result.info.jsonData = rhythm_games::titaResultJson(data, replayNum, totalTime);
    result.info.showIntegralTime = -1;
    // The child saw the share of right tiles, never the posted points: the card shows its stars and no number.
    result.verdict = GameVerdict::of(status == OverStatus::Passed_Arrive, data.correctNum,
                                     data.correctNum + data.wrongNum, std::nullopt);
    report(std::move(result));
}

void TiTaGameMain::ShowGameOverDataOnUI(const TiTaGameOverData& data) {
    Node& root = node();
    // The rate is cut to a whole number, not rounded: 87.9 shows as 87.
    if (Node* t = root.find("ResultPanel/Content/Middle/CorrectRateTxt"))
        if (Text* text = t->get<Text>()) text->setText(std::to_string(static_cast<int>(data.correctRate)));
    if (gameOverStatus == OverStatus::None) return;
    const bool passed = gameOverStatus == OverStatus::Passed_Arrive;
    const bool replay = gameOverStatus == OverStatus::RePlay;
    auto show = [&root](const char* path, bool on) {
        if (Node* n = root.find(path)) n->setActive(on);
    };
    show("ResultPanel/Content/Top/PassTitle", passed);
    show("ResultPanel/Content/Top/OverTitle", !passed);
    // At most one of the two buttons shows: again when the status asks for a replay, otherwise
    // continue, which live mode 1 hides as well.
    show("ResultPanel/Content/Bottom/RePlayBtn", replay);
    show("ResultPanel/Content/Bottom/ContinueBtn", !replay && inLiveMode != 1);
    show("ResultPanel/BlowFlower", passed);
    playMarks.hideGame(node());
    if (resultPanelObj) {
        resultPanelObj->setActive(true);
        // Moved to the last place among the children so that it is drawn above the rest of the
        // game.
        resultPanelObj->setSiblingIndex(static_cast<int>(root.childCount()) - 1);
    }
}

void TiTaGameMain::OnContinueGame() {
    SetBaseGameCtrlObj(false);
    if (resultPanelObj) resultPanelObj->setActive(false);
    // The play ended with the panel; going on from it reports that play.
    OnReportPlayData(gameOverStatus, resultData, 0);
    // Cleared once reported, so leaveFinishedRun does not report the same play again.
    gameOverStatus = OverStatus::None;
}

void TiTaGameMain::leaveFinishedRun() {
    // The ended play waits on the panel for "again" or "continue", which report it; the way back reports it too.
    if (gameOverStatus == OverStatus::None || !resultPanelObj || !resultPanelObj->activeSelf()) return;
    OnReportPlayData(gameOverStatus, resultData, 0);
    // Cleared as in OnContinueGame, so a second call finds nothing to report.
    gameOverStatus = OverStatus::None;
}

// The report has to come first: load sets gameOverStatus to None and works out a new totalTime,
// and both belong to the play being left.
void TiTaGameMain::OnRestartPlayGame() {
    SetBaseGameCtrlObj(false);
    // The play the child leaves is reported as it ends; the host posts it and lets the game start over.
    OnReportPlayData(gameOverStatus, resultData, kPlaysAgainMode);
    ++replayNum;
    if (resultPanelObj) resultPanelObj->setActive(false);
    playMarks.show();
    beginRun();
    // Sets the status to Prepare, without which StartPlayGame would find End and return.
    load();
    StartPlayGame();
    gameOverStatus = OverStatus::None;
}

// ---- MIDI.

void TiTaGameMain::InitMidiPlayer() {
    // There is a score to play only after InitQVTData has rendered one.
    if (!musicScorePtr) return;
    MidiPlayer::createWithMSRender(musicScorePtr, packagedFile(kSoundFont));
    midiTime = 0;
}

// Starts at midiTime, which InitMidiPlayer sets to the beginning; stopping does not move it.
void TiTaGameMain::OnPlayMiDi() { MidiPlayer::startAtTime(midiTime); }
void TiTaGameMain::OnStopMiDi() { MidiPlayer::stop(); }
void TiTaGameMain::OnFreeMiDiPlayer() { MidiPlayer::free(); }

} // namespace pellomar
