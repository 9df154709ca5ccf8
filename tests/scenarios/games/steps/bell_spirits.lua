-- The bell spirits: for each beat the spirits of its notes sing, then the bells to strike glow and the child strikes
-- them, on the screen or on real bells the microphone hears. The child is filmed while playing.
local endings = require "steps.endings"
local looks = require "steps.looks"
local homework = require "steps.homework"
local spirits = {}

spirits.game = "GameShowScene/Host/PlayBellSpirit(Clone)/"
spirits.grid = spirits.game .. "Scroll_Bell/Grid/"
spirits.score = spirits.game .. "ScoreBg/ScoreText"
-- "Mary had a little lamb", by the bells of each beat; the last beat is a chord of two bells.
spirits.melody = { { 3 }, { 2 }, { 1 }, { 2 }, { 3 }, { 3 }, { 1, 3 } }
-- The same beats as the bells sound, for the microphone.
spirits.heard = { "E6", "D6", "C6", "D6", "E6", "E6", "C6 E6" }

--- Holds the screen to the look rules, then takes its picture.
function spirits.shot(name)
  looks.check(name)
  screenshot(name .. ".png")
end

--- Opens the card and waits through the count of three.
function spirits.open(shot)
  openCard("games", "bell-spirits")
  waitUntil(function() return visible(spirits.game .. "Circle/Image") end, 30, "the count of three")
  expect(visible(spirits.game .. "video/Video"), "the camera picture of the child shows")
  spirits.shot(shot .. "-start")
end

--- Waits until the bells of a beat glow: the child's turn.
function spirits.turn(bells)
  for _, b in ipairs(bells) do
    waitUntil(function() return visible(spirits.grid .. b .. "/glow") end, 30, "bell " .. b .. " to glow")
  end
end

--- Strikes the bells of a beat together.
function spirits.strike(bells)
  if #bells == 1 then
    tap(spirits.grid .. bells[1])
  else
    local targets = {}
    for _, b in ipairs(bells) do targets[#targets + 1] = spirits.grid .. b end
    press(targets, 0.1)
  end
end

--- Waits for the points of a right beat, and for the star and the glow of its bells to go.
function spirits.right(points, bells)
  waitUntil(function() return text(spirits.score) == tostring(points) end, 10, points .. " points")
  for _, b in ipairs(bells) do
    waitUntil(function() return not visible(spirits.grid .. b .. "/glow") end, 10, "bell " .. b .. " to rest")
  end
end

--- The end panel after the filmed melody: keep the take; then the result panel.
function spirits.keep(shot)
  waitUntil(function() return visible(spirits.game .. "GameEnd/Btn_Confirm") end, 30, "the end panel")
  spirits.shot(shot .. "-end")
  looks.underDialog "the end panel"
  tap(spirits.game .. "GameEnd/Btn_Confirm")
  waitUntil(function() return visible(spirits.game .. "Result/btns/Btn_Continue") end, 10, "the result panel")
end

--- Saves the take to the album, uploads it and shares it, then continues to the end card.
function spirits.publish(shot)
  tap(spirits.game .. "Result/btns/Btn_Save")
  waitUntil(function() return #toasts("已保存到相册") > 0 end, 10, "saved to the album")
  tap(spirits.game .. "Result/btns/Btn_Share")
  waitUntil(function() return homework.tokenHits() > 0 end, 10, "the upload token")
  waitUntil(function() return exists("ShareWXPanel") end, 30, "the share panel")
  spirits.shot(shot .. "-share")
  tap "FriendButton"
  waitUntil(function() return #toasts("分享成功") > 0 end, 10, "shared")
  local shared = 0
  for _, e in ipairs(trace("call")) do
    if (e.text or ""):find("#/piano_qmvt_share", 1, true) then shared = shared + 1 end
  end
  expect(shared == 1, "the share page of the take handed to the chat once, not " .. shared)
end

--- Continues to the end card: the run is reported once, as played through.
function spirits.finish(shot)
  tap(spirits.game .. "Result/btns/Btn_Continue")
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 10, "the report of the game")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report of the game, not " .. #sent)
  local fields = '"fields":{"completed_status":"0","game_id":"instruments-111","index":"1","level_id":"1","raw":"","score":"0"}'
  expect(sent[1]:find(fields, 1, true) ~= nil, "the record " .. fields .. ", not " .. sent[1])
  local content = "GameShowScene/GameOverPanel/Card/Content"
  waitUntil(content, 15, "the end card")
  expect((text(content) or ""):find("你敲完了整首曲子！", 1, true) ~= nil, "the end card says the melody was played: "
         .. tostring(text(content)))
  endings.check(111, "won")
  -- The stars land one after another once the card is up.
  wait(2)
  spirits.shot(shot .. "-result")
end

return spirits
