-- The result a little game sends to the server when a round ends.
local report = {}

--- Waits for the result to reach the server, checks that it was sent once, and gives the text sent.
function report.sentOnce()
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 5, "the report of the round")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report of the round, not " .. #sent)
  return sent[1]
end

--- The play time the result gives is `about` seconds, give or take six: it depends on how long the pointer took,
--- which varies with the load on the machine, and counts whole seconds of the run.
function report.playedAbout(sent, about)
  local seconds = tonumber(sent:match('time_consumed\\":%[(%d+)%]'))
  expect(seconds and seconds >= about - 6 and seconds <= about + 6, "about " .. about .. " s of play: " .. tostring(seconds))
end

return report
