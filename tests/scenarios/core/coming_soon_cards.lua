-- A card carries the coming-soon clock only while its screen is missing from the build: every sample card's screen is
-- built now, so none of them does, the ones that once did included.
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

step "the chord library, once coming, now opens"
local practice = home .. "Shelf_practice/Cards"
for _, id in ipairs({ "chords", "fingerboard", "song-path", "ukulele-chords" }) do
  local card = practice .. "/content/Card_" .. id
  reveal(card, practice)
  expect(not exists(card .. "/Soon"), id .. " opens its screen")
end
screenshot "coming_soon_practice.png"

step "no loading page was opened for any of them"
for _, e in ipairs(trace("scene")) do
  expect(e.name ~= "LoadResourceScene", "no loading page: " .. e.name)
end
