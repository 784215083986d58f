# What `cmake --install` puts under the prefix in the Windows build, laid
# out as the Linux build's tree (cmake/QuilloInstall.cmake):
#   bin/                  plp-features.exe, quillo-regtool.exe, quillo-web.exe
#   lib/quillo/           the module folder: the control quillo.dll and its
#                         type library, its engines sentrec.dll and
#                         ASRAPI.dll, lame.dll, the data folders "EN",
#                         "English_8k" and espeak-ng's "espeak-ng-data"
#                         (the engines' letter-to-sound rules read it there)
#   lib/quillo/plugins/   the PLP front end (also as "PLP.DLL", a copy: the
#                         adapter loads that name) and the 39-value adapter
#   share/quillo/samples/ the sample lesson, whose pages the page host serves
#   share/quillo/web/     quillo.js, the page host's script
#
# The DLLs only: their import libraries serve no host, which load them by name.
install(FILES $<TARGET_FILE:quillo> ${QUILLO_MODULE_DIR}/quillo.typelib $<TARGET_FILE:sentrec> $<TARGET_FILE:ASRAPI> $<TARGET_FILE:lame_encoder>
  DESTINATION ${QUILLO_INSTALL_MODULEDIR})
install(DIRECTORY ${QUILLO_MODULE_DIR}/EN ${QUILLO_MODULE_DIR}/English_8k ${QUILLO_MODULE_DIR}/espeak-ng-data
  DESTINATION ${QUILLO_INSTALL_MODULEDIR})

install(FILES $<TARGET_FILE:featfront> $<TARGET_FILE:feattrim> DESTINATION ${QUILLO_INSTALL_PLUGINDIR})
install(FILES $<TARGET_FILE:featfront> DESTINATION ${QUILLO_INSTALL_PLUGINDIR} RENAME PLP.DLL)

install(PROGRAMS $<TARGET_FILE:plp_features> $<TARGET_FILE:quillo-regtool> $<TARGET_FILE:quillo-web>
  DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/hosts/web/page/quillo.js DESTINATION ${QUILLO_INSTALL_DATADIR}/web)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/hosts/lesson/samples/ DESTINATION ${QUILLO_INSTALL_DATADIR}/samples)
