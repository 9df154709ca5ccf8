-- The play, pause and record pictures that the lesson players and the stave practice share, one image each.
local names = { "bit_org_play", "bit_org_pause", "bit_play", "bit_pause", "bit_stave_play", "bit_stave_pause",
                "bit_stave_record", "bit_stave_recording" }
return panel "BITSpriteSet" {
  each(names, function(n) return image(n) { size = { 100, 100 }, sprite = sprite("lesson/art/bit/" .. n) } end),
}
