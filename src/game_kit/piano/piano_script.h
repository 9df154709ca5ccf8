// The key list of the instrument games' piano model: every child of its "WhiteKeys" and "BlackKeys" children is a
// key named by its key number, and the list holds them all in the order of those numbers.
#pragma once

#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

/// Orders keys by their names read as whole numbers; a name that is not one sorts after every number.
std::vector<Node*> keysByNumber(std::vector<Node*> keys);

class PianoScript final : public Behaviour {
public:
    static void describe(Type<PianoScript>& type);

    /// The first key list made; later ones do not replace it.
    static inline Ref<PianoScript> Instance;

    Ref<Node> whiteKeys, blackKeys;
    std::vector<Ref<Node>> listKeys;

    void InitPiano();

protected:
    void onCreated() override;
    void onDestroyed() override;
};

} // namespace pellomar
