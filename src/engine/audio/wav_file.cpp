/*
 * Writes clips as 16-bit PCM WAV files and reads WAV files back into clips. Save assembles the
 * whole file in memory before opening the target. Load reads the whole file, walks its chunks to
 * find the format and the samples, then converts: 16-bit samples go over unchanged, the other
 * accepted formats become floats first. Both report a failure through the optional `error` string,
 * prefixed with the path.
 */
#include "engine/audio/wav_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
void Put16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Reads 1 to 4 bytes, lowest first: 44 AC 00 00 gives 0xAC44, 44100. The caller makes sure that
// many bytes are there.
std::uint32_t Get(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}
// The false is Save's own result; Load discards it with a comma operator and returns nullptr.
bool Fail(std::string* error, const std::filesystem::path& path, const std::string& why) {
  if (error) *error = Str(path.string(), ": ", why);
  return false;
}

}  // namespace

bool WavFile::Save(const AudioClip& clip, const std::filesystem::path& path, std::string* error) {
  const std::vector<std::int16_t>& pcm = clip.Pcm();
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  const auto channels = static_cast<std::uint16_t>(clip.Channels());
  const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data header make 36.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // integer PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return Fail(error, path, "cannot open for writing");
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) return Fail(error, path, "write failed");
  return true;
}

AudioClipPtr WavFile::Load(const std::filesystem::path& path, const std::string& name,
                           std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, path, "cannot open"), nullptr;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, path, "not a RIFF/WAVE file"), nullptr;
  int format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  for (std::size_t pos = 12; pos + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + pos;
    const std::size_t size = Get(chunk + 4, 4);
    const std::size_t body = pos + 8;
    // The loop condition keeps `body` within the file, so this subtraction cannot wrap.
    if (size > bytes.size() - body) return Fail(error, path, "truncated chunk"), nullptr;
    // The 16-byte minimum keeps the field reads below inside the chunk.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      format = static_cast<int>(Get(chunk + 8, 2));
      channels = static_cast<int>(Get(chunk + 10, 2));
      rate = Get(chunk + 12, 4);
      bits = static_cast<int>(Get(chunk + 22, 2));
      // WAVE_FORMAT_EXTENSIBLE keeps the real format code in the first two bytes of its subformat
      // GUID, 24 bytes into the body.
      if (format == 0xFFFE && size >= 40) format = static_cast<int>(Get(chunk + 32, 2));
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Only remembered here, as the samples are decoded after the walk; fmt may therefore come
      // after data.
      data = chunk + 8;
      dataSize = size;
    }
    // Chunks are padded to an even length: a size of 5 advances 6. If the last pad byte is absent,
    // `pos` lands past the end and the loop stops.
    pos = body + size + (size & 1);
  }
  if (!data) return Fail(error, path, "no data chunk"), nullptr;
  const bool intPcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floatPcm = format == 3 && bits == 32;
  if (!intPcm && !floatPcm)
    return Fail(error, path, Str("unsupported sample format ", format, " with ", bits, " bits")),
           nullptr;
  if (channels != 1 && channels != 2)
    return Fail(error, path, Str(channels, " channels; only mono and stereo are supported")),
           nullptr;
  const int width = bits / 8;
  // Rounds down to whole frames: 10 bytes of 16-bit stereo hold 5 samples, of which 4 are kept.
  const std::size_t count = dataSize / static_cast<std::size_t>(width) / channels * channels;
  if (bits == 16 && !floatPcm) {
    // Already the clip's own form: kept exactly.
    std::vector<std::int16_t> pcm(count);
    for (std::size_t i = 0; i < count; ++i) pcm[i] = static_cast<std::int16_t>(Get(data + i * 2, 2));
    try {
      return AudioClip::FromInt16(name, static_cast<int>(rate), channels, pcm);
    } catch (const std::invalid_argument& e) {
      return Fail(error, path, e.what()), nullptr;
    }
  }
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* p = data + i * width;
    if (floatPcm) {
      const std::uint32_t raw = Get(p, 4);
      std::memcpy(&samples[i], &raw, 4);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255 about 0.992.
      samples[i] = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    } else {
      // Shifting the sample to the top puts its sign bit in bit 31, so one divisor serves 24 and
      // 32 bits: 24-bit 0x400000 becomes 0x40000000, which is 0.5.
      const std::uint32_t raw = Get(p, width) << (32 - bits);
      samples[i] = static_cast<float>(static_cast<std::int32_t>(raw)) / 2147483648.0f;
    }
  }
  try {
    return std::make_shared<const AudioClip>(name, static_cast<int>(rate), channels,
                                             std::move(samples));
  } catch (const std::invalid_argument& e) {
    return Fail(error, path, e.what()), nullptr;
  }
}

}  // namespace engine
