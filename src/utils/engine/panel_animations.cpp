/*
 * Animates panels opening and closing, fades images and loops emoticon sprites. Panel calls check
 * their nodes, mark the view with the animating layer and start a routine that runs eased moves
 * one after another, then resets the layer and raises the end event. The layer serves as a lock
 * shared by opening and closing. Routines hold references and look nodes up again after waiting,
 * since a node may disappear between frames.
 */
#include "utils/engine/panel_animations.h"

#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "utils/engine/delay.h"
#include "utils/log/log.h"

#include <glm/common.hpp>

#include <cmath>

namespace pellomar {

namespace {

enum class Ease { OutQuad, InOutBack, InBack };

float ease(Ease kind, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float s = 1.70158f, s2 = s * 1.525f;
    switch (kind) {
    case Ease::OutQuad: return t * (2 - t);
    // Dips below 0 first: t = 0.5 gives about -0.088, so a shrinking view swells slightly before
    // it gets smaller.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::InOutBack:
        // The two halves meet at 0.5 when t = 0.5, so the switch of formula causes no jump. The
        // curve undershoots near the start and overshoots near the end.
        if (t < 0.5f) return (2 * t) * (2 * t) * ((s2 + 1) * 2 * t - s2) / 2;
        return ((2 * t - 2) * (2 * t - 2) * ((s2 + 1) * (2 * t - 2) + s2) + 2) / 2;
    }
    return t;
}

/// A move of a node's local scale and, when asked, its world position over a time; the end values are exact.
struct Move {
    Ref<Node> node;
    glm::vec3 fromScale{1}, toScale{1}, fromPosition{0}, toPosition{0};
    bool move = false;
    float seconds = 0;
    Ease kind = Ease::OutQuad;
    double start = 0;

