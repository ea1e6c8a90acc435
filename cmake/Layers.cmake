# One static library per layer. Sources are globbed so that adding a file never
# means touching a CMakeLists; headers live beside their sources and are
# included from src/ ("engine/GameObject.h", "game/nGame/nData/...").
function(screw_layer name dir)
    cmake_parse_arguments(L "" "" "PUBLIC_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    if(NOT sources)
        set(stub "${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp")
        file(WRITE "${stub}" "// This layer has no sources yet.\n")
        set(sources "${stub}")
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${L_PUBLIC_DEPS} PRIVATE screw_warnings)
endfunction()

# One test executable per folder of tests/.
function(screw_test_suite name dir)
    cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    # With the check that the test data can be found (a clear message, not a crash, elsewhere).
    add_executable(${name} ${sources} "${CMAKE_CURRENT_SOURCE_DIR}/main/TestDataCheck.cpp")
    target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest_main GTest::gmock screw_warnings)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SCREW_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
endfunction()
