#include "practice/chords/song/score_practice.h"

#include "bridge/ble/ble_helper.h"
#include "bridge/host/native_bridge_helper.h"
#include "bridge/share/play_data.h"
#include "content/records/result_data.h"
#include "core/audio/audio_manager.h"
#include "core/events/event_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "engines/audio/android_callback_helper.h"
#include "engines/midi/midi_player.h"
#include "engines/score/game_score.h"
#include "game_kit/results/pass_rule.h"
#include "game_kit/results/result_posts.h"
#include "notation/stave/view_preset.h"
#include "notation/tablature/cc_stave_layer.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/data/format.h"
#include "platform/data/json.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/kit_icons.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/chord_listener.h"
#include "practice/chords/kit/chord_row.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"

#include <cmath>
#include <filesystem>
#include <sstream>

namespace pellomar {

namespace {
const Color pbLineColors[3] = {Color::rgb(0x5BE65D), Color::rgb(0xFFFFFF), Color::rgb(0xCCCCCC)};
const Color pbPointColors[3] = {Color::rgb(0x5BE65D), Color::rgb(0x848EF6), Color::rgb(0x999999)};
constexpr const char* kResultPanel = "NewResultRankPanel";
// The progress row is tall enough for a finger; the top bar slides up out of the way while a run plays.
constexpr float kRowHeight = 104, kTopBarHidden = 72, kSlide = 0.5f;
// The bar lies along the foot of the points' row, under the points' feet, and rises with the row as it rolls up, to
// just under the screen's top edge.
constexpr float kBarFoot = 8, kBarRise = 96;
const std::vector<const char*> kBusEvents = {"ShowPracticeResult", "PracticeNextBtnClick", "PracticeReStartBtnClick",
                                             "PracticeBackBtnClick"};
} // namespace

ChordGamePanelHost& ChordGamePanelHost::instance() {
    static ChordGamePanelHost host;
    return host;
}

namespace songpath {

std::string speedText(float speed) {
    std::ostringstream s;
    s << speed;
    return s.str();
}

std::string resultButton(bool ok, float speed, bool wholeSong) {
    if (ok && speed >= kTopSpeed) return wholeSong ? "退出章节" : "继续章节";
    if (ok) return "提速练习";
    return speed >= 0.5f ? "降速练习" : "再来一次";
}

float nextSpeed(bool ok, float speed) {
    if (ok) return speed < kTopSpeed ? speed + kSpeedStep : speed;
    return speed > kSlowestSpeed ? speed - kSpeedStep : speed;
}

std::vector<std::string> pointCaptions(int segments) {
    std::vector<std::string> c{"和弦练习"};
    for (int i = 1; i <= segments; ++i) c.push_back("段落" + std::to_string(i));
    c.push_back("全曲");
    return c;
}

} // namespace songpath

// ---- The song's guide.

bool ScorePractice::readGuide(const std::string& jsonData, const std::string& qvtPath, const std::string& partPaths) {
    const JsonNode reply = JsonNode::parse(jsonData);
    const JsonNode& data = reply["data"];
    auto guide = ScorePracticeData::parseGuideData(data);
    if (!guide) return false;
    ScorePracticeData& shared = ScorePracticeData::Instance();
    shared.reset();
    shared.practiceData = guide;
    // The guide holds the segments as "parts" (the list itself, or its JSON text) and the score beside them.
    const JsonNode& parts = data["parts"];
    shared.partList = ScorePracticeData::ParsePartData(parts.isText() ? parts.asString() : parts.dump());
    shared.qvtPath = qvtPath;
    const JsonNode paths = JsonNode::parse(partPaths);
    for (std::size_t i = 0; i < shared.partList.size() && i < paths.size(); ++i)
        if (paths[static_cast<int>(i)].isText()) shared.partList[i].qvtPath = paths[static_cast<int>(i)].asString();
    if (ResultData::Instance().staveName.empty()) ResultData::Instance().staveName = guide->title;
    return true;
}

// ---- The scene.

void ScorePractice::describe(Type<ScorePractice>& type) {
    type.field("practiceGamePanel", &ScorePractice::practiceGamePanel)
        .method("OnCloseClick", &ScorePractice::OnCloseClick)
        .method("OnBackBtnClick", &ScorePractice::OnBackBtnClick)
        .method("OnStavePlayBtnClick", &ScorePractice::OnStavePlayBtnClick)
        .method("OnGo1XSpeedClick", &ScorePractice::OnGo1XSpeedClick)
        .method("OnTunerButtonClick", &ScorePractice::OnTunerButtonClick)
        .method("OnBluetoothButtonClick", &ScorePractice::OnBluetoothButtonClick)
        .method("Init", &ScorePractice::Init)
        .method("OnRankClick", &ScorePractice::OnRankClick)
        .method("OnStaveMouldClick", &ScorePractice::OnStaveMouldClick)
        .method("OnGameMouldClick", &ScorePractice::OnGameMouldClick);
}

void ScorePractice::onCreated() {
    const std::string json = ZqSceneManager::GetParams("json_data", "");
    if (!json.empty() && !readGuide(json, ZqSceneManager::GetParams("qvtPath", ""), ZqSceneManager::GetParams("partQvtPaths", "")))
        PanelManager::Instance().ShowToast(1, "曲谱数据有误", nullptr, 0);
    scoreId = ZqSceneManager::GetParams("scoreId", "");
}

void ScorePractice::onEnabled() { ScreenResolution::resetRealRatio(); }

void ScorePractice::onFirstFrame() {
    originWight = ScreenResolution::width;
    originHight = ScreenResolution::height;
    CheckCopy();
    PanelManager::Instance().HideToast();
    InitPanel();
    initListener();
    ScorePracticeData& data = ScorePracticeData::Instance();
    data.simplebeatRhythmDic = ScorePracticeData::InitSimPleRhythmArr(data.practiceData.get(), 1);
    InitpracticeProgress();
    ChordListener::startEngine(ChordEngineUse::SongPath);
    CreateStaveLayer();
    JumpToPoint(0, true);
}

void ScorePractice::onFrame() {
    if (Input::keyDown("n")) MoveToNextPoint();
}

void ScorePractice::onDestroyed() {
    for (const char* e : kBusEvents) EventManager::Instance().UnRegister(e);
    GameScoreClass::free();
    MidiPlayer::stop();
    MidiPlayer::free();
    ChordListener::freeEngine();
    ScreenResolution::width = originWight;
    ScreenResolution::height = originHight;
}

void ScorePractice::InitPanel() {
    Node& root = node();
    staveParent.reset(root.find("staveParent"));
    staveLayerParent.reset(root.find("staveParent/staveLayer"));
    progressPanel.reset(root.find("PracticeProgressPanel"));
    barMask.reset(root.find("PracticeProgressPanel/PracticeProgress/bgmask"));
    pointMask.reset(root.find("PracticeProgressPanel/PracticeProgress/pointmask"));
    topContentNode.reset(root.find("staveParent/controlContentNode/topContentNode"));
    auto text = [&root](const char* path) {
        Node* n = root.find(path);
        return Ref<Text>(n ? n->get<Text>() : nullptr);
    };
    scoreText = text("staveParent/scoreContentNode/scoreText");
    titleText = text("staveParent/controlContentNode/topContentNode/titleText");
    go1xBtn.reset(root.find("staveParent/go1xBtn"));
    playButton.reset(root.find("staveParent/playButton"));
    startPanel.reset(root.find("staveParent/stavecuttimepanel"));
    startTitle = text("staveParent/stavecuttimepanel/title");
    startRule = text("staveParent/stavecuttimepanel/rule");
    if (startPanel) startPanel->setActive(false);
    gameHost.reset(root.find("gameHost"));
}

void ScorePractice::initListener() {
    EventManager& bus = EventManager::Instance();
    bus.Register("ShowPracticeResult", bind(this, [this](const ValueList&) { ShowResultPanel(); }));
    bus.Register("PracticeNextBtnClick", bind(this, [this](const ValueList&) { OnNextLevelClick(); }));
    bus.Register("PracticeReStartBtnClick", bind(this, [this](const ValueList&) { OnReStartClick(); }));
    bus.Register("PracticeBackBtnClick", bind(this, [this](const ValueList&) { OnBackBtnClick(); }));
    ChordGamePanelHost& host = ChordGamePanelHost::instance();
    if (host.present() && gameHost) {
        practiceGamePanel.reset(host.create(*gameHost));
        if (host.createResultPanel) gameResult.reset(host.createResultPanel(*gameHost));
        if (host.onCutTimeOver) {
            Ref<ScorePractice> self(this);
            host.onCutTimeOver([self] {
                if (self) self->HideProgressPoint();
            });
        }
    }
    Node& root = node();
    auto click = [&root](const char* path, ClickListener::EventHandler handler) {
        if (Node* n = root.find(path)) ClickListener::Get(*n).onClick = std::move(handler);
    };
    const std::string top = "staveParent/controlContentNode/topContentNode/";
    click((top + "backButton").c_str(), bind(this, [this](Node&) { OnBackBtnClick(); }));
    click((top + "rePlayButton").c_str(), bind(this, [this](Node&) {
              AudioManager::Instance()->PlayOpenSound();
              Reset();
              Pause(false);
          }));
    click((top + "tunerButton").c_str(), bind(this, [this](Node&) { OnTunerButtonClick(); }));
    click((top + "bluetoothButton").c_str(), bind(this, [this](Node&) { OnBluetoothButtonClick(); }));
    click("staveParent/playButton", bind(this, [this](Node&) { OnStavePlayBtnClick(); }));
    click("staveParent/go1xBtn", bind(this, [this](Node&) { OnGo1XSpeedClick(); }));
}

void ScorePractice::InitpracticeProgress() {
    currentSpeed = 1;
    progressList.clear();
    if (!barMask || !pointMask) return;
    Node* cell = barMask->find("cell");
    Node* pointTemplate = pointMask->find("point");
    if (!cell || !pointTemplate) return;
    cell->setActive(false);
    pointTemplate->setActive(false);
    const ScorePracticeData& data = ScorePracticeData::Instance();
    const auto captions = songpath::pointCaptions(static_cast<int>(data.partList.size()));
    for (std::size_t i = 0; i < captions.size(); ++i) {
        ScoreProgressPoint p;
        Node& bar = clone(*cell, barMask.get(), false);
        bar.setName("cell" + std::to_string(i));
        bar.setActive(true);
        if (Node* img = bar.find("img")) p.line.reset(img->get<Graphic>());
        if (Node* sd = bar.find("sd")) p.lineSd.reset(sd->get<Graphic>());
        if (p.line) p.line->setColor(pbLineColors[2]);
        Node& dot = clone(*pointTemplate, pointMask.get(), false);
        dot.setName("point" + std::to_string(i));
        dot.setActive(true);
        if (dot.childCount() > 0) p.point.reset(dot.child(0).get<Graphic>());
        if (p.point) p.point->setColor(pbPointColors[2]);
        if (Text* t = dot.getInChildren<Text>(true)) {
            p.pointDesc.reset(t);
            t->setText(captions[i]);
        }
        p.state = 3;
        p.type = i == 0 ? 1 : (i + 1 == captions.size() ? 3 : 2);
        p.partIndex = static_cast<int>(i) - 1;
        const int index = static_cast<int>(i);
        // The point takes the taps, on the bar below it too (the point's foot reaches over it).
        auto tap = bind(this, [this, index](Node&) { OnProgressPointClick(index); });
        ClickListener::Get(dot).onClick = tap;
        progressList.push_back(p);
    }
}

void ScorePractice::SetPointState(int index, int state) {
    if (index < 0 || index >= static_cast<int>(progressList.size())) return;
    ScoreProgressPoint& p = progressList[static_cast<std::size_t>(index)];
    p.state = state;
    if (p.lineSd) p.lineSd->node().setActive(false);
    if (state < 1 || state > 3) return;
    const auto k = static_cast<std::size_t>(state - 1);
    if (p.point) p.point->setColor(pbPointColors[k]);
    if (p.line) p.line->setColor(pbLineColors[k]);
    if (state == 2 && p.lineSd) p.lineSd->node().setActive(true);
}

void ScorePractice::JumpToPoint(int index, bool isInit) {
    if (progressList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(progressList.size()) - 1);
    const bool allowed = index <= 0 || progressList[static_cast<std::size_t>(index - 1)].state <= 1;
    ScoreProgressPoint& target = progressList[static_cast<std::size_t>(index)];
    if (allowed && target.state == 3) SetPointState(index, 2);
    if (index == currentProgressIndex && !isInit) return;
    if (!allowed) {
        Tipsmanager::Instance().ShowTips(TipType::none, &node(), "请先完成前一个章节");
        return;
    }
    ShowProgressPoint();
    if (index != currentProgressIndex) {
        const ScoreProgressPoint& was = progressList[static_cast<std::size_t>(currentProgressIndex)];
        if (was.state >= 2) SetPointState(currentProgressIndex, 3);
        else if (was.state == 1) SetPointState(currentProgressIndex, 1);
    }
    if (target.state >= 2) SetPointState(index, 2);
    currentProgressIndex = index;
    if (target.point) target.point->setColor(pbPointColors[1]);
    stopRoutine("StaveCutTimeCorou");
    if (target.type == 1) {
        if (staveParent) staveParent->setActive(false);
        if (gameHost) gameHost->setActive(true);
        OnPlayBtnClick();
        return;
    }
    if (gameHost) gameHost->setActive(false);
    if (staveParent) staveParent->setActive(true);
    initStave();
    if (startTitle)
        startTitle->setText(target.type == 2 ? "分段练习  当前段落:" + std::to_string(index) : "整曲练习");
    if (startRule) startRule->setText("原速下一次评分达到A过关");
    startRoutine(StaveCutTimeCorou(), "StaveCutTimeCorou");
}

void ScorePractice::MoveToNextPoint() {
    if (currentProgressIndex + 1 < static_cast<int>(progressList.size())) {
        SetPointState(currentProgressIndex, 1);
        JumpToPoint(currentProgressIndex + 1, false);
        return;
    }
    OnBackBtnClick();
}

void ScorePractice::setCaptionsColor(bool white) {
    for (auto& p : progressList)
        if (p.pointDesc) p.pointDesc->setColor(white ? palette::white : palette::ink);
}

// ---- The chord games.

void ScorePractice::OnPlayBtnClick() {
    setCaptionsColor(true);
    ScorePracticeData& data = ScorePracticeData::Instance();
    ChordGamePanelHost& host = ChordGamePanelHost::instance();
    const bool games = data.practiceData && !data.practiceData->games.empty();
    if (!host.present() || !practiceGamePanel || !games) {
        // Nothing to play here: the chord step is done.
        logInfo("ScorePractice: no chord games to play");
        MoveToNextPoint();
        return;
    }
    data.GotoNextLevel(1);
    practiceGamePanel->setActive(true);
    host.init(data.currentBeatDic);
}

void ScorePractice::ShowResultPanel() {
    ChordGamePanelHost& host = ChordGamePanelHost::instance();
    if (host.setRecognize) host.setRecognize(false);
    if (gameResult) gameResult->setActive(true);
    if (host.showResult) host.showResult();
}

void ScorePractice::OnNextLevelClick() {
    if (gameResult) gameResult->setActive(false);
    ScorePracticeData& data = ScorePracticeData::Instance();
    if (!data.HasNext()) {
        MoveToNextPoint();
        return;
    }
    data.GotoNextLevel(-1);
    if (practiceGamePanel) practiceGamePanel->setActive(true);
    if (ChordGamePanelHost::instance().init) ChordGamePanelHost::instance().init(data.currentBeatDic);
    ShowProgressPoint();
}

void ScorePractice::OnReStartClick() {
    AudioManager::Instance()->PlayOpenSound();
    ScorePracticeData& data = ScorePracticeData::Instance();
    data.GotoNextLevel(data.gameType);
    if (practiceGamePanel) practiceGamePanel->setActive(true);
    if (gameResult) gameResult->setActive(false);
    if (ChordGamePanelHost::instance().init) ChordGamePanelHost::instance().init(data.currentBeatDic);
}

void ScorePractice::OnBackBtnClick() {
    if (ChordGamePanelHost::instance().freeAudioProcess) ChordGamePanelHost::instance().freeAudioProcess();
    ZqSceneManager::Instance()->BackScene();
}

void ScorePractice::OnRankClick() {
    AudioManager::Instance()->PlayOpenSound();
    Pause(false);
    const auto& song = ScorePracticeData::Instance().practiceData;
    ValueEntries data{{"scoreId", Value(scoreId)},
                      {"title", Value(ResultData::Instance().staveName)},
                      {"singer", Value(ResultData::Instance().singer)},
                      {"chords", Value(song ? static_cast<int>(song->chordInforArr.size()) : 0)}};
    PanelManager::Instance().ShowPanel("RankingPanel", nullptr, Value(std::move(data)));
}

void ScorePractice::OnCloseClick() { ZqSceneManager::Instance()->BackScene(); }

void ScorePractice::jmpIn(int type) {
    if (scoreId.empty()) return;
    const std::string scene = "LoadResourceScene";
    const std::string params = std::string(type == 1 ? "redirect=StavePractice" : "redirect=GameScene") +
                               "&scoreId=" + scoreId;
    bool ready = true;
    if (PlatformUtil::isAndroid()) ready = ApplicationData::Instance().android_audio_delay != -1;
    else if (PlatformUtil::isIOS()) ready = NativeBridgeHelper::getRecordPermisson();
    if (ready) {
        ZqSceneManager::Instance()->Open(scene, params);
        return;
    }
    // Recording is measured first; the song is handed over once the delay is known.
    AndroidCallbackHelper& helper = AndroidCallbackHelper::instance();
    helper.addDelayTimeCallback(bind(this, [scene, params](float, float) {
        AndroidCallbackHelper::instance().clearDelayTimeCallback();
        ZqSceneManager::Instance()->Open(scene, params);
    }));
    PanelManager::Instance().ShowPanel("TestAudioDelayPanel", &node());
}

void ScorePractice::CheckCopy() {
    for (const char* track : kTempoTracks) {
        const std::string to = dataFolder() + track;
        if (std::filesystem::exists(to)) continue;
        PanelManager::Instance().ShowToast(2, "", nullptr, 0);
        startRoutine(copyTrack(packagedFile(std::string_view(track).substr(1)), to));
    }
}

Routine ScorePractice::copyTrack(std::string from, std::string to) {
    logInfo("des:{}", to);
    logInfo("src:{}", from);
    co_await wait::frame();
    std::error_code ec;
    std::filesystem::create_directories(dataFolder() + "/mp3/", ec);
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    // A track that could not be copied is tried again at the next start; the games play on without it.
    if (ec) logError("ScorePractice: {} not copied: {}", from, ec.message());
    PanelManager::Instance().HideToast();
}

void ScorePractice::Init() {
    ScorePracticeData& data = ScorePracticeData::Instance();
    data.simplebeatRhythmDic = ScorePracticeData::InitSimPleRhythmArr(data.practiceData.get(), 1);
}

// ---- The stave runs.

void ScorePractice::CreateStaveLayer() {
    if (staveLayer || !staveLayerParent) return;
    CCStaveLayer* layer = CCStaveLayer::Create(staveLayerParent.get());
    if (!layer) return;
    staveLayer.reset(layer);
    layer->node().setActive(true);
    layer->node().setAsFirstSibling();
    layer->registerPlayAfterCountdownCallback(bind(this, [this](ZIR::IBITResourceObject&, float, int, float, int) {
        HideProgressPoint();
        HideTopContentNode();
    }));
    layer->onGameScoreChanged.clear();
    layer->onStaveGameOverEvent.clear();
    layer->onGameScoreChanged.add(bind(this, [this](const GameScore& s) {
        if (scoreText) scoreText->setText(std::to_string(static_cast<int>(std::trunc(s.curTotalScore))));
    }));
    layer->onStaveGameOverEvent.add(bind(this, &ScorePractice::onStaveGameOver));
}

void ScorePractice::initStave() {
    CCStaveLayer* layer = staveLayer.get();
    if (!layer) return;
    const ScorePracticeData& data = ScorePracticeData::Instance();
    const ScoreProgressPoint& p = progressList[static_cast<std::size_t>(currentProgressIndex)];
    std::string score = data.qvtPath;
    if (p.type == 2 && p.partIndex >= 0 && p.partIndex < static_cast<int>(data.partList.size())) {
        const StavePart& part = data.partList[static_cast<std::size_t>(p.partIndex)];
        layer->MeasureStartIndex = part.start + 1;
        layer->MeasureEndIndex = part.end + 1;
        // A segment with a score of its own plays only its measures.
        if (!part.qvtPath.empty() && std::filesystem::is_regular_file(part.qvtPath)) score = part.qvtPath;
    } else {
        layer->MeasureStartIndex = layer->MeasureEndIndex = 0;
    }
    // The score is laid out a little larger, from the size saved at the start (never growing run by run).
    if (PlatformUtil::isAndroid()) {
        ScreenResolution::width = static_cast<int>(static_cast<float>(originWight) * 1.05f);
        ScreenResolution::height = static_cast<int>(static_cast<float>(originHight) * 1.05f);
    }
    if (score.empty() || !std::filesystem::is_regular_file(score)) {
        logError("ScorePractice: no score file {}", score);
    } else {
        layer->initData(score, score, defaultRenderInfo());
    }
    layer->setStaveShowStyle(StaveShowStyle::FullScreen);
    layer->enableAudioProcess = true;
    layer->setGameMode(GameMode_Score);
    layer->setBackAudioEnable(false);
    layer->turnOnMetronome();
    layer->initAudioWarp();
    layer->startAudioProcess();
    if (titleText) titleText->setText(ResultData::Instance().staveName);
    isStavePlaying = false;
    showPlaying(false);
    isShowProgressPoint = true;
    setCaptionsColor(false);
}

Routine ScorePractice::StaveCutTimeCorou() {
    if (startPanel) startPanel->setActive(true);
    for (int i = 0; i < 3; ++i) co_await wait::seconds(1);
    if (startPanel) startPanel->setActive(false);
    Play();
}

void ScorePractice::Play() {
    if (isStavePlaying || !staveLayer) return;
    showPlaying(true);
    isStavePlaying = true;
    staveLayer->Play(true, -1, currentSpeed);
}

void ScorePractice::Pause(bool) {
    if (isStavePlaying && staveLayer) {
        showPlaying(false);
        isStavePlaying = false;
        staveLayer->Pause();
    }
    ShowTopContentNode();
    ShowProgressPoint();
}

void ScorePractice::showPlaying(bool playing) {
    if (!playButton) return;
    showKitIcon(playButton->find("icon"), playing ? "pause" : "play");
}

void ScorePractice::OnStavePlayBtnClick() {
    if (isStavePlaying) Pause(false);
    else Play();
}

void ScorePractice::Reset() {
    isStavePlaying = false;
    showPlaying(false);
    if (staveLayer) staveLayer->Reset();
    ShowProgressPoint();
    ShowTopContentNode();
    ChordRow::lightsOff();
    PlayData::Instance().play_score = 0;
}

void ScorePractice::onStaveGameOver(const GameScore& score) {
    ScreenResolution::width = originWight;
    ScreenResolution::height = originHight;
    ShowTopContentNode();
    isStavePlaying = false;
    // A run in which nothing was judged grades lowest, and passes nothing.
    const GradedTake take = gradeScore(score);
    logInfo("onStaveGameOver statusExclusiveCountArr.length={}, score={}, levelIndex={},level={}, perfect={},later={},"
            "early={},totalCount={}",
            score.statusExclusiveCountArr.count(), take.score, take.levelIndex, take.levelText, take.perfectRate,
            take.lateRate, take.earlyRate, score.involveCount);
    ResultData& r = ResultData::Instance();
    recordTake(r, take);
    r.rankInt = -1;
    r.resultTypeInt = 4;
    r.passed = songpath::passed(take.levelIndex);
    r.playAgainButtonCallback = bind(this, &ScorePractice::OnStavePlayAgainButtonCallback);
    r.playNextButtonCallback = bind(this, &ScorePractice::OnStaveNextBtnClick);
    const ScoreProgressPoint& p = progressList[static_cast<std::size_t>(currentProgressIndex)];
    const bool whole = p.type == 3;
    r.tipstr = std::string(whole ? "整曲练习" : "分段练习") + ":至少一次原速评分A及以上得分则过关，当前速度:" +
               songpath::speedText(currentSpeed) + "X";
    r.resultBtnCopy = songpath::resultButton(r.passed, currentSpeed, whole);
    if (r.passed && currentSpeed >= songpath::kTopSpeed) SetPointState(currentProgressIndex, whole ? 1 : 3);
    r.onClosePanelCallback = bind(this, [this] { underResult.show(); });
    if (staveParent) underResult.hide(*staveParent);
    try {
        PanelManager::Instance().ShowPanel(kResultPanel);
    } catch (const std::exception& e) { logError("ScorePractice: {}", e.what()); }
}

void ScorePractice::speedTip() {
    Tipsmanager::Instance().ShowTips(TipType::none, &node(), "当前速度 " + songpath::speedText(currentSpeed) + "X");
}

void ScorePractice::OnStaveNextBtnClick() {
    ShowTopContentNode();
    const bool passedRun = ResultData::Instance().passed;
    PanelManager::Instance().PopPanel();
    underResult.show();
    if (passedRun && currentSpeed >= songpath::kTopSpeed) {
        MoveToNextPoint();
        return;
    }
    currentSpeed = songpath::nextSpeed(passedRun, currentSpeed);
    Reset();
    Play();
    speedTip();
}

void ScorePractice::OnStavePlayAgainButtonCallback() {
    PanelManager::Instance().PopPanel();
    underResult.show();
    Reset();
    Play();
    speedTip();
}

void ScorePractice::OnGo1XSpeedClick() {
    currentSpeed = 1;
    Reset();
    speedTip();
}

// ---- The progress row and the top bar.

void ScorePractice::ShowProgressPoint() {
    isShowProgressPoint = true;
    foldProgressRow(kRowHeight);
}

void ScorePractice::HideProgressPoint() {
    isShowProgressPoint = false;
    foldProgressRow(0);
}

// The row of points rolls up like a blind, and the bar under it is its rail: it rises with the row's foot, so that
// the top bar, which rises into the room the row leaves, never meets it.
void ScorePractice::foldProgressRow(float height) {
    if (RectTransform* rt = pointMask ? RectTransform::of(*pointMask) : nullptr) {
        tween::complete(*rt);
        tween::size(*rt, {rt->sizeDelta().x, height}, kSlide);
    }
    if (RectTransform* rt = barMask ? RectTransform::of(*barMask) : nullptr) {
        tween::complete(*rt);
        tween::anchorPosAxis(*rt, 1, kBarFoot + (kRowHeight - height) * kBarRise / kRowHeight, kSlide);
    }
}

void ScorePractice::ShowTopContentNode() {
    if (RectTransform* rt = topContentNode ? RectTransform::of(*topContentNode) : nullptr) {
        tween::complete(*rt);
        tween::anchorPosAxis(*rt, 1, 0, kSlide);
    }
}

void ScorePractice::HideTopContentNode() {
    if (RectTransform* rt = topContentNode ? RectTransform::of(*topContentNode) : nullptr) {
        tween::complete(*rt);
        tween::anchorPosAxis(*rt, 1, kTopBarHidden, kSlide);
    }
}

void ScorePractice::OnProgressPointClick(int index) {
    if (!isShowProgressPoint) return;
    AudioManager::Instance()->PlayOpenSound();
    JumpToPoint(index, false);
}

void ScorePractice::OnTunerButtonClick() {
    AudioManager::Instance()->PlayOpenSound();
    Pause(false);
    const bool plm = ApplicationData::Instance().appType == Appersion::Davov_odiza;
    ZqSceneManager::Instance()->Open(plm ? "PLMTunerScene" : "ORGTunerScene",
                                     "instrument_type=" + ApplicationData::Instance().instrumentTypeString());
}

void ScorePractice::OnBluetoothButtonClick() {
    AudioManager::Instance()->PlayOpenSound();
    Pause(false);
    PanelManager::Instance().ShowPanel("BluePanel", &node());
}

} // namespace pellomar
