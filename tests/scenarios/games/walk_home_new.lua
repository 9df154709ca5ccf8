-- options: --game 66
-- The newer walk-home look: the drum is first taken for the piano, then the piano found; "Two Tigers" is listened to
-- and passed over for "Twinkle"; the other seven are picked at once. The piano found after the drum earns no points.
-- Lolo stays outside his home, cheering, and the record posted carries his gem; eight of nine at the first try is
-- beyond what guessing among their cards gets but one run in two hundred, so the one slip still wins, with two stars
-- and the slip named.
local walkHome = require "steps.walk_home"
local endings = require "steps.endings"
local looks = require "steps.looks"
local p = walkHome.at("PanelLoloGoHome_New")

step "the piano question, three pictures"
walkHome.question(p, 3)
wait(4)
expect(walkHome.played("ask_piano") >= 1, "the question is said aloud")
looks.check "walk_home_new_start"
screenshot "walk_home_new_start.png"

step "the drum is wrong, the piano right"
walkHome.answer(p, 0)
expect(text(p.message) == "回答错误", "the message says wrong")
expect(walkHome.played("Wrong") >= 1, "the wrong sound")
walkHome.answer(p, 1)
expect(text(p.message) == "回答正确", "the message says right")
expectText(p.score, "0") -- found after a wrong card: no points

step "Twinkle among two tunes"
walkHome.question(p, 2, 10)
tap(p.card(1) .. "/1")
wait(1)
expect(walkHome.played("phrase_tigers") >= 1, "the second tune plays")
looks.check "walk_home_new_mid"
screenshot "walk_home_new_mid.png"
walkHome.answer(p, 0)
expectText(p.score, "10")

step "mi, the trumpet, Two Tigers, re, the drum, Twinkle and fa, and Lolo is home with his gem"
walkHome.question(p, 4, 10)
walkHome.answer(p, 3)
for _, q in ipairs({ { cards = 3, right = 0 }, { cards = 2, right = 1 }, { cards = 3, right = 1 },
                     { cards = 3, right = 1 }, { cards = 2, right = 1 }, { cards = 4, right = 0 } }) do
  walkHome.question(p, q.cards, 10)
  walkHome.answer(p, q.right)
end
wait(2.3) -- the stone is laid and Lolo walks home; the report comes two seconds after
expect(visible(p.lolo), "Lolo stays outside")
expect((find(p.lolo).sprite or ""):find("mascot_cheer", 1, true), "cheering")
expect(walkHome.played("home_tune") == 0, "this look plays no home tune")

looks.check "walk_home_new_home"
screenshot "walk_home_new_home.png"

step "the record: status 0, 80 points and one gem, on a card of two stars"
waitUntil(function() return exists("GameOverPanel") end, 15, "the game-over panel")
local sent = endings.check(66, "won", { score = "80", stars = 2 })
expect(sent:find('{\\"status\\":0,\\"score\\":80,\\"gemCount\\":1}', 1, true), "the record: " .. sent)
expect(text("GameShowScene/GameOverPanel/Card/Content"):find("答错1次", 1, true) ~= nil, "the card tells of the wrong card")
wait(2) -- the stars are in
looks.check "walk_home_new_end"
screenshot "walk_home_new_end.png"
