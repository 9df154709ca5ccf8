/*
 * Formats game reports, shows them in a band and builds the end card for the scenes that host a
 * game. A host passes its report to `showReport`, which counts it and sends the line through `say`
 * to the band; the card later calls the host back with the choice.
 */
#include "devscenes/game_report.h"

#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "game_kit/base/game_result.h"
#include "game_kit/panels/my_game_over_base.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"

#include <span>

namespace pellomar {

namespace {
/// The end card's index of its left button, "再玩一次".
constexpr int kAgainButton = 2;
} // namespace

// Optional parts are left out entirely. Report 2 with status 1, score 30, passCut 3, allCut 5 and
// mode 0 reads "报告 2：status 1 · score 30 · passCut 3 · allCut 5 · mode 0".
std::string reportLine(int reports, const GameReport& r) {
    std::string line = "报告 " + std::to_string(reports) + "：status " + std::to_string(r.status) + " · score " +
                       std::to_string(r.score);
    if (r.level) line += " · level " + std::to_string(*r.level);
    line += " · passCut " + std::to_string(r.passCut) + " · allCut " + std::to_string(r.allCut) + " · mode " +
            std::to_string(r.mode);
    if (r.jsonData) line += " · " + *r.jsonData;
    return line;
}

void showAgainOrLeave(const GameVerdict& verdict, std::function<void(bool again)> choose, std::string_view name) {
    PWN::GameOverView view;
    view.verdict = verdict;
    view.message = verdict.words;
    view.rightWord = "退出";
    view.leftWord = "再玩一次";
    auto callable = scriptCallable(
        [choose = std::move(choose)](std::span<const Value> args) {
            // A missing or non-numeric argument becomes 0, which is not the again button, so it
            // counts as leaving.
            const int index = args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
            choose(index == kAgainButton);
            return Value();
        },
        std::string(name));
    PWN::showGameOver(view, Value(callable));
}

void GameHostScene::OnBackClick() { ZqSceneManager::Instance()->BackScene(); }

Node& GameHostScene::gameHome() { return gameParent ? *gameParent : node(); }

void sayInBand(Text* report, const std::string& line) {
    if (!report) return;
    report->setText(line);
    // The parent is what gets hidden, so it should hold nothing that must stay visible without a
    // line. A text with no parent just changes its words.
    if (Node* band = report->node().parent()) band->setActive(!line.empty());
}

void GameHostScene::say(const std::string& line) { sayInBand(reportText.get(), line); }

void GameHostScene::showReport(GameReport report) {
    // Counted before formatting, so the first report is number 1.
    ++reports_;
    say(reportLine(reports_, report));
}

} // namespace pellomar
