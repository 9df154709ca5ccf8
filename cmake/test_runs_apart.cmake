# A second ctest run in the same build folder, started while this test runs, leaves this run's folders alone: it
# plays one short test with its own run's folders and must not remove this test's temporary folder.
set(mine $ENV{TMPDIR})
file(MAKE_DIRECTORY ${mine})
file(WRITE ${mine}/still-here "")
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -R "^layer_order$" WORKING_DIRECTORY ${build} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the second run failed:\n${output}")
endif()
if(NOT EXISTS ${mine}/still-here)
  message(FATAL_ERROR "the second run removed this run's temporary folder ${mine}")
endif()
