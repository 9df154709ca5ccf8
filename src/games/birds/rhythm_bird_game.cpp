/*
 * Runs a list of scores turn by turn and judges taps as each score scrolls past a cursor, against
 * pulses (TempoMarks) or notes (Notes). Init fills the lists, initData loads one score and Reset
 * zeroes its counters; the countdown then calls Play. While isRun is 1, each frame compares the
 * mark at curCollisionBeatIndex with the cursor, and a verdict moves that index on. The practice's
 * game-over event leads to turnEnded, where sourceType picks CheckGameNum or EnterGame. These load
 * a further score or close the run through sendResult, which sets ended.
 */
#include "games/birds/rhythm_bird_game.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/scenes/screen_resolution.h"
#include "engines/audio/audio_process.h"
#include "engines/score/qvt_util.h"
#include "game_kit/media/guide_video.h"
#include "game_kit/media/kit_sounds.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/pools/game_object_pool.h"
#include "game_kit/touch/rhythm_touch.h"
#include "games/birds/rhythm_star.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "game_kit/base/judged_answer.h"
#include "notation/judge/beat_judgement.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/anim/ease.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr float kSpaceHeight = 30;
constexpr float kBreather = 7;
// GetGameOverData uses turn numbers below this as indices into material_datasArr, so it must not
// exceed that array's size.
constexpr int kKeptTurns = 3;
constexpr float kRunStep = 0.2f;
// A drum hit's reward, in page units from the page's centre (the cursor): the points rise from just above it and
// fade, the star flies off to the upper right.
constexpr float kRewardY = 75, kRewardFadeIn = 0.1f, kRewardDelay = 0.1f;
constexpr float kScoreFadeOut = 1, kScoreRise = 1, kScoreRiseTo = 270;
constexpr float kStarFlight = 2;
const glm::vec2 kStarFlyTo{400, 500};
// The star sets off beside the rising points, not over them: the child reads the points as it flies.
const glm::vec2 kStarFrom{60, kRewardY};
const Color kRed{1, 0.35f, 0.35f, 1};
/// The rhythm pictures' own image pool: the staff's glyphs use the pool "imageNode" of the score view.
constexpr const char* kPicturePool = "birdImageNode";
} // namespace

// The distance d is negative while the mark is still on its way to the cursor and positive once it
// has passed. Suppose comingFrom is 40, onTime 10, late 30 and missed 35: a tap at -20 is Early,
// at 5 a Hit, at 20 Late, and one at 32 changes nothing.
RhythmVerdict rhythmVerdict(float d, bool tapped, const RhythmLooks& l) {
    if (d <= -l.comingFrom) return tapped ? RhythmVerdict::Stray : RhythmVerdict::Nothing;
    if (d > -l.comingFrom && d < -l.onTime) return tapped ? RhythmVerdict::Early : RhythmVerdict::Coming;
    if (d > -l.onTime && d < l.onTime) return tapped ? RhythmVerdict::Hit : RhythmVerdict::Nothing;
    if (d > l.onTime && d < l.late) return tapped ? RhythmVerdict::Late : RhythmVerdict::Nothing;
    // Missed needs no tap. It is what carries the game past a mark that got no answer.
    if (d >= l.missed) return RhythmVerdict::Missed;
    return RhythmVerdict::Nothing;
}

void RhythmBirdGameLayer::describe(Type<RhythmBirdGameLayer>& type) {
    type.method("BackGame", &RhythmBirdGameLayer::BackGame)
        .field("gameType", &RhythmBirdGameLayer::gameType)
        .field("monsterSprite", &RhythmBirdGameLayer::monsterSprite)
        .field("bananaSprite", &RhythmBirdGameLayer::bananaSprite)
        .field("dianodSprite", &RhythmBirdGameLayer::dianodSprite)
        .field("runSprite1", &RhythmBirdGameLayer::runSprite1)
        .field("runSprite2", &RhythmBirdGameLayer::runSprite2)
        .field("punchSprite", &RhythmBirdGameLayer::punchSprite)
        .method("OnPlayBtnClick", &RhythmBirdGameLayer::OnPlayBtnClick)
        .method("VideoRePlay", &RhythmBirdGameLayer::VideoRePlay);
}

RhythmBirdGameLayer::RhythmBirdGameLayer(RhythmJudge judge) : judgeKind(judge) {
    // A start value only: InitData sets sourceType again from inMiniGame.
    if (judge == RhythmJudge::Notes) sourceType = "courseSource";
}

void RhythmBirdGameLayer::onCreated() {
    LittleGameBase::onCreated();
    // The audio callback is static and has no object, so it reaches the game through this one
    // reference. The layer created last holds it.
    instance.reset(this);
    Node& root = node();
    mnPractice = root.find<MusicalNotationGamePractice>("mnPractice");
    if (MusicalNotationGamePractice* p = mnPractice.get()) {
        mnLayer = p->mnLayer;
        p->onGameOverEvent = [alive = Ref<RhythmBirdGameLayer>(this)](const GameScore&) {
            if (alive) alive->turnEnded();
        };
        p->playBackingTrackOnly();
    }
    // Only the pulse game draws its own pictures. In the note game the pictures map gets no
    // entries and markNode looks for the score's own note nodes.
    if (MusicalNotationGameLayer* layer = mnLayer.get(); layer && looks().judge == RhythmJudge::TempoMarks) {
        layer->OnCustomTempoNodeCreateEvent = bind(this, &RhythmBirdGameLayer::createMeasureBeatNode);
        layer->OnCustomTempoNodeRemoveEvent = bind(this, &RhythmBirdGameLayer::OnCustomTempoNodeRemoveEvent);
    }
    rhythmTouch = root.find<RhythmTouch>("TouchImg");
    drumTouch = root.find<PlayDrumTouch>("CheckContentNode/Cursor/Touch");
    // Both touch areas stay off until Play, so a tap during the countdown sets no latch.
    if (RhythmTouch* t = rhythmTouch.get()) t->setEnabled(false);
    if (PlayDrumTouch* t = drumTouch.get()) t->setEnabled(false);
    resuceText = root.find<Text>("CountPanel/BirdNumBG/ResuceText");
    allNumText = root.find<Text>("CountPanel/AllNumBG/AllNum");
    streetLight = Ref<Node>(root.find("StreetLight"));
    lightIma = root.find<Image>("StreetLight/Lights");
    runner = root.find<Image>("Animations/Runs");
    starIma = root.find<Image>("Animations/StarEffect");
    effectIma = root.find<Image>("Animations/Effects");
    newBg = root.find<Image>("newBg");
    for (Image* img : {starIma.get(), effectIma.get()})
        if (img) img->setColor(img->color().withAlpha(0));
    // The end of the countdown calls Play, so starting this panel is how a turn is started
    // elsewhere in the class.
    countDownPanel.reset(CountDownPanel::Create(
        root, {._allTime = 3, .countDownType = 1, ._endCallBack = bind(this, &RhythmBirdGameLayer::Play)}));
}

