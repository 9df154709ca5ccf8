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
local cards = {}
for _, shelf in ipairs({ "lessons", "games", "practice" }) do cards[shelf] = shelfCards(shelf) end

step "no word is cut off"
for _, button in ipairs(find(home .. "Buttons").childNames) do whole(home .. "Buttons/" .. button .. "/Word") end
for _, shelf in ipairs({ "lessons", "games", "practice" }) do
  local row = home .. "Shelf_" .. shelf .. "/Cards/content"
  for _, card in ipairs(cards[shelf]) do
    whole(row .. "/" .. card .. "/Name")
    whole(row .. "/" .. card .. "/NameEn")
  end
end
-- The first card of each shelf has its picture in the picture.
for _, shelf in ipairs({ "lessons", "games", "practice" }) do
  local row = home .. "Shelf_" .. shelf .. "/Cards/content"
  local first = row .. "/" .. cards[shelf][1] .. "/Picture"
  waitUntil(function() return drawn(first) end, 5, first)
end
screenshot "home-words.png"
