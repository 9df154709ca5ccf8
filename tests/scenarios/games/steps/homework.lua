-- Filmed homework, as a child meets it: the question whether to film before the first start, and handing the take
-- in from its preview (the upload token, the host's upload of the video, then the homework submit of the material).
local api = require "steps.api"
local looks = require "steps.looks"
local homework = {}

--- Waits for the question about filming and for its begin button; gives that button's path.
function homework.question(timeout, shot)
  waitUntil(function() return exists("RecordTipPanel") end, timeout, "the record question")
  local begin = find("RecordTipPanel").path .. "/Card/Begin"
  waitUntil(function() return visible(begin) end, 5, "the begin button")
  wait(1)
  looks.check(shot)
  screenshot(shot)
  return begin
end

local function askedToFilm()
  local n = 0
  for _, e in ipairs(trace("sound")) do if e.name:find("RecordTip/ready", 1, true) then n = n + 1 end end
  return n
end

--- The record question is spoken as it opens, and again while the child waits: `question`'s begin button.
function homework.questionSpoken(begin)
  expect(askedToFilm() >= 1, "the question is spoken")
  local before = askedToFilm()
  wait(13)
  expect(askedToFilm() > before, "the question is asked again while nobody answers")
  expect(visible(begin), "the question still waits")
end

--- Opens a games-shelf card that films, agrees to be filmed and waits until `camera` (the camera's picture) shows.
function homework.film(card, timeout, shot, camera)
  openCard("games", card)
  tap(homework.question(timeout, shot))
  waitUntil(function() return visible(camera) end, 5, "the camera's picture")
end

--- A grown-up switches screen recording on for games; then the child opens a games-shelf card that films and agrees
--- to be filmed, so that the screen is recorded.
function homework.filmByScreen(card, shot)
  local grownUps = require "steps.grown_ups"
  step "a grown-up switches screen recording on for games"
  wait(4) -- the start-up advert has gone
  grownUps.filmGamesOnScreen()
  step "the game asks whether to film; the child agrees and the screen is recorded"
  openCard("games", card)
  tap(homework.question(30, shot))
end

--- The screen's recording of a play that lasted `played` seconds: an H.264 film of all of it, and no camera file.
function homework.screenFilmed(played)
  local film = screenRecording()
  expect(film ~= nil, "a screen recording")
  local facts = videoFacts(film)
  expect(facts ~= nil and facts.videoCodec == "h264", "an H.264 film: " .. tostring(film))
  expect(facts.seconds > played, "the whole play: " .. facts.seconds .. " s of " .. played)
  expect(#dataFiles("VideoRecord") == 0, "the camera made no file of its own")
end

--- Waits for the take's preview under `panel` (a "PlayPreviewVideo" holder) with its submit button, and takes its
--- picture; gives the preview's path.
function homework.preview(panel, shot)
  local preview = panel .. "/PlayPreviewVideo(Clone)"
  waitUntil(function() return exists(preview) and visible(preview .. "/card/buttons/submit") end, 30, "the preview")
  wait(1)
  -- The buttons shown stand in one even row about the card's middle, also when one of them is left out.
  local card, shown = find(preview .. "/card").rect, {}
  for _, name in ipairs { "replay", "save", "share", "submit" } do
    local button = preview .. "/card/buttons/" .. name
    if visible(button) then shown[#shown + 1] = find(button).rect end
  end
  local left, right = shown[1][1], shown[#shown][1] + shown[#shown][3]
  expect(math.abs((left + right) / 2 - (card[1] + card[3] / 2)) <= 2,
         ("the buttons' row (%.0f..%.0f) stands about the card's middle"):format(left, right))
  for i = 2, #shown - 1 do
    local before = shown[i][1] - (shown[i - 1][1] + shown[i - 1][3])
    local after = shown[i + 1][1] - (shown[i][1] + shown[i][3])
    expect(math.abs(before - after) <= 2,
           ("the buttons stand evenly apart, no gap for one left out: %.0f and %.0f"):format(before, after))
  end
  looks.check(shot)
  screenshot(shot)
  return preview
end

--- How many times the upload token was asked for.
function homework.tokenHits() return api.hits("students/play_score_upload_toke") end

--- How many times the host was asked to upload a video.
function homework.uploads()
  local n = 0
  for _, e in ipairs(trace("call")) do if e.name:find("uploadVideo", 1, true) then n = n + 1 end end
  return n
end

--- Taps the preview's submit button and waits until the homework of the material reached the server with the video's
--- key; gives that request.
function homework.handIn(preview, materialId)
  tap(preview .. "/card/buttons/submit")
  waitUntil(function() return homework.tokenHits() > 0 end, 10, "the upload token")
  waitUntil(function() return homework.uploads() > 0 end, 10, "the host's upload")
  waitUntil(function() return #requests("job_submit") == 1 end, 20, "the homework")
  local job = requests("job_submit")[1]
  expect(job:find('"material_id":"' .. materialId .. '"', 1, true) ~= nil, "the homework of the material: " .. job)
  expect(job:match('"video_url":"([^"]+)"') ~= nil, "with the video's key: " .. job)
  return job
end

--- Refuses the upload token and taps the preview's submit button: the child is told, the upload panel goes away
--- again, nothing is uploaded or handed in, and the take can be handed in again.
function homework.tokenRefused(preview)
  api.fault("students/play_score_upload_toke", "fail", -1)
  tap(preview .. "/card/buttons/submit")
  waitUntil(function() return #toasts("上传失败") == 1 end, 10, "the child is told")
  local function uploadPanelUp()
    for _, name in ipairs({ "UploadingProgress", "UploadingProgress(Clone)" }) do
      if exists(name) and visible(name) then return true end
    end
    return false
  end
  expect(not uploadPanelUp(), "the upload panel went away")
  expect(homework.uploads() == 0, "nothing uploaded")
  expect(#requests("job_submit") == 0, "nothing handed in")
  expect(visible(preview .. "/card/buttons/submit"), "the take can be handed in again")
end

return homework
