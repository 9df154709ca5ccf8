-- options: --game 12
-- Light up the staff in mode 4: a lamp let go on the staff where no place waits (high on the fourth line, far from
-- the three places) is a wrong try, heard and counted, and goes home; a lamp let go beside the staff only goes home.
-- Every lamp then on its own place lights the staff, but the card does not say it was known.
local endings = require "steps.endings"
local ls = require "steps.learnstave"
local game = ls.game "GAnswer_LearnStaveGame"
local staff = game .. "BGImg/game4/"

local function wrongs() return traced("answer", "wrong") end

step "the staff of mode 4"
waitUntil(staff .. "room1/lamp", 15, "the lamps")
wait(1)
local drawnStaff = find(staff .. "labels/staff").rect

step "a lamp let go beside the staff only goes home"
local paper = find(game .. "BGImg/tray").rect
drag(staff .. "room1/lamp", { paper[1] + paper[3] / 2, paper[2] + 20 }, 0.5)
wait(0.6)
expect(wrongs() == 0, "nothing judged: " .. wrongs())
expect(exists(staff .. "room1/lamp"), "the lamp is home again")

step "a lamp let go on the staff between its places is a wrong try"
local before = #trace("sound")
drag(staff .. "room1/lamp", { drawnStaff[1] + drawnStaff[3] * 0.85, drawnStaff[2] + drawnStaff[4] * 0.8 }, 0.5)
wait(0.6)
expect(wrongs() == 1, "one wrong try: " .. wrongs())
expect(#trace("sound") > before, "the wrong try is heard")
expect(exists(staff .. "room1/lamp"), "the lamp is home again")
expectText(game .. "BGImg/ScoreImg/Text", "X0")

step "every lamp on its own place"
ls.lamp(game, 4, "room1", "room1_")
ls.lamp(game, 4, "line2", "line2_")
ls.lamp(game, 4, "room2", "room2_")
local card = ls.endCard()
wait(2)
expect(card:find("放错了1次", 1, true) ~= nil, "the card names the wrong try: " .. card)
local shown = endings.readAt(endings.card)
expect(not shown.won and shown.stars < 3, "no won card, no three stars: " .. card)
