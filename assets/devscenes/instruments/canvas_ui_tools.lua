-- The virtual-instrument tool: the instruments' world fills the page under the curtain's band; the instrument list waits at the left edge,
-- slid out but for its handle, and slides in when the handle is tapped; the touch switch sits bottom right, the
-- count-down top centre, and the tool's own four small buttons in the top right corner.
return canvas "VirtualTools" {
  kit.backdrop "stage" {},
  -- The game's own view: under the curtain's band, the whole width down to the foot, so that the instruments' dark
  -- hall and round stage meet the backdrop as they do in the game; fingers on it reach the instrument, and the list,
  -- the switch and the clock lie over it.
  rawImage "InstrumentView" { anchor = "stretch", size = { 0, -262 }, y = -131, color = "#FFFFFF",
                              script "WorldView" {} },
  panel "CanvasTip" {
    anchor = "stretch", active = false,
    kit.card "PanelCountDownTimer" {
      anchor = "top", y = -60, size = { 220, 76 }, color = "paper", radius = 38,
      image "clock" { x = -66, size = { 56, 56 }, sprite = sprite "kit/art/icon_clock", preserveAspect = true,
                      raycastTarget = false },
      text "Text" { x = 26, size = { 130, 60 }, text = "0s", fontSize = 40, bold = true, align = "center",
                    color = "#3B3355", raycastTarget = false },
    },
  },
  -- The list: its entries lie on a sheet that leaves a band on the right (the content's right padding), where the
  -- handle stays on the screen when the list is slid out; slid out, the sheet is wholly off the screen and only the
  -- handle shows.
  scrollView "List" {
    anchor = "left", pivot = { 0, 0.5 }, y = -50, size = { 380, 520 }, color = "#FFF6E500", horizontal = false,
    box "Sheet" { anchor = "left", pivot = { 0, 0.5 }, size = { 258, 520 }, color = "#FFF6E5F0", radius = 24,
                  raycastTarget = false },
    image "Handle" { anchor = "right", pivot = { 1, 0.5 }, size = { 100, 160 }, sprite = sprite "kit/art/icon_next",
                     preserveAspect = true, raycastTarget = false },
    column "content" { anchor = "top", pivot = { 0.5, 1 }, size = { 380, 0 }, spacing = 12, padding = { 4, 122, 16, 16 },
                       childControlHeight = false, childForceExpandHeight = false, childControlWidth = false,
                       childForceExpandWidth = false, childAlignment = 1,
                       script "ContentSizeFitter" { verticalFit = 2 },
      -- One entry, which the tool copies for each instrument and names after it.
      kit.button "Entry" { anchor = "top", size = { 250, 88 }, color = "sky", fontSize = 32, labelName = "Text",
                           icon = "note", label = "Piano" },
    },
    script "Button" {},
  },
  -- The switch's words on paper, as they would sink into the hall's dark.
  kit.card "SwitchCard" { anchor = "bottomRight", pivot = { 1, 0 }, x = -18, y = 14, size = { 324, 108 }, color = "paper" },
  kit.toggle "TouchSwitch" { anchor = "bottomRight", pivot = { 1, 0 }, x = -30, y = 24, size = { 300, 88 },
                             label = "转动缩放", icon = "hand", on = true },
  panel "Gui" { anchor = "stretch" },
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62,
                      onClick = call("VirtualToolsPage", "backScene") },
  script "VirtualToolsPage" { instrumentView = node "InstrumentView", canvasTip = node "CanvasTip" },
  script "CanvasUITools" { guiRoot = node "Gui", scrollRect = node "List", buttonContent = node "List/content/Entry",
                           toggle = node "TouchSwitch" },
}
