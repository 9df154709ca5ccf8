-- The mini-game harnesses: a row of their names along the top, the chosen one's column of buttons down the left, and
-- the game it drives filling the rest. The balance harness is the fingering one with another game type and data.
local names = { "Combin_AnalogInstrument", "Combin_InstrumentClassify", "Combin_RhythmGame", "Combin_DiffLeftRightHand",
                "Combin_HandCatchMonsterController", "Test_DragAnim", "Test_KnowFingering", "Test_LightenPianoKey" }
local harnesses = each(names, function(name)
  return panel(name) { anchor = "left", pivot = { 0, 0.5 }, x = 20, y = -80, size = { 300, 540 }, active = false,
                       script(name) { m_canvas = node "Game" } }
end)
harnesses[#harnesses + 1] = panel "Balance" { anchor = "left", pivot = { 0, 0.5 }, x = 20, y = -80, size = { 300, 540 },
  active = false,
  script "Test_KnowFingering" { m_canvas = node "Game", gameId = 4, textJson = "devscenes/harness/balance.json" } }

return kit.developerPage "GameHarness" {
  area = { anchor = "top", y = -20, size = { 1114, 330 }, x = 90 },
  under = { panel "Game" { anchor = "stretch", size = { -340, -240 }, x = 170, y = -120 } },
  back = call("HarnessBench", "backScene"),
  panel "Harnesses" { anchor = "stretch", harnesses },
  script "HarnessBench" { guiRoot = node "Gui", harnesses = node "Harnesses" },
}
