-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "off screen", path = "ChordPracticeScene/ChordPractice(Clone)/ChordScrollFull",
    reason = "chords (issue 34): the full-screen chord practice's scroll is laid out for landscape and runs past an "
             .. "upright screen's edge" },
  { fault = "off screen", path = "ChordLibraryScene/Panel/ChordPanel/Results/Tabs/",
    reason = "chords (issue 34): on an upright screen the library's result tabs run past the bottom edge" },
}
