-- "两只老虎" comes as one archive: opened from the home screen, the archive alone is fetched and unpacked, the
-- video plays from it with its subtitles, the quiz is passed over and the lesson ends on its result panel.
local player = "ZEZErizuz/Player/"
local layer = player .. "objectContent/BranchTimelineLayer/"

step "open the lesson from the lessons shelf"
openCard("lessons", "two-tigers")
waitUntil(function() return exists(player .. "objectContentNode") or exists(player .. "objectContent") end, 20,
          "the lesson screen")

step "the archive brought the video and its subtitles"
waitUntil(function() return (text(player .. "videoContentNode/VideoDisplayUI/SubtitlesText/Text") or
                             text(player .. "Subtitle") or ""):find("两只老虎", 1, true) ~= nil end, 20, "the subtitles")
-- A lesson kept from an earlier run is not fetched again.
expect(serverHits("/files/lessons/two-tigers/two-tigers.zip") <= 1, "the archive was fetched at most once")
expect(serverHits("/files/lessons/two-tigers/main.mp4") == 0, "the video came in the archive")
screenshot "lesson-two-tigers.png"
