/*
 * Runs a rhythm game in which a row of animals stands for the beats of a score: a spoken
 * introduction, for rabbits and tortoises a demonstration of the first measure, then the child's
 * own run. The score engine drives it through callbacks: beats light animals, taps come back
 * judged, and the end of the score leads to the next item or the result. Touches and accepted
 * piano keys take the same path through the engine, and the book records the outcomes. The mode
 * and the flags tell which stage a run is in, so that a pause can be resumed from there.
 */
#include "games/rhythm/animal/experience_rhythm_game.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/helpers/play_feedback.h"
#include "game_kit/piano/keyboard_manager.h"
#include "game_kit/pools/game_object_pool.h"
#include "game_kit/rhythm/music_practice_manager.h"
#include "game_kit/pictures/key_groups.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"

#include <algorithm>
#include <limits>

namespace pellomar {

namespace {
constexpr int kGameType = 85;
// Animals are taken out in CreateAnimal and put back in StoreObj under this one key; the two must
// name the same pool.
constexpr const char* kPool = "fruit";
constexpr const char* kAnimalTemplate = "GSimple_AfricanDrumSlotMachineGame/Prefabs/SlotMachineGame/FruitItem";
constexpr const char* kDemoScore = "qvt/demo.qvt";
constexpr const char* kTestScores[] = {"qvt/tttttt.qvt", "qvt/test_4.qvt"};
constexpr const char* kSounds = "mp3/Game/PianoGame/";
/// The piano shows the seven white keys from middle C.
constexpr int kKeyboardStart = 23, kKeyboardKeys = 7;
constexpr float kAnimalSpacing = 300;
constexpr int kPointsForRight = 10;
constexpr float kResultDelay = 1;
constexpr int kFullVelocity = 127;

std::string sound(const char* name) { return packagedFile(std::string(kSounds) + name + ".mp3"); }
} // namespace

// These strings are the names under which scripts and templates reach the fields, so renaming one
// here breaks what refers to it by name. ResetAnimalStatus indexes the plain and the lit list of
// an animal alike, so their pictures must be in the same order.
void ExperienceRhythmGameLayer::describe(Type<ExperienceRhythmGameLayer>& type) {
    type.field("rabbitSprites", &ExperienceRhythmGameLayer::rabbitSprites)
        .field("rabbitLitSprites", &ExperienceRhythmGameLayer::rabbitLitSprites)
        .field("tortoiseSprites", &ExperienceRhythmGameLayer::tortoiseSprites)
        .field("tortoiseLitSprites", &ExperienceRhythmGameLayer::tortoiseLitSprites)
        .field("cicadaSprites", &ExperienceRhythmGameLayer::cicadaSprites)
        .field("cicadaLitSprites", &ExperienceRhythmGameLayer::cicadaLitSprites)
        .field("countDownSpriteArr", &ExperienceRhythmGameLayer::countDownSpriteArr)
        .field("keyboardObj", &ExperienceRhythmGameLayer::keyboardObj)
        .field("effectObj", &ExperienceRhythmGameLayer::effectObj);
}

ExperienceRhythmGameLayer* ExperienceRhythmGameLayer::Create() {
    return LittleGameAssets::instantiateGame<ExperienceRhythmGameLayer>(kGameType);
}

// ---- Data.

void ExperienceRhythmGameLayer::InitData(const JsonNode& data) { SetData(data.dump()); }

// Loads the items from JSON text. The lists run in parallel, one entry per item, and RhythmIndex
// selects from them; new data replaces the lists and puts the run back to its start.
void ExperienceRhythmGameLayer::SetData(const std::string& jsonData) {
    if (jsonData.empty()) {
        // The packaged test scores, for a run without game data.
        qvtList.push_back(packagedFile(kTestScores[0]));
        qvtList.push_back(packagedFile(kTestScores[1]));
        return;
    }
    // The same text again keeps the loaded lists and only resets the run, without parsing.
    if (!curJsonData.empty() && curJsonData == jsonData) {
        ResetData();
        return;
    }
    for (auto* list : {&qvtList, &bgMusicList, &qvtImgList, &audioList}) list->clear();
    animalTypeList.clear();
    createAnimalNumList.clear();
    book.clear();
    const JsonNode parsed = JsonNode::parse(jsonData);
    const JsonNode& root = parsed["game_group"].exists() ? parsed["game_group"] : parsed;
    const JsonNode& material = root["game_data"][0]["material_data"][0];
    // A pass rate at the root wins over the one in the material. It is a percentage: 60 becomes
    // 0.6.
    const JsonNode& passRate = root["passRate"].exists() ? root["passRate"] : material["passRate"];
    passPercentage = passRate.asFloat() / 100;
    // An empty address stays in its list as an empty string instead of being skipped, so that one
    // index means the same item in every list.
    auto path = [](const JsonNode& url) { return url.asString().empty() ? "" : lessonPath(url.asString()); };
    for (const JsonNode& entry : material["itemList"].items()) {
        qvtList.push_back(path(entry["qvt"]));
        bgMusicList.push_back(path(entry["bgMusic"]));
        qvtImgList.push_back(path(entry["img"]));
        audioList.push_back(path(entry["audio_url"]));
        animalTypeList.push_back(entry["animal_type"].asInt());
        createAnimalNumList.push_back(entry["create_animal_number"].asInt());
    }
    if (qvtList.empty()) logError("动物节奏没有内容......");
    curJsonData = jsonData;
    ResetData();
}

void ExperienceRhythmGameLayer::onFirstFrame() {
    uhOhAudioPath = sound("uhOh");
    rabbitTipPath = sound("rabbit_tip");
    tortiseTipPath = sound("tortoise_tip");
    cicadaLongTipPath = sound("cicada_long");
    cicadaShortTipPath = sound("cicada_short");
    InitPanel();
}

void ExperienceRhythmGameLayer::InitPanel() {
    // Runs once, whether BranchPlay or the first frame comes first. A second pass would add tap to
    // the touch button again, and one touch would then count as two taps.
    if (panelReady) return;
    panelReady = true;
    Node& root = node();
    fruitContent = Ref<Node>(root.find("SlotMachine/FruitsContent"));
    fruitParent = Ref<Node>(root.find("FruitParent"));
    noteParent = Ref<Node>(root.find("SlotMachine/MusicScoreImg/NoteParent"));
    clickBg = Ref<Node>(root.find("SlotMachine/ClickBg"));
    rhythmButton = Ref<Node>(root.find("SlotMachine/TouchImg"));
    scoreText = root.find<Text>("Score/Text");
    timeText = root.find<Text>("SlotMachine/Times");
    countDownImg = Ref<Node>(root.find("CountDownImg"));
    musicPracticeManager.reset(root.get<MusicPracticeManager>());
    if (countDownImg) countDownImg->setActive(false);
    // Scaled to nothing rather than switched off, because burst shows it by scaling it up from
    // zero.
    if (effectObj) effectObj->transform().setLocalScale({0, 0, 0});
    if (Node* keys = keyboardObj.get())
        if (KeyboardManager* keyboard = keys->get<KeyboardManager>()) {
            keyboardManager.reset(keyboard);
            keyboard->InitKeyboard(kKeyboardStart, kKeyboardKeys);
            keyboard->onKeyDownToPitch = bind(this, &ExperienceRhythmGameLayer::OnKeyDownCallBack);
        }
    if (MusicPracticeManager* engine = musicPracticeManager.get())
        engine->onBeatTapCallback = bind(this, &ExperienceRhythmGameLayer::ClickRhythm);
    if (Node* bg = clickBg.get()) ClickListener::Get(*bg, 0).onClick = bind(this, [this](Node&) { tap(); });
    if (Node* touch = rhythmButton.get())
        if (Button* button = touch->get<Button>()) button->onClick.add(bind(this, &ExperienceRhythmGameLayer::tap));
}

// Both touch areas end here. A touch outside the child's own run is dropped; any other goes to the
// engine, which judges its timing and answers through ClickRhythm.
void ExperienceRhythmGameLayer::tap() {
    if (playMode != PlayMode::user || !isPlay) return;
    if (musicPracticeManager) musicPracticeManager->onBeatTap();
}

// ---- The host's calls.

void ExperienceRhythmGameLayer::BranchPlay() {
    // Sorts the call by stage: an introduction still owed, a paused run, a run already going, or
    // nothing started yet. The order matters: showItem already sets isCreate for the introduction,
    // so the tests on isCreate further down would take an introduction for a running item.
    if (qvtList.empty()) return;
    // The host may start the game before its first frame: the introduction already lays the animals out.
    InitPanel();
    // The introduction's end starts the item, whatever the host did meanwhile; one that a pause (or any other
    // sound) cut off, so that its end never comes, is spoken again.
    if (awaitingIntro) {
        isPause = false;
        if (!AudioManager::Instance()->isPlaying(prompt)) playIntroduction();
        return;
    }
    if (isPause && isCreate) {
        isPause = false;
        // A start tip that is still sounding is left alone, as its own end starts the count-in.
        // The mode is then user and isPlay is false, so neither of the branches below acts.
        if (awaitingStartTip && !AudioManager::Instance()->isPlaying(prompt)) {
            PlayStartTip();
        } else if (playMode == PlayMode::user && isPlay) {
            // Shuts out taps and keys during the new count-in; startUserBeats lets them in again.
            isPlay = false;
            countIn = startRoutine(RhythmCountDown());
        } else if (playMode == PlayMode::demo && musicPracticeManager) {
            musicPracticeManager->Play();
            musicPracticeManager->onBeatCollisionCallback = bind(this, &ExperienceRhythmGameLayer::ChangeAnimalStatus);
        }
        return;
    }
    isPause = false;
    if (isCreate) return;
    playIntroduction();
}

void ExperienceRhythmGameLayer::BranchPause() {
    // Pausing keeps the animals and the book as they are; BranchPlay reads this flag together with
    // isCreate to resume instead of starting over.
    isPause = true;
    if (isCountDown) {
        if (countDownImg) countDownImg->setActive(false);
        if (countIn.valid()) stopRoutine(countIn);
        isCountDown = false;
        // The count-in starts again from the top on resuming.
        isPlay = true;
    }
    if (musicPracticeManager) musicPracticeManager->Pause();
}

void ExperienceRhythmGameLayer::BranchBack() {
    ClearHighLight();
    AudioManager::Instance()->StopMp3();
    if (musicPracticeManager) musicPracticeManager->Pause();
}

// ---- Items.

void ExperienceRhythmGameLayer::playIntroduction() {
    if (RhythmIndex < 0 || RhythmIndex >= itemCount()) return;
    // The introduction speaks of the animals: they stand on the board, at rest, while it plays.
    showItem();
    awaitingIntro = true;
    const std::string intro =
        RhythmIndex < static_cast<int>(audioList.size()) ? audioList[static_cast<std::size_t>(RhythmIndex)] : "";
    // Runs when the introduction ends, or at once when it has no file. startItem lays the animals
    // out anew, so the list of lit pictures is emptied first and keeps none from the layout shown
    // during the speech.
    Callback<void()> next = bind(this, [this] {
        awaitingIntro = false;
        book.clear();
        if (musicPracticeManager) musicPracticeManager->Reset();
        animalImgList.clear();
        startItem();
    });
    if (intro.empty() || !fileExists(intro)) {
        next();
        return;
    }
    prompt = AudioManager::Instance()->PlayMp3(intro, {}, next, 1);
}

// Loads the score of an item into the engine, then derives the delay time and the number of beats
// to tap. It reads animalType, which the caller must have set: only the cicadas get the item's
// background music.
bool ExperienceRhythmGameLayer::loadScore(int item) {
    MusicPracticeManager* engine = musicPracticeManager.get();
    if (!engine) return false;
    const auto at = [item](const std::vector<std::string>& list) {
        return item < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(item)] : std::string();
    };
    std::string score = at(qvtList);
    // An item without a score file plays the packaged demo score instead of failing.
    if (score.empty() || !fileExists(score)) score = packagedFile(kDemoScore);
    const bool cicada = animalType == AnimalType::cicadaFat || animalType == AnimalType::cicadaThis;
    if (!engine->setData(MusicPracticeManager::PlayMode::BeatMode, 0, std::numeric_limits<int>::max(), score,
                         cicada ? at(bgMusicList) : "", false)) {
        logError("动物节奏乐谱读不出......" + score);
        return false;
    }
    const int tempo = engine->render().tempo;
    // The seconds of one beat less 0.1, so that delayed steps land just before the next beat:
    // tempo 60 gives 0.9 and tempo 120 gives 0.4. A tempo of zero or less counts as one second a
    // beat.
    tempoTime = tempo > 0 ? 60.0f / static_cast<float>(tempo) : 1;
    if (tempoTime > 0.1f) tempoTime -= 0.1f;
    // The total against which ShowResult weighs the right taps. Beats marked empty ask for no tap
    // and are left out.
    totalFruitNumber = 0;
    if (const TrackRender* track = engine->track())
        for (const BeatRender& b : track->beatRenderArr)
            if (b.isEmpty != 1) ++totalFruitNumber;
    return true;
}

