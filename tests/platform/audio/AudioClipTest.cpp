#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/TempDir.h"
#include "platform/audio/WavCodec.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// These sounds come from the build, so they must have been generated before this test runs.
const fs::path kGenerated = fs::path(SB_BUILD_DIR) / "assets" / "generated";

// Turns an exception into its text so that tests can search it. When nothing is thrown the fixed
// phrase comes back, so a search for a path or reason fails and prints that phrase.
std::string Message(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// Encoded audio contains zero bytes, so the string is built from an iterator range, which keeps
// them, and not from a C string.
std::string WavText(const PcmData& pcm) {
  auto bytes = WavCodec::Encode(pcm);
  return std::string(bytes.begin(), bytes.end());
}

TEST(AudioClip, GeneratedSoundsAreShortMonoClipsOfTheirFileLength) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(kGenerated / "sounds")) {
    SCOPED_TRACE(entry.path().string());
    AudioClipPtr clip = AudioClip::Load(entry.path());
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    // The generator writes a 44-byte header and 16-bit samples.
    EXPECT_EQ(clip->frames(), (fs::file_size(entry.path()) - 44) / 2);
    EXPECT_NEAR(clip->length(), float(clip->frames()) / 44100.f, 1e-6f);
    EXPECT_GT(clip->length(), 0.02f);
    // One-shots are short; the music loop plays for as long as it is on.
    if (entry.path().stem() != "music_loop") {
      EXPECT_LT(clip->length(), 3.f);
    }
    ++count;
  }
  EXPECT_GT(count, 0u) << "nothing generated in " << kGenerated;
}

TEST(AudioClip, NamesTheFileThatIsMissingOrBroken) {
  test::TempDir dir;
  fs::path text = dir.Write("notes.wav", "hello, not a sound");
  // The "OggS" start gets this file as far as the Ogg decoder, which then refuses it. The plain
  // text above matches neither format and fails earlier, with a different reason.
  fs::path ogg = dir.Write("broken.ogg", "OggS and then nothing a decoder wants");
  fs::path missing = dir.path() / "gone.wav";
  struct Case {
    fs::path file;
    const char* reason;
  };
  for (const Case& c : {Case{missing, "no such file"}, Case{text, "neither a WAV nor an Ogg Vorbis"},
                        Case{ogg, "not a decodable Ogg Vorbis"}}) {
    std::string m = Message([&] { AudioClip::Load(c.file); });
    EXPECT_NE(m.find(c.file.string()), std::string::npos) << m;
    EXPECT_NE(m.find(c.reason), std::string::npos) << m;
  }
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// tone.ogg: 11025 frames of a 440 Hz tone, mono, 22050 Hz.
TEST(AudioClip, DecodesAnOggVorbisClip) {
  AudioClipPtr clip = AudioClip::Load(fs::path(SB_TEST_DATA_DIR) / "tone.ogg");
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frames(), 11025u);
}

// Cut inside the headers there is nothing to play; cut in the audio, what came before plays.
TEST(AudioClip, AnOggClipCutShortIsRefusedOrKeepsWhatCameBefore) {
  const std::vector<uint8_t> whole = ReadBytes(fs::path(SB_TEST_DATA_DIR) / "tone.ogg");
  // A file above 3000 bytes puts the half-way cut beyond 1500, well clear of the 400-byte one.
  ASSERT_GT(whole.size(), 3000u);
  // The cuts at 5 and 60 bytes must be refused. From 400 bytes on either result is accepted: an
  // error naming the clip, or a clip with fewer than 11025 frames.
  for (std::size_t length : {std::size_t(5), std::size_t(60), std::size_t(400), whole.size() / 2, whole.size() - 7}) {
    SCOPED_TRACE(length);
    std::span<const uint8_t> cut(whole.data(), length);
    // The two expectations inside run only if Decode returns. When it throws, the message is
    // checked below instead.
    std::string m = Message([&] {
      AudioClipPtr clip = AudioClip::Decode(cut, "cut.ogg");
      EXPECT_LT(clip->frames(), 11025u);
      EXPECT_EQ(clip->channels(), 1);
    });
    if (m != "(nothing thrown)") {
      EXPECT_NE(m.find("cut.ogg"), std::string::npos) << m;
    }
    // A short cut that decoded after all would leave "(nothing thrown)" in m and fail this search
    // too.
    if (length < 400) {
      EXPECT_NE(m.find("not a decodable Ogg Vorbis"), std::string::npos) << m;
    }
  }
}

