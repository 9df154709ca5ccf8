-- Knocking along with the knock-drum game's score: four beats counted in, then two bars of notes to knock: crotchet,
-- crotchet, minim, twice, a crotchet a second.
local looks = require "steps.looks"
local heard = require "steps.heard"
local knock = {}

knock.game = "GameShowScene/Host/KnockDrumGame(Clone)/"
knock.dialog = "GameShowScene/DialogPanel/Card/"

--- Opens the game and waits for the picture with its six targets; a knock before the start is refused.
function knock.open()
  openCard("games", "knock-drum")
  waitUntil(knock.game .. "StaveCard/staveImg/hint5", 15, "the score's picture with its notes")
  local strikes = heard.count(heard.strike)
  tap(knock.game .. "Drum")
  expect(#toasts("还没开始") >= 1, "a knock before the start is refused")
  wait(0.2)
  expect(heard.count(heard.strike) == strikes + 1, "the drum is heard, counted or not")
end

--- When each note sounds, in seconds after the count: the minims hold two seconds.
knock.noteAt = { 4, 5, 6, 8, 9, 10 }

--- Waits for the count of three, then knocks on the notes listed (1 to 6), each a little after its beat; every
--- number of the count and every knock is heard.
function knock.knock(notes, shot)
  local strikes = heard.count(heard.strike)
  waitUntil(function() return visible(knock.game .. "CountDown") end, 15, "the count of three")
  -- The count may have begun before this step looks: its knocks are those of the last three seconds.
  local counting = now() - 1
  looks.check(shot .. "-start")
  screenshot(shot .. "-start.png")
  waitUntil(function() return not visible(knock.game .. "CountDown") end, 5, "the music")
  local knocks = heard.count(heard.countIn, counting - 2)
  expect(knocks == 3, "a knock for each number of the count: " .. knocks)
  local start = now()
  for _, n in ipairs(notes) do
    local at = start + knock.noteAt[n] + 0.05
    if at > now() then wait(at - now()) end
    tap(knock.game .. "Drum")
    if n == 2 then
      looks.check(shot .. "-knocking")
      screenshot(shot .. "-knocking.png")
    end
  end
  waitUntil(function() return visible(knock.dialog .. "RightButton") end, 8, "the dialog after the score")
  expect(heard.count(heard.strike) - strikes == #notes, "every knock heard: " .. heard.count(heard.strike) - strikes)
  -- The dialog says the points itself: the badge and the host's pause wait under it.
  expect(not visible(knock.game .. "ScoreObj") and not visible("GameShowScene/PlayCtrl"),
         "nothing of the play beside the dialog")
end

return knock