    static Move begin(Ref<Node> node, glm::vec3 toScale, bool move, glm::vec3 toPosition, bool onlyX, float seconds,
                      Ease kind) {
        Move m;
        m.node = node;
        // With a missing node the default start values stay, and step then reports the move as
        // ended at once.
        if (Node* n = node.get()) {
            m.fromScale = n->transform().localScale();
            m.fromPosition = n->transform().position();
        }
        m.toScale = toScale;
        m.move = move;
        // Keeping the start's y and z makes the move purely horizontal.
        m.toPosition = onlyX ? glm::vec3(toPosition.x, m.fromPosition.y, m.fromPosition.z) : toPosition;
        m.seconds = seconds;
        m.kind = kind;
        // The clock starts here, so a move must be created just before it is run, not prepared
        // ahead of earlier moves.
        m.start = Time::now();
        return m;
    }
    /// One frame of the move; true once it has ended (or its node is gone).
    bool step() const {
        Node* n = node.get();
        if (!n) return true;
        // Taken from the clock rather than summed per frame. Since t is clamped in ease, a late
        // last frame still lands on the end values.
        float t = seconds > 0 ? static_cast<float>((Time::now() - start) / seconds) : 1;
        float e = ease(kind, t);
        n->transform().setLocalScale(glm::mix(fromScale, toScale, e));
        if (move) n->transform().setPosition(glm::mix(fromPosition, toPosition, e));
        return t >= 1;
    }
};

// The moves run inside the routine that needs them (no child routines), so stopping it leaves nothing behind.
#define PELLOMAR_RUN_MOVE(m)                                                                                           \
    do { co_await wait::frame(); } while (!(m).step())

Routine openSteps(Ref<Node> view, Ref<Node> button, float time, glm::vec3 start, UIMainExtend::EventHandle done) {
    Node* v = view.get();
    if (!v) co_return;
    bool fromButton = button.get() != nullptr;
    if (fromButton) v->transform().setPosition(button->transform().position());
    v->transform().setLocalScale(glm::vec3(0.1f));
    Move grow = Move::begin(view, glm::vec3(0.3f), fromButton, start, false, time * 0.5f, Ease::OutQuad);
    PELLOMAR_RUN_MOVE(grow);
    Move settle = Move::begin(view, glm::vec3(1.0f), false, start, false, time, Ease::InOutBack);
    PELLOMAR_RUN_MOVE(settle);
    // The view may have gone during the waits; the end event is raised even then, so listeners are
    // not left hanging.
    if ((v = view.get())) {
        v->transform().setPosition(start);
        // Gives the lock back; until this line further open and close calls on the view are turned
        // away.
        v->setLayer(UIMainExtend::kUiLayer);
    }
    done->onEndEvent();
}

Routine closeSteps(Ref<Node> root, Ref<Node> view, Ref<Node> button, float time, glm::vec3 start,
                   UIMainExtend::EventHandle done) {
    Move shrink = Move::begin(view, glm::vec3(0.3f), false, start, false, time * 0.5f, Ease::InBack);
    PELLOMAR_RUN_MOVE(shrink);
    // Without a button the view leaves to the left, and the onlyX argument below keeps its height.
    glm::vec3 target = button.get() ? button->transform().position() : glm::vec3(UIMainExtend::kOffscreenLeftX, 0, 0);
    Move leave = Move::begin(view, glm::vec3(0.1f), true, target, !button.get(), time, Ease::OutQuad);
    PELLOMAR_RUN_MOVE(leave);
    if (Node* v = view.get()) {
        // Restored while closing because the next opening takes the view's current position as its
        // home. Left at the button, the panel would open there.
        v->transform().setLocalScale(glm::vec3(1));
        v->transform().setPosition(start);
        v->setLayer(UIMainExtend::kUiLayer);
    }
    // Hidden last, after the view is back in place, so the reset at full size is not left on
    // screen.
    if (Node* r = root.get()) r->setActive(false);
    done->onEndEvent();
}

Routine fade(Ref<Image> target, float endValue, double endTime, float diff) {
    for (;;) {
        co_await wait::frame();
        Image* image = target.get();
        if (!image) co_return;
        Color c = image->color();
        // diff is alpha per second: from 1 to 0 in 2 seconds it is -0.5, so a frame of 0.1 seconds
        // takes off 0.05.
        c.a += diff * Time::delta();
        image->setColor(c);
        // The sign of diff tells from which side the goal is reached. A diff of 0 means the alpha
        // is already there and ends the routine on its first frame.
        if ((diff > 0 && c.a >= endValue) || (diff <= 0 && c.a <= endValue)) co_return;
        if (Time::now() >= endTime) {
            image->setColor(c.withAlpha(endValue));
            co_return;
        }
    }
}

} // namespace

UIMainExtend::EventHandle UIMainExtend::AnimtionOpenView(Node* uiRoot, Node* openButton, float animtionTime) {
    auto done = std::make_shared<CEvent>();
    if (!uiRoot) {
        Log::E(tag, "错误.无法播放打开UI动画____uiRoot==null");
        return done;
    }
    uiRoot->setActive(true);
    Node* view = uiRoot->find("view");
    if (!view) {
        Log::E(tag, "错误.无法播放打开UI动画____view==null");
        return done;
    }
    // A move is already running. The handle returned here belongs to no routine, so this call
    // raises no end event on it; the same holds for the error returns above.
    if (view->layer() == kAnimatingLayer) return done;
    view->setLayer(kAnimatingLayer);
    // The home position is read now, before the routine moves the view to the button.
    CMono::mono()->startRoutine(openSteps(view, openButton, animtionTime, view->transform().position(), done));
    return done;
}

UIMainExtend::EventHandle UIMainExtend::AnimtionCloseView(Node* uiRoot, Node* openButton, float animtionTime) {
    auto done = std::make_shared<CEvent>();
    if (!uiRoot) {
        Log::E(tag, "错误.无法播放关闭UI动画____uiRoot==null");
        return done;
    }
    uiRoot->setActive(true);
    Node* view = uiRoot->find("view");
    if (!view) {
        Log::E(tag, "错误.无法播放关闭UI动画____view==null");
        return done;
    }
    if (view->layer() == kAnimatingLayer) return done;
    view->setLayer(kAnimatingLayer);
    CMono::mono()->startRoutine(closeSteps(uiRoot, view, openButton, animtionTime, view->transform().position(), done));
    return done;
}

Image* UIMainExtend::FDoFado(Image* target, float endValue, float duration) {
    if (!target) return target;
    // Sets the value directly, because the rate below divides by the duration.
    if (duration <= 0) {
        target->setColor(target->color().withAlpha(endValue));
        return target;
    }
    float diff = (endValue - target->color().a) / duration;
    CMono::mono()->startRoutine(fade(target, endValue, Time::now() + duration, diff));
    return target;
}

UIMainExtend::CLoopPlayEmoticon* UIMainExtend::Play(Image& emoticon, std::vector<std::shared_ptr<Sprite>> sprites,
                                                    float scale) {
    auto* player = emoticon.node().get<CLoopPlayEmoticon>();
    if (!player) player = &emoticon.node().add<CLoopPlayEmoticon>();
    // The routine reads the first sprite and wraps by the list's size, so an empty list must not
    // reach it.
    if (!sprites.empty()) player->startRoutine(player->_Play(&emoticon, std::move(sprites), 0, scale));
    return player;
}

Routine UIMainExtend::CLoopPlayEmoticon::_Play(Ref<Image> emoticon, std::vector<std::shared_ptr<Sprite>> sprites,
                                               int index, float scale) {
    for (;;) {
        // Checked at the start of each round. Dropping the callback here means that it must be set
        // again before a later Play.
        if (!node().activeInHierarchy()) {
            onEndEvent = nullptr;
            co_return;
        }
        Image* image = emoticon.get();
        if (!image) co_return;
        image->setSprite(sprites[static_cast<size_t>(index)]);
        Ref<Node> node = &image->node();
        double shownAt = Time::now();
        // With scale 1.5 the image pops to 1.5, settles at 1.2 and is set to about 0.67 before the
        // next sprite.
        Move pop = Move::begin(node, glm::vec3(scale), false, glm::vec3(0), false, 0.6f, Ease::InOutBack);
        PELLOMAR_RUN_MOVE(pop);
        Move settle = Move::begin(node, glm::vec3(0.8f * scale), false, glm::vec3(0), false, 0.2f, Ease::OutQuad);
        PELLOMAR_RUN_MOVE(settle);
        // Fills the round up to 1.5 seconds: the moves take about 0.8, leaving about 0.7. Slow
        // frames shorten the pause, not the moves.
        double left = 1.5 - (Time::now() - shownAt);
        if (left > 0) co_await wait::seconds(static_cast<float>(left));
        if (Node* n = node.get()) n->transform().setLocalScale(glm::vec3(1.0f / scale));
        // Reports the sprite just shown, before the index advances; three sprites give 0, 1, 2, 0.
        onEndEvent(index);
        index = (index + 1) % static_cast<int>(sprites.size());
    }
}

void UIMainExtend::CLoopPlayEmoticon::Stop() {
    // Switching the node off ends its routines; the image keeps its sprite.
    node().setActive(false);
    node().setActive(true);
}

#undef PELLOMAR_RUN_MOVE

} // namespace pellomar
