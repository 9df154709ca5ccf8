// Send the sprites home (types 29 and 106): a staff carries numbered windows, one for each note a sprite can sing.
// The current sprite's note sounds; the child taps the window where it belongs. A right window swings its shutters
// open and the sprite flies in; a wrong one shakes. When every sprite is home the game reports its time, once; after
// ten minutes it gives up and reports a time-out. Both types are this class; 106 reports as 29.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/learnstave/learn_stave_rules.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Sprite;
class Text;

class NewLearnStaveGameCtrl : public LittleGameBase {
public:
    static void describe(Type<NewLearnStaveGameCtrl>& type);

    /// The game last created: the static report goes through it.
    static inline Ref<NewLearnStaveGameCtrl> instance;

    // ---- Set by the template.
    std::vector<std::shared_ptr<Sprite>> spriteArr;
    Ref<Node> spriteImgPre;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchBack() override {}
    void BranchPause() override;

    /// A hidden copy of the template, for a caller of its own.
    static NewLearnStaveGameCtrl* Create();
    void setData(const std::string& data, int type = 0);
    void registerGameResultCallback(MusicalBasisGameResultCallback cak) { keepResultCallback(std::move(cak)); }
    void SetField(int integral, int showIntegralTime);
    std::string ResultData() const;
    /// The report of `instance`: status 0 with the result record, or 1 with the time-out text.
    static void gameEnd(int status, const std::string& jsonData);
    static std::string URLtoLessonPath(const std::string& url, bool isMp4 = false);

    // ---- Read by tests.
    int currentIndex = 0;
    float timer = 0;
    bool isPause = true;
    bool isFirstPlay = true;
    const StaveWindowExercise& exercise() const { return exercise_; }
    bool ended() const { return ended_; }

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void reset();
    void build();
    void onSpriteClick(Node& sprite);
    void onWindowClick(Node& window);
    void flyHome(Node& window, Node& slot);
    void nextSprite();
    void playSprite(std::size_t index);
    void finish(int status, const std::string& jsonData);
    Node* slot(int number) const;
    void showClock();

    StaveWindowExercise exercise_;
    Ref<Node> bgTrans;
    Ref<Node> spriteTrans;
    Ref<Text> timeText;
    std::vector<Ref<Node>> gamePre;
    TriedRun tries_;
    bool missedThisSprite_ = false;
    int curIntegral = 0, curShowIntegralTime = 0;
    bool ended_ = false;
};

} // namespace pellomar
