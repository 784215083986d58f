// The automation string and variant calls on systems without oleaut32.
#include <cstdlib>
#include <cstring>

#include "com_interfaces.h"
#include "oleaut_calls.h"

using namespace quillo::com;

// Layout: a 4-byte byte length, the UTF-16 units, a terminating zero unit.
BSTR SysAllocStringLen(const OLECHAR* text, uint32_t length) {
  // For "ab" this is 4 + 3 * 2 = 10 bytes. Widening `length` first keeps the sum from wrapping at
  // 32 bits.
  auto* block = static_cast<uint8_t*>(std::malloc(sizeof(uint32_t) + (size_t{length} + 1) * 2));
  if (!block) return nullptr;
  const uint32_t bytes = length * 2;
  std::memcpy(block, &bytes, sizeof bytes);
  // Callers get the address after the prefix, so only SysFreeString can free it.
  auto* units = reinterpret_cast<OLECHAR*>(block + sizeof(uint32_t));
  if (text) std::memcpy(units, text, bytes);
  else std::memset(units, 0, bytes);
  units[length] = 0;
  return units;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  uint32_t n = 0;
  while (text[n]) ++n;
  return SysAllocStringLen(text, n);
}

void SysFreeString(BSTR text) {
  if (text) std::free(reinterpret_cast<uint8_t*>(text) - sizeof(uint32_t));
}

// Read from the prefix, so zero units inside the text are counted.
uint32_t SysStringLen(BSTR text) {
  if (!text) return 0;
  uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<uint8_t*>(text) - sizeof(uint32_t), sizeof bytes);
  return bytes / 2;
}

void VariantInit(VARIANT* v) {
  std::memset(v, 0, sizeof *v);
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  switch (v->vt) {
    case VT_BSTR: SysFreeString(v->bstrVal); break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      // Serves both types: the union members share the pointer, and IDispatch derives from
      // IUnknown.
      if (v->punkVal) v->punkVal->Release();
      break;
    default: break;
  }
  // Leaves VT_EMPTY, so clearing again releases nothing twice.
  VariantInit(v);
  return S_OK;
}
