# A game result the server did not take in one run reaches it in the next: result_unsent.lua on an emptied data
# folder, then result_sent.lua on the same folder. Both runs are one test, so that a test run again starts over.
#   cmake -D data=FOLDER -D program=PELLOMAR -D scripts=FOLDER -P result_restart.cmake
file(REMOVE_RECURSE "${data}")
foreach(run unsent sent)
  execute_process(COMMAND ${program} --headless --data-dir ${data} --trace ${data}-${run}.trace
                          --play ${scripts}/result_${run}.lua RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "result_${run}.lua: exit status ${status}")
  endif()
endforeach()
