-- Knocking along with the knock-drum game's score: four beats counted in, then the four notes a second apart.
local looks = require "steps.looks"
local knock = {}

knock.game = "GameShowScene/Host/KnockDrumGame(Clone)/"
knock.dialog = "GameShowScene/DialogPanel/Card/"

--- Opens the game and waits for the picture with its four targets; a knock before the start is refused.
function knock.open()
  openCard("games", "knock-drum")
  waitUntil(knock.game .. "StaveCard/staveImg/hint3", 15, "the score's picture with its notes")
  tap(knock.game .. "Drum")
  expect(#toasts("还没开始") >= 1, "a knock before the start is refused")
end

--- Waits for the count of three, then knocks on the notes listed (1 to 4), each a little after its beat.
function knock.knock(notes, shot)
  waitUntil(function() return visible(knock.game .. "CountDown") end, 15, "the count of three")
  looks.check(shot .. "-start")
  screenshot(shot .. "-start.png")
  waitUntil(function() return not visible(knock.game .. "CountDown") end, 5, "the music")
  local start = now()
  for _, n in ipairs(notes) do
    -- Note n sounds 4 + (n - 1) seconds after the count.
    local at = start + 4 + (n - 1) + 0.05
    if at > now() then wait(at - now()) end
    tap(knock.game .. "Drum")
    if n == 2 then
      looks.check(shot .. "-knocking")
      screenshot(shot .. "-knocking.png")
    end
  end
  waitUntil(function() return visible(knock.dialog .. "RightButton") end, 8, "the dialog after the score")
  -- The dialog says the points itself: the badge and the host's pause wait under it.
  expect(not visible(knock.game .. "ScoreObj") and not visible("GameShowScene/PlayCtrl"),
         "nothing of the play beside the dialog")
end

return knock
