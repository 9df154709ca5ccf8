-- The scene "DrumStaveScene": a djembe score with its teacher's video, played on its own; the top bar goes while it
-- plays.
local root = "DrumStavePage/"
local function at(path) return node(root .. path) end

return canvas "Canvas" {
  script "LandscapeWhileOpen" {},
  kit.backdrop "stage",
  panel "DrumStavePage" {
    anchor = "stretch",
    kit.djembeStand "Djembe" {},
    kit.djembePractice "DrumStavePractice" { under = root .. "DrumStavePractice/" },
    kit.drumTopBar "TopBar" {},
    -- At the top, clear of the strip, which lies along the foot under the video.
    kit.djembePlayButton "PlayButton" { anchor = "topRight", x = -80, y = -66 },
    script "DrumStaveScene" {
      ctrlObj = at "PlayButton", backObj = at "TopBar/BackButton", playImgObj = at "PlayButton/Play",
      pauseImgObj = at "PlayButton/Pause", topBarObj = at "TopBar", titleText = at "TopBar/TitleBox/Title",
      drumStavePractice = at "DrumStavePractice", standObj = at "Djembe", test = true,
    },
  },
}
