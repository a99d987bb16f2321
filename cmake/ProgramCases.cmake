# quorvane_program_cases(SUITE BUDGET seconds CASES case...)
# Registers each case of tests/SUITE as the ctest case SUITE.CASE: the built program run by
# tests/e2e/run-case.sh in an X session of its own, given BUDGET seconds, labelled SUITE. ctest's
# limit lies past the budget and the runner's guard (10 s, then 10 s more to kill), so a case that
# runs long still ends cleaned up. A case exits 77 (skipped) when a tool or privilege is missing.
function(quorvane_program_cases suite)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "BUDGET" "CASES")
    math(EXPR limit "${arg_BUDGET} + 40")
    foreach(case IN LISTS arg_CASES)
        add_test(NAME ${suite}.${case}
                 COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/run-case.sh ${arg_BUDGET} ${case}
                         $<TARGET_FILE:Quorvane> ${PROJECT_SOURCE_DIR}/tests/${suite})
        set_tests_properties(${suite}.${case} PROPERTIES TIMEOUT ${limit} SKIP_RETURN_CODE 77 LABELS ${suite})
    endforeach()
endfunction()
