// The control's property page "General": one placeholder text and no input
// controls, so it reads and writes no property of the control.
#pragma once

#include "platform/com/com_interfaces.h"
#include "platform/com/ref_counted.h"
#include "platform/property_frame/property_frame.h"

namespace quillo::control {

class CQuilloPropPage final : public com::RefCounted<CQuilloPropPage, com::IUnknown> {
 public:
  // Creates the page with one reference; null when it cannot be built.
  static CQuilloPropPage* create();

  com::HRESULT QueryInterface(com::REFIID riid, void** ppv) override;

  // Dialog 200, caption "General": 250 x 62 dialog units in "MS Sans Serif"
  // 8 points, one static text at (7, 25), 229 x 16.
  static const platform::PropertyPageContent& content();

 private:
  friend RefCounted;
  CQuilloPropPage();
  ~CQuilloPropPage();
};

// The Properties verb: the frame with the control's page, through the host's
// window system. False, showing nothing, when there is no display.
bool showControlProperties();

}  // namespace quillo::control
