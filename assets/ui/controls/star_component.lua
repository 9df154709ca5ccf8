-- Five stars; the first ones light up for a result.
local stars = {}
for i = 1, 5 do
  stars[#stars + 1] = image("star" .. i) { size = { 88, 88 }, sprite = sprite "ui/art/star", color = "#C5C5C5",
                                           raycastTarget = false }
end
return row "StarComponent" {
  size = { 480, 96 }, spacing = 8, childAlignment = 4, childControlWidth = false, childControlHeight = false,
  childForceExpandWidth = false, childForceExpandHeight = false,
  stars,
  script "StarComponent" {},
}
