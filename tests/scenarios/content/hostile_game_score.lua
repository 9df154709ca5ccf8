-- A game, a homework, a challenge and a score practice opened while their data and files come from a hostile server: every kind of bad answer
-- ends with the child told and home again, no part of a file is left, nothing broken is kept under a file's name,
-- and each opens once the server is well.
local hostile = require "steps.hostile"

local cases = {
  { what = "the choice game's files", shelf = "games", id = "choice", scene = "GameShowScene",
    where = "/files/games/choice/", kinds = hostile.fileKinds, forget = { "lessons/miniGame-63" } },
  { what = "the homework's files", shelf = "games", id = "choice-old-homework", scene = "HomeWorkScene",
    where = "/files/games/choice-old-homework/", kinds = hostile.fileKinds, forget = { "lessons/choice-old-homework" } },
  { what = "the challenge's files", shelf = "games", id = "fruit-juice-challenge", scene = "MusicChallengeScene",
    where = "/files/games/fruit-juice-challenge/", kinds = hostile.fileKinds, forget = { "lessons/fruit-juice-challenge" } },
  { what = "the numbered score's record", shelf = "practice", id = "numbered", scene = "NumberedScoreScene",
    where = "score/two-tigers", kinds = hostile.kinds, forget = { "qvt/two_tigers.qvt", "audio" } },
  { what = "the numbered score's files", shelf = "practice", id = "numbered", scene = "NumberedScoreScene",
    where = "/files/scores/two-tigers/", kinds = hostile.fileKinds, forget = { "qvt/two_tigers.qvt", "audio" } },
}

for _, c in ipairs(cases) do
  for _, kind in ipairs(c.kinds) do
    step(("%s: %s"):format(c.what, kind))
    local opened, said = hostile.open(c.shelf, c.id, c.scene, c.where, kind, c.forget)
    log(("%s / %s: %s, %s"):format(c.what, kind, opened and "opened" or "home", said or "nothing said"))
    expect(not opened, "it does not open on a bad answer")
    expect(said ~= nil, "the child is told")
    expect(#hostile.partsLeft() == 0, "no part of a file is left: " .. table.concat(hostile.partsLeft(), ", "))
  end
  step(c.what .. ": the server answers well again")
  local opened = hostile.open(c.shelf, c.id, c.scene, "/nothing/", "fail")
  expect(opened, "it opens")
  hostile.leave()
end
