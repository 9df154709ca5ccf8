-- options: --game 55
-- The walk-home quiz: nine heard questions, after a look along the whole road. The quarter note is first mistaken
-- for the whole note (the card shakes, "回答错误", the wrong sound, no stone), then found; the high note is listened to
-- on its card and picked; the other seven are picked at once. Lolo walks home and the flag goes up; eight of nine at
-- the first try is beyond what guessing gets but one run in two hundred, so the one slip still wins: the record says
-- status 0 and 80 points (the quarter note found after a wrong card earned nothing), and the card gives two stars and
-- names the wrong card.
local walkHome = require "steps.walk_home"
local endings = require "steps.endings"
local looks = require "steps.looks"
local p = walkHome.at("PanelLoloGoHome")

step "the first question is heard, with three picture cards"
walkHome.question(p, 3)
wait(4) -- the start-up advert has gone
expect(walkHome.played("ask_quarter") >= 1, "the question is said aloud")
expect(visible(p.replay), "the question can be heard again")
expect(visible(p.lolo), "Lolo stands at the start of his road")
expect(not walkHome.laid(p, 1), "no stone yet")
looks.check "walk_home_start"
screenshot "walk_home_start.png"

step "a wrong card: it shakes, a message and the wrong sound, no stone"
walkHome.answer(p, 0)
expect(text(p.message) == "回答错误", "the message says wrong: " .. tostring(text(p.message)))
expect(walkHome.played("Wrong") >= 1, "the wrong sound")
expect(exists(p.card(0)) and exists(p.card(2)), "the cards stay")
expectText(p.score, "0")
wait(1)
expect(not walkHome.laid(p, 1), "still no stone")

step "the question heard again, then the quarter note"
tap(p.replay)
wait(0.5)
expect(walkHome.played("ask_quarter") >= 2, "the question is said again")
walkHome.answer(p, 1)
expect(text(p.message) == "回答正确", "the message says right")
expect(walkHome.played("Right") >= 1, "the right sound")
expect(not exists(p.card(0)), "the cards go")
expectText(p.score, "0") -- found after a wrong card: no points
wait(1.2)
expect(walkHome.laid(p, 1), "the first stone is laid")

step "the second question: two audio cards, A and B; B listened to and picked"
walkHome.question(p, 2, 10)
expectText(p.card(0) .. "/Image/Text", "A")
expectText(p.card(1) .. "/Image/Text", "B")
tap(p.card(1) .. "/1")
wait(1.5)
expect(walkHome.played("high_note") >= 1, "the card's sound plays")
looks.check "walk_home_mid"
screenshot "walk_home_mid.png"
walkHome.answer(p, 1)
expectText(p.score, "10")

step "the third question: words"
walkHome.question(p, 3, 10)
expectText(p.card(2) .. "/Image/Text", "4拍")
walkHome.answer(p, 2)
expectText(p.score, "20")

step "the half note, its beats, a whole note's, the whole note, the low note and a quarter's beats: Lolo walks home"
for _, q in ipairs({ { cards = 3, right = 2 }, { cards = 2, right = 1 }, { cards = 3, right = 2 },
                     { cards = 3, right = 1 }, { cards = 2, right = 1 }, { cards = 3, right = 0 } }) do
  walkHome.question(p, q.cards, 10)
  walkHome.answer(p, q.right)
end
expectText(p.score, "80")
wait(2.3) -- the stone is laid and Lolo walks home; the report comes two seconds after
expect(not visible(p.lolo), "Lolo has gone into his home")
expect((find(p.home).sprite or ""):find("home_after", 1, true), "the home is lit")
expect(find(p.flag).rect[4] > 100, "the flag is up")
expect(walkHome.played("home_tune") >= 1, "the home tune plays")

looks.check "walk_home_home"
screenshot "walk_home_home.png"

step "the record: status 0, 80 points, on a card of two stars that names the slip"
waitUntil(function() return exists("GameOverPanel") end, 15, "the game-over panel")
local sent = endings.check(55, "won", { score = "80", stars = 2, words = "答错1次，都改对了，洛洛回到家了" })
expect(sent:find('{\\"status\\":0,\\"score\\":80}', 1, true), "the record: " .. sent)
expect(text("GameShowScene/GameOverPanel/Card/Content"):find("答错1次", 1, true) ~= nil,
       "the card tells of the wrong card: " .. tostring(text("GameShowScene/GameOverPanel/Card/Content")))
wait(2) -- the stars are in
looks.check "walk_home_end"
screenshot "walk_home_end.png"
