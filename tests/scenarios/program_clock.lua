-- The program runs frames on its virtual clock, and the trace records that the app came up.
step "the clock runs"
wait(1.5)
frames(3)
step "the trace is readable"
expect(#trace("scene") >= 1, "the trace holds the home screen's arrival")
