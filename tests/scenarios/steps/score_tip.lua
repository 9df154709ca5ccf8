-- The waiting tip "正在提交成绩！" says a take is on its way to the server: it shows only while one is, and goes
-- when the post ends. A result that posts nothing opens its panel without it.
--
--   local scoreTip = require "steps.score_tip"
--   local tips = scoreTip.count()
--   ...                                   -- a run ends and posts nothing
--   scoreTip.none(tips, "an offline take")
--
--   scoreTip.holdBack("score/playresult", 1)
--   ...                                   -- a run ends and posts
--   scoreTip.whileHeld(tips, panelShows)
local scoreTip = {}

scoreTip.text = "正在提交成绩！"

--- How many times the tip has shown so far.
function scoreTip.count() return #toasts(scoreTip.text) end

--- Nothing was posted since `before` (the count then): no tip said a score was being sent.
function scoreTip.none(before, what)
  local shown = scoreTip.count() - (before or 0)
  expect(shown == 0, ("%s: no \"%s\" when nothing is sent, not %d"):format(what, scoreTip.text, shown))
end

--- The server keeps the next post to `route` waiting `seconds` before it answers.
function scoreTip.holdBack(route, seconds) serverFault(route, "stall", 1, seconds) end

local function tipUp() return exists("ToastPanel") and (text("ToastPanel") or ""):find(scoreTip.text, 1, true) ~= nil end

--- A post held back at the server: the tip shows once, over no result panel yet (`panelShows` tells whether the panel
--- is up), and is gone once the post has ended and the panel opens.
function scoreTip.whileHeld(before, panelShows, what)
  waitUntil(function() return scoreTip.count() > before end, 45, what .. ": the tip while the take is sent")
  expect(scoreTip.count() == before + 1, what .. ": the tip shows once, not " .. (scoreTip.count() - before) .. " times")
  expect(tipUp(), what .. ": the tip stands while the post waits")
  expect(not panelShows(), what .. ": the result waits for the post")
  waitUntil(panelShows, 10, what .. ": the result once the post has ended")
  frames(2)
  expect(not tipUp(), what .. ": the tip has gone with the post")
end

return scoreTip
