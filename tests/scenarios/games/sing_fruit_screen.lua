-- The sing fruit game (93) as homework filmed by the screen: a grown-up has switched screen recording on for games;
-- the child agrees, the play starts once the screen's recording runs, the child sings "小星星" through, and the
-- screen's recording (no camera file of its own) comes back in the preview and is handed in.
local endings = require "steps.endings"
local s = require "steps.sing_fruit"
local homework = require "steps.homework"
local looks = require "steps.looks"

s.at("HomeWorkScene/HomeWorkContainer/")
local game = s.game

homework.filmByScreen("sing-fruit-homework", "sing-screen-ask.png")
s.countIn()
local start = now()
s.sing(s.song.whole, function()
  looks.check "sing-screen-mid"
  screenshot "sing-screen-mid.png"
end)
local played = now() - start

step "the screen's recording comes back in the preview"
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "sing-screen-preview.png")
endings.check(93, "won")
homework.screenFilmed(played)

step "handing it in"
homework.handIn(preview, 9293)
expect(#toasts("录屏失败") == 0, "the recording did not fail")
waitUntil(function() return not visible(preview) end, 10, "the preview goes")
wait(1)
looks.check "sing-screen-done"
screenshot "sing-screen-done.png"
