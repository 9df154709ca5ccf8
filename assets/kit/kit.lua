-- The shared kit: every screen is built from these parts, so that all of them look like pages of one picture book.
-- Warm paper, ink, sky, grass, sun, coral and berry; rounded cards with a soft shadow; buttons at least 88 high with
-- a picture on them; text at least 24.

local colors = {
  paper = "#FFF6E5", ink = "#3B3355", sky = "#7CC8F2", grass = "#7BD389",
  sun = "#FFC845", coral = "#FF7A6B", berry = "#9B7EDE", white = "#FFFFFF",
}
local function color(c) return colors[c] or c end

-- Fields that the part itself consumes are taken out; `rest` hands the others (anchor, x, y, children...) to its
-- root.
local function append(list, items)
  for _, item in ipairs(items) do list[#list + 1] = item end
  return list
end
-- Children listed in a part's fields come after the part's own, so they draw on top.
local function withChildren(own, fields)
  local root = {}
  for k, v in pairs(fields) do if type(k) ~= "number" then root[k] = v end end
  append(root, own)
  for _, v in ipairs(fields) do root[#root + 1] = v end
  return root
end

local function shadow(radius, depth)
  return box "shadow" { anchor = "stretch", y = -depth, color = "#3B335533", radius = radius + 6, softness = 12,
                        raycastTarget = false }
end

local parts = {}

parts.backdrop = part(function(name, fields)
  local picture = take(fields, "picture", name)
  -- Covers the screen in either orientation, keeping the picture's shape.
  return image(name) (rest(fields, { sprite = sprite("kit/art/backdrop_" .. picture), raycastTarget = false,
                                     script "AspectRatioFitter" { aspectMode = 4, aspectRatio = 1334 / 750 } }))
end)

parts.card = part(function(name, fields)
  local fill = color(take(fields, "color", "white"))
  local radius = take(fields, "radius", 28)
  return panel(name) (withChildren({
    shadow(radius, 6),
    box "face" { anchor = "stretch", color = fill, radius = radius },
  }, rest(fields, { size = { 360, 240 } })))
end)

-- The drawn icon of a name in the kit's set: "again" is kit/art/icon_again.svg.
local function iconPath(name) return "kit/art/icon_" .. name end
local function isIconName(v) return v:match("^[%w_]+$") ~= nil end
parts.iconPath = iconPath

-- Room kept between an icon and the words beside it.
local iconGap = 10

-- An icon that stands before a text box, wholly outside it, so it never draws over the words: the text box gives
-- up its left `size + gap` to it. Changes the box's `size` and `x` in `fields`; `width` is the box's default width.
local function iconBefore(fields, icon, iconSize, defaultSize)
  local size = fields.size or defaultSize
  local anchor = fields.anchor or "center"
  local pivotX = (anchor:find("[lL]eft") and 0) or (anchor:find("[rR]ight") and 1) or 0.5
  local room = iconSize + iconGap
  fields.size = { size[1] - room, size[2] }
  fields.x = (fields.x or 0) + room * (1 - pivotX)
  return image "icon" { anchor = "left", x = -room, size = { iconSize, iconSize }, sprite = sprite(iconPath(icon)),
                        preserveAspect = true, raycastTarget = false, script "IconBesideText" { gap = iconGap } }
end

-- A button with a picture on it: `icon` names one of the kit's drawn icons ("again"), `picture` any drawn picture
-- ("practice/art/instrument_guitar"). A `label` stands beside the picture, a short `word` under it.
parts.button = part(function(name, fields)
  local fill = color(take(fields, "color", "sun"))
  local icon = take(fields, "icon", nil)
  local picture = take(fields, "picture", nil) or (icon and iconPath(icon))
  local emoji = icon and not isIconName(icon)
  -- The picture in a box: drawn, or (until it is drawn) an emoji at the box's size.
  local function art(box)
    box.raycastTarget = false
    if emoji then
      box.text, box.align = icon, "center"
      box.fontSize = box.size[2] > 0 and math.floor(box.size[2] * 0.7) or 52
      return text "icon" (box)
    end
    box.sprite, box.preserveAspect = sprite(picture), true
    return image "icon" (box)
  end
  local label = take(fields, "label", nil)
  -- A short word under the picture, for buttons too narrow for a label beside it.
  local word = take(fields, "word", nil)
  local onClick = take(fields, "onClick", nil)
  local fontSize = take(fields, "fontSize", 36)
  -- The label's node name, where a screen looks its words up by another.
  local labelName = take(fields, "labelName", "label")
  local labelColor = color(take(fields, "labelColor", "ink"))
  local own = {
    shadow(30, 6),
    box "face" { anchor = "stretch", color = fill, radius = 30, outline = 4, outlineColor = "#3B335522" },
  }
  if picture and word then
    own[#own + 1] = art { anchor = "top", y = -8, size = { 56, 56 } }
    own[#own + 1] = text "word" { anchor = "stretchX", y = -28, size = { -8, 32 }, text = word, fontSize = 24, bold = true,
                                  align = "center", color = colors.ink, raycastTarget = false }
  elseif picture and label then
    -- The picture keeps the left of the face; the label has the rest, so that long words wrap, never under it.
    local margin, side = 16, 68
    own[#own + 1] = art { anchor = "left", x = margin, size = { side, side } }
    local left, right = margin + side + iconGap, 14
    own[#own + 1] = text(labelName) { anchor = "stretch", x = (left - right) / 2, size = { -(left + right), -8 },
                                      text = label, fontSize = fontSize, bold = true, align = "center",
                                      color = labelColor, raycastTarget = false }
  elseif picture then
    own[#own + 1] = art { anchor = "stretch", size = { -20, -16 } }
  elseif label then
    own[#own + 1] = text(labelName) { anchor = "stretch", text = label, fontSize = fontSize, bold = true,
                                      align = "center", color = labelColor, raycastTarget = false }
  end
  own[#own + 1] = script "Button" { transition = 2, onClick = onClick }
  local width = (picture and label) and 280 or (label and 240 or 112)
  -- The whole rectangle takes the tap, shadow and margins too.
  return image(name) (withChildren(own, rest(fields, { size = { width, 104 }, color = "#00000000" })))
end)

-- A play/pause control: a white button holding the drawn "Play" (hidden) and "Pause" pictures, which the screen shows
-- in turn.
parts.playPause = part(function(name, fields)
  return parts.button(name) (withChildren({
    image "Play" { size = { 76, 76 }, sprite = sprite("kit/art/icon_play"), preserveAspect = true, active = false,
                   raycastTarget = false },
    image "Pause" { size = { 76, 76 }, sprite = sprite("kit/art/icon_pause"), preserveAspect = true,
                    raycastTarget = false },
  }, rest(fields, { color = "white" })))
end)

-- Where a host's screen sorts the controls it lays over a game, and where a game's own dialog sorts its shade: over
-- those controls.
parts.sorting = { overGame = 5, overHost = 6 }

-- The shade under a game's own dialog or end card, its card and buttons on it: it dims the whole game and the host's
-- play control with it, and says it is a dialog's, so that the host keeps its way back just over it.
parts.dialogShade = part(function(name, fields)
  return image(name) (withChildren({
    script "Canvas" { overrideSorting = true, sortingOrder = parts.sorting.overHost },
    script "DialogShade" {},
  }, rest(fields, { anchor = "stretch", color = "#3B3355AA" })))
end)

-- Over a paused game: a veil that takes the taps, and its "Resume" button that plays on, on a card of its own so that
-- it never stands bare over the game's words.
parts.pausedVeil = part(function(name, fields)
  return box(name) (withChildren({
    parts.card "Card" { color = "paper", y = -150, size = { 360, 160 } },
    parts.button "Resume" { picture = "kit/art/icon_play", label = "继续", color = "white", y = -150 },
  }, rest(fields, { anchor = "stretch", color = "#3B335566", active = false })))
end)

-- A host's screen: the game fills it under a back button in the top left corner and a play/pause control in the
-- top right. `host` names the host's component, on the panel `container` that the game is shown in, with its links
-- to the controls and the fields of `links`; `on` lists more components of that panel. Unless `paused` is false, a
-- veil over the paused game takes the taps and its button plays on. `ground` names a backdrop that lies under the
-- game. `over`, when given, makes a part that the veil
-- and each control add, to stay over what a game sorts above its own pictures. The fields' own children stand
-- between the veil and the controls.
--
--   kit.hostScreen "HomeWorkScene" { container = "HomeWorkContainer" }
parts.hostScreen = part(function(name, fields)
  local host = take(fields, "host", name)
  local container = take(fields, "container", "Host")
  local links = take(fields, "links", {})
  local on = take(fields, "on", {})
  local paused = take(fields, "paused", true)
  local over = take(fields, "over", nil)
  local ground = take(fields, "ground", nil)
  local function above(list)
    if over then list[#list + 1] = over() end
    return list
  end
  local hostLinks = { backObj = node "Back", playCtrlObj = node "PlayCtrl", playImgObj = node "PlayCtrl/Play",
                      pauseImgObj = node "PlayCtrl/Pause" }
  if paused then hostLinks.pausedObj = node "Paused" end
  for k, v in pairs(links) do hostLinks[k] = v end
  local holder = append({ anchor = "stretch", script(host)(hostLinks) }, on)
  local root = {}
  for k, v in pairs(fields) do if type(k) ~= "number" then root[k] = v end end
  -- The host's own backdrop under the game: a game that hides its play when it ends leaves its card on a scene.
  if ground then root[#root + 1] = parts.backdrop "Ground" { picture = ground } end
  root[#root + 1] = panel(container)(holder)
  if paused then root[#root + 1] = parts.pausedVeil "Paused" (above({})) end
  for _, v in ipairs(fields) do root[#root + 1] = v end
  root[#root + 1] = parts.button "Back" (above({ picture = "kit/art/icon_back", color = "white", anchor = "topLeft",
                                                 x = 76, y = -62 }))
  root[#root + 1] = parts.playPause "PlayCtrl" (above({ anchor = "topRight", x = -76, y = -62 }))
  return canvas(name)(root)
end)

parts.bar = part(function(name, fields)
  local fill = color(take(fields, "color", "grass"))
  local value = take(fields, "value", 0.5)
  return slider(name) (withChildren({
    box "track" { anchor = "stretch", color = "#3B335526", radius = 18, raycastTarget = false,
      box "fill" { anchor = "stretch", color = fill, radius = 18, raycastTarget = false },
    },
  }, rest(fields, { size = { 400, 36 }, color = "#00000000", value = value, interactable = false })))
end)

parts.slider = part(function(name, fields)
  local fill = color(take(fields, "color", "sky"))
  local value = take(fields, "value", 0.5)
  return slider(name) (withChildren({
    box "track" { anchor = "stretchX", size = { 0, 24 }, color = "#3B335526", radius = 12, raycastTarget = false,
      box "fill" { anchor = "stretch", color = fill, radius = 12, raycastTarget = false },
      -- The handle spans the track's height (24) and grows by its size: a round knob of 72.
      panel "handle" { size = { 72, 48 },
        shadow(36, 4),
        circle "knob" { anchor = "stretch", color = colors.white, raycastTarget = false },
        circle "ring" { anchor = "stretch", color = fill, thickness = 5, raycastTarget = false },
        circle "dot" { size = { 28, 28 }, color = fill, raycastTarget = false },
      },
    },
  }, rest(fields, { size = { 420, 88 }, color = "#00000000", value = value })))
end)

parts.toggle = part(function(name, fields)
  local label = take(fields, "label", nil)
  local on = take(fields, "on", false)
  local icon = take(fields, "icon", nil)
  -- A toggle laid over a dark or busy picture stands on a paper pill, so that its box and words read there.
  local backed = take(fields, "backed", false)
  local face
  if icon then
    -- The box shows what it switches: its picture pale while off, in colour with a tick while on, so that neither
    -- state is an empty square to a child who cannot read the words.
    face = box "face" { anchor = "left", size = { 88, 88 }, color = colors.white, radius = 22, outline = 5,
                        outlineColor = colors.berry,
      image "off" { anchor = "stretch", size = { -24, -24 }, sprite = sprite(iconPath(icon)), preserveAspect = true,
                    color = "#FFFFFF59", raycastTarget = false },
      image "check" { anchor = "stretch", size = { -24, -24 }, sprite = sprite(iconPath(icon)), preserveAspect = true,
                      raycastTarget = false,
        image "tick" { anchor = "bottomRight", x = 14, y = -14, size = { 40, 40 }, sprite = sprite(iconPath("check")),
                       preserveAspect = true, raycastTarget = false },
      },
    }
  else
    face = box "face" { anchor = "left", size = { 88, 88 }, color = colors.white, radius = 22, outline = 5,
                        outlineColor = colors.berry,
      -- A drawn tick while it is on: a filled square reads as an empty one to a child.
      image "check" { anchor = "stretch", size = { -16, -16 }, sprite = sprite(iconPath("check")), preserveAspect = true,
                      raycastTarget = false },
    }
  end
  local own = { face }
  if backed then
    table.insert(own, 1, box "back" { anchor = "stretch", size = { 16, 16 }, color = colors.paper, radius = 52,
                                      outline = 4, outlineColor = "#3B335522", raycastTarget = false })
  end
  if label then
    own[#own + 1] = text "label" { anchor = "stretch", x = 56, size = { -112, 0 }, text = label, fontSize = 32,
                                   align = "center", color = colors.ink, raycastTarget = false }
  end
  own[#own + 1] = script "Toggle" { isOn = on }
  return image(name) (withChildren(own, rest(fields, { size = { label and 300 or 88, 88 }, color = "#00000000" })))
end)

parts.dropdown = part(function(name, fields)
  local choices = take(fields, "choices", {})
  return dropdown(name) (withChildren({
    box "face" { anchor = "stretch", color = colors.white, radius = 24, outline = 4, outlineColor = colors.sky },
    -- Left of the arrow; the drop-down sets the chosen entry in it as its open list does.
    text "label" { anchor = "stretch", x = -32, size = { -88, -12 }, text = "", fontSize = 32, align = "center",
                   color = colors.ink, raycastTarget = false },
    text "arrow" { anchor = "right", x = -16, size = { 48, 48 }, text = "▼", fontSize = 28, align = "center",
                   color = colors.sky, raycastTarget = false },
  }, rest(fields, { size = { 300, 96 }, color = "#00000000", choices = choices })))
end)

parts.input = part(function(name, fields)
  local hint = take(fields, "hint", "")
  return inputField(name) (withChildren({
    box "face" { anchor = "stretch", color = colors.white, radius = 24, outline = 4, outlineColor = colors.grass },
    text "placeholder" { anchor = "stretch", text = hint, fontSize = 30, align = "center", color = "#3B335580",
                         raycastTarget = false },
    text "text" { anchor = "stretch", text = "", fontSize = 32, align = "center", color = colors.ink,
                  raycastTarget = false },
  }, rest(fields, { size = { 360, 96 }, color = "#00000000" })))
end)

-- A scroll view: its children go into a column that scrolls; a bar on the right follows it.
parts.scroll = part(function(name, fields)
  local items = {}
  for i, v in ipairs(fields) do items[i] = v end
  for i = #fields, 1, -1 do fields[i] = nil end
  local spacing = take(fields, "spacing", 16)
  return scrollView(name) (rest(fields, {
    size = { 420, 400 }, color = "#FFFFFF99", horizontal = false,
    column "content" (append({ anchor = "top", size = { take(fields, "itemWidth", 380), 0 }, spacing = spacing, childControlHeight = false,
                               childForceExpandHeight = false, childAlignment = 1,
                               script "ContentSizeFitter" { verticalFit = 2 } }, items)),
  }))
end)

parts.dialog = part(function(name, fields)
  local title = take(fields, "title", "")
  local message = take(fields, "text", "")
  local own = {
    image "dim" { anchor = "stretch", color = "#3B335599" },
    panel "window" { size = { 640, 420 },
      shadow(36, 10),
      box "face" { anchor = "stretch", color = colors.paper, radius = 36, outline = 6, outlineColor = colors.sun },
      text "title" { anchor = "top", y = -40, size = { 560, 64 }, text = title, fontSize = 44, bold = true,
                     align = "center", color = colors.ink, raycastTarget = false },
      text "message" { anchor = "center", y = 20, size = { 560, 140 }, text = message, fontSize = 32,
                       align = "center", color = colors.ink, raycastTarget = false },
    },
  }
  return panel(name) (withChildren(own, rest(fields, { anchor = "stretch" })))
end)

parts.mascot = part(function(name, fields)
  return image(name) (rest(fields, { size = { 220, 240 }, sprite = sprite "kit/art/mascot", preserveAspect = true,
                                     raycastTarget = false }))
end)

-- Words on one text node, with an optional drawn `icon` before them (outside the words' box, so that the node's
-- text can change and still never run under it).
local function wordsWithIcon(name, fields, defaults)
  local icon = take(fields, "icon", nil)
  local fontSize = fields.fontSize or defaults.fontSize
  local iconSize = take(fields, "iconSize", math.floor(fontSize * 1.4 + 0.5))
  local own = {}
  if icon then own[1] = iconBefore(fields, icon, iconSize, defaults.size) end
  return text(name) (withChildren(own, rest(fields, defaults)))
end

parts.title = part(function(name, fields)
  return wordsWithIcon(name, fields, { size = { 560, 80 }, text = take(fields, "text", name), fontSize = 52, bold = true,
                               align = "center", color = colors.ink, raycastTarget = false })
end)

parts.label = part(function(name, fields)
  return wordsWithIcon(name, fields, { size = { 400, 48 }, text = take(fields, "text", name), fontSize = 30,
                               align = "center", color = colors.ink, raycastTarget = false })
end)

-- A picture on its own: one of the kit's drawn icons (`icon = "bird"`), or else a music glyph.
parts.icon = part(function(name, fields)
  local icon = take(fields, "icon", nil)
  if icon then
    return image(name) (rest(fields, { size = { 96, 96 }, sprite = sprite(iconPath(icon)), preserveAspect = true,
                                       raycastTarget = false }))
  end
  local glyph = take(fields, "glyph", name)
  local font = take(fields, "font", "")
  return text(name) (rest(fields, { size = { 96, 96 }, text = glyph, font = font, fontSize = 72, align = "center",
                                    color = colors.ink, raycastTarget = false }))
end)

parts.colors = colors
return parts
