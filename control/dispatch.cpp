#include "dispatch.h"

#include <array>
#include <new>

#include "method_binding.h"
#include "platform/com/bstr.h"
#include "platform/com/scoped_variant.h"
#include "platform/com/variant_change.h"
#include "quillo_ctrl.h"

namespace quillo::control {

using namespace com;

namespace {

// Each method of the table bound to the control's member by dispatch id.
constexpr std::array kBound = {
    bind<1, &CQuilloCtrl::StartRecord>(),
    bind<2, &CQuilloCtrl::StopRecord>(),
    bind<3, &CQuilloCtrl::StartPlay>(),
    bind<4, &CQuilloCtrl::SaveWaveToFile>(),
    bind<5, &CQuilloCtrl::LoadWaveFile>(),
    bind<6, &CQuilloCtrl::SetMicVolume>(),
    bind<7, &CQuilloCtrl::GetMicVolume>(),
    bind<8, &CQuilloCtrl::SetZoom>(),
    bind<9, &CQuilloCtrl::GetZoom>(),
    bind<10, &CQuilloCtrl::ASRInit>(),
    bind<11, &CQuilloCtrl::ASRRelease>(),
    bind<12, &CQuilloCtrl::ASRInputSentence>(),
    bind<13, &CQuilloCtrl::ASRDoASR>(),
    bind<14, &CQuilloCtrl::ASRGetCorrectOne>(),
    bind<15, &CQuilloCtrl::ASRGetScore>(),
    bind<16, &CQuilloCtrl::ASRGetWordCount>(),
    bind<17, &CQuilloCtrl::ASRGetWordScore>(),
    bind<18, &CQuilloCtrl::ASRGetCorrectStr>(),
    bind<19, &CQuilloCtrl::CMPInit>(),
    bind<20, &CQuilloCtrl::CMPRelease>(),
    bind<21, &CQuilloCtrl::CMPInput>(),
    bind<22, &CQuilloCtrl::CMPDoASR>(),
    bind<23, &CQuilloCtrl::CMPGetAccuracyScore>(),
    bind<24, &CQuilloCtrl::CMPGetPitchScore>(),
    bind<25, &CQuilloCtrl::CMPGetSpeedScore>(),
    bind<26, &CQuilloCtrl::CMPGetWordCount>(),
    bind<27, &CQuilloCtrl::CMPGetWordScore>(),
    bind<28, &CQuilloCtrl::CMPGetCorrectStr>(),
    bind<29, &CQuilloCtrl::ASRGetIntonationScore>(),
    bind<30, &CQuilloCtrl::ASRInputIntonation>(),
    bind<31, &CQuilloCtrl::ASRGetWordProsody>(),
    bind<32, &CQuilloCtrl::ASRGetWordPattern>(),
    bind<33, &CQuilloCtrl::GetSavedWavNumber>(),
    bind<34, &CQuilloCtrl::GetWavName>(),
    bind<35, &CQuilloCtrl::ResetWaveIndex>(),
    bind<36, &CQuilloCtrl::SaveThisWave>(),
    bind<37, &CQuilloCtrl::SaveAsFile>(),
    bind<38, &CQuilloCtrl::SaveAsMp3>(),
    bind<39, &CQuilloCtrl::SaveAll>(),
    bind<40, &CQuilloCtrl::ASRInputSentenceWithPron>(),
    bind<41, &CQuilloCtrl::ClearHistory>(),
    bind<42, &CQuilloCtrl::DeleteWaveFile>(),
    bind<43, &CQuilloCtrl::StopPlay>(),
    bind<44, &CQuilloCtrl::DisplayWav>(),
    bind<45, &CQuilloCtrl::SetVolumSpan>(),
    bind<46, &CQuilloCtrl::SetProgressColor>(),
    bind<47, &CQuilloCtrl::SetVolumeColor>(),
    bind<48, &CQuilloCtrl::SetProgressString>(),
    bind<49, &CQuilloCtrl::resetProgressBar>(),
    bind<50, &CQuilloCtrl::setProgressBarDuration>(),
    bind<51, &CQuilloCtrl::GetUserDir>(),
    bind<52, &CQuilloCtrl::CreateUserDir>(),
    bind<53, &CQuilloCtrl::GetWavLength>(),
    bind<54, &CQuilloCtrl::WavToMP3>(),
    bind<55, &CQuilloCtrl::NewStartRecord>(),
    bind<56, &CQuilloCtrl::RunDosCommand>(),
    bind<57, &CQuilloCtrl::GetInfo>(),
    bind<58, &CQuilloCtrl::SaveWav>(),
    bind<59, &CQuilloCtrl::SaveMp3>(),
};
static_assert(kBound.size() == kMethodCount, "every method of the table is bound");

constexpr std::array<Invoker, kMethodCount + 1> kInvokers = [] {
  std::array<Invoker, kMethodCount + 1> byId{};
  for (const auto& b : kBound) byId[b.dispid] = b.invoke;
  return byId;
}();

VARTYPE variantTypeOf(ArgType t) {
  switch (t) {
    case ArgType::Long: return VT_I4;
    case ArgType::Short: return VT_I2;
    case ArgType::Float: return VT_R4;
    case ArgType::Double: return VT_R8;
    case ArgType::Bool: return VT_BOOL;
    case ArgType::String: return VT_BSTR;
    case ArgType::None: break;
  }
  return VT_EMPTY;
}

ArgValue argValueOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_I4: return v.lVal;
    case VT_I2: return v.iVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_BOOL: return v.boolVal != VARIANT_FALSE;
    case VT_BSTR: return textFromBstr(v.bstrVal);
    default: return std::monostate();
  }
}

