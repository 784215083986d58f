// Selects a pen, brush or font into a context for one scope and puts the
// previous one back when the scope ends, so a painter never leaves its
// objects selected.
#pragma once

#include "device_context.h"

namespace quillo::platform::drawing {

template <class T, T (DeviceContext::*Select)(T)>
class ScopedSelection {
 public:
  ScopedSelection(DeviceContext& dc, T selected) : dc_(dc), previous_((dc.*Select)(selected)) {}
  ~ScopedSelection() { (dc_.*Select)(previous_); }
  ScopedSelection(const ScopedSelection&) = delete;
  ScopedSelection& operator=(const ScopedSelection&) = delete;

 private:
  DeviceContext& dc_;
  T previous_;
};

using ScopedPen = ScopedSelection<Pen, &DeviceContext::selectPen>;
using ScopedBrush = ScopedSelection<Brush, &DeviceContext::selectBrush>;
using ScopedFont = ScopedSelection<std::shared_ptr<const Font>, &DeviceContext::selectFont>;

}  // namespace quillo::platform::drawing
