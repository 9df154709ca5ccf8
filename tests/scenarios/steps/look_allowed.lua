-- What the look check (look.lua) lets pass, each with its reason: `fault` is the finding's kind, `path` a part of
-- the node's path; `orientation = "upright"` or `"landscape"` keeps an entry to one of the two runs.
return {
}
