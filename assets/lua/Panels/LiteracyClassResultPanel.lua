-- The result card of a mini-game played inside a lesson: the same card, with its again and go-on buttons.
local Card = require "Panels.LessonCompleteNewPanel2"

local LiteracyClassResultPanel = {}

function LiteracyClassResultPanel:OnCreate(root, data)
  Card.build(self, "LiteracyClassResultPanel", root, data)
end

return LiteracyClassResultPanel
