-- fresh data
-- The older bell game (type 70) with a medal: the first passed play of the installation shows the medal before the
-- result is reported; playing again and passing reports at once, without a medal.
local endings = require "steps.endings"
local bells = require "steps.bells"
local looks = require "steps.looks"

step "a first passed play: the medal first"
local game, start = bells.open("bells-70", "RhythmPressClockMainPre", "bells-medal")
bells.press(game, start, nil, "bells-medal")
expectText(game .. "scoreObj/scoreTxt", "140")
waitUntil(function() return visible(bells.panel("MedalDialogPanel") .. "/Card/OkButton") end, 15, "the medal")
looks.check "bells-medal-medal"
screenshot "bells-medal-medal.png"
expect(#requests("play_score/9170") == 0, "nothing reported while the medal shows")
tap(bells.panel("MedalDialogPanel") .. "/Card/OkButton")
waitUntil(function() return #requests("play_score/9170") == 1 end, 10, "the report after the medal")
local first = requests("play_score/9170")[1]
endings.check(70, "won")
expect(first:find('"completed":"0"', 1, true) and first:find('"score":"140"', 1, true), "passed with 140: " .. first)
expect(first:find('correctRate\\":100', 1, true), "all right: " .. first)

step "a second passed play reports at once"
waitUntil(function() return visible(bells.panel("LessonCompleteNewPanel2") .. "/Card/AgainButton") end, 10,
          "the result panel")
expect(not visible("HomeWorkScene/PlayCtrl"), "nothing is left to pause beside the card")
looks.check "bells-medal-result"
screenshot "bells-medal-result.png"
tap(bells.panel("LessonCompleteNewPanel2") .. "/Card/AgainButton")
game, start = bells.open(nil, "RhythmPressClockMainPre", "bells-medal-again")
bells.press(game, start, nil, "bells-medal-again")
waitUntil(function() return #requests("play_score/9170") == 2 end, 15, "the second report")
local medals = 0
for _, p in ipairs(trace("panel")) do
  if p.name == "MedalDialogPanel" then medals = medals + 1 end
end
expect(medals == 1, "the medal showed once, not " .. medals)
