-- The engraved showcase score: drawn at the start, scrolled while playing, and in the coloured game look.
step "open the showcase from the home screen"
openCard("practice", "showcase")
waitUntil("NotationShowcase/controls/play", 15, "the showcase")
frames(3)
screenshot "notation-showcase-start.png"

step "the title keeps clear of the buttons beside it, however long it is"
local function rect(path)
  local r = find(path).rect
  expect(r, path .. " has a rectangle")
  return { x = r[1], width = r[3] }
end
local back, tracks = rect("NotationShowcase/back"), rect("NotationShowcase/tracks")
for _, part in ipairs { "NotationShowcase/caption", "NotationShowcase/caption/icon" } do
  local r = rect(part)
  expect(r.x >= back.x + back.width + 16 and r.x + r.width <= tracks.x - 16,
         string.format("%s spans %.0f to %.0f, between the back button's end at %.0f and the tracks button at %.0f",
                       part, r.x, r.x + r.width, back.x + back.width, tracks.x))
end
expect(find("NotationShowcase/caption").text ~= "" and not find("NotationShowcase/caption").cut, "the title shows whole")

step "play and see the score scroll"
tap "NotationShowcase/controls/play"
wait(4)
screenshot "notation-showcase-playing.png"
tap "NotationShowcase/controls/pause"
frames(3)

step "switch to the coloured heads"
tap "NotationShowcase/controls/colours"
frames(5)
screenshot "notation-showcase-game.png"

step "the same score drawn by the staff node family"
tap "NotationShowcase/controls/family"
frames(5)
expect(visible("NotationShowcase/sheet/staff"), "the staff drawing is shown")
screenshot "notation-showcase-staff.png"

step "the staff drawing scrolls with the music"
tap "NotationShowcase/controls/play"
wait(9)
tap "NotationShowcase/controls/pause"
frames(3)
screenshot "notation-showcase-staff-later.png"

step "the score as a page of lines, walked by a judge line"
tap "NotationShowcase/controls/colours" -- back to plain heads
tap "NotationShowcase/controls/page"
frames(5)
expect(visible("NotationShowcase/sheet/score/multipleContentNode/lineNode-0"), "the first line is shown")
screenshot "notation-showcase-page.png"
tap "NotationShowcase/controls/play"
wait(6)
screenshot "notation-showcase-page-playing.png"
