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
local api = require "steps.api"
local scoreTip = {}

scoreTip.text = "正在提交成绩！"

--- How many times the tip has shown so far.
function scoreTip.count() return #toasts(scoreTip.text) end

--- Nothing was posted since `before` (the count then): no tip said a score was being sent.
function scoreTip.none(before, what)
  local shown = scoreTip.count() - (before or 0)
  expect(shown == 0, ("%s: no \"%s\" when nothing is sent, not %d"):format(what, scoreTip.text, shown))
end

--- The server keeps the next post to `route` ("score/playresult") waiting `seconds` before it answers, in any edition.
function scoreTip.holdBack(route, seconds)
  api.fault(route, "stall", 1, seconds)
  scoreTip.heldSeconds = seconds
end

local function tipUp() return exists("ToastPanel") and (text("ToastPanel") or ""):find(scoreTip.text, 1, true) ~= nil end

--- A post held back at the server: the tip shows once and stands, over no result panel yet (`panelShows` tells
--- whether the panel is up), for as long as the server holds the post; it is gone once the post has ended and the
--- panel opens. `shot` names a screenshot of the tip.
function scoreTip.whileHeld(before, panelShows, what, shot)
  waitUntil(function() return scoreTip.count() > before end, 45, what .. ": the tip while the take is sent")
  local sentAt = realNow()
  expect(scoreTip.count() == before + 1, what .. ": the tip shows once, not " .. (scoreTip.count() - before) .. " times")
  local held = (scoreTip.heldSeconds or 1) * 0.8
  while realNow() - sentAt < held and not panelShows() do
    expect(tipUp(), ("%s: the tip stands while the post waits (%.1f s)"):format(what, realNow() - sentAt))
    if shot and realNow() - sentAt > held / 2 then
      screenshot(shot)
      shot = nil
    end
    frames(1)
  end
  local waited = realNow() - sentAt
  expect(waited >= held, ("%s: the result waits for the post, not only %.1f s"):format(what, waited))
  waitUntil(panelShows, 10, what .. ": the result once the post has ended")
  frames(2)
  expect(not tipUp(), what .. ": the tip has gone with the post")
end

return scoreTip
