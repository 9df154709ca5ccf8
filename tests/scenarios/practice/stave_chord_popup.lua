-- fresh data
-- On the tablature practice page a chord symbol of the score is tapped: the pop-up shows the chord's diagram and the
-- hand fretting it, and closes again.
local s = "StavePractice"
-- The pop-up lives on the page's layer; its parts are named from wherever it landed.
local function pop(part)
  local panel = find("ChordAlertPanel")
  return (panel and panel.path or "ChordAlertPanel") .. "/" .. part
end

step "open the tab practice and pass its guide"
openCard("practice", "stave")
waitUntil(s .. "/guide/guideButton", 15, "the guide")
for _ = 1, 4 do
  tap(s .. "/guide/guideButton")
  wait(0.3)
end

step "a chord of the score pops up with its diagram and hand"
waitUntil(function() return find("chordClickBg") ~= nil and find("chordClickBg").visible end, 10, "a chord symbol")
tap "chordClickBg"
waitUntil(function() return visible(pop("Card/ChordItem")) end, 5, "the pop-up")
frames(10)
expect(text(pop("Card/ChordItem/name")) ~= "", "the diagram names the chord: " .. text(pop("Card/ChordItem/name")))
expect(visible(pop("Card/Hand")), "the hand frets it")
screenshot "stave-chord-popup.png"

step "it closes"
tap(pop("Close"))
waitUntil(function() return not visible(pop("Card")) end, 3, "the pop-up closed")
