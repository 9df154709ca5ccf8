/*
 * Runs a game in which sugars scroll towards an animal and the player presses and holds while a
 * note's sugar is at its mouth. setData reads the song's paths, loads the score and builds the
 * row; a countdown then starts the notation, the music and the Playing state. From there the
 * notation's collision events open a judge window for a beat, the pointer handlers score the
 * press, and onFrame closes the window, drops missed sugars and moves the row. All of them share
 * the beat and press indices that resetRunState clears, so that reset has to run before a new
 * round. endGame turns the points into a percentage and reports it.
 */
#include "games/rhythm/rainbow_sugar.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/helpers/play_feedback.h"
#include "game_kit/panels/count_down_panel.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/physics/physics2d.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace pellomar {

namespace {
constexpr int kGameType = 59;
// Scroll speed for a score that has no beats, and the default handed to speedOf for one that has.
constexpr float kFallbackSpeed = 200;
} // namespace

// Judges a hold against the note's length, both in seconds. For a note of 1.0, a hold of 0.3 is
// 0.7 short and gives 5, holds of 0.6 and 1.4 are within half a second and give 10, and 1.5 or
// longer gives 0. A note shorter than half a second can't give 5, since even the briefest tap is
// within the margin.
int rainbowSugarPoints(float held, float noteSeconds) {
    if (held >= noteSeconds + 0.5f) return 0;
    return std::fabs(noteSeconds - held) < 0.5f ? 10 : 5;
}

// Share of the reachable points as a percentage: 30 of 40 gives 75. The guard avoids a division by
// zero when a run ends before a beat has arrived.
float rainbowSugarPercentage(int scored, int reachable) {
    if (reachable <= 0) return 0;
    return static_cast<float>(scored) / static_cast<float>(reachable) * 100;
}

// Binds the template's sprites and buttons by name, so these strings have to match the ones the
// template uses; renaming a member in C++ doesn't rename its key.
void EatRainbowSugarMain::describe(Type<EatRainbowSugarMain>& type) {
    type.field("parSugarSpr", &EatRainbowSugarMain::parSugarSpr)
        .field("animalIdleSpr", &EatRainbowSugarMain::animalIdleSpr)
        .field("animalEatSpr", &EatRainbowSugarMain::animalEatSpr)
        .method("OnStartPlayGame", &EatRainbowSugarMain::OnStartPlayGame)
        .method("OnStopPlayGame", &EatRainbowSugarMain::OnStopPlayGame)
        .method("OnReplayGame", &EatRainbowSugarMain::OnReplayGame)
        .method("OnContinueGame", &EatRainbowSugarMain::OnContinueGame);
}

EatRainbowSugarMain* EatRainbowSugarMain::Create() {
    return LittleGameAssets::instantiateGame<EatRainbowSugarMain>(kGameType);
}

