-- A tuner's deviation label, read against the tone a scenario plays. The label's own rule (the whole hertz a reading
-- lies sharp or flat) is held by the unit tests; here the tone heard may be a sampled instrument a few cents off its
-- note, so the label may lie one hertz (3 cents at a kalimba's D5, 16 at a guitar's A string) from the one of the tone
-- asked for.
local needle = {}

--- Expects the label at `path` to show a tone `off` hertz sharp (flat below 0) of its string, within a hertz.
function needle.expectOffset(path, off)
  local shown = tonumber(text(path))
  -- A label n covers [n, n + 1) hertz sharp and (n - 1, n] flat: its middle lies half a hertz out from n.
  local middle = shown and (off >= 0 and shown + 0.5 or shown - 0.5)
  expect(middle ~= nil and math.abs(middle - off) <= 1,
    ("the needle shows the tone %+.2f Hz off its string: \"%s\""):format(off, tostring(text(path))))
end

return needle
