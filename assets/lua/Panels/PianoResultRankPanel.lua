-- The short result of a piano game: the score and the right shares of rhythm and pitch, and two buttons. Data
-- (string keys): score, rhythmRightPercent, pitchRightPercent, isShowShare, isShowPlayBgMusic,
-- BtnOnClickCallBack(index: 0 share, 1 play the recording back, 2 again, 3 next), OnShowResultComplete.
local Kit = require "Kit"
local UIManager = require "UIManager"

local PianoResultRankPanel = {}

local function percent(v) return tostring(math.floor((tonumber(v) or 0) * 100 + 0.5)) .. "%" end

function PianoResultRankPanel:OnCreate(root, data)
  data = data or {}
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 700, 480 }, Kit.paper)
  local score = tonumber(data.score) or 0
  Kit.stars("Stars", card, score >= 90 and 3 or score >= 60 and 2 or 1, 88, 0, 150)
  Kit.label("Score", card, tostring(score) .. " 分", 400, 70, 52, 0, 60)
  Kit.iconLabel("Rhythm", card, "drum", percent(data.rhythmRightPercent), 300, 50, 32, -150, -20)
  Kit.iconLabel("Pitch", card, "note", percent(data.pitchRightPercent), 300, 50, 32, 150, -20)
  local function choose(index)
    UIManager.ClosePanel("PianoResultRankPanel")
    if data.BtnOnClickCallBack then data.BtnOnClickCallBack(index) end
  end
  if data.isShowShare or data.isShowPlayBgMusic then
    -- Four in a row: hear the recording, again, next, share.
    Kit.button("PlayBack", card, "headphones", "听录音", Kit.sun, -255, -150, function() choose(1) end)
    Kit.button("Again", card, "again", "再来", Kit.sky, -85, -150, function() choose(2) end)
    Kit.button("Next", card, "next", "继续", Kit.grass, 85, -150, function() choose(3) end)
    Kit.button("Share", card, "share", "分享", Kit.berry, 255, -150, function() choose(0) end)
  else
    Kit.button("Again", card, "again", "再来一次", Kit.sky, -150, -150, function() choose(2) end, 240)
    Kit.button("Next", card, "next", "继续", Kit.grass, 150, -150, function() choose(3) end, 240)
  end
  if data.OnShowResultComplete then data.OnShowResultComplete() end
end

return PianoResultRankPanel
