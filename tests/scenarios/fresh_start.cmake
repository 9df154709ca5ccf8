# Plays a scenario on an emptied data folder. The emptying is part of the test's own command, so every attempt starts
# as after a first install: a test run again would otherwise meet the progress its last run stored (a lesson would
# let the learner past a practice passed before, or offer to go on from where it was left).
#   cmake -D data=FOLDER -P fresh_start.cmake -- PROGRAM ARGUMENTS...
if(NOT data)
  message(FATAL_ERROR "fresh_start.cmake: no data folder given")
endif()
file(REMOVE_RECURSE "${data}")
set(command "")
set(after OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after ON)
  endif()
endforeach()
execute_process(COMMAND ${command} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}")
endif()
