-- options: --game 12
-- Light up the staff in mode 2: a lamp let go on the staff where no place waits (on the fourth line, between the
-- places of the third and fourth spaces) is a wrong try, heard and counted, and goes home; a lamp let go beside the
-- staff only goes home.
-- Every lamp then on its own place lights the staff: one slip in seven lamps still passes, a star less and named.
local endings = require "steps.endings"
local ls = require "steps.learnstave"
local game = ls.game "GAnswer_LearnStaveGame"
local staff = game .. "BGImg/game2/"

local function wrongs() return traced("answer", "wrong") end

step "the staff of mode 2"
waitUntil(staff .. "room1/lamp", 15, "the lamps")
wait(1)

step "a lamp let go beside the staff only goes home"
local paper = find(game .. "BGImg/tray").rect
drag(staff .. "room1/lamp", { paper[1] + paper[3] / 2, paper[2] + 20 }, 0.5)
wait(0.6)
expect(wrongs() == 0, "nothing judged: " .. wrongs())
expect(exists(staff .. "room1/lamp"), "the lamp is home again")

step "a lamp let go on the staff between its places is a wrong try"
local before = #trace("sound")
local third, fourth = find(staff .. "room3_").rect, find(staff .. "room4_").rect
drag(staff .. "room1/lamp", { (third[1] + third[3] / 2 + fourth[1] + fourth[3] / 2) / 2,
                              (third[2] + third[4] / 2 + fourth[2] + fourth[4] / 2) / 2 }, 0.5)
wait(0.6)
expect(wrongs() == 1, "one wrong try: " .. wrongs())
expect(#trace("sound") > before, "the wrong try is heard")
expect(exists(staff .. "room1/lamp"), "the lamp is home again")
expectText(game .. "BGImg/ScoreImg/Text", "X0")

step "every lamp on its own place"
for _, place in ipairs { "room1", "line1", "line2", "room2", "line3", "room3", "room4" } do
  ls.lamp(game, 2, place, place .. "_")
end
local card = ls.endCard()
wait(2)
expect(card:find("小灯泡都亮了，答错了1次", 1, true) ~= nil, "the card names the wrong try: " .. card)
local shown = endings.readAt(endings.card)
expect(shown.won and shown.stars == 2, "won, with a star less: " .. card)
