// The 39-value adapter: loads the PLP front end as "PLP.DLL" from the folder
// the engine names, forwards the calls, rewrites the info record and drops the
// relative pitch and its two differences from every frame.
#include <cstdio>
#include <cstring>
#include <string>

#include "featfront/plugin_interface.h"
#include "front_end_library.h"

#define FEATTRIM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr std::size_t kDirectoryCapacity = 2048;
constexpr std::size_t kPathCapacity = 1024;
constexpr char kFrontEndFile[] = "PLP.DLL";
constexpr int kKeptPerGroup = 13;  // of each static, first- and second-difference group

char g_directory[kDirectoryCapacity];
char g_libraryPath[kPathCapacity];
void* g_library = nullptr;
OpenFeFn g_openFe = nullptr;
RunFeFn g_runFe = nullptr;
CloseFeFn g_closeFe = nullptr;
FeInfo g_info;

bool endsWithSeparator(const char* text) {
  const std::size_t length = std::strlen(text);
  return length > 0 && (text[length - 1] == '/' || text[length - 1] == '\\');
}

template <typename Fn>
Fn lookUp(const char* name) {
  return reinterpret_cast<Fn>(feattrim::findExport(g_library, name));
}

void printRecord(const FeInfo& info) {
  const std::string stars(57, '*');
  std::printf("%s\r\n", stars.c_str());
  std::printf("FrmMs = %d\r\n", info.FrmMs);
  std::printf("SftMs = %d\r\n", info.SftMs);
  std::printf("MsKHz = %d\r\n", info.MsKHz);
  std::printf("FtrDim = %d\r\n", info.FtrDim);
  std::printf("MaxFrm = %d\r\n", info.MaxFrm);
  std::printf("%s\r\n", info.FtrDesc);
  std::printf("%s\r\n", info.FtrVer);
  std::printf("%s\r\n", stars.c_str());
}

// Writes `text` with its terminating NUL over the start of a 256-byte field.
void writeField(char (&field)[256], const char* text) { std::memcpy(field, text, std::strlen(text) + 1); }

}  // namespace

FEATTRIM_EXPORT int32_t OpenFE(const char* directory, FeInfo* info) {
  if (directory == nullptr) {
    std::printf("CAUTION:\tDirectory is NULL,PLP.DLL Not Loaded\r\n");
    return fe_result::kLibraryMissing;
  }
  const std::size_t length = std::strlen(directory);
  const std::size_t pathLength = length + (endsWithSeparator(directory) ? 0 : 1) + std::strlen(kFrontEndFile);
  if (length >= kDirectoryCapacity || pathLength >= kPathCapacity) {
    std::printf("CAUTION:\tDirectory Too Long,PLP.DLL Not Loaded\r\n");
    return fe_result::kLibraryMissing;
  }
  std::memcpy(g_directory, directory, length + 1);
  std::memcpy(g_libraryPath, directory, length + 1);
  if (!endsWithSeparator(g_libraryPath)) std::strcat(g_libraryPath, feattrim::kFolderSeparator);
  std::strcat(g_libraryPath, kFrontEndFile);

  void* library = feattrim::loadLibrary(g_libraryPath);
  if (library == nullptr) return fe_result::kLibraryMissing;
  g_library = library;  // a second opening keeps only the newest handle
  g_openFe = lookUp<OpenFeFn>("OpenFE");
  g_runFe = lookUp<RunFeFn>("RunFE");
  g_closeFe = lookUp<CloseFeFn>("CloseFE");
  if (g_openFe == nullptr || g_runFe == nullptr || g_closeFe == nullptr) {
    return fe_result::kLibraryMissing;
  }
  const int32_t opened = g_openFe(g_directory, &g_info);
  if (opened != fe_result::kOk) return opened;

  FeInfo trimmed = g_info;
  trimmed.FtrDim = 3 * kKeptPerGroup;
  writeField(trimmed.FtrDesc, "[LnEn,MFCC1-12]+D+A");
  writeField(trimmed.FtrVer, "VERSION: 2006 OCT 13 Orlen");
  if (info != nullptr) std::memcpy(info, &trimmed, sizeof trimmed);
  printRecord(trimmed);
  return fe_result::kOk;
}

FEATTRIM_EXPORT int32_t RunFE(const int16_t* samples, int32_t sampleCount, float** features,
                              int32_t** lags, int32_t* frameCount, unsigned char hostFlag) {
  const int group = g_info.FtrDim / 3;
  if (g_library == nullptr || g_runFe == nullptr) return fe_result::kLibraryMissing;
  const int32_t result = g_runFe(samples, sampleCount, features, lags, frameCount, hostFlag);
  if (result != fe_result::kOk) return result;
  // In place, in increasing order: a destination never lies after its source.
  float* buffer = *features;
  const int groups = 3 * *frameCount;
  for (int i = 0; i < groups; ++i) {
    std::memmove(buffer + kKeptPerGroup * i, buffer + group * i, kKeptPerGroup * sizeof(float));
  }
  return fe_result::kOk;
}

FEATTRIM_EXPORT int32_t CloseFE() {
  if (g_library != nullptr) {
    if (g_closeFe != nullptr) g_closeFe();
    feattrim::freeLibrary(g_library);
  }
  g_library = nullptr;
  g_closeFe = nullptr;
  return fe_result::kOk;
}
