-- Runs of the three children (steps/children.lua) that break the rule and are not mended yet: "TYPE CHILD" and what
-- was seen. A listed run is logged and played on; a listed run that passes fails the walk, so that this list only
-- shrinks: an entry goes with the change that mends its game.
return {
  -- The wrong-first child, as the whole walk saw it on the sanitizers' build.
  ["14 wrongFirst"] = "no host card, posted 1, no answer judged: the only thing to tap in the round is the teacher's demo toggle, which hands the round to the demo, where nothing is judged; the child sings after it, into the demo, and the round sung over the model voice hears none of its notes",
}
