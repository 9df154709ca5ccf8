-- The seconds each child's run of a row took in a timed walk (real seconds, on a machine loaded about three times
-- over its cores), by which steps/children.lua shares the rows out among the programs of a walk. A row missing here
-- counts as an ordinary run; the figures need only keep their proportions, and are timed again when they drift far.
-- The idle and restless children were timed as one program each over every row, on the sanitizers' build, where a
-- run that waits out its ten minutes (82, 84, 87 for the restless child) costs most. One row a line: the idle, the
-- restless and the wrong-first child's seconds (nil where that child was not timed on the row).
local children = { "idle", "restless", "wrongFirst" }
local rows = {
  ["1"] = { 2, 2, 20 }, ["2"] = { 2, 4, 59 }, ["3"] = { 1, 7, 73 },
  ["4"] = { 1, 2, 21 }, ["6"] = { 1, 7, 74 }, ["7"] = { 4, 8, 41 },
  ["8"] = { 2, 8, 55 }, ["9"] = { 3, 5, 41 }, ["10"] = { 2, 3, 22 },
  ["11"] = { 2, 3, 27 }, ["12"] = { 4, 6, 34 }, ["13"] = { 5, 6, 62 },
  ["14"] = { 2, 2, 36 }, ["15"] = { 3, 3, 33 }, ["16"] = { 2, 1, 31 },
  ["17"] = { 4, 2, 176 }, ["18"] = { 1, 1, 8 }, ["19"] = { 2, 8, 83 },
  ["20"] = { 8, 3, 76 }, ["21"] = { 1, 1, 10 }, ["22"] = { 1, 1, nil },
  ["23"] = { 1, 2, nil }, ["24"] = { 1, 1, nil }, ["25"] = { 2, 1, 78 },
  ["26"] = { 1, 15, nil }, ["27"] = { 1, 1, 21 }, ["28"] = { 2, 2, nil },
  ["29"] = { 5, 1, 13 }, ["30"] = { 2, 1, 15 }, ["31"] = { 2, 6, 78 },
  ["32"] = { 1, 1, nil }, ["33"] = { 2, 1, 8 }, ["34"] = { 2, 2, 83 },
  ["35"] = { 5, 4, 56 }, ["36"] = { 1, 1, 10 }, ["37"] = { 1, 1, 8 },
  ["38"] = { 1, 1, 7 }, ["40"] = { 1, 1, nil }, ["42"] = { 2, 1, 10 },
  ["43"] = { 1, 1, 13 }, ["44"] = { 2, 3, nil }, ["45"] = { 1, 2, nil },
  ["46"] = { 1, 1, nil }, ["47"] = { 6, 81, nil }, ["48"] = { 1, 1, 13 },
  ["49"] = { 1, 1, 8 }, ["53"] = { 1, 2, nil }, ["54"] = { 4, 2, nil },
  ["55"] = { 1, 1, 22 }, ["56"] = { 1, 13, nil }, ["58"] = { 1, 2, 10 },
  ["59"] = { 1, 1, 9 }, ["60"] = { 4, 2, nil }, ["61"] = { 6, 2, 55 },
  ["62"] = { 1, 2, 13 }, ["63"] = { 2, 3, 80 }, ["64"] = { 2, 2, 19 },
  ["65"] = { 1, 3, nil }, ["66"] = { 2, 1, 12 }, ["67"] = { 5, 7, nil },
  ["68"] = { 2, 2, 57 }, ["69"] = { 1, 1, nil }, ["70"] = { 2, 2, 13 },
  ["71"] = { 4, 1, nil }, ["72"] = { 1, 1, nil }, ["73"] = { 3, 1, 10 },
  ["74"] = { 2, 2, 64 }, ["75"] = { 1, 5, 51 }, ["76"] = { 4, 3, 39 },
  ["78"] = { 1, 8, 23 }, ["79"] = { 1, 1, 7 }, ["80"] = { 4, 4, nil },
  ["81"] = { 1, 1, 19 }, ["82"] = { 4, 91, 455 }, ["83"] = { 3, 10, 46 },
  ["84"] = { 19, 94, 433 }, ["85"] = { 4, 5, 31 }, ["86"] = { 2, 3, 32 },
  ["87"] = { 36, 96, 276 }, ["88"] = { 6, 64, 443 }, ["89"] = { 9, 53, 391 },
  ["90"] = { 3, 11, nil }, ["91"] = { 2, 2, 10 }, ["92"] = { 1, 2, 8 },
  ["93"] = { 3, 3, 25 }, ["94"] = { 2, 2, 11 }, ["95"] = { 4, 4, 18 },
  ["96"] = { 2, 2, 16 }, ["97"] = { 1, 1, 8 }, ["99"] = { 4, 1, 15 },
  ["100"] = { 1, 2, nil }, ["101"] = { 5, 6, 10 }, ["102"] = { 2, 2, 26 },
  ["103"] = { 2, 3, 19 }, ["104"] = { 5, 6, 77 }, ["105"] = { 4, 2, nil },
  ["106"] = { 8, 1, 6 }, ["107"] = { 2, 4, 57 }, ["108"] = { 5, 3, nil },
  ["109"] = { 3, 15, 38 }, ["110"] = { 2, 5, 31 }, ["111"] = { 33, 24, 298 },
  ["112"] = { 1, 1, 7 }, ["113"] = { 3, 9, 24 }, ["114"] = { 6, 15, 54 },
  ["115"] = { 3, 8, 68 }, ["116"] = { 2, 3, 25 }, ["119"] = { 3, 4, 51 },
  ["djembe practice"] = { 6, 3, nil }, ["djembe score"] = { 6, 13, nil }, ["drum practice"] = { 5, 3, nil },
}

local times = {}
for i, child in ipairs(children) do
  times[child] = {}
  for row, seconds in pairs(rows) do times[child][row] = seconds[i] end
end
return times