// Looks up the nodes by path and keeps them as refs. Apart from the root a node may be absent,
// which is why later code tests each ref before using it. The controller pointer is set here as
// well, and setData and the play methods use it without a test, so they must come after this.
void EatRainbowSugarMain::onCreated() {
    LittleGameBase::onCreated();
    Node& root = node();
    // A rect without width leaves the default screen size in place. touchEffect and onFirstFrame
    // calculate with these numbers.
    if (const RectTransform* rt = RectTransform::of(root); rt && rt->rect().width > 0) {
        screenWidth = rt->rect().width;
        screenHeight = rt->rect().height;
    }
    // The notation stays unseen: the sugars stand for the notes.
    if (Node* layerNode = root.find("mnPractice/mnLayer"))
        mnLayer = Ref<MusicalNotationGameLayer>(&MusicalNotationGameLayer::on(*layerNode, true));
    downSugarContent = Ref<Node>(root.find("GameContent/Content/DownSugarContent"));
    animal = Ref<Node>(root.find("GameContent/Content/Animal"));
    musicNotePartR = Ref<Node>(root.find("GameContent/MusicNotePart_R"));
    musicNotePartW = Ref<Node>(root.find("GameContent/MusicNotePart_W"));
    scoreText = root.find<Text>("GameContent/Score/Text");
    countDownImg = Ref<Node>(root.find("GameContent/CountDownImg"));
    flyScoreText = Ref<Node>(root.find("GameContent/Content/FlyScoreText"));
    touchEffectObj = Ref<Node>(root.find("GameContent/TouchImg/TouchEffect"));
    resultPanel = Ref<Node>(root.find("ResultPanel"));
    row = Ref<Node>(root.find("GameContent/Content/Row"));
    starImg1 = root.find<Image>("GameContent/TouchImg/star1");
    starImg2 = root.find<Image>("GameContent/TouchImg/star2");
    starImg3 = root.find<Image>("GameContent/TouchImg/star3");
    starImg4 = root.find<Image>("GameContent/TouchImg/star4");
    // The text's resting place is read before a tween moves it; resetRunState and the end of
    // flyScore put it back there.
    if (flyScoreText)
        if (const RectTransform* rt = RectTransform::of(*flyScoreText)) flyTextStart = rt->anchoredPosition();
    // Fades the touch mark out at the start, so that it is unseen until touchEffect sets its alpha
    // back to 1.
    if (touchEffectObj)
        if (Image* img = touchEffectObj->get<Image>()) tween::fade(*img, 0, 0.1f);

    // An inactive copy that serves as a store of note pictures; notePicture takes its sprites from
    // here by child name.
    if (const Template* holder = LittleGameAssets::LoadFile("games/rhythm/rainbow_note_sprites.lua")) {
        Node& copy = holder->instantiate(&root);
        copy.setActive(false);
        noteSprites = Ref<Node>(&copy);
    }
    // Both pools have to exist before loadScore calls buildRow, which takes its pieces from them.
    makePiecePool(root, kSugarPool, "games/rhythm/rainbow_sugar_note.lua");
    makePiecePool(root, kEmptyPool, "games/rhythm/rainbow_sugar_empty.lua");
    rainbowSugarCtr = &EatRainbowSugarController::Instance();
    CountDownPanel::Parameter p;
    p._allTime = 3;
    p.countDownType = 1;
    // Runs when the countdown ends and is the one place that sets Playing. Until then onFrame,
    // onCollision and the pointer handlers do nothing to the run, so the clock and the notation
    // start together.
    p._endCallBack = bind(this, [this] {
        if (countDownImg) countDownImg->setActive(false);
        if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Play();
        // A song without music, or with a file that isn't there, is still playable: the notation
        // alone drives the judging.
        if (!bgMusicPath.empty() && fileExists(bgMusicPath)) AudioManager::Instance()->PlayMp3(bgMusicPath, {}, {}, 1);
        rainbowSugarCtr->gameStatus = RainbowSugarGameStatus::Playing;
    });
    countDownPanel = Ref<CountDownPanel>(CountDownPanel::Create(root, std::move(p)));
}

void EatRainbowSugarMain::onFirstFrame() {
    if (animal)
        if (RectTransform* rt = RectTransform::of(*animal)) {
            const float h = screenHeight;
            // Scales the animal's height with the screen and then moves the origin from the bottom
            // edge to the middle. At h = 750 the first term is 0, so y = 335 + 201 - 10 = 526 and
            // the anchor gets 526 - 375 = 151. At h = 1000 it is 33.5 + 460 + 191 = 684.5, which
            // gives 184.5.
            const float y =
                ((h / 750) * 201 - 201) * 0.5f + static_cast<float>(static_cast<int>(h) / 2 - 40) + 201 - 10;
            rt->setAnchoredPosition({rt->anchoredPosition().x, y - h * 0.5f});
        }
}

// ---- Data and score.

void EatRainbowSugarMain::InitData(const JsonNode&) { setData(jsonDataStr); }

// The order matters: dataSetUp finds the score's path and clears the run, and loadScore then reads
// that path and fills in the beats.
void EatRainbowSugarMain::setData(const std::string& jsonData) {
    jsonNode = JsonNode::parse(jsonData);
    dataSetUp();
    loadScore();
}

