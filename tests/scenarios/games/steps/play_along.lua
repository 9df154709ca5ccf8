-- The play-along games' screen: where its parts are, and playing the screen keys as the notes reach the cursor.
local playAlong = {}

local keys = "/Keyborad/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"
-- The white keys by note, as the keyboard names them.
playAlong.key = {
  C3 = "28-C   -小字组", D3 = "30-D  -小字组", E3 = "32-E  -小字组", F3 = "33-F  -小字组", G3 = "35-G  -小字组",
  A3 = "37-A  -小字组", B3 = "39-B  -小字组", C4 = "40-C  -小字1组", D4 = "42-D -小字1组", E4 = "44-E  -小字1组",
  F4 = "45-F   -小字1组", G4 = "47-G  -小字1组", A4 = "49-A  -小字1组", B4 = "51-B    -小字1组",
}
local LIT = "#00FE30FF"

function playAlong.keyPath(game, note) return game .. keys .. playAlong.key[note] end

--- Waits until the count-down is over and the score runs.
function playAlong.waitForPlay(game)
  waitUntil(function() return exists(game .. "/MaskPanel") and not visible(game .. "/MaskPanel") end, 20,
            "the score to start")
end

--- Each note lights its key as it reaches the cursor; the child presses the key then (`right`), or the key a tone
--- above it (`wrong`).
function playAlong.playKeys(game, notes, how)
  local wrongOf = { C4 = "D4", D4 = "E4", E4 = "F4", F4 = "G4", G4 = "A4", A4 = "B4" }
  for _, note in ipairs(notes) do
    local key = playAlong.keyPath(game, note)
    waitUntil(function() return find(key).color == LIT end, 6, "the key of " .. note .. " to light")
    tap(how == "wrong" and playAlong.keyPath(game, wrongOf[note]) or key)
    waitUntil(function() return find(key).color ~= LIT end, 2, "the key of " .. note .. " to go out")
  end
end

--- Plays each note into the microphone as its key lights (it reaches the cursor), for `seconds` (a quarter's worth
--- unless told).
function playAlong.playHeard(game, notes, seconds)
  for _, note in ipairs(notes) do
    local name, length = note:match("^([^:]+):?([%d%.]*)$")
    local key = playAlong.keyPath(game, name)
    waitUntil(function() return find(key).color == LIT end, 8, "the key of " .. name .. " to light")
    play(name .. ":" .. (tonumber(length) or seconds or 0.6))
  end
end

-- The grand-staff game's sample: "Twinkle" with the hands taking turns, the left hand's notes an octave down.
playAlong.grandGame = "GameShowScene/Host/PianoGameForMusicScore(Clone)"
playAlong.twinkle = { "C4", "C4", "G4", "G4", "A3", "A3", "G3:1.2", "F4", "F4", "E4", "E4", "D3", "D3", "C3:1.2" }

--- The grand-staff game's first part, which waits at each note until it is heard: every note played, the points
--- counted; then the second part's cover. `shot` names the start's and the waiting part's screenshots.
function playAlong.grandFirstPart(shot)
  local looks = require "steps.looks"
  local game = playAlong.grandGame
  step "the first part waits for every note"
  waitUntil(game .. "/MaskPanel", 15, "the game")
  wait(0.5)
  looks.check(shot .. "_start")
  screenshot(shot .. "_start.png")
  playAlong.waitForPlay(game)
  playAlong.playHeard(game, { "C4", "C4", "G4", "G4" })
  expectText(game .. "/ScoreBg/ScoreText", "40")
  looks.check(shot .. "_wait")
  -- The reward star of a right note rises under the score and flies to the points, over no note or word.
  local staves = find(game .. "/Board/StaveBackGround/StaveLayer").rect
  local from = find(game .. "/StarPosition").rect
  expect(from[2] + from[4] <= staves[2], ("the reward star rises (from %.0f) under the score (from %.0f)"):format(
    from[2] + from[4], staves[2]))
  local star = find(game .. "/starPrefab")
  if star and star.visible then
    expect(star.rect[2] + star.rect[4] <= staves[2] or star.rect[1] >= staves[1] + staves[3],
           ("the reward star (to %.0f) keeps under the score (from %.0f)"):format(star.rect[2] + star.rect[4], staves[2]))
  end
  screenshot(shot .. "_wait.png")
  playAlong.playHeard(game, { "A3", "A3", "G3", "F4", "F4", "E4", "E4", "D3", "D3", "C3" })
  expectText(game .. "/ScoreBg/ScoreText", "140")
  waitUntil(function() return visible(game .. "/MaskPanel") end, 10, "the second part's cover")
  playAlong.waitForPlay(game)
end

--- Opens the grand-staff game from its card, plays its first two notes in the part that waits for each note, and
--- leaves it by the back button for the home screen.
function playAlong.leaveGrandEarly()
  local game = playAlong.grandGame
  openCard("games", "grand-staff")
  waitUntil(game .. "/MaskPanel", 15, "the grand-staff game")
  playAlong.waitForPlay(game)
  playAlong.playHeard(game, { "C4", "C4" })
  expectText(game .. "/ScoreBg/ScoreText", "20")
  tap "GameShowScene/Back"
  waitUntil(function() return not exists(game) end, 15, "the grand-staff game to close")
  waitUntil(function() return visible "MainCanvas/PanelLayer/HomePanel" end, 15, "the home screen")
  wait(1)
end

return playAlong
