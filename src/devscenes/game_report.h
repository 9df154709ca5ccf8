// What the developer's game hosts (the bounce, eat-fish and mini-game scenes) share: the line that shows a game's
// report as it came, and the end card that offers another go or the way out.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pellomar {

struct GameVerdict;

/// A report's numbers as a host shows them; `level` and `jsonData` only where the host's callback is handed them.
struct GameReport {
    int status = 0, score = 0;
    std::optional<int> level;
    int passCut = 0, allCut = 0, mode = 0;
    std::optional<std::string> jsonData;
};

/// "报告 N：status … · score … · …": the `reports`-th report so far.
std::string reportLine(int reports, const GameReport& report);

/// The end card with the verdict's words, "再玩一次" (`choose(true)`) and "退出" (`choose(false)`); `name` names the
/// card's callback for the panel script.
void showAgainOrLeave(const GameVerdict& verdict, std::function<void(bool again)> choose, std::string_view name);

} // namespace pellomar
