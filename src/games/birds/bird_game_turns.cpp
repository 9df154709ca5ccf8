// The bird layer's turns: the clock and the time limit, the routing of a finished turn (retry, next exercise,
// result), the game-over records and the result to the host.
#include "games/birds/bird_game_layer.h"

#include "core/audio/audio_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/rules/tried_run.h"
#include "games/birds/bird_touch.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
/// Seconds between a finished turn and the next count-down.
constexpr float kBreather = 7;
/// Turns the record keeps an entry for.
constexpr int kKeptTurns = 3;
/// Result statuses: passed, time up, not passed, left.
constexpr int kPassed = 0, kTimeUp = 1, kLeft = 3;
// Points a passed run carries in integral. The newer generation posts 0 for a run that did not
// pass.
constexpr int kFullPoints = 3;
} // namespace

// ---- The clock.

void BirdGameLayer::Timer() {
    // Adds the frame's time, then splits it into whole minutes and the seconds left over: 125.7
    // gives minute 2 and second 5.
    curTime += Time::delta();
    minute = static_cast<int>(curTime) / 60;
    second = static_cast<int>(curTime - 60.0f * static_cast<float>(minute));
    const std::string clock = birdClockText(minute, second);
    if (isSinging() || gameType == "voiceGame") {
        if (timeText) timeText->setText(clock);
    } else if (isShooting()) {
        if (gameBirdTimeText) gameBirdTimeText->setText(clock);
    }
    if (!hasTimeLimit) return;
    // Two measures of the limit: the minute counted above, or curGameTime, which is advanced in
    // PlayTimeOut and not here.
    const bool reached = looks().limitInMinutes ? newLimitReached(gameTotalTime, minute) : curGameTime >= gameTotalTime;
    if (reached) {
        // This raises flags and ends nothing itself; PlayTimeOut picks up isTimeEnd and closes the
        // turn.
        isStartTime = 0;
        isTimeEnd = true;
    }
}

// Ends the turn once the limit is reached and Timer has raised isTimeEnd. Both are needed, and the
// flag is cleared on the way through so one expiry is handled once. A course gets a time-up
// result, while other sources go on through EnterGame to the next exercise or the final result.
void BirdGameLayer::PlayTimeOut() {
    if (generation == BirdGeneration::Old) {
        // The limit clock counts play only: it stands while the game is paused.
        if (gameStart && (isRun == 1 || isStartTime == 1)) {
            // Capped at the limit, so the shown clock stops on it: with a limit of 60, a frame of
            // 0.02 after 59.99 gives 60 and not 60.01. The comparison below still holds at
            // equality.
            curGameTime = std::min(gameTotalTime, curGameTime + Time::delta());
            if (isShooting() && gameBirdTimeText) {
                const int m = static_cast<int>(curGameTime) / 60;
                gameBirdTimeText->setText(birdClockText(m, static_cast<int>(curGameTime - 60.0f * static_cast<float>(m))));
            }
        }
        if (!(curGameTime >= gameTotalTime && isTimeEnd)) return;
        gameStart = false;
        isTimeEnd = false;
        curGameTime = 0;
        state = kTimeUp;
        timedOut = true;
        if (sourceType == "courseSource") {
            // The record has to be rebuilt before sendResult, which posts the curGameoverData
            // string made here.
            GetGameOverData();
            Pause();
            log("游戏时间到");
            sendResult(kTimeUp);
        } else {
            Pause();
            EnterGame();
        }
        return;
    }
    if (!(newLimitReached(gameTotalTime, minute) && isTimeEnd)) return;
    isTimeEnd = false;
    // Cleared before the result goes out, because sendResult copies integral for this generation.
    integral = 0;
    state = kTimeUp;
    timedOut = true;
    log("超时");
    if (sourceType != "courseSource") {
        Pause();
        EnterGame();
        return;
    }
    if (!hasResultListener()) return;
    GetGameOverData();
    Pause();
    passCut = 1;
    // Passing kTimeUp makes sendResult skip its own pass check, so the state set above is what the
    // host receives.
    sendResult(kTimeUp);
}

