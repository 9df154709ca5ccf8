-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "covered text", path = "KalimbaTuner/Instrument/instrumentModel/Head/StringName",
    reason = "the kalimba's tuned-key dot reaches 3 units into the key's note name (found by the check's rule for an "
             .. "icon over words); the dot is to stand clear under the name" },
}
