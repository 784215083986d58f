# Where an installed tree keeps its parts, relative to the install prefix.
# The module folder keeps the build's layout of build/module/: the control
# finds its engines and data beside its own file.
# On a multiarch system (Debian) the architecture's files go to
# lib/<triplet>/ under any prefix, as Debian's own packages place them; the
# loader, pkg-config and find_package search there.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT DEFINED CMAKE_INSTALL_LIBDIR)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (lib)")
endif()
include(GNUInstallDirs)
set(QUILLO_INSTALL_MODULEDIR lib/quillo)
set(QUILLO_INSTALL_PLUGINDIR lib/quillo/plugins)
set(QUILLO_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/quillo)
set(QUILLO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/quillo)
set(QUILLO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/quillo)
set(QUILLO_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# quillo_path_from_bindir(VAR PATH): PATH (relative to the prefix) as seen
# from the installed programs' folder, for hosts that find their files
# relative to their own.
function(quillo_path_from_bindir var path)
  file(RELATIVE_PATH _relative ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${path})
  set(${var} ${_relative} PARENT_SCOPE)
endfunction()
