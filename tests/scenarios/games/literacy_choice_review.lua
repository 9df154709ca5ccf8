-- options: --game 25
-- The literacy quiz with review passes: the piano is heard and picked right, the trumpet question is answered wrong
-- twice (the violin) and right at the third time, the favourite counts either way, and the last ten are right at
-- once. The questions come as 1 to 13, then 2, 2; the report holds each question's last choice and how often it was
-- confirmed. Eleven of the twelve questions with a right answer were right at once, which a guess gets one run in
-- three hundred: passed, with a star less and the wrong answers named.
local endings = require "steps.endings"
local looks = require "steps.looks"
local literacy = require "steps.literacy"
local game, answer = literacy.choice, literacy.answer

literacy.pianoRight()
wait(1)

step "the trumpet question, answered with the violin"
expect(not visible(game .. "question/bgImage") and visible(game .. "question/bg2Image"), "a question without a picture shows the plain card")
answer("A")
wait(0.3)
expect(find(game .. "choices/A").color == "#FF8787FF", "the wrong choice turns red")
expect(find(game .. "choices/B").color == "#98FF8BFF", "the right one is shown")
looks.check "literacy-choice-review-mid"
screenshot "literacy-choice-review-mid.png"
wait(1)

literacy.favouriteAndTheRest(1.3)

step "the review passes ask the trumpet again, until it is right"
answer("A")
wait(1.3)
answer("B")
wait(1.3)

step "the end card"
local card = literacy.endCard "literacy-choice-review-result"
expect(card:find("答错了2次", 1, true) ~= nil, "the card names the wrong answers: " .. card)

step "the result reached the server once"
local sent = endings.check(25, "won", { stars = 2, words = "15道题都答对了，答错了2次" })
expect(sent:find('\\"resultArr\\":[0,1,1,1,0,1,1,0,0,1,0,1,0,0,1]', 1, true), "the last choices: " .. sent)
expect(sent:find('\\"accuracyArr\\":[1,3,1,1,1,1,1,1,1,1,1,1,1,1,1]', 1, true), "the confirmations: " .. sent)
expect(sent:find('\\"game_type\\":25,\\"game_id\\":\\"\\",\\"mode\\":0,\\"uid\\":\\"10001\\",\\"token\\":\\"***\\",\\"phone\\":\\"***\\",\\"resultArr', 1, true),
       "the identity fields in their order, the account's secrets masked in the trace")
for _, e in ipairs(trace()) do
  expect(not (e.text or ""):find("13800000001", 1, true), "no phone number in the trace: " .. e.kind .. " " .. e.name)
end
