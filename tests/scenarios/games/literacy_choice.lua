-- options: --game 25
-- The literacy quiz won: the piano is heard and picked right, the trumpet right at once, the favourite counts either
-- way, and the twelve instruments after it are right at once too. The report holds each question's choice and how often it was confirmed, with the account's fields, and
-- neither the token nor the phone number shows in the trace.
local endings = require "steps.endings"
local looks = require "steps.looks"
local literacy = require "steps.literacy"
local game, answer = literacy.choice, literacy.answer

step "the first question: what plays?"
waitUntil(function() return exists(game .. "choices/A") and visible(game .. "choices/A") end, 15, "the options")
wait(1)
looks.check "literacy-choice-start"
screenshot "literacy-choice-start.png"
answer("A")
wait(0.3)
expect(find(game .. "choices/A/Image").color == "#98FF8BFF", "the right choice turns green")
wait(1)

step "the trumpet question, answered right"
expect(not visible(game .. "question/bgImage") and visible(game .. "question/bg2Image"), "a question without a picture shows the plain card")
answer("B")
wait(0.3)
expect(find(game .. "choices/B/Image").color == "#98FF8BFF", "the right choice turns green")
expect(visible(game .. "choices/B/right"), "and shows its tick")
looks.check "literacy-choice-mid"
screenshot "literacy-choice-mid.png"
wait(1)

literacy.favouriteAndTheRest(1.3)

step "the end card"
local card = literacy.endCard "literacy-choice-result"
expect(card:find("每道题都一次答对了", 1, true) ~= nil, "the card tells every question was right at once: " .. card)

step "the result reached the server once"
local sent = endings.check(25, "won")
expect(sent:find('\\"resultArr\\":[0,1,1,1,0,1,1,0,0,1,0,1,0,0,1]', 1, true), "the last choices: " .. sent)
expect(sent:find('\\"accuracyArr\\":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]', 1, true), "the confirmations: " .. sent)
expect(sent:find('\\"game_type\\":25,\\"game_id\\":\\"\\",\\"mode\\":0,\\"uid\\":\\"10001\\",\\"token\\":\\"***\\",\\"phone\\":\\"***\\",\\"resultArr', 1, true),
       "the identity fields in their order, the account's secrets masked in the trace")
for _, e in ipairs(trace()) do
  expect(not (e.text or ""):find("13800000001", 1, true), "no phone number in the trace: " .. e.kind .. " " .. e.name)
end