void RhythmBirdGameLayer::onDestroyed() {
    // The game leaves the framework's registry with the base's own step.
    LittleGameBase::onDestroyed();
    // A newer layer may already have taken the reference, and then it must keep it.
    if (instance.get() == this) instance.reset();
}

// ---- Data.

void RhythmBirdGameLayer::InitData(const JsonNode& node) {
    guideVideo = guide_video_url;
    // The rate comes as a percentage, at the top level or else in the first game, and is kept as a
    // share: 80 becomes 0.8. In a mini game passPercentage is left as it is.
    if (!inMiniGame)
        passPercentage = (node.has("passRate") ? node["passRate"] : node["game_data"][0]["passRate"]).asFloat() / 100;
    Init(node["game_data"]);
    // The code compares this with "courseSource" only, so any other text takes the EnterGame path.
    sourceType = inMiniGame ? "gmaeSource" : "courseSource";
}

void RhythmBirdGameLayer::Init(const JsonNode& games) {
    beginRun();
    // A ContinueGame wait left from an earlier run would otherwise start the countdown over the
    // new score.
    stopRoutines();
    ended = false;
    qvtPattList.clear();
    bgMusicList.clear();
    gameOverDatas = GameOverData{};
    gameNums = 0;
    isShowNewBg = false;
    for (std::size_t g = 0; g < games.size(); ++g) {
        const JsonNode& game = games[g];
        game_Id = game["game_id"].asString();
        const JsonNode& materials = game["material_data"];
        // These settings are read from a game's first material; when several games give them, the
        // last one wins.
        if (looks().judge == RhythmJudge::TempoMarks) {
            if (materials[0].has("bg")) {
                isShowNewBg = true;
                newBgUrl = materials[0]["bg"].asString();
            }
            if (materials[0].has("picture_type")) pictureType = materials[0]["picture_type"].asInt();
        }
        for (const JsonNode& m : materials.items()) {
            // The two lists stay parallel: a material without a score or music still adds an empty
            // entry, so one index fits both.
            const std::string qvt = m["qvt"].asString(), voice = m["voice"].asString();
            qvtPattList.push_back(qvt.empty() ? "" : lessonPath(qvt));
            bgMusicList.push_back(voice.empty() ? "" : lessonPath(voice));
        }
    }
    // EnterGame walks up to qvtPathCount, the course route uses opernNum, and allCut goes out with
    // the result.
    qvtPathCount = opernNum = allCut = static_cast<int>(qvtPattList.size());
    gameOverDatas.hasResultArr = true;
    gameOverDatas.resultArr.assign(qvtPattList.size(), 0);
    gameNumAudioFreList = {packagedFile("mp3/gameNum1.mp3"), packagedFile("mp3/gameNum2.mp3")};
    route.start(opernNum);
    passCut = 0;
    // Counted from 1, so it is also the list index of the score that follows: it is 1 while entry
    // 0 plays.
    qvtPathIndex = 1;
    spriteSet = BGSpriteSet::Instance();
    if (Image* badge = looks().judge == RhythmJudge::TempoMarks ? node().find<Image>("CountPanel/BirdNumBG/Badge")
                                                                : nullptr) {
        const std::shared_ptr<Sprite> pictures[] = {monsterSprite, bananaSprite, dianodSprite};
        // Types 0, 1 and 2 pick from the array; any other value keeps the badge's own picture.
        if (pictureType >= 0 && pictureType <= 2) badge->setSprite(pictures[pictureType]);
    }
    if (isShowNewBg && newBg && !newBgUrl.empty()) {
        newBg->node().setActive(true);
        // The picture may arrive later, so the callback checks again that both it and the
        // background are there.
        MaterialMedia::picture(mediaSource(newBgUrl), bind(this, [this](std::shared_ptr<Sprite> s) {
                                   if (s && newBg) newBg->setSprite(s);
                               }));
    }
    if (qvtPattList.empty()) {
        logError("没有乐谱......");
        return;
    }
    qvtPaths = qvtPattList[0];
    bgMusicPth = bgMusicList[0];
    initData(qvtPaths, bgMusicPth);
}

