-- options: --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=guitar-chords
-- fresh data
-- The guitar lesson "吉他和弦" stops at two locked branches. The first holds the chord practice: three chords, a capo
-- at the second fret and three laps to play; the child strums each chord (sounding two frets higher under the
-- capo), is asked for another lap twice, passes after the third and is taken on by the count-down. The second holds
-- the strumming practice: C and G twice each to the metronome; one of each right gives 50 % and C fails its
-- condition, so only "again" is offered; a right run then passes and the lesson goes on.
local C = "D3 F#3 A3 D4 F#4"          -- C with the capo on the second fret
local G = "A2 C#3 E3 A3 C#4 A4"       -- G
local Em = "F#2 C#3 F#3 A3 C#4 F#4"   -- Em
local openC = "C3 E3 G3 C4 E4"
-- A path below a node found by its name.
local function under(name, rest) return find(name).path .. "/" .. rest end
local openG = "G2 B2 D3 G3 B3 G4"

step "the chord branch opens with its capo hint and laps"
waitUntil(function() return visible("CapoText") end, 20, "the chord practice")
expectText("CapoText", "请将你的变调夹夹到第2品")
expectText("CurrentValueText", "0")
expectText("TotalValueText", "/3")
wait(1.5)
screenshot "chord-branch-open.png"

local function lap()
  for _, chord in ipairs({ C, G, Em }) do
    strum(chord, 1.2)
    wait(0.8)
  end
end

step "two laps: each time another lap is asked for"
lap()
waitUntil(function() return #toasts("再来一遍") >= 1 end, 5, "the first 再来一遍")
expectText("CurrentValueText", "1")
screenshot "chord-branch-lap.png"
lap()
waitUntil(function() return #toasts("再来一遍") >= 2 end, 5, "the second 再来一遍")

step "the third lap passes the branch and the next button counts down"
lap()
waitUntil(function() return visible("resultPanel") end, 5, "the result")
local label = text(under("resultPanel", "nextButton/label"))
expect(label:find("往下学 (", 1, true) == 1, "the count-down: " .. label)
screenshot "chord-branch-passed.png"
waitUntil(function() return not visible("resultPanel") end, 8, "going on by itself")

step "the strumming branch: one C and one G right of two each"
waitUntil(function() return exists("PracticeResultPanel") end, 15, "the strumming practice")
waitUntil(function() return visible("countTimeMask") end, 10, "the count-down")
screenshot "strum-countdown.png"
waitUntil(function() return not visible("countTimeMask") end, 6, "the end of the count-down")
-- The count-in bar, then one chord a bar at 60 beats a minute.
wait(3.95)
strum(openC, 0.9)
wait(3.1)
screenshot "strum-playing.png"
strum(openG, 0.9)
wait(3.1)
strum(openG, 0.9)
wait(3.1)
strum(openC, 0.9)
waitUntil(function() return visible("PracticeResultPanel") end, 8, "the result")
wait(2.5)
expectText(under("PracticeResultPanel", "center/normalResult/circleBg/percent"), "50%")
expect(visible(under("PracticeResultPanel", "buttom/left")) and not visible(under("PracticeResultPanel", "buttom/right")),
       "only the again button")
screenshot "strum-failed.png"

step "again, all right: the branch passes and the lesson goes on"
tap(under("PracticeResultPanel", "buttom/left"))
waitUntil(function() return not visible("countTimeMask") end, 8, "the count-down again")
wait(3.95)
for _, chord in ipairs({ openC, openG, openC, openG }) do
  strum(chord, 0.9)
  wait(3.1)
end
waitUntil(function() return visible(under("PracticeResultPanel", "buttom/right")) end, 8, "the next button")
screenshot "strum-passed.png"
tap(under("PracticeResultPanel", "buttom/right"))
waitUntil(function() return visible("ZEZErizuz/Player/objectContentNode/BITImage(Clone)") end, 15,
          "the next picture of the lesson")
