-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "covered text", path = "ZEZErizuz/Player/objectContentNode/TipsText(Clone)/",
    reason = "the developer's local lesson shows its tip card under the tuner that the timeline opens over it; "
             .. "found with the check above, not mended yet (cards)" },
}
