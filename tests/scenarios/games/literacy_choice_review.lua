-- options: --game 25
-- The literacy quiz with review passes: the piano is heard and picked right, the trumpet question is answered wrong
-- twice (the violin) and right at the third time, the favourite counts either way, and the last six are right at
-- once. The questions come as 1 to 9, then 2, 2; the report holds each question's last choice and how often it was
-- confirmed. Seven of the eight questions with a right answer were right at once, as a guess gets one run in
-- twenty-eight: not passed.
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
expect(card:find("8道一次就对", 1, true) ~= nil, "the card tells what was right at the first try: " .. card)

step "the result reached the server once"
local sent = endings.check(25, "lost", { words = "答错了2次，8道一次就对" })
expect(sent:find('\\"resultArr\\":[0,1,1,1,0,1,1,0,0]', 1, true), "the last choices: " .. sent)
expect(sent:find('\\"accuracyArr\\":[1,3,1,1,1,1,1,1,1]', 1, true), "the confirmations: " .. sent)
expect(sent:find('\\"game_type\\":25,\\"game_id\\":\\"\\",\\"mode\\":0,\\"uid\\":\\"10001\\",\\"token\\":\\"***\\",\\"phone\\":\\"***\\",\\"resultArr', 1, true),
       "the identity fields in their order, the account's secrets masked in the trace")
for _, e in ipairs(trace()) do
  expect(not (e.text or ""):find("13800000001", 1, true), "no phone number in the trace: " .. e.kind .. " " .. e.name)
end
