// The scene "MiniGameDev": a mini-game in its stand-alone mode, the one no screen of the app hands a game over in.
// It is opened as the game show is (a game-show level list in "jsonData", the group in "select_index", the media
// fetched by the loading scene first) and hands the group's levels over in mini-game mode, under the usual back
// button and play/pause control. What the game reports is shown as it came, with how many reports came, and the end
// card tells what the child did.
#pragma once

#include "game_kit/hosts/game_host.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class GameResultInfo;
class Text;

class MiniGameDevScene final : public GameHostBase {
public:
    static void describe(Type<MiniGameDevScene>& type);
    static constexpr const char* kScene = "MiniGameDev";
    static constexpr const char* kTemplate = "devscenes/mini_game_dev_scene.lua";

    /// The line that shows the reports.
    Ref<Text> reportText;

    int reports() const { return reports_; }

protected:
    void onFirstFrame() override;
    std::string guideVideoKey() const override { return "MiniGameDev_GuideVideo_"; }
    bool delaysLeaving(int) const override { return false; }

private:
    /// The group's levels as the game takes them in mini-game mode; empty when the list cannot be read.
    std::string groupData(const std::string& jsonData, int selectIndex);
    void start();
    void onRecord(GameResultInfo info);

    std::string data_;
    int reports_ = 0;
};

} // namespace pellomar
