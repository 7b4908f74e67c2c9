#pragma once
// What a tween needs of the things it drives. Scene objects are driven through their Transform;
// components of other modules (UI images and texts, audio sources, a sprite renderer) through the
// public field a tween changes (color, fillAmount, volume, text).
#include <concepts>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace sb {

// The components tweens drive show the driven value as a public field.
template <class T>
concept ColorTarget = requires(T& t) {
  { t.color } -> std::convertible_to<Color>;
};
template <class T>
concept FillAmountTarget = requires(T& t) {
  { t.fillAmount } -> std::convertible_to<float>;
};
template <class T>
concept VolumeTarget = requires(T& t) {
  { t.volume } -> std::convertible_to<float>;
};
template <class T>
concept TextTarget = requires(T& t, std::string_view s) {
  t.text.assign(s);
};

template <ColorTarget T>
Color ReadColor(T& t) {
  return t.color;
}
template <ColorTarget T>
void WriteColor(T& t, Color c) {
  t.color = c;
}
template <FillAmountTarget T>
float ReadFillAmount(T& t) {
  return t.fillAmount;
}
template <FillAmountTarget T>
void WriteFillAmount(T& t, float v) {
  t.fillAmount = v;
}
template <VolumeTarget T>
float ReadVolume(T& t) {
  return t.volume;
}
template <VolumeTarget T>
void WriteVolume(T& t, float v) {
  t.volume = v;
}
// assign keeps the string's buffer when it is large enough.
template <TextTarget T>
void WriteText(T& t, std::string_view s) {
  t.text.assign(s);
}

// Position tweens come in a local and a world flavour that differ only in these two calls.
enum class TweenSpace { Local, World };

inline Vec3 ReadPosition(const Transform& t, TweenSpace space) {
  return space == TweenSpace::Local ? t.localPosition() : t.position();
}

inline void WritePosition(Transform& t, TweenSpace space, Vec3 p) {
  if (space == TweenSpace::Local)
    t.SetLocalPosition(p);
  else
    t.SetPosition(p);
}

}  // namespace sb
