-- Ring the bells (type 91, pass rate 50), won: the child presses every bell as its note reaches the cursor. All
-- fourteen notes score, the result card shows 100 points, the play is reported as passed, and the child's singing
-- was kept as MP3 without its WAV.
local endings = require "steps.endings"
local bells = require "steps.bells"
local looks = require "steps.looks"

step "open the game; the count of three"
local game, start = bells.open("bells-91", "GWait_RhythmPressClockNew2", "bells-won")

step "press every bell on its beat"
bells.press(game, start, nil, "bells-won")
expectText(game .. "scoreObj/scoreTxt", "140")

step "the result card after the score"
waitUntil(function() return visible(game .. "PianoResultRankPanel/Card/Score") end, 15, "the result card")
bells.review(game)
looks.check "bells-won-result"
screenshot "bells-won-result.png"
expect(text(game .. "PianoResultRankPanel/Card/Score"):find("100", 1, true), "100 points: " .. text(game .. "PianoResultRankPanel/Card/Score"))
-- The bells were rung on the screen: the card's shares are the game's own, as its points are, not the silent
-- microphone's 0 percent.
expect(text(game .. "PianoResultRankPanel/Card/Rhythm"):find("100%", 1, true) and
       text(game .. "PianoResultRankPanel/Card/Pitch"):find("100%", 1, true),
       "the shares of the bells rung right: " .. text(game .. "PianoResultRankPanel/Card/Rhythm"))
       endings.check(91, "won")
local sent = requests("play_score/9191")
expect(#sent == 1, "one score post, not " .. #sent)
expect(sent[1]:find('"score":"100"', 1, true) and sent[1]:find('"pass_cut":"0"', 1, true), "passed with 100: " .. sent[1])

step "the singing is kept as MP3, its WAV gone"
local mp3, wav = 0, 0
for _, f in ipairs(dataFiles("AudioRecord")) do
  if f:sub(-4) == ".mp3" then mp3 = mp3 + 1 elseif f:sub(-4) == ".wav" then wav = wav + 1 end
end
expect(mp3 >= 1 and wav == 0, mp3 .. " MP3 and " .. wav .. " WAV takes")