// Loads one score with its music and leaves it at rest, ready for Play. The counts depend on the
// loaded tracks, so they come after the practice's initData, and Reset comes last because it reads
// sixEight.
void RhythmBirdGameLayer::initData(const std::string& scorePath, const std::string& musicPath) {
    MusicalNotationGamePractice* p = mnPractice.get();
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!p || !layer) return;
    // The pictures on the pulses take their images from a pool of their own.
    if (looks().judge == RhythmJudge::TempoMarks) {
        // The pool is set up before the score loads, so pictures made during loading already come
        // from it.
        useBirdImagePool(kPicturePool);
        makeBirdImagePool(kPicturePool, 60);
    }
    pictures.clear();
    // The cursor stands at a share of the screen's width. With no width known and a share of 0.25
    // it would stand at 333.5.
    const float width = ScreenResolution::width > 0 ? static_cast<float>(ScreenResolution::width) : 1334.0f;
    const float cursor = width * looks().cursorShare;
    p->initUI(looks().baseNoteWidth, kSpaceHeight, 150, 0, false, cursor, looks().judge == RhythmJudge::Notes, true, false);
    if (!p->initData(scorePath)) logError("乐谱读不出......" + scorePath);
    addAudioTrackName(musicPath);
    setBackAudioEnable(enableBackAudioPlay);
    layer->setEnableScroll(false);
    layer->hiddenLyricsNode(true);
    const auto& tracks = layer->render().trackRenderArr;
    const int track = layer->CurTrackIndex();
    // Cleared for each score, or a six-eight piece would pass its stride on to the next. Only the
    // first measure's time signature is looked at.
    sixEight = {};
    if (track >= 0 && track < tracks.count()) {
        const TrackRender& t = tracks[static_cast<std::size_t>(track)];
        if (looks().judge == RhythmJudge::TempoMarks && t.measureRenderArr.count() > 0)
            sixEight = sixEightOf(t.measureRenderArr[0].numerator, t.measureRenderArr[0].denominator,
                                  t.tempoWidthOffsetArr.count(), t.measureRenderArr.count());
    }
    // Each score counts its own notes, three to a note in six-eight.
    allBeatNum = 0;
    // Beats with isEmpty 1 are rests and stay out: 8 notes and 2 rests give 8. The drum's caught
    // counter is out of this number.
    if (track >= 0 && track < tracks.count())
        for (const BeatRender& b : tracks[static_cast<std::size_t>(track)].beatRenderArr)
            if (b.isEmpty != 1) allBeatNum += sixEight.on ? 3 : 1;
    Reset();
}

// Gives 0 when there is no layer or the current track is out of range. judgeFrame relies on that
// to stop before it touches the layer or a track.
int RhythmBirdGameLayer::markCount() const {
    const MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer) return 0;
    const auto& tracks = layer->render().trackRenderArr;
    const int track = layer->CurTrackIndex();
    if (track < 0 || track >= tracks.count()) return 0;
    const TrackRender& t = tracks[static_cast<std::size_t>(track)];
    return looks().judge == RhythmJudge::TempoMarks ? t.tempoWidthOffsetArr.count() : t.beatRenderArr.count();
}

// Expects an index below markCount() and does not check the track itself. With the score scrolled
// to 480 and a mark at 500 the result is -20: the mark has 20 still to go.
float RhythmBirdGameLayer::distanceTo(int index) const {
    const MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer) return 0;
    const TrackRender& t = layer->render().trackRenderArr[static_cast<std::size_t>(layer->CurTrackIndex())];
    const float at = looks().judge == RhythmJudge::TempoMarks
                         ? t.tempoWidthOffsetArr[static_cast<std::size_t>(index)]
                         : t.beatRenderArr[static_cast<std::size_t>(index)].beatOffsetWidth;
    return layer->scrollX() - at;
}

// ---- Play.

void RhythmBirdGameLayer::BranchPlay() {
    // A run that has sent its result stays closed until Init clears ended.
    if (ended || qvtPattList.empty()) return;
    if (CountDownPanel* c = countDownPanel.get()) c->Play(0);
    else Play();
}

void RhythmBirdGameLayer::BranchBack() { Pause(); }

// Serves both the start of a turn and a resume after Pause. It resets no counters, so judging goes
// on at the mark where it stopped.
void RhythmBirdGameLayer::Play() {
    isRun = 1;
    if (RhythmTouch* t = rhythmTouch.get()) t->setEnabled(true);
    if (PlayDrumTouch* t = drumTouch.get()) t->setEnabled(true);
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Play();
}

// Also cancels whatever would start play later: the countdown, whose end calls Play, and the
// ContinueGame wait, which is found by its name.
void RhythmBirdGameLayer::Pause() {
    if (CountDownPanel* c = countDownPanel.get()) c->Stop();
    isRun = 0;
    if (RhythmTouch* t = rhythmTouch.get()) t->setEnabled(false);
    if (PlayDrumTouch* t = drumTouch.get()) t->setEnabled(false);
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Pause();
    stopRoutine("ContinueGame");
}

void RhythmBirdGameLayer::OnPlayBtnClick() {
    if (isRun == 1) {
        ChangeAnima("isbreath");
        Pause();
    } else {
        // A resume from the button starts at once, without the countdown that BranchPlay gives.
        Play();
    }
}

// sendResult passes these two values on for the pulse game only; the drum sends fixed ones.
void RhythmBirdGameLayer::SetField(int integralValue, int showIntegralTimeValue) {
    curIntegral = integralValue;
    curShowIntegralTime = showIntegralTimeValue;
}

void RhythmBirdGameLayer::Reset() {
    // Pause cancels a waiting ContinueGame. Callers that start that routine just before a Reset
    // rely on isRun being 0 already, so that this branch is skipped and the wait survives.
    if (isRun == 1) Pause();
    if (lightIma && spriteSet) lightIma->setSprite(spriteSet->redLigth);
    correctNum = attackNum = 0;
    scores = lastScore = 0;
    curCollisionBeatIndex = 0;
    // The pulse game knows its total beforehand, so beatCount is fixed here. The drum starts at 0
    // and adds one for each note judged. The first index is found first because marksToJudge takes
    // it.
    if (looks().judge == RhythmJudge::TempoMarks) {
        GetFirstCollisionBeatIndex();
        beatCount = marksToJudge(markCount(), curCollisionBeatIndex, sixEight);
    } else {
        beatCount = 0;
    }
    beatIndex = beatCount;
    writeCounter();
    writeCaught();
    // Has to follow the search for the first mark, since the pictures are shown or hidden by
    // curCollisionBeatIndex.
    ResetContentPosition();
    ChangeAnima("isbreath");
}

