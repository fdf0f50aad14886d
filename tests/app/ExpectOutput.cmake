# Runs the game and checks its exit code and everything it printed (stdout and stderr together).
#   -DGAME=<path> -DARGS=<space separated> -DEXIT_CODE=<n> -DEXPECT=<regex> [-DFORBID=<regex>]
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${GAME} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc STREQUAL EXIT_CODE)
  message(FATAL_ERROR "exit code ${rc}, expected ${EXIT_CODE}; it printed:\n${out}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output does not match ${EXPECT}:\n${out}")
endif()
if(DEFINED FORBID AND out MATCHES "${FORBID}")
  message(FATAL_ERROR "the output matches ${FORBID}, which must not show:\n${out}")
endif()
