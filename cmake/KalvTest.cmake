find_package(GTest REQUIRED)

# kalv_add_test(NAME sources... LIBS libs...): one GoogleTest program, run by CTest
# under Qt's offscreen platform.
# Under the sanitizers the leak check at exit walks every thread's dynamic TLS blocks as ASan tracked
# them through __tls_get_addr; once the media framework's plugins have come and gone those records can
# point at nothing, and the leak check's tracer crashes after every test passed. Untracked, the blocks
# are still reached through each thread's own TLS, so no leak goes unseen.
function(kalv_add_test name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} kalv_testsupport GTest::gtest GTest::gtest_main Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0"
        TIMEOUT 600)
endfunction()

# kalv_full_leak_stacks(NAME...): the leak check of these tests records whole allocation stacks. Qt's
# own caches (fonts loaded for printing) stay until exit, and the suppressions name them by Qt's
# internal functions, which the fast unwinder does not reach.
function(kalv_full_leak_stacks)
    foreach(name ${ARGN})
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT_MODIFICATION
            "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
    endforeach()
endfunction()