void RhythmBirdGameLayer::GetFirstCollisionBeatIndex() {
    // The first pulse to judge follows the measures that hold only rests; in six-eight the first measure counts in.
    curCollisionBeatIndex = 0;
    const MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer || layer->CurTrackIndex() < 0 || layer->CurTrackIndex() >= layer->render().trackRenderArr.count()) return;
    const TrackRender& t = layer->render().trackRenderArr[static_cast<std::size_t>(layer->CurTrackIndex())];
    for (const MeasureRender& m : t.measureRenderArr) {
        bool rests = true;
        for (int b = m.beatOffsetLength; b < m.beatOffsetLength + m.length && b < t.beatRenderArr.count(); ++b)
            if (t.beatRenderArr[static_cast<std::size_t>(b)].isEmpty != 1) rests = false;
        if (!rests) break;
        // A first measure of four rests, offset 0 and length 4, moves the index to 4. The first
        // measure that holds a note ends the search.
        curCollisionBeatIndex = m.beatOffsetLength + m.length;
    }
    if (sixEight.on) curCollisionBeatIndex = sixEight.first;
}

void RhythmBirdGameLayer::ResetContentPosition() {
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Reset();
    // Undoes what the last turn did to the pictures: those hidden by a hit are shown again where
    // showsPicture allows it, and the red of a mistake is replaced.
    for (auto& [index, picture] : pictures)
        if (picture) {
            HideMonster(index, *picture);
            if (Node* img = picture->find("imageNode")) GameObjectPanelExtend::setColor(*img, Color{});
        }
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->ReloadStave();
}

// Switches a picture on as well as off, by the rule in showsPicture.
void RhythmBirdGameLayer::HideMonster(int index, Node& picture) {
    picture.setActive(showsPicture(index, curCollisionBeatIndex, sixEight));
}

void RhythmBirdGameLayer::writeCounter() {
    if (!resuceText) return;
    // The drum shows its points, the pulse game caught out of total, such as 3/16.
    if (looks().judge == RhythmJudge::Notes) resuceText->setText(std::to_string(scores));
    else resuceText->setText(std::to_string(attackNum) + "/" + std::to_string(beatIndex));
}

void RhythmBirdGameLayer::writeCaught() {
    // The runner catches pulses, not notes: its count is out of the pulses it judges, never more than it can catch.
    const int of = looks().judge == RhythmJudge::TempoMarks ? beatIndex : allBeatNum;
    if (allNumText) allNumText->setText(std::to_string(correctNum) + "/" + std::to_string(of));
}

// ---- Pictures on the pulses.

Node* RhythmBirdGameLayer::createMeasureBeatNode(int, int index) {
    // One builder serves all pulses, so its fields are set anew before each drawing. What lasts is
    // the node it made, kept in the pictures map under the pulse's index so that markNode, Reset
    // and the remove event can find it.
    BGBeatNode& n = pictureNode;
    const MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer) return nullptr;
    const TrackRender& t = layer->render().trackRenderArr[static_cast<std::size_t>(layer->CurTrackIndex())];
    n.curBeatIndex = index;
    n.curBeatOffsetWidth = 0;
    n.beatRenderArr = t.beatRenderArr;
    n.beatCount = t.beatRenderArr.count();
    n.spaceHeight = kSpaceHeight;
    n.spriteSet = spriteSet;
    n.cursorOffsetWidth = 0;
    n.gameType = "rhythmGame";
    n.pictureType = pictureType;
    n.initBeatNode();
    n.drawBeatNode();
    Node* picture = n.getGameObject();
    if (!picture) return nullptr;
    // The pulse's picture stands under the staff; the target ring is not used here.
    GameObjectPanelExtend::setPosition(*picture, 0, -150);
    if (Node* eye = picture->find("stringNode-1")) eye->setActive(false);
    HideMonster(index, *picture);
    pictures[index].reset(picture);
    return picture;
}

// A negative index means the whole score is going and gives back all pictures; any other index
// gives back one. An index without a picture is ignored.
Node* RhythmBirdGameLayer::OnCustomTempoNodeRemoveEvent(int, int index) {
    // The picture goes back to its own pools before the view lets its holder go.
    auto recycle = [](Ref<Node>& picture) {
        if (Node* p = picture.get()) recycleBirdNode(*p);
        picture = {};
    };
    if (index < 0) {
        for (auto& [i, picture] : pictures) recycle(picture);
        pictures.clear();
    } else if (auto it = pictures.find(index); it != pictures.end()) {
        recycle(it->second);
        pictures.erase(it);
    }
    return nullptr;
}

// May return null, for instance when a pulse has no picture, so users of the mark test it before
// touching it. Notes are looked up by name: index 4 is "ccNode-4".
Node* RhythmBirdGameLayer::markNode(int index) const {
    if (looks().judge == RhythmJudge::TempoMarks) {
        auto it = pictures.find(index);
        return it != pictures.end() ? it->second.get() : nullptr;
    }
    MusicalNotationGameLayer* layer = mnLayer.get();
    Node* part = layer ? layer->GetPart1ContentNode() : nullptr;
    Node* beats = part ? part->find("beatContentNode") : nullptr;
    return beats ? beats->find("ccNode-" + std::to_string(index)) : nullptr;
}

// ---- Judging.

