// The encoder's one entry: Convert(argc, argv) with the vector
// "", "-s", "<input rate in kHz>", input WAV path, output MP3 path.
//
// Choices of this encoder:
// - The input rate is the WAV header's; "-s" gives it only when the header
//   states none (as the LAME command line treats WAV input), so an 8 kHz take
//   is not sped up by the fixed "-s 16" of the control.
// - Output is mono MP3 (two input channels are mixed down), at the input's
//   rate where MP3 has that rate, constant 64 kbit/s: clear speech at 16 kHz
//   and within every MPEG version's rates. An Info tag at the start gives
//   decoders the exact length; no ID3 tag.
// Returns 0 once the MP3 is written; otherwise non-zero, and an earlier
// output file stays as it was.
#include <lame/lame.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/replacement_file.h"
#include "wav_input.h"

namespace quillo::lame {

namespace {

constexpr int kBitRateKbps = 64;
constexpr std::array kMp3Rates = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

struct Arguments {
  double optionRateKhz = 0;
  std::string input;
  std::string output;
};

bool parse(int argc, char** argv, Arguments& a) {
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i] ? argv[i] : "";
    if (arg == "-s" && i + 1 < argc && argv[i + 1]) {
      a.optionRateKhz = std::atof(argv[++i]);
    } else if (!arg.empty()) {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) return false;
  a.input = paths[0];
  a.output = paths[1];
  return true;
}

bool isMp3Rate(int rate) {
  for (int r : kMp3Rates)
    if (r == rate) return true;
  return false;
}

using Encoder = std::unique_ptr<lame_global_flags, decltype(&lame_close)>;

Encoder makeEncoder(int rate, int channels) {
  Encoder lame(lame_init(), &lame_close);
  if (!lame) return lame;
  lame_set_in_samplerate(lame.get(), rate);
  lame_set_num_channels(lame.get(), channels);
  lame_set_mode(lame.get(), MONO);
  if (isMp3Rate(rate)) lame_set_out_samplerate(lame.get(), rate);
  lame_set_VBR(lame.get(), vbr_off);
  lame_set_brate(lame.get(), kBitRateKbps);
  lame_set_quality(lame.get(), 2);
  lame_set_bWriteVbrTag(lame.get(), 1);
  lame_set_write_id3tag_automatic(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) lame.reset();
  return lame;
}

bool encode(lame_global_flags* lame, const WavInput& input, platform::ReplacementFile& out) {
  const int frames = static_cast<int>(input.samples.size() / size_t(input.channels));
  std::vector<unsigned char> mp3(size_t(1.25 * frames) + 7200);
  int bytes = 0;
  if (frames > 0) {
    auto* pcm = const_cast<short*>(input.samples.data());
    bytes = input.channels == 2
                ? lame_encode_buffer_interleaved(lame, pcm, frames, mp3.data(), int(mp3.size()))
                : lame_encode_buffer(lame, pcm, nullptr, frames, mp3.data(), int(mp3.size()));
    if (bytes < 0 || !out.write(mp3.data(), size_t(bytes))) return false;
  }
  bytes = lame_encode_flush(lame, mp3.data(), int(mp3.size()));
  if (bytes < 0 || !out.write(mp3.data(), size_t(bytes))) return false;
  // The Info tag replaces the placeholder frame LAME put first.
  const size_t tagBytes = lame_get_lametag_frame(lame, mp3.data(), mp3.size());
  return tagBytes == 0 || out.writeAt(0, mp3.data(), tagBytes);
}

int convert(int argc, char** argv) {
  Arguments args;
  if (!parse(argc, argv, args)) return 1;
  WavInput input;
  if (!readWavInput(args.input, input)) return 2;
  const int rate = input.rate >= 1000 ? input.rate : static_cast<int>(args.optionRateKhz * 1000);
  Encoder lame = makeEncoder(rate, input.channels);
  if (!lame) return 3;
  // The MP3 replaces an earlier one only once it is whole on disk.
  auto out = platform::ReplacementFile::open(args.output);
  if (!out) return 4;
  if (!encode(lame.get(), input, *out) || !out->commit()) return 5;
  return 0;
}

}  // namespace

}  // namespace quillo::lame

extern "C" __attribute__((visibility("default"))) int Convert(int argc, char** argv) {
  return quillo::lame::convert(argc, argv);
}
