# nlohmann-json, header-only: Debian's package on Linux; for the Windows
# build its headers copied into the cross-built dependencies' prefix.
if(TARGET nlohmann_json::nlohmann_json)
  return()
endif()
if(WIN32)
  find_path(QUILLO_JSON_INCLUDE nlohmann/json.hpp REQUIRED)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${QUILLO_JSON_INCLUDE})
else()
  find_package(nlohmann_json REQUIRED)
endif()
