-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "small text", path = "/NewPianoGameForMusicScore(Clone)/MusicScoreParent/MnLayerMask/mnLayer/content/",
    reason = "the end card (issue 50): the played score, shrunk to half its size for review once the result shows, "
             .. "keeps its lyrics at half size too, under 24 units" },
  { fault = "overlap", path = "ZEZErizuz/Player/videoContentNode", whole = true,
    meets = "ZEZErizuz/Player/objectContentNode/MusicalNotationBIT(Clone)/staff/sheet/score",
    reason = "a lesson's score over its video (issue 50): in the little-lamb lesson the score lies over the "
             .. "full-screen video, which takes the taps that miss the score" },
}
