-- The authoring bar: a lesson's events side by side from the right end; only practices can be selected.
return image "TimeLineBar" {
  size = { 1200, 160 }, anchor = "bottomLeft", pivot = { 0, 0 }, color = "#3B335510",
  script "TimeLineBar" {},
}
