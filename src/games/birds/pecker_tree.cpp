// The woodpecker's tree: a root with grass, a trunk of two pieces a screen high, two branches at different heights
// and clouds. Between levels trunk and branches slide down so that the woodpecker seems to climb to a new branch; a
// replay of several levels slides the way back down to the root. Every move ends by setting the next level up.
#include "games/birds/pecker_game.h"

#include "core/nodes/game_object_panel_extend.h"
#include "platform/anim/tween.h"

namespace pellomar {

namespace {
// Times are in seconds. kSlide is the time of one slide, whatever its distance, and kSettle the
// shorter last move onto the screen. kBranchRise is how far the upper branch stands above the
// lower one.
constexpr float kSlide = 0.3f, kSettle = 0.15f, kBranchRise = 248, kCloudFar = 1000, kCloudStep = 50;
} // namespace

// Moves a part in height only and keeps its x and z. A null part is skipped, so callers can pass a
// reference's get() unchecked.
void PeckerGameMain::SetLocalPostion(Node* part, float y) {
    if (!part) return;
    const glm::vec3 p = part->transform().localPosition();
    part->transform().setLocalPosition({p.x, y, p.z});
}

// Odd rounds put branch 0 up at 248 and branch 1 at 0, even rounds the reverse. SetPeckerPos takes
// its perch from the same parity, so the two have to change together.
void PeckerGameMain::SetBranchLORPos() {
    const bool odd = playRoundCount % 2 == 1;
    if (branchLRList.size() > 0) SetLocalPostion(branchLRList[0].get(), odd ? kBranchRise : 0);
    if (branchLRList.size() > 1) SetLocalPostion(branchLRList[1].get(), odd ? 0 : kBranchRise);
}

void PeckerGameMain::SetPeckerPos() {
    const std::size_t p = static_cast<std::size_t>(playRoundCount % 2);
    Node* bird = pecker.get();
    // Without a perch for this parity the bird stays on its old one.
    if (!bird || p >= peckerPosList.size() || !peckerPosList[p]) return;
    bird->setParent(peckerPosList[p].get(), false);
    bird->transform().setLocalPosition({0, 0, 0});
    // On the left branch the woodpecker faces the other way.
    if (p == 1) {
        bird->transform().setLocalEulerAngles({0, 0, 0});
        bird->transform().setLocalScale({1, 1, 1});
    } else {
        bird->transform().setLocalEulerAngles({0, -180, 0});
        bird->transform().setLocalScale({-1, 1, 1});
    }
}

// Sets the start state that climb() counts on: root in view, trunk switched off and parked one
// screen above.
void PeckerGameMain::InitTreeAndCloud() {
    if (Node* r = treeRoot.get()) {
        r->setActive(true);
        r->transform().setLocalPosition({0, 0, 0});
    }
    if (Node* t = treeTrunk.get()) {
        t->setActive(false);
        t->transform().setLocalPosition({0, screenHight, 0});
    }
    for (std::size_t i = 0; i < cloudList.size(); ++i)
        if (Node* c = cloudList[i].get()) {
            // The drift loops without end, so a second call would otherwise leave two drifts
            // pulling at one cloud.
            tween::kill(*c);
            // Later clouds move faster: cloud 0 takes 40 s, cloud 1 30 s, cloud 3 10 s. Cloud 4
            // would get 0 s and is left standing.
            const float seconds = 40.0f - 10.0f * static_cast<float>(i);
            if (seconds > 0) tween::localMoveAxis(*c, 0, kCloudFar, seconds).loops(-1, LoopType::Restart);
        }
}

void PeckerGameMain::CloudDT(bool isInit) {
    Node* c = cloud.get();
    if (!c) return;
    const float y = isInit ? 0 : c->transform().localPosition().y - kCloudStep;
    tween::localMoveAxis(*c, 1, y, 1);
}

// With the count at 0 and several scores the tree slides back down first. With a single score
// there is no way to slide, so the round is set up on the spot.
void PeckerGameMain::NextRounds() {
    if (playRoundCount > 0) {
        startRoutine(climb());
    } else if (peckerGameJsonData.qvtList.size() > 1) {
        startRoutine(backToRoot());
    } else {
        CreateTopGroups();
        InitRoundData();
    }
}

Routine PeckerGameMain::climb() {
    CloudDT(false);
    // Only the first climb leaves the root. Trunk, root and branches move linearly over the same
    // time, so they travel as one picture.
    if (playRoundCount == 1) {
        if (Node* t = treeTrunk.get()) {
            t->setActive(true);
            tween::localMoveAxis(*t, 1, 0, kSlide).ease(Ease::Linear);
        }
        if (Node* r = treeRoot.get()) {
            Ref<Node> root(r);
            tween::localMoveAxis(*r, 1, -screenHight, kSlide).ease(Ease::Linear).onComplete(bind(this, [root] {
                if (root) root->setActive(false);
            }));
        }
        if (Node* b = branch.get()) co_await tween::localMoveAxis(*b, 1, -screenHight, kSlide).ease(Ease::Linear);
    } else {
        SetLocalPostion(treeTrunk.get(), 0);
    }
    co_await startRoutine(branchPassage());
}

Routine PeckerGameMain::branchPassage() {
    if (Node* a = peckerAnim.get()) a->setActive(false);
    // The trunk's two pieces are each a screen high, so jumping back after one screen looks like
    // endless bark. Two loops of 0.3 s match the two branch slides below.
    if (Node* t = treeTrunk.get()) tween::localMoveAxis(*t, 1, -screenHight, kSlide).loops(2, LoopType::Restart);
    if (Node* b = branch.get()) {
        co_await tween::localMoveAxis(*b, 1, -screenHight, kSlide);
        SetLocalPostion(b, screenHight);
        co_await tween::localMoveAxis(*b, 1, -screenHight, kSlide);
        SetLocalPostion(b, screenHight);
        // Heights and perch change while the group is parked a screen above, out of sight. The
        // bird is switched on before the settling move and so rides in with its branch.
        SetBranchLORPos();
        SetPeckerPos();
        if (Node* a = peckerAnim.get()) a->setActive(true);
        co_await tween::localMoveAxis(*b, 1, 0, kSettle);
    }
    if (Node* t = treeTrunk.get()) tween::pause(*t);
    InitRoundData();
}

Routine PeckerGameMain::backToRoot() {
    CloudDT(true);
    Node* trunk = treeTrunk.get();
    Node* group = branch.get();
    if (trunk) {
        trunk->setActive(true);
        SetLocalPostion(trunk, -screenHight);
        Ref<Node> t(trunk);
        // Four loops of 0.3 s take 1.2 s, as do the group's first slide and its three loops. The
        // root therefore comes up as the group makes its last move.
        tween::localMoveAxis(*trunk, 1, 0, kSlide).loops(4, LoopType::Restart).onComplete(bind(this, [this, t] {
            SetBranchLORPos();
            SetPeckerPos();
            if (Node* r = treeRoot.get()) {
                r->setActive(true);
                tween::localMoveAxis(*r, 1, 0, kSlide).ease(Ease::Linear);
            }
            if (t) tween::localMoveAxis(*t, 1, screenHight, kSlide).ease(Ease::Linear);
        }));
    }
    if (group) {
        co_await tween::localMoveAxis(*group, 1, screenHight, kSlide).ease(Ease::Linear);
        if (Node* a = peckerAnim.get()) a->setActive(false);
        SetLocalPostion(group, -screenHight);
        co_await tween::localMoveAxis(*group, 1, screenHight, kSlide).loops(3, LoopType::Restart);
        SetLocalPostion(group, -screenHight);
        if (Node* a = peckerAnim.get()) a->setActive(true);
        CreateTopGroups();
        InitRoundData();
        co_await tween::localMoveAxis(*group, 1, 0, kSlide).ease(Ease::Linear);
    } else {
        CreateTopGroups();
        InitRoundData();
    }
    // The trunk ends a screen up and switched off, just as InitTreeAndCloud leaves it, ready for
    // the next first climb.
    if (trunk) trunk->setActive(false);
}

} // namespace pellomar
