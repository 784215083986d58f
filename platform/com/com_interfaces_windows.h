// The COM interfaces on Windows: the system's own, named in quillo::com as
// the portable ones are (com_interfaces_portable.h). Their identifiers come
// from the system's uuid library.
#pragma once

#include "com_types_windows.h"

namespace quillo::com {

using ::IUnknown; using ::IClassFactory; using ::IDispatch; using ::ITypeInfo; using ::ITypeComp;
using ::ITypeLib; using ::IEnumConnections; using ::IEnumConnectionPoints; using ::IConnectionPoint;
using ::IConnectionPointContainer; using ::ISpecifyPropertyPages; using ::CAUUID;

using ::IID_IUnknown; using ::IID_IClassFactory; using ::IID_IDispatch; using ::IID_ITypeInfo;
using ::IID_IConnectionPointContainer; using ::IID_IConnectionPoint; using ::IID_ISpecifyPropertyPages;

// The task allocator: memory one side allocates and the other frees.
inline void* taskAlloc(size_t bytes) { return CoTaskMemAlloc(bytes); }
inline void taskFree(void* memory) { CoTaskMemFree(memory); }

}  // namespace quillo::com
