-- The literacy sort handed its groups directly, in another order: the three notes ride the train from the shortest to
-- the longest. The order is the child's own (the data hold none to judge it by): it is reported once as it stands,
-- and the card tells what was done without calling it right.
local endings = require "steps.endings"
local looks = require "steps.looks"
local literacy = require "steps.literacy"
-- From the shortest to the longest.
literacy.sortDirect({ 1, 0, 2 }, function()
  looks.check "literacy-sort-direct-own-order-mid"
  screenshot "literacy-sort-direct-own-order-mid.png"
end)
local sent = endings.check(26, "won")
expect(sent:find('\\"resultArr\\":[1,0,2]', 1, true), "each picture's carriage: " .. sent)
wait(1)
local told = false
for _, t in ipairs(measured().texts) do
  if t.text:find("3张图片都坐上了小火车", 1, true) then told = true end
  expect(not t.text:find("排好", 1, true), "no word that the order is right: " .. t.text)
end
expect(told, "the card tells that every picture rides the train")
looks.check "literacy-sort-direct-own-order"
screenshot "literacy-sort-direct-own-order.png"