void EatRainbowSugarMain::dataSetUp() {
    const JsonNode& group = jsonNode["game_group"];
    // The data may come wrapped in game_group or bare; an empty group counts as bare.
    const JsonNode& root = group.exists() && group.size() > 0 ? group : jsonNode;
    const JsonNode& levels = root["game_data"];
    // Cleared first, so that data without music or score doesn't inherit the paths of the data set
    // before it.
    qvtPath.clear();
    bgMusicPath.clear();
    if (levels.size() > 0) {
        // Only the first material of the first level is played.
        const JsonNode& entry = levels[0]["material_data"][0];
        if (const std::string music = entry["bgMusic"].asString(); !music.empty()) bgMusicPath = lessonPath(music);
        if (const std::string qvt = entry["qvt"].asString(); !qvt.empty()) qvtPath = lessonPath(qvt);
    }
    if (MusicalNotationGameLayer* layer = mnLayer.get()) {
        layer->onCombineBeatCollisionEvent = bind(this, &EatRainbowSugarMain::onCollision);
        // The notation's own end is ignored on purpose of timing: onFrame ends the run when
        // gameTime passes totalTime.
        layer->onGameOverEvent = bind(this, [] {});
    }
    resetRunState();
}

// Puts the run back to its start without touching the score or the row. Callers that need fresh
// pieces call buildRow afterwards.
void EatRainbowSugarMain::resetRunState() {
    rainbowSugarCtr->gameStatus = RainbowSugarGameStatus::Prepare;
    curBeatIndex = curCheckNoteIndex = 0;
    noteJudgeTime = pressTime = gameTime = 0;
    scoreCount = totalScore = 0;
    noteJudgeArea = RainbowSugarGameJudegeArea::None;
    pressStatus = RainbowSugarGamePressStatus::None;
    gameoverStatus = RainbowSugarGameOverStatus::None;
    // Minus one matches no beat index, so a first press on beat 0 still counts as new. lostSugar
    // uses the same value for "none lost".
    curPressIndex = -1;
    lostSugar = -1;
    nextSugarLost = false;
    isRightPress = false;
    isToch = false;
    if (musicNotePartR) musicNotePartR->setActive(false);
    if (musicNotePartW) musicNotePartW->setActive(false);
    if (flyScoreText) {
        if (RectTransform* rt = RectTransform::of(*flyScoreText)) rt->setAnchoredPosition(flyTextStart);
        if (Text* t = flyScoreText->get<Text>()) t->setColor(t->color().withAlpha(0));
    }
    // Removes sugars still falling from the last run. The loop ends because destroyNow lowers
    // childCount at once; a deferred destroy would keep it spinning.
    if (Node* content = downSugarContent.get())
        while (content->childCount() > 0) pellomar::destroyNow(content->child(content->childCount() - 1));
    setAnimalEating(false);
}

void EatRainbowSugarMain::loadScore() {
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer) return;
    layer->initUI(120, lineSpaceHeight, 150, 0, false, cursorOffset, false, true, false);
    // An unreadable score is logged and the method goes on; the beat count then depends on what
    // the layer holds.
    if (!layer->initData(qvtPath)) logError("乐谱读不出......" + qvtPath);
    layer->Reset();
    totalTime = layer->render().totalTime;
    moveSpeed = kFallbackSpeed;
    allBeatCount = 0;
    if (const BeatTrack beats = this->beats()) {
        allBeatCount = beats.track->beatRenderArr.count();
        if (allBeatCount > 0) {
            // The first beat's speed is taken for the whole score and handed to xAt in onFrame.
            moveSpeed = beats.speedOf(0, kFallbackSpeed);
            curBeatRender = beats.track->beatRenderArr[0];
        }
    }
    buildRow();
}

