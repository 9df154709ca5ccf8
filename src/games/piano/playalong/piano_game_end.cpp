/*
 * Fills and clears the star rows of the end panel and turns its buttons into calls on the
 * play-along game that sits on the same node. Creation gathers the stars by name; the first frame
 * finds the game and wires the buttons, so the handlers have no game before then. The handlers
 * write the game's public state directly, and they share the static flags `isGameOver` and
 * `isQuPuScene` with the game and its scene. The second flag decides whether playing again or
 * going on follows the scene's path or the lesson's.
 */
#include "games/piano/playalong/piano_game_end.h"

#include "bridge/share/share_works_to_wechat.h"
#include "core/scenes/zq_scene_manager.h"
#include "games/piano/playalong/piano_game_scene.h"
#include "games/piano/playalong/play_along_game.h"
#include "games/piano/playalong/play_along_recording.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

namespace {
constexpr int kStarsPerRow = 5;
}

void PianoGameEndPanel::describe(Type<PianoGameEndPanel>& type) {
    type.field("beatStarArr", &PianoGameEndPanel::beatStarArr)
        .field("pitchStarArr", &PianoGameEndPanel::pitchStarArr)
        .field("endStarArr", &PianoGameEndPanel::endStarArr)
        .field("totalStarArr", &PianoGameEndPanel::totalStarArr)
        .field("playStarSprite", &PianoGameEndPanel::playStarSprite)
        .field("totalStarSprite", &PianoGameEndPanel::totalStarSprite)
        .field("gameEndGg", &PianoGameEndPanel::gameEndGg)
        .field("backButton", &PianoGameEndPanel::backButton)
        .field("shareButton", &PianoGameEndPanel::shareButton)
        .field("onceAgainButton", &PianoGameEndPanel::onceAgainButton)
        .field("nextGameButton", &PianoGameEndPanel::nextGameButton)
        .field("totalScore", &PianoGameEndPanel::totalScore)
        .field("confetti", &PianoGameEndPanel::confetti)
        .method("SetStarNum", &PianoGameEndPanel::SetStarNum)
        .method("ResetStar", &PianoGameEndPanel::ResetStar);
}

// Sprite 0 is the dark star and sprite 1 the lit one, so a list with fewer than two leaves the row
// as it is. A count of 3 gives stars 0 to 2 the lit sprite and 3 and 4 the dark one; 7 is held to
// five, -1 to none.
void PianoGameEndPanel::light(std::vector<Ref<Node>>& row, int count,
                              const std::vector<std::shared_ptr<Sprite>>& sprites) {
    if (sprites.size() < 2) return;
    const int lit = std::clamp(count, 0, kStarsPerRow);
    // A row may hold fewer than five stars or empty references; those places are passed over and
    // the rest still change.
    for (int i = 0; i < static_cast<int>(row.size()) && i < kStarsPerRow; ++i)
        if (Node* n = row[static_cast<std::size_t>(i)].get())
            if (Image* star = n->get<Image>()) star->setSprite(sprites[i < lit ? 1 : 0]);
}

void PianoGameEndPanel::SetStarNum(int beatStarNum, int pitchStarNum, int endStarNum, int totalStarNum,
                                   int totalScoreValue) {
    light(beatStarArr, beatStarNum, playStarSprite);
    light(pitchStarArr, pitchStarNum, playStarSprite);
    light(endStarArr, endStarNum, playStarSprite);
    light(totalStarArr, totalStarNum, totalStarSprite);
    if (Text* t = totalScore.get()) t->setText(std::to_string(totalScoreValue));
}

void PianoGameEndPanel::Cheer(bool won) {
    if (Node* c = confetti.get()) c->setActive(won);
}

// The total's text keeps its last number here; `SetStarNum` writes it together with the next
// stars.
void PianoGameEndPanel::ResetStar() {
    light(beatStarArr, 0, playStarSprite);
    light(pitchStarArr, 0, playStarSprite);
    light(endStarArr, 0, playStarSprite);
    light(totalStarArr, 0, totalStarSprite);
    if (Node* c = confetti.get()) c->setActive(false);
}

// Mode 1 takes the first picture, so mode 4 needs a list of at least four: with three it changes
// nothing. An empty slot in the list leaves the background too.
void PianoGameEndPanel::SetGameOverBg(Image* gameBg, int mode) {
    if (!gameBg || mode < 1 || mode > 4 || static_cast<std::size_t>(mode) > gameEndGg.size()) return;
    if (const auto& sprite = gameEndGg[static_cast<std::size_t>(mode - 1)]) gameBg->setSprite(sprite);
}

