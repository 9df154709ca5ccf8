-- A stage that hosts the sing fruit game (93): the child picks the stage's one window, agrees to be filmed, sings
-- "小星星" through and keeps the take, which becomes the show, to be watched and shared. The stage gets the game's
-- take once.
local looks = require "steps.looks"
local s = require "steps.sing_fruit"
local layer = "MoreVideoRecordScene/MoreVideoRecordLayer"
local windows = layer .. "/Center/OneVideo"
local result = layer .. "/Center/Compoun/Buttons"
local play = layer .. "/GameContent/GamePlay"
s.at(layer .. "/GameContent/HomeWorkContainer/")

step "the stage waits with its one window"
wait(3) -- the start-up advert has gone
openCard("games", "stage-sing")
waitUntil(function() return visible(windows .. "/Record1/RecordBtn") end, 20, "the window")
looks.check "stage-sing-start"
screenshot "stage-sing-start.png"

step "the window opens the game, which asks once to film"
tap(windows .. "/Record1/RecordBtn")
waitUntil(function() return exists("RecordTipPanel") end, 20, "the record question")
local begin = find("RecordTipPanel").path .. "/Card/Begin"
waitUntil(function() return visible(begin) end, 5, "the begin button")
wait(1)
local asked = 0
for _, p in ipairs(trace("panel")) do if p.name == "RecordTipPanel" then asked = asked + 1 end end
expect(asked == 1, "asked once: " .. asked)
tap(begin)

step "the stave is set for the stage before the count, and the camera shows the child"
waitUntil(function() return visible(s.count) end, 30, "the count of three")
-- The volume column and its chick wait for the song, clear of the clef and the time signature while it counts.
expect(not visible(s.game .. "Bg/mnPractice/Cursor/Chick"), "the chick waits for the song")
expect(visible(layer .. "/TopLeft/LeftRawImageParent/CameraImage"), "the camera's picture over the game")
expect(visible(play .. "/PauseImgae") and not visible(play .. "/PlayImgae"), "the play control shows pause")
looks.check "stage-sing-count"
screenshot "stage-sing-count.png"

step "the child sings the song through on the stage"
s.countIn()
s.sing(s.song.whole, function()
  -- The game was given its data once it was made: its chick rides the volume column once the song starts.
  expect(visible(s.game .. "Bg/mnPractice/Cursor/Chick"), "the chick on the column")
  expect(visible(layer .. "/TopLeft/LeftRawImageParent/CameraImage"), "the camera's picture while singing")
  expect(visible(play .. "/PauseImgae"), "pause while singing")
  looks.check "stage-sing-mid"
  screenshot "stage-sing-mid.png"
end)

step "the take is kept and becomes the show"
waitUntil(function() return exists("VideoCaptureResultPanel") and visible("VideoCaptureResultPanel") end, 20,
          "the take's question")
wait(1)
looks.check "stage-sing-take"
screenshot "stage-sing-take.png"
local take = requests("play_score/9393")
expect(#take == 1, "the take's score once")
-- A take posts that it was filmed and the points it earns; the song's score stays the game's.
expect(take[1]:find('"completed":"0"', 1, true) and take[1]:find('"show_integral_time"', 1, true) and
       not take[1]:find('"score"', 1, true), "the take's post: " .. take[1])
tap(find("VideoCaptureResultPanel").path .. "/Card/DoneButton")
waitUntil(function() return visible(result .. "/submitBtn") end, 40, "the show")
expect(hostCalls("saveVideoToPhotoAlbum") == 1, "the take kept in the album")
expectText(result .. "/submitBtn/Text (1)", "分享") -- a show, not homework: it is shared, not handed in
wait(1)
looks.check "stage-sing-result"
screenshot "stage-sing-result.png"

step "the show is shared"
tap(result .. "/submitBtn")
waitUntil("ShareWXPanel", 10, "the share panel")
expect(#requests("play_score/9393") == 1, "still the one score")
expect(#requests("job_submit") == 0, "nothing handed in")