// The steps depend on their order. The animal type comes first because loadScore reads it, and the
// old animals are stored before the new measure is laid out because both use the names FruitItem0
// upwards. The engine is paused at the end, since the board is only shown here and the caller
// decides when it plays. False means that no score could be loaded.
bool ExperienceRhythmGameLayer::showItem() {
    const auto i = static_cast<std::size_t>(RhythmIndex);
    // A type outside the four keeps the animal of the item before.
    if (const int t = i < animalTypeList.size() ? animalTypeList[i] : -1; t >= 0 && t <= 3)
        animalType = static_cast<AnimalType>(t);
    ClearHighLight();
    if (!loadScore(RhythmIndex)) return false;
    StoreObj();
    PlayNextMeasure(0);
    musicPracticeManager->Pause();
    return true;
}

void ExperienceRhythmGameLayer::startItem() {
    if (RhythmIndex < 0 || RhythmIndex >= itemCount()) return;
    if (countIn.valid()) stopRoutine(countIn);
    isCountDown = false;
    book.clear();
    if (!showItem()) return;
    // Set before StartGame, which for the cicadas goes straight on to PlayNextGame and changes the
    // mode to user. RhythmIndex moves on last, so during a run it already names the item to come.
    playMode = PlayMode::demo;
    StartGame();
    ++RhythmIndex;
}

