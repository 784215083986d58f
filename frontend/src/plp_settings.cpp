/*
 * Keeps the entries of a settings file as text and turns its PAR section into numbers for the PLP
 * analysis. Entries go in through add under a joined lower-case key, and getInt and getText build
 * the same key to find them, so the case of names does not matter. readGeometry and
 * readAnalysisOptions then fill a PlpSettings through getInt. formDirectoryText stands apart and
 * prepares a folder text with room left for the settings file name.
 */
#include "featfront/plp_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace featfront {
namespace {

constexpr char kSection[] = "PAR";
// A key written as -1 cannot be told from a missing one.
constexpr int kAbsent = -1;

std::string lowerKey(std::string_view section, std::string_view key) {
  std::string joined;
  joined.reserve(section.size() + key.size() + 1);
  // The bracket keeps the two names apart, so "ab" with "c" and "a" with "bc" get different
  // entries.
  joined.append(section).push_back(']');
  joined.append(key);
  // The unsigned char parameter matters because tolower is undefined for negative values other
  // than EOF.
  std::transform(joined.begin(), joined.end(), joined.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return joined;
}

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A setting of the frame geometry: absent reads as the default, and values that
// would make no frame or divide by zero fall back to it with a message.
int readFrameMs(const PrivateProfile& profile, const char* key, int fallback) {
  const int value = profile.getInt(kSection, key, kAbsent);
  if (value == kAbsent) return fallback;
  if (value <= 0 || value > kLongestFrameMs) {
    std::printf("%s is set to %d,Return to Default\n", key, value);
    return fallback;
  }
  return value;
}

}  // namespace

void PrivateProfile::add(std::string_view section, std::string_view key, std::string value) {
  // The first value of a repeated key stays; a later one, even in other case, is dropped.
  values_.try_emplace(lowerKey(section, key), std::move(value));
}

int PrivateProfile::getInt(std::string_view section, std::string_view key, int absent) const {
  const auto found = values_.find(lowerKey(section, key));
  return found == values_.end() ? absent : parseProfileInt(found->second, absent);
}

std::string PrivateProfile::getText(std::string_view section, std::string_view key, const std::string& absent) const {
  const auto found = values_.find(lowerKey(section, key));
  return found == values_.end() ? absent : found->second;
}

// Reads the leading number and ignores what follows: "12ms" gives 12, "0x1F" gives 16 + 15 = 31,
// and text without digits gives 0. An empty value, or an empty pair of quotes, gives absent.
int parseProfileInt(std::string_view value, int absent) {
  // One pair of enclosing quotes is not part of the value.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (value.empty()) return absent;
  std::size_t i = 0;
  while (i < value.size() && static_cast<unsigned char>(value[i]) <= ' ') ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  int base = 10;
  if (i + 1 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Unsigned arithmetic wraps instead of overflowing, so "4294967295" comes out as -1.
  uint32_t magnitude = 0;
  for (; i < value.size(); ++i) {
    const int digit = digitValue(value[i]);
    if (digit < 0 || digit >= base) break;
    magnitude = magnitude * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

void readGeometry(const PrivateProfile& profile, PlpSettings& settings) {
  settings.loFreq = profile.getInt(kSection, "LOFREQ", kAbsent);
  if (settings.loFreq == kAbsent) settings.loFreq = 0;
  settings.hiFreq = profile.getInt(kSection, "HIFREQ", kAbsent);
  if (settings.hiFreq == kAbsent) settings.hiFreq = 8000;
  if (settings.loFreq < 0) {
    std::printf("CAUTION:\tLOFREQ is Below Zero,Set to Zero\n");
    settings.loFreq = 0;
  }
  if (settings.hiFreq > 8000) {
    std::printf("CAUTION:\tHIFREQ is Above Nyquist Frequency,Set to Nyquist Frequency\n");
    settings.hiFreq = 8000;
  }
  settings.frameMs = readFrameMs(profile, "FRM_MS", 24);
  settings.shiftMs = readFrameMs(profile, "SFT_MS", 10);
}

void readAnalysisOptions(const PrivateProfile& profile, PlpSettings& settings) {
  const int cvn = profile.getInt(kSection, "USE_CVN", kAbsent);
  settings.useCvn = cvn != kAbsent && cvn != 0;
  if (cvn != kAbsent && cvn != 0 && cvn != 1) {
    std::printf("DO_CVN is set to %d,Return to Default\n", cvn);
  }
  const int power = profile.getInt(kSection, "USE_POW", kAbsent);
  // A missing key reads as -1, which is not 0, so power is on by default while CVN above is off.
  settings.usePower = power != 0;
  if (power != kAbsent && power != 0 && power != 1) {
    std::printf("POWSPE is set to %d,Return to Default\n", power);
  }
  // These three keep -1 for a missing key; no default is filled in here.
  settings.loWarpCut = profile.getInt(kSection, "LoWarpCut", kAbsent);
  settings.hiWarpCut = profile.getInt(kSection, "HiWarpCut", kAbsent);
  settings.cepLifter = profile.getInt(kSection, "CEP_LIF", kAbsent);
}

bool formDirectoryText(const char* directory, char (&text)[kDirectoryCapacity]) {
  // Written first, so text holds the current folder when directory is null or too long.
  std::strcpy(text, kCurrentFolder);
  if (directory == nullptr) return true;
  const std::size_t length = std::strlen(directory);
  const bool hasSeparator = length > 0 && (directory[length - 1] == '/' || directory[length - 1] == '\\');
  const std::size_t textLength = length + (hasSeparator ? 0 : 1);
  // The sum includes the file name and the terminating zero, so the name can later be appended in
  // the same buffer. The folder "data" counts as 5, with its added separator.
  if (textLength + std::strlen(kSettingsFileName) + 1 > kDirectoryCapacity) return false;
  std::memcpy(text, directory, length);
  if (!hasSeparator) text[length] = kFolderSeparator;
  text[textLength] = '\0';
  return true;
}

}  // namespace featfront
