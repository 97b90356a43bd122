# Links a target as an add-on module, the way the host loads one: every symbol
# resolved at link time, and only the host's entry points exported.
#   tolvane_addon_module(<target>)
set(TOLVANE_ADDON_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/AddonExports.map)

function(tolvane_addon_module target)
  target_link_options(${target} PRIVATE -Wl,--version-script=${TOLVANE_ADDON_EXPORTS})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TOLVANE_ADDON_EXPORTS})
  # clang links the sanitizer runtimes into executables only; a module finds them
  # in the host process when it is loaded.
  if(NOT (TOLVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