// Null for an index outside the score. endOfMeasure relies on this to see that no measure follows.
const BeatRender* ExperienceRhythmGameLayer::beat(int index) const {
    const MusicPracticeManager* engine = musicPracticeManager.get();
    const TrackRender* track = engine ? engine->track() : nullptr;
    if (!track || index < 0 || index >= track->beatRenderArr.count()) return nullptr;
    return &track->beatRenderArr[static_cast<std::size_t>(index)];
}

rhythm_games::MeasureSpan ExperienceRhythmGameLayer::measureOf(int beatIndex) const {
    const MusicPracticeManager* engine = musicPracticeManager.get();
    const TrackRender* track = engine ? engine->track() : nullptr;
    return track ? rhythm_games::measureSpan(*track, beatIndex) : rhythm_games::MeasureSpan{};
}

// Lays out the first measure, from the one holding beat b onwards, that has something to tap. b
// counts beats from the start of the score, not measures. When no such measure is left, no animals
// are created.
void ExperienceRhythmGameLayer::PlayNextMeasure(int b) {
    const MusicPracticeManager* engine = musicPracticeManager.get();
    const TrackRender* track = engine ? engine->track() : nullptr;
    if (!track) return;
    const int count = track->beatRenderArr.count();
    // Empty measures, and measures of rests only, are passed over.
    while (b < count) {
        const int m = beat(b)->measureRenderIndex;
        if (m < 0 || m >= track->measureRenderArr.count()) return;
        const MeasureRender& measure = track->measureRenderArr[static_cast<std::size_t>(m)];
        if (measure.isEmpty != 1 && measureOf(b).lastRaised >= 0) break;
        // Jumps to the first beat of the next measure: offset 4 and length 4 give 8. The b + 1
        // guarantees progress even where a measure reports no length, which would otherwise loop
        // forever.
        b = std::max(b + 1, measure.beatOffsetLength + measure.length);
    }
    if (b >= count) return;
    CreateAnimal(b, measureOf(b).last);
}