// ---- End of a turn.

void BirdGameLayer::GameOver() {
    if (isShooting()) restoreBullets();
    SetGameType();
}

// Gives the bullet hit wrongly and the right one their normal look back. Nothing is touched while
// isChangeBg is set or in the newer generation's experience game.
void BirdGameLayer::restoreBullets() {
    BGTouch* t = bGTouch.get();
    if (!t) return;
    const bool keep = isChangeBg || (generation == BirdGeneration::New && isExperienceGame);
    if (keep) return;
    if (Node* wrong = t->curTouchObj.get()) {
        const std::string& n = wrong->name();
        // The number is read after the six letters of "Bullet": "Bullet12" gives 12, and a name of
        // six characters or fewer gives 0.
        showBullet(wrong, BulletLook::Normal, n.size() > 6 ? std::atoi(n.c_str() + 6) : 0);
    }
    if (Node* grid = gunParent ? gunParent->find("BulletGrid") : nullptr) {
        Node* right = grid->find("Bullet" + std::to_string(t->noteNumberd));
        // The touch object now refers to the right bullet, found by its note number, whatever it
        // referred to before.
        t->touchObj.reset(right);
        showBullet(right, BulletLook::Normal, t->noteNumberd);
    }
}

// Moves a singing turn on after VoiceController has dealt with a beat: lays out the next group
// when this one is used up, and closes the turn when the last bird is free.
void BirdGameLayer::UpdateData() {
    if (!isSinging()) return;
    isTwoVoice = true;
    ++curFiveBirdGameIndex;
    // VoiceController raises the index before calling here, so with birdNums 4 the fourth beat
    // brings it to 4. The index and the cursor then restart at 0 for the new group.
    if (preTwoBirdGameBeatIndex == birdNums) {
        isCreateBeat = true;
        layoutCurrentTwoBirdBeatNode();
        preTwoBirdGameBeatIndex = 0;
        isFirstVoice = true;
        curTipPanelPosIndex = 0;
    }
    // The turn ends on the count of freed birds, not of beats passed: a beat with no bird on it
    // does not raise resuceNum.
    if (resuceNum == statics().allBeatNum) {
        isVoiceCheck = false;
        isStartTime = 0;
        Pause();
        SetGameType();
    }
}

// Chooses who handles the finished turn. Course turns go to CheckGameNum, which may retry or
// finish, and other sources go to EnterGame. In the newer generation a mini-game inside a course
// is reported at once, with no retry.
void BirdGameLayer::SetGameType() {
    if (generation == BirdGeneration::Old) {
        if (sourceType == "courseSource") CheckGameNum();
        else EnterGame();
        return;
    }
    if (sourceType != "courseSource") {
        EnterGame();
    } else if (inMiniGame) {
        // Computed before GetGameOverData, which copies percentage into the record.
        percentage = birdShare(creditedBirds(), statics().allBeatNum);
        GetGameOverData();
        const bool passed = isShooting() ? shotsPassed(statics().correctNum, statics().allBeatNum, passPercentage,
                                                       shownBullets())
                                         : percentage >= passPercentage;
        // The points are judged here against passPercentage; unless the state is already time-up,
        // sendResult judges the posted state against minPassRate.
        integral = passed ? kFullPoints : 0;
        score = statics().correctNum;
        sendResult(state);
    } else {
        CheckGameNum();
    }
}

// Judges the turn and leaves score and percentage behind for the record and the result, so it must
// run before GetGameOverData.
bool BirdGameLayer::scoreTurn() {
    BirdStatics& s = statics();
    score = gameType == "putBirdGame" ? s.putBirdScore : s.correctNum;
    // Must come before the share is taken, since creditedBirds reads correctNum. The score above
    // is the game's own points, not this count.
    if (gameType == "putBirdGame") s.correctNum = s.levelNum;
    percentage = birdShare(creditedBirds(), s.allBeatNum);
    if (isShooting()) return shotsPassed(s.correctNum, s.allBeatNum, passPercentage, shownBullets());
    // A turn with no beats fails even when passPercentage is 0.
    return percentage >= passPercentage && s.allBeatNum > 0;
}

