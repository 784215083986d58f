#include "quillo_type_library.h"

#include "guids.h"
#include "method_table.h"
#include "quillo_ctrl.h"

namespace quillo::control {

namespace {

std::string typeName(ArgType type) {
  switch (type) {
    case ArgType::None: return "void";
    case ArgType::Long: return "long";
    case ArgType::Short: return "short";
    case ArgType::Float: return "float";
    case ArgType::Double: return "double";
    case ArgType::Bool: return "BOOL";
    case ArgType::String: return "BSTR";
  }
  return "void";
}

}  // namespace

platform::TypeLibrary quilloTypeLibrary() {
  platform::TypeLibraryInterface methods{"_DQuillo", DIID__DQuillo, {}};
  for (const MethodInfo& m : kMethods) {
    platform::TypeLibraryMethod method{m.dispid, typeName(m.result), std::string(m.name), {}};
    for (int i = 0; i < m.paramCount; ++i)
      method.params.push_back({typeName(m.params[i].type), std::string(m.params[i].name)});
    methods.methods.push_back(std::move(method));
  }
  const platform::TypeLibraryInterface events{
      "_DQuilloEvents",
      DIID__DQuilloEvents,
      {{kEventEndReco, "void", "EventEndReco", {}}, {kEventEndPlay, "void", "EventEndPlay", {}}}};
  return {"QUILLOLib", LIBID_QUILLOLib, kTypeLibraryMajor, kTypeLibraryMinor, {methods, events},
          "Quillo",    CLSID_Quillo,    "_DQuillo",        "_DQuilloEvents"};
}

}  // namespace quillo::control