// Puts one animal on the row for each piece of the measure and records which beats belong to it.
// Both from and to are inclusive, while patternPieces is given the index after the last beat. The
// map of the measure before is dropped, so a tap on one of its beats no longer finds an animal.
void ExperienceRhythmGameLayer::CreateAnimal(int from, int to) {
    const MusicPracticeManager* engine = musicPracticeManager.get();
    const TrackRender* track = engine ? engine->track() : nullptr;
    GameObjectPool* pool = node().get<GameObjectPool>();
    Node* row = fruitContent.get();
    if (!track || !pool || !row) return;
    measureStart = from;
    measurePieces = rhythm_games::patternPieces(track->beatRenderArr, from, to + 1);
    createAnimalNumber = static_cast<int>(measurePieces.size());
    createAnimalIndex = 0;
    animalImgList.clear();
    effectIndexDic.clear();
    isCreate = true;
    const RectTransform* rowRect = RectTransform::of(*row);
    const float w = rowRect ? rowRect->rect().width : 0;
    const float n = static_cast<float>(measurePieces.size());
    for (std::size_t a = 0; a < measurePieces.size(); ++a) {
        Node* animal = pool->GetGameObject(kPool, kAnimalTemplate);
        if (!animal) return;
        animal->setName("FruitItem" + std::to_string(a));
        GameObjectPool::SetObjectParent(*animal, *row);
        animal->setActive(true);
        ResetAnimalStatus(*animal, measurePieces[a].duration, false, false);
        // The row width cancels out, which leaves the animals 300 apart and symmetric about 0:
        // four of them get −450, −150, 150 and 450.
        const float x = (w - kAnimalSpacing * (n - 1)) / 2 + kAnimalSpacing * static_cast<float>(a) - w / 2;
        if (RectTransform* rt = RectTransform::of(*animal)) rt->setAnchoredPosition({x, 0});
    }
    // Every beat of the measure belongs to the animal of its group.
    for (int j = from; j <= to; ++j)
        for (std::size_t a = 0; a < measurePieces.size(); ++a)
            if (measurePieces[a].beat >= j) {
                // The first piece whose beat is not before j takes it. With pieces at beats 1 and
                // 3, beats 0 and 1 go to animal 0, and beats 2 and 3 to animal 1. Beats after the
                // last piece get no entry.
                effectIndexDic[j] = static_cast<int>(a);
                break;
            }
}

// Finds an animal by the name CreateAnimal gave it. Animals of an earlier measure must have been
// stored by then, or one with the same name could be found instead.
Node* ExperienceRhythmGameLayer::animalAt(int position) const {
    const std::string name = "FruitItem" + std::to_string(position);
    if (Node* row = fruitContent.get())
        if (Node* found = row->find(name)) return found;
    return nullptr;
}

// Both cicada types fall into the default case and share their pictures.
const std::vector<std::shared_ptr<Sprite>>& ExperienceRhythmGameLayer::pictures(bool lit) const {
    switch (animalType) {
    case AnimalType::rabbit: return lit ? rabbitLitSprites : rabbitSprites;
    case AnimalType::tortoise: return lit ? tortoiseLitSprites : tortoiseSprites;
    default: return lit ? cicadaLitSprites : cicadaSprites;
    }
}

