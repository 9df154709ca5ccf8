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

return spot
