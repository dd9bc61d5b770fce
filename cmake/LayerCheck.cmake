# The layer check (scripts/CheckLayers.cmake) runs in the build and as a test. The build runs it
# again whenever a source file, the script or the exception list changes, and every library of
# the tree waits for it, so an include that breaks the layers fails `cmake --build`.
set(layer_script ${PROJECT_SOURCE_DIR}/scripts/CheckLayers.cmake)
set(layer_exceptions ${PROJECT_SOURCE_DIR}/scripts/layer-exceptions.txt)
set(layer_globs "")
foreach(top engine platform foundation data ui services garage race progression game frontend server app)
  foreach(ext h hpp cpp cc inl)
    list(APPEND layer_globs ${PROJECT_SOURCE_DIR}/${top}/*.${ext})
  endforeach()
endforeach()
file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${layer_globs})
set(layer_stamp ${CMAKE_BINARY_DIR}/layer-check.stamp)
add_custom_command(OUTPUT ${layer_stamp}
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DEXCEPTIONS=${layer_exceptions}
          -DSTAMP=${layer_stamp} -P ${layer_script}
  DEPENDS ${layer_script} ${layer_exceptions} ${layer_sources}
  COMMENT "Checking the includes against the layers"
  VERBATIM)
add_custom_target(layer_check DEPENDS ${layer_stamp})

# drift_layer_checked(TARGET...): the targets build only after the check has passed.
function(drift_layer_checked)
  foreach(t ${ARGN})
    if(TARGET ${t})
      get_target_property(type ${t} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        add_dependencies(${t} layer_check)
      endif()
    endif()
  endforeach()
endfunction()

add_test(NAME layers.tree COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR}
         -DEXCEPTIONS=${layer_exceptions} -P ${layer_script})
add_test(NAME layers.planted_includes COMMAND ${CMAKE_COMMAND} -DCHECK=${layer_script}
         -DWORK=${CMAKE_BINARY_DIR}/layer-check-cases -P ${PROJECT_SOURCE_DIR}/tests/layers/LayerCheckTest.cmake)
