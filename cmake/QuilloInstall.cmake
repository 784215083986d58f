# What `cmake --install` puts under the prefix:
#   bin/                      quillo-lesson, quillo-web, quillo-regtool, plp-features
#   lib/quillo/               the module folder: libquillo.so, its engines, lame.dll,
#                             the data folders "EN" and "English_8k", quillo.typelib
#   lib/quillo/plugins/       the PLP front end (also as "PLP.DLL") and the 39-value adapter
#   lib/                      libfeatfront_core.a (the PlpAnalyzer instance API),
#                             cmake/quillo/ (find_package(quillo)), pkgconfig/
#   include/quillo/           featfront/, the COM client declarations, quillo_version.h
#   share/quillo/samples/     the sample lesson (its pages too)
#   share/quillo/web/         quillo.js, the page host's script
#   share/quillo/             report.schema.json, the lesson report's JSON Schema
#   share/man/man1/, share/doc/quillo/
include(CMakePackageConfigHelpers)

# The module folder, laid out as build/module/ is.
install(TARGETS quillo sentrec ASRAPI lame_encoder
  LIBRARY DESTINATION ${QUILLO_INSTALL_MODULEDIR}
  RUNTIME DESTINATION ${QUILLO_INSTALL_MODULEDIR})
install(DIRECTORY ${QUILLO_MODULE_DIR}/EN ${QUILLO_MODULE_DIR}/English_8k
  DESTINATION ${QUILLO_INSTALL_MODULEDIR})
install(FILES ${QUILLO_MODULE_DIR}/quillo.typelib DESTINATION ${QUILLO_INSTALL_MODULEDIR})

# The plug-ins, in a folder an engine can name: the adapter loads the front end
# from it as "PLP.DLL".
install(TARGETS featfront feattrim EXPORT quilloTargets
  LIBRARY DESTINATION ${QUILLO_INSTALL_PLUGINDIR})
install(CODE "
  file(CREATE_LINK libfeatfront.so \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUILLO_INSTALL_PLUGINDIR}/PLP.DLL\" SYMBOLIC)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUILLO_INSTALL_PLUGINDIR}/PLP.DLL -> libfeatfront.so\")")

# The front end's instance API, for programs that analyse speech themselves.
install(TARGETS featfront_core featfront_interface quillo_version EXPORT quilloTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/frontend/include/featfront DESTINATION ${QUILLO_INSTALL_INCLUDEDIR})
install(FILES ${QUILLO_GENERATED_INCLUDE_DIR}/quillo_version.h DESTINATION ${QUILLO_INSTALL_INCLUDEDIR})

# What a C++ host needs to load the module and drive the control: the COM
# types and interfaces with their Windows layouts, the module's string and
# variant exports, the control's identifiers and its view for containers.
add_library(quillo_client INTERFACE)
target_include_directories(quillo_client INTERFACE $<INSTALL_INTERFACE:${QUILLO_INSTALL_INCLUDEDIR}>)
target_link_libraries(quillo_client INTERFACE quillo_version ${CMAKE_DL_LIBS})
set_target_properties(quillo_client PROPERTIES EXPORT_NAME client)
install(TARGETS quillo_client EXPORT quilloTargets)
install(FILES
  ${PROJECT_SOURCE_DIR}/platform/com/com_types.h
  ${PROJECT_SOURCE_DIR}/platform/com/com_interfaces.h
  ${PROJECT_SOURCE_DIR}/platform/com/type_info_types.h
  ${PROJECT_SOURCE_DIR}/platform/com/bstr.h
  ${PROJECT_SOURCE_DIR}/platform/com/oleaut_calls.h
  ${PROJECT_SOURCE_DIR}/platform/com/com_types_portable.h
  ${PROJECT_SOURCE_DIR}/platform/com/com_interfaces_portable.h
  ${PROJECT_SOURCE_DIR}/platform/com/type_info_types_portable.h
  DESTINATION ${QUILLO_INSTALL_INCLUDEDIR}/platform/com)
