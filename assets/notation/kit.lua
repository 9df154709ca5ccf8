-- A multiple-choice stave fragment: the four pools a `CCStaveFragment` draws into, in the bottom-left corner of its
-- rectangle, and the component bound to them.
--
--   kit.staveFragment "fragment" { at = "answers/card0/fragment", anchor = "center", size = { 170, 148 } }
--
-- `at` is the fragment's own path from the template's root; `chordScale` sizes its chord diagrams.
--
-- The numbered-notation practice: the layer its score is drawn on and the count-in disc over it, at the practice's
-- own size, and the component that plays them.
--
--   kit.numberedPractice "practice" { at = "sheet/practice", size = { 1242, 356 }, scoreText = node "score/value" }
--
-- `at` is the practice's own path from the template's root; `scoreText` is the label that shows its score.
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

parts.numberedPractice = part(function(name, fields)
  local at = take(fields, "at", name) .. "/"
  local size = take(fields, "size", { 1068, 396 })
  local own = {
    anchor = "center", size = size,
    panel "layer" { anchor = "center", size = size, script "NumberedScoreLayer" {} },
    panel "countdown" {
      anchor = "center", size = { 260, 260 },
      image "disc" { anchor = "stretch", sprite = sprite "notation/art/countdown_disc", preserveAspect = true,
                     raycastTarget = false },
      text "number" { anchor = "stretch", text = "4", fontSize = 140, bold = true, align = "center",
                      color = "#3B3355", raycastTarget = false },
    },
    script "NumberedScorePractice" { numberedScoreLayer = node(at .. "layer"),
                                     countdownContentNode = node(at .. "countdown"),
                                     countdownText = node(at .. "countdown/number"),
                                     scoreText = take(fields, "scoreText", nil) },
  }
  for k, v in pairs(rest(fields, {})) do own[k] = v end
  return panel(name)(own)
end)

return parts
