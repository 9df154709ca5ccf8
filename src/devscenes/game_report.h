// What the developer's game hosts (the bounce, eat-fish and mini-game scenes) share: the line that shows a game's
// report as it came, and the end card that offers another go or the way out.
#pragma once

#include "platform/scene/behaviour.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pellomar {

struct GameVerdict;
class Text;
template <class T>
class Type;

/// A report's numbers as a host shows them; `level` and `jsonData` only where the host's callback is handed them.
struct GameReport {
    int status = 0, score = 0;
    std::optional<int> level;
    int passCut = 0, allCut = 0, mode = 0;
    std::optional<std::string> jsonData;
};

/// "报告 N：status … · score … · …": the `reports`-th report so far.
std::string reportLine(int reports, const GameReport& report);

/// Shows `line` in a developer's report band (the text's parent), and the band only while it has a line: empty, it
/// would be a blank bar over the game.
void sayInBand(Text* report, const std::string& line);

/// The end card with the verdict's words, "再玩一次" (`choose(true)`) and "退出" (`choose(false)`); `name` names the
/// card's callback for the panel script.
void showAgainOrLeave(const GameVerdict& verdict, std::function<void(bool again)> choose, std::string_view name);

/// A developer's scene that hosts one game it makes itself (the bounce and eat-fish scenes): where the game goes,
/// the line that shows its reports as they came, and the way back.
class GameHostScene : public Behaviour {
public:
    Ref<Node> gameParent;
    Ref<Text> reportText;

    void OnBackClick();
    int reports() const { return reports_; }

protected:
    /// The template's fields and methods of a host, for the owner's `describe`.
    template <class T>
    static void describeHost(Type<T>& type) {
        type.field("gameParent", static_cast<Ref<Node> T::*>(&GameHostScene::gameParent))
            .field("reportText", static_cast<Ref<Text> T::*>(&GameHostScene::reportText))
            .method("OnBackClick", &GameHostScene::OnBackClick);
    }
    /// Where the game goes: `gameParent`, else the scene's own node.
    Node& gameHome();
    /// Shows the line in the report band.
    void say(const std::string& line);
    /// Counts the report and shows it as it came.
    void showReport(GameReport report);

private:
    int reports_ = 0;
};

} // namespace pellomar
