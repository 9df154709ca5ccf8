-- The pieces the instruments' models are made of.

local parts = {}

-- The elements written inside a part, taken out of its fields so that the part's own entries do not replace them.
local function children(fields)
  local list = {}
  for i = #fields, 1, -1 do
    table.insert(list, 1, fields[i])
    fields[i] = nil
  end
  return list
end

-- `kit.solid "Name" { shape, size, at, turn, color, wood, rounding, offset, path, radius, outline, sides, ... }`: a lit
-- solid (platform SolidShape) placed at `at`, turned by `turn` (degrees). `touch = true` makes it a part that is
-- played: on the played layer (3) with a box collider `hit` (its size unless told) centred at `hitAt`.
-- `body = true` makes it the model's body, which a drag turns: a collider on the drawn layer and the selectable.
parts.solid = part(function(name, fields)
  local inside = children(fields)
  local touch = take(fields, "touch", false)
  local body = take(fields, "body", false)
  local size = take(fields, "size", { 1, 1, 1 })
  local offset = take(fields, "offset", { 0, 0, 0 })
  local hit = take(fields, "hit", size)
  local hitAt = take(fields, "hitAt", offset)
  local layer = take(fields, "layer", touch and 3 or 10)
  local items = {
    layer = layer,
    position = take(fields, "at", { 0, 0, 0 }),
    rotation = take(fields, "turn", { 0, 0, 0 }),
    script "SolidShape" {
      shape = take(fields, "shape", "box"), size = size, offset = offset, color = take(fields, "color", "#FFFFFF"),
      wood = take(fields, "wood", false), rounding = take(fields, "rounding", 0.3), path = take(fields, "path", nil),
      radius = take(fields, "radius", 0.05), outline = take(fields, "outline", nil), sides = take(fields, "sides", 20),
    },
  }
  if touch or body then items[#items + 1] = script "BoxCollider" { size = hit, center = hitAt } end
  if body then items[#items + 1] = script "TouchSelectable" {} end
  for _, child in ipairs(inside) do items[#items + 1] = child end
  return group(name)(rest(fields, items))
end)

-- `kit.holder "Name" { at, turn, ... }`: a group of parts on the drawn layer.
parts.holder = part(function(name, fields)
  local inside = children(fields)
  local items = { layer = 10, position = take(fields, "at", { 0, 0, 0 }), rotation = take(fields, "turn", { 0, 0, 0 }) }
  for _, child in ipairs(inside) do items[#items + 1] = child end
  return group(name)(rest(fields, items))
end)

-- `kit.bodyOutline(lower, upper, waist)`: the outline of a body of two bouts joined at a waist, going round
-- counter-clockwise, for a `slab`'s `outline`. `lower` and `upper` are the bouts' circles `{ centre, radius }` along the
-- body's length; `waist` is `{ at, half width, reach }`, the waist's narrowest half width and how far along it
-- reaches. The three are blended smoothly, so that no corner shows where one meets another, and the points lie
-- closer together towards the ends, where the outline turns fastest.
function parts.bodyOutline(lower, upper, waist)
  local function bout(x, circle)
    local d = circle[2] * circle[2] - (x - circle[1]) * (x - circle[1])
    return d > 0 and math.sqrt(d) or 0
  end
  local function half(x)
    local w = waist[2] * math.exp(-((x - waist[1]) / waist[3]) ^ 2)
    return (bout(x, lower) ^ 6 + bout(x, upper) ^ 6 + w ^ 6) ^ (1 / 6)
  end
  local from, to, n = lower[1] - lower[2] + 0.001, upper[1] + upper[2] - 0.001, 48
  local function at(i) return from + (to - from) * (1 - math.cos(math.pi * i / n)) / 2 end
  local pts = {}
  for i = 0, n do pts[#pts + 1] = { at(i), -half(at(i)) } end
  for i = n - 1, 1, -1 do pts[#pts + 1] = { at(i), half(at(i)) } end
  return pts
end

return parts
