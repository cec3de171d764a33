# Every folder under src/ is a static library made of the sources it holds,
# so adding a class means adding its two files, nothing else.
function(meru_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;SOURCES_FROM" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY MERU_LIBRARIES ${name})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_SOURCES_FROM)
    set(dirs ${ARG_SOURCES_FROM})
  endif()
  set(sources)
  foreach(dir ${dirs})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|qrc)$")
  if(NOT compiled)
    # A layer still without code links through to what it builds on.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE meru_warnings)
endfunction()

# A test executable per folder under tests/, its cases registered one by one
# with CTest. The cases SLOW names (gtest filter patterns: "Suite.*") take
# seconds, starting servers or programs; they carry the label "slow", which
# scripts/test runs in its first pass only.
function(meru_test name)
  cmake_parse_arguments(ARG "" "" "LINKS;PROPERTIES;SLOW" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES MERU_TEST_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY MERU_TEST_TARGETS ${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} testsupport GTest::gtest GTest::gmock meru_warnings)
  if(TARGET sanitizer_options)
    target_link_libraries(${name} PRIVATE sanitizer_options)
  endif()
  # One variable only: the discovery script flattens a list of them, so the
  # others would become property names. The fixture and source folders are
  # compiled into the test support instead.
  # A parameterised case is registered under its own name (Suite.Test/Case),
  # without the printed value of its parameter.
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120 ${ARG_PROPERTIES})
  if(NOT ARG_SLOW)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${properties})
    return()
  endif()
  string(JOIN ":" slow ${ARG_SLOW})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "-${slow}" PROPERTIES ${properties})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "${slow}" PROPERTIES ${properties}
                       LABELS slow)
endfunction()
