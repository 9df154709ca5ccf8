-- options: --game 47
-- The cursor fish (type 47) from the games shelf, won: every chord of the strummed "Twinkle" is strummed into the
-- microphone as its beat reaches the big fish. Each right beat swims away with stars, the running score grows, and
-- the result panel shows the best grade.
local fish = require "steps.cursor_fish"
local looks = require "steps.looks"

step "the strip with its strings, chords and words, and the count-down"
waitUntil("CourseFishGame", 20, "the cursor fish")
local strip = fish.strip()
waitUntil(strip .. "/FIshShowTimeBG(Clone)", 10, "the count-down")
wait(1)
screenshot "cursor_fish_start.png"
fish.checkChordCards(strip, 3)

step "the first two bars strummed as they come"
-- Short strums, so that the time to each beat's colour is seen rather than the strum's length.
fish.hold = 0.15
local delays = fish.strumAlong(strip, { table.unpack(fish.song, 1, 7) })
fish.hold = 0.5
local most = 0
for _, d in ipairs(delays) do most = math.max(most, d) end
log(string.format("a strum's onset to its beat's colour: at most %.3f s over %d beats (%s)", most, #delays,
                  table.concat(delays, " ")))
looks.check "mid-play"
screenshot "cursor_fish_mid.png"
fish.checkChordCards(strip, 3)
local score = find("ScoreBox").path .. "/ScoreText"
expect(tonumber(text(score)) > 0, "the score grows: " .. text(score))

step "the rest of the song"
fish.strumAlong(strip, { table.unpack(fish.song, 8, 14) })

fish.wonToTheEnd "cursor_fish"
