#pragma once
// What a tween needs of the things it drives. Scene objects are driven through their Transform.
// Components of other modules (UI images and texts, audio sources, sprite renderers) are driven
// through the property a tween changes, which a class may offer either as a getter/setter pair
// (color() / SetColor(c)) or as a plain public field (color); the Read/Write helpers accept both.
#include <concepts>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace sb {

// Colour.
template <class T>
concept ColorAccessors = requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};
template <class T>
concept ColorField = requires(T& t) {
  { t.color } -> std::convertible_to<Color>;
};
template <class T>
concept ColorTarget = ColorAccessors<T> || ColorField<T>;

template <ColorTarget T>
Color ReadColor(T& t) {
  if constexpr (ColorAccessors<T>)
    return t.color();
  else
    return t.color;
}
template <ColorTarget T>
void WriteColor(T& t, Color c) {
  if constexpr (ColorAccessors<T>)
    t.SetColor(c);
  else
    t.color = c;
}

// Fill amount.
template <class T>
concept FillAmountAccessors = requires(T& t, float v) {
  { t.fillAmount() } -> std::convertible_to<float>;
  t.SetFillAmount(v);
};
template <class T>
concept FillAmountField = requires(T& t) {
  { t.fillAmount } -> std::convertible_to<float>;
};
template <class T>
concept FillAmountTarget = FillAmountAccessors<T> || FillAmountField<T>;

template <FillAmountTarget T>
float ReadFillAmount(T& t) {
  if constexpr (FillAmountAccessors<T>)
    return t.fillAmount();
  else
    return t.fillAmount;
}
template <FillAmountTarget T>
void WriteFillAmount(T& t, float v) {
  if constexpr (FillAmountAccessors<T>)
    t.SetFillAmount(v);
  else
    t.fillAmount = v;
}

// Volume.
template <class T>
concept VolumeAccessors = requires(T& t, float v) {
  { t.volume() } -> std::convertible_to<float>;
  t.SetVolume(v);
};
template <class T>
concept VolumeField = requires(T& t) {
  { t.volume } -> std::convertible_to<float>;
};
template <class T>
concept VolumeTarget = VolumeAccessors<T> || VolumeField<T>;

template <VolumeTarget T>
float ReadVolume(T& t) {
  if constexpr (VolumeAccessors<T>)
    return t.volume();
  else
    return t.volume;
}
template <VolumeTarget T>
void WriteVolume(T& t, float v) {
  if constexpr (VolumeAccessors<T>)
    t.SetVolume(v);
  else
    t.volume = v;
}

// Text: SetText(string_view), SetText(std::string) or a std::string field `text`.
template <class T>
concept TextViewSetter = requires(T& t, std::string_view s) {
  t.SetText(s);
};
template <class T>
concept TextStringSetter = requires(T& t, std::string s) {
  t.SetText(s);
};
template <class T>
concept TextField = requires(T& t, std::string_view s) {
  t.text.assign(s);
};
template <class T>
concept TextTarget = TextViewSetter<T> || TextStringSetter<T> || TextField<T>;

template <TextTarget T>
void WriteText(T& t, std::string_view s) {
  if constexpr (TextViewSetter<T>)
    t.SetText(s);
  else if constexpr (TextStringSetter<T>)
    t.SetText(std::string(s));
  else
    t.text.assign(s);  // keeps the string's buffer when it is large enough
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