bool RhythmBirdGameLayer::pressBegan() const {
    // True only in the frame a press starts, so holding a finger down does not count again.
    if (Input::mouseButtonDown(0) || Input::keyDown("space")) return true;
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

// A tap needs two things: the latch set by the touch area, and a press that began in this frame. A
// press elsewhere on the screen sets no latch, and a latch left from an earlier frame does not
// count by itself. Clearing it makes one press count once.
bool RhythmBirdGameLayer::tapped() {
    bool* latch = rhythmTouch ? &rhythmTouch->isToch : drumTouch ? &drumTouch->isToch : nullptr;
    if (!latch || !*latch || !pressBegan()) return false;
    *latch = false;
    return true;
}

void RhythmBirdGameLayer::onFrame() {
    if (isRun != 1) return;
    judgeFrame();
    // The runner's steps, and the keys that make it jump or punch.
    runnerClock += Time::delta();
    if (Input::key("w")) ChangeAnima("isrun");
    if (Input::key("a")) ChangeAnima("ispunch1");
    if (Input::key("d")) ChangeAnima("ispunch2");
    // The two running pictures change every 0.2 s: at 0.5 s the step is 2 and the first shows, at
    // 0.7 s it is 3 and the second shows. A punch holds its picture until another state is set.
    if (runner && lastAnima != "ispunch1" && lastAnima != "ispunch2")
        runner->setSprite(static_cast<int>(runnerClock / kRunStep) % 2 == 0 ? runSprite1 : runSprite2);
    if (lightIma && spriteSet) lightIma->setSprite(spriteSet->greenLight);
}

// Looks at one mark per frame, the one at curCollisionBeatIndex. A verdict other than Nothing or
// Coming moves the index on, so each mark is settled once.
void RhythmBirdGameLayer::judgeFrame() {
    const int count = markCount();
    if (curCollisionBeatIndex >= count) return;
    if (looks().judge == RhythmJudge::Notes) {
        const MusicalNotationGameLayer* layer = mnLayer.get();
        const TrackRender& t = layer->render().trackRenderArr[static_cast<std::size_t>(layer->CurTrackIndex())];
        const BeatRender& b = t.beatRenderArr[static_cast<std::size_t>(curCollisionBeatIndex)];
        if (b.isEmpty == 1) {
            // A rest is nothing to strike: it is passed over and not counted.
            ++curCollisionBeatIndex;
            return;
        }
        // The first beats are judged by timing: a tie into beat 1 is no verdict to take over.
        const bool tied = curCollisionBeatIndex >= 2 &&
                          isTieBeat(b, t.beatRenderArr[static_cast<std::size_t>(curCollisionBeatIndex - 1)]);
        // A tied note takes over the verdict of the note before it, without a tap and without
        // waiting for the cursor. If note index 4 was hit and 5 is tied to it, 5 turns green in
        // the next frame; if 4 was wrong, 5 is wrong too.
        if (tied) {
            if (isRight) holdTie(markNode(curCollisionBeatIndex));
            else ShowErrorTip(markNode(curCollisionBeatIndex));
            return;
        }
    }
    const float d = distanceTo(curCollisionBeatIndex);
    // tapped() clears the latch as it reads it, so the press is spent even if the verdict is
    // Nothing.
    const RhythmVerdict v = rhythmVerdict(d, tapped(), looks());
    Node* mark = markNode(curCollisionBeatIndex);
    // A stray tap costs the mark just as an early or late one does, since ShowErrorTip moves the
    // index on. Nothing and Coming leave the same mark waiting.
    switch (v) {
    case RhythmVerdict::Hit: hit(mark); break;
    case RhythmVerdict::Early:
    case RhythmVerdict::Late:
    case RhythmVerdict::Stray:
    case RhythmVerdict::Missed: ShowErrorTip(mark); break;
    default: break;
    }
}

void RhythmBirdGameLayer::hit(Node* mark) {
    // Kept for the next note, which copies it if it is tied to this one.
    isRight = true;
    if (looks().judge == RhythmJudge::Notes)
        judgedAnswerShown(true, markName(), "the note turns green and a star flies off");
    if (looks().judge == RhythmJudge::TempoMarks) {
        ShowSuccessEffect(mark);
        ChangeAnima("ishit");
        // In six-eight the index jumps by the stride: with a stride of 3 it goes from 0 to 3 to 6.
        // The counters were already raised in ShowSuccessEffect.
        curCollisionBeatIndex += sixEight.on ? sixEight.stride : 1;
        return;
    }
    starAndFlash();
    flyReward();
    if (MusicalNotationGameLayer* layer = mnLayer.get()) {
        layer->changeBeatNodeColor(beatstatus::onTime, curCollisionBeatIndex, layer->CurTrackIndex(), true);
        if (mark) tween::punchScale(*mark, {0.1f, 0.1f, 0}, 0.2f, 1, 1);
        scores += looks().pointsPerHit;
        // The shown number runs from the last total to the new one. With 10 points a hit, the
        // first hit counts 0 to 10 and the second 10 to 20, because lastScore catches up
        // afterwards.
        if (Text* counter = resuceText.get()) tween::countText(*counter, lastScore, scores, 0.4f);
        lastScore = scores;
        ++beatCount;
    }
    ++attackNum;
    ++correctNum;
    writeCaught();
    // The index moves last, as the answer's name and the note's colour above both use it.
    ++curCollisionBeatIndex;
}

// The note counts in both correctNum and beatCount, so it weighs in the share like a struck one.
// isRight stays true, which lets a chain of ties go on.
void RhythmBirdGameLayer::holdTie(Node* mark) {
    // A held note is no new stroke: it turns green with the one it continues, but earns no points or star.
    if (MusicalNotationGameLayer* layer = mnLayer.get())
        layer->changeBeatNodeColor(beatstatus::onTime, curCollisionBeatIndex, layer->CurTrackIndex(), true);
    if (mark) tween::punchScale(*mark, {0.1f, 0.1f, 0}, 0.2f, 1, 1);
    ++attackNum;
    ++correctNum;
    ++beatCount;
    writeCaught();
    ++curCollisionBeatIndex;
}

// Called for a tap by hit() and for recognised sound by changeBeatNode(). It does not move the
// index; hit() does that afterwards.
void RhythmBirdGameLayer::ShowSuccessEffect(Node* mark) {
    judgedAnswerShown(true, markName(), "the picture leaves the staff and a star flashes");
    starAndFlash();
    // The picture that was hit leaves the staff; the mark in reach stays the one to judge.
    if (mark) mark->setActive(false);
    ++attackNum;
    ++correctNum;
    writeCounter();
    writeCaught();
}

std::string RhythmBirdGameLayer::markName() const {
    return (looks().judge == RhythmJudge::TempoMarks ? "mark " : "note ") + std::to_string(curCollisionBeatIndex + 1);
}

void RhythmBirdGameLayer::starAndFlash() { flashStar(starIma.get(), effectIma.get(), false); }

void RhythmBirdGameLayer::BackGame() { logError("离开游戏"); }

// The node keeps its place in the world when it changes parent, so the caller still has to set its
// position, as flyReward does.
void RhythmBirdGameLayer::SetGameObjectTranform(Node& obj, Node& parent) {
    obj.setParent(&parent, true);
    obj.transform().setLocalScale({1, 1, 1});
    obj.transform().setLocalEulerAngles({0, 0, 0});
}

void RhythmBirdGameLayer::flyReward() {
    GameObjectPool* pool = node().get<GameObjectPool>();
    Node* parent = node().find("CheckContentNode");
    // Without a pool or parent node the animation is left out; the points are counted elsewhere
    // and do not depend on it.
    if (!pool || !parent) return;
    const auto make = [](const Template& t) { return &GameObjectPool::CreateGameObject(t); };
    Ref<GameObjectPool> owner(pool);
    if (Node* score = pool->GetGameObject("score", make)) {
        SetGameObjectTranform(*score, *parent);
        if (Text* text = score->get<Text>()) {
            addScoreText.reset(text);
            text->setText("+" + std::to_string(looks().pointsPerHit));
            // A node from the pool may still carry its last fade: the rise hands it back after 1
            // s, while the delayed fade runs until 1.1 s. Left alive, that fade would work against
            // the new one.
            tween::kill(*text);
            text->setColor(text->color().withAlpha(0));
            tween::fade(*text, 1, kRewardFadeIn);
            tween::fade(*text, 0, kScoreFadeOut).delay(kRewardDelay);
        }
        Ref<Node> held(score);
        if (RectTransform* rt = RectTransform::of(*score)) {
            rt->setAnchoredPosition({0, kRewardY});
            // The points rise from 75 to 270, then the node returns to the pool. Pool and node are
            // both checked at the end because either may be gone by then.
            tween::anchorPosAxis(*rt, 1, kScoreRiseTo, kScoreRise).onComplete(bind(this, [owner, held] {
                if (GameObjectPool* p = owner.get(); p && held) p->StoreObj("score", *held.get());
            }));
        }
    }
    if (Node* star = pool->GetGameObject("star", make)) {
        SetGameObjectTranform(*star, *parent);
        if (Image* img = star->get<Image>()) {
            flyStarImg.reset(img);
            tween::kill(*img);
            img->setColor(img->color().withAlpha(1));
            // The fade starts 0.1 s after the flight and takes 2 s, so it too outlasts the move
            // that returns the star. That is why old fades are stopped above.
            tween::fade(*img, 0, kStarFlight).delay(kRewardDelay).ease(Ease::OutQuint);
        }
        Ref<Node> held(star);
        if (RectTransform* rt = RectTransform::of(*star)) {
            rt->setAnchoredPosition(kStarFrom);
            tween::anchorPos(*rt, kStarFlyTo, kStarFlight).ease(Ease::OutQuint).onComplete(bind(this, [owner, held] {
                if (GameObjectPool* p = owner.get(); p && held) p->StoreObj("star", *held.get());
            }));
        }
    }
}

// Marks the current answer as wrong and moves on. The drum raises beatCount without correctNum, so
// the share drops; the pulse game's total was fixed in Reset, so there only the index changes.
void RhythmBirdGameLayer::ShowErrorTip(Node* mark) {
    if (isRun == 0) return;
    const bool pictures = looks().judge == RhythmJudge::TempoMarks;
    judgedAnswerShown(false, markName(), pictures ? "the picture drops and turns red" : "the note turns red");
    if (looks().judge == RhythmJudge::TempoMarks) {
        if (mark && mark->childCount() > 0)
            if (Node* picture = mark->find("imageNode")) {
                // Ends a drop still under way, so that the new one starts from the picture's
                // resting height and not from halfway. The two yoyo loops go down to -50 and back,
                // half a second each way.
                tween::complete(*picture);
                tween::localMoveAxis(*picture, 1, -50, 0.5f).ease(Ease::OutExpo).loops(2, LoopType::Yoyo);
                GameObjectPanelExtend::setColor(*picture, kRed);
            }
    } else {
        // A note tied to this one will now be wrong as well.
        isRight = false;
        if (MusicalNotationGameLayer* layer = mnLayer.get())
            layer->changeBeatNodeColor(beatstatus::wrong, curCollisionBeatIndex, layer->CurTrackIndex(), true);
        ++beatCount;
        ++curCollisionBeatIndex;
        return;
    }
    curCollisionBeatIndex += sixEight.on ? sixEight.stride : 1;
}

void RhythmBirdGameLayer::ChangeAnima(const std::string& next) {
    // Remembered even without a runner image; onFrame reads it to hold the punch picture.
    lastAnima = next;
    if (!runner) return;
    if (next == "ispunch1" || next == "ispunch2" || next == "ishit") runner->setSprite(punchSprite);
    else runner->setSprite(runSprite1);
}

// ---- Turns.

void RhythmBirdGameLayer::turnEnded() {
    // A game-over event that arrives after the result was sent is ignored.
    if (ended) return;
    // Has to come before the next step: Pause cancels ContinueGame, which that step may start, and
    // sets isRun to 0 for the Reset that follows.
    Pause();
    if (sourceType == "courseSource") CheckGameNum();
    else EnterGame();
}

void RhythmBirdGameLayer::CheckGameNum() {
    // Computed before GetGameOverData, which copies percentage into the record.
    percentage = birdShare(correctNum, beatCount);
    GetGameOverData();
    const bool passed = tapsPassed(correctNum, beatCount, passPercentage);
    // Read before afterTurn, so that the flag goes to the score just played and not to the one
    // chosen next.
    const int played = route.current;
    if (passed && played >= 0 && played < static_cast<int>(gameOverDatas.resultArr.size()))
        gameOverDatas.resultArr[static_cast<std::size_t>(played)] = 1;
    const ExerciseRoute::Decision d = route.afterTurn(passed, passPercentage);
    passCut = route.passCut;
    if (d.renewRecord) {
        // Turn numbers start at 0 again, so the coming turns fill the kept entries from the
        // beginning.
        gameNums = 0;
        gameOverDatas = GameOverData{};
    }
    switch (d.step) {
    case ExerciseRoute::Step::Retry:
        if (d.prompt >= 0 && d.prompt < static_cast<int>(gameNumAudioFreList.size()))
            AudioManager::Instance()->PlayMp3(gameNumAudioFreList[static_cast<std::size_t>(d.prompt)], {}, {}, 1);
        startRoutine(ContinueGame(), "ContinueGame");
        // The wait started above survives this call, because turnEnded has already set isRun to 0
        // and Reset then skips Pause.
        Reset();
        return;
    case ExerciseRoute::Step::Play:
        // The route counts exercises from 0 and qvtPathIndex from 1: exercise 2 is stored as 3.
        qvtPathIndex = d.exercise + 1;
        EnterNextGame(qvtPattList[static_cast<std::size_t>(d.exercise)], bgMusicList[static_cast<std::size_t>(d.exercise)]);
        return;
    case ExerciseRoute::Step::Finish: break;
    }
    // With more than two scores the route's share replaces that of the last turn. With one or two,
    // the last turn's own share is sent.
    if (opernNum > 2) percentage = d.share;
    state = d.state;
    sendResult();
}

// Plays the scores once each, in order and without retries. With three scores the index goes 1, 2,
// 3: the first two calls load entries 1 and 2, and the third closes the run.
void RhythmBirdGameLayer::EnterGame() {
    percentage = birdShare(correctNum, beatCount);
    const int at = qvtPathIndex - 1;
    if (at >= 0 && at < static_cast<int>(gameOverDatas.resultArr.size()))
        gameOverDatas.resultArr[static_cast<std::size_t>(at)] = tapsPassed(correctNum, beatCount, passPercentage) ? 1 : 0;
    GetGameOverData();
    if (qvtPathIndex < qvtPathCount) {
        EnterNextGame(qvtPattList[static_cast<std::size_t>(qvtPathIndex)], bgMusicList[static_cast<std::size_t>(qvtPathIndex)]);
        ++qvtPathIndex;
        return;
    }
    if (!hasResultListener()) return;
    const auto& flags = gameOverDatas.resultArr;
    const float share = birdShare(static_cast<int>(std::count(flags.begin(), flags.end(), 1)), static_cast<int>(flags.size()));
    // State 0 means passed and 1 not passed, judged by how many scores were passed and not by the
    // last one.
    state = passPercentage <= share ? 0 : 1;
    gameOverDatas.completed_status = state;
    // The JSON made above did not yet hold completed_status, so it is built again before sending.
    GetGameOverData();
    sendResult();
}

void RhythmBirdGameLayer::EnterNextGame(const std::string& scorePath, const std::string& musicPath) {
    qvtPaths = scorePath;
    bgMusicPth = musicPath;
    // In a course the next score waits out the breather before its countdown; otherwise the
    // countdown starts at once. The score itself loads right away in both cases.
    if (sourceType == "courseSource") startRoutine(ContinueGame(), "ContinueGame");
    else if (CountDownPanel* c = countDownPanel.get()) c->Play(0);
    initData(scorePath, musicPath);
}

// Waits 7 s and then starts the countdown, whose end calls Play. It is started under the name
// "ContinueGame" so that Pause can stop it.
Routine RhythmBirdGameLayer::ContinueGame() {
    co_await wait::seconds(kBreather);
    if (CountDownPanel* c = countDownPanel.get()) c->Play(0);
}

void RhythmBirdGameLayer::GetGameOverData() {
    // The first three turns each get an entry of their own. A fourth changes only the totals
    // below, which always describe the latest turn.
    if (gameNums < kKeptTurns) {
        gameOverDatas.game_type = game_Type;
        gameOverDatas.game_id = game_Id;
        gameOverDatas.total_time = 0;
        gameOverDatas.material_datasArr[static_cast<std::size_t>(gameNums)] = {0, percentage};
    }
    gameOverDatas.min_time = 0;
    gameOverDatas.max_rate = percentage;
    gameOverDatas.percentage = percentage;
    gameOverDatas.time_consumed = 0;
    curGameoverData = gameOverDatas.toJson();
    liveGameOverData = std::to_string(percentage);
    ++gameNums;
}

void RhythmBirdGameLayer::sendResult() {
    // Set before the result goes out, so that turnEnded and BranchPlay do nothing from here on.
    ended = true;
    score = correctNum;
    const bool drum = looks().judge == RhythmJudge::Notes;
    // The card shows what the child saw: the drum's points, or the pulses caught on the runner's counter. Neither
    // game has a clock, so a turn under the pass share, posted as status 1, is not a time-out.
    const bool won = state == 0;
    GameVerdict verdict = everyNoteVerdict(won, correctNum, beatCount, drum ? scores : correctNum,
                                           won ? "" : "有的音没有对上，再试一次吧");
    // The drum sends -1 and 0 in place of the two values from SetField.
    OnResultCallback(state, correctNum, level, passCut, allCut, 0, curGameoverData, liveGameOverData,
                     drum ? -1 : curShowIntegralTime, drum ? 0 : curIntegral, std::move(verdict));
}

void RhythmBirdGameLayer::VideoRePlay() { playGuideVideo(*this, guideVideo, "RhythmGuideVideoBack"); }

// ---- Background music and the audio engine.

void RhythmBirdGameLayer::addAudioTrackName(const std::string& audioPath) {
    MusicalNotationGamePractice* p = mnPractice.get();
    if (!p) return;
    p->AddAudioTrackPath(audioPath, true);
    hasBackAudioFile = p->hasBackAudio();
    logInfo("{}", hasBackAudioFile ? "背景音乐1" : "背景音乐2");
}

void RhythmBirdGameLayer::setBackAudioEnable(bool enable) {
    // Remembered because initData applies it again to each score it loads.
    enableBackAudioPlay = enable;
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->setBackAudioEnable(enable);
}

void RhythmBirdGameLayer::startAudioProcess() {
    // The engine is given a static function with no object, so results find the game through
    // instance.
    AudioProcess::audioCallBackWith(CallBackDelegate(&RhythmBirdGameLayer::audioCallBack), 1);
    AudioProcess::enableRecognize(1);
    AudioProcess::enableCal(1);
    AudioProcess::setPlayType(BgMusicOn() ? 1 : 0);
    AudioProcess::enableES(BgMusicOn() ? 1 : 0);
}

// The two numbers are copied into the posted call, and with no engine running the result is
// dropped.
void RhythmBirdGameLayer::audioCallBack(int status, int reserve, int, int, int, int) {
    logInfo("audioCallBack status:{} ,reserve:{}", status, reserve);
    // Results may come on the engine's own thread: the game is touched on the main thread only.
    if (Engine::exists()) Engine::current().queue().post([status, reserve] { dealAudioCallBack(status, reserve); });
}

void RhythmBirdGameLayer::dealAudioCallBack(int status, int) {
    // The layer may have gone while the call waited in the queue; then nothing happens.
    if (RhythmBirdGameLayer* game = instance.get()) game->changeBeatNode(status);
}

void RhythmBirdGameLayer::changeBeatNode(int status) {
    if (isRun != 1 || looks().judge != RhythmJudge::TempoMarks) return;
    Node* mark = markNode(curCollisionBeatIndex);
    // Statuses 1 and 2 count as caught; 3 only turns the picture red. None of them moves the
    // index, which stays with judgeFrame.
    if (status == 1 || status == 2) {
        ShowSuccessEffect(mark);
    } else if (status == 3 && mark && mark->childCount() > 0) {
        if (Node* picture = mark->find("imageNode")) GameObjectPanelExtend::setColor(*picture, kRed);
    }
}

// ---- As a lesson resource.

void RhythmBirdGameLayer::Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode) {
    // Show loads and displays the score but does not start it; Play or BranchPlay has to follow.
    _curBITResource = bitResource;
    if (bitResource) {
        logInfo("ShowGameType_________________________{}", bitResource->sub_type);
        if (const ZIR::SampleData* data = bitResource->dataAs<ZIR::SampleData>()) logInfo("{}", data->url);
    }
    // The score is shown, without its music.
    if (!qvtPaths.empty()) initData(qvtPaths, "");
    node().setParent(&parent, false);
    node().setActive(true);
}

