// The host's recogniser of sung syllables, as the stand-in runs it: a measure of 16-bit PCM (16 kHz, Base64) is cut
// into sung notes by loudness, each note's pitch is read, and its degree in C (1 do .. 7 ti) is the guess.
#pragma once

#include <string>
#include <vector>

namespace pellomar::standin {

/// The degrees heard in a measure, one a sung note.
std::vector<int> guessSyllables(const std::string& pcmBase64);
/// The answer the host sends for a measure: {"index", "error", "status", "guess_list"}.
std::string syllableAnswer(int index, const std::string& pcmBase64);

} // namespace pellomar::standin
