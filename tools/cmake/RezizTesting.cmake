# reziz_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s])
# A test program on the project's harness, registered with CTest. Labels: "unit" (fast, run in
# every build), "sanitize" (also run in the sanitizer builds), "host" (needs the built plug-in
# files), "ardour", "ngspice", "slow".
# Test code has one include root, the project's, so an include says where its file lives: the
# product's headers as "model/...", "processor/...", the tests' own as "tests/harness/check.h",
# "tests/model/...".
add_library(reziz_check STATIC ${PROJECT_SOURCE_DIR}/tests/harness/check_main.cpp)
target_include_directories(reziz_check PUBLIC ${PROJECT_SOURCE_DIR})

function(reziz_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS;ARGS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE reziz_check ${T_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 600)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT})
    reziz_isolate_test(${name})
endfunction()

# reziz_isolate_test(<name>), after the test's TIMEOUT is set: what a test runs with, whoever
# starts it. A home folder of its own in the build tree, so that nothing the test or a program
# it starts writes (caches, settings) lands in the user's home or in another test's; no display
# and no X authority, so that a program that needs a screen gets one only from the test's own
# private display (tests/harness/private_display.py); and its time limit in REZIZ_TEST_TIMEOUT,
# so that a test rig stops and cleans up before CTest kills it.
function(reziz_isolate_test name)
    get_test_property(${name} TIMEOUT timeout)
    set(home ${CMAKE_BINARY_DIR}/test-homes/${name})
    file(MAKE_DIRECTORY ${home})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT_MODIFICATION
        HOME=set:${home}
        XDG_CONFIG_HOME=set:${home}/.config
        XDG_CACHE_HOME=set:${home}/.cache
        XDG_DATA_HOME=set:${home}/.local/share
        DISPLAY=unset:
        XAUTHORITY=unset:
        REZIZ_TEST_TIMEOUT=set:${timeout})
endfunction()
