# Runs the validator on a faulty fixture: it must exit 1 and report the expected line.
execute_process(COMMAND ${VALIDATOR} --content ${CONTENT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${rc}")
endif()
string(FIND "${err}" "${EXPECTED}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the report lacks: ${EXPECTED}")
endif()
