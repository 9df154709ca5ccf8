-- options: --developer
-- The music font demo, from the developer panel: the app's music-font code points draw as clefs, note heads, a stem
-- and tails, on one line of text and as objects of their own side by side; the frame-rate label switches on.
local looks = require "steps.looks"
local panel = require "steps.panel"
local card = "MusicFontDemo/Card"

step "the glyphs show"
panel.open()
panel.tap("乐谱字体")
waitUntil(function() return exists(card .. "/Line") and find(card .. "/Line").children == 8 end, 10, "the glyph line")
wait(0.5)
local names = find(card .. "/Line").childNames
expect(names[1] == "musicScoreText", "each glyph object keeps the template's name: " .. tostring(names[1]))
looks.check "music-font"
screenshot "music-font.png"

step "the frame-rate label comes on"
tap "MusicFontDemo/FpsButton"
waitUntil(function() return visible("MusicFontDemo/Fps") and (text("MusicFontDemo/Fps") or ""):find("FPS$") end, 5, "the rate")
screenshot "music-font-fps.png"
