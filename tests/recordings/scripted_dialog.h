// A save dialog that gives the answers it was told, in order, and keeps
// what it was asked.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/dialog/save_dialog.h"

namespace quillo::testing {

class ScriptedDialog final : public platform::SaveDialog {
 public:
  std::string ask(const platform::SaveDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return {};
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::string> answers;  // "" answers a cancel
  std::vector<platform::SaveDialogRequest> requests;
};

}  // namespace quillo::testing
