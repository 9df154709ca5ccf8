-- Cards whose screens are not in this build look it and say so when tapped; the child stays on the home screen.
local home = "MainCanvas/PanelLayer/HomePanel/"
local games = home .. "Shelf_games/Cards"

step "a card that opens a game carries no clock"
waitUntil(games .. "/content/Card_balance", 15, "the games shelf")
expect(not exists(games .. "/content/Card_balance/Soon"), "a playable game has no clock")
waitUntil(function() return find(games .. "/content/Card_balance/Picture").picture end, 10, "the card's picture")

step "the bird games, once coming, now carry no clock"
for _, id in ipairs({ "pitch-birds", "shoot-birds" }) do
  local card = games .. "/content/Card_" .. id
  reveal(card, games)
  expect(not exists(card .. "/Soon"), id .. " opens its game")
end

step "the chord library is not built yet"
local practice = home .. "Shelf_practice/Cards"
local chords = practice .. "/content/Card_chords"
reveal(chords, practice)
expect(visible(chords .. "/Soon"), "the chord library shows that it is coming")
expectText(chords .. "/Soon/Clock", "⏳")
local toasts = #trace("toast")
tap(chords)
waitUntil(function() return #trace("toast") > toasts end, 3, "the coming-soon toast")
expect(trace("toast")[#trace("toast")].text:find("敬请期待", 1, true), "the toast says it is coming")
wait(1)
expect(exists(chords), "still on the home screen")
screenshot "coming_soon_practice.png"

step "no loading page was opened for any of them"
for _, e in ipairs(trace("scene")) do
  expect(e.name ~= "LoadResourceScene", "no loading page: " .. e.name)
end
