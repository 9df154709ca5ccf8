// The words a child meets written on a card or a cell before reading them: names of instruments, of note values and
// of high and low. Each has a packaged voice that says it, so that a game can say what it writes; a child who cannot
// read hears "钢琴" where the card shows it. Words outside the list are shown only.
#pragma once

#include <string_view>

namespace pellomar {

/// The packaged file (for `packagedFile`) of the voice that says `words`, or empty when none does. Spaces round the
/// words are ignored.
std::string_view spokenWordSound(std::string_view words);

/// Whether `words` (with a voice) name an instrument, a thing a child knows by its look before its name, rather than
/// a sign of music, whose name is what the child is learning.
bool spokenWordNamesInstrument(std::string_view words);

} // namespace pellomar
