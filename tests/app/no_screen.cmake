# The program started for a window with no screen to show it on: it says there is no display and stops at once, with
# a failed status, whatever the machine's drawing library makes of the missing screen.
#   cmake -D data=FOLDER -D program=PELLOMAR -P no_screen.cmake   (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER unset)
file(REMOVE_RECURSE "${data}")
string(TIMESTAMP started "%s")
execute_process(COMMAND ${program} --data-dir ${data} --seconds 30 RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 25)
string(TIMESTAMP ended "%s")
if(NOT status MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "exit status ${status}: the program went on without a screen\n${err}")
endif()
if(NOT "${err}${out}" MATCHES "No display: ")
  message(FATAL_ERROR "exit status ${status} without saying there is no display\n${err}")
endif()
math(EXPR seconds "${ended} - ${started}")
if(seconds GREATER 20)
  message(FATAL_ERROR "stopped only after ${seconds} s")
endif()
