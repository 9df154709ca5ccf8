-- options: --play-early --seed 3
-- A first start whose sign-in and home shelves come back with members of the wrong type every time (text as
-- numbers, lists, flags or records, 5,000-character addresses): the home screen comes without a caught fault, and
-- no card shows a record's raw text.
local api = require "steps.api"
api.fault("user/login", "retyped", -1)
api.fault("home/shelves", "retyped", -1)
serverFaults(0, seed())

step "the home screen comes"
local home = "MainCanvas/PanelLayer/HomePanel"
waitUntil(function() return exists(home) and visible(home) end, 60, "the home screen")
wait(2)
for _, shelf in ipairs({ "lessons", "games", "practice" }) do
  local content = home .. "/Shelf_" .. shelf .. "/Cards/content"
  if exists(content) then
    for _, card in ipairs(find(content).childNames or {}) do
      for _, label in ipairs({ "Name", "NameEn", "Picture" }) do
        local path = content .. "/" .. card .. "/" .. label
        if exists(path) then
          local shown = text(path) or ""
          expect(not shown:find("^[%[{]"), ("%s shows no raw record: %s"):format(path, shown:sub(1, 40)))
        end
      end
    end
  end
end
screenshot "retyped-home.png"
