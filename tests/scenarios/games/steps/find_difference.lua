-- Paths and steps of find the differences (game 38) that its scenarios share: the two frames, the top row with the
-- found count, the clock, the score and the tips, and the options of the sound variant.
local spot = {}

local game = "GameShowScene/Host/FindDifference(Clone)"
local panels = game .. "/Background/GameArea/FindImage/Panels"
spot.game = game
spot.left = panels .. "/Mask (1)/RawImage"
spot.right = panels .. "/Mask (2)/RawImage"
spot.found = panels .. "/PanelTop/TextTime"
spot.tip = panels .. "/PanelTop/PanelTipsNum/Tip1"
spot.score = game .. "/Background/PanelWidget/ImageCurScore/TextCurScore"
spot.option = function(i) return panels .. "/PanelOptions/Option" .. i end
spot.card = "GameShowScene/GameOverPanel/Card/Content"

--- A difference of the left or right picture, by its number.
function spot.difference(side, k) return side .. "/" .. k end

--- Taps where a difference of the left or right picture lies, as a child who saw it: until found, nothing on the
--- screen shows it, and the tap lands on the picture there.
function spot.tapDifference(side, k)
  local r = find(spot.difference(side, k)).rect
  tap({ r[1] + r[3] / 2, r[2] + r[4] / 2 })
end

--- Waits for the pictures and their differences, past the start-up advert.
function spot.ready(count)
  waitUntil(function() return exists(spot.difference(spot.right, count - 1)) and
                              exists(spot.difference(spot.left, count - 1)) end, 15, "both pictures")
  wait(4)
end

--- The record the server got, once.
function spot.sent()
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 5, "the report of the round")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report of the round, not " .. #sent)
  return sent[1]
end

--- Opens the music variant from its card and plays both tunes, with a look check under `name` at the start and
--- once both were heard.
function spot.musicHeard(name)
  local looks = require "steps.looks"
  local function played(tune)
    local n = 0
    for _, e in ipairs(trace("sound")) do
      if (e.name .. " " .. (e.text or "")):find(tune, 1, true) then n = n + 1 end
    end
    return n
  end
  openCard("games", "find-differences-music")

  step "two play buttons and two options"
  waitUntil(function() return exists(spot.option(1)) end, 15, "the options")
  wait(4)
  expectText(spot.left .. "/Text", "点击演奏乐曲")
  expectText(spot.option(0), "一样")
  expectText(spot.option(1), "不一样")
  looks.check(name .. "_start")
  screenshot(name .. "_start.png")

  step "both tunes are heard"
  tap(spot.left)
  wait(4)
  expect(played("twinkle.mp3") >= 1, "the first tune plays")
  tap(spot.right)
  wait(1)
  expect(played("twinkle_changed") >= 1, "the second tune plays")
  expect(not exists(spot.game .. "/Background/GameArea/ErrorDifferenceArea(Clone)"), "playing is no miss")
  looks.check(name .. "_mid")
  screenshot(name .. "_mid.png")
end

return spot
