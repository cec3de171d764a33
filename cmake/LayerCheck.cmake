# The libraries are layers that link one way and include one way: a library
# may link, and its files include, only the layers below it; the shell is
# linked and included by the program's own folder (app/) alone, and the lower
# layers never reach Qt Widgets. Each library is the folder of src/ (app/ for
# the program's own) named beside it, and the tests under tests/<folder> are
# held to that folder's layer. Configuring fails when a link or an include
# breaks this.
set(meru_layers
  # library           layer folder
  meru_platform       0     platform
  meru_platform_gui   1     platform/gui
  meru_db             1     db
  meru_dataset        2     dataset
  meru_report         2     report
  meru_report_gui     3     report/gui
  meru_data           3     data
  meru_components     3     components
  meru_siops_common   4     siops/common
  meru_siops_reports  5     siops/reports
  meru_siops_export   5     siops/export
  meru_siops_shell    5     siops/shell
  meru_siops_relate   6     siops/relate
  meru_app            7     app)

# Neither linked to Qt Widgets (nor to Qt's printing, which brings it) nor
# including a header of either.
set(meru_without_widgets meru_platform meru_db meru_dataset meru_report meru_data)

# Folders of tests/ that mirror no folder of src/, and the library whose
# layer each is held to. The support's main sets up the database root and the
# faces the screens are drawn in, so it stands above both.
set(meru_test_folders
  support       meru_dataset
  siops/support meru_siops_common
  fuzz          meru_platform
  sanitizer     meru_platform
  screenshots   meru_app)

# The support every test program links: its main prepares the Firebird root
# for all of them. Any test may include it and link it; its own files are
# held to the layer listed for it above.
set(meru_test_support_folder support)
set(meru_test_support_target testsupport)

# Folder and library, in pairs: the libraries' folders, and for tests/ the
# folders that mirror none before them.
set(meru_folders)
set(meru_layer_libraries)
list(LENGTH meru_layers meru_n)
math(EXPR meru_last "${meru_n} - 1")
foreach(i RANGE 0 ${meru_last} 3)
  math(EXPR f "${i} + 2")
  list(GET meru_layers ${i} library)
  list(GET meru_layers ${f} library_folder)
  list(APPEND meru_folders ${library_folder} ${library})
  list(APPEND meru_layer_libraries ${library})
endforeach()
unset(library)
unset(library_folder)
set(meru_test_folders_first ${meru_test_folders} ${meru_folders})

function(meru_layer_of target out)
  list(FIND meru_layer_libraries ${target} at)
  if(at EQUAL -1)
    set(${out} -1 PARENT_SCOPE)
  else()
    math(EXPR at "${at} * 3 + 1")
    list(GET meru_layers ${at} layer)
    set(${out} ${layer} PARENT_SCOPE)
  endif()
endfunction()

# The library of a folder (relative to src/ or tests/; "app" for app/), or of
# the nearest folder above it that has one; empty when none has.
function(meru_library_of_folder folder in_tests out)
  set(table ${meru_folders})
  if(in_tests)
    set(table ${meru_test_folders_first})
  endif()
  set(library)
  while(folder AND NOT library)
    list(FIND table ${folder} at)
    math(EXPR odd "${at} % 2")
    if(at GREATER_EQUAL 0 AND odd EQUAL 0)
      math(EXPR at "${at} + 1")
      list(GET table ${at} library)
    else()
      get_filename_component(folder ${folder} DIRECTORY)
    endif()
  endwhile()
  set(${out} ${library} PARENT_SCOPE)
endfunction()

# Where a file lies: its root (src, tests or app) and its folder relative to
# the root the includes name it from (app/ files count as the folder "app").
function(meru_place_of file root_out folder_out)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
  get_filename_component(folder ${relative} DIRECTORY)
  string(REGEX MATCH "^[^/]+" root ${folder})
  if(root STREQUAL "src" OR root STREQUAL "tests")
    string(REGEX REPLACE "^[^/]+/?(.*)$" "\\1" folder ${folder})
  endif()
  set(${root_out} ${root} PARENT_SCOPE)
  set(${folder_out} ${folder} PARENT_SCOPE)
