#pragma once
// Builds small WAV files byte by byte, so tests can make the exact layout they need.
#include <cstdint>
#include <string>
#include <vector>

namespace sb::test {

struct WavLayout {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t sampleRate = 22050;
  uint16_t bits = 16;
  std::vector<uint8_t> data;
  bool fmtFirst = true;
  std::vector<uint8_t> extraChunkBeforeData;  // an unknown chunk, tagged "LIST"
  int dataSizeOverstated = 0;                 // bytes the data chunk claims beyond what follows
};

// A plain 16-bit mono layout holding `data`; tests change the fields they are about.
inline WavLayout Layout(std::vector<uint8_t> data, uint16_t bits = 16, uint16_t channels = 1) {
  WavLayout w;
  w.data = std::move(data);
  w.bits = bits;
  w.channels = channels;
  return w;
}

inline void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void PutTag(std::vector<uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

inline std::vector<uint8_t> MakeWav(const WavLayout& w) {
  std::vector<uint8_t> fmt, data, body;
  PutTag(fmt, "fmt ");
  Put(fmt, 16, 4);
  Put(fmt, w.format, 2);
  Put(fmt, w.channels, 2);
  Put(fmt, w.sampleRate, 4);
  Put(fmt, w.sampleRate * w.channels * w.bits / 8, 4);
  Put(fmt, w.channels * w.bits / 8, 2);
  Put(fmt, w.bits, 2);
  PutTag(data, "data");
  Put(data, uint32_t(w.data.size() + w.dataSizeOverstated), 4);
  data.insert(data.end(), w.data.begin(), w.data.end());
  std::vector<uint8_t> extra;
  if (!w.extraChunkBeforeData.empty()) {
    PutTag(extra, "LIST");
    Put(extra, uint32_t(w.extraChunkBeforeData.size()), 4);
    extra.insert(extra.end(), w.extraChunkBeforeData.begin(), w.extraChunkBeforeData.end());
    if (extra.size() % 2) extra.push_back(0);  // the pad byte of an odd-sized chunk
  }
  auto& first = w.fmtFirst ? fmt : data;
  auto& second = w.fmtFirst ? data : fmt;
  body.insert(body.end(), first.begin(), first.end());
  body.insert(body.end(), extra.begin(), extra.end());
  body.insert(body.end(), second.begin(), second.end());
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  Put(out, uint32_t(4 + body.size()), 4);
  PutTag(out, "WAVE");
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace sb::test
