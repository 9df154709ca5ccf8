-- Steps of the staff practice's scenarios on scores written by hand from public-domain tunes: one take played (the
-- count-in, then what the microphone hears) up to its grade and result panel, and the check that nothing on the
-- screen praises a take that was not the tune.
local tunes = {}
tunes.scene = "MusicalNotationScene"
local s = tunes.scene
local praise = { "真棒", "太棒", "恭喜", "不错" }

function tunes.panel() return find("NewResultRankPanel").path .. "/Card" end

--- Plays one take, from the play button or the result panel's again button, and gives the take's post.
function tunes.take(sounds, what)
  local before = #requests("score/playresult")
  if exists("NewResultRankPanel") and visible(tunes.panel() .. "/AgainButton") then
    tap(tunes.panel() .. "/AgainButton")
    waitUntil(function() return visible(s .. "/PauseButton") end, 5, "the next take")
  else
    tap(s .. "/TopBar/Buttons/PlayButton")
  end
  play("-:2 " .. sounds)
  waitUntil(function() return #requests("score/playresult") > before end, 40, "the grade of " .. what)
  waitUntil(function() return exists("NewResultRankPanel") and visible(tunes.panel() .. "/Level/Badge") end, 10,
            "the result panel of " .. what)
  wait(1)
  local post = requests("score/playresult")[before + 1]
  log(post)
  return post
end

--- No text on the screen praises the take.
function tunes.expectUnpraised(what)
  for _, t in ipairs(measured().texts) do
    for _, word in ipairs(praise) do
      expect(not (t.text or ""):find(word, 1, true), ("no praise for %s: %q at %s"):format(what, t.text, t.path))
    end
  end
end

return tunes
