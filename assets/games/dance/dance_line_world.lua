-- The dance line's world: the line with its trail, the camera that follows it, the layers tiles are placed in and
-- pooled under, the gate at the end of the path and the meadow far below. Only its own camera sees it. The path and
-- the trail belong to the play: an end card stands on the meadow and the sky alone.
local function model(name, shape, color, fields)
  fields = fields or {}
  fields[#fields + 1] = script "DanceLineModel" { shape = shape, color = color }
  return group(name)(fields)
end

-- A gate leaf hangs from its hinge at the gate's side and reaches to the middle of the path.
local function leaf(name, hinge, reach, color)
  return group(name) { x = hinge,
    model("Leaf", "door", color, { x = reach / 2, y = 0.9, scale = { math.abs(reach), 1, 1 } }),
    model("Knob", "head", "#FFC845", { x = reach * 0.85, y = 0.9, z = -0.12, scale = { 0.14, 0.14, 0.14 } }),
  }
end

return group "DanceLine" {
  group "HeroLine" { position = { 0.5, 0.25, 0.5 },
    model("Body", "head", "#9B7EDE", { scale = { 0.5, 0.5, 0.5 } }),
    model("Eyes", "head", "#3B3355", { y = 0.1, z = 0.22, scale = { 0.32, 0.1, 0.08 } }),
    group "Trail" {
      model("Piece", "trail", "#9B7EDE", { active = false, tag = "PlayOnly" }),
      script "DanceLineTrail" { piecePrefab = node "HeroLine/Trail/Piece", scaler = 0.5, recycleNum = 6 },
    },
    script "HeroLine" {},
  },
  group "FollowCamera" {
    script "Camera" { orthographic = false, fieldOfView = 50, nearClip = 0.5, farClip = 60, depthBuffer = true,
                      cullingMask = 1024, background = "#FFFFCC" },
  },
  group "MapLayer" { tag = "PlayOnly" },
  group "WallLayer" { tag = "PlayOnly" },
  group "AwardLayer" { tag = "PlayOnly" },
  group "DecorateLayer" {},
  group "Pool" {},
  group "End" { active = false,
    model("PostL", "post", "#FF7A6B", { x = -0.35 }),
    model("PostR", "post", "#FF7A6B", { x = 1.35 }),
    model("Lintel", "door", "#FF7A6B", { x = 0.5, y = 2.2, scale = { 2, 0.25, 1.4 } }),
    group "door" {
      leaf("l", -0.35, 0.85, "#7CC8F2"),
      leaf("r", 1.35, -0.85, "#7BD389"),
    },
  },
  model("Plane", "ground", "#7BD389", { y = -20 }),
}
