// Dispatch over the method table: name lookup, argument coercion and the
// call of the bound member, with the standard dispatch errors.
#pragma once

#include "platform/com/com_types.h"

namespace quillo::control {

class CQuilloCtrl;

com::HRESULT getIDsOfNames(com::OLECHAR** names, com::UINT count, com::DISPID* dispids);
com::HRESULT invokeMethod(CQuilloCtrl& control, com::DISPID dispid, uint16_t flags, com::DISPPARAMS* params,
                          com::VARIANT* result, com::UINT* argErr);
// Whether the method is dispatched by this build (its behaviour exists).
bool isDispatched(com::DISPID dispid);

}  // namespace quillo::control
