-- The demonstration of the body-rhythm show: the stage, a dancer standing still through the count-in bar, then on
-- every bar of the tune two claps and two stamps (100 beats a minute), each move's picture popping up beside her.
local beat = 60 / 100
local countIn = 4 * beat
local moves = { "clap", "clap", "stomp", "stomp" }
local poses, signs = {}, {}
for i = 0, 15 do
  local move = moves[i % 4 + 1]
  local from = countIn + i * beat
  poses[#poses + 1] = image("pose" .. i) {
    sprite = sprite("games/percussion/art/dancer_" .. move), size = { 300, 400 }, x = -170, y = -40,
    raycastTarget = false, script "Motion" { from = from, to = from + beat, pop = 0.04 },
  }
  signs[#signs + 1] = image("sign" .. i) {
    sprite = sprite(move == "clap" and "games/percussion/art/button_clap" or "games/percussion/art/button_foot"),
    size = { 200, 200 }, x = 230, y = 0, raycastTarget = false,
    script "Motion" { from = from, to = from + beat * 0.8, pop = 0.1, pulse = 0.08, period = beat },
  }
end
return canvas "BodyRhythmDemo" {
  image "stage" { sprite = sprite "kit/art/backdrop_stage", anchor = "stretch", raycastTarget = false },
  image "idle" {
    sprite = sprite "games/percussion/art/dancer_idle", size = { 300, 400 }, x = -170, y = -40, raycastTarget = false,
    script "Motion" { from = 0, to = countIn, pop = 0.04, bob = 8, period = beat },
  },
  image "idleEnd" {
    sprite = sprite "games/percussion/art/dancer_idle", size = { 300, 400 }, x = -170, y = -40, raycastTarget = false,
    script "Motion" { from = countIn + 16 * beat, pop = 0.04 },
  },
  poses,
  signs,
}