install(FILES ${PROJECT_SOURCE_DIR}/control/guids.h ${PROJECT_SOURCE_DIR}/control/quillo_view.h
  DESTINATION ${QUILLO_INSTALL_INCLUDEDIR}/control)

# The hosts and the tool; the hosts find the module, the sample lesson and
# the page script relative to their own file, so the tree works under any
# prefix and in a staging root.
install(TARGETS quillo-lesson quillo-web quillo-regtool plp_features RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/hosts/web/page/quillo.js DESTINATION ${QUILLO_INSTALL_DATADIR}/web)
install(FILES ${PROJECT_SOURCE_DIR}/hosts/lesson/report.schema.json DESTINATION ${QUILLO_INSTALL_DATADIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/hosts/lesson/samples/ DESTINATION ${QUILLO_INSTALL_DATADIR}/samples)

# find_package(quillo): quillo::featfront_core (with quillo::featfront_interface),
# quillo::featfront and quillo::feattrim (the plug-ins, to load by path),
# quillo::client (the client declarations) and quillo::quillo_version;
# QUILLO_MODULE_FILE names the installed control module.
install(EXPORT quilloTargets NAMESPACE quillo:: DESTINATION ${QUILLO_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/quilloConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/quilloConfig.cmake
  INSTALL_DESTINATION ${QUILLO_INSTALL_CMAKEDIR}
  PATH_VARS QUILLO_INSTALL_MODULEDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/quilloConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/quilloConfig.cmake ${CMAKE_BINARY_DIR}/package/quilloConfigVersion.cmake
  DESTINATION ${QUILLO_INSTALL_CMAKEDIR})

# pkg-config: featfront (the instance API) and quillo-client (the client
# declarations; the variable "module" names the control module). Both find
# the prefix from their own place, as the CMake package does.
file(RELATIVE_PATH QUILLO_PC_TO_PREFIX ${CMAKE_INSTALL_PREFIX}/${QUILLO_INSTALL_PKGCONFIGDIR} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" QUILLO_PC_TO_PREFIX "${QUILLO_PC_TO_PREFIX}")
list(TRANSFORM CMAKE_DL_LIBS PREPEND -l OUTPUT_VARIABLE QUILLO_PC_DL_LIBS)
foreach(_pc featfront quillo-client)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${_pc}.pc.in ${CMAKE_BINARY_DIR}/package/${_pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/package/${_pc}.pc DESTINATION ${QUILLO_INSTALL_PKGCONFIGDIR})
endforeach()

# Manual pages, with this release's number, compressed as man expects them.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(_man_pages "")
foreach(_page quillo-lesson quillo-web quillo-regtool plp-features)
  set(_page_text ${CMAKE_BINARY_DIR}/man/${_page}.1)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${_page}.1.in ${_page_text} @ONLY)
  add_custom_command(OUTPUT ${_page_text}.gz
    COMMAND ${GZIP_EXECUTABLE} -9nkf ${_page_text}
    DEPENDS ${_page_text} ${PROJECT_SOURCE_DIR}/docs/man/${_page}.1.in
    COMMENT "Compressing the manual page ${_page}.1")
  list(APPEND _man_pages ${_page_text}.gz)
endforeach()
add_custom_target(quillo_man_pages ALL DEPENDS ${_man_pages})
install(FILES ${_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The documents, with the licence and the release in the forms Debian reads.
set(_debian_changelog ${CMAKE_BINARY_DIR}/package/changelog)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${_debian_changelog} @ONLY)
add_custom_command(OUTPUT ${_debian_changelog}.gz
  COMMAND ${GZIP_EXECUTABLE} -9nkf ${_debian_changelog}
  DEPENDS ${_debian_changelog} ${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in)
add_custom_target(quillo_debian_changelog ALL DEPENDS ${_debian_changelog}.gz)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
  ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${_debian_changelog}.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
