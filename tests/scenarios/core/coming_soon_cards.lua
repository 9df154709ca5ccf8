-- Cards whose screens are not in this build look it and say so when tapped; the child stays on the home screen.
local home = "MainCanvas/PanelLayer/HomePanel/"
local games = home .. "Shelf_games/Cards"

step "a card that opens a game carries no clock"
waitUntil(games .. "/content/Card_balance", 15, "the games shelf")
expect(not exists(games .. "/content/Card_balance/Soon"), "a playable game has no clock")
waitUntil(function() return find(games .. "/content/Card_balance/Picture").picture end, 10, "the card's picture")

step "a game that is not built yet has a clock and says so"
for _, id in ipairs({ "pitch-birds", "rhythm-taiko" }) do
  local card = games .. "/content/Card_" .. id
  reveal(card, games)
  expect(visible(card .. "/Soon"), id .. " shows that it is coming")
  expectText(card .. "/Soon/Clock", "⏳")
  local toasts = #trace("toast")
  tap(card)
  waitUntil(function() return #trace("toast") > toasts end, 3, "the coming-soon toast")
  expect(trace("toast")[#trace("toast")].text:find("敬请期待", 1, true), "the toast says it is coming")
  wait(1)
  expect(exists(card), "still on the home screen")
end
screenshot "coming_soon_games.png"

step "the chord library is not built yet either"
local practice = home .. "Shelf_practice/Cards"
local chords = practice .. "/content/Card_chords"
reveal(chords, practice)
expect(visible(chords .. "/Soon"), "the chord library shows that it is coming")

step "no loading page was opened for any of them"
for _, e in ipairs(trace("scene")) do
  expect(e.name ~= "LoadResourceScene", "no loading page: " .. e.name)
end
