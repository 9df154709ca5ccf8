-- The chord library from its card: it opens on C major, silent, with its fingerings listed; a quality and "add" name
-- the chord; in reverse lookup the notes tapped on the chart name the chord they form.
local looks = require "steps.looks"
local results = "ChordLibraryScene/Panel/ChordPanel/Results"
local name = results .. "/chordNameText"

step "the library opens on C, and nothing sounds"
openCard("practice", "chords")
waitUntil(function() return visible(name) end, 10, "the library")
local guide = find("ChordLibraryScene/Guide/Ok")
if guide and guide.visible then tap "ChordLibraryScene/Guide/Ok" end
frames(5)
expectText(name, "C")
expect(find(results .. "/List/Viewport/Content").children > 0, "C major's fingerings are listed")
local function arpeggios()
  local n = 0
  for _, c in ipairs(trace("call")) do if c.name == "MidiToolbox.playArpeggio" then n = n + 1 end end
  return n
end
expect(arpeggios() == 0, "nothing sounds until a diagram is tapped")
looks.shot "chord-library-open"

step "the quality 9 with add gives Cadd9"
reveal("ChordLibraryScene/Left/Qualities/Viewport/Content/18", "ChordLibraryScene/Left/Qualities", { 0, 300 })
tap "ChordLibraryScene/Left/Qualities/Viewport/Content/18"
expectText(name, "C9")
tap "ChordLibraryScene/Left/Alterations/add"
expectText(name, "Cadd9")
looks.shot "chord-library-cadd9"

step "a tap on a diagram sounds it"
tap(results .. "/List/Viewport/Content/01")
wait(0.5)
expect(arpeggios() == 1, "the tapped fingering sounds")
looks.shot "chord-library-tapped"

step "reverse lookup: C major tapped on the chart is named"
tap "ChordLibraryScene/ModeButton"
waitUntil(function() return visible("ChordLibraryScene/Egging/PlateCard/Plate") end, 5, "the chart")
expectText("ChordLibraryScene/ModeButton/Text", "和弦库")
local plate = find("ChordLibraryScene/Egging/PlateCard/Plate").rect
-- Strings from the left, the lowest first; the nut 40 below the top and a fret every 30.
local function at(string, fret)
  local x = plate[1] + 20 + (plate[3] - 40) / 5 * (string - 1)
  local y = plate[2] + plate[4] - 40 - (fret > 0 and (fret - 0.5) * 30 or -20)
  tap({ x, y })
  frames(2)
end
at(1, 0)   -- the low E string muted
at(2, 3)
at(3, 2)
at(5, 1)
waitUntil(function() return (text(name) or "") ~= "" end, 5, "a chord named")
log("named: " .. text(name))
expect(text(name):sub(1, 1) == "C", "the chord found is a C: " .. text(name))
looks.shot "chord-library-reverse"
