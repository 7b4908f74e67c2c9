#pragma once
// A world at 35 frames per second, a component that starts the tweens and the targets they drive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "tween/LerpFunctions.h"

namespace sb::test {

constexpr float kFrame = 1.f / 35.f;

class TweenStarter : public Component {
  SB_COMPONENT(TweenStarter)
};

// Stands in for a sprite renderer: any component with a public colour.
class FakeSprite : public Component {
  SB_COMPONENT(FakeSprite)
 public:
  Color color;
};

struct TweenTest : ::testing::Test {
  World world;
  TweenStarter& starter = world.CreateObject("starter").AddComponent<TweenStarter>();
  GameObject& parent = world.CreateObject("parent");
  GameObject& object = world.CreateObject("object", &parent);

  void SetUp() override {
    parent.transform().SetLocalPosition({10.f, 0.f, 0.f});
    world.Tick(kFrame);  // from here on the current frame time is 1/35 s
  }

  TaskHandle Start(std::unique_ptr<Task> task) { return starter.StartTask(std::move(task)); }

  // Ticks until the task is over; the number of frames after the starting one, or -1 past `limit`.
  int FramesUntilDone(TaskHandle h, int limit = 1000) {
    for (int frames = 0; frames <= limit; ++frames) {
      if (!world.IsRunning(h)) return frames;
      world.Tick(kFrame);
    }
    return -1;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }

  // Targets on `object`.
  Transform& t() { return object.transform(); }
  UiImage& Image(float alpha, float fill = 1.f) {
    auto& img = object.AddComponent<UiImage>();
    img.color = {0.2f, 0.4f, 0.6f, alpha};
    img.fillAmount = fill;
    return img;
  }
  RawImage& Raw(float alpha) {
    auto& raw = object.AddComponent<RawImage>();
    raw.color = {0.2f, 0.4f, 0.6f, alpha};
    return raw;
  }
  Text& Label(float alpha = 1.f) {
    auto& text = object.AddComponent<Text>();
    text.color = {0.2f, 0.4f, 0.6f, alpha};
    return text;
  }
  FakeSprite& Sprite(float alpha) {
    auto& sprite = object.AddComponent<FakeSprite>();
    sprite.color = {0.2f, 0.4f, 0.6f, alpha};
    return sprite;
  }
  AudioSource& Source(float volume) {
    auto& source = object.AddComponent<AudioSource>();
    source.volume = volume;
    return source;
  }
  float imageAlpha() { return object.GetComponent<UiImage>()->color.a; }
  float rawAlpha() { return object.GetComponent<RawImage>()->color.a; }
  float textAlpha() { return object.GetComponent<Text>()->color.a; }
  float spriteAlpha() { return object.GetComponent<FakeSprite>()->color.a; }
};

// The eased curve, written out here on its own: smoothstep(smoothstep(x)).
inline float Eased(float x) {
  auto smooth = [](float v) {
    float c = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    return 3.f * c * c - 2.f * c * c * c;
  };
  return smooth(smooth(x));
}

}  // namespace sb::test
