-- options: --open LoadResourceScene?redirect=StavePractice&scoreId=guitar-twinkle&challenge=1&challenge_id=77
-- The tablature practice as a challenge: the camera films the child from the first beat while "Twinkle" is played on
-- the guitar; at the end the take is a real MP4 of the camera's picture and the microphone's sound, the result goes to
-- "challenge/work" and the panel shows the challenge's result, whose next button keeps the take whatever it scored.
local s = "StavePractice"
local page = s .. "/pageParent/StavePracticeLayer(Clone)"

step "the challenge opens with its camera"
waitUntil(page .. "/playButton", 20, "the practice page")
frames(5)
screenshot "stave-challenge-start.png"

step "played and filmed"
tap(page .. "/playButton")
wait(2 + 3.33)
play "C4:0.83 C4:0.83 G4:0.83 G4:0.83 A4:0.83 A4:0.83 G4:1.66"
screenshot "stave-challenge-playing.png"
play "F4:0.83 F4:0.83 E4:0.83 E4:0.83 D4:0.83 D4:0.83 C4:1.66"

step "the result goes to the challenge"
waitUntil(function() return #requests("challenge/work") > 0 end, 40, "the challenge post")
local post = requests("challenge/work")[1]
log(post)
expect(post:find('"cid":"77"', 1, true) ~= nil, "for its challenge: " .. post)
expect(post:find('"mid":"guitar-twinkle"', 1, true) ~= nil, "names the score: " .. post)
expect(#requests("score/play_result") == 0, "a challenge is not a free run")
waitUntil(function()
  for _, p in ipairs(trace("panel")) do if p.name == "NewResultRankPanel" then return true end end
  return false
end, 10, "the result panel")
wait(1)
screenshot "stave-challenge-result.png"

step "the card keeps the take for the challenge and cheers a weak one on"
-- The notes played are not the tune's, so the take is weak; it is kept all the same: the next button saves the work.
expect(post:find('"state":"0"', 1, true) ~= nil, "a weak take: " .. post)
local card = find("NewResultRankPanel").path .. "/Card"
expectText(card .. "/Title", "再来一次")
expect(visible(card .. "/NextButton"), "the work can be saved")
tap(card .. "/NextButton")
waitUntil(function() return #toasts("作品已保存") > 0 end, 5, "the work saved")

step "the take is a real film"
local take
waitUntil(function()
  for _, f in ipairs(dataFiles("VideoRecord")) do if f:sub(-4) == ".mp4" then take = "VideoRecord/" .. f end end
  return take ~= nil and videoFacts(take) ~= nil
end, 20, "the filmed take")
local facts = videoFacts(take)
expect(facts.videoCodec == "h264" and facts.soundCodec == "aac", "H.264 and AAC: " .. facts.videoCodec)
expect(facts.seconds > 10, ("%.1f s of filming"):format(facts.seconds))
expect(facts.cardBars >= 6, "the camera's picture: " .. facts.cardBars .. " bars")
