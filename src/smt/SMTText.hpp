#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "smt/SMT.hpp"

namespace ovrin::SMT {

// Where SMT-LIB text goes. A formula can render to hundreds of megabytes, so
// text is never assembled whole: the renderer makes many small writes into a
// buffer held here, and each full buffer is handed on in one piece through
// drain(). A concrete sink only says where chunks go (a string, a pipe,
// nowhere); whoever writes calls flush() when done.
class Sink {
 public:
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;
  virtual ~Sink();

  void write(std::string_view text) {
    if (text.size() <= kCapacity - used_) {
      std::memcpy(buffer_.get() + used_, text.data(), text.size());
      used_ += text.size();
    } else {
      writeLarge(text);
    }
  }

  void put(char c) {
    if (used_ == kCapacity) flush();
    buffer_[used_++] = c;
  }

  // Hands everything written so far on to drain().
  void flush();

 protected:
  Sink();
  // Takes the next chunk of text, in order.
  virtual void drain(std::string_view chunk) = 0;

 private:
  void writeLarge(std::string_view text);

  static constexpr std::size_t kCapacity = std::size_t{64} << 10;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// Collects the text in a string.
class StringSink final : public Sink {
 public:
  // Everything written, and the sink left empty.
  std::string take();

 private:
  void drain(std::string_view chunk) override;
  std::string text_;
};

// The SMT-LIB text of expressions, formulas and commands. Each value has one
// text; it is written front to back in one pass, a shared subformula each
// time it occurs.
void show(Sink& out, const Exp& e);
void show(Sink& out, const Formula& f);
// One line, without its line break.
void show(Sink& out, const Command& c);
std::string show(const Exp& e);
std::string show(const Formula& f);
std::string show(const Command& c);

// "(op a1 ... an)": the operator and each argument's text, one blank before
// each argument.
template <typename T>
void showApplication(Sink& out, std::string_view op, std::span<const T> args) {
  out.put('(');
  out.write(op);
  for (const T& arg : args) {
    out.put(' ');
    show(out, arg);
  }
  out.put(')');
}

template <typename T>
std::string showApplication(std::string_view op, const std::vector<T>& args) {
  StringSink out;
  showApplication<T>(out, op, args);
  return out.take();
}

// The whole solver input: each command's text and a line feed.
void showSMTInput(Sink& out, const std::vector<Command>& commands);
std::string showSMTInput(const std::vector<Command>& commands);

// Solver symbols for variable names: "_" and the escaped body, in which ASCII
// letters and digits stand for themselves, "_" is doubled, and every other
// character is "_x", its decimal code point and "_". The mapping is one to
// one and its symbols are plain ASCII, which every solver accepts. Names are
// UTF-8; a byte that does not belong to a well-formed sequence is written as
// a code of its own value.
void escape(Sink& out, std::string_view name);
std::string escape(std::string_view name);
std::string escape_(std::string_view name);  // the body, without the leading "_"

// The names back from solver symbols; malformed symbols end the run.
std::string unescape(std::string_view symbol);
std::string unescape_(std::string_view body);
// The name, or nothing when the symbol is malformed.
std::optional<std::string> tryUnescape(std::string_view symbol);
// Whether the symbol unescapes to the name. The symbol is unescaped only as
// far as the comparison reads it, character by character up to the first
// difference (and one character past the name's end): a malformed part ends
// the run as unescape would, but only once the comparison reaches it.
bool unescapesTo(std::string_view symbol, std::string_view name);

// The quoted form (Parse::quoted_form) of UTF-8 text; a byte that does not
// belong to a well-formed sequence stands for the character of its value.
std::string quotedForm(std::string_view text);

}  // namespace ovrin::SMT
