#include "platform/ui/InputScript.h"

#include <fmt/format.h>

#include <cctype>
#include <vector>

#include "platform/core/FileText.h"
#include "platform/core/NumberText.h"

namespace sb {

namespace {

// Keeps a reference to the file name and a view of the row, so it must not outlive either.
class LineParser {
 public:
  LineParser(const std::string& file, int line, std::string_view text) : file_(file), line_(line), text_(text) {}

  // False for a blank or comment-only line.
  bool Parse(ScriptedEvent& e, double previousTime) {
    std::vector<std::string_view> words = Words();
    if (words.empty()) return false;
    // Words are split at white space, so a path containing a space counts as extra words and fails
    // here.
    if (words.size() != 3) Fail("<time seconds> <down|up|click> <target>", text_);
    e.line = line_;
    e.time = Time(words[0], previousTime);
    e.action = Action(words[1]);
    Target(words[2], e);
    return true;
  }

 private:
  // Being noreturn lets Action end in a call to this without returning a value.
  [[noreturn]] void Fail(std::string_view expected, std::string_view got) const {
    throw InputScriptError(file_ + ":" + std::to_string(line_) + ": expected " + std::string(expected) + ", got \"" +
                           std::string(got) + "\"");
  }

  std::vector<std::string_view> Words() const {
    // With no '#', find gives npos and substr keeps the whole row. A '#' inside a word cuts it as
    // well: "A#1" leaves "A".
    std::string_view s = text_.substr(0, text_.find('#'));
    std::vector<std::string_view> words;
    std::size_t i = 0;
    // The casts matter because isspace is undefined for negative char values, which bytes outside
    // ASCII can be.
    while (i < s.size()) {
      while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      std::size_t start = i;
      while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
  }

  static bool Number(std::string_view s, double& v) { return ParseFinite(s, v); }

  double Time(std::string_view s, double previous) const {
    double t = 0;
    if (!Number(s, t) || t < 0) Fail("a time in seconds (a number, 0 or more)", s);
    // Equal times pass, so several events can share a moment: after 1.0, another 1.0 is accepted
    // and 0.9 is not.
    if (t < previous) Fail(fmt::format("a time not before the previous event's ({})", previous), s);
    return t;
  }

  ScriptedEvent::Action Action(std::string_view s) const {
    if (s == "down") return ScriptedEvent::Action::Down;
    if (s == "up") return ScriptedEvent::Action::Up;
    if (s == "click") return ScriptedEvent::Action::Click;
    Fail("down, up or click", s);
  }

  // "x,y" when it reads as two numbers; anything else containing a comma is a broken point.
  void Target(std::string_view s, ScriptedEvent& e) const {
    // A comma marks a point, so an object path containing one cannot be a target.
    std::size_t comma = s.find(',');
    if (comma == std::string_view::npos) {
      e.path = std::string(s);
      return;
    }
    double x = 0, y = 0;
    if (!Number(s.substr(0, comma), x) || !Number(s.substr(comma + 1), y))
      Fail("a pixel x,y of two numbers or an object path", s);
    e.pixel = Vec2(float(x), float(y));
  }

  const std::string& file_;
  int line_;
  std::string_view text_;
};

}  // namespace

InputScript ParseInputScript(std::string_view text, const std::string& file) {
  InputScript script{file, {}};
  int line = 0;
  double previous = 0;
  std::size_t at = 0;
  // Includes at == size, so text ending in a newline yields one last empty row, which is skipped.
  // For "a\nb" at goes 0, 2, 4 and stops.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(at, end - at);
    // Words would skip the carriage return anyway; removing it keeps it out of error messages.
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    // Counts blank and comment rows too, so reported numbers match the file.
    ++line;
    ScriptedEvent e;
    if (LineParser(file, line, row).Parse(e, previous)) {
      previous = e.time;
      script.events.push_back(std::move(e));
    }
    at = end + 1;
  }
  return script;
}

InputScript LoadInputScript(const std::string& path) {
  // A soak's script of 30,000 presses is about 2 MB.
  constexpr std::size_t kMaxScriptBytes = std::size_t(64) << 20;
  std::string why;
  std::optional<std::string> text = ReadFileText(path, kMaxScriptBytes, why);
  if (!text) throw InputScriptError(path + ": " + why);
  return ParseInputScript(*text, path);
}

}  // namespace sb
