-- The combined lesson "唱歌散步": two songs on one timeline. The first item's practices are passed over; at the
-- item's end its own practice (a quiz) opens through the panel between practices, whose result reaches the server;
-- the lesson crosses into the second item (its own video, subtitles and quiz) and ends on its completion card.
local api = require "steps.api"
local player = "ZEZErizuz/Player/"
local bottom = player .. "controlContentNode/bottomNode/"
local subtitle = player .. "videoContentNode/VideoDisplayUI/SubtitlesText/Text"
local layer = player .. "objectContentNode/BranchTimelineLayer/"

local function passPractice(what)
  waitUntil(function() return visible(layer .. "PassButton") end, 60, what)
  tap(layer .. "PassButton")
  waitUntil(function() return not visible(layer .. "PassButton") end, 5, what .. " closed")
end

step "open the combined lesson from the lessons shelf"
openCard("lessons", "sing-walk")
waitUntil(function() return exists(bottom .. "playButton") end, 15, "the lesson screen")
waitUntil(function() return text(bottom .. "allTime") == "/01:44" end, 10, "the length of both items together")

step "the first item's practices"
passPractice "the quiz"
passPractice "the tuner"
passPractice "the game"

step "the first item's own practice, through the panel between practices"
local itemQuiz = layer .. "contentNode/AnswerModule/card/options/option0"
waitUntil(function() return visible(itemQuiz) end, 60, "the item's practice")
tap(itemQuiz)
waitUntil(function() return visible(player .. "TransferPanel/card/desc") end, 10, "the panel between practices")
frames(10)
screenshot "lesson-song-walk-transfer.png"
expect(api.hits("students/practice_score") == 1, "the practice's result reached the server")

step "the lesson crosses into the second item"
waitUntil(function() return (text(subtitle) or ""):find("两只老虎", 1, true) ~= nil end, 60,
          "the second item's subtitles")
expect(text(bottom .. "playTime") >= "01:02", "lesson time goes on from the first item: " .. text(bottom .. "playTime"))
screenshot "lesson-song-walk-second.png"
passPractice "the second quiz"

step "the lesson ends on its completion card"
waitUntil(function() return visible("NextButton") end, 40, "the completion card")
screenshot "lesson-song-walk-end.png"
