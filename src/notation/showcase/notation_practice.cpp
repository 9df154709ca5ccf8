/*
 * Runs a practice session in which a score is followed as the child plays it, and grades the run
 * at its end. The first frame sets up the practice object, loads the score into it and hooks its
 * events: judged beats are recoloured, score updates refresh the tally, and the end of the game
 * leads to the result panel. Counts are kept in the practice object's judge and read from there
 * each time, so nothing here has to be kept in step with them. Starting again from the button or
 * from the result panel takes the same path.
 */
#include "notation/showcase/notation_practice.h"

#include "content/records/result_data.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "engines/score/game_score.h"
#include "game_kit/results/pass_rule.h"
#include "game_kit/results/result_panle.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/gamenodes/mn_node.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/ui/kit_icons.h"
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
        .field("playLabel", &NotationPractice::playLabel)
        .field("scorePath", &NotationPractice::scorePath)
        .method("playOrPause", &NotationPractice::playOrPause)
        .method("again", &NotationPractice::again)
        .method("back", &NotationPractice::back);
}

// Without a practice object the screen stays as the template made it. The order counts: the layout
// is set by initUI before initData loads the score, and the caption reads the title from the
// render that loading leaves.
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
    // Early and late notes get a colour of their own, so the child sees which notes were off the beat.
    if (MusicalNotationGameLayer* layer = p->mnLayer.get())
        layer->ChangeBeatColorEvent = bind(this, &NotationPractice::colourBeat);
    // The callback is stored in the practice object, so it also holds a Ref to this screen and
    // tests it before using `this`.
    p->onGameScoreUpdateEvent = [this, alive = Ref<NotationPractice>(this)](const GameScore&) {
        if (alive) showTally();
    };
    p->onGameOverEvent = [this, alive = Ref<NotationPractice>(this)](const GameScore& score) {
        if (alive) showResult(score);
    };
    if (Text* t = caption.get(); t && p->mnLayer)
        t->setText(p->mnLayer->render().title);
    showTally();
}

// Early and late share one colour, as they share one number in the tally. A status outside the
// four verdicts gives opaque black.
Color NotationPractice::verdictColor(int status) {
    switch (status) {
    case beatstatus::onTime: return Color::rgb(0x2E9E4F);
    case beatstatus::early:
    case beatstatus::late: return Color::rgb(0xE0A000);
    case beatstatus::wrong: return Color::rgb(0xE53935);
    default: return Color{0, 0, 0, 1};
    }
}

// Only nodes whose name ends in "doColor" are recoloured; the other parts of the beat keep their
// colour. The walk hands out const nodes, hence the cast.
void NotationPractice::colourBeat(int status, Node& beat, const BeatRender&) {
    const Color c = verdictColor(status);
    beat.visit([&](const Node& n) {
        if (n.name().ends_with("doColor")) MusicalNotation::setGlyphColor(const_cast<Node&>(n), c);
        return true;
    });
}

void NotationPractice::playOrPause() {
    MusicalNotationGamePractice* p = practice.get();
    if (!p) return;
    p->PlayOrPause();
    // The state is read back from the layer after the switch, so the button shows what really
    // happened; without a layer it counts as not running.
    const bool running = p->mnLayer && p->mnLayer->IsRun() == 1;
    showPlaying(running);
}

// The button names what a press will do next, so a running score shows the pause text and icon.
// The icon is looked up under the label's parent.
void NotationPractice::showPlaying(bool running) {
    Text* label = playLabel.get();
    if (!label) return;
    label->setText(running ? "暂停" : "播放");
    if (Node* button = label->node().parent()) showKitIcon(button->find("icon"), running ? "pause" : "play");
}

// Also the result panel's play-again callback, so the panel is closed first. The tally is written
// after Reset, to show the counts as Reset leaves them.
void NotationPractice::again() {
    if (PanelManager::Instance().ready()) PanelManager::Instance().ClosePanel(ResultPanle::kPanelName);
    if (MusicalNotationGamePractice* p = practice.get()) p->Reset();
    showPlaying(false);
    showTally();
}

void NotationPractice::back() { ZqSceneManager::Instance()->BackScene(); }

void NotationPractice::showTally() {
    const MusicalNotationGamePractice* p = practice.get();
    if (!p) return;
    const ScoreJudge& j = p->judge();
    if (Text* t = right.get()) t->setText(fmt::format("{}", j.count(beatstatus::onTime)));
    if (Text* t = timing.get()) t->setText(fmt::format("{}", j.count(beatstatus::early) + j.count(beatstatus::late)));
    if (Text* t = wrong.get()) t->setText(fmt::format("{}", j.count(beatstatus::wrong)));
}

// The grade comes from the judge's counts; the score handed over by the event is not used.
void NotationPractice::showResult(const GameScore&) {
    const MusicalNotationGamePractice* p = practice.get();
    if (!p) return;
    showTally();
    showPlaying(false);
    const ScoreJudge& j = p->judge();
    // Whatever the recogniser heard right but neither late nor on time counts as early.
    const int late = j.count(beatstatus::late), onTime = j.count(beatstatus::onTime);
    // Taken as the remainder, so that the four groups add up to all judged notes: with 20 judged,
    // 3 wrong, 2 late and 12 on time, early is 3.
    const int early = j.judged() - j.count(beatstatus::wrong) - late - onTime;
    const GradedTake take = gradeTake({early, late, onTime, j.judged()}, static_cast<float>(j.totalPoints()));
    ResultData& result = ResultData::Instance();
    recordTake(result, take);
    recordVerdict(result, countTake(std::nullopt, 0, take.levelIndex, false));
    // ResultData is one shared instance, so the callbacks this screen has no use for are cleared;
    // one set by another screen would otherwise stay in force. The panel is shown last, when
    // everything is filled in.
    result.playAgainButtonCallback = bind(this, &NotationPractice::again);
    result.playNextButtonCallback = nullptr;
    result.onClosePanelCallback = nullptr;
    result.getHelpButtonCallback = nullptr;
    result.sendTeacherButtonCallback = nullptr;
    PanelManager::Instance().ShowPanel(ResultPanle::kPanelName, &node());
}

} // namespace pellomar
