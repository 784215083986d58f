// The one table of the control's 59 scriptable methods: dispatch id, name,
// parameter names and types, and result type. Dispatch, name lookup and the
// type-library description are all derived from it.
#pragma once

#include <array>
#include <cstdint>
#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace quillo::control {

enum class ArgType : uint8_t { None, Long, Short, Float, Double, Bool, String };

struct Param {
  std::string_view name;
  ArgType type = ArgType::None;
};

struct MethodInfo {
  int32_t dispid = 0;
  std::string_view name;
  ArgType result = ArgType::None;
  std::array<Param, 5> params{};
  uint8_t paramCount = 0;
};

inline constexpr int kMethodCount = 59;

namespace detail {
constexpr MethodInfo method(int32_t id, std::string_view name, ArgType result, std::initializer_list<Param> params = {}) {
  MethodInfo m{id, name, result, {}, static_cast<uint8_t>(params.size())};
  std::copy(params.begin(), params.end(), m.params.begin());
  return m;
}
}  // namespace detail

inline constexpr std::array<MethodInfo, kMethodCount> kMethods = [] {
  using enum ArgType;
  using detail::method;
  return std::array<MethodInfo, kMethodCount>{{
    method(1, "StartRecord", None, {{"time", Long}}),
    method(2, "StopRecord", None),
    method(3, "StartPlay", None),
    method(4, "SaveWaveToFile", Bool, {{"filename", String}}),
    method(5, "LoadWaveFile", Bool, {{"filename", String}}),
    method(6, "SetMicVolume", None, {{"volume", Long}}),
    method(7, "GetMicVolume", Long),
    method(8, "SetZoom", None, {{"val", Double}}),
    method(9, "GetZoom", Double),
    method(10, "ASRInit", Bool),
    method(11, "ASRRelease", None),
    method(12, "ASRInputSentence", None, {{"count", Long}, {"sen1", String}, {"sen2", String}, {"sen3", String}, {"sen4", String}}),
    method(13, "ASRDoASR", None),
    method(14, "ASRGetCorrectOne", Long),
    method(15, "ASRGetScore", Long),
    method(16, "ASRGetWordCount", Long),
    method(17, "ASRGetWordScore", Long, {{"index", Long}}),
    method(18, "ASRGetCorrectStr", String),
    method(19, "CMPInit", Bool),
    method(20, "CMPRelease", None),
    method(21, "CMPInput", Bool, {{"sen", String}, {"ref", String}}),
    method(22, "CMPDoASR", Bool),
    method(23, "CMPGetAccuracyScore", Long),
    method(24, "CMPGetPitchScore", Long),
    method(25, "CMPGetSpeedScore", Long),
    method(26, "CMPGetWordCount", Long),
    method(27, "CMPGetWordScore", Long, {{"index", Long}}),
    method(28, "CMPGetCorrectStr", String),
    method(29, "ASRGetIntonationScore", Long),
    method(30, "ASRInputIntonation", None, {{"nCount", Short}, {"sen1", Float}, {"sen2", Float}, {"sen3", Float}, {"sen4", Float}}),
    method(31, "ASRGetWordProsody", String, {{"WordID", Short}, {"SubWordNum", Short}}),
    method(32, "ASRGetWordPattern", String, {{"WordID", Short}}),
    method(33, "GetSavedWavNumber", Long),
    method(34, "GetWavName", String, {{"index", Long}}),
    method(35, "ResetWaveIndex", Bool),
    method(36, "SaveThisWave", Bool),
    method(37, "SaveAsFile", String, {{"strFilename", String}}),
    method(38, "SaveAsMp3", String, {{"strFilename", String}}),
    method(39, "SaveAll", String),
    method(40, "ASRInputSentenceWithPron", None, {{"count", Long}, {"sen1", String}, {"sen2", String}, {"sen3", String}, {"sen4", String}}),
    method(41, "ClearHistory", None),
    method(42, "DeleteWaveFile", Long, {{"wavefile", String}}),
    method(43, "StopPlay", None),
    method(44, "DisplayWav", None, {{"BDISPLAY", Bool}}),
    method(45, "SetVolumSpan", None, {{"nLow", Short}, {"nUp", Short}, {"pStr", String}}),
    method(46, "SetProgressColor", None, {{"nRed", Short}, {"nGreen", Short}, {"nBlue", Short}}),
    method(47, "SetVolumeColor", None, {{"nRed", Short}, {"nGreen", Short}, {"nBlue", Short}}),
    method(48, "SetProgressString", None, {{"strprogess", String}, {"strvolume", String}, {"strbest", String}}),
    method(49, "resetProgressBar", None),
    method(50, "setProgressBarDuration", None, {{"RecordLen", Long}}),
    method(51, "GetUserDir", String),
    method(52, "CreateUserDir", Bool, {{"strName", String}}),
    method(53, "GetWavLength", Long, {{"strWavfile", String}}),
    method(54, "WavToMP3", Bool, {{"inputFileName", String}, {"outputFileName", String}}),
    method(55, "NewStartRecord", None, {{"nMiniSecond", Long}, {"nSampleHz", Long}, {"nbits", Long}}),
    method(56, "RunDosCommand", Long, {{"commandstr", String}}),
    method(57, "GetInfo", Float),
    method(58, "SaveWav", Long, {{"strFilename", String}}),
    method(59, "SaveMp3", Long, {{"strFilename", String}}),
}};
}();

// Case-insensitive, as automation name lookup is.
const MethodInfo* findMethod(std::string_view name);
const MethodInfo* findMethod(int32_t dispid);

}  // namespace quillo::control