// Picks the sprite for a note value, where 4 means the child "Note_Four". Another duration, or a
// child that isn't there, falls back to the holder's own image. The result is null without a
// holder or an image, and the caller then leaves the piece as it is.
std::shared_ptr<Sprite> EatRainbowSugarMain::notePicture(int duration) const {
    Node* holder = noteSprites.get();
    if (!holder) return nullptr;
    const char* name = duration == 1    ? "Note_One"
                       : duration == 2  ? "Note_Two"
                       : duration == 4  ? "Note_Four"
                       : duration == 8  ? "Note_Eight"
                       : duration == 16 ? "Note_Sixteen"
                                        : nullptr;
    Node* child = name ? holder->find(name) : nullptr;
    const Image* img = child ? child->get<Image>() : holder->get<Image>();
    return img ? img->sharedSprite() : nullptr;
}

// Lays out one piece per beat, keyed by beat index, which is how onCollision finds the sugar for
// the beat that arrives. The old pieces go back to their pools first, so calling this again
// doesn't pile up a second row.
void EatRainbowSugarMain::buildRow() {
    putBackPieces(customObjDic);
    Node* parent = row.get();
    const BeatTrack beats = this->beats();
    if (!parent || !beats) return;
    for (int i = 0; i < beats.track->beatRenderArr.count(); ++i) {
        const BeatRender& beat = beats.track->beatRenderArr[static_cast<std::size_t>(i)];
        // Rests get a piece of their own pool, so the row keeps its spacing and its indices stay
        // equal to the beat indices.
        const bool rest = beat.isEmpty == 1;
        Node* obj = takePiece(customObjDic, rest ? kEmptyPool : kSugarPool, i, *parent);
        if (!obj) continue;
        if (!rest)
            if (Image* img = obj->get<Image>())
                if (auto picture = notePicture(beat.duration)) img->setSprite(picture);
        // Position and width come from the beat track; beatOffset is taken off the width to leave
        // a gap before the next piece.
        if (RectTransform* rt = RectTransform::of(*obj))
            stretchPiece(*rt, beats.offsetOf(i), beats.widthOf(i) - beatOffset, lineSpaceHeight * 5 + customTopOffset);
    }
}

// ---- Play.

void EatRainbowSugarMain::OnStartPlayGame() {
    log("开始游戏");
    // Playing after an end starts a new round, not one that ends at once.
    if (rainbowSugarCtr->gameStatus == RainbowSugarGameStatus::End) {
        if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Reset();
        resetRunState();
        buildRow();
    }
    // The status isn't changed here. The countdown's end callback sets Playing, both for a new
    // round and for one resumed from a pause.
    if (CountDownPanel* panel = countDownPanel.get()) panel->Play(0);
}

void EatRainbowSugarMain::OnStopPlayGame() {
    log("停止游戏");
    // An ended run stays ended: turning End into Pause would make OnStartPlayGame skip its reset.
    if (rainbowSugarCtr->gameStatus == RainbowSugarGameStatus::End) return;
    rainbowSugarCtr->gameStatus = RainbowSugarGameStatus::Pause;
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Pause();
    if (!bgMusicPath.empty()) AudioManager::Instance()->StopMp3();
    // Stopping the panel matters when the pause comes during the countdown, because its end
    // callback would set the game to Playing.
    if (CountDownPanel* panel = countDownPanel.get()) panel->Stop();
}

