// The choice every vectorised stage of the front end makes once: its AVX2
// form where the processor runs AVX2, its plain form elsewhere.
#pragma once

namespace featfront {

template <typename T>
T withAvx2Else(T avx2, T plain) {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? avx2 : plain;
}

}  // namespace featfront
