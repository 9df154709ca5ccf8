-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "small target", path = "Player/EventNodeScroll(Clone)/scrollRect", by = "lessons",
    reason = "the lesson player's list of parts: rows 80 high, its arrow 64 wide" },
  { fault = "off screen", path = "Player/EventNodeScroll(Clone)/scrollRect/mask", by = "lessons",
    reason = "the lesson player's list of parts stands off the right edge while folded away" },
  { fault = "overlap", path = "ROZEriruZuzidUvaviv/Player/videoContentNode", by = "lessons",
    reason = "the lesson video's tap area meets the folded list of parts at the right edge" },
}
