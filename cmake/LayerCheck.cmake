# The libraries are layers that link one way: each may link only layers below
# it, the shell is linked by the program's own folder (app/) alone, and the
# lower layers never pull in Qt Widgets. Configuring fails when a link breaks this.
set(meru_layers
  meru_platform 0
  meru_platform_gui 1
  meru_db 1
  meru_dataset 2
  meru_report 2
  meru_report_gui 3
  meru_data 3
  meru_components 3
  meru_siops_common 4
  meru_siops_reports 5
  meru_siops_export 5
  meru_siops_shell 5
  meru_siops_relate 6
  meru_app 7)

function(meru_layer_of target out)
  list(FIND meru_layers ${target} at)
  if(at EQUAL -1)
    set(${out} -1 PARENT_SCOPE)
  else()
    math(EXPR at "${at} + 1")
    list(GET meru_layers ${at} layer)
    set(${out} ${layer} PARENT_SCOPE)
  endif()
endfunction()

function(meru_direct_links target out)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  if(NOT links)
    set(links)
  endif()
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# Every target reached from target through its links, itself excluded.
function(meru_all_links target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current})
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

function(meru_check_layers)
  list(LENGTH meru_layers n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    list(GET meru_layers ${i} target)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "Layer check: ${target} is listed but not built")
    endif()
    meru_layer_of(${target} mine)
    meru_direct_links(${target} links)
    foreach(link ${links})
      meru_layer_of(${link} theirs)
      if(theirs GREATER_EQUAL 0 AND NOT theirs LESS mine)
        message(FATAL_ERROR "Layer check: ${target} (layer ${mine}) links ${link} (layer ${theirs}), which is not below it")
      endif()
      if(link STREQUAL "meru_siops_shell" AND NOT target STREQUAL "meru_app")
        message(FATAL_ERROR "Layer check: only the program links the shell, but ${target} does")
      endif()
    endforeach()
  endforeach()
  foreach(target meru_platform meru_db meru_dataset meru_report meru_data)
    meru_all_links(${target} reached)
    if("Qt6::Widgets" IN_LIST reached)
      message(FATAL_ERROR "Layer check: ${target} reaches Qt6::Widgets")
    endif()
  endforeach()
  # Every library of src/ has its layer.
  get_property(libraries GLOBAL PROPERTY MERU_LIBRARIES)
  foreach(library ${libraries})
    if(NOT library IN_LIST meru_layers)
      message(FATAL_ERROR "Layer check: ${library} has no layer in cmake/LayerCheck.cmake")
    endif()
  endforeach()
endfunction()
