-- A status slot of the level strip: a ticket, stamped with a star once its group has boarded.
local art = function(name) return sprite("games/trains/art/" .. name) end

return image "status" {
  size = { 48, 48 }, sprite = art "ticket", preserveAspect = true, raycastTarget = false,
  image "done" { anchor = "stretch", sprite = art "ticket_star", preserveAspect = true, active = false,
                 raycastTarget = false },
}