// Called by the notation layer when beats reach the cursor; only the entry with key 0 is used. It
// makes that beat the current one, opens its judge window and clears the press status, so an
// earlier press doesn't count for it.
void EatRainbowSugarMain::onCollision(float, const std::map<int, BeatRender>& beats) {
    log("OnBeatCollisionEvent ");
    if (rainbowSugarCtr->gameStatus != RainbowSugarGameStatus::Playing) return;
    auto it = beats.find(0);
    if (it == beats.end()) return;
    // The reachable total grows as beats arrive, ten at a time, matching the ten that OnPointerUp
    // adds for a sugar eaten.
    totalScore += 10;
    curBeatRender = it->second;
    curBeatIndex = curBeatRender.beatRenderIndex;
    curCustomObjImg = {};
    if (auto found = customObjDic.find(curBeatIndex); found != customObjDic.end() && found->second)
        curCustomObjImg = Ref<Image>(found->second->get<Image>());
    noteJudgeArea = RainbowSugarGameJudegeArea::InArea;
    pressStatus = RainbowSugarGamePressStatus::None;
    if (nextSugarLost) {
        // Lost to a press where none was due: it falls as it reaches the animal, and a press on it earns nothing.
        nextSugarLost = false;
        // Setting curPressIndex marks the beat as already pressed, so OnPointerDown won't accept a
        // press on it, and lostSugar lets OnPointerUp tell that press from a stray one.
        lostSugar = curPressIndex = curBeatIndex;
        if (Image* sugar = curCustomObjImg.get()) {
            glm::vec2 size{100, 60};
            if (const RectTransform* rt = RectTransform::of(sugar->node())) size = rt->rect().size();
            // The piece in the row is hidden and dropSugar makes a separate falling copy with the
            // same picture and size.
            sugar->node().setActive(false);
            dropSugar(sugar->sharedSprite(), size, true);
        }
    }
}

// A sprite the template didn't supply leaves the present picture in place.
void EatRainbowSugarMain::setAnimalEating(bool eating) {
    if (Node* a = animal.get())
        if (Image* img = a->get<Image>()) {
            const auto& look = eating ? animalEatSpr : animalIdleSpr;
            if (look) img->setSprite(look);
        }
}

// Decides whether a press is the first one inside the current beat's window; the points wait for
// OnPointerUp, since they depend on how long the press lasts.
void EatRainbowSugarMain::OnPointerDown(glm::vec2 screenPoint) {
    if (rainbowSugarCtr->gameStatus != RainbowSugarGameStatus::Playing) return;
    isToch = true;
    setAnimalEating(true);
    touchEffect(screenPoint);
    if (noteJudgeArea == RainbowSugarGameJudegeArea::InArea) {
        pressStatus = RainbowSugarGamePressStatus::Success;
        pressBeatRender = curBeatRender;
        // The first press on a beat is the one that can score. A second one finds the index
        // already stored and falls through to isRightPress = false.
        if (curPressIndex != curBeatIndex) {
            isRightPress = true;
            curPressIndex = curBeatIndex;
            if (musicNotePartR) musicNotePartR->setActive(true);
            return;
        }
    }
    isRightPress = false;
}

// Settles the press on release. Two taps on beat 2 show the path: the first scores, the second has
// isRightPress false and lostSugar still -1, so nextSugarLost is set. When beat 3 arrives it
// falls, and a tap on it then ends in the middle branch, without losing beat 4.
void EatRainbowSugarMain::OnPointerUp() {
    if (rainbowSugarCtr->gameStatus != RainbowSugarGameStatus::Playing) return;
    isToch = false;
    if (pressStatus == RainbowSugarGamePressStatus::Success && isRightPress) {
        const int points = rainbowSugarPoints(pressTime, pressBeatRender.beatTime);
        judgedAnswer(points > 0, "sugar " + std::to_string(pressBeatRender.beatRenderIndex + 1));
        points > 0 ? playRightSound() : playWrongSound();
        if (points == 0) {
            flyScore("Miss");
        } else {
            flyScore("+" + std::to_string(points));
            if (points == 5) {
                glm::vec2 size{100, 60};
                if (curCustomObjImg)
                    if (const RectTransform* rt = RectTransform::of(curCustomObjImg->node()))
                        size.y = rt->rect().height;
                // A short hold drops the partly eaten sugar. Passing false skips the once-per-note
                // check and the signs of a miss, because this sugar was caught.
                dropSugar(parSugarSpr, size, false);
            }
            // Either gain counts as a sugar eaten.
            scoreCount += 10;
        }
    } else if (pressStatus == RainbowSugarGamePressStatus::Success && pressBeatRender.beatRenderIndex == lostSugar) {
        // A press on a sugar already lost costs nothing more.
        judgedAnswer(false, "a press on sugar " + std::to_string(lostSugar + 1) + ", lost");
        playWrongSound();
    } else {
        // A press while no sugar is at the animal's mouth, or once more on a sugar already pressed for, loses the
        // next sugar to come: pressing on and on without listening feeds the animal nothing.
        judgedAnswer(false, "a press with no sugar due");
        playWrongSound();
        nextSugarLost = true;
    }
    // onFrame adds to pressTime while the finger is down, so it must return to zero here or the
    // next hold would be judged too long.
    pressTime = 0;
    if (musicNotePartR) musicNotePartR->setActive(false);
    setAnimalEating(false);
}