void ExperienceRhythmGameLayer::ResetAnimalStatus(Node& animal, int duration, bool lit, bool hop) {
    const auto& arr = pictures(lit);
    const int i = rhythm_games::fruitPicture(duration);
    Image* picture = animal.get<Image>();
    if (!picture || arr.empty()) return;
    // A picture index past the end of the list shows the last picture: index 3 in a list of two
    // becomes 1.
    picture->setSprite(arr[static_cast<std::size_t>(std::min(i, static_cast<int>(arr.size()) - 1))]);
    picture->setNativeSize();
    if (hop && duration == 4 && animalType == AnimalType::rabbit)
        if (RectTransform* rt = RectTransform::of(animal)) {
            // Only a rabbit on duration 4 gets here. The tween still running is killed and y put
            // back to 0, so that a hop cut short does not become the starting height of the next
            // one.
            tween::kill(animal);
            const glm::vec2 at = rt->anchoredPosition();
            rt->setAnchoredPosition({at.x, 0});
            tween::anchorPosAxis(*rt, 1, 20, 0.2f).loops(2, LoopType::Yoyo);
        }
}

// ---- Runs.

void ExperienceRhythmGameLayer::StartGame() {
    MusicPracticeManager* engine = musicPracticeManager.get();
    if (!engine) return;
    engine->onTempoTapGameOverCallBack = bind(this, &ExperienceRhythmGameLayer::GameOver);
    // The cicadas have no demonstration: their item begins with the child's run.
    if (animalType == AnimalType::cicadaFat || animalType == AnimalType::cicadaThis) {
        PlayNextGame();
        return;
    }
    engine->Reset();
    engine->Play();
    engine->onBeatCollisionCallback = bind(this, &ExperienceRhythmGameLayer::ChangeAnimalStatus);
    isPlay = false;
}

// Hands the item to the child: the score and the last beat are reset and the first measure is laid
// out afresh. The cicadas start immediately, while the others first hear a tip and get a count-in,
// with isPlay false until that is over.
void ExperienceRhythmGameLayer::PlayNextGame() {
    MusicPracticeManager* engine = musicPracticeManager.get();
    if (!engine) return;
    curBeatIndex = -1;
    totalScore = curTotalScore = 0;
    if (scoreText) scoreText->setText("0");
    ClearHighLight();
    // Detached before the board is rebuilt, so that no late beat of the demonstration lights an
    // animal of the child's run.
    engine->onBeatCollisionCallback = nullptr;
    engine->Pause();
    playMode = PlayMode::user;
    // The child starts from the first measure.
    StoreObj();
    PlayNextMeasure(0);
    if (animalType == AnimalType::cicadaFat || animalType == AnimalType::cicadaThis) {
        isPlay = true;
        engine->Reset();
        engine->Play();
        engine->onBeatCollisionCallback = bind(this, &ExperienceRhythmGameLayer::ChangeAnimalStatus);
        return;
    }
    PlayStartTip();
}

// The end of the tip starts the count-in. Until then awaitingStartTip stays set, which lets
// BranchPlay repeat a tip that was cut off. The engine is reset at that point so that the child
// begins at the start of the score.
void ExperienceRhythmGameLayer::PlayStartTip() {
    startTipPath = sound(animalType == AnimalType::rabbit ? "rabbit_like_two_black_key"
                                                          : "tortoise_like_three_black_key");
    awaitingStartTip = true;
    prompt = AudioManager::Instance()->PlayMp3(startTipPath, {}, bind(this, [this] {
        awaitingStartTip = false;
        if (musicPracticeManager) musicPracticeManager->Reset();
        countIn = startRoutine(RhythmCountDown());
    }), 1);
}

// Shows each sprite for one second, so three sprites make a count-in of three seconds; with none
// the beats start at once. isCountDown stays set throughout, which is how BranchPause knows that
// there is a routine to stop.
Routine ExperienceRhythmGameLayer::RhythmCountDown() {
    isCountDown = true;
    Image* picture = countDownImg ? countDownImg->get<Image>() : nullptr;
    if (countDownImg) countDownImg->setActive(true);
    for (const std::shared_ptr<Sprite>& number : countDownSpriteArr) {
        if (picture) picture->setSprite(number);
        co_await wait::seconds(1);
    }
    startUserBeats();
}

// The engine is not reset here, because a resumed run comes through the same count-in and has to
// keep its place in the score.
void ExperienceRhythmGameLayer::startUserBeats() {
    isPlay = true;
    isCountDown = false;
    if (countDownImg) countDownImg->setActive(false);
    if (MusicPracticeManager* engine = musicPracticeManager.get()) {
        engine->Play();
        engine->onBeatCollisionCallback = bind(this, &ExperienceRhythmGameLayer::ChangeAnimalStatus);
    }
}

