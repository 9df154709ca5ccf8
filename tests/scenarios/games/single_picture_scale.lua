-- One picture at a time (type 83) sung at without listening: the child sings the scale up and down, a note every
-- 0.4 s, from the moment the game opens to its end, and touches nothing. A wrong note is one try however long it is
-- held; a picture found only after one earns nothing; the pair and the three of black keys are answered only by one of
-- their keys, which a scale on the white keys never sings; Mi low lies under the scale. Where the notes fall against
-- the pictures changes what each picture meets, so the child plays four runs, each begun a little later than the one
-- before: every run ends lost.
local endings = require "steps.endings"
local looks = require "steps.looks"
local scale = require "steps.scale"

for run, late in ipairs({ 0, 0.1, 0.2, 0.3 }) do
  step(("run %d: the game opens, and %.1f s later the child sings the scale up and down"):format(run, late))
  local _, t0 = scale.runOf("single-picture", late)

  step(("run %d: the end card, lost"):format(run))
  local shown = endings.read()
  local right, wrong, chords = 0, 0, 0
  for _, a in ipairs(trace("answer")) do
    if a.t >= t0 then
      if a.name == "right" then right = right + 1 else wrong = wrong + 1 end
      -- The pair and the three are the fifth and sixth pictures.
      if a.name == "right" and (a.text == "picture 5" or a.text == "picture 6") then chords = chords + 1 end
    end
  end
  log(("SCALE    one picture at a time, %.1f s late: %s, %d stars, score %s, %d right, %d wrong"):format(late,
      shown.won and "won" or "lost", shown.stars, tostring(shown.score), right, wrong))
  expect(not shown.won, "a scale sung without listening does not pass: " .. shown.words)
  expect(shown.stars < 3, "no three stars for it: " .. shown.stars)
  expect(chords == 0, "a white key answers no black keys: " .. chords)
  -- A held wrong note is one try: the scale's notes are a few a second, not one a frame.
  expect(wrong <= 3 * (now() - t0), ("%d wrong tries in %.0f s"):format(wrong, now() - t0))
  if run == 1 then
    looks.check "single-picture-scale"
    screenshot "single-picture-scale.png"
  end
  endings.leaveAfterCard(83)
end
