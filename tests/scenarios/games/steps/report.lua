-- The result a little game sends to the server when a round ends.
local report = {}

--- Waits for the result to reach the server, checks that it was sent once, and gives the text sent.
function report.sentOnce()
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 5, "the report of the round")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report of the round, not " .. #sent)
  return sent[1]
end

return report
