// Feeds the control's dispatch interface arbitrary calls: any method id,
// argument counts, variant types (by value and by reference), named
// arguments and text. Every call must answer with a result or a standard
// error, never a crash or undefined behaviour. The file and command methods
// run confined to a throwaway folder, which stands as the module folder, the
// profile folder, the temporary folder and the current folder: their names
// lose every '/', '\\' and ':' (so none is a full path or a web address),
// and the command interpreter gets one of a few fixed commands. Methods that
// start a recognizer or touch the microphone's mixer are left out.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "control/quillo_object.h"
#include "platform/com/bstr.h"

using namespace quillo::com;

namespace {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  template <typename T>
  T value() {
    T v{};
    for (size_t i = 0; i < sizeof v && at_ < size_; ++i) reinterpret_cast<uint8_t*>(&v)[i] = data_[at_++];
    return v;
  }
  bool empty() const { return at_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

constexpr DISPID kRunDosCommand = 56;

bool leftOut(DISPID id) { return id == 6 || id == 10 || id == 19 || id == 22; }

// The methods that take file names.
bool namesFiles(DISPID id) {
  switch (id) {
    case 4: case 5: case 21: case 36: case 37: case 38: case 39: case 41: case 42: case 52: case 53: case 54:
    case 58: case 59:
      return true;
    default:
      return false;
  }
}

// What the command interpreter may run: nothing that reaches beyond the folder.
const char* const kCommands[] = {"", "true", "exit 3", "echo take > wav_9.wav", "rm -f wav_9.wav", "no-such-command"};

char folder[] = "/tmp/quillo-fuzz-XXXXXX";

// Empties the throwaway folder, so that a long run does not fill the disk.
void emptyFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
}

quillo::control::QuilloObject* control() {
  static quillo::control::QuilloObject* object = [] {
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    std::atexit([] { std::filesystem::remove_all(folder); });
    setenv("HOME", folder, 1);
    setenv("TMPDIR", folder, 1);
    setenv("QUILLO_MODULE_PATH", (std::string(folder) + "/libquillo.so").c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("QUILLO_SAVE_DIALOG_ANSWER");
    setenv("QUILLO_AUDIO", "null", 1);
    setenv("QUILLO_AUDIO_OUT", "null", 1);
    return quillo::control::QuilloObject::create();
  }();
  return object;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const DISPID id = static_cast<DISPID>(in.byte() % 62) - 1;
  if (leftOut(id)) return 0;
  const UINT count = in.byte() % 7;
  const UINT named = count ? in.byte() % (count + 1) : 0;

  std::vector<VARIANT> args(count);
  std::vector<DISPID> names(named);
  // Storage the by-reference arguments point into, alive for the call.
  std::vector<int64_t> scalars(count);
  std::vector<BSTR> strings;
  strings.reserve(count);  // by-reference strings point into it
  for (UINT i = 0; i < count; ++i) {
    VARIANT& v = args[i];
    std::memset(&v, 0, sizeof v);
    static const VARTYPE kTypes[] = {VT_EMPTY, VT_NULL, VT_I2, VT_I4, VT_R4, VT_R8, VT_BOOL, VT_BSTR, VT_I1,
                                     VT_UI1, VT_UI2, VT_UI4, VT_I8, VT_UI8, VT_INT, VT_UINT, VT_DISPATCH, VT_ERROR};
    VARTYPE type = kTypes[in.byte() % (sizeof kTypes / sizeof kTypes[0])];
    const bool byRef = in.byte() % 4 == 0 && type != VT_EMPTY && type != VT_NULL && type != VT_DISPATCH;
    if (type == VT_BSTR) {
      const size_t units = in.byte() % 40;
      std::vector<OLECHAR> text(units);
      for (auto& u : text) {
        u = in.value<OLECHAR>();
        if (namesFiles(id) && (u == '/' || u == '\\' || u == ':')) u = '_';
      }
      if (id == kRunDosCommand) {
        const char* command = kCommands[(units ? text[0] : 0) % (sizeof kCommands / sizeof kCommands[0])];
        text.assign(command, command + std::strlen(command));
      }
      strings.push_back(SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size())));
      if (byRef) v.byref = &strings.back();
      else v.bstrVal = strings.back();
    } else if (type != VT_DISPATCH) {
      scalars[i] = in.value<int64_t>();
      if (byRef) v.byref = &scalars[i];
      else v.llVal = scalars[i];
    }
    v.vt = byRef ? static_cast<VARTYPE>(type | VT_BYREF) : type;
  }
  for (UINT i = 0; i < named; ++i) names[i] = static_cast<DISPID>(in.byte() % 8) - 2;

  DISPPARAMS params{args.data(), names.data(), count, named};
  VARIANT result;
  VariantInit(&result);
  UINT argErr = 0;
  const uint16_t flags = static_cast<uint16_t>(in.byte() % 16);
  control()->Invoke(id, IID_NULL, 0x409, flags, &params, &result, nullptr, &argErr);
  VariantClear(&result);
  for (BSTR s : strings) SysFreeString(s);
  // Deliver what the call posted (repaints, events) as a host's loop would.
  quillo::platform::Apartment::current().dispatchPending();
  static unsigned calls = 0;
  if (++calls % 4096 == 0) emptyFolder();
  return 0;
}
