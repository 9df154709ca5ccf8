-- Asked when the learner leaves a lesson before its end: stay and learn on (2), or leave (1).
local Kit = require "Kit"
local UIManager = require "UIManager"

local CourseNotCompleteTipPanel = {}

function CourseNotCompleteTipPanel:OnCreate(root, data)
  data = data or {}
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 640, 420 }, Kit.paper)
  Kit.picture("Face", card, "help", 110, 0, 110)
  Kit.label("Message", card, "这节课还没有学完哦，真的要离开吗？", 580, 90, 32, 0, 10)
  local function choose(index)
    UIManager.ClosePanel("CourseNotCompleteTipPanel")
    if type((data[1] or data["1"])) == "function" then (data[1] or data["1"])(index) end
  end
  Kit.button("LeaveButton", card, "door", "离开", Kit.coral, -150, -130, function() choose(1) end, 240)
  Kit.button("StayButton", card, "play", "继续学习", Kit.grass, 150, -130, function() choose(2) end, 240)
end

return CourseNotCompleteTipPanel
