-- The seconds each child's run of a row took in a timed walk (real seconds), by which steps/children.lua shares the
-- rows out among the programs of a walk. A row missing here counts as an ordinary run; the figures need only keep
-- their proportions, and are timed again when they drift far (each run's `CHILD` line logs its real seconds).
-- All three children were timed as their walks, on the sanitizers' build as ctest plays them (four programs side by
-- side) beside other work (load 100-120 on 15 cores), where a run that waits out its ten minutes with the camera
-- filming (82, 87 for the restless child) costs most; some of the restless child's figures are a release walk's
-- seconds times the proportion between the two builds (about 3). One row a line: the idle, the restless and the
-- wrong-first child's seconds (nil where that child does not play the row, or the row is not timed for it).
local children = { "idle", "restless", "wrongFirst" }
local rows = {
  ["1"] = { 3, 3, 2 }, ["2"] = { 3, 4, 7 }, ["3"] = { 2, 8, 7 },
  ["4"] = { 2, 2, 4 }, ["6"] = { 3, 5, 6 }, ["7"] = { 6, 11, 3 },
  ["8"] = { 3, 11, 5 }, ["9"] = { 3, 8, 8 }, ["10"] = { 2, 9, 5 },
  ["11"] = { 4, 3, 3 }, ["12"] = { 8, 13, 4 }, ["13"] = { 5, 8, 2 },
  ["14"] = { 4, 4, 5 }, ["15"] = { 5, 4, 5 }, ["16"] = { 3, 4, 3 },
  ["17"] = { 8, 3, 4 }, ["18"] = { 1, 2, 2 }, ["19"] = { 3, 12, 4 },
  ["20"] = { 6, 9, 3 }, ["21"] = { 1, 1, 1 }, ["22"] = { 2, 2, nil },
  ["23"] = { 2, 1, nil }, ["24"] = { 2, 3, nil }, ["25"] = { 2, 2, 4 },
  ["26"] = { 3, 7, nil }, ["27"] = { 2, 2, 3 }, ["28"] = { 1, 4, nil },
  ["29"] = { 5, 1, 1 }, ["30"] = { 2, 1, 1 }, ["31"] = { 1, 10, 3 },
  ["32"] = { 1, 2, nil }, ["33"] = { 2, 1, 1 }, ["34"] = { 2, 3, 3 },
  ["35"] = { 3, 4, 5 }, ["36"] = { 1, 1, 1 }, ["37"] = { 1, 1, 1 },
  ["38"] = { 1, 1, 2 }, ["40"] = { 2, 1, nil }, ["42"] = { 2, 0, 3 },
  ["43"] = { 1, 1, 1 }, ["44"] = { 1, 2, nil }, ["45"] = { 2, 1, 1 },
  ["46"] = { 1, 1, nil }, ["47"] = { 6, 50, 6 }, ["48"] = { 1, 2, 1 },
  ["49"] = { 1, 1, 1 }, ["53"] = { 2, 3, 2 }, ["54"] = { 6, 2, nil },
  ["55"] = { 3, 3, 4 }, ["56"] = { 1, 6, nil }, ["58"] = { 2, 2, 2 },
  ["59"] = { 1, 1, 1 }, ["60"] = { 4, 1, 3 }, ["61"] = { 8, 3, 5 },
  ["62"] = { 2, 1, 2 }, ["63"] = { 2, 4, 11 }, ["64"] = { 3, 3, 3 },
  ["65"] = { 2, 3, nil }, ["66"] = { 3, 3, 3 }, ["67"] = { 9, 7, nil },
  ["68"] = { 1, 1, 2 }, ["69"] = { 1, 1, nil }, ["70"] = { 2, 4, 3 },
  ["71"] = { 5, 1, nil }, ["72"] = { 1, 2, nil }, ["73"] = { 6, 1, 2 },
  ["74"] = { 1, 8, 4 }, ["75"] = { 2, 4, 3 }, ["76"] = { 5, 2, 4 },
  ["78"] = { 1, 7, 2 }, ["79"] = { 1, 1, 1 }, ["80"] = { 3, 4, nil },
  ["81"] = { 2, 1, 1 }, ["82"] = { 4, 10, 10 }, ["83"] = { 3, 14, 5 },
  ["84"] = { 26, 45, 14 }, ["85"] = { 4, 4, 6 }, ["86"] = { 2, 2, 3 },
  ["87"] = { 23, 114, 8 }, ["88"] = { 5, 40, 37 }, ["89"] = { 5, 6, 6 },
  ["90"] = { 3, 5, nil }, ["91"] = { 2, 1, 2 }, ["92"] = { 2, 2, 3 },
  ["93"] = { 4, 3, 3 }, ["94"] = { 2, 2, 2 }, ["95"] = { 1, 1, 2 },
  ["96"] = { 2, 2, 3 }, ["97"] = { 1, 1, 2 }, ["99"] = { 3, 1, 1 },
  ["100"] = { 1, 2, nil }, ["101"] = { 4, 3, 2 }, ["102"] = { 3, 4, 1 },
  ["103"] = { 1, 2, 3 }, ["104"] = { 4, 3, 9 }, ["105"] = { 4, 2, nil },
  ["106"] = { 5, 2, 1 }, ["107"] = { 2, 6, 10 }, ["108"] = { 4, 2, nil },
  ["109"] = { 3, 14, 3 }, ["110"] = { 1, 2, 2 }, ["111"] = { 23, 76, 71 },
  ["112"] = { 1, 2, 1 }, ["113"] = { 3, 8, 2 }, ["114"] = { 8, 11, 8 },
  ["115"] = { 3, 5, 7 }, ["116"] = { 3, 3, 3 }, ["119"] = { 3, 4, 3 },
  ["djembe practice"] = { 5, 80, 2 },
  ["djembe score"] = { 7, 3, 3 },
  ["piano waterfall"] = { nil, 61, nil },
  ["staff play"] = { nil, 35, nil },
  ["vertical sheet"] = { nil, 50, nil },
  ["song strip"] = { nil, 16, nil },
  ["drum practice"] = { 6, 2, 3 },
}

local times = {}
for i, child in ipairs(children) do
  times[child] = {}
  for row, seconds in pairs(rows) do times[child][row] = seconds[i] end
end
return times