void RhythmBirdGameLayer::Hidden() { node().setActive(false); }

bool RhythmBirdGameLayer::isShowing() { return node().activeSelf(); }

// ---- The drum.

void PlayDrumTouch::describe(Type<PlayDrumTouch>& type) {
    type.field("touchImg", &PlayDrumTouch::touchImg).field("ringEffectImg", &PlayDrumTouch::ringEffectImg);
}

void PlayDrumTouch::onCreated() {
    touchEffecPath = packagedFile(KitSounds::kStrike);
    if (Image* ring = ringEffectImg.get()) ring->setColor(ring->color().withAlpha(0));
}

void PlayDrumTouch::onPointerDown(PointerEvent&) {
    // The game's tapped() reads and clears this latch in its own frame step.
    isToch = true;
    // The drum sounds at every strike, in time with the song or not.
    AudioManager::Instance()->PlayOneShot(touchEffecPath);
    BGSpriteSet* set = BGSpriteSet::Instance();
    if (Image* img = touchImg.get(); img && set) img->setSprite(set->button_pushed);
    if (Image* ring = ringEffectImg.get()) {
        // The fade runs on the image and the growth on its node, so both are finished separately.
        // Otherwise a quick second strike would have the old tweens overwrite the full colour and
        // size set below.
        tween::complete(*ring);
        tween::complete(ring->node());
        ring->setColor(ring->color().withAlpha(1));
        ring->node().transform().setLocalScale({1, 1, 1});
        tween::fade(*ring, 0, 0.5f);
        tween::scale(ring->node(), 1.5f, 0.5f);
    }
}

void PlayDrumTouch::onPointerUp(PointerEvent&) {
    // Lifting the finger also drops a strike that the game has not read yet.
    isToch = false;
    BGSpriteSet* set = BGSpriteSet::Instance();
    if (Image* img = touchImg.get(); img && set) img->setSprite(set->button_act);
}

} // namespace pellomar
