-- Beat gems, tapped at one steady pace without listening: the tune's three lines go at 80, 120 and 60 beats a minute,
-- so a child who keeps one pace, even the pace of one of the lines and in step with its first gem, catches that
-- line's gems and loses the others, to late taps and to taps where no gem is due. No pace passes, and no card
-- praises one. The 0.6 s pace is the one the old tune's even gems were caught at.
local endings = require "steps.endings"
local birds = require "steps.birds"
local game = birds.gems
local counter = game .. "CountPanel/BirdNumBG/ResuceText"
local route = "mini/upload_data/"

for _, pace in ipairs({ 0.75, 0.5, 1.0, 0.6 }) do
  step(("a tap every %.2f s from the first gem on"):format(pace))
  openCard("games", "rhythm-gems")
  waitUntil(counter, 15, "the counter")
  local before = #requests(route)
  birds.gemAtCursor(4)
  local started, taps = now(), 0
  while not visible(birds.over) and now() - started < 60 do
    local field = find(game .. "TouchImg").rect
    if field then __tap(field[1] + field[3] * 0.7, field[2] + field[4] / 2) end
    taps = taps + 1
    waitUntil(function() return now() >= started + taps * pace or visible(birds.over) end, pace + 1, "the next tap")
  end
  local caught = tonumber(text(counter):match("^(%d+)/24$"))
  log(("pace %.2f s: %s gems caught"):format(pace, tostring(text(counter))))
  expect(caught and caught > 0 and caught < 19, ("some gems at %.2f s, fewer than a pass needs: %s"):format(pace, tostring(text(counter))))

  waitUntil(birds.over, 20, "the game-over panel")
  local shown = endings.read()
  screenshot(("beat-gems-steady-%d.png"):format(math.floor(pace * 100)))
  expect(not shown.won and shown.stars <= 1, ("a lost card at %.2f s: %s, %d stars"):format(pace, shown.won and "won" or "lost", shown.stars))
  expect(shown.score == tostring(caught), "the card shows the gems caught: " .. tostring(shown.score))
  expect(shown.words:find("挑战失败", 1, true) ~= nil, "no praise: " .. shown.words)
  local sent = requests(route)
  expect(#sent == before + 1, ("one result for the run at %.2f s, not %d"):format(pace, #sent - before))
  expect(sent[#sent]:find('"completed_status":"3"', 1, true), "reported not passed: " .. tostring(sent[#sent]))
  endings.leaveAfterCard(92)
end
