# Read by ctest itself as it loads the tests: every run of ctest in this build folder gets folders of its own,
# build/.../test-homes/run-SECONDS-RANDOM, so that two runs at once (make test and a ctest by hand) never meet: neither
# removes nor checks the other's homes. The tests' homes, data, cache, configuration and temporary folders are this
# run's folder with the test's name added (see _pellomar_isolate_folder_tests); ctest's own variables point at the run
# folder itself, so that a test added without folders of its own writes there and test_homes_untouched finds it.
string(TIMESTAMP started "%s" UTC)
string(RANDOM LENGTH 8 ALPHABET 0123456789abcdefghijklmnopqrstuvwxyz id)
set(run "@PELLOMAR_TEST_HOMES@/run-${started}-${id}")
set(ENV{PELLOMAR_TEST_RUN} "${run}")
foreach(variable HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_HOME XDG_STATE_HOME TMPDIR)
  set(ENV{${variable}} "${run}")
endforeach()
