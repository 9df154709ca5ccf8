-- options: --game 90
-- Melody creation (type 90): two bars written by pressing keys, each press sending its bird to the next slot; the
-- finished melody is drawn on a staff, saved to the album and shared.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/PianoGameMusicCreation(Clone)"
local keys = game .. "/KeyBoradPanel/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"
local C4, D4, E4, G4, A4 = "40-C  -小字1组", "42-D -小字1组", "44-E  -小字1组", "47-G  -小字1组", "49-A  -小字1组"

local function birdsIn(beat)
  return find(game .. "/GamePanel/BirdNode/" .. beat).children
end

step "the first bar: a quarter, two eighths, a quarter and a rest"
local function keysOpen() return exists(game) and not visible(game .. "/KeyBoradPanel/KeyBoradmask") end
waitUntil(keysOpen, 20, "the first bar")
looks.check "melody_creation_start"
screenshot "melody_creation_start.png"
-- Eight whole white keys, C4 to C5: the C sharp above the last one, which the keyboard's edge would cut, is not drawn.
local blacks = game .. "/KeyBoradPanel/Keyboard/KeyScroll/KeyContent/PianoCom/blackKeyGroup/"
expect(visible(keys .. "40-C  -小字1组") and visible(keys .. "52-C    -小字2组"), "the keys from C4 to C5")
expect(visible(blacks .. "50-A# -小字1组"), "the last black key inside the keyboard")
expect(not visible(blacks .. "53-C# -小字2组"), "no C sharp cut by the keyboard's edge")
-- The two eighths' box waits with two notes under a beam, not with one note that reads as a quarter.
local pairBox = game .. "/GamePanel/BirdNodeMask/box1/note"
expect(visible(pairBox .. "/pair") and visible(pairBox .. "/beam"), "the two eighths' box shows two notes and a beam")
expect(not visible(game .. "/GamePanel/BirdNodeMask/box0/note/pair"), "the quarter's box shows one note")
local first, second = find(pairBox).rect, find(pairBox .. "/pair").rect
expect(second[1] > first[1] + 20 and first[1] >= find(game .. "/GamePanel/BirdNodeMask/box1").rect[1] and
       second[1] + second[3] <= find(game .. "/GamePanel/BirdNodeMask/box1").rect[1] +
                                 find(game .. "/GamePanel/BirdNodeMask/box1").rect[3],
       "the two notes stand side by side inside their box")
for _, key in ipairs({ C4, E4, G4, E4 }) do
  tap(keys .. key)
  wait(0.8) -- the bird flies to its nest
end
waitUntil(function() return visible(game .. "/GamePanel/Buttons/NextButton") end, 5, "the bar complete")
expect(not visible(pairBox .. "/pair") and not visible(pairBox .. "/beam"),
       "the filled box shows its own picture of the two eighths")
looks.check "melody_creation_bar"
screenshot "melody_creation_bar.png"

step "the second bar: a half and two quarters"
tap(game .. "/GamePanel/Buttons/NextButton")
waitUntil(function() return visible(game .. "/KeyBoradPanel/KeyBoradmask") end, 5, "the keys covered for the count-down")
waitUntil(keysOpen, 10, "the second bar")
for _, key in ipairs({ D4, A4, C4 }) do
  tap(keys .. key)
  wait(0.8) -- the bird flies to its nest
end
waitUntil(function() return visible(game .. "/GamePanel/Buttons/GameOverButton") end, 5, "the melody complete")

step "the melody on the staff"
tap(game .. "/GamePanel/Buttons/GameOverButton")
waitUntil(function() return visible(game .. "/GameOverPanel/MusicScorePanel") end, 5, "the staff")
wait(0.5)
looks.check "melody_creation_result"
screenshot "melody_creation_result.png"
-- The birds, the tools, the keys and the host's pause wait under the finished melody.
endings.nothingBeside(game .. "/GameOverPanel/MusicScorePanel", game .. "/GameOverPanel", "the finished melody")
expect(exists(game .. "/GameOverPanel/MusicScorePanel/PitchNode/60"), "the first C is drawn")
expect(exists(game .. "/GameOverPanel/MusicScorePanel/PitchNode/cutLine"), "the bars end with bar lines")
expect(visible(game .. "/GameOverPanel/MusicScorePanel/LineNode1") and
       not visible(game .. "/GameOverPanel/MusicScorePanel/LineNode2"),
       "two bars fit the first staff: no empty second staff with a clef of its own")
local sheet = game .. "/GameOverPanel/MusicScorePanel"
-- The first C, a quarter under the staff, stands its stem up from its head: its picture rises from under the staff
-- to above the staff's middle line.
local c4, staff = find(sheet .. "/PitchNode/60").rect, find(sheet .. "/LineNode1").rect
expect(c4[2] < staff[2] and c4[2] + c4[4] > staff[2] + staff[4] / 2,
       ("the low quarter's stem up (%.0f..%.0f against the staff's %.0f..%.0f)"):format(c4[2], c4[2] + c4[4], staff[2],
                                                                                   staff[2] + staff[4]))
-- The staff ends at its closing double bar.
local line, closing = find(sheet .. "/LineNode1/line").rect, find(sheet .. "/PitchNode/cutLine(Clone)").rect
expect(math.abs((line[1] + line[3]) - (closing[1] + closing[3])) <= 2,
       ("the staff ends at %.0f, its double bar at %.0f"):format(line[1] + line[3], closing[1] + closing[3]))
-- The low C's ledger line is drawn as thick as the staff's lines, however small its note's picture is drawn.
local ledgers = find(sheet .. "/PitchNode/60").childNames
expect(#ledgers == 1, "the low C has one ledger line, not " .. #ledgers)
local ledger = find(sheet .. "/PitchNode/60/" .. ledgers[1]).rect
expect(math.abs(ledger[4] - line[4]) <= 0.05,
       ("the low C's ledger line is %.2f thick, the staff's lines %.2f"):format(ledger[4], line[4]))

step "saved and shared"
tap(game .. "/GameOverPanel/Buttons/Share")
waitUntil(function() return #requests("upload_material") > 0 end, 10, "the picture's upload")
waitUntil(function() return exists("ShareWXPanel") end, 15, "the share panel")
looks.check "melody_creation_share"
screenshot "melody_creation_share.png"

step "shared, then on: the game ends on the host's card"
tap "FriendButton"
waitUntil(function() return #toasts("分享成功") > 0 end, 10, "shared")
waitUntil(function() return not exists("ShareWXPanel") end, 10, "the share panel closes")
tap(game .. "/GameOverPanel/Buttons/Next")
-- The game starts over as it reports, but its count waits under the card.
waitUntil(function() return visible(endings.card .. "Content") end, 15, "the end card")
expect(not visible(game .. "/CountDownPanel(Clone)/centerBg"), "no count over the end card")
endings.check(90, "won")

step "again, from the card: the count plays and the keys open"
tap(endings.card .. "LeftButton")
waitUntil(keysOpen, 20, "the first bar again")
