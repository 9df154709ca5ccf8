#pragma once
// A compact way to write a tune, turned into the MusicXML the library reads. Tests and samples use it.
//
//   title: Twinkle          header lines: title, tempo (quarters a minute), key (fifths, or a name: G, F, Am …),
//   tempo: 100              time (4/4), program (General MIDI, from 0), tab (open strings, first first: E4 B3 G3 …),
//   key: C                  capo; `part: NAME` starts another part and `staves: 2` gives it two staves
//   time: 4/4
//   | C4/4 C4/4 G4/4 G4/4 | A4/4"twin" A4/4 G4/2 |
//   2: | C3/1 | F3/2 C3/2 |        a line may name its staff (2:) or staff and voice (1.2:)
//
// Notes: pitch and value, `C#4/8`, `Bb3/4.` (dotted), `C4/4n` (natural shown); `r/4` a rest; `C4+E4+G4/2` a
// chord; `~` after a note ties it to the next; `"syllable"` after a note its lyric; `@2:3` after a note its
// string and fret; `g:D5/16` a grace note before the next note; `3{ C4/8 D4/8 E4/8 }` a tuplet; `[Am]` or
// `[C:x32010]` a chord name, with a diagram from the lowest string up; `|:` and `:|` repeats (`:|3` three times);
// `|1` and `|2` start a volta; `%ds`, `%dc`, `%fine`, `%segno`, `%coda`, `%tocoda` jump marks; `<` `>` `!`
// start a crescendo, a diminuendo and end it; `8va` `8vb` `8off` octave shifts.

#include <string>
#include <string_view>

namespace pellomar::score {

// The tune as a partwise MusicXML document; a malformed token becomes a comment and is left out.
std::string tuneToMusicXml(std::string_view tune);

} // namespace pellomar::score
