-- The end of a game: one look for every game (game_kit/panels/game_over.lua). Callers hand over
-- {face (1 passed, 2 not, 3 finished with nothing judged), message, right button, left button, callback, sound,
-- stars (0-3), score}; the callback gets 1 for the right button, 2 for the left, as a dialog's does.
local Kit = require "Kit"
local UIManager = require "UIManager"

local GameOverPanel = { template = "game_kit/panels/game_over.lua" }

-- Seconds from the panel's opening to the first star, between two stars, and for a star to grow in.
local starFirst, starApart, starGrow = 0.6, 0.4, 0.35
-- Where the words stand on a card without a score: midway between the stars' foot and the buttons' top.
local wordsWithoutScore = -20
-- Where they stand on the card of a game that judges nothing, with neither stars nor score: beside the mascot.
local wordsAlone = 60
-- What is heard as such a card opens: a chime that the run is over, no fanfare and no sigh.
local finishedSound = "mp3/Finished.mp3"

-- The card opens where the child's finger just was: the second tap of a double tap meant for the game (its "go on",
-- a key) would land on the button now under it, and the child would leave without seeing how the run went. The
-- buttons take a touch once the card has stood this long.
local buttonsAfter = 0.4

-- A button's picture says what it does.
local function button(node, word, otherwise, onTap)
  UIKit.setText(node:find("label"), word)
  UIKit.setIcon(node:find("icon"), Kit.buttonPicture(word, otherwise))
  UIKit.onTap(node, onTap)
end

function GameOverPanel:OnCreate(root, data)
  data = type(data) == "table" and data or {}
  local passed, finished = data[1] == 1, data[1] == 3
  local card = root:find("Card")
  card:find("Cheer"):setActive(passed)
  card:find("Try"):setActive(not passed and not finished)
  card:find("Done"):setActive(finished)
  -- Nothing was judged: no stars to earn, not even the empty ones.
  for i = 1, 3 do card:find("Star" .. i):setActive(not finished) end
  local stars = finished and 0 or math.max(0, math.min(3, math.floor(tonumber(data[7]) or (passed and 3 or 0))))
  -- The stars earned land one after another, each with a bell a step higher than the last.
  for i = 1, 3 do card:find("Star" .. i .. "/On"):setActive(false) end
  for i = 1, stars do
    UIKit.after(card, starFirst + (i - 1) * starApart, function()
      UIKit.pop(card:find("Star" .. i .. "/On"), starGrow)
      AudioManager.Instance():PlayPackaged("mp3/Stars/star" .. i .. ".mp3")
    end)
  end
  -- A host that keeps no score shows none; its words then stand in the middle, between the stars and the buttons.
  if data[8] == nil then
    card:find("Score"):setActive(false)
    UIKit.place(card:find("Content"), 140, finished and wordsAlone or wordsWithoutScore)
  end
  UIKit.setText(card:find("Score/Value"), tostring(math.floor(tonumber(data[8]) or 0)))
  UIKit.setText(card:find("Content"), tostring(data[2] or ""))
  -- Right and wrong are heard as well as seen: the host's own sound, or the app's.
  if type(data[6]) == "string" and data[6] ~= "" then
    AudioManager.Instance():PlayUrl(data[6])
  elseif finished then
    AudioManager.Instance():PlayPackaged(finishedSound)
  else
    AudioManager.Instance():PlaySoundEffect(passed and 2 or 3)
  end
  local callback = data[5]
  local function choose(index)
    UIManager.ClosePanel("GameOverPanel")
    if type(callback) == "function" then callback(index) end
  end
  local left, right = card:find("LeftButton"), card:find("RightButton")
  for _, b in ipairs({ left, right }) do
    local group = b:get("CanvasGroup") or b:add("CanvasGroup")
    group.blocksRaycasts = false
    UIKit.after(card, buttonsAfter, function() group.blocksRaycasts = true end)
  end
  button(right, tostring(data[3] or "好的"), "check", function() choose(1) end)
  if data[4] and data[4] ~= "" then
    button(left, tostring(data[4]), "back", function() choose(2) end)
  else
    left:setActive(false)
    UIKit.place(right, 140, -210)
  end
end

return GameOverPanel
