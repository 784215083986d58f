// Table allocation that reports failure by a null pointer instead of throwing,
// so each table can print its own failure message.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace featfront {

template <typename T>
std::unique_ptr<T[]> allocateTable(std::size_t count) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}

}  // namespace featfront
