-- The home screen once the pictures of every card in view have come and faded in.
local home = "MainCanvas/PanelLayer/HomePanel/"

step "the shelves and their pictures"
for _, shelf in ipairs({ "lessons", "games", "practice" }) do
  local row = home .. "Shelf_" .. shelf .. "/Cards/content"
  waitUntil(function() return exists(row) and find(row).children > 0 end, 20, "the " .. shelf .. " shelf")
  for i, card in ipairs(find(row).childNames) do
    if i > 5 then break end
    waitUntil(function() return drawn(row .. "/" .. card .. "/Picture") end, 10, card)
  end
end
wait(1)
screenshot "home.png"
