# Each folder names the modules it is made of. A module whose folder or target is missing stops
# the configure with its name, so a renamed or deleted module cannot drop out of the build (and
# its tests out of the suite) without anyone noticing.

# melodrome_add_modules(dir...): add_subdirectory for each listed folder of this one.
macro(melodrome_add_modules)
  foreach(_module_dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_module_dir}/CMakeLists.txt)
      message(FATAL_ERROR
        "Module ${_module_dir} is missing: no ${CMAKE_CURRENT_SOURCE_DIR}/${_module_dir}/CMakeLists.txt")
    endif()
    add_subdirectory(${_module_dir})
  endforeach()
endmacro()

# melodrome_require_targets(target...): every listed target must have been defined by now.
function(melodrome_require_targets)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "Target ${target} is missing: its module did not define it")
    endif()
  endforeach()
endfunction()
