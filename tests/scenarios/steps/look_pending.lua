-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "covered text", path = "Canvas/HomeWorkContainer/GRhythm_RhythmFruitGamePrefab(Clone)/ScorePanel/",
    reason = "the challenge's counter (n/total) stands at the top centre, over the fruit game's own score, whose "
             .. "panel shows round it; found when the check began to see words hidden under something beside their "
             .. "card, not mended yet (cards)" },
  { fault = "covered text", path = "Canvas/MovePicturePlayGamePractice/MovePicturePlayGameLayer/Bg/ScoreBg/",
    reason = "the whole-song strip scene's top bar lies over the strip's own score and piano switch (only the "
             .. "switch's label shows below it); found with the check above, not mended yet (cards)" },
  { fault = "covered text", path = "ListenSingGameLayer(Clone)/beats/",
    reason = "listen and sing: 洛洛's wrong face and its petals open over the middle of the row of notes while a "
             .. "wrong note is told, a note's name hidden under them; found with the check above, not mended yet "
             .. "(cards)" },
  { fault = "covered text", path = "ZEZErizuz/Player/objectContentNode/TipsText(Clone)/",
    reason = "the developer's local lesson shows its tip card under the tuner that the timeline opens over it; "
             .. "found with the check above, not mended yet (cards)" },
}
