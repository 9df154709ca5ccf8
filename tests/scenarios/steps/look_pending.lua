-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "small target", path = "Canvas/GameScene/Field/Content/Zoom/PianoCom/",
    reason = "the waterfall practice (issue 50): it shows the whole piano at once, 52 white keys 42 units wide and "
             .. "black keys 25 wide, too narrow for a child's finger; its keys want the game's zoom (15 to 20 white "
             .. "keys across) and a sideways scroll" },
  { fault = "overlap", path = "Canvas/GameScene/Field/Content/Zoom/PianoCom/",
    reason = "the waterfall practice (issue 50): its keys, 42 units wide, overlap their neighbours by their edges; "
             .. "mended with their width" },
}
