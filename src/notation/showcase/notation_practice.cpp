#include "notation/showcase/notation_practice.h"

#include "core/scenes/zq_scene_manager.h"
#include "engines/score/game_score.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/render/text.h"
#include "platform/script/type.h"

#include <fmt/format.h>

namespace pellomar {

void NotationPractice::describe(Type<NotationPractice>& type) {
    type.field("practice", &NotationPractice::practice)
        .field("caption", &NotationPractice::caption)
        .field("right", &NotationPractice::right)
        .field("timing", &NotationPractice::timing)
        .field("wrong", &NotationPractice::wrong)
        .field("result", &NotationPractice::result)
        .field("resultText", &NotationPractice::resultText)
        .field("playLabel", &NotationPractice::playLabel)
        .field("scorePath", &NotationPractice::scorePath)
        .method("playOrPause", &NotationPractice::playOrPause)
        .method("again", &NotationPractice::again)
        .method("back", &NotationPractice::back);
}

void NotationPractice::onFirstFrame() {
    MusicalNotationGamePractice* p = practice.get();
    if (!p) return;
    p->initUI(48, 16, 150, headMeasures, false, 260);
    p->initData(scorePath);
    // The child plays the tune: the MIDI player keeps time with the metronome only, so that what the microphone
    // hears is the child's playing.
    p->TurnMidiAllTrackOn(false);
    p->TurnMidiMetronomeOn(true);
    p->Reset();
    p->onGameScoreUpdateEvent = [this, alive = Ref<NotationPractice>(this)](const GameScore&) {
        if (alive) showTally();
    };
    p->onGameOverEvent = [this, alive = Ref<NotationPractice>(this)](const GameScore& score) {
        if (alive) showResult(score);
    };
    if (Text* t = caption.get(); t && p->mnLayer)
        t->setText(p->mnLayer->render().title.empty() ? "🎹" : "🎹 " + p->mnLayer->render().title);
    showTally();
}

void NotationPractice::playOrPause() {
    MusicalNotationGamePractice* p = practice.get();
    if (!p) return;
    p->PlayOrPause();
    const bool running = p->mnLayer && p->mnLayer->IsRun() == 1;
    if (Text* label = playLabel.get()) label->setText(running ? "Pause" : "Play");
}

void NotationPractice::again() {
    if (Node* r = result.get()) r->setActive(false);
    if (MusicalNotationGamePractice* p = practice.get()) p->Reset();
    if (Text* label = playLabel.get()) label->setText("Play");
    showTally();
}

void NotationPractice::back() { ZqSceneManager::Instance()->BackScene(); }

void NotationPractice::showTally() {
    const MusicalNotationGamePractice* p = practice.get();
    if (!p) return;
    const ScoreJudge& j = p->judge();
    if (Text* t = right.get()) t->setText(fmt::format("✅ {}", j.count(beatstatus::onTime)));
    if (Text* t = timing.get()) t->setText(fmt::format("⏰ {}", j.count(beatstatus::early) + j.count(beatstatus::late)));
    if (Text* t = wrong.get()) t->setText(fmt::format("❌ {}", j.count(beatstatus::wrong)));
}

void NotationPractice::showResult(const GameScore&) {
    const MusicalNotationGamePractice* p = practice.get();
    if (!p) return;
    showTally();
    const ScoreJudge& j = p->judge();
    if (Text* t = resultText.get())
        t->setText(fmt::format("{}\n✅ {}   ⏰ {}   ❌ {}", j.grade(), j.count(beatstatus::onTime),
                               j.count(beatstatus::early) + j.count(beatstatus::late), j.count(beatstatus::wrong)));
    if (Text* label = playLabel.get()) label->setText("Play");
    if (Node* r = result.get()) r->setActive(true);
}

} // namespace pellomar
