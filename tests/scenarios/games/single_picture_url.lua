-- One picture at a time with the material's own pictures (type 115): the first line of Twinkle, Twinkle as stars
-- on a night sky, played on the on-screen keyboard; a wrong key shows the star's sad picture for a moment, and the
-- star found after it earns nothing.
local endings = require "steps.endings"
local single = require "steps.single_picture"
local looks = require "steps.looks"

step "open the game"
openCard("games", "single-picture-url")
waitUntil(single.game .. "/Keyboard", 20, "the keyboard")
single.waitForPlay()
single.useKeyboard()

step "twin-kle"
single.await(nil, "the first star")
expect(find(single.picture).sprite:find("star_do", 1, true), "Do's star: " .. tostring(find(single.picture).sprite))
-- The tune is in the treble clef, and the band opens with it, left of the pictures, as a staff would.
local clef = find(single.game .. "/ContentNode/celfNode")
expect(clef and clef.visible, "the clef stands at the start of the band")
expect(clef.rect[1] + clef.rect[3] < find(single.picture).rect[1], "the clef stands left of the picture")
expect(visible(single.game .. "/ContentNode/ClefCard"), "on its paper card")
looks.check "single-picture-url-start"
screenshot "single-picture-url-start.png"
tap(single.key.D4)
waitUntil(function() return (find(single.picture).sprite or ""):find("star_do_wrong", 1, true) end, 3, "the sad star")
screenshot "single-picture-url-wrong.png"
waitUntil(function() return not (find(single.picture).sprite or ""):find("wrong", 1, true) end, 3, "the star back")
tap(single.key.C4)
wait(0.5)
expectText(single.score, "0")

step "twin-kle lit-tle star"
for i, note in ipairs { "C4", "G4", "G4", "A4", "A4", "G4" } do
  single.await(note == "C4" and "star_do" or note == "G4" and "star_sol" or "star_la", "star " .. (i + 1))
  tap(single.key[note])
  if i == 3 then
    looks.check "single-picture-url-mid"
    screenshot "single-picture-url-mid.png"
  end
end
local sent = endings.check(115, "won", { score = "60" })
expectText(single.score, "60")
expect(sent:find('"completed_status":"0","game_id":"115"', 1, true), "the game's own report: " .. sent)
wait(3)
expect(not visible((single.score:gsub("/ScoreText$", ""))), "the game's score badge is not left under the end card")
screenshot "single-picture-url-end.png"

step "played again, the badge is back with the play"
tap("GameShowScene/GameOverPanel/Card/LeftButton")
waitUntil(function() return visible((single.score:gsub("/ScoreText$", ""))) end, 10, "the score badge for the next play")
