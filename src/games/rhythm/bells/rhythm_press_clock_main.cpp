/*
 * Runs the older bell game from lesson data to the final report: the data names a score, a backing
 * track and perhaps a video, and the practice engine plays the score. Loading must come first,
 * since it sets the paths, wires the engine's game-over event and resets the countdown. A start
 * then runs the countdown, and its end callback begins the play; a start after a pause goes
 * straight on. When the engine signals the end, the result is worked out, stored in the game-over
 * data and reported, in bell mode perhaps after a medal.
 */
#include "games/rhythm/bells/rhythm_press_clock_main.h"

#include "game_kit/panels/count_down_panel.h"
#include "lesson/resources/bit_video_player.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/render/canvas.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"

#include <nlohmann/json.hpp>

namespace pellomar {

namespace {
constexpr int kFrameRate = 60;
constexpr float kEndDelay = 1;
// Status reported for a bell-mode play that did not pass; the other reports send 0.
constexpr int kNotPassedStatus = 4;
constexpr int kCountedDown = 4;
constexpr float kBaseNoteWidth = 80, kTrackSpace = 120;

// The constructor hands these rules to the shared bell board; InitData later reads the line-space
// height of 50 back through look() for the staff layout.
BellLook olderLook() {
    BellLook look;
    look.olderBells = true;
    look.soundOnLastTrack = false;
    look.firstNoteHintOnly = true;
    look.scoreWhileSmallBellShows = true;
    look.audioOnlyWithBells = true;
    look.lineSpaceHeight = 50;
    look.smallBellBesideHead = false;
    return look;
}
} // namespace

void RhythmPressClockMain::describe(Type<RhythmPressClockMain>& type) {
    // InitData schedules OnEndGame by its name, so the string here and the one in its invoke call
    // have to agree.
    type.method("OnStartPlayGame", &RhythmPressClockMain::OnStartPlayGame)
        .method("OnStopPlayGame", &RhythmPressClockMain::OnStopPlayGame)
        .method("OnEndGame", &RhythmPressClockMain::OnEndGame)
        .method("OnTestAudio", &RhythmPressClockMain::OnTestAudio);
}

RhythmPressClockMain::RhythmPressClockMain() : PressClockGame(olderLook()) { needNewHint = false; }

void RhythmPressClockMain::onCreated() {
    LittleGameBase::onCreated();
    Engine::current().setTargetFrameRate(kFrameRate);
    findBoard();
    videoContentObj = node().find("videoContent");
    videoPlayer = node().find<BITVideoPlayer>("videoContent/BITVideoPlayer");
    // Storing the mark when the count has run out lets a start after a pause resume at once
    // instead of counting again.
    Callback<void()> counted = bind(this, [this] {
        countDownSprIndex = kCountedDown;
        PlayGame();
    });
    _countDownPanel =
        CountDownPanel::Create(node(), {._allTime = 3, .countDownType = 1, ._endCallBack = std::move(counted)});
}

void RhythmPressClockMain::onFirstFrame() {
    PressClockGame::onFirstFrame();
    // The flag is written just when it is absent: OnEndGame stores 0 once the medal was offered,
    // and writing 1 on each entry would bring the medal back.
    if (!Settings::shared().has(kFirstEnterKey)) Settings::shared().setInt(kFirstEnterKey, 1);
}

// Reads the first level and its first material; the levels may lie under game_group or at the
// root. Without a level nothing is taken over, and a new game's hasScore stays false, so that a
// start does nothing.
void RhythmPressClockMain::parseData(const JsonNode& root) {
    const JsonNode& levels = root["game_group"].exists() ? root["game_group"]["game_data"] : root["game_data"];
    if (!levels.isArray() || levels.size() == 0) return;
    const JsonNode& level = levels[0];
    medalUrl = level["medal_url"].asString();
    const JsonNode& materials = level["material_data"];
    if (materials.isArray() && materials.size() > 0) {
        const JsonNode& m = materials[0];
        _qvtPath = lessonPath(m["qvt"].asString());
        _mp3Path = lessonPath(m["mp3"].asString());
        const std::string video = m["video"].asString();
        if (!video.empty()) _videoPath = lessonPath(video, true);
        const int modeValue = m["mode"].asInt();
        if (modeValue == 2) gameMode = RhythmGameMode::GameAndPressClock;
        else if (modeValue == 1) gameMode = RhythmGameMode::GameAndVideo;
        hasScore = true;
    }
    readLevel(level);
}

void RhythmPressClockMain::InitData(const JsonNode& root) {
    parseData(root);
    clockController().gameStatus = RhythmClockGameStatus::Prepare;
    resetPlay();
    countDownSprIndex = 0;
    isVideoExist = !_videoPath.empty() && fileExists(_videoPath);
    const bool bells = gameMode == RhythmGameMode::GameAndPressClock;
    if (videoContentObj) videoContentObj->setActive(!bells);
    if (!bells && isVideoExist)
        if (BITVideoPlayer* v = videoPlayer.get()) {
            v->Load(_videoPath);
            v->Seek(0);
        }
    if (BITVideoPlayer* v = videoPlayer.get()) v->setMuteAudio(true);
    wirePractice();
    MusicalNotationGamePractice* p = mnPractice.get();
    MusicalNotationGameLayer* layer = mnLayer.get();
    // The handler keeps a Ref and tests it, so an event that comes after the game is gone does
    // nothing.
    if (p)
        p->onGameOverEvent = [alive = Ref<RhythmPressClockMain>(this)](const GameScore&) {
            if (alive) alive->invoke("OnEndGame", kEndDelay);
        };
    if (clocksObj) clocksObj->setActive(bells);
    hideAllHints();
    if (!p || !layer) return;
    if (!isShowBeatNote) layer->hiddenMeasureEffect(true);
    p->initUI(kBaseNoteWidth, look().lineSpaceHeight, kTrackSpace, 0, false, cursorOffset, false, true, false);
    fitCursorBand();
    if (!p->initData(_qvtPath)) logError("乐谱读不出......" + _qvtPath);
    p->Reset();
    p->ClearAudioTracks();
    p->AddAudioTrackPath(_mp3Path, true);
    p->setBackAudioEnable(true);
    p->setEnableAudioProcess(true);
    p->setEnableMidiPlay(false);
    // The older game keeps its notes ink: a beat is marked by its small bell, not by a colour.
    layer->ChangeBeatColorEvent = bind(this, [](int, Node&, const BeatRender&) {});
    layer->changeTrack(trackNum);
    takeTrack();
    layer->hiddenCursorNode(true);
    showScore();
    showScoreBadge(true);
    // Brings back the staff that OnEndGame faded out at the end of the last play.
    showStaff(true);
    showFirstHint();
}

void RhythmPressClockMain::OnStartPlayGame() {
    if (!hasScore) return;
    // After loading the counter is 0, so the count plays and its callback stores 4 and calls
    // PlayGame; a start after a pause finds 4 and calls PlayGame directly.
    if (countDownSprIndex < 1) {
        if (CountDownPanel* c = _countDownPanel.get()) c->Play(0);
        return;
    }
    PlayGame();
}

void RhythmPressClockMain::PlayGame() {
    clockController().gameStatus = RhythmClockGameStatus::Playing;
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Play();
    if (gameMode == RhythmGameMode::GameAndVideo && isVideoExist)
        if (BITVideoPlayer* v = videoPlayer.get()) v->Play();
}

void RhythmPressClockMain::OnStopPlayGame() {
    log("停止游戏");
    clockController().gameStatus = RhythmClockGameStatus::Stop;
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Pause();
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->setEnableScroll(false);
    if (gameMode == RhythmGameMode::GameAndVideo && isVideoExist)
        if (BITVideoPlayer* v = videoPlayer.get()) v->Pause();
    // Stopping during the count leaves countDownSprIndex at 0, so the next start counts again.
    if (CountDownPanel* c = _countDownPanel.get()) c->Stop();
}

void RhythmPressClockMain::onFocus(bool focused) {
    LittleGameBase::onFocus(focused);
    // Gaining focus, not losing it, pauses the game; the play goes on when a start is called.
    if (!focused) return;
    if (BITVideoPlayer* v = videoPlayer.get(); v && isVideoExist) v->Pause();
    OnStopPlayGame();
}

void RhythmPressClockMain::OnEndGame() {
    clockController().gameStatus = RhythmClockGameStatus::End;
    log("结束游戏");
    hideAllHints();
    showScoreBadge(false);
    showStaff(false);
    // These fields are filled before the report, because GetJsonData reads them and the rate
    // decides the status below.
    gameOverData.score = static_cast<float>(score);
    gameOverData.totalScore = static_cast<float>(totalScore);
    gameOverData.correctRate = bells::correctRate(gameOverData.score, gameOverData.totalScore);
    resultStatus = bells::commentResult(gameOverData.correctRate, passRate);
    if (gameMode == RhythmGameMode::GameAndVideo) {
        report(0, false);
        return;
    }
    // The medal needs a pass, a stored flag of 1, a medal address and a host callback. On the
    // first pass the flag is 1 and the medal is offered; the next pass reads 0 and reports
    // directly.
    Settings& settings = Settings::shared();
    if (resultStatus == RhythmResultStatus::NotPassed || settings.getInt(kFirstEnterKey, 0) != 1 || medalUrl.empty() ||
        !onMedalResultCallback) {
        report(resultStatus == RhythmResultStatus::Passed ? 0 : kNotPassedStatus, true);
        return;
    }
    // The host receives ShowResult as the continuation, so the report goes out when the host calls
    // it.
    onMedalResultCallback(medalUrl, bind(this, &RhythmPressClockMain::ShowResult));
    settings.setInt(kFirstEnterKey, 0);
}

void RhythmPressClockMain::ShowResult() { report(0, true); }

// withJson also governs the score: without it the report carries a score of 0 and an empty text,
// as in video mode.
void RhythmPressClockMain::report(int statusValue, bool withJson) {
    GameResult result(ResultChannel::Numbers);
    result.info.status = statusValue;
    result.info.score = withJson ? score : 0;
    result.info.passCut = 1;
    result.info.allCut = 1;
    result.info.jsonData = withJson ? GetJsonData() : "";
    result.info.showIntegralTime = -1;
    LittleGameBase::report(std::move(result));
}

std::string RhythmPressClockMain::GetJsonData() const {
    nlohmann::ordered_json j;
    j["gameName"] = gameName;
    j["passRate"] = passRate;
    j["score"] = gameOverData.score;
    j["totalScore"] = gameOverData.totalScore;
    j["correctRate"] = gameOverData.correctRate;
    return j.dump();
}

void RhythmPressClockMain::showCollisionDic() const {
    for (const auto& [type, name] : curCollisionClockTypeDic)
        logError(std::to_string(static_cast<int>(type)) + "||" + name);
    logError("============");
}

void RhythmPressClockMain::showStaff(bool shown) {
    MusicalNotationGamePractice* p = mnPractice.get();
    if (!p) return;
    // Faded rather than switched off: the practice engine and its layer run on for the next play.
    Node& area = p->node();
    CanvasGroup* group = area.get<CanvasGroup>();
    if (!group) group = &area.add<CanvasGroup>();
    group->alpha = shown ? 1 : 0;
    if (Node* board = area.parent())
        if (Node* card = board->find("staffCard")) card->setActive(shown);
}

} // namespace pellomar
