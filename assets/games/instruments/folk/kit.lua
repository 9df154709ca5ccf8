-- The folk-instrument game's pieces: an instrument's control (its picture, a glow where it is played and the part the
-- finger moves), and the panel that holds all six.

local art = function(name) return sprite("games/instruments/folk/art/" .. name) end

local parts = {}

-- `kit.folkInstrument "erhu" { size, x, y, piece, pieceSize, pieceAt, box = { width, height }, boxAt }`: the
-- playing piece starts at `pieceAt` on the picture and stays inside the box, in the picture's own units.
parts.folkInstrument = part(function(name, fields)
  local path = "Background/GameArea/Instrument_" .. name .. "/Picture"
  local size = take(fields, "size", { 600, 400 })
  local x, y = take(fields, "x", 0), take(fields, "y", 0)
  local piece = take(fields, "piece", "hand")
  local pieceSize = take(fields, "pieceSize", { 130, 130 })
  local pieceAt = take(fields, "pieceAt", { 0, 0 })
  local box = take(fields, "box", { 0, 0 })
  local boxAt = take(fields, "boxAt", pieceAt)
  return panel("Instrument_" .. name) (rest(fields, {
    anchor = "stretch",
    image "Picture" {
      x = x, y = y, size = size, sprite = art(name), preserveAspect = true, raycastTarget = false,
      image "Highlight" { x = boxAt[1], y = boxAt[2], size = { box[1] + pieceSize[1], box[2] + pieceSize[2] },
                          sprite = art "glow", raycastTarget = false },
      image "Piece" { x = pieceAt[1], y = pieceAt[2], size = pieceSize, sprite = art(piece), preserveAspect = true },
    },
    script "AnalogInstrumentCtrl" {
      isClamp = true, targetObj = node(path), targetHighlight = node(path .. "/Highlight"),
      targetStrings = { node(path .. "/Piece") }, bounds = { box[1], box[2], 0 }, boundsOffset = { boxAt[1], boxAt[2], 0 },
    },
  }))
end)

return parts
