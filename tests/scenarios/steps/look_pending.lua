-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "overlap", path = "ZEZErizuz/Player/videoContentNode", whole = true,
    meets = "ZEZErizuz/Player/objectContentNode/MusicalNotationBIT(Clone)/staff/sheet/score",
    reason = "a lesson's score over its video (issue 50): in the little-lamb lesson the score lies over the "
             .. "full-screen video, which takes the taps that miss the score" },
}
