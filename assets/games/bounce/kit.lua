-- The pieces both bounce games are built from: the staff with its contents, the time and microphone badge, the
-- sea, and the pieces the games copy (a string line, a guard, a group of crabs, one crab, a volley of shells, one
-- shell, a knocked-away crab).
local art = function(name) return sprite("games/bounce/art/" .. name) end
local ink = "#3B3355"
local corner = { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 } }
local function at(fields)
  for k, v in pairs(corner) do if fields[k] == nil then fields[k] = v end end
  return fields
end
local function label(name, size, box, fields)
  fields = fields or {}
  return text(name) { size = box, x = fields.x or 0, y = fields.y or 0, text = "0", fontSize = size, bold = true,
                      align = "center", color = ink, raycastTarget = false }
end

local parts = {}

-- The staff: its lines and guards, the strip of marching groups, the shells and the knocked-away crabs. It is the
-- play, and waits under the host's end card, as the badge does.
parts.bounceStave = part(function(name, fields)
  return panel(name)(rest(fields, { tag = "PlayOnly", x = -60, y = -40, size = { 1134, 480 },
    panel "LineContent" { anchor = "stretch" },
    panel "GuardContent" { anchor = "stretch" },
    panel "MasterContent" (at { size = { 0, 480 } }),
    panel "BulletContent" (at { size = { 0, 480 } }),
    panel "DeadMasterEffectContent" { anchor = "stretch" },
  }))
end)

-- The sea the crabs come out of, on the right. Its right part lies past the window's edge, so that the sea still
-- reaches the edge wherever the rolling sea of bounce-off-master has taken it (80 to the right and back).
parts.bounceSea = part(function(name, fields)
  return panel(name)(rest(fields, { anchor = "stretch",
    image "RightSea" { anchor = "right", x = 40, size = { 300, 750 }, sprite = art "sea_wave", raycastTarget = false },
  }))
end)

-- The play time and the microphone that lights up while sound is heard.
parts.bounceBadge = part(function(name, fields)
  -- Placed from the middle, so that the time and the microphone sit on the badge.
  return box(name)(rest(fields, { tag = "PlayOnly", y = 267, size = { 260, 84 }, color = "#FFF6E5", radius = 28,
                                  raycastTarget = false,
    panel "Time" { x = -40, size = { 150, 64 },
      text "Text" { size = { 150, 64 }, text = "00:00", fontSize = 40, bold = true, align = "center", color = ink,
                    raycastTarget = false } },
    panel "MicrPhone" { x = 80, size = { 64, 64 },
      image "Image" { size = { 64, 64 }, sprite = art "mic_quiet", raycastTarget = false } },
  }))
end)

-- The pieces the games copy, kept hidden.
parts.bouncePieces = part(function(name, fields)
  return panel(name)(rest(fields, { anchor = "stretch",
    image "BounceOffMasterLine" (at { size = { 400, 60 }, sprite = art "string_line", raycastTarget = false }),
    panel "GuardObj" (at { size = { 90, 60 },
      image "BounceOffGuard" { size = { 90, 60 }, sprite = art "guard", raycastTarget = false,
        label("Text", 28, { 40, 40 }, { x = 18 }) },
    }),
    panel "BounceOffMasterPar" (at { size = { 90, 480 },
      image "Line_Arpeggio" { anchor = "center", pivot = { 0.5, 0.5 }, x = -40, size = { 10, 420 }, color = "#9B7EDE",
                              raycastTarget = false },
      image "Line_Stroke" { anchor = "center", pivot = { 0.5, 0.5 }, x = -40, size = { 6, 420 }, color = ink,
                            raycastTarget = false },
      panel "MasterGroup" { anchor = "stretch" },
    }),
    panel "BounceOffMaster" (at { size = { 90, 60 },
      image "Claw" { anchor = "center", pivot = { 0.5, 0.5 }, size = { 96, 72 }, sprite = art "crab_claw",
                     raycastTarget = false },
      image "Foot" { anchor = "center", pivot = { 0.5, 0.5 }, size = { 96, 72 }, sprite = art "crab_feet",
                     raycastTarget = false },
      image "Body" { anchor = "center", pivot = { 0.5, 0.5 }, size = { 96, 72 }, sprite = art "crab_body",
                     raycastTarget = false,
        label("FretNum", 26, { 40, 34 }, { y = -8 }) },
    }),
    panel "BounceOffBulletPar" (at { size = { 60, 480 } }),
    image "BounceOffBullet" (at { size = { 50, 34 }, pivot = { 0, 0.5 }, sprite = art "bullet",
                                  raycastTarget = false }),
    panel "BounceOffDeadMaster" { size = { 90, 80 },
      image "Crab" { size = { 90, 80 }, sprite = art "crab_dead", raycastTarget = false,
        panel "Body" { size = { 40, 34 }, label("FretNum", 24, { 40, 34 }) } },
    },
  }))
end)

return parts
