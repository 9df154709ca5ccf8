-- options: --play-early
-- Cards the server sends for what this build cannot open (a screen, a panel or a loading page's target of a newer
-- app) stay on their shelf, faded under a clock; a tap shakes the card and says it is coming, and opens nothing.
-- Every sample card opens, so these come from the test's own server cards.
local games = "MainCanvas/PanelLayer/HomePanel/Shelf_games/Cards"
local picture = "{origin}files/games/balance/card.svg"
local unknown = {
  { id = "future-scene", scene = "SpaceDrumScene" },
  { id = "future-panel", panel = "SpaceDrumPanel" },
  { id = "future-load", scene = "LoadResourceScene", params = "redirect=SpaceDrumScene&game_id=9" },
}
for i, card in ipairs(unknown) do
  local fields = { ('"id":"%s"'):format(card.id), ('"title":"新游戏%d"'):format(i), ('"title_en":"New game %d"'):format(i),
                   ('"picture_url":"%s"'):format(picture), '"game_type":999' }
  if card.scene then fields[#fields + 1] = ('"scene":"%s"'):format(card.scene) end
  if card.panel then fields[#fields + 1] = ('"panel":"%s"'):format(card.panel) end
  if card.params then fields[#fields + 1] = ('"params":"%s"'):format(card.params) end
  expect(serverCard("games", "{" .. table.concat(fields, ",") .. "}"), "the server takes card " .. card.id)
end

step "the cards stand on the games shelf with a clock, their pictures faded"
waitUntil(function() return exists(games .. "/content/Card_future-load/Picture") end, 60, "the games shelf")
for _, card in ipairs(unknown) do
  local at = games .. "/content/Card_" .. card.id
  expect(exists(at .. "/Soon/Clock"), card.id .. " carries the clock")
  waitUntil(function() return find(at .. "/Picture").picture end, 10, card.id .. "'s picture")
end
expect(not exists(games .. "/content/Card_balance/Soon"), "a card that opens its game carries none")
reveal(games .. "/content/Card_future-scene", games)
wait(1)
local shown = find(games .. "/content/Card_future-scene/Picture").color
expect(tonumber(shown:sub(8, 9), 16) < 0xC0, "the picture is faded: " .. shown)
screenshot "unknown-cards.png"

step "a tap says it is coming and opens nothing"
local scenes = #trace("scene")
for i, card in ipairs(unknown) do
  local at = games .. "/content/Card_" .. card.id
  reveal(at, games)
  tap(at)
  wait(0.8)
  expect(#toasts("即将开放") == i, card.id .. " says it is coming")
end
expect(#trace("scene") == scenes, "no screen was opened")
expect(visible("MainCanvas/PanelLayer/HomePanel"), "the home screen stays")
expect(#trace("error") == 0, "no fault")