// Called by the engine as the score reaches a beat, in the demonstration and in the child's run
// alike. The animal is lit before the end of the measure is handled, since that schedules the
// change of animals.
void ExperienceRhythmGameLayer::ChangeAnimalStatus(int beatIndex) {
    const BeatRender* b = beat(beatIndex);
    if (!b) return;
    const auto position = effectIndexDic.find(beatIndex);
    // A beat after the last animal of its measure (an unfinished group of short notes) lights nothing, but the
    // measure still ends on it.
    if (Node* animal = position == effectIndexDic.end() ? nullptr : animalAt(position->second)) {
        // Only a beat with an animal of its own can be tapped for, and so lost.
        if (playMode == PlayMode::user && b->isEmpty != 1) book.reached(beatIndex);
        lightAnimal(*animal, position->second, beatIndex, *b);
    }
    // lastRaised can lie before last when rests close the measure, so the change is prepared
    // during those rests. span.last + 1 is the first beat of the measure that follows.
    if (const rhythm_games::MeasureSpan span = measureOf(beatIndex); beatIndex == span.lastRaised) endOfMeasure(span.last + 1);
}

void ExperienceRhythmGameLayer::lightAnimal(Node& animal, int position, int beatIndex, const BeatRender& b) {
    const int d = b.duration;
    // curBeatIndex still names the beat before, whose duration gives the previous animal its
    // resting picture. At −1, the start of a run, nothing is lit yet and there is nothing to undo.
    if (curBeatIndex >= 0 && curBeatIndex != beatIndex) {
        // Only rabbits stay lit; the others go back to rest as the next animal lights.
        if (animalType != AnimalType::rabbit) {
            if (effectObj) effectObj->transform().setLocalScale({0, 0, 0});
            if (!animalImgList.empty())
                if (Image* previous = animalImgList.back().get(); previous && &previous->node() != &animal)
                    if (const BeatRender* pb = beat(curBeatIndex))
                        ResetAnimalStatus(previous->node(), pb->duration, false, false);
        }
        ClearHighLight();
    }
    curBeatIndex = beatIndex;
    if (playMode == PlayMode::demo) burst(animal);
    ResetAnimalStatus(animal, d, true, true);
    // Several short notes can belong to one animal and light it in turn; its picture enters the
    // list only once.
    if (Image* picture = animal.get<Image>();
        picture && std::none_of(animalImgList.begin(), animalImgList.end(),
                                [picture](const Ref<Image>& lit) { return lit.get() == picture; }))
        animalImgList.emplace_back(picture);
    createAnimalIndex = position + 1;
    curPitchArr = std::vector<int>(b.pitchArr.begin(), b.pitchArr.end());
    // Opens this beat for a key press. OnKeyDownCallBack closes it again once a key of the right
    // group comes.
    waitingForKey = true;
    ShowHighLight();
    animalSound(d);
    // The demonstration earns nothing: the counter counts the child's own taps only.
}

void ExperienceRhythmGameLayer::endOfMeasure(int next) {
    // At the end of the score the engine's own end takes over.
    if (!beat(next)) return;
    if (playMode == PlayMode::demo) {
        // The demonstration covers the first measure; the child takes over a beat later.
        if (musicPracticeManager) musicPracticeManager->Pause();
        after(tempoTime, bind(this, &ExperienceRhythmGameLayer::PlayDemeOver));
        return;
    }
    createAnimalIndex = 0;
    // At tempo 60 this wakes after 0.9 seconds, so the new animals stand just before a beat that
    // is due after one second. The mode is checked on waking because the run may have ended during
    // the wait.
    after(tempoTime, bind(this, [this, next] {
        if (playMode != PlayMode::user) return;
        StoreObj();
        PlayNextMeasure(next);
    }));
}

// Only durations 4 and 2 make a sound. The rabbit has its own for 4 and the tortoise its own for
// 2; the other cases use the short or the long cicada sound.
void ExperienceRhythmGameLayer::animalSound(int duration) {
    if (duration == 4)
        AudioManager::Instance()->PlayMp3(animalType == AnimalType::rabbit ? rabbitTipPath : cicadaShortTipPath, {}, {},
                                          1);
    else if (duration == 2)
        AudioManager::Instance()->PlayMp3(animalType == AnimalType::tortoise ? tortiseTipPath : cicadaLongTipPath, {},
                                          {}, 1);
}

// Comes with a delay, so the mode is tested first. If the engine's own end has already led to the
// child's run through GameOver, going on here would start that run a second time.
void ExperienceRhythmGameLayer::PlayDemeOver() {
    if (playMode != PlayMode::demo) return;
    if (musicPracticeManager) musicPracticeManager->Pause();
    if (!animalImgList.empty())
        if (Image* last = animalImgList.back().get(); last && curBeatIndex >= 0)
            if (const BeatRender* b = beat(curBeatIndex)) ResetAnimalStatus(last->node(), b->duration, false, false);
    createAnimalIndex = 0;
    animalImgList.clear();
    effectIndexDic.clear();
    PlayNextGame();
}

