// Finger numbers (type 78): a left and a right hand, and for each finger number of the material a pair of hats
// with that number. The child drags one hat onto that finger of the left hand and the other onto the same finger of
// the right hand. A right drop fixes the hat with a cheer and scores; a wrong one says "uh-oh" and the hat slides
// back. When every listed finger wears both hats the run reports its score.
#pragma once

#include "games/piano/piano_quiz.h"
#include "platform/input/event_system.h"

#include <vector>

namespace pellomar {

/// The finger indexes (0 thumb .. 4 little finger) of an "options" list of finger numbers "1" to "5". Entries that
/// are no string, no number of a finger, or a finger already listed are left out: each finger has one pair of hats.
std::vector<int> fingerOptionsOf(const JsonNode& options);

class KnowFingering final : public PianoQuizGame {
public:
    static void describe(Type<KnowFingering>& type);
    static constexpr int kGameType = 78;
    static constexpr float kPlacedScale = 0.8f;
    static constexpr float kEndDelay = 1.5f;

    KnowFingering();
    void InitData(const JsonNode& data) override;

    const std::vector<int>& options() const { return _curOptions; }

protected:
    void onCreated() override;

private:
    void showGroup(int index);
    void wire(Node& hat, int group);
    void onDrag(Node& hat, PointerEvent& e);
    void onEndDrag(Node& hat, int group, PointerEvent& e);
    bool judgeDrop(Node& finger, int group, glm::vec2 screen);
    void endGame();

    std::vector<int> _curOptions;
    int _curRightHatIndex = 0;
    bool ended = false;
    Ref<Node> leftHand, rightHand, hats, resultPanel;
};

} // namespace pellomar
