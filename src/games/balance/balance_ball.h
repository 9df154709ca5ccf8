// A free note ball of the balance game: the child drags it from its home slot onto a pan, between the pans or back.
// It seats itself in the first free slot of a pan and adds its weight to that pan, takes it off again when it
// leaves, glides to its places, moves down when a lower slot of its pan frees up, and holds the beam still while it
// moves.
#pragma once

#include "platform/base/color.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"

#include <glm/vec3.hpp>

#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Image;
class Sprite;
class BalanceBeam;
class BalanceLoader;

class BalanceBall : public Behaviour,
                    public BeginDragHandler,
                    public DragHandler,
                    public EndDragHandler,
                    public PointerDownHandler,
                    public PointerUpHandler {
public:
    static void describe(Type<BalanceBall>& type);

    /// The ball's weight: the value of its material.
    float owerWight = 1;

    // ---- Set by the template.
    Ref<AudioClip> putdowemClip;
    Ref<AudioClip> endDragClip;
    Ref<Sprite> TempSprite;
    Ref<Sprite> OrageSprite;
    /// The picture's tint once the finger lets go.
    Color releaseTint = palette::white;
    /// The home slot has a decoration (its first child) that shows only while the ball is at home.
    bool decoratedHome = false;

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;

    void TestDelte();
    /// Seats the ball at once on a pan chosen at random, if that pan has room.
    void SetOrageBall();
    /// Takes the ball off its pan (if seated) and puts it at home at once.
    void sendHome();

    bool seated() const;
    bool moving() const { return isMove; }

protected:
    void onCreated() override;
    void onFrame() override;
    void onDisabled() override;

private:
    enum class Pan { Left, Right };

    BalanceBeam* beam() const;
    Node* firstFreeSlot(Pan pan) const;
    Pan panOf(const Node& slot) const;
    void takeOff(Node& from);
    /// Onto the first free slot of a pan; `moved`: from a slot of the same pan, which changes no weight.
    void seat(Pan pan, bool moved = false);
    void goHome();
    void glideTo(glm::vec3 target);
    void Move(float dt);
    void ChangePos();
    void cancelDrag();
    /// A screen point on the plane of a transform, in world units.
    glm::vec3 MyPointToworld(glm::vec2 a, const Node& TagesTrans) const;
    void playDropSound();
    void setHovered(Node* pan);
    void setDecorationAlpha(Node* slot, float alpha);
    Image* ballImage() const;
    Image* tintImage() const;
    float worldPerPixel() const;

    Ref<BalanceLoader> loader;
    Ref<AudioSource> Sources;
    /// The home slot, and the layer the ball is carried in.
    Ref<Node> home, Parent;
    std::vector<Ref<Node>> objects;
    /// Where the ball goes back to at the end of the drag.
    Ref<Node> TempParent;
    Ref<Node> Obj;
    Ref<Node> TempObj;
    glm::vec3 origlPos{0};
    glm::vec3 TragePos{0};
    bool isMove = false;
    bool dragging = false;
    float Temptime = 0.01f;
};

} // namespace pellomar