void PianoGameEndPanel::onCreated() {
    // The rows are the star panel's: "Rhythm", "Pitch", "Completion" and "Total", five stars each.
    Node* panel = nullptr;
    // The first match wins, since `!panel` guards the assignment. The walk hands out const nodes,
    // and the cast gives back the mutable one that the star references need.
    node().visit([&](const Node& n) {
        if (!panel && n.name() == "StarPanel") panel = const_cast<Node*>(&n);
        return !panel;
    });
    if (!panel) return;
    // A row found by name replaces what its list held before; a row that is missing keeps its
    // list.
    auto row = [&](const char* name, std::vector<Ref<Node>>& stars) {
        Node* r = panel->find(name);
        if (!r) return;
        stars.clear();
        // Star names count from 1. A missing star is left out and later ones move up: without
        // "star2", "star3" becomes index 1 and is the second to light.
        for (int i = 1; i <= kStarsPerRow; ++i)
            if (Node* star = r->find("star" + std::to_string(i))) stars.emplace_back(star);
    };
    row("Rhythm", beatStarArr);
    row("Pitch", pitchStarArr);
    row("Completion", endStarArr);
    row("Total", totalStarArr);
}

void PianoGameEndPanel::onFirstFrame() {
    // The game is looked up on the panel's own node. If there is none the reference stays empty,
    // and each handler tests it before use.
    pianoGameMusicPlay = Ref<PianoPlayAlongGame>(node().get<PianoPlayAlongGame>());
    if (Node* back = backButton.get()) back->setActive(false);
    auto wire = [this](const Ref<Node>& n, void (PianoGameEndPanel::*handler)()) {
        if (Node* b = n.get())
            if (Button* button = b->get<Button>()) button->onClick.add(bind(this, [this, handler] { (this->*handler)(); }));
    };
    wire(backButton, &PianoGameEndPanel::onBack);
    wire(shareButton, &PianoGameEndPanel::onShare);
    wire(onceAgainButton, &PianoGameEndPanel::onOnceAgain);
    wire(nextGameButton, &PianoGameEndPanel::onNextGame);
}

void PianoGameEndPanel::onEnabled() {
    // The flag is set in the constructor and not changed afterwards, so each registration on
    // enabling is matched by the removal on disabling.
    if (subscribesShare_) ShareWorksToWeChat::Instance().register_();
}

void PianoGameEndPanel::onDisabled() {
    if (subscribesShare_) ShareWorksToWeChat::Instance().unRegister();
}

void PianoGameEndPanel::onBack() {
    if (PianoPlayAlongGame* game = pianoGameMusicPlay.get()) game->backView();
    Log::i("PianoGameEnd", "退出", false);
}

void PianoGameEndPanel::onShare() {
    PianoPlayAlongGame* game = pianoGameMusicPlay.get();
    ShareWorksToWeChat& share = ShareWorksToWeChat::Instance();
    share.setURLData("钢琴大谱表录音", "");
    // The path is asked for at the press; without a game or a recording the share gets an empty
    // one.
    const std::string mp3 = game && game->recording() ? game->recording()->mp3FilePath() : std::string();
    share.OnShareBtnClick(mp3, "piano_dpb_share", "", "");
}

void PianoGameEndPanel::onOnceAgain() {
    PianoPlayAlongGame* game = pianoGameMusicPlay.get();
    if (!game) return;
    ShareWorksToWeChat::Instance().upLoadOk = false;
    PianoPlayAlongGame::isGameOver = false;
    // Playing again gives back the host's pause, as the input chosen shows it.
    LittleGameBase::SetBaseGameCtrlObj(game->isVirtualPiano);
    // `GameSceneMode` resets the score, hides the panel, moves the score back and starts the
    // count-down itself, so the lesson's steps below must not follow it.
    if (PianoGameMusicPalyScene::isQuPuScene) {
        game->GameSceneMode();
        return;
    }
    game->videoNextIndex = game->nextIndex = 0;
    if (Node* panel = game->gameOverPanel.get()) panel->setActive(false);
    game->SetParent(game->staveLayer.get());
    // The reset comes before the first part is dealt because it still works on the old part's
    // mode, for example to rewind its video; `DealGameData` then reads part 0 over it.
    game->Reset(false);
    game->DealGameData(0, 0, 0);
    if (!PlatformUtil::isMacOS())
        if (MusicalNotationGamePractice* p = game->practice()) p->startAudioProcess();
}

void PianoGameEndPanel::onNextGame() {
    PianoPlayAlongGame* game = pianoGameMusicPlay.get();
    if (PianoGameMusicPalyScene::isQuPuScene) {
        // The flag is static and would outlive the scene, so it is cleared before going back.
        PianoGameMusicPalyScene::isQuPuScene = false;
        ZqSceneManager::Instance()->BackScene();
        return;
    }
    if (!game) return;
    ShareWorksToWeChat::Instance().upLoadOk = false;
    PianoPlayAlongGame::isGameOver = false;
    game->videoNextIndex = game->nextIndex = 0;
    if (Node* panel = game->gameOverPanel.get()) panel->setActive(false);
    game->SetParent(game->staveLayer.get());
    game->Reset(false);
    if (MusicalNotationGamePractice* p = game->practice()) p->startAudioProcess();
    // A part that waits for notes switches this static off; it goes back on for whatever plays
    // next.
    MusicalNotationGamePractice::needAudioCallBack = true;
    game->backView();
}

} // namespace pellomar
