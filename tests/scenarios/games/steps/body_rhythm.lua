-- The body-rhythm show as homework: its paths, and what the camera was asked to do.
local show = {}

show.root = "HomeWorkScene/HomeWorkContainer/BodyRhythmPanel(Clone)"
show.begin = show.root .. "/RecordTipPanel/Bg/RecordBegin"
show.complete = show.root .. "/ResultBg/Result/Buttons/Complete"

--- How often the host was asked for a call whose name holds `part` ("StartCapture", "PauseCapture").
function show.hostAsked(part)
  local n = 0
  for _, e in ipairs(trace("call")) do if e.name:find(part, 1, true) then n = n + 1 end end
  return n
end

--- Waits for the tip's begin button and taps it; gives once the camera films, after the count-down.
function show.beginTake()
  waitUntil(function() return visible(show.begin) end, 30, "the begin button")
  wait(1)
  tap(show.begin)
  expect(show.hostAsked("StartCapture") == 0, "nothing filmed during the count-down")
  waitUntil(function() return show.hostAsked("StartCapture") == 1 end, 5, "the camera films after the count-down")
end

return show
