-- The juice game (58) as filmed homework whose hand-in meets a reply that is no answer (a proxy's page): the take
-- goes up, and the child is told that the homework was not handed in, not shown an empty toast.
local fruit = require "steps.fruit"
local homework = require "steps.homework"
local api = require "steps.api"
local preview = fruit.filmedHomework("fruit-refused")

step "the hand-in meets a proxy's page: the child is told it did not go in"
api.fault("students/job_submit", "garbled", 1)
tap(preview .. "/card/buttons/submit")
waitUntil(function() return homework.uploads() > 0 end, 10, "the host's upload")
waitUntil(function() return #toasts("作业没有提交成功") == 1 end, 20, "the child is told")
for _, t in ipairs(toasts("")) do expect(t ~= "", "no empty toast") end
screenshot "fruit-refused-told.png"
