// A judge line that remembers the last falling note to touch it, so that a tap can take that note off the line.
// Only pooled notes named "ZqGameNote" and their index count; anything else crossing the line is ignored.
#pragma once

#include "platform/base/callback.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/behaviour.h"

#include <string>
#include <string_view>

namespace pellomar {

template <class T>
class Type;

class RhythmHorLine : public Behaviour, public ContactHandler2D {
public:
    using TapCallback = Callback<void(std::string noteName)>;
    static void describe(Type<RhythmHorLine>& type);

    /// Whether a collider of this name is a falling note (the prefix in exact letter case).
    static bool isNote(std::string_view name);

    /// Hands the remembered note's name to `callback` (when given) and hides the note; nothing before a note came.
    void RecycleCurrentObj(const TapCallback& callback = {});

    Node* current() const { return _curNote.get(); }
    void onTriggerEnter2D(Collider2D& other) override;

private:
    Ref<Node> _curNote;
};

} // namespace pellomar