// Counts the active bullets in the grid. With no grid, or none active, keyNumber stands in, so the
// shot rule is not handed a count of 0 from the grid.
int BirdGameLayer::shownBullets() const {
    Node* grid = gunParent ? gunParent->find("BulletGrid") : nullptr;
    if (!grid) return keyNumber;
    int shown = 0;
    for (std::size_t i = 0; i < grid->childCount(); ++i)
        if (grid->child(i).name().starts_with("Bullet") && grid->child(i).activeSelf()) ++shown;
    return shown > 0 ? shown : keyNumber;
}

int BirdGameLayer::creditedBirds() const {
    // A bird set free only after a wrong note sung is no note the child knew, as an answer found by trying is none
    // in the answer games: singing the notes in turn until each bird flies does not pass.
    const int rescued = statics().correctNum;
    // With 5 birds freed, 2 of them after a wrong note, 3 are credited. The floor keeps the credit
    // from going below 0.
    return isSinging() ? std::max(0, rescued - birdsAfterWrong_) : rescued;
}

// Judges a course turn, lets the route decide what follows, copies the route's counters back into
// the layer and then acts on the decision.
void BirdGameLayer::CheckGameNum() {
    const bool passed = scoreTurn();
    if (!passed) ++failedTurns_;
    GetGameOverData();
    // Read before afterTurn, which may move the route on; the flag below belongs to the exercise
    // just played.
    const int played = route.current;
    // Only a pass is written here: a failed turn leaves the flag as it was, so an earlier pass is
    // not wiped by a retry.
    if (passed && played >= 0 && played < static_cast<int>(gameOverDatas.resultArr.size()))
        gameOverDatas.resultArr[static_cast<std::size_t>(played)] = 1;
    const ExerciseRoute::Decision d = route.afterTurn(passed, passPercentage);
    repeatNum = route.repeatNum;
    singleGameNums = route.singleGameNums;
    passCut = route.passCut;
    passQvtCount = route.passQvtCount;
    currentOpernNum = route.current;
    if (d.renewRecord) {
        // Reset along with the record, so that the kept entries fill from the first slot again.
        gameNums = 0;
        gameOverDatas = GameOverData1{};
    }
    switch (d.step) {
    case ExerciseRoute::Step::Retry:
        if (isSinging()) {
            // The birds of a singing turn fly off as they are freed: the turn played again is laid out afresh.
            if (d.prompt >= 0 && d.prompt < static_cast<int>(gameNumAudioFreList.size()))
                AudioManager::Instance()->PlayMp3(gameNumAudioFreList[static_cast<std::size_t>(d.prompt)], {}, {}, 1);
            // The index points at the exercise while its data is loaded and one past it
            // afterwards. For exercise 2 it is 2 during GetCurrentData and then 3, so the code
            // that looks up qvtPathIndex - 1 finds 2 again.
            qvtPathIndex = route.current;
            GetCurrentData();
            EnterNextGame(qvtPaths, bgMusicPath);
            qvtPathIndex = route.current + 1;
            return;
        }
        // The other games keep the exercise already loaded and only reset it before the next
        // count-down.
        CheckCurrentGamePlayNum(d.prompt);
        return;
    case ExerciseRoute::Step::Play:
        qvtPathIndex = d.exercise;
        GetCurrentData();
        EnterNextGame(qvtPaths, bgMusicPath);
        qvtPathIndex = d.exercise + 1;
        return;
    case ExerciseRoute::Step::Finish: break;
    }
    state = d.state;
    const bool newer = generation == BirdGeneration::New;
    if (opernNum > 2) {
        // With more than two exercises the result carries the route's share over the run instead
        // of the last turn's, so the record is built again with it.
        percentage = d.share;
        GetGameOverData();
        if (newer) integral = 0;
        if (!newer || hasResultListener()) sendResult(state);
        return;
    }
    if (newer) integral = state == ExerciseRoute::kPassed ? kFullPoints : 0;
    sendResult(state);
}

