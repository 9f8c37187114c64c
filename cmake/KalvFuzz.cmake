# kalv_add_fuzz_target(NAME source LIBS libs...): with FUZZ=ON a libFuzzer program fuzz_NAME;
# otherwise a test that feeds every file of fuzz/corpus/NAME/ to the target once.
function(kalv_add_fuzz_target name source)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    if(FUZZ)
        add_executable(fuzz_${name} ${source})
        target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    else()
        add_executable(fuzz_replay_${name} ${source} ${PROJECT_SOURCE_DIR}/fuzz/FuzzReplay.cpp)
        target_link_libraries(fuzz_replay_${name} PRIVATE ${ARG_LIBS})
        add_test(NAME fuzz_replay_${name} COMMAND fuzz_replay_${name} ${corpus})
        set_tests_properties(fuzz_replay_${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
            TIMEOUT 600)
    endif()
endfunction()