void ExperienceRhythmGameLayer::GameOver() {
    for (const rhythm_games::PatternPiece& piece : measurePieces)
        if (animalType != AnimalType::rabbit)
            for (const auto& [b, position] : effectIndexDic)
                if (b == piece.beat)
                    if (Node* animal = animalAt(position)) ResetAnimalStatus(*animal, piece.duration, false, false);
    ClearHighLight();
    // The demonstration gets here when its score has no beat after the first measure, since
    // endOfMeasure then leaves the end to the engine. The child's run still follows.
    if (playMode == PlayMode::demo) {
        totalScore = 0;
        if (scoreText) scoreText->setText("0");
        effectIndexDic.clear();
        PlayNextGame();
        return;
    }
    // Every beat of the child's run that no tap was judged for was let pass: a miss the child hears.
    bool missed = false;
    for (const auto& [b, position] : effectIndexDic) {
        const BeatRender* due = beat(b);
        // The book accepts each beat for judging only once, so a beat already tapped for, rightly
        // or wrongly, is skipped here and not counted again as missed.
        if (!due || due->isEmpty == 1 || !animalAt(position) || !book.judge(b)) continue;
        judgedAnswer(false, "beat " + std::to_string(b + 1) + " let pass");
        missed = true;
    }
    if (missed) playWrongSound();
    isCreate = false;
    isPlay = false;
    // Kept for ShowResult, which runs only after the counter has been set back to zero.
    lastRunScore = totalScore;
    totalScore = 0;
    curBeatIndex = -1;
    playMode = PlayMode::demo;
    effectIndexDic.clear();
    if (countIn.valid()) stopRoutine(countIn);
    // startItem has already moved RhythmIndex on, so it names the next item here. Past the last
    // item the result follows after a short wait.
    if (RhythmIndex < itemCount()) {
        if (scoreText) scoreText->setText("0");
        StoreObj();
        playIntroduction();
        return;
    }
    waitResult = startRoutine(resultWait());
}

Routine ExperienceRhythmGameLayer::resultWait() {
    co_await wait::seconds(kResultDelay);
    ShowResult();
}

void ExperienceRhythmGameLayer::ShowResult() {
    // The last item alone decides, and only beyond what tapping on without listening reaches: a steady pulse at the
    // game's own tempo meets every short beat of the cicadas and passes over their long one.
    const bool passed = rhythm_games::passesBeyondTapping(book.rightCount(), totalFruitNumber, passPercentage);
    GameResult result(ResultChannel::Numbers);
    result.info.status = passed ? 0 : 1;
    result.info.jsonData = rhythm_games::resultRecord(book.rightCount(), totalFruitNumber);
    result.info.showIntegralTime = -1;
    // A posted 1 is a run under the pass share here, not a time-out.
    result.verdict = GameVerdict::of(passed, book.rightCount(), totalFruitNumber, lastRunScore,
                                     passed ? "" : "有的拍子没有跟上，再听一听小动物的快慢吧");
    report(std::move(result));
}

// ---- Taps.

void ExperienceRhythmGameLayer::ClickRhythm(int result, int beatIndex) {
    // A tap with no animal of its own (between the beats, on a rest, or once more on a beat already tapped for) is
    // heard as wrong and costs the next beat to come.
    const auto stray = [this] {
        judgedAnswer(false, "a tap with no beat due");
        playWrongSound();
        if (playMode == PlayMode::user) book.stray();
    };
    const auto position = effectIndexDic.find(beatIndex);
    Node* animal = position == effectIndexDic.end() ? nullptr : animalAt(position->second);
    if (!animal) return stray();
    const BeatRender* b = beat(beatIndex);
    if (!b || b->isEmpty == 1) return stray();
    // The first tap on a beat settles it, whatever its outcome. This comes before the check for a
    // lost beat, so that a lost beat is settled too and GameOver does not report it again.
    if (!book.judge(beatIndex)) return stray();
    ClearHighLight();
    if (book.lostToStray(beatIndex)) {
        judgedAnswer(false, "beat " + std::to_string(beatIndex + 1) + ", lost to a tap where none was due");
        playWrongSound();
        return;
    }
    judgedAnswer(result == 1, "beat " + std::to_string(beatIndex + 1));
    if (result != 1) {
        playWrongSound();
        return;
    }
    playRightSound();
    burst(*animal);
    book.right();
    GetScore(kPointsForRight);
}

void ExperienceRhythmGameLayer::burst(Node& animal) {
    Node* effect = effectObj.get();
    if (!effect) return;
    // One effect node serves all the animals, so a burst still running is ended before the node is
    // moved. It then goes under the animal's own parent, because the anchored positions of the two
    // can only be compared there.
    tween::kill(*effect, true);
    const RectTransform* from = RectTransform::of(animal);
    if (RectTransform* rt = RectTransform::of(*effect); rt && from) {
        effect->setParent(animal.parent(), false);
        rt->setAnchoredPosition(from->anchoredPosition() + glm::vec2(-50, -60));
    }
    effect->transform().setLocalScale({0, 0, 0});
    // Grows to full size in half a second and shrinks back in another, which leaves it hidden at
    // scale zero.
    tween::scale(*effect, {1, 1, 1}, 0.5f).loops(2, LoopType::Yoyo);
}

