-- A multiple-choice stave fragment: the four pools a `CCStaveFragment` draws into, in the bottom-left corner of its
-- rectangle, and the component bound to them.
--
--   kit.staveFragment "fragment" { at = "answers/card0/fragment", anchor = "center", size = { 170, 148 } }
--
-- `at` is the fragment's own path from the template's root; `chordScale` sizes its chord diagrams.
local parts = {}

parts.staveFragment = part(function(name, fields)
  local at = take(fields, "at", name) .. "/"
  local chordScale = take(fields, "chordScale", 0.6)
  local own = {
    panel "stringContentNode" { anchor = "bottomLeft", size = { 0, 0 } },
    panel "contentNode" { anchor = "bottomLeft", size = { 0, 0 } },
    panel "chordNode" { anchor = "bottomLeft", size = { 0, 0 } },
    panel "lyricsNode" { anchor = "bottomLeft", size = { 0, 0 } },
    script "CCStaveFragment" {
      stringContentNode = node(at .. "stringContentNode"), contentNode = node(at .. "contentNode"),
      chordNode = node(at .. "chordNode"), lyricsNode = node(at .. "lyricsNode"), chordScale = chordScale,
    },
  }
  for k, v in pairs(rest(fields, {})) do own[k] = v end
  return panel(name)(own)
end)

return parts