// Goes on to the next exercise while any are left. After the last one it sums up the pass flags
// and sends one result for the whole run.
void BirdGameLayer::EnterGame() {
    BirdStatics& s = statics();
    if (isSinging())
        if (TouchBird* t = touchBird.get()) {
            // Drops as many sounds from the front as the finished turn had beats. The bounds keep
            // the erase inside the list: 6 beats with 4 sounds left drop 4.
            const std::size_t drop = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, s.allBeatNum)),
                                                           t->audioFreList.size());
            t->audioFreList.erase(t->audioFreList.begin(), t->audioFreList.begin() + static_cast<long>(drop));
        }
    if (qvtPathIndex < qvtPathCount) {
        // Scores the finished turn under qvtPathIndex - 1, so it has to run before the index is
        // raised.
        GetLittleGameResult();
        GetGameOverData();
        GetCurrentData();
        EnterNextGame(qvtPaths, bgMusicPath);
        ++qvtPathIndex;
        return;
    }
    score = gameType == "putBirdGame" ? s.putBirdScore : s.correctNum;
    if (gameType == "putBirdGame") s.correctNum = s.levelNum;
    if (generation == BirdGeneration::New && !hasResultListener()) return;
    GetLittleGameResult();
    const auto& flags = gameOverDatas.resultArr;
    const int passedCount = static_cast<int>(std::count(flags.begin(), flags.end(), 1));
    const float share = birdShare(passedCount, static_cast<int>(flags.size()));
    // The run is judged by exercises passed, not by birds: three flags out of four give
    // birdShare(3, 4). A run below the share takes the time-up status, and endVerdict tells the
    // two apart by timedOut.
    state = share < passPercentage ? kTimeUp : kPassed;
    gameOverDatas.completed_status = state;
    if (generation == BirdGeneration::New) integral = state == kPassed ? kFullPoints : 0;
    GetGameOverData();
    sendResult(state);
}

// Replays the same exercise: speaks the prompt if its index is in the list, schedules the
// count-down and resets the board. An index out of range just plays nothing.
void BirdGameLayer::CheckCurrentGamePlayNum(int prompt) {
    if (prompt >= 0 && prompt < static_cast<int>(gameNumAudioFreList.size()))
        AudioManager::Instance()->PlayMp3(gameNumAudioFreList[static_cast<std::size_t>(prompt)], {}, {}, 1);
    startRoutine(ContinueGame(), "ContinueGame");
    if (PlayBtnIma && spriteSet) PlayBtnIma->setSprite(spriteSet->play);
    Reset();
}

Routine BirdGameLayer::ContinueGame() {
    if (generation == BirdGeneration::Old) {
        // Clearing gameStart holds the limit clock in PlayTimeOut still during the breather, and
        // the replayed turn starts from 0.
        curGameTime = 0;
        gameStart = false;
    }
    co_await wait::seconds(kBreather);
    if (CountDownPanel* c = countDownPanel.get()) c->Play(0);
}

void BirdGameLayer::GetCurrentData() {
    // An index outside the list leaves the previous exercise's paths in place.
    if (qvtPathIndex < 0 || qvtPathIndex >= static_cast<int>(qvtPattList.size())) return;
    qvtPaths = qvtPattList[static_cast<std::size_t>(qvtPathIndex)];
    bgMusicPath = qvtPathIndex < static_cast<int>(bgMusicPathList.size())
                      ? bgMusicPathList[static_cast<std::size_t>(qvtPathIndex)]
                      : std::string();
    // The buttons follow the note list of the exercise about to be played.
    if (isShooting() && opernNum > 1) AdaptaBtn(qvtPathIndex);
}

