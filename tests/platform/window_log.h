// A window procedure that records what the apartment delivers to it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/apartment/apartment.h"

namespace quillo::platform::testing {

// Each kind of call has its own list, so order is kept within a kind but not between kinds.
struct Log final : WindowProc {
  void onMessage(uint32_t m, uintptr_t w, intptr_t l) override {
    messages.push_back({m, w, static_cast<uintptr_t>(l)});
    // Runs after the entry is stored, so the callback can already see it; an empty function is
    // skipped.
    if (onAny) onAny();
  }
  void onTimer(uint32_t id) override { timers.push_back(id); if (onAny) onAny(); }
  // Paints are recorded without calling onAny.
  void onPaint(bool erase) override { paints.push_back(erase); }
  std::vector<std::array<uintptr_t, 3>> messages;
  std::vector<uint32_t> timers;
  std::vector<bool> paints;
  std::function<void()> onAny;
};

}  // namespace quillo::platform::testing
