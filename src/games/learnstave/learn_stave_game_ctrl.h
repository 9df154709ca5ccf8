// Light up the staff (type 12): every line and every space ("room") of a staff is a target, and for each a lamp
// waits in its home slot. While a lamp is carried over a target, the target glows green when it is the lamp's own
// and orange when not; a lamp let go on its own target stays and lights, any other drop sends it home. When every
// lamp of the mode's staff is placed the game reports success, once; after ten minutes it reports a time-out. Four
// modes use four staves of the template.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "games/learnstave/learn_stave_rules.h"

#include <array>
#include <memory>
#include <set>
#include <string>

namespace pellomar {

template <class T>
class Type;
class Image;
class Sprite;
class Text;

class LearnStaveGameCtrl : public LittleGameBase {
public:
    static void describe(Type<LearnStaveGameCtrl>& type);

    static inline Ref<LearnStaveGameCtrl> instance;

    /// The guide-video button.
    Ref<Node> btn;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchBack() override {}
    void BranchPause() override;

    void setData(const JsonNode& data, int type);
    std::string ResultData() const;
    static void gameEnd(int status, const std::string& jsonData);
    static std::string URLtoLessonPath(const std::string& url, bool isMp4 = false);
    void VideoRePlay();

    // ---- Read by tests.
    int score = 0;
    /// The lamps lit at their first drop, the drops on places not their own, and the lamps that had one.
    TriedRun tries_;
    std::set<std::string> missedLamps_;
    int mode = 1;
    bool isPause = true;
    float timer = 0;
    bool ended() const { return ended_; }
    Node* panel() const;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void Reset();
    void drawClefs();
    void placeLampHome(Node& lamp, Node& home);
    bool canDrag(DropDrag& lamp);
    void onLifted(DropDrag& lamp);
    void onMoved(DropDrag& lamp, glm::vec2 point, Node* over);
    DropVerdict onDrop(DropDrag& lamp, Node* over, glm::vec2 point);
    Node* targetAt(glm::vec2 point) const;
    /// Whether a point lies on the staff drawn under the places.
    bool onStaffAt(glm::vec2 point) const;
    void clearHighlights();
    void setSprite(Node* node, int sprite);
    void finish(int status, const std::string& jsonData);
    void showCounts();

    std::array<Ref<Node>, 4> games;
    Ref<Node> spriteRenderer;
    Ref<Text> scoreText;
    Ref<Text> timeText;
    Ref<Image> bgImage;
    std::string guideVideo;
    std::string bgImg;
    std::string originName;
    bool ended_ = false;
};

} // namespace pellomar
