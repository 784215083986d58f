// Conversion of a variant to another type, after VariantChangeType, for the
// types automation methods take: I2, I4, R4, R8, BOOL and BSTR. Arguments
// passed by reference (VT_BYREF) are read through.
#pragma once

#include "com_types.h"

namespace quillo::com {

// On success `out` holds the value as `target` (a new BSTR for VT_BSTR,
// owned by the caller). DISP_E_OVERFLOW when a number does not fit,
// DISP_E_TYPEMISMATCH when the value has no conversion.
HRESULT changeType(const VARIANT& in, VARTYPE target, VARIANT& out);

}  // namespace quillo::com
