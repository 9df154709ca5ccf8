-- The pop-up of a chord tapped on a score: its diagram on the left, the hand fretting it on the right.
return panel "ChordAlertPanel" {
  anchor = "stretch",
  script "Canvas" { overrideSorting = true, sortingOrder = 110 },
  image "dim" { anchor = "stretch", color = "#3B335599" },
  kit.card "Card" { size = { 1000, 520 }, color = "paper",
    kit.chordItem "ChordItem" { anchor = "left", x = 40, size = { 300, 400 } },
    panel "Hand" { anchor = "right", x = -40, size = { 580, 420 },
      box "frame" { anchor = "stretch", color = "#7CC8F2", radius = 24, raycastTarget = false },
      rawImage "Picture" { anchor = "stretch", size = { -16, -16 }, raycastTarget = false },
    },
    kit.button "HandButton" { icon = "hand", anchor = "bottomRight", x = -40, y = 30, color = "sun", active = false,
                              onClick = call("ChordAlertPanel", "ShowHand") },
  },
  kit.button "Close" { icon = "close", x = 470, y = 230, color = "coral", onClick = call("ChordAlertPanel", "OnClickClose") },
  script "ChordAlertPanel" {
    chordNodeItem = node "Card/ChordItem", rawImage = node "Card/Hand/Picture", handObj = node "Card/Hand",
    DrapDownBtnObj = node "Card/HandButton",
  },
}
