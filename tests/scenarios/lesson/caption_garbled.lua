-- A lesson whose caption file comes back as a proxy's error page: the lesson plays without captions, the broken file
-- is not kept, and the next opening fetches it again and shows the narrator's words.
local player = "ZEZErizuz/Player/"
local bars = player .. "controlContentNode/"
local subtitle = player .. "videoContentNode/VideoDisplayUI/SubtitlesText/Text"
local card = "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle"

local function captionStored()
  for _, file in ipairs(dataFiles("lessons")) do
    if file:find("main%.srt$") then return true end
  end
  return false
end

local lessonPlayer = require "steps.player"

step "the caption file comes back garbled"
serverFault("/files/lessons/twinkle/main.srt", "garbled", 1)
openCard("lessons", "twinkle")
waitUntil(function() return exists(bars .. "bottomNode/playButton") end, 15, "the lesson screen")
wait(2)
expect((text(subtitle) or "") == "", "no garbled words under the video: " .. (text(subtitle) or ""))
expect(not captionStored(), "the broken caption file is not kept")

step "leave, and open the lesson again"
lessonPlayer.showBars(player)
tap(bars .. "topNode/backButtonn")
waitUntil(function() return visible("LeaveButton") end, 5, "the question before leaving")
tap "LeaveButton"
waitUntil(function() return not exists("ZEZErizuz") end, 10, "back on the home screen")
waitUntil(card, 10, "the lesson card")
tap(card)
waitUntil(function() return exists(bars .. "bottomNode/playButton") end, 15, "the lesson screen again")
waitUntil(function() return (text(subtitle) or ""):find("小星星", 1, true) ~= nil end, 10,
  "the narrator's words in the captions")
expect(captionStored(), "the caption file is stored now")
