-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "covered text", path = "/Guitar/chordBorder/finger", under = "/NoteItem4",
    reason = "a guitar chord's card stands only 3.5 units above the top string, so the top string's note pills lie "
             .. "over the foot of its diagram: the finger numbers on its fourth fret are half hidden; the card is to "
             .. "stand clear above the pills" },
  { fault = "covered text", path = "/Guitar/chordBorder/finger", under = "/NoteItem5",
    reason = "as above: a guitar chord's fourth-fret finger numbers under the top string's note pills" },
}
