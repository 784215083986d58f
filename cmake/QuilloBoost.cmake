# Boost's headers (Beast and Asio): Debian's package on Linux; for the
# Windows build its headers copied into the cross-built dependencies'
# prefix, and Asio's Windows sockets (Windows 7 or later; windows.h without
# its old winsock.h, which Asio refuses).
if(TARGET Boost::headers)
  return()
endif()
if(WIN32)
  find_path(QUILLO_BOOST_INCLUDE boost/version.hpp REQUIRED)
  add_library(Boost::headers INTERFACE IMPORTED GLOBAL)
  target_include_directories(Boost::headers INTERFACE ${QUILLO_BOOST_INCLUDE})
  target_compile_definitions(Boost::headers INTERFACE _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN)
  target_link_libraries(Boost::headers INTERFACE ws2_32 mswsock)
else()
  find_package(Boost 1.74 REQUIRED)
endif()
