-- The kalimba: its wooden box, and the tines hanging from the bridge, the longest (lowest) in the middle. Each tine
-- shows its numbered-notation digit at the tip and its note name below; a green dot under the name once it is in tune.
return panel "KalimbaModel" {
  size = { 900, 470 },
  image "Body" { anchor = "stretch", sprite = sprite "practice/art/kalimba_body", raycastTarget = false },
  panel "KeyTemplate" { active = false, size = { 40, 290 },
    box "bgImg" { anchor = "stretch", color = "#FFFFFF", radius = 10, outline = 3, outlineColor = "#8F8F9A",
      circle "SelectedFlagImg" { anchor = "bottom", y = -64, size = { 22, 22 }, color = "#7BD389", active = false,
                                 raycastTarget = false },
    },
    text "name" { anchor = "bottom", y = 36, size = { 40, 56 }, text = "1", fontSize = 30, bold = true,
                  align = "center", color = "#333333", raycastTarget = false },
    text "name1" { anchor = "bottom", y = -50, size = { 56, 32 }, text = "C4", fontSize = 18, align = "center",
                   color = "#333333", raycastTarget = false },
    script "KeyButton" {},
  },
  row "Head" { anchor = "top", y = -62, size = { 800, 300 }, spacing = 6, childAlignment = 1,
               childControlWidth = false, childControlHeight = false, childForceExpandWidth = false,
               childForceExpandHeight = false },
  script "Kalimba" { keyButtonObj = node "KeyTemplate", contentObj = node "Head" },
}