// The counter runs from the score last shown to the new one, from 10 to 20 after the second right
// tap. curTotalScore then catches up, to be the start of the next count.
void ExperienceRhythmGameLayer::GetScore(int points) {
    totalScore += points;
    if (Text* shown = scoreText.get()) tween::countText(*shown, curTotalScore, totalScore, 0.4f);
    curTotalScore = totalScore;
}

// ---- The black-key check.

void ExperienceRhythmGameLayer::ShowHighLight() {
    KeyboardManager* keyboard = keyboardManager.get();
    if (curPitchArr.empty()) return;
    // Pitch 63 belongs to the pair from 61, so keys 61 and 63 light up; pitch 68 belongs to the
    // three from 66 and lights 66, 68 and 70. A pitch outside both groups gives −1 and lights
    // nothing.
    keyType = GetKeyType(curPitchArr);
    curPitch = groupBase(keyType, curPitchArr[0]);
    if (keyboard)
        for (int key : groupKeys(keyType, curPitch)) keyboard->OnLightKeyForPitch(key);
    after(tempoTime, bind(this, &ExperienceRhythmGameLayer::ClearHighLight));
    // Only the demonstration sounds the pitches itself, with one velocity entry for each pitch.
    if (playMode == PlayMode::demo && !PlatformUtil::isEditorAndroid()) {
        const Array<int> pitches(curPitchArr);
        MidiToolbox::midiToolbox_playNode(pitches, Array<int>(std::vector<int>(curPitchArr.size(), kFullVelocity)), 0,
                                          0);
    }
}

// Works out the lit keys from keyType and curPitch, so it has to run before ShowHighLight replaces
// them; after that the keys of the old group could no longer be found.
void ExperienceRhythmGameLayer::ClearHighLight() {
    if (KeyboardManager* keyboard = keyboardManager.get())
        for (int key : groupKeys(keyType, curPitch)) keyboard->OnClearLightKey(key);
}

// Checks a key press for its group first and only then passes it on as a tap, whose timing the
// engine judges. Presses while isPlay is false, as in the demonstration or a count-in, are
// ignored.
void ExperienceRhythmGameLayer::OnKeyDownCallBack(std::vector<int> pitchArr) {
    if (pitchArr.empty() || !isPlay) return;
    if (!waitingForKey) {
        // A key while no animal waits for one (before the next lights, or once more after its key) is heard as
        // wrong and costs the next beat, as a tap with no beat due does: pressing on and on earns nothing.
        if (playMode != PlayMode::user) return;
        judgedAnswer(false, "a key with no beat due");
        playWrongSound();
        book.stray();
        return;
    }
    const int wanted = GetKeyType(curPitchArr);
    const int pressed = GetKeyType(pitchArr);
    ClearHighLight();
    // Only the kind of group counts: with pitch 61 wanted, 39 is right as well, being a key of
    // another pair. Pitches outside both groups give −1 on either side, and these match too.
    if (wanted == pressed) {
        if (playMode == PlayMode::user && musicPracticeManager) musicPracticeManager->onBeatTap();
        waitingForKey = false;
        return;
    }
    // waitingForKey stays set after a wrong group, so the child may try again on the same beat,
    // and the book is not charged for it.
    ShowHighLight();
    AudioManager::Instance()->PlayMp3(uhOhAudioPath, {}, {}, 1);
    judgedAnswer(false, "a key of the wrong group");
}

// ---- Resets.

void ExperienceRhythmGameLayer::StoreObj() {
    GameObjectPool* pool = node().get<GameObjectPool>();
    if (!pool) return;
    for (Node* parent : {fruitContent.get(), fruitParent.get()}) {
        if (!parent) continue;
        // The animals are gathered first and stored afterwards, so that the walk by index is not
        // upset if storing one changes the parent's children. The name test leaves other children
        // of the row where they are.
        std::vector<Node*> shown;
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            if (parent->child(i).activeSelf() && parent->child(i).name().starts_with("FruitItem"))
                shown.push_back(&parent->child(i));
        for (Node* n : shown) pool->StoreObj(kPool, *n);
    }
}

// Puts the run back before the first item but leaves the loaded lists alone. With isCreate and the
// awaiting flags cleared, the next BranchPlay begins with an introduction.
void ExperienceRhythmGameLayer::ResetData() {
    RhythmIndex = 0;
    totalScore = curTotalScore = 0;
    totalFruitNumber = 0;
    book.clear();
    curBeatIndex = -1;
    isPause = isCreate = isPlay = isCountDown = awaitingIntro = awaitingStartTip = false;
    waitingForKey = false;
    if (scoreText) scoreText->setText("0");
    if (timeText) timeText->setText("00:00");
    playMode = PlayMode::demo;
    // Both routines have to stop: a count-in left running would start the beats of a game already
    // reset, and a waiting result would be reported for the abandoned run.
    if (countIn.valid()) stopRoutine(countIn);
    if (waitResult.valid()) stopRoutine(waitResult);
    if (musicPracticeManager) musicPracticeManager->Pause();
    StoreObj();
}

} // namespace pellomar