// Makes a falling sugar from a template. With oncePerNote it stands for a missed one: it is made
// once for the current beat and comes with the shake, the wrong sound and the hint picture.
void EatRainbowSugarMain::dropSugar(const std::shared_ptr<Sprite>& picture, glm::vec2 size, bool oncePerNote) {
    if (oncePerNote) {
        // onFrame tests for a miss on every frame and onCollision can drop the same beat earlier,
        // so the stored index keeps one miss from being shown and judged twice.
        if (curCheckNoteIndex == curBeatRender.beatRenderIndex) return;
        curCheckNoteIndex = curBeatRender.beatRenderIndex;
    }
    Node* content = downSugarContent.get();
    const Template* t = LittleGameAssets::LoadFile("games/rhythm/rainbow_down_sugar.lua");
    if (!content || !t) return;
    Node& sugar = t->instantiate(content);
    sugar.transform().setLocalScale({1, 1, 1});
    if (Image* img = sugar.get<Image>(); img && picture) img->setSprite(picture);
    if (RectTransform* rt = RectTransform::of(sugar)) rt->setSizeDelta(size);
    // The collider follows the picture's size: a sugar of 100 by 60 gets a box of that size,
    // offset by 50 and 30.
    if (auto* box = sugar.get<BoxCollider2D>()) {
        box->offset = size * 0.5f;
        box->size = size;
    }
    if (auto* body = sugar.get<Rigidbody2D>()) body->velocity += glm::vec2{1, 0};
    // The sugar may be gone within the two seconds, as resetRunState destroys what is still
    // falling, so the timer holds a ref and tests it.
    Ref<Node> alive(&sugar);
    after(2, bind(this, [alive] {
              if (Node* n = alive.get()) pellomar::destroy(*n);
          }));
    if (oncePerNote && musicNotePartW) {
        // The animal shakes its head at the sugar it missed, and the picture shows the finger that catches the next.
        if (Node* a = animal.get()) tween::shake(*a, 0.5f, 14);
        AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
        judgedAnswer(false, "sugar " + std::to_string(curBeatRender.beatRenderIndex + 1) + " let pass");
        musicNotePartW->setActive(true);
        after(3, bind(this, [this] {
                  if (musicNotePartW) musicNotePartW->setActive(false);
              }));
    }
}

// Restarts the touch mark and the stars for a press. The point is shifted from a corner origin to
// a centred one: on a screen of 1334 by 750, the point (667, 375) becomes (0, 0).
void EatRainbowSugarMain::touchEffect(glm::vec2 screenPoint) {
    Node* effect = touchEffectObj.get();
    if (!effect) return;
    if (RectTransform* rt = RectTransform::of(*effect))
        rt->setAnchoredPosition({screenPoint.x - screenWidth * 0.5f, screenPoint.y - screenHeight * 0.5f});
    tween::kill(*effect, true);
    effect->transform().setLocalScale({1, 1, 1});
    tween::scale(*effect, 1.5f, 0.5f);
    if (Image* img = effect->get<Image>()) {
        img->setColor(img->color().withAlpha(1));
        tween::fade(*img, 0, 0.8f);
    }
    // Static, so the generator is seeded once and goes on from press to press.
    static std::mt19937 engine{std::random_device{}()};
    // One index serves the first three stars, so they move as a matched set of places rather than
    // each at random.
    const int at = std::uniform_int_distribution<int>(0, 2)(engine);
    const std::array<const std::array<glm::vec2, 3>*, 3> places{&starPosArr1, &starPosArr2, &starPosArr3};
    const std::array<Image*, 4> stars{starImg1.get(), starImg2.get(), starImg3.get(), starImg4.get()};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Image* star = stars[i];
        if (!star) continue;
        RectTransform* rt = RectTransform::of(star->node());
        if (i < 3 && rt) rt->setAnchoredPosition((*places[i])[static_cast<std::size_t>(at)]);
        tween::kill(star->node(), true);
        star->setColor(star->color().withAlpha(1));
        tween::fade(*star, 0, 0.8f);
        // The fourth star keeps its place and grows instead.
        if (i == 3) {
            star->node().transform().setLocalScale({1, 1, 1});
            tween::scale(star->node(), 1.5f, 0.3f);
        }
    }
}

