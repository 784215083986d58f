// Settings of the PLP front end, read from "PLP.ini", section "PAR".
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace featfront {

// Integer keys of a Windows INI file, read as GetPrivateProfileInt reads them:
// section and key names compare without case, the first occurrence of a key
// wins, an empty value or a missing key gives the absent value, and a value
// reads as its leading integer (optional sign, decimal or "0x" hexadecimal,
// wrapping to 32 bits), 0 when it does not start with one.
class PrivateProfile {
 public:
  // Reads the file once; a missing or unreadable file has no keys.
  explicit PrivateProfile(const std::string& path);

  int getInt(std::string_view section, std::string_view key, int absent) const;
  // The key's value text, or `absent` when the file lacks the key.
  std::string getText(std::string_view section, std::string_view key, const std::string& absent) const;

 private:
  // A key as the file gives it; a later occurrence of the same key is passed over.
  void add(std::string_view section, std::string_view key, std::string value);
  friend struct ProfileReader;

  std::map<std::string, std::string> values_;  // "section]key", lower case
};

// The integer a GetPrivateProfileInt reader makes of one value text.
int parseProfileInt(std::string_view value, int absent);

struct PlpSettings {
  int loFreq = 0;        // LOFREQ, Hz
  int hiFreq = 8000;     // HIFREQ, Hz
  int frameMs = 24;      // FRM_MS
  int shiftMs = 10;      // SFT_MS
  bool useCvn = false;   // USE_CVN
  bool usePower = true;  // USE_POW
  int loWarpCut = -1;    // LoWarpCut, -1: warping unavailable
  int hiWarpCut = -1;    // HiWarpCut, -1: warping unavailable
  int cepLifter = -1;    // CEP_LIF, lifter only above 0
};

// Frame lengths and shifts beyond a minute exceed the longest utterance the
// plug-in accepts (960223 samples); they and values of 0 or below fall back to
// the defaults.
inline constexpr int kLongestFrameMs = 60000;

// Reads LOFREQ, HIFREQ, FRM_MS and SFT_MS, printing each correction.
void readGeometry(const PrivateProfile& profile, PlpSettings& settings);

// Reads USE_CVN, USE_POW, LoWarpCut, HiWarpCut and CEP_LIF, printing each correction.
void readAnalysisOptions(const PrivateProfile& profile, PlpSettings& settings);

inline constexpr std::size_t kDirectoryCapacity = 256;
inline constexpr char kSettingsFileName[] = "PLP.ini";

// This system's folder separator ("/" on POSIX, "\\" on Windows) and its
// name of the current folder ("./", ".\\").
extern const char kFolderSeparator;
extern const char kCurrentFolder[];

// Forms the directory text: kCurrentFolder for a null directory, otherwise
// the text with kFolderSeparator appended unless it already ends in "/" or
// "\". Returns false, leaving `text` as kCurrentFolder, when the text and
// "PLP.ini" would not fit in the buffer.
bool formDirectoryText(const char* directory, char (&text)[kDirectoryCapacity]);

}  // namespace featfront
