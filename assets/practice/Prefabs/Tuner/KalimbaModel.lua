-- The kalimba: its wooden box, and the tines hanging from the bridge, the longest (lowest) in the middle. Each tine
-- shows its numbered-notation digit at the tip and its note name below; a green dot under the name once it is in tune.
return panel "KalimbaModel" {
  size = { 900, 470 },
  image "Body" { anchor = "stretch", sprite = sprite "practice/art/kalimba_body", raycastTarget = false },
  -- As wide as seventeen tines side by side allow, so that a finger finds each.
  panel "KeyTemplate" { active = false, size = { 46, 290 },
    box "bgImg" { anchor = "stretch", color = "#FFFFFF", radius = 10, outline = 3, outlineColor = "#8F8F9A",
      circle "SelectedFlagImg" { anchor = "bottom", y = -88, size = { 22, 22 }, color = "#7BD389", active = false,
                                 raycastTarget = false },
    },
    -- The digit at the tip, its octave dots on a line above it.
    text "name" { anchor = "bottom", y = 56, size = { 46, 96 }, text = "1", fontSize = 30, bold = true,
                  align = "bottom", lineSpacing = 0.7, color = "#333333", raycastTarget = false },
    text "name1" { anchor = "bottom", y = -54, size = { 60, 36 }, text = "C4", fontSize = 26, align = "center",
                   color = "#333333", raycastTarget = false },
    script "KeyButton" {},
  },
  row "Head" { anchor = "top", y = -62, size = { 830, 300 }, spacing = 3, childAlignment = 1,
               childControlWidth = false, childControlHeight = false, childForceExpandWidth = false,
               childForceExpandHeight = false },
  script "Kalimba" { keyButtonObj = node "KeyTemplate", contentObj = node "Head" },
}
