# quillo_build_tree_path(VAR PATH): PATH as a program of the build tree names
# it. The Windows build tree runs under Wine, whose drive Z: is the root
# folder: there the full Windows path, which holds whatever the current drive
# (a POSIX path would be taken on the current drive).
function(quillo_build_tree_path var path)
  if(WIN32)
    string(REPLACE "/" "\\\\" path "Z:${path}")
  endif()
  set(${var} ${path} PARENT_SCOPE)
endfunction()

# quillo_host_paths(TARGET [NAME BUILD_PATH INSTALLED_PATH]...): what a host
# program finds at run time, in the build tree and installed. For each
# triple it defines QUILLO_<NAME> (BUILD_PATH) and QUILLO_INSTALLED_<NAME>
# (INSTALLED_PATH, relative to the prefix, as seen from the program's own
# folder); the control's module file likewise, as QUILLO_MODULE_FILE and
# QUILLO_INSTALLED_MODULE_FILE. The host is built after the control and
# everything the control finds in its module folder.
function(quillo_host_paths target)
  if(WIN32)
    quillo_path_from_bindir(module ${QUILLO_INSTALL_MODULEDIR}/quillo.dll)
    quillo_build_tree_path(module_build ${QUILLO_MODULE_DIR}/quillo.dll)
  else()
    quillo_path_from_bindir(module ${QUILLO_INSTALL_MODULEDIR}/libquillo.so)
    set(module_build $<TARGET_FILE:quillo>)
  endif()
  set(definitions QUILLO_MODULE_FILE="${module_build}" QUILLO_INSTALLED_MODULE_FILE="${module}")
  set(rest ${ARGN})
  while(rest)
    list(LENGTH rest count)
    if(count LESS 3)
      message(FATAL_ERROR "quillo_host_paths: ${rest}: NAME BUILD_PATH INSTALLED_PATH expected")
    endif()
    list(POP_FRONT rest name build installed)
    quillo_path_from_bindir(relative ${installed})
    quillo_build_tree_path(build ${build})
    list(APPEND definitions QUILLO_${name}="${build}" QUILLO_INSTALLED_${name}="${relative}")
  endwhile()
  target_compile_definitions(${target} PRIVATE ${definitions})
  add_dependencies(${target} quillo lame_encoder)
endfunction()

