-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "small text", path = "/NewPianoGameForMusicScore(Clone)/MusicScoreParent/MnLayerMask/mnLayer/content/",
    reason = "the end card (issue 50): the played score, shrunk to half its size for review once the result shows, "
             .. "keeps its lyrics at half size too, under 24 units" },
  { fault = "small text", path = "MNModeSingLayer(Clone)/resultPanel/staveParent/staff/content/",
    reason = "the end card (issue 50): the sung score under the sight-singing result is drawn small, and its lyrics "
             .. "with it, under 24 units" },
  { fault = "off screen", path = "ChoiceGameOld(Clone)/BgImg/Question", orientation = "upright",
    reason = "the old-look choice game (issue 66) is laid out for the landscape screen: upright, its voice buttons "
             .. "and the right-hand answer cards lie past the screen's edges" },
  { fault = "off screen", path = "GAnswer_LiteracyClassSort(Clone)/", orientation = "upright",
    reason = "the literacy sort (issue 65) is laid out for the landscape screen: upright, the outer carriages' "
             .. "pictures and the OK button lie past the screen's edges" },
  { fault = "off screen", path = "GAnswer_NewLearnStaveGame(Clone)/BGImg/", orientation = "upright",
    reason = "the stave sprites in a challenge (issue 65) are laid out for the landscape screen: upright, the lower "
             .. "windows and the sprites waiting to fly in lie past the screen's edges" },
  { fault = "overlap", path = "ZEZErizuz/Player/videoContentNode", whole = true,
    meets = "ZEZErizuz/Player/objectContentNode/MusicalNotationBIT(Clone)/staff/sheet/score",
    reason = "a lesson's score over its video (issue 50): in the little-lamb lesson the score lies over the "
             .. "full-screen video, which takes the taps that miss the score" },
}
