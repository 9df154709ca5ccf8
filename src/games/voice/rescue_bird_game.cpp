/*
 * Runs the bird game on top of the listening game: turns heard frequencies into cloud heights,
 * right or wrong answers, figure animations and a falling clock. Notes are decorated with birds
 * and flown in, then judgementHook takes each heard pitch, closes listening, moves the cloud and
 * has ChangeBeatColor judge it. Listening opens again through isDoTunering, mostly from animation
 * callbacks, so those callbacks carry the game forward. The target frequencies and bird height set
 * by decorateNote are shared by the cloud's movement, while IsRight reads the current note itself.
 */
#include "games/voice/rescue_bird_game.h"

#include "game_kit/base/judged_answer.h"
#include "core/audio/audio_manager.h"
#include "core/nodes/object_pool.h"
#include "core/timing/timer.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <cmath>
#include <cstdio>

namespace pellomar {

namespace {
constexpr const char* kTag = "GWait_RescueBirdGameLayer";
constexpr float kMoveSeconds = 1.5f;
/// The least time between two wrong sounds while the child keeps to a wrong note.
constexpr float kWrongSoundGap = 1.5f;
/// The lowest the cloud goes below its bird's row.
constexpr float kLowestCloud = -240;
/// How far below the screen's top edge the host's back and pause buttons reach, with a little air: the cloud's column
/// runs under the back button, so a voice far too high lifts it only to here.
constexpr float kTopBarDepth = 172;

// Seconds an animation lasts. Names are compared by their text, not their pointer; idle and
// unknown names give 0, which setAnimation treats as having no end.
float lengthOf(const char* name) {
    const std::string n = name;
    if (n == AnimationName::correct) return 0.8f;
    if (n == AnimationName::wrong) return 0.6f;
    if (n == AnimationName::start) return 0.4f;
    if (n == AnimationName::fly) return 0.4f;
    return 0;
}
} // namespace

// Walks the white keys up from pitch 48 with the whole and half steps of a major scale. Each key
// is half a line space higher than the last, and key 9 (pitch 64) sits at 0: with a line space of
// 100, key 0 is at -450 and key 20 at 550.
StandardNotes::StandardNotes(float lineSpaceHeight) {
    static const int steps[] = {2, 2, 1, 2, 2, 2, 1};
    int pitch = 48;
    for (int n = 0; n < 21; ++n) {
        standradFreArr[static_cast<std::size_t>(n)] = listenSingFrequency(pitch);
        standradPositionYArr[static_cast<std::size_t>(n)] = static_cast<float>(n - 9) * 0.5f * lineSpaceHeight;
        pitch += steps[n % 7];
    }
}

// The comparison is strict, so a frequency equal to a table entry gives the key before it.
// rescueCloudY relies on this: for a white-key target the key after the result is the target
// itself.
int StandardNotes::below(float f) const {
    int found = -1;
    for (int n = 0; n < 21; ++n)
        if (standradFreArr[static_cast<std::size_t>(n)] < f) found = n;
    return found;
}

// Finds how far the voice lies between two neighbouring keys and applies that share to the two
// rows around the target. For pitch 64 sung exactly, iMax is 8, the share is 1, c is -50 and d is
// 0; with initialBirdPosY 0 and birdY 137 the cloud lands at 137, level with the bird.
float rescueCloudY(const StandardNotes& t, float f, float currentMaxFre, float currentMinFre, float birdY,
                   float initialBirdPosY, float highest) {
    const int iMax = t.below(currentMaxFre);
    const int iMin = t.below(currentMinFre);
    // The nearer of the target and its lower octave chooses the keys that the voice is measured
    // between. A voice exactly an octave low therefore also gets a share of 1 on a white-key
    // target.
    const int i = std::fabs(f - currentMaxFre) < std::fabs(f - currentMinFre) ? iMax : iMin;
    const float lo = i < 0 ? 110.0f : t.standradFreArr[static_cast<std::size_t>(i)];
    const float hi = i < 0     ? t.standradFreArr[0]
                     : i >= 20 ? 1100.0f
                               : t.standradFreArr[static_cast<std::size_t>(i + 1)];
    // The heights always come from the target's row, so a voice an octave low shows at the target's height.
    const float c = iMax < 0 ? t.standradPositionYArr[0] - 50
                             : t.standradPositionYArr[static_cast<std::size_t>(std::min(iMax, 20))];
    // Beyond either end of the table a row 50 away stands in for the missing neighbour, so c and d
    // differ there too.
    const float d =
        iMax >= 20 ? t.standradPositionYArr[20] + 50 : t.standradPositionYArr[static_cast<std::size_t>(iMax + 1)];
    const float span = hi - lo;
    // The share is not held to 0..1: a voice outside the two keys carries on along the same slope,
    // and the limits below stop it.
    const float share = span != 0 ? (f - lo) / span : 0;
    const float y = birdY + c + share * (d - c) - initialBirdPosY;
    // This has to come before the limits, because a NaN fails both comparisons and would reach the
    // tween.
    if (!std::isfinite(y)) return birdY;
    if (y > highest) return highest;
    // A very low voice keeps the cloud at the bottom of its way, still on the screen.
    if (y < kLowestCloud) return kLowestCloud;
    return y;
}

void GWait_RescueBirdGameLayer::describe(Type<GWait_RescueBirdGameLayer>& type) {
    type.field("cloudIdle", &GWait_RescueBirdGameLayer::cloudIdle)
        .field("cloudFly", &GWait_RescueBirdGameLayer::cloudFly)
        .field("cloudCorrect", &GWait_RescueBirdGameLayer::cloudCorrect)
        .field("birdIdle", &GWait_RescueBirdGameLayer::birdIdle)
        .field("birdStart", &GWait_RescueBirdGameLayer::birdStart)
        .field("birdCorrect", &GWait_RescueBirdGameLayer::birdCorrect)
        .field("birdWrong", &GWait_RescueBirdGameLayer::birdWrong)
        .method("TestData", &GWait_RescueBirdGameLayer::TestData);
}

// The table is a member, so it is built before the body sets lineSpaceHeight and needs the 100
// written out; onCreated builds it again from the field.
GWait_RescueBirdGameLayer::GWait_RescueBirdGameLayer() : standardNotes(100) {
    lineSpaceHeight = 100;
    playExampleAudioTimes = 1;
}

// 125 gives "02:05" and a negative count gives "00:00". From 100 minutes on the minutes simply
// take more digits, and the buffer holds them for the largest int.
std::string GWait_RescueBirdGameLayer::clockText(int seconds) {
    seconds = std::max(0, seconds);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

// The cloud has to be found before its first setAnimation, which tells cloud from bird by
// comparing nodes.
void GWait_RescueBirdGameLayer::onCreated() {
    ListenSingGameLayer::onCreated();
    Node& root = node();
    auto image = [&root](std::string_view path) {
        Node* n = root.find(path);
        return Ref<Image>(n ? n->get<Image>() : nullptr);
    };
    mnPracticeObj = Ref<Node>(root.find("bg/mnPractice"));
    if (Node* layerNode = root.find("bg/mnPractice/mnLayer"))
        mnLayer = Ref<MusicalNotationGameLayer>(&MusicalNotationGameLayer::on(*layerNode));
    beatContent = Ref<Node>(root.find("bg/beats"));
    microphoneImg = image("bg/voiceProgress/microphoneBg/Image");
    voiceProgressImg = image("bg/voiceProgress/circle");
    if (Node* t = root.find("bg/timeBg/Text")) timeText = Ref<Text>(t->get<Text>());
    if (Node* t = root.find("bg/scoreBg/Text")) scoreText = Ref<Text>(t->get<Text>());
    cloud = Ref<Node>(root.find("bg/cloud"));
    setAnimation(cloud, AnimationName::idle);
    standardNotes = StandardNotes(lineSpaceHeight);
    Log::i(kTag, "initStandardFrePosition", false);
    if (timeText) timeText->setText(clockText(allTime));
}

// Without total_time the clock keeps the value it had, 200 unless changed; zero or less is logged
// and becomes 200. temporaryAllTime keeps the full time for a replay, since allTime itself counts
// down.
void GWait_RescueBirdGameLayer::readExtraData(const JsonNode& entry) {
    if (entry["total_time"].exists()) allTime = entry["total_time"].asInt();
    if (allTime <= 0) {
        logError("total_time无效......" + std::to_string(allTime) + "，按200秒");
        allTime = 200;
    }
    temporaryAllTime = allTime;
    currentTime = 0;
    isTimer = 0;
    if (timeText) timeText->setText(clockText(allTime));
}

void GWait_RescueBirdGameLayer::afterStaffDrawn() {
    totalScore = noteCount();
    score = firstTryRight = wrongTries = 0;
    birdHeardWrong = false;
    showScore();
    if (cloud) cloud->setActive(true);
}

void GWait_RescueBirdGameLayer::showScore() {
    if (scoreText) scoreText->setText(std::to_string(score) + "/" + std::to_string(totalScore));
}

// Swaps the picture, starts the matching shake and calls done after the animation's length. The
// picture and shake go on the child named "figure" when there is one, otherwise on the node
// itself.
void GWait_RescueBirdGameLayer::setAnimation(Ref<Node>& figure, const char* name, Callback<void()> done) {
    Node* n = figure.get();
    if (!n) {
        // A missing figure finishes at once, so a chain that waits on done, such as the one after
        // a right note, still moves on.
        if (done) done();
        return;
    }
    const bool isCloud = n == cloud.get();
    const std::string which = name;
    std::shared_ptr<Sprite> picture;
    if (isCloud)
        picture = which == AnimationName::fly ? cloudFly : which == AnimationName::correct ? cloudCorrect : cloudIdle;
    else
        picture = which == AnimationName::start     ? birdStart
                  : which == AnimationName::correct ? birdCorrect
                  : which == AnimationName::wrong   ? birdWrong
                                                    : birdIdle;
    Node* shown = n->find("figure");
    if (Image* img = shown ? shown->get<Image>() : n->get<Image>(); img && picture) img->setSprite(picture);
    Node& moving = shown ? *shown : *n;
    tween::kill(moving, true);
    // A shakeScale cut short may leave the figure stretched, so the scale is put back before the
    // next animation.
    moving.transform().setLocalScale({1, 1, 1});
    const float seconds = lengthOf(name);
    if (which == AnimationName::wrong) tween::shake(moving, seconds, 12);
    else if (which == AnimationName::correct || which == AnimationName::start)
        tween::shakeScale(moving, seconds, 0.25f);
    // No callback is scheduled for idle, so done passed with it would not run on an existing
    // figure.
    if (seconds <= 0) return; // idle loops
    after(seconds, bind(this, [done] {
              if (done) done();
          }));
}

// Puts a pooled bird on a sounding note and makes it the one the cloud aims at; rests and notes
// without pitches get none. The height, both frequencies and the bird reference are set together
// because moveCloud reads them as one target.
void GWait_RescueBirdGameLayer::decorateNote(Node& beatNode, const BeatRender& beat) {
    if (beat.isEmpty == 1 || beat.pitchArr.count() == 0) return;
    Node* decoration = ObjectPool::getInstance().take(kBirdPool);
    if (!decoration) return;
    decoration->setName(kBirdPool);
    decoration->setParent(&beatNode, false);
    // The note's height in its row: position index 4 with a line space of 100 gives 200.
    // rescueCloudY subtracts it to turn a table height into one relative to the note.
    initialBirdPosY = lineSpaceHeight * static_cast<float>(beat.maxPositionIndex) * 0.5f;
    birdPos = {0, 137};
    decoration->transform().setLocalPosition({birdPos.x, birdPos.y, 0});
    if (Node* c = cloud.get()) {
        // The cloud joins the notes' row, the frame that rescueCloudY and highestCloud give their
        // heights in. Its x is fixed; only y follows the voice.
        if (Node* content = beatContent.get()) c->setParent(content, false);
        c->transform().setLocalPosition({260, c->transform().localPosition().y, 0});
        tween::kill(*c, true);
        tween::localMoveAxis(*c, 1, birdPos.y, 0.5f);
    }
    currentMaxFre = listenSingFrequency(beat.pitchArr[0]);
    // Twelve semitones down: the same note an octave lower, which the cloud shows at the same
    // height.
    currentMinFre = listenSingFrequency(beat.pitchArr[0] - 12);
    bird = Ref<Node>(decoration);
    setAnimation(bird, AnimationName::idle);
    Log::E(kTag, "currentMaxFre=====" + std::to_string(currentMaxFre), false);
}

void GWait_RescueBirdGameLayer::placeNewNote(Node& beatNode, int indexInGroup) {
    // The nodes stay where the staff put them until they fly in.
    beatNode.transform().setLocalPosition({screenWidth * 0.5f + 200 * static_cast<float>(indexInGroup), 0, 0});
}

// Flies the group's notes in, 0.1 seconds apart, then starts the example without waiting for the
// last flight to end. The generation taken at the start marks this run; it is compared again after
// each pause wait, since the group may have been replaced meanwhile.
Routine GWait_RescueBirdGameLayer::bubbleRoutine(int end) {
    const int made = generation;
    bubbleRunning = true;
    // The last group may be short: with 10 notes, groups of 3 and the current index at 9, end is
    // 12 and n is 1, so the row is centred on the notes really there.
    const int n = end >= noteCount() ? end - currentBeatIdnex : currentShowBeatCount;
    // Notes stand 200 apart around half the screen width: for a width of 1334 and three notes, at
    // 467, 667 and 867.
    const float x0 = (screenWidth - 200 * static_cast<float>(n - 1)) * 0.5f;
    for (std::size_t i = 0; i < beatObjList.size(); ++i) {
        co_await wait::whileTrue([this] { return isPause; });
        if (made != generation) co_return;
        setAnimation(cloud, AnimationName::fly, bind(this, [this] { setAnimation(cloud, AnimationName::idle); }));
        if (Node* beatNode = beatObjList[i].get()) {
            Ref<Node> alive(beatNode);
            tween::localMove(*beatNode, {x0 + 200 * static_cast<float>(i), beatPosYArr[i], 0}, kMoveSeconds)
                .onComplete(bind(this, [this, alive] {
                    // The note may be gone before its 1.5 second flight ends, so the callback
                    // holds a Ref and checks it.
                    if (!alive) return;
                    Ref<Node> figure(alive->find(kBirdPool));
                    setAnimation(figure, AnimationName::start,
                                 bind(this, [this, figure]() mutable { setAnimation(figure, AnimationName::idle); }));
                }));
        }
        co_await wait::seconds(0.1f);
    }
    bubbleRunning = false;
    co_await wait::whileTrue([this] { return isPause; });
    if (made != generation) co_return;
    PlayRollCallMusic();
}

// Starts or resumes play and the clock. isPause is read before Play(), so that the reminder
// restarts only on a resume, and the tuner is started only when it is neither listening nor
// already starting.
void GWait_RescueBirdGameLayer::BranchPlay() {
    if (over) return;
    if (isPause) SetKeepTime(kFirstReminder, true);
    if (!isDoTunering && !isStartTune) startTune();
    Play();
    isTimer = 1;
}

void GWait_RescueBirdGameLayer::BranchPause() {
    isTimer = 0;
    ListenSingGameLayer::BranchPause();
}

// Only the first pitch of a note is judged. Past the last note nothing is right, which also keeps
// beatAt within the score.
bool GWait_RescueBirdGameLayer::IsRight(float fre) const {
    if (currentBeatIdnex >= noteCount()) return false;
    const BeatRender* beat = beatAt(currentBeatIdnex);
    return beat && beat->pitchArr.count() > 0 && listenSingHits(fre, beat->pitchArr[0]);
}

// Updates the ring and the clock each frame. The ring only shows how long the right pitch has
// lasted; the answer itself is judged in ChangeBeatColor.
void GWait_RescueBirdGameLayer::perFrame() {
    if (singFre > 20 && IsRight(singFre)) {
        keepDuration += Time::delta();
        // The ring is empty after half a second: 0.25 seconds held leaves it half full. Any frame
        // off the note fills it again.
        if (voiceProgressImg) voiceProgressImg->setFillAmount(1 - 2 * keepDuration);
    } else {
        if (voiceProgressImg) voiceProgressImg->setFillAmount(1);
        keepDuration = 0;
    }
    // Stops the clock while paused, before play and after the end; the ring above is still
    // updated.
    if (isTimer != 1) return;
    currentTime += Time::delta();
    if (currentTime >= 1) {
        allTime -= 1;
        currentTime = 0;
    }
    if (allTime <= 0) {
        // The clock shows that the time is up; the stock of seconds is refilled behind it.
        isTimer = 0;
        // The zero is written out in the next line because allTime no longer holds it.
        allTime = 200;
        if (timeText) timeText->setText(clockText(0));
        gameOver();
        return;
    }
    if (timeText) timeText->setText(clockText(allTime));
}

// Assumes the row's parent has its origin at mid-screen. With a height of 750, a cloud 120 high
// and the row at 0, the top is 375 - 172 - 60 = 143. A missing figure or row counts as 0.
float GWait_RescueBirdGameLayer::highestCloud(const Node& c) const {
    const Node* figure = c.find("figure");
    const RectTransform* rt = figure ? RectTransform::of(*figure) : nullptr;
    const float halfCloud = rt ? rt->rect().height * 0.5f : 0;
    const float row = beatContent ? beatContent->transform().localPosition().y : 0;
    return screenHeight * 0.5f - kTopBarDepth - halfCloud - row;
}

void GWait_RescueBirdGameLayer::moveCloud(float f) {
    Node* c = cloud.get();
    if (!c) return;
    const float y = rescueCloudY(standardNotes, f, currentMaxFre, currentMinFre, birdPos.y, initialBirdPosY,
                                 highestCloud(*c));
    // Pitches can arrive faster than the 0.2 second glide, so the running one is ended before the
    // next starts; otherwise two tweens would pull on y.
    tween::kill(*c, true);
    tween::localMoveAxis(*c, 1, y, 0.2f);
}

// Takes one heard pitch. Listening is closed before ChangeBeatColor runs, because that method may
// open it again at once when no bird is there to judge.
void GWait_RescueBirdGameLayer::judgementHook(float f) {
    SetKeepTime(kFirstReminder, false);
    singFre = f;
    isDoTunering = false;
    // The reminder comes back a second later. While that timer exists no other is added, so a
    // stream of pitches does not pile up timers.
    if (!Timer::HasTimer("isDoTunering"))
        Timer::AddTimer(1, "isDoTunering")->OnCompleted(bind(this, [this] { SetKeepTime(kFirstReminder, true); }));
    moveCloud(f);
    ChangeBeatColor(f);
}

// Judges the pitch against the current bird. Both outcomes leave listening closed until their
// animations end, which keeps one bird from being judged again while it is still reacting.
void GWait_RescueBirdGameLayer::ChangeBeatColor(float fre) {
    if (startIndex > noteCount() + currentShowBeatCount) return;
    const int j = currentBeatIdnex - groupFirst();
    if (currentBeatIdnex >= noteCount() || j < 0 || j >= static_cast<int>(beatObjList.size())) {
        // There is no bird to animate here, so no callback would reopen listening after
        // judgementHook closed it.
        isDoTunering = singingPhase && !isPause;
        return;
    }
    // Taken now because the example mode may flip below, long before the callbacks ask which
    // example this group had.
    const bool pianoAtStart = exampleMode == ExampleMode::piano;
    if (!IsRight(fre)) {
        // Set outside the sound's gap: even a wrong pitch that makes no sound costs the bird its
        // first-try mark.
        birdHeardWrong = true;
        // Heard as well as seen, once while the child keeps to a wrong note.
        if (Time::unscaledNow() - wrongHeardAt > kWrongSoundGap) {
            wrongHeardAt = Time::unscaledNow();
            // Counts wrong spells rather than every pitch: wrong notes at 0, 0.6, 1.2 and 1.8
            // seconds add two, the first and the last.
            ++wrongTries;
            AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
            judgedAnswer(false, "bird " + std::to_string(currentBeatIdnex + 1) + ": a wrong note");
        }
        setAnimation(bird, AnimationName::wrong, bind(this, [this] {
                         // The child may have paused or the round ended during the 0.6 second
                         // shake, so the state is checked again before listening reopens.
                         if (singingPhase && !isPause && !over) isDoTunering = true;
                         setAnimation(bird, AnimationName::idle);
                     }));
        return;
    }
    judgedAnswerShown(true, "bird " + std::to_string(currentBeatIdnex + 1),
                      "the cloud lifts the bird and it flies off");
    ++rightCount;
    ++currentGroupRightCount;
    if (!birdHeardWrong) ++firstTryRight;
    birdHeardWrong = false;
    // The group's last bird: the score goes up once for the group, not for each note.
    if (j == static_cast<int>(beatObjList.size()) - 1) {
        SetKeepTime(kFirstReminder, false);
        // With two examples per group, the mode alternates between piano and roll call.
        if (playExampleAudioTimes == 2)
            exampleMode = exampleMode == ExampleMode::piano ? ExampleMode::rollcall : ExampleMode::piano;
        tipPath = "group";
        score += 1;
        showScore();
        currentGroupRightCount = 0;
        showPlayCtrl(false);
    }
    Ref<Node> node_(beatObjList[static_cast<std::size_t>(j)].get());
    // The cloud's 0.8 seconds and then the bird's 0.8 seconds pass before the index advances, so
    // until then the current note is still the one just sung.
    setAnimation(cloud, AnimationName::correct, bind(this, [this, node_, pianoAtStart] {
                     setAnimation(cloud, AnimationName::idle);
                     setAnimation(bird, AnimationName::correct, bind(this, [this, node_, pianoAtStart] {
                                      ++currentBeatIdnex;
                                      if (node_) node_->setActive(false);
                                      tipEnd();
                                      // A new group listens again once its example has been heard.
                                      if (singingPhase && !isPause && !over) isDoTunering = true;
                                      // The index has already moved on, so after the tenth of ten
                                      // birds it is 10 and the round ends. With two examples, a
                                      // pass that began in piano mode does not end it.
                                      if (currentBeatIdnex >= noteCount() &&
                                          !(playExampleAudioTimes == 2 && pianoAtStart))
                                          startGameOverTimer(1);
                                  }));
                 }));
}

// The next birds come at once: their row does not slide away first, as the listening game's notes do.
void GWait_RescueBirdGameLayer::moveOnAfterTip() { showNextGroup(); }

// The check comes first so that a second call, from the clock or the end timer, changes nothing.
void GWait_RescueBirdGameLayer::gameOver() {
    if (over) return;
    isTimer = 0;
    if (Node* c = cloud.get()) c->setActive(false);
    if (Node* b = bird.get()) b->setActive(false);
    ListenSingGameLayer::gameOver();
}

// A win needs status 0 and enough birds right at first try. A lost round in which all birds flew
// gets words with the first-try count and the wrong notes; a timeout passes empty words.
GameVerdict rescueBirdVerdict(int status, const TriedRun& birds) {
    if (status == 0 && knewAnswers(birds, kSungGuessShare, kRarelyByLuck))
        return triedVerdict(birds, std::nullopt, "", kSungGuessShare, kRarelyByLuck);
    std::string words;
    if (status == 0)
        words = "一次就唱对的有" + std::to_string(birds.firstTry) + "只" + wrongTriesWords(birds.wrong);
    return GameVerdict::of(false, birds.firstTry, birds.items, std::nullopt, words);
}

// The items are all the notes of the score, including birds not reached when time ran out.
std::optional<GameVerdict> GWait_RescueBirdGameLayer::endVerdict(int status) const {
    return rescueBirdVerdict(status, TriedRun{noteCount(), firstTryRight, wrongTries});
}

// Restores the full time from temporaryAllTime and shows the figures that gameOver hid. The clock
// stays stopped until BranchPlay sets isTimer.
void GWait_RescueBirdGameLayer::resetForReplay() {
    ListenSingGameLayer::resetForReplay();
    firstTryRight = wrongTries = 0;
    birdHeardWrong = false;
    score = 0;
    showScore();
    currentTime = 0;
    allTime = temporaryAllTime;
    isTimer = 0;
    if (timeText) timeText->setText(clockText(allTime));
    if (Node* c = cloud.get()) c->setActive(true);
    if (Node* b = bird.get()) b->setActive(true);
}

void GWait_RescueBirdGameLayer::TestData() {
    isTestScene = true;
    qvtUrlPath.clear();
    // One note to a group needs just one row height, so beatPosYArr gets a single entry to match.
    currentShowBeatCount = 1;
    beatPosYArr.assign(1, 0.0f);
    _qvtPath = packagedFile("qvt/403f4fe2cea14d0b396010841498a21a.qvt");
    drawStaff();
    listNotes();
    Play();
}

} // namespace pellomar