TEST(AudioClipLibrary, SharesAClipAndTakesTheFirstRootThatHasIt) {
  test::TempDir authored, generated;
  generated.Write("sounds/hit.wav", WavText({8000, 1, {1, 2, 3}}));
  authored.Write("sounds/hit.wav", WavText({8000, 1, {1, 2}}));
  generated.Write("sounds/only_generated.wav", WavText({8000, 1, {5}}));
  AudioClipLibrary library({authored.path(), generated.path()});
  AudioClipPtr hit = library.Get("sounds/hit.wav");
  // Comparing the pointers shows that a second request shares the loaded clip and does not load it
  // again.
  EXPECT_EQ(hit, library.Get("sounds/hit.wav"));
  EXPECT_EQ(hit->frames(), 2u);
  // The clip is named by the relative path it was asked for, not by its place on disk.
  EXPECT_EQ(hit->name(), "sounds/hit.wav");
  EXPECT_EQ(library.Get("sounds/only_generated.wav")->frames(), 1u);
}

TEST(AudioClipLibrary, AMissingClipNamesItsPathAndWhereItWasLooked) {
  test::TempDir root;
  AudioClipLibrary library({root.path()});
  std::string m = Message([&] { library.Get("sounds/missing.wav"); });
  EXPECT_NE(m.find("sounds/missing.wav"), std::string::npos) << m;
  EXPECT_NE(m.find(root.path().string()), std::string::npos) << m;
}

// A game component with clip fields, as the run controller has.
class ClipHolder : public Component {
  SB_COMPONENT(ClipHolder)
 public:
  AudioClipPtr clip;
  std::vector<AudioClipPtr> variants;
  static void Reflect(ClassBuilder<ClipHolder>& c) {
    // These strings are the JSON keys the scene loader looks for, so they must match the ones in
    // the tests' scene text.
    c.Field("clip", &ClipHolder::clip).Field("variants", &ClipHolder::variants);
  }
};

class AudioClipField : public testing::Test {
 protected:
  void SetUp() override {
    // The class must be registered before any scene is loaded, because the scene text refers to it
    // by the name "ClipHolder".
    ClassRegistry::Add<ClipHolder>();
    root_.Write("sounds/a.wav", WavText({8000, 1, {1, 2}}));
    root_.Write("sounds/b.wav", WavText({8000, 1, {3}}));
  }
  // Takes raw JSON members without outer braces and splices them in after the "type" entry. The
  // temporary folder is passed as the root for clip paths, and "test.json" is the name that errors
  // will quote.
  void Load(const std::string& fields) {
    std::string text = R"({"objects": [{"name": "Holder", "components": [{"type": "ClipHolder", )" + fields + "}]}]}";
    Scene::LoadText(world_, text, "test.json", root_.path().string());
  }
  test::TempDir root_;
  World world_;
};

TEST_F(AudioClipField, ReadsClipsByPathAndSharesThem) {
  Load(R"("clip": "sounds/a.wav", "variants": ["sounds/a.wav", null, "sounds/b.wav"])");
  auto* holder = world_.Find("Holder")->GetComponent<ClipHolder>();
  ASSERT_TRUE(holder->clip);
  EXPECT_EQ(holder->clip->name(), "sounds/a.wav");
  // The null in the middle keeps its place as an empty pointer, so the list has 3 entries and
  // b.wav stays at index 2.
  ASSERT_EQ(holder->variants.size(), 3u);
  // The same path in two different fields gives one shared clip.
  EXPECT_EQ(holder->variants[0], holder->clip);
  EXPECT_FALSE(holder->variants[1]);
  EXPECT_EQ(holder->variants[2]->frames(), 1u);
}

TEST_F(AudioClipField, AMissingFileRefusesTheSceneNamingFileFieldAndPath) {
  std::string m = Message([&] { Load(R"("variants": ["sounds/a.wav", "sounds/missing.wav"])"); });
  // "/variants/1" is the position of the bad entry, counted from zero: sounds/a.wav at 0 loads,
  // and the missing file is at 1.
  for (const char* part : {"test.json", "/variants/1", "sounds/missing.wav"})
    EXPECT_NE(m.find(part), std::string::npos) << m;
}

}  // namespace
}  // namespace sb
