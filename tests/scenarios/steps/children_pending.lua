-- Runs of the three children (steps/children.lua) that break the rule and are not mended yet: "TYPE CHILD" and what
-- was seen. A listed run is logged and played on; a listed run that passes fails the walk, so that this list only
-- shrinks: an entry goes with the change that mends its game.
return {
  ["38 bothHands"] = "ten fingers pressed at once on everything find both differences in 10 s: won, 2 stars, 100, "
                     .. "\"所有的不同都找到了，点错了2次，用了1次提示\"",
  ["14 cluster"] = "every white key of an octave at once, over and over, sings B+ in sight-singing and passes: "
                   .. "12 of 20 notes taken, as the voice's note is among the eight",
}
