# The release number, from project(VERSION) alone: a generated header for the
# tools' --version and a version resource, the CMake package's version file,
# the pkg-config files, the man pages and the Debian package all take it from here.
set(QUILLO_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${QUILLO_GENERATED_INCLUDE_DIR}/quillo_version.h @ONLY)

# #include "quillo_version.h"
add_library(quillo_version INTERFACE)
target_include_directories(quillo_version INTERFACE
  $<BUILD_INTERFACE:${QUILLO_GENERATED_INCLUDE_DIR}> $<INSTALL_INTERFACE:${QUILLO_INSTALL_INCLUDEDIR}>)
