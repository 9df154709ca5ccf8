-- The end card of the lessons that carry no points: the same card, with its one way on.
local Card = require "Panels.LessonCompleteNewPanel2"

local LessonCompleteNewPanel = {}

function LessonCompleteNewPanel:OnCreate(root, data)
  Card.build(self, "LessonCompleteNewPanel", root, data)
end

return LessonCompleteNewPanel