// Loads the exercise at once. In a course the count-down waits for the breather, except in
// putBirdGame; otherwise it is started straight away.
void BirdGameLayer::EnterNextGame(const std::string& scorePath, const std::string& soundPath) {
    if (gameType != "putBirdGame" && sourceType == "courseSource") startRoutine(ContinueGame(), "ContinueGame");
    else if (CountDownPanel* c = countDownPanel.get()) c->Play(0);
    initData(scorePath, soundPath);
    Reset();
}

// Unlike CheckGameNum, this writes a failure too, so the slot shows the latest judgement.
// scoreTurn runs even when there is no slot to write, because its score and percentage are used by
// the callers.
void BirdGameLayer::GetLittleGameResult() {
    const bool passed = scoreTurn();
    const int at = qvtPathIndex - 1;
    if (gameOverDatas.hasResultArr && at >= 0 && at < static_cast<int>(gameOverDatas.resultArr.size()))
        gameOverDatas.resultArr[static_cast<std::size_t>(at)] = passed ? 1 : 0;
}

// Snapshots the current time and percentage and rebuilds both JSON strings that sendResult posts.
// Call it after the percentage is final.
void BirdGameLayer::GetGameOverData() {
    // gameNums goes on rising past the kept turns, so this check also guards the array index:
    // turns 0, 1 and 2 get an entry, and later ones change just the summary fields below.
    if (gameNums < kKeptTurns) {
        gameOverDatas.game_type = game_Type;
        gameOverDatas.game_id = game_id;
        gameOverDatas.total_time = 0;
        gameOverDatas.material_datasArr[static_cast<std::size_t>(gameNums)] = {curTime, percentage};
    }
    gameOverDatas.min_time = curTime;
    gameOverDatas.max_rate = percentage;
    gameOverDatas.percentage = percentage;
    gameOverDatas.time_consumed = curTime;
    curGameoverData = gameOverDatas.toJson();
    liveGameData.timeCost = curTime;
    liveGameOverData = liveGameData.toJson();
    ++gameNums;
}

bool BirdGameLayer::placedByTrying() const {
    const PutBirdGameTouch* touch = putBirdGameTouch.get();
    if (gameType != "putBirdGame" || !touch) return false;
    const int birds = statics().levelNum;
    // First-try placements are capped at the number of birds, so extra counts cannot make up for
    // wrong drops.
    return !knewAnswers({birds, std::min(touch->firstTryNum, birds), touch->wrongDrops});
}

// Builds and reports the result. The older generation posts the status it is given; in the newer
// one the status only decides whether state is judged afresh, and state is what gets posted.
void BirdGameLayer::sendResult(int status) {
    GameResult result(looks().channel);
    GameResultInfo& info = result.info;
    // Birds put on their lines only by trying line after line are a guess, not a round passed.
    const bool guessed = placedByTrying();
    if (guessed && status == kPassed) status = kTimeUp;
    if (generation == BirdGeneration::Old) {
        info.status = status;
        info.score = score;
        info.level = level;
        info.passCut = status;
        info.allCut = allCut;
        info.mode = 0;
        info.jsonData = curGameoverData;
        info.showIntegralTime = -1;
        info.integral = kFullPoints;
    } else {
        const float r = birdShare(creditedBirds(), statics().allBeatNum);
        // A time-up keeps the state set by the caller: a full share of birds does not turn it into
        // a pass.
        if (status != kTimeUp) {
            log("最低通过率：" + std::to_string(minPassRate) + "  正确率：" + std::to_string(r));
            // A turn with nothing to judge has a share of 0 and does not pass.
            const bool passed = isShooting() ? shotsPassed(statics().correctNum, statics().allBeatNum, minPassRate,
                                                           shownBullets())
                                             : r >= minPassRate && statics().allBeatNum > 0;
            state = passed ? kPassed : kTimeUp;
        }
        // Needed besides the check on status above, since state may have been set to passed by the
        // caller or by the judgement just made.
        if (guessed && state == kPassed) state = kTimeUp;
        // During a challenge the posted status is 0 whatever the outcome; passCut still carries
        // the real state.
        info.status = challengeRunning ? 0 : state;
        info.passCut = state;
        info.score = score;
        info.allCut = allCut;
        info.jsonData = curGameoverData;
        info.liveResultData = liveGameOverData;
        info.integral = integral;
        info.showIntegralTime = showIntegralTime;
        log("info.status:" + std::to_string(info.status));
    }
    // Each generation's own outcome decides the win, while the posted status is handed over only
    // to choose the words.
    result.verdict = endVerdict((generation == BirdGeneration::Old ? status : state) == kPassed, info.status);
    report(std::move(result));
}

