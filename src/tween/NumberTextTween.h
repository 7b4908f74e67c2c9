#pragma once
// smoothNumberChange: counts the number shown by the text on `t` from `from` to `to`, a tenth of the
// remaining distance plus one per frame, snapping the last unit. Equal ends write nothing.
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "tween/TweenTargets.h"

namespace sb {

template <TextTarget T>
class NumberTextTween : public Task {
 public:
  NumberTextTween(Ref<GameObject> t, int from, int to) : t_(t), from_(from), to_(to) {}

  TaskStep Step(World&) override {
    GameObject* o = t_.get();
    if (!o || from_ == to_) return TaskStep::Done();
    T* text = o->GetComponent<T>();
    if (!text) throw std::logic_error("smoothNumberChange: " + o->Path() + " carries no text");
    Advance();
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, from_).ptr;
    WriteText(*text, std::string_view(digits, std::size_t(end - digits)));
    return TaskStep::Next();
  }

 private:
  void Advance() {
    int64_t d = Distance();
    int64_t step = d / 10 + 1;
    from_ = int(to_ > from_ ? from_ + step : from_ - step);
    if (Distance() <= 1) from_ = to_;
  }
  int64_t Distance() const { return to_ > from_ ? int64_t(to_) - from_ : int64_t(from_) - to_; }

  Ref<GameObject> t_;
  int from_;
  int to_;
};

}  // namespace sb
