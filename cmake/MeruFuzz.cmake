# MERU_FUZZ (with clang) builds the fuzz targets as libFuzzer programs, for
# scripts/fuzz; nothing else is needed from that build tree.
option(MERU_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)
if(MERU_FUZZ)
  add_compile_options(-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# A fuzz target: the libFuzzer entry in SOURCE over one parser, its seed corpus
# in the folder named after the target beside SOURCE. In the fuzzing build it is
# a libFuzzer program; in every other build a program that runs the entry over
# the corpus, registered as a test.
function(meru_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE" "LINKS" ${ARGN})
  set(target ${name}_fuzz)
  get_filename_component(folder ${ARG_SOURCE} DIRECTORY)
  set(corpus ${folder}/${name})
  if(MERU_FUZZ)
    add_executable(${target} ${ARG_SOURCE})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/tests/fuzz/FuzzReplayMain.cpp)
    add_test(NAME FuzzCorpus.${name} COMMAND ${target} ${corpus})
    set_tests_properties(FuzzCorpus.${name} PROPERTIES TIMEOUT 120)
  endif()
  set_target_properties(${target} PROPERTIES MERU_TEST_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY MERU_TEST_TARGETS ${target})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} meru_warnings)
  if(TARGET sanitizer_options)
    target_link_libraries(${target} PRIVATE sanitizer_options)
  endif()
endfunction()