// Picks the stars and words of the end card. Singing with off-key tries is settled first and
// returns early; the other cases share the verdict at the end.
GameVerdict BirdGameLayer::endVerdict(bool won, int posted) const {
    const BirdStatics& s = statics();
    const bool placing = gameType == "putBirdGame";
    const std::optional<int> shown = placing ? std::optional<int>(s.putBirdScore) : std::nullopt;
    // A turn under the pass share is posted as a time-out too; the card tells it apart.
    std::string words;
    if (!won && posted == kTimeUp && !timedOut) words = "有的音没有对上，再试一次吧";
    if (isSinging() && offKeyTries_ > 0 && !won && s.correctNum >= s.allBeatNum && s.allBeatNum > 0) {
        // Every bird set free, too many of them only after notes sung off: the card says what was sung.
        words = "小鸟都救出来了，但是唱偏了" + std::to_string(offKeyTries_) + "次，再试一次吧";
        return GameVerdict::of(false, creditedBirds(), s.allBeatNum, shown, std::move(words));
    }
    if (isSinging() && offKeyTries_ > 0 && won) {
        // Notes sung wrong before right: the stars count the birds set free at the first note, and the card says so.
        words = "小鸟都救出来了，唱偏了" + std::to_string(offKeyTries_) + "次";
        // With 5 birds freed and 1 of them after a wrong note, the stars are worked out from 4 of
        // 5 and then capped at 2.
        GameVerdict verdict =
            GameVerdict::of(won, s.correctNum - birdsAfterWrong_, s.allBeatNum, shown, std::move(words));
        verdict.stars = std::min(verdict.stars, 2);
        return verdict;
    }
    // A bird placed only after it flew back keeps its points, but the stars count the birds placed at the first try.
    const PutBirdGameTouch* touch = putBirdGameTouch.get();
    // With 5 birds and 3 placed at the first try, 3 count as right. Without the touch object a
    // placing game counts 0.
    const int right = placing ? (touch ? std::min(touch->firstTryNum, s.levelNum) : 0) : s.correctNum;
    if (placing && won && touch) words = putBirdWonWords(touch->wrongDrops);
    // Replaces the general words chosen above when there were wrong drops to tell of.
    if (placing && !won && touch && touch->wrongDrops > 0)
        words = "放错了" + std::to_string(touch->wrongDrops) + "次，小鸟才都放对了";
    GameVerdict verdict = everyNoteVerdict(won, right, s.allBeatNum, shown, std::move(words));
    // A run that needed a failed turn on the way cannot show more than two stars.
    if (failedTurns_ > 0) verdict.stars = std::min(verdict.stars, 2);
    return verdict;
}

void BirdGameLayer::BranchBack() {
    // Comes before the early return, so listening ends even when nothing is reported.
    stopTune();
    // A run tells its host once: after its result, leaving adds nothing.
    if (!looks().backReports || reportedThisRun() || !hasResultListener()) return;
    integral = -1;
    // The order matters: this sets score and percentage, GetGameOverData writes them into the
    // JSON, and the result then copies both.
    GetLittleGameResult();
    GetGameOverData();
    GameResult result(ResultChannel::Numbers);
    GameResultInfo& info = result.info;
    info.status = kLeft;
    info.score = score;
    info.level = level;
    info.passCut = passCut;
    info.allCut = allCut;
    info.mode = 5;
    info.jsonData = curGameoverData;
    info.liveResultData = liveGameOverData;
    info.showIntegralTime = -1;
    info.integral = 0;
    report(std::move(result));
}

} // namespace pellomar
