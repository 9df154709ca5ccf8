-- A card of the classification train: the seat it waits on, and the instrument the child carries from it. The
-- instrument's trigger meets the train's row; its outline shows, green or red, while it is over the train.
local art = function(name) return sprite("games/trains/art/" .. name) end

return image "Instrument" {
  size = { 200, 200 }, sprite = art "card_v0", raycastTarget = false,
  image "Picture" {
    anchor = "stretch", size = { -30, -30 }, preserveAspect = true, sprite = art "instrument_unknown",
    script "Outline" { effectColor = "#7BD389", effectDistance = { 5, -5 } },
    script "BoxCollider2D" { isTrigger = true },
    script "Rigidbody2D" { bodyType = 1, gravityScale = 0 },
    script "ZqGameInstrument" { _sprite_v1 = art "instrument_unknown" },
  },
}
