-- Runs of the three children (steps/children.lua) that break the rule and are not mended yet: "TYPE CHILD" and what
-- was seen. A listed run is logged and played on; a listed run that passes fails the walk, so that this list only
-- shrinks: an entry goes with the change that mends its game.
return {
  ["86 wrongFirst"] = "no answer judged right: the note pictures pass every nine seconds, each judged let go "
                      .. "by, and the child's tries (the piano switch tapped, swiped over, dragged onto the pictures) "
                      .. "are judged wrong",
  ["99 wrongFirst"] = "no answer judged right: each candy note tapped alone and two at a time is judged a "
                      .. "wrong shot, and the run ends after seven",
}
