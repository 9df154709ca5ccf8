// A card of the classification train and the train's row of compartments.
//
// The card's picture is what the child carries: pressed it sounds and grows, dragged it follows the finger, and let
// go over the compartment row (its trigger meets the row's collider, named "CompartmentGroup") it boards the train
// when it belongs and goes home when it does not. In a challenge no colour hint shows, and a card's first wrong drop
// ends the attempt through the game's pass-data hook.
//
// The row's children are its slots; a slot's first child holds the picture of the card that boarded, and an empty
// slot's picture is off. Slots fill from the last towards the first.
#pragma once

#include "games/trains/classify_rules.h"
#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/behaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace pellomar {
class Image;
class Outline;
class RectTransform;
class Sprite;
template <class T>
class Type;
} // namespace pellomar

namespace pellomar::trains {

class InstrumentClassify;
class ZqGameCompartment;

class ZqGameInstrument : public Behaviour,
                         public PointerDownHandler,
                         public PointerUpHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public ContactHandler2D {
public:
    using gameErrorCall = Callback<void(Node& card)>;
    static void describe(Type<ZqGameInstrument>& type);

    /// Shows a card: its outline's colour, and its picture (the template's when it names none).
    void SetInstrument(const ZqGameInstrumentData& data);
    /// Sends the card home.
    void ReBackOriPosition();

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onTriggerEnter2D(Collider2D& other) override;
    void onTriggerExit2D(Collider2D& other) override;

    /// The picture shown when the card names none.
    std::shared_ptr<Sprite> _sprite_v1;
    static inline const char* _trainCompartment = "CompartmentGroup";
    /// Set on a challenge's first wrong drop, cleared on a right one.
    static inline bool gameError = false;
    gameErrorCall gamePassData;
    gameErrorCall gameDown;

    const ZqGameInstrumentData& data() const { return _instrumentData; }
    int errorCount = 0;
    bool isInArea() const { return _isInArea; }

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    /// Tells the game, through the card's parents, to light the train or not.
    void setTrainLights(bool on);
    void showOutline(bool on);
    void scaleTo(float to);

    RectTransform* _rectTransform = nullptr;
    glm::vec3 _newPos{0};
    glm::vec3 _oriPos{0};
    bool _hasOriPos = false;
    ZqGameInstrumentData _instrumentData;
    bool _isCorrect = false;
    std::string _imgUrl, _audioUrl;
    Ref<Image> _img;
    std::string _wrongAudioPath, _rightAudioPath;
    Ref<ZqGameCompartment> _gmCompartment;
    Ref<Outline> _outLine;
    bool _isInArea = false;
    glm::vec3 _touchOffset{0};
};

class ZqGameCompartment : public Behaviour {
public:
    static void describe(Type<ZqGameCompartment>& type);

    /// Boards a card: its picture fills a slot, the game counts it and says whether play goes on; a full row sends
    /// the train off. With `endAction`, it runs three seconds later.
    void PutTrainCompartment(Node& card, Callback<void()> endAction = {});
    /// Fills the next slot with a picture; `fillLevel` counts it.
    void PutGameobjectInCompartment(std::shared_ptr<Sprite> sprite, int& fillLevel);
    bool IsCompartmentFull() const { return _currentCapacity == _maxCapacity; }
    /// Empties every slot's picture.
    void ClearSlots();

    int currentCapacity() const { return _currentCapacity; }
    void setCurrentCapacity(int value) { _currentCapacity = value; }
    int maxCapacity() const { return _maxCapacity; }

    Ref<InstrumentClassify> classify;

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    int _maxCapacity = 0;
    int _currentCapacity = 0;
};

} // namespace pellomar::trains
