-- Played twice on one device by republish.sh, through nginx: first with the content as built, then once the tree
-- was published again with another home-screen title (in an asset archive) and another first subtitle (a lesson
-- file). The second run must show both: the device fetched the new archives and the new lesson file.
local after = option("phase", "before") == "after"

step "the home screen shows the title of the archives on the device"
local title = "MainCanvas/PanelLayer/HomePanel/Title"
local wanted = after and "新的乐园" or "音乐乐园"
waitUntil(function() return (text(title) or ""):find(wanted, 1, true) ~= nil end, 10, "the title " .. wanted)
screenshot(after and "republished_home.png" or "published_home.png")

step "the lesson shows the subtitles it was last published with"
openCard("lessons", "twinkle")
local subtitle = "ZEZErizuz/Player/videoContentNode/VideoDisplayUI/SubtitlesText/Text"
local words = after and "星星又来了" or "小星星，我们一起唱"
waitUntil(function() return exists(subtitle) and (text(subtitle) or ""):find(words, 1, true) ~= nil end, 20,
          "the subtitle " .. words)
screenshot(after and "republished_lesson.png" or "published_lesson.png")
