-- The little runner of the skeleton test: a child in a coral shirt with bones, a skin weighted to them and two clips,
-- "idle" (breathing, looking about) and "run". `kit.runnerPicture` draws it on a canvas, `kit.runnerModel` in the
-- world; both play the same table.
local parts = {}

local skin, hair, shirt, shorts, shoe, ink, cheek = "#F6C7A1", "#7A4B32", "#FF7A6B", "#9B7EDE", "#3B3355", "#3B3355",
  "#FF9E9E"

local function mirrored(side, x) return side == "L" and -x or x end

local bones = {
  -- Turned a little, so that a run seen from the front is seen partly from the side.
  { name = "root", turn = { 0, -35, 0 } },
  { name = "hips", parent = "root", at = { 0, 0.95, 0 } },
  { name = "chest", parent = "hips", at = { 0, 0.32, 0 } },
  { name = "head", parent = "chest", at = { 0, 0.47, 0 } },
}
for _, side in ipairs { "L", "R" } do
  bones[#bones + 1] = { name = "arm" .. side, parent = "chest", at = { mirrored(side, 0.3), 0.27, 0 },
                        turn = { 0, 0, mirrored(side, -8) } }
  bones[#bones + 1] = { name = "elbow" .. side, parent = "arm" .. side, at = { 0, -0.3, 0 } }
  bones[#bones + 1] = { name = "hand" .. side, parent = "elbow" .. side, at = { 0, -0.27, 0 } }
  bones[#bones + 1] = { name = "leg" .. side, parent = "hips", at = { mirrored(side, 0.13), -0.08, 0 } }
  bones[#bones + 1] = { name = "knee" .. side, parent = "leg" .. side, at = { 0, -0.42, 0 } }
  bones[#bones + 1] = { name = "foot" .. side, parent = "knee" .. side, at = { 0, -0.4, 0 } }
end

local shapes = {
  { kind = "ball", bone = "hips", size = { 0.5, 0.36, 0.4 }, at = { 0, 0.02, 0 }, color = shorts },
  { kind = "ball", bone = "chest", size = { 0.6, 0.72, 0.44 }, at = { 0, 0.08, 0 }, color = shirt },
  { kind = "ball", bone = "head", size = { 0.56, 0.56, 0.52 }, at = { 0, 0.13, 0 }, color = skin },
  { kind = "ball", bone = "head", size = { 0.6, 0.36, 0.54 }, at = { 0, 0.31, 0.05 }, color = hair },
  { kind = "ball", bone = "head", size = { 0.08, 0.1, 0.05 }, at = { -0.1, 0.16, -0.24 }, color = ink },
  { kind = "ball", bone = "head", size = { 0.08, 0.1, 0.05 }, at = { 0.1, 0.16, -0.24 }, color = ink },
  { kind = "ball", bone = "head", size = { 0.1, 0.06, 0.04 }, at = { -0.17, 0.05, -0.22 }, color = cheek },
  { kind = "ball", bone = "head", size = { 0.1, 0.06, 0.04 }, at = { 0.17, 0.05, -0.22 }, color = cheek },
  { kind = "ball", bone = "head", size = { 0.12, 0.05, 0.04 }, at = { 0, 0.01, -0.25 }, color = "#C0504D" },
}
for _, side in ipairs { "L", "R" } do
  shapes[#shapes + 1] = { kind = "limb", bones = { "arm" .. side, "elbow" .. side, "hand" .. side }, radius = 0.075,
                          endRadius = 0.06, color = skin }
  shapes[#shapes + 1] = { kind = "ball", bone = "arm" .. side, size = { 0.2, 0.22, 0.2 }, at = { 0, -0.05, 0 },
                          color = shirt }
  shapes[#shapes + 1] = { kind = "ball", bone = "hand" .. side, size = { 0.14, 0.15, 0.14 }, color = skin }
  shapes[#shapes + 1] = { kind = "limb", bones = { "leg" .. side, "knee" .. side, "foot" .. side }, radius = 0.09,
                          endRadius = 0.07, color = skin }
  shapes[#shapes + 1] = { kind = "ball", bone = "leg" .. side, size = { 0.24, 0.26, 0.24 }, at = { 0, -0.06, 0 },
                          color = shorts }
  shapes[#shapes + 1] = { kind = "ball", bone = "foot" .. side, size = { 0.18, 0.12, 0.3 }, at = { 0, -0.03, -0.06 },
                          color = shoe }
end

-- Keys of one bone: { time, turn } pairs, or { time, turn, move }.
local function keys(list, bone, ...)
  for _, k in ipairs { ... } do list[#list + 1] = { bone = bone, time = k[1], turn = k[2], move = k[3] } end
end

local idle = {}
keys(idle, "hips", { 0, { 0, 0, 0 }, { 0, 0, 0 } }, { 1, { 0, 0, 0 }, { 0, -0.02, 0 } }, { 2, { 0, 0, 0 }, { 0, 0, 0 } })
keys(idle, "chest", { 0, { 0, 0, 0 } }, { 1, { 0, 0, 2 } }, { 2, { 0, 0, 0 } })
keys(idle, "head", { 0, { 0, 0, 0 } }, { 0.5, { 0, 12, 4 } }, { 1.5, { 0, -12, -4 } }, { 2, { 0, 0, 0 } })
keys(idle, "armL", { 0, { 0, 0, 0 } }, { 1, { 0, 0, -6 } }, { 2, { 0, 0, 0 } })
keys(idle, "armR", { 0, { 0, 0, 0 } }, { 1, { 0, 0, 6 } }, { 2, { 0, 0, 0 } })
keys(idle, "elbowL", { 0, { -10, 0, 0 } }, { 1, { -18, 0, 0 } }, { 2, { -10, 0, 0 } })
keys(idle, "elbowR", { 0, { -10, 0, 0 } }, { 1, { -18, 0, 0 } }, { 2, { -10, 0, 0 } })

-- A stride: each leg swings forward and back, its knee bending as it comes through; the arms swing against the legs.
local run = {}
local stride = 0.6
local function swing(bone, forward, back, flip)
  local a, b = flip and back or forward, flip and forward or back
  keys(run, bone, { 0, a }, { stride / 2, b }, { stride, a })
end
swing("legL", { 38, 0, 0 }, { -32, 0, 0 }, false)
swing("legR", { 38, 0, 0 }, { -32, 0, 0 }, true)
keys(run, "kneeL", { 0, { -10, 0, 0 } }, { stride * 0.35, { -70, 0, 0 } }, { stride * 0.6, { -20, 0, 0 } },
  { stride, { -10, 0, 0 } })
keys(run, "kneeR", { 0, { -20, 0, 0 } }, { stride * 0.1, { -10, 0, 0 } }, { stride * 0.5, { -10, 0, 0 } },
  { stride * 0.85, { -70, 0, 0 } }, { stride, { -20, 0, 0 } })
swing("armL", { -40, 0, 0 }, { 36, 0, 0 }, false)
swing("armR", { -40, 0, 0 }, { 36, 0, 0 }, true)
keys(run, "elbowL", { 0, { 70, 0, 0 } })
keys(run, "elbowR", { 0, { 70, 0, 0 } })
keys(run, "chest", { 0, { 10, 0, 0 } })
keys(run, "hips", { 0, { 0, 0, 0 }, { 0, 0, 0 } }, { stride / 4, { 0, 0, 0 }, { 0, 0.06, 0 } },
  { stride / 2, { 0, 0, 0 }, { 0, 0, 0 } }, { stride * 3 / 4, { 0, 0, 0 }, { 0, 0.06, 0 } },
  { stride, { 0, 0, 0 }, { 0, 0, 0 } })

local runner = {
  bones = bones,
  parts = shapes,
  clips = { { name = "idle", length = 2, keys = idle }, { name = "run", length = stride, keys = run } },
}

parts.runnerPicture = part(function(name, fields)
  local scale = take(fields, "pixelsPerUnit", 100)
  local f = rest(fields, {})
  f[#f + 1] = script "SkinnedFigureGraphic" { figure = runner, pixelsPerUnit = scale }
  return panel(name)(f)
end)

parts.runnerModel = part(function(name, fields)
  local f = rest(fields, {})
  f[#f + 1] = script "SkinnedFigure" { figure = runner }
  return group(name)(f)
end)

return parts
