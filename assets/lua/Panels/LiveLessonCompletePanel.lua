-- The end card of a lesson in the school and organisation editions: the same card, with its one way on.
local Card = require "Panels.LessonCompleteNewPanel2"

local LiveLessonCompletePanel = {}

function LiveLessonCompletePanel:OnCreate(root, data)
  Card.build(self, "LiveLessonCompletePanel", root, data)
end

return LiveLessonCompletePanel
