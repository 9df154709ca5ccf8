/*
 * Keeps the last note that entered the trigger and, on `RecycleCurrentObj`, reports its name and
 * deactivates it; a later note replaces the remembered one.
 */
#include "game_kit/rhythm/rhythm_hor_line.h"

#include "platform/scene/node.h"
#include "platform/script/type.h"

namespace pellomar {

namespace {
constexpr std::string_view kNotePrefix = "ZqGameNote";
}

void RhythmHorLine::describe(Type<RhythmHorLine>& type) { type.field("_curNote", &RhythmHorLine::_curNote); }

bool RhythmHorLine::isNote(std::string_view name) { return name.substr(0, kNotePrefix.size()) == kNotePrefix; }

void RhythmHorLine::onTriggerEnter2D(Collider2D& other) {
    Node& note = other.node();
    if (isNote(note.name())) _curNote = &note;
}

void RhythmHorLine::RecycleCurrentObj(const TapCallback& callback) {
    Node* note = _curNote.get();
    if (!note) return;
    // The callback runs first, while this method has not yet hidden the note.
    if (callback) callback(note->name());
    note->setActive(false);
}

} // namespace pellomar
