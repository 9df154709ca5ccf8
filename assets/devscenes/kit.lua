-- The developer pages' one layout: a backdrop, a sheet of paper that keeps the words readable over it, the area the
-- page's immediate-mode GUI writes into, and the back button in the top left corner.
--
--   kit.developerPage "GetDataTest" { back = call("GetDataTest", "backScene"), script "GetDataTest" { guiRoot = node "Gui" } }
--
-- `backdrop` names the kit's backdrop ("room"); `sheet` and `area` replace the sheet's and the GUI area's placing
-- (an upright page keeps the band under the back button free); `upright` places both for an upright screen; `under`
-- lists what goes beneath the GUI area (a game the page drives). The fields' own children come after these, so they
-- draw on top.
local parts = {}

local landscape = {
  sheet = { anchor = "stretch", size = { -190, -20 }, x = 85 },
  area = { anchor = "stretch", size = { -220, -44 }, x = 90 },
}
local upright = {
  sheet = { anchor = "stretch", size = { -32, -180 }, y = -74 },
  area = { anchor = "stretch", size = { -64, -340 }, y = -60 },
}

local function with(base, extra)
  local out = {}
  for k, v in pairs(base) do out[k] = v end
  for k, v in pairs(extra) do out[k] = v end
  return out
end

parts.developerPage = part(function(name, fields)
  local places = take(fields, "upright", false) and upright or landscape
  local backdrop = take(fields, "backdrop", "room")
  local back = take(fields, "back", nil)
  local sheet = take(fields, "sheet", places.sheet)
  local area = take(fields, "area", places.area)
  local under = take(fields, "under", {})
  local root = {}
  for k, v in pairs(fields) do if type(k) ~= "number" then root[k] = v end end
  root[#root + 1] = kit.backdrop(backdrop) {}
  root[#root + 1] = box "Sheet" (with(sheet, { color = "#FFF6E5E6", radius = 28, raycastTarget = false }))
  for _, v in ipairs(under) do root[#root + 1] = v end
  root[#root + 1] = panel "Gui" (with(area, {}))
  for _, v in ipairs(fields) do root[#root + 1] = v end
  root[#root + 1] = kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62,
                                        onClick = back }
  return canvas(name)(root)
end)

-- The band at the bottom of a developer's scene with the line it was told (its child "Report"). It is hidden until
-- the scene gives it a line (`sayInBand`), so that an empty band never lies over a game; `shown` for a scene that
-- always has one. `y` and `fontSize` place it and size its words.
--
--   kit.reportBand "ReportBand" { y = 40 }
parts.reportBand = part(function(name, fields)
  local y = take(fields, "y", 8)
  local fontSize = take(fields, "fontSize", 24)
  local shown = take(fields, "shown", false)
  return box(name) { anchor = "bottom", y = y, size = { 1000, 64 }, color = "#FFF6E5CC", radius = 24,
                     raycastTarget = false, active = shown,
    text "Report" { anchor = "stretch", text = "", fontSize = fontSize, align = "center", color = "#3B3355",
                    raycastTarget = false },
  }
end)

-- A developer's host of one game: the game fills the screen, the report band at the bottom shows what it reported,
-- and the back button sits in the top left corner. `script` names the host's component, which takes the game's place
-- and the band's line.
--
--   kit.gameHost "BounceDev" { script = "BounceDevScene" }
parts.gameHost = part(function(name, fields)
  local host = take(fields, "script", nil)
  return canvas(name) {
    panel "Game" { anchor = "stretch" },
    parts.reportBand "ReportBand" {},
    kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62,
                        onClick = call(host, "OnBackClick") },
    script(host) { gameParent = node "Game", reportText = node "ReportBand/Report" },
  }
end)

return parts
