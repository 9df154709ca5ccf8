-- options: --open LoadResourceScene?redirect=MultiScoreScene&game_mode=1&MusicMode=1&score_name=小星星
-- Score reading with both staves: the judge line waits at each note until the child plays it, the keyboard shows the
-- keys to play after five seconds of waiting, and with the right hand chosen the lower staff no longer counts.
local looks = require "steps.looks"
local scene = "MultiScoreScene"
local content = scene .. "/sheet/layer/VerticalLayer/scrollViewNode/contentNode/"

--- Every staff of the line waiting to be played (the one the judge line stands in) stands whole in the view, above
--- the keys when they show.
local function stavesInView()
  local view = find(scene .. "/sheet/layer/VerticalLayer/scrollViewNode").rect
  local floor = view[2]
  if visible(scene .. "/keyboard") then
    local keys = find(scene .. "/keyboard/Keyboard").rect
    floor = math.max(floor, keys[2] + keys[4])
  end
  local line = 0
  while exists(content .. "lineNode-" .. line) and not visible(content .. "lineNode-" .. line .. "/imageNode") do
    line = line + 1
  end
  local staves = content .. "lineNode-" .. line .. "/stringNode/"
  expect(exists(staves), "the line the judge line stands in")
  for _, name in ipairs(find(staves).childNames) do
    local staff = find(staves .. name).rect
    expect(staff[2] >= floor and staff[2] + staff[4] <= view[2] + view[4],
           ("line %d's staff %s (%.0f..%.0f) stands in the view above the keys (%.0f..%.0f)"):format(
             line, name, staff[2], staff[2] + staff[4], floor, view[2] + view[4]))
  end
end

step "open score reading"
waitUntil(function() return find(scene .. "/sheet/layer/VerticalLayer/scrollViewNode/contentNode/lineNode-0") end, 15,
          "the first line of the score")
expect(visible(scene .. "/topBar/rightButtons/handButton"), "two staves: the hands can be chosen")

step "the right hand is chosen: the lower staff no longer counts"
tap(scene .. "/topBar/rightButtons/handButton")
waitUntil(function() return visible(scene .. "/handPanel/chooser/toggles/right") end, 3, "the hand chooser")
tap(scene .. "/handPanel/chooser/toggles/right")
waitUntil(function() return not visible(scene .. "/handPanel") end, 3, "the chooser closed")

step "play starts at once and waits at the first note; after five seconds the keyboard shows it"
tap(scene .. "/topBar/playButton")
expectText(scene .. "/topBar/playButton/label", "暂停")
wait(2)
expect(not visible(scene .. "/keyboard"), "no keys shown before five seconds of waiting")
waitUntil(function() return visible(scene .. "/keyboard") end, 6, "the keys to play")
wait(0.5)
stavesInView()
looks.check "multi-score-reading-keys"
screenshot "multi-score-reading-keys.png"

step "the upper staff's note alone lets the score go on, and the keyboard hides"
play "C4:1.2"
waitUntil(function() return not visible(scene .. "/keyboard") end, 5, "the keyboard hidden again: the note was heard")
expect(traced("answer", "right") > 0, "the note was judged right, as the child sees it on the note")
wait(0.5)
stavesInView()
looks.check "multi-score-reading-on"
screenshot "multi-score-reading-on.png"
