-- The rhythm-instrument identification game (type 64) sung at without listening: the child sings the scale up and
-- down, a note every 0.4 s, from the moment the game opens to its end, and touches nothing. The song's beats come
-- every 0.6 s, so each beat finds a note in its window; but of every three notes one comes where no beat was due,
-- and each such note costs the beat after it. Where the notes fall against the beats changes what a beat finds, so the
-- child plays four runs, each begun a little later than the one before: every run ends lost, under the rate a pass
-- needs.
local endings = require "steps.endings"
local looks = require "steps.looks"
local scale = require "steps.scale"

for run, late in ipairs({ 0, 0.05, 0.1, 0.15 }) do
  step(("run %d: the game opens, and %.2f s later the child sings the scale up and down"):format(run, late))
  local before = scale.runOf("instrument-identify", late)

  step(("run %d: the end card, lost, with what was earned"):format(run))
  local shown = endings.read()
  local sent = requests("mini/upload_data/")[before + 1]
  local rate = tonumber(sent:match('correctRate\\":(%d+)'))
  log(("SCALE    instrument identify, %.2f s late: %s, %d stars, score %s, rate %s"):format(late,
      shown.won and "won" or "lost", shown.stars, tostring(shown.score), tostring(rate)))
  expect(not shown.won, "a scale sung without listening does not pass: " .. shown.words)
  expect(shown.stars < 3, "no three stars for it: " .. shown.stars)
  expect(rate and rate < 60, "the rate posted is under the 60 a pass needs: " .. sent)
  if run == 1 then
    looks.check "instrument-identify-scale"
    screenshot "instrument-identify-scale.png"
  end
  endings.leaveAfterCard(64)
end
