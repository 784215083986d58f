// A text of the panel: its bytes and the code page they are in. The three
// built-in labels are GBK bytes; texts set by the host are in the process
// code page.
#pragma once

#include <string>

#include "platform/drawing/drawing_types.h"

namespace quillo::display {

struct PanelText {
  std::string bytes;
  platform::drawing::CodePage codePage = platform::drawing::CodePage::Ansi;

  static PanelText fromHost(const std::string& text) { return {text, platform::drawing::CodePage::Ansi}; }
  static PanelText gbk(const char* bytes) { return {bytes, platform::drawing::CodePage::Gbk}; }
};

// "最佳范围", "录音进度" and "录音音量" in GBK.
inline const char* const kBestRangeLabelGbk = "\xD7\xEE\xBC\xD1\xB7\xB6\xCE\xA7";
inline const char* const kProgressLabelGbk = "\xC2\xBC\xD2\xF4\xBD\xF8\xB6\xC8";
inline const char* const kVolumeLabelGbk = "\xC2\xBC\xD2\xF4\xD2\xF4\xC1\xBF";

}  // namespace quillo::display
