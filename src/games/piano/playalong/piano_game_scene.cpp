/*
 * Plays one score on the older play-along game by filling the game's public fields and the
 * practice engine itself, without the lesson's part list. Control runs from the first frame
 * through `init` to the picture count-down, which ends by pressing the game's pause button to
 * start it. After that `onFrame` waits for the game to raise `isSceneGameOver` and shows the end
 * panel. `isQuPuScene`, raised in `init`, is what makes the game take its scene branches.
 */
#include "games/piano/playalong/piano_game_scene.h"

#include "content/records/stave_practice_data.h"
#include "core/scenes/zq_scene_manager.h"
#include "game_kit/piano/keyboard_manager.h"
#include "games/piano/playalong/play_along_game.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <charconv>

namespace pellomar {

namespace {
constexpr int kFirstWhite = 16, kWhiteCount = 14;
constexpr float kSceneStarSpeed = 60;
constexpr float kPictureSeconds = 1;
} // namespace

// The whole text must be a number: "3" gives "2", while "3a" stops short of the end and gives "".
// A leading space, a plus sign or a value too large for an int gives "" as well.
std::string themeOfMaterialType(const std::string& materialType) {
    int value = 0;
    const char* end = materialType.data() + materialType.size();
    auto [at, error] = std::from_chars(materialType.data(), end, value);
    if (materialType.empty() || error != std::errc{} || at != end) return "";
    return std::to_string(value - 1);
}

void PianoGameMusicPalyScene::describe(Type<PianoGameMusicPalyScene>& type) {
    type.field("pianoGame", &PianoGameMusicPalyScene::pianoGame)
        .field("mnPractice", &PianoGameMusicPalyScene::mnPractice);
}

void PianoGameMusicPalyScene::onCreated() {
    current = Ref<PianoGameMusicPalyScene>(this);
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->needInitAudio = true;
}

void PianoGameMusicPalyScene::onEnabled() {
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->needInitAudio = true;
}

void PianoGameMusicPalyScene::onFirstFrame() { init(); }

void PianoGameMusicPalyScene::init() {
    isQuPuScene = true;
    const StavePracticeData& data = StavePracticeData::Instance();
    qvturl = data.qvt_url;
    startMusic = data.mp3_url1;
    musicUrl = data.mp3_url2;
    bgFrameUrl = data.bg_frame_Url;
    bgUrl = data.bg_Url;
    const std::string materialType = ZqSceneManager::GetParams("materialType", "");
    PianoGameMusicPlay* game = pianoGame.get();
    MusicalNotationGamePractice* p = mnPractice.get();
    if (!game || !p) {
        Log::E("PianoGameForMusicScore", "场景里没有游戏", false);
        return;
    }
    // The paths and the theme must be in place before `InitUI`, which applies the theme and loads
    // the background and frame pictures from them.
    game->gameBgPath = bgUrl;
    game->xiangKuangPath = bgFrameUrl;
    game->bgMusicPath = musicUrl;
    game->startMusic = startMusic;
    game->themeMode = themeOfMaterialType(materialType);
    if (game->themeMode.empty()) Log::i("PianoGameForMusicScore", "materialType 不是数字: " + materialType, false);
    p->initUI(38, 16, 150, 0, false, game->look().cursorOffset, false, true, false);
    if (!p->initData(qvturl)) Log::i("PianoGameForMusicScore", "乐谱读不出, 用示例乐谱: " + qvturl, false);
    PianoPlayAlongGame::localqvtPath = qvturl;
    game->InitUI();
    if (Node* area = game->staveBackGround.get()) area->setActive(true);
    p->startAudioProcess();
    MusicalNotationGamePractice::needAudioCallBack = true;
    if (Node* video = game->VideoPanel.get()) video->setActive(false);
    if (Node* keys = game->keyborad.get()) keys->setActive(true);
    if (KeyboardManager* k = game->keyboardManager.get()) k->InitKeyboard(kFirstWhite, kWhiteCount);
    startRoutine(game->KeyName());
    game->starSpeeed = kSceneStarSpeed;
    // No part is read here, so the mode is set by hand. With 4, play and pause drive the practice
    // engine and leave the video player alone.
    game->curMode = 4;
    // The recorder runs on the audio engine, which the practice engine sets up on its own first frame, after this one.
    if (!PlatformUtil::isEditor())
        startRoutine([](Ref<PianoGameMusicPlay> g) -> Routine {
            // The game may be gone after the wait, so the reference is tested before it is used.
            co_await wait::frame();
            if (g) g->startSceneRecorder();
        }(Ref<PianoGameMusicPlay>(game)));
    if (Node* back = game->backButton.get()) back->setActive(true);
    startRoutine(playCountDown(), "playCountDown");
}

Routine PianoGameMusicPalyScene::playCountDown() {
    // Held as a reference rather than a pointer, because the game can go away during any of the
    // waits; it is tested again after them.
    Ref<PianoGameMusicPlay> game = pianoGame;
    if (!game) co_return;
    if (Node* mask = game->maskPanel.get()) mask->setActive(true);
    // The loop runs over a copy, so a change to the game's list during the waits cannot break it.
    // Three pictures take three seconds; an empty list goes straight on to the start.
    const auto pictures = game->countSpriteArr;
    for (const auto& picture : pictures) {
        if (!game) co_return;
        if (Image* number = game->countNum.get()) {
            number->node().setActive(true);
            number->setSprite(picture);
        }
        co_await wait::seconds(kPictureSeconds);
    }
    if (!game) co_return;
    if (Image* number = game->countNum.get()) number->node().setActive(false);
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->AddAudioTrackPath(musicUrl, true);
    // The button toggles on this flag: with it false the older game takes its starting branch,
    // runs its own count-down and plays when that ends.
    game->isGamePlay = false;
    game->onPauseButtonClick();
}

void PianoGameMusicPalyScene::onFrame() {
    PianoGameMusicPlay* game = pianoGame.get();
    if (!game || !game->isSceneGameOver) return;
    // Cleared before the panel is filled, so one raised flag shows the panel once and not on each
    // frame.
    game->isSceneGameOver = false;
    game->SetGameEndPanel();
}

void PianoGameMusicPalyScene::pauseForSignIn() {
    PianoGameMusicPlay* game = pianoGame.get();
    if (!game) return;
    // Only a game that plays is paused: one that waits for its count-down, or is paused, is left waiting.
    if (game->isGamePlay) game->onPauseButtonClick();
    else if (game->countDownRunning()) game->stopCountDownPanel();
}

void PianoGameMusicPalyScene::onDisabled() {
    // The flag is static: left on, a lesson's game made later would take the scene's branches.
    isQuPuScene = false;
    Log::i("PianoGameForMusicScore", "退出", false);
}

} // namespace pellomar