endfunction()

function(meru_direct_links target out)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  if(type STREQUAL "INTERFACE_LIBRARY" OR imported)
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  if(NOT links)
    set(links)
  endif()
  # An imported library names what it needs as "$<LINK_ONLY:name>" too.
  list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:([^>]+)>$" "\\1")
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# Every target reached from target through its links, itself excluded and the
# targets named in skipped not walked through.
function(meru_all_links target out)
  set(skipped ${ARGN})
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current} OR current IN_LIST skipped)
      continue()
    endif()
    meru_direct_links(${current} links)
    foreach(link ${links})
      if(NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Whether a file of library `from` may use library `to`; the reason when not.
function(meru_layer_rule from to out)
  set(reason)
  if(NOT to STREQUAL from)
    meru_layer_of(${from} mine)
    meru_layer_of(${to} theirs)
    if(to STREQUAL "meru_siops_shell" AND NOT from STREQUAL "meru_app")
      set(reason "only the program uses the shell")
    elseif(theirs GREATER_EQUAL 0 AND NOT theirs LESS mine)
      set(reason "${to} (layer ${theirs}) is not below ${from} (layer ${mine})")
    endif()
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

# Fails the configuration when library `from` may not use library `to`; what names the use.
function(meru_require_layer_rule from to what)
  meru_layer_rule(${from} ${to} reason)
  if(reason)
    message(FATAL_ERROR "Layer check: ${what}: ${reason}")
  endif()
endfunction()

function(meru_check_library_links)
  foreach(target ${meru_layer_libraries})
    if(NOT TARGET ${target})
      message(FATAL_ERROR "Layer check: ${target} is listed but not built")
    endif()
    meru_direct_links(${target} links)
    foreach(link ${links})
      meru_require_layer_rule(${target} ${link} "${target} links ${link}")
    endforeach()
  endforeach()
  foreach(target ${meru_without_widgets})
    meru_all_links(${target} reached)
    if("Qt6::Widgets" IN_LIST reached)
      message(FATAL_ERROR "Layer check: ${target} reaches Qt6::Widgets")
    endif()
  endforeach()
  # Every library of src/ has its layer.
  get_property(libraries GLOBAL PROPERTY MERU_LIBRARIES)
  foreach(library ${libraries})
    if(NOT library IN_LIST meru_layer_libraries)
      message(FATAL_ERROR "Layer check: ${library} has no layer in cmake/LayerCheck.cmake")
    endif()
  endforeach()
endfunction()

# A test program links only the library of its folder and those below it.
function(meru_check_test_links)
  get_property(tests GLOBAL PROPERTY MERU_TEST_TARGETS)
  foreach(test ${tests})
    get_target_property(test_folder ${test} MERU_TEST_FOLDER)
    meru_place_of(${test_folder}/CMakeLists.txt root folder)
    meru_library_of_folder("${folder}" TRUE library)
    if(NOT library)
      message(FATAL_ERROR "Layer check: ${test} (tests/${folder}) has no layer in cmake/LayerCheck.cmake")
    endif()
    meru_all_links(${test} reached ${meru_test_support_target})
    foreach(link ${reached})
      if(link IN_LIST meru_layer_libraries)
        meru_require_layer_rule(${library} ${link} "${test} of tests/${folder} links ${link}")
      endif()
    endforeach()
  endforeach()
endfunction()

# The Qt header folders no library of meru_without_widgets may include from.
function(meru_widget_header_folders out)
  set(folders)
  foreach(module Widgets PrintSupport)
    get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    list(FILTER dirs INCLUDE REGEX "/Qt${module}$")
    list(APPEND folders ${dirs})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(meru_is_widget_header header folders out)
  set(found FALSE)
  if(header MATCHES "^Qt(Widgets|PrintSupport)/")
    set(found TRUE)
  endif()
  foreach(folder ${folders})
    if(EXISTS ${folder}/${header})
      set(found TRUE)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The file a quoted include of a file in root/dir names, searched as the
# compiler does (the file's own folder, then tests/ for a test, then src/);
# empty when it is none of the project's (a generated file).
function(meru_resolve_include header dir root out)
  set(found)
  set(candidates ${dir}/${header})
  if(root STREQUAL "tests")
    list(APPEND candidates ${PROJECT_SOURCE_DIR}/tests/${header})
  endif()
  list(APPEND candidates ${PROJECT_SOURCE_DIR}/src/${header})
  foreach(candidate ${candidates})
    if(NOT found AND EXISTS ${candidate})
      get_filename_component(found ${candidate} ABSOLUTE)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The library whose header a quoted include of a file in root/dir names;
# empty for the shared test support and for a file that is none of the
# project's.
function(meru_included_library header dir root out)
  meru_resolve_include(${header} ${dir} ${root} included)
  set(library)
  if(included)
    meru_place_of(${included} included_root folder)
    set(in_tests FALSE)
    if(included_root STREQUAL "tests")
      set(in_tests TRUE)
    endif()
    if(NOT (in_tests AND folder STREQUAL meru_test_support_folder))
      meru_library_of_folder("${folder}" ${in_tests} library)
    endif()
  endif()
  set(${out} ${library} PARENT_SCOPE)
endfunction()

function(meru_check_file_includes file widget_folders)
  meru_place_of(${file} root folder)
  set(in_tests FALSE)
  if(root STREQUAL "tests")
    set(in_tests TRUE)
  endif()
  meru_library_of_folder("${folder}" ${in_tests} library)
  file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
  if(NOT library)
    message(FATAL_ERROR "Layer check: ${shown} lies in a folder without a layer in cmake/LayerCheck.cmake")
  endif()
  set(widgets_banned FALSE)
  if(NOT in_tests AND library IN_LIST meru_without_widgets)
    set(widgets_banned TRUE)
  endif()
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
    if(line MATCHES "include[ \t]*<")
      if(widgets_banned)
        meru_is_widget_header(${header} "${widget_folders}" widget)
        if(widget)
          message(FATAL_ERROR "Layer check: ${shown} includes <${header}>, but ${library} has no Qt Widgets")
        endif()
      endif()
      continue()
    endif()
    meru_included_library(${header} ${dir} ${root} included_library)
    if(NOT included_library OR included_library STREQUAL library)
      continue()
    endif()
    set(use "${shown} includes \"${header}\"")
    meru_require_layer_rule(${library} ${included_library} "${use}")
    if(NOT in_tests AND NOT included_library IN_LIST meru_linked_by_${library})
      message(FATAL_ERROR "Layer check: ${use}: ${library} does not link ${included_library}")
    endif()
  endforeach()
endfunction()

# Every file of src/, app/ and tests/ includes only its own library's headers
# and those of the layers below (and, outside the tests, of libraries its
# library links).
function(meru_check_includes)
  meru_widget_header_folders(widget_folders)
  foreach(library ${meru_layer_libraries})
    meru_all_links(${library} meru_linked_by_${library})
  endforeach()
  set(files)
  foreach(root src app tests)
    file(GLOB_RECURSE found ${PROJECT_SOURCE_DIR}/${root}/*.cpp ${PROJECT_SOURCE_DIR}/${root}/*.h)
    list(APPEND files ${found})
  endforeach()
  foreach(file ${files})
    meru_check_file_includes(${file} "${widget_folders}")
  endforeach()
endfunction()

function(meru_check_layers)
  meru_check_library_links()
  meru_check_test_links()
  meru_check_includes()
endfunction()
