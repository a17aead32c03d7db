# tavarin_add_test(<name> SOURCES <files...> LIBS <targets...>)
#
# Every test runs through tests/run-isolated: its own HOME and
# XDG_RUNTIME_DIR, inside a PID namespace of its own, so an engine it starts
# (and the "pidof xmms" kill the program runs) never meets another process.
set(TAVARIN_TEST_SCREEN ${CMAKE_SOURCE_DIR}/tests/phone-screen.json)
set(TAVARIN_GST_REGISTRY ${CMAKE_BINARY_DIR}/gst-registry.bin)

function(tavarin_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE testsupport Qt6::Test ${T_LIBS})
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/tests/run-isolated $<TARGET_FILE:${name}>)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${TAVARIN_TEST_SCREEN};TAVARIN_BIN_DIR=${CMAKE_BINARY_DIR}/bin;TAVARIN_SOURCE_DIR=${CMAKE_SOURCE_DIR};GST_REGISTRY=${TAVARIN_GST_REGISTRY};XMMS_AUDIO_SINK=fakesink sync=true;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
