# Runs the validator on the broken fixture: it must exit 1 and report the bad scene field.
execute_process(COMMAND ${VALIDATOR} --content ${CONTENT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${rc}")
endif()
set(expected "scenes/Wrong type.json: object \"Managers\", field \"GameManager.CurrentLevel\": asset \"Tutorial shown\" is a BoolVariable")
string(FIND "${err}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the report lacks: ${expected}")
endif()
