-- also: --edition main
-- Every word on the home screen shows whole, lying and held upright: the buttons' words and the cards' names,
-- Chinese and English.
local home = "MainCanvas/PanelLayer/HomePanel/"

local function whole(path)
  local n = find(path)
  expect(n ~= nil, path .. " is there")
  expect(not n.cut, path .. " shows whole: \"" .. tostring(n.text) .. "\"")
end

step "the shelves are filled"
waitUntil(function()
  local row = find(home .. "Shelf_practice/Cards/content")
  return row ~= nil and row.children > 0
end, 10, "the shelves")

step "no word is cut off"
for _, button in ipairs(find(home .. "Buttons").childNames) do whole(home .. "Buttons/" .. button .. "/Word") end
for _, shelf in ipairs({ "lessons", "games", "practice" }) do
  local row = home .. "Shelf_" .. shelf .. "/Cards/content"
  for _, card in ipairs(find(row).childNames) do
    whole(row .. "/" .. card .. "/Name")
    whole(row .. "/" .. card .. "/NameEn")
  end
end
-- The first card of each shelf has its picture in the picture.
for _, shelf in ipairs({ "lessons", "games", "practice" }) do
  local row = home .. "Shelf_" .. shelf .. "/Cards/content"
  local first = row .. "/" .. find(row).childNames[1] .. "/Picture"
  waitUntil(function() return drawn(first) end, 5, first)
end
screenshot "home-words.png"
