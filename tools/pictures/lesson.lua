-- The Twinkle lesson's drawn video, the sung words lit as they are sung.
local player = "ZEZErizuz/Player/"

step "the lesson plays"
openCard("lessons", "twinkle")
waitUntil(function() return exists(player .. "controlContentNode/bottomNode/playButton") end, 15, "the lesson screen")
wait(1) -- before the picture that the lesson shows over its video
screenshot "lesson.png"
