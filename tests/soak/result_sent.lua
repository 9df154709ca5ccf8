-- The next start after result_unsent.lua: the result the server did not take goes out once the server answers, once.
waitUntil(function() return serverHits("/v2/mini/upload_data/") > 0 end, 30, "the kept result")
wait(5)
local sent = requests("mini/upload_data/")
expect(#sent == 1 and serverHits("/v2/mini/upload_data/") == 1, "sent once, not " .. #sent)
expect(sent[1]:find('"completed_status":"0"', 1, true) and sent[1]:find('"game_id":', 1, true), "the won round: " .. sent[1])
expect(__faults() == 0, "nothing was caught")