// Shows a result above the animal in two steps. From height y the text rises to y + 50 while
// fading in over half a second; at 1.5 seconds it goes on to y + 100 while fading out, and then
// returns to its resting place.
void EatRainbowSugarMain::flyScore(const std::string& text) {
    Node* fly = flyScoreText.get();
    Text* label = fly ? fly->get<Text>() : nullptr;
    RectTransform* rt = fly ? RectTransform::of(*fly) : nullptr;
    if (!label || !rt) return;
    label->setText(text);
    // Tweens left from an earlier result are killed on the node and on the label, or they would
    // pull against the new ones.
    tween::kill(*fly, true);
    tween::kill(*label, true);
    label->setColor(label->color().withAlpha(0));
    const float y = rt->anchoredPosition().y;
    Ref<Text> alive(label);
    tween::anchorPosAxis(*rt, 1, y + 50, 0.5f);
    tween::fade(*label, 1, 0.5f);
    after(1.5f, bind(this, [this, alive, y] {
              Text* t = alive.get();
              if (!t) return;
              if (RectTransform* r = RectTransform::of(t->node())) {
                  tween::anchorPosAxis(*r, 1, y + 100, 0.5f).onComplete(bind(this, [this] {
                      if (flyScoreText)
                          if (RectTransform* back = RectTransform::of(*flyScoreText))
                              back->setAnchoredPosition(flyTextStart);
                  }));
              }
              tween::fade(*t, 0, 0.5f);
          }));
}

// Advances the run while Playing. The window is closed before the test for a miss, so a sugar
// whose time runs out falls in the same frame.
void EatRainbowSugarMain::onFrame() {
    if (rainbowSugarCtr && rainbowSugarCtr->gameStatus == RainbowSugarGameStatus::Playing) {
        const float dt = Time::delta();
        gameTime += dt;
        if (isToch) pressTime += dt;
        if (noteJudgeArea == RainbowSugarGameJudegeArea::InArea) {
            noteJudgeTime += dt;
            if (noteJudgeTime > noteOutAreaTime) {
                noteJudgeArea = RainbowSugarGameJudegeArea::OutArea;
                noteJudgeTime = 0;
            }
        }
        // A miss is a beat whose window has closed without a press. The index test keeps one that
        // has already fallen from falling again.
        if (noteJudgeArea == RainbowSugarGameJudegeArea::OutArea && pressStatus == RainbowSugarGamePressStatus::None &&
            curCustomObjImg && curCheckNoteIndex != curBeatRender.beatRenderIndex) {
            Image& sugar = *curCustomObjImg;
            glm::vec2 size{100, 60};
            if (const RectTransform* rt = RectTransform::of(sugar.node())) size = rt->rect().size();
            sugar.node().setActive(false);
            dropSugar(sugar.sharedSprite(), size, true);
        }
        if (Node* r = row.get())
            if (RectTransform* rt = RectTransform::of(*r)) {
                // The row follows the notation's play time, so that sugars and beats stay
                // together; the game's own clock stands in when there is no layer. As xAt grows
                // the row moves left, bringing a piece at that distance to cursorOffset.
                const float t = mnLayer ? mnLayer->getPlayTime() : gameTime;
                rt->setAnchoredPosition({cursorOffset - beats().xAt(t, moveSpeed), 0});
            }
        // endGame sets the status to End, so this branch isn't entered again on the next frame.
        if (gameTime > totalTime) endGame();
    }
    // Outside the Playing test, so the counter also shows the zero after a reset.
    if (scoreText) scoreText->setText(std::to_string(scoreCount));
}

