# The Debian package of the installed tree (scripts/package-deb.sh runs cpack).
# The shared libraries' dependencies come from dpkg-shlibdeps; the data the
# engines read at run time and the faces the display asks for are named here.
set(CPACK_PACKAGE_NAME quillo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the quillo developers")
set(CPACK_PACKAGE_CONTACT "quillo developers <quillo-devel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spoken-English practice control with pronunciation scoring")
set(CPACK_PACKAGE_DESCRIPTION
  "A control that lesson programs embed to record a learner, show the take live,\n play it back, save it and score its pronunciation against the expected\n sentences or a teacher's recording; a lesson host that runs lessons with it;\n a PLP acoustic front end and a 39-value adapter as plug-ins for recognition\n engines, with a feature extraction tool.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The engines beside the control are its own libraries, not the system's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
  ${CMAKE_BINARY_DIR}/module ${CMAKE_BINARY_DIR}/frontend)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "pocketsphinx-en-us, espeak-ng-data")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio, fonts-liberation, fonts-wqy-microhei")
# For programs built against the installed headers and the instance API.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libfftw3-dev, libinih-dev, pkg-config")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
