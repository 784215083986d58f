// The oleaut32 calls that allocate and free automation strings and clear
// variants: the system's on Windows; elsewhere ours under the same names,
// which the control's module exports for its clients.
#pragma once

#include "com_types.h"

#ifdef _WIN32
#include <oleauto.h>
#else
QUILLO_EXPORT quillo::com::BSTR SysAllocString(const quillo::com::OLECHAR* text);
QUILLO_EXPORT quillo::com::BSTR SysAllocStringLen(const quillo::com::OLECHAR* text, uint32_t length);
QUILLO_EXPORT void SysFreeString(quillo::com::BSTR text);
QUILLO_EXPORT uint32_t SysStringLen(quillo::com::BSTR text);
QUILLO_EXPORT void VariantInit(quillo::com::VARIANT* v);
QUILLO_EXPORT quillo::com::HRESULT VariantClear(quillo::com::VARIANT* v);
#endif