void storeResult(const ArgValue& value, VARIANT& out) {
  VariantInit(&out);
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, int32_t>) { out.vt = VT_I4; out.lVal = x; }
        else if constexpr (std::is_same_v<T, int16_t>) { out.vt = VT_I2; out.iVal = x; }
        else if constexpr (std::is_same_v<T, float>) { out.vt = VT_R4; out.fltVal = x; }
        else if constexpr (std::is_same_v<T, double>) { out.vt = VT_R8; out.dblVal = x; }
        else if constexpr (std::is_same_v<T, bool>) { out.vt = VT_BOOL; out.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE; }
        else if constexpr (std::is_same_v<T, std::string>) { out.vt = VT_BSTR; out.bstrVal = bstrFromText(x); }
      },
      value);
}

}  // namespace

bool isDispatched(DISPID dispid) { return dispid >= 1 && dispid <= kMethodCount && kInvokers[dispid]; }

HRESULT getIDsOfNames(OLECHAR** names, UINT count, DISPID* dispids) {
  if (!names || !dispids || count == 0) return E_INVALIDARG;
  const MethodInfo* m = names[0] ? findMethod(utf8FromBstr(names[0], std::char_traits<OLECHAR>::length(names[0])))
                                 : nullptr;
  dispids[0] = m ? m->dispid : DISPID_UNKNOWN;
  bool allFound = m != nullptr;
  // Further names are parameter names: their ids are their positions.
  for (UINT i = 1; i < count; ++i) {
    dispids[i] = DISPID_UNKNOWN;
    if (!m || !names[i]) continue;
    const std::string name = utf8FromBstr(names[i], std::char_traits<OLECHAR>::length(names[i]));
    for (int p = 0; p < m->paramCount; ++p)
      if (m->params[p].name == name) dispids[i] = p;
    allFound = allFound && dispids[i] != DISPID_UNKNOWN;
  }
  return allFound ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT invokeMethod(CQuilloCtrl& control, DISPID dispid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                     UINT* argErr) {
  const MethodInfo* m = findMethod(dispid);
  if (!m || !isDispatched(dispid) || !(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
    return DISP_E_MEMBERNOTFOUND;
  static const DISPPARAMS kNoArgs{};
  const DISPPARAMS& p = params ? *params : kNoArgs;
  if (p.cArgs != m->paramCount || p.cNamedArgs > p.cArgs || (p.cArgs && !p.rgvarg) ||
      (p.cNamedArgs && !p.rgdispidNamedArgs))
    return DISP_E_BADPARAMCOUNT;

  // Where each parameter's argument sits in rgvarg: named ones first, then
  // the positional ones in reverse order.
  std::array<int, 5> slot;
  slot.fill(-1);
  const UINT positional = p.cArgs - p.cNamedArgs;
  for (UINT i = 0; i < positional; ++i) slot[i] = static_cast<int>(p.cArgs - 1 - i);
  for (UINT i = 0; i < p.cNamedArgs; ++i) {
    const DISPID named = p.rgdispidNamedArgs[i];
    if (named < static_cast<DISPID>(positional) || named >= m->paramCount || slot[named] >= 0)
      return DISP_E_PARAMNOTFOUND;
    slot[named] = static_cast<int>(i);
  }

  std::array<ArgValue, 5> args;
  for (int i = 0; i < m->paramCount; ++i) {
    ScopedVariant converted;
    const HRESULT hr =
        changeType(p.rgvarg[slot[i]], variantTypeOf(m->params[i].type), *converted.ReleaseAndGetAddressOf());
    if (!succeeded(hr)) {
      if (argErr) *argErr = static_cast<UINT>(slot[i]);
      return hr;
    }
    args[i] = argValueOf(converted.Get());
  }

  try {
    ArgValue value;
    kInvokers[dispid](control, args.data(), value);
    if (result && m->result != ArgType::None) storeResult(value, *result);
    else if (result) VariantInit(result);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace quillo::control
