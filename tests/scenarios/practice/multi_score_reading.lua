-- options: --open LoadResourceScene?redirect=MultiScoreScene&game_mode=1&MusicMode=1&score_name=小星星
-- Score reading with both staves: the judge line waits at each note until the child plays it, the keyboard shows the
-- keys to play after five seconds of waiting, and with the right hand chosen the lower staff no longer counts.
local scene = "MultiScoreScene"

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
screenshot "multi-score-reading-keys.png"

step "the upper staff's note alone lets the score go on, and the keyboard hides"
play "C4:1.2"
waitUntil(function() return not visible(scene .. "/keyboard") end, 5, "the keyboard hidden again: the note was heard")
screenshot "multi-score-reading-on.png"
