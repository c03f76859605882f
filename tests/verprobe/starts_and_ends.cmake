# Runs the checker once in start-up mode in an empty folder whose msg1.txt suppresses the error dialog:
# it must start without any display and end with status 255.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(WRITE "${FOLDER}/msg1.txt" "no messages")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          "XDG_CONFIG_HOME=${FOLDER}" "HOME=${FOLDER}" "${PROGRAM}" -s
  WORKING_DIRECTORY "${FOLDER}"
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 255)
  message(FATAL_ERROR "verprobe -s ended with ${status}, expected 255")
endif()
