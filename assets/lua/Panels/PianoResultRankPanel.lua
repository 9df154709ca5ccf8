-- The short result of a piano game: the score and the right shares of rhythm and pitch, and two buttons. Data
-- (string keys): score, rhythmRightPercent, pitchRightPercent, isShowShare, isShowPlayBgMusic, BtnOnClickCallBack
-- (index: 1 next, 2 again; with isShowPlayBgMusic 1 plays back, 2 again, 3 next), OnShowResultComplete.
local Kit = require "Kit"
local UIManager = require "UIManager"

local PianoResultRankPanel = {}

local function percent(v) return tostring(math.floor((tonumber(v) or 0) * 100 + 0.5)) .. "%" end

function PianoResultRankPanel:OnCreate(root, data)
  data = data or {}
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 700, 480 }, Kit.paper)
  local score = tonumber(data.score) or 0
  Kit.label("Stars", card, score >= 90 and "⭐⭐⭐" or score >= 60 and "⭐⭐" or "⭐", 400, 100, 72, 0, 150)
  Kit.label("Score", card, tostring(score) .. " 分", 400, 70, 52, 0, 60)
  Kit.label("Rhythm", card, "🥁 " .. percent(data.rhythmRightPercent), 300, 50, 32, -150, -20)
  Kit.label("Pitch", card, "🎵 " .. percent(data.pitchRightPercent), 300, 50, 32, 150, -20)
  local function choose(index)
    UIManager.ClosePanel("PianoResultRankPanel")
    if data.BtnOnClickCallBack then data.BtnOnClickCallBack(index) end
  end
  if data.isShowPlayBgMusic then
    -- With the child's own recording to hear again, the buttons are play back (1), again (2) and next (3).
    Kit.button("PlayBack", card, "🎧", "听一听", Kit.sun, -230, -150, function()
      if data.BtnOnClickCallBack then data.BtnOnClickCallBack(1) end
    end, 200)
    Kit.button("Again", card, "🔁", "再来一次", Kit.sky, 0, -150, function() choose(2) end, 200)
    Kit.button("Next", card, "➡️", "继续", Kit.grass, 230, -150, function() choose(3) end, 200)
  else
    Kit.button("Again", card, "🔁", "再来一次", Kit.sky, -150, -150, function() choose(2) end, 240)
    Kit.button("Next", card, "➡️", "继续", Kit.grass, 150, -150, function() choose(1) end, 240)
  end
  if data.OnShowResultComplete then data.OnShowResultComplete() end
end

return PianoResultRankPanel
