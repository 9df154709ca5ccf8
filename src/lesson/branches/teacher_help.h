// The card that tells the child who the course's teacher is and how to reach them ("GetHelpPanel"), opened from the
// lesson's help button and from a practice's help card alike.
#pragma once

namespace pellomar {

class Node;

/// Opens the teacher's card under `parent`, with the course teacher's name, chat id and portrait.
void showTeacherHelp(Node* parent);

} // namespace pellomar