// Works out the result, fills the result panel, stops the sound and reports. The status is set to
// End before the report, so whatever follows finds the run closed.
void EatRainbowSugarMain::endGame() {
    log("结束游戏");
    gameOverData = RainbowSugarGameOverData{};
    gameOverData.time_consumed = gameTime;
    // Nothing reached is nothing scored, and not passed.
    gameOverData.percentage = rainbowSugarPercentage(scoreCount, totalScore);
    // Rounded down for display and the verdict: 20 of 30 points shows 66%. The pass test below
    // uses the unrounded percentage.
    const int progress = static_cast<int>(std::floor(gameOverData.percentage));
    const bool passed = totalScore > 0 && gameOverData.percentage >= kPassPercentage;
    gameoverStatus = passed ? RainbowSugarGameOverStatus::Passed : RainbowSugarGameOverStatus::NotPassed;
    if (Node* panel = resultPanel.get()) {
        if (Node* p = panel->find("Content/Middle/Progress/ProgressRateTxt"))
            if (Text* t = p->get<Text>()) t->setText(std::to_string(progress) + "%");
        // These nodes appear on a pass and the next group on a fail, so both are set each time to
        // undo the last result.
        for (const char* path : {"Content/Top/PassTitle", "Content/Middle/VictoryImg", "BlowFlower"})
            if (Node* n = panel->find(path)) n->setActive(passed);
        for (const char* path : {"Content/Top/OverTitle", "Content/Middle/Progress"})
            if (Node* n = panel->find(path)) n->setActive(!passed);
        for (const char* path : {"Content/Bottom/RePlayBtn", "Content/Bottom/ContinueBtn"})
            if (Node* n = panel->find(path)) n->setActive(true);
    }
    rainbowSugarCtr->gameStatus = RainbowSugarGameStatus::End;
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Pause();
    if (!bgMusicPath.empty()) AudioManager::Instance()->StopMp3();
    AudioManager::Instance()->PlayOneShot(packagedFile(passed ? "mp3/Right.mp3" : "mp3/Wrong.mp3"));
    log("结果......" + std::to_string(scoreCount) + "/" + std::to_string(totalScore));
    JsonNode json = JsonNode::object();
    json.set("Use_Second", gameOverData.time_consumed);
    json.set("Percentage", gameOverData.percentage);
    GameResult result(ResultChannel::Numbers);
    // Here 0 means passed and 1 not passed.
    result.info.status = passed ? 0 : 1;
    result.info.passCut = 1;
    result.info.allCut = 1;
    result.info.jsonData = json.dump();
    // The posted status 1 of a run under the pass share is no time-out: the card says what happened, with the points
    // the counter showed.
    result.verdict = GameVerdict::of(passed, progress, 100, scoreCount, passed ? "" : "彩虹糖吃得还不够多，再试一次吧");
    report(std::move(result));
}

// Resets everything itself before starting. As resetRunState leaves the status at Prepare,
// OnStartPlayGame skips its own reset and goes straight to the countdown.
void EatRainbowSugarMain::OnReplayGame() {
    beginRun();
    if (resultPanel) resultPanel->setActive(false);
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Reset();
    resetRunState();
    buildRow();
    OnStartPlayGame();
}

// Hides the panel and leaves the status at End, so a later start begins a new round.
void EatRainbowSugarMain::OnContinueGame() {
    if (resultPanel) resultPanel->setActive(false);
}

// The pieces go back to their pools before the base class does its own clearing up.
void EatRainbowSugarMain::onDestroyed() {
    putBackPieces(customObjDic);
    LittleGameBase::onDestroyed();
}

} // namespace pellomar
