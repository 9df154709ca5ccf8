-- The instrument assembly game: the instrument's pieces in the tray, their places, the count-down and the panel of
-- the song's notes.
local assembly = {}

assembly.game = "GameShowScene/Host/PuzzleMusicalPanel(Clone)/"
assembly.main = assembly.game .. "MainPanel/"
assembly.clock = assembly.main .. "CountDown/Text"
assembly.panel = assembly.main .. "Dock/PanelData/"
assembly.cells = assembly.panel .. "Scroll/Content"

-- The guitar keeps its body's pieces and places in "Other" beside its strings.
local function within(instrument) return instrument == "Guitar" and "/Other" or "" end
function assembly.pieces(instrument)
  return assembly.main .. "GameArea/" .. instrument .. "/" .. instrument .. "Pieces" .. within(instrument)
end
function assembly.places(instrument)
  return assembly.main .. "GameArea/" .. instrument .. "/" .. instrument .. "Operation" .. within(instrument)
end
assembly.strings = assembly.main .. "GameArea/Guitar/GuitarPieces/Strings"

--- Waits for the pieces to lie scattered in the tray and the clock to show.
function assembly.ready(instrument, count)
  waitUntil(function()
    local tray = find(assembly.pieces(instrument))
    return tray and tray.children == count and visible(assembly.clock)
  end, 20, "the pieces in the tray")
  wait(4) -- the scatter ends and the start-up advert goes
end

--- Carries the topmost piece of the tray (the last drawn) to its place, `count` times; gives the pitches placed.
function assembly.place(instrument, count)
  local placed = {}
  for _ = 1, count do
    local names = find(assembly.pieces(instrument)).childNames
    local pitch = names[#names]
    drag(assembly.pieces(instrument) .. "/" .. pitch, assembly.places(instrument) .. "/" .. pitch, 0.6)
    wait(0.4)
    expect(exists(assembly.places(instrument) .. "/" .. pitch .. "/" .. pitch), "piece " .. pitch .. " in its place")
    placed[#placed + 1] = pitch
  end
  return placed
end

--- Waits for the count-down's report and the end card; gives the record posted and the card's words.
function assembly.ending()
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 70, "the report at the count-down's end")
  local sent = assembly.sent()
  waitUntil(function() return find("GameOverPanel") ~= nil end, 10, "the end card")
  wait(2)
  return sent, text(find("GameOverPanel").path .. "/Card/Content")
end

--- The record the game show posted, once.
function assembly.sent()
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 10, "the report")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report, not " .. #sent)
  return sent[1]
end

return assembly
