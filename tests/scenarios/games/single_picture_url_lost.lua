-- One picture at a time with the material's own pictures (type 115), played wrong on the on-screen keyboard: a
-- wrong key for each star, then nothing until its time is up. Each wrong key shows the star's sad picture, a star
-- left until its ten seconds are up leaves sad and scores nothing, and the run still reports once; the card says it
-- was not played right and shows the nothing earned.
local endings = require "steps.endings"
local single = require "steps.single_picture"
local looks = require "steps.looks"

local wrong = { C4 = "D4", G4 = "F4", A4 = "G4" }
local stars = { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }
local sprite = { C4 = "star_do", G4 = "star_sol", A4 = "star_la" }

step "open the game"
openCard("games", "single-picture-url")
waitUntil(single.game .. "/Keyboard", 20, "the keyboard")
single.waitForPlay()
single.useKeyboard()

step "each star gets a wrong key, and then its time runs out"
for i, note in ipairs(stars) do
  single.await(sprite[note], "star " .. i, 20)
  tap(single.key[wrong[note]])
  waitUntil(function() return (find(single.picture).sprite or ""):find("_wrong", 1, true) end, 3, "the sad star " .. i)
  if i == 2 then
    looks.check "single-picture-url-lost-mid"
    screenshot "single-picture-url-lost-mid.png"
  end
  local cheered = single.played("ohYeah")
  waitUntil(function() return not single.arrived() end, 12, "star " .. i .. "'s time-out")
  expect((find(single.picture).sprite or ""):find("_wrong", 1, true), "star " .. i .. " leaves sad")
  expectText(single.score, "0")
  expect(single.played("ohYeah") == cheered, "a star let pass is not cheered")
end

step "the run reports once, and the card says it was lost"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 30, "the report")
local sent = endings.check(115, "lost")
expect(sent:find('"completed_status":"0","game_id":"115"', 1, true), "the game's own report: " .. sent)
wait(3)
looks.check "single-picture-url-lost"
screenshot "single-picture-url-lost.png"
