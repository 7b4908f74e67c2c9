/*
 * Tests the WAV reader and writer on byte arrays held in memory. Good files are decoded and
 * compared sample by sample, and broken ones must raise AudioFormatError with a fitting message.
 * Most inputs come from MakeWav, where a test changes only the field it is about; the extensible
 * header is put together by hand because MakeWav writes only the plain 16-byte format chunk.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioFormatError.h"
#include "platform/audio/WavBytes.h"
#include "platform/audio/WavCodec.h"

namespace sb {
namespace {

using test::Layout;
using test::MakeWav;
using test::WavLayout;

struct DecodeCase {
  const char* name;
  uint16_t bits;
  uint16_t channels;
  std::vector<uint8_t> data;
  std::vector<int16_t> expected;
  // GoogleTest finds this function by itself and prints the case name in its reports instead of
  // dumping the bytes.
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class WavDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(WavDecode, GivesSixteenBitSamples) {
  const DecodeCase& c = GetParam();
  PcmData pcm = WavCodec::Decode(MakeWav(Layout(c.data, c.bits, c.channels)));
  EXPECT_EQ(pcm.sampleRate, 22050);
  EXPECT_EQ(pcm.channels, c.channels);
  EXPECT_EQ(pcm.samples, c.expected);
  // A frame holds one sample per channel: the 4 samples of Stereo16 make 2 frames.
  EXPECT_EQ(pcm.frames(), c.expected.size() / c.channels);
}

// An 8-bit value v becomes (v - 128) * 256, so 255 gives 127 * 256 = 32512 and 0 gives -32768.
// 16-bit samples are stored low byte first: 0x00, 0x80 is 0x8000, or -32768. TornFrame has 5 bytes
// where a stereo frame takes 4, so one frame is kept and the fifth byte is dropped.
INSTANTIATE_TEST_SUITE_P(Formats, WavDecode,
                         testing::Values(
                             // 8-bit samples are unsigned with silence at 128.
                             DecodeCase{"Mono8", 8, 1, {0, 128, 255}, {-32768, 0, 32512}},
                             DecodeCase{"Stereo8", 8, 2, {128, 0, 255, 128}, {0, -32768, 32512, 0}},
                             DecodeCase{"Mono16", 16, 1, {0x00, 0x80, 0xff, 0x7f, 0x01, 0x00}, {-32768, 32767, 1}},
                             DecodeCase{
                                 "Stereo16", 16, 2, {0x01, 0x00, 0xff, 0xff, 0x02, 0x00, 0xfe, 0xff}, {1, -1, 2, -2}},
                             // A last frame cut short by the end of the file is dropped.
                             DecodeCase{"TornFrame", 16, 2, {0x01, 0x00, 0x02, 0x00, 0x03}, {1, 2}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(WavCodec, SkipsUnknownChunksAndTrustsTheBytesOverAnOverstatedSize) {
  WavLayout w = Layout({0x10, 0x00, 0x20, 0x00});
  // Three bytes is an odd size, so MakeWav adds a pad byte. The reader has to step over that byte
  // as well, or it would look for the "data" tag one byte too early.
  w.extraChunkBeforeData = {'a', 'b', 'c'};
  // The chunk now claims 1004 bytes while only 4 follow. Reading must end with the file and give 2
  // samples.
  w.dataSizeOverstated = 1000;
  EXPECT_EQ(WavCodec::Decode(MakeWav(w)).samples, (std::vector<int16_t>{16, 32}));
}

TEST(WavCodec, ReadsWaveFormatExtensible) {
  // The layout of the files OpenAL Soft's wave writer makes: format 0xFFFE, PCM sub-format.
  std::vector<uint8_t> bytes;
  test::PutTag(bytes, "RIFF");
  // The size after "RIFF" counts 4 bytes for "WAVE", 48 for the format chunk (8 of header and 40
  // of body) and 12 for the data chunk (8 and 4).
  test::Put(bytes, 4 + 48 + 12, 4);
  test::PutTag(bytes, "WAVE");
  test::PutTag(bytes, "fmt ");
  test::Put(bytes, 40, 4);
  for (uint32_t v : {0xFFFEu, 1u}) test::Put(bytes, v, 2);
  test::Put(bytes, 48000, 4);
  // Bytes per second: 48000 frames of one 2-byte sample each make 96000.
  test::Put(bytes, 96000, 4);
  for (uint32_t v : {2u, 16u, 22u, 16u}) test::Put(bytes, v, 2);
  test::Put(bytes, 4, 4);  // channel mask
  test::Put(bytes, 1, 2);  // sub-format GUID starts with the format code
  // The GUID is 16 bytes long. Two were written as the format code and the remaining 14 are zeros
  // here, which brings the chunk body to its stated 40 bytes.
  bytes.resize(bytes.size() + 14, 0);
  test::PutTag(bytes, "data");
  test::Put(bytes, 4, 4);
  for (uint8_t b : {0x05, 0x00, 0xfb, 0xff}) bytes.push_back(b);
  PcmData pcm = WavCodec::Decode(bytes);
  EXPECT_EQ(pcm.sampleRate, 48000);
  EXPECT_EQ(pcm.samples, (std::vector<int16_t>{5, -5}));
}

TEST(WavCodec, EncodeThenDecodeGivesTheSameSound) {
  // Includes both ends of the 16-bit range, so clipping or a sign error in either direction would
  // show up.
  PcmData pcm{11025, 2, {0, 1, -1, 32767, -32768, 1234}};
  PcmData back = WavCodec::Decode(WavCodec::Encode(pcm));
  EXPECT_EQ(back.sampleRate, 11025);
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.samples, pcm.samples);
  // Six samples in two channels are 3 frames, hence 3 / 11025 seconds.
  EXPECT_FLOAT_EQ(back.seconds(), 3.f / 11025.f);
}

struct BadCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* message;
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class WavBad : public testing::TestWithParam<BadCase> {};

TEST_P(WavBad, SaysWhatIsWrong) {
  try {
    WavCodec::Decode(GetParam().bytes);
    // Reached only if Decode returns. An exception of another type is not caught here, and
    // GoogleTest reports it as a failure.
    FAIL() << "decoded";
  } catch (const AudioFormatError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

std::vector<uint8_t> WithoutDataChunk() {
  auto bytes = MakeWav(Layout({}));
  // With no samples the data chunk is just its 8-byte header at the very end, so cutting 8 bytes
  // removes the whole chunk and leaves the format chunk last.
  bytes.resize(bytes.size() - 8);
  return bytes;
}

std::vector<uint8_t> FloatSamples() {
  // The 32-bit depth is not accepted either, so the expected "only PCM" message depends on the
  // format code being checked before the bit depth.
  WavLayout w = Layout({0, 0, 0, 0}, 32);
  w.format = 3;
  return MakeWav(w);
}

std::vector<uint8_t> DataBeforeFormat() {
  WavLayout w = Layout({0, 0});
  // Swaps the two chunks, so the reader meets samples before it knows their width or channel
  // count.
  w.fmtFirst = false;
  return MakeWav(w);
}

// The sample data fits the odd layouts: 3 bytes are one 24-bit sample, and 6 bytes are one 16-bit
// frame of three channels. That leaves the unsupported field as the reason for refusal. NoData and
// EmptyData differ in that the second has a data chunk of size 0, and each has its own message.
INSTANTIATE_TEST_SUITE_P(
    Files, WavBad,
    testing::Values(BadCase{"NotRiff", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a RIFF WAVE"},
                    BadCase{"Float", FloatSamples(), "only PCM"},
                    BadCase{"TwentyFourBits", MakeWav(Layout({0, 0, 0}, 24)), "8 or 16 bits"},
                    BadCase{"ThreeChannels", MakeWav(Layout({0, 0, 0, 0, 0, 0}, 16, 3)), "1 or 2 channels"},
                    BadCase{"DataBeforeFormat", DataBeforeFormat(), "data chunk before fmt"},
                    BadCase{"NoData", WithoutDataChunk(), "no data chunk"},
                    BadCase{"EmptyData", MakeWav(Layout({})), "no samples"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace sb
