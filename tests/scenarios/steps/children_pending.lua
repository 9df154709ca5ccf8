-- Runs of the three children (steps/children.lua) that break the rule and are not mended yet: "TYPE CHILD" and what
-- was seen. A listed run is logged and played on; a listed run that passes fails the walk, so that this list only
-- shrinks: an entry goes with the change that mends its game.
return {
  ["90 restless"] = "no host card when it is read: seven seconds after the won card of the finished piece the host plays the game again under it (the toast '现在你开始吧' and the guide), so the card's three-star sound counts as a cheer after a lost run",
}
