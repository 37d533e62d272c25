#include "smt/SMTText.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "parse/Parse.hpp"
#include "util/Decimal.hpp"
#include "util/Fatal.hpp"
#include "util/Stack.hpp"

namespace ovrin::SMT {

// ---- sinks ----

Sink::Sink() : buffer_(new char[kCapacity]) {}

Sink::~Sink() = default;

void Sink::flush() {
  if (used_ == 0) return;
  drain({buffer_.get(), used_});
  used_ = 0;
}

void Sink::writeLarge(std::string_view text) {
  flush();
  if (text.size() >= kCapacity) {
    drain(text);
  } else {
    std::memcpy(buffer_.get(), text.data(), text.size());
    used_ = text.size();
  }
}

std::string StringSink::take() {
  flush();
  return std::move(text_);
}

void StringSink::drain(std::string_view chunk) { text_.append(chunk); }

namespace {

// ---- characters ----

constexpr std::int32_t kMaxCodePoint = 0x10FFFF;

struct Decoded {
  std::int32_t code;
  std::size_t length;  // in bytes
};

// The character that starts at byte i. A byte that does not begin a
// well-formed sequence stands for itself, as a code of its own value: names
// reach here as valid UTF-8, but nothing that writes text may fail on one.
Decoded decodeAt(std::string_view s, std::size_t i) {
  auto byte = static_cast<unsigned char>(s[i]);
  if (byte < 0x80) return {byte, 1};
  utf8proc_int32_t code;
  utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data() + i),
                                        static_cast<utf8proc_ssize_t>(s.size() - i), &code);
  if (n <= 0) return {byte, 1};
  return {code, static_cast<std::size_t>(n)};
}

std::string codeEscape(std::int32_t code) {
  std::string out = "_x";
  appendDecimal(out, code);
  out += '_';
  return out;
}

// What each ASCII character becomes in an escaped body. Letters and digits are
// the characters of the Unicode categories L* and N*, which within ASCII are
// exactly a-z, A-Z and 0-9.
struct AsciiEscapes {
  std::array<bool, 256> plain{};  // false for every byte from 0x80 up
  std::array<std::string, 128> code;

  AsciiEscapes() {
    for (int c = 0; c < 128; ++c) {
      switch (utf8proc_category(c)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_ND:
        case UTF8PROC_CATEGORY_NL:
        case UTF8PROC_CATEGORY_NO:
          plain[c] = true;
          break;
        default:
          code[c] = c == '_' ? "__" : codeEscape(c);
      }
    }
  }
};

const AsciiEscapes& asciiEscapes() {
  static const AsciiEscapes table;
  return table;
}

void escapeBody(Sink& out, std::string_view name) {
  const AsciiEscapes& table = asciiEscapes();
  std::size_t i = 0;
  while (i < name.size()) {
    // Runs of letters and digits, the bulk of every name, are copied whole.
    std::size_t run = i;
    while (run < name.size() && table.plain[static_cast<unsigned char>(name[run])]) ++run;
    if (run > i) out.write(name.substr(i, run - i));
    if (run == name.size()) return;
    auto byte = static_cast<unsigned char>(name[run]);
    if (byte < 0x80) {
      out.write(table.code[byte]);
      i = run + 1;
    } else {
      // Outside ASCII every character is a code, letters and digits included:
      // SMT-LIB symbols are ASCII, and solvers reject anything else.
      Decoded d = decodeAt(name, run);
      out.write(codeEscape(d.code));
      i = run + d.length;
    }
  }
}

// ---- rendering ----

template <typename T>
void showOne(Sink& out, std::string_view op, const T& arg) {
  showApplication<T>(out, op, std::span<const T>(&arg, 1));
}

// A list that renders as the neutral element when empty, as its one element
// alone, and as an application from two elements on.
template <typename T>
void showFolded(Sink& out, std::string_view op, std::string_view empty, const std::vector<T>& args) {
  if (args.empty()) {
    out.write(empty);
  } else if (args.size() == 1) {
    show(out, args.front());
  } else {
    showApplication<T>(out, op, args);
  }
}

template <typename T>
void showPair(Sink& out, std::string_view op, const T& left, const T& right) {
  out.put('(');
  out.write(op);
  out.put(' ');
  show(out, left);
  out.put(' ');
  show(out, right);
  out.put(')');
}

template <typename T>
std::string toText(const T& value) {
  StringSink out;
  show(out, value);
  return out.take();
}

}  // namespace

void show(Sink& out, const Exp& e) {
  checkStack();
  switch (e.kind()) {
    case ExpKind::Var:
      out.write(e.symbol());
      return;
    case ExpKind::Val:
      out.write(Decimal(e.value()).text());
      return;
    case ExpKind::Plus:
      showFolded(out, "+", "0", e.operands());
      return;
    case ExpKind::Times:
      showFolded(out, "*", "1", e.operands());
      return;
    case ExpKind::Ite:
      out.write("(ite ");
      show(out, e.condition());
      out.put(' ');
      show(out, e.thenExp());
      out.put(' ');
      show(out, e.elseExp());
      out.put(')');
      return;
  }
}

void show(Sink& out, const Formula& f) {
  checkStack();
  switch (f.kind()) {
    case FormulaKind::And:
      showFolded(out, "and", "true", f.operands());
      return;
    case FormulaKind::Or:
      showFolded(out, "or", "false", f.operands());
      return;
    case FormulaKind::Not:
      showOne(out, "not", f.operand());
      return;
    case FormulaKind::Distinct:
      // Unlike the other lists, one element keeps its operator.
      if (f.exps().empty())
        out.write("true");
      else
        showApplication<Exp>(out, "distinct", f.exps());
      return;
    case FormulaKind::Geq:
      showPair(out, ">=", f.leftExp(), f.rightExp());
      return;
    case FormulaKind::Gt:
      showPair(out, ">", f.leftExp(), f.rightExp());
      return;
    case FormulaKind::Eq:
      showPair(out, "=", f.leftExp(), f.rightExp());
      return;
    case FormulaKind::Iff:
      showPair(out, "=", f.left(), f.right());
      return;
    case FormulaKind::FVar:
      out.write(f.symbol());
      return;
  }
}

void show(Sink& out, const Command& c) {
  switch (c.kind) {
    case CommandKind::DeclareInt:
    case CommandKind::DeclareBool:
      out.write("(declare-fun ");
      escape(out, c.name);
      out.write(c.kind == CommandKind::DeclareInt ? " () Int)" : " () Bool)");
      return;
    case CommandKind::Assert:
      showOne(out, "assert", *c.formula);
      return;
    case CommandKind::AssertSoft:
      showOne(out, "assert-soft", *c.formula);
      return;
    case CommandKind::CheckSat:
      out.write("(check-sat)");
      return;
    case CommandKind::GetValue:
      out.write("(get-value (");
      for (std::size_t i = 0; i < c.names.size(); ++i) {
        if (i > 0) out.put(' ');
        escape(out, c.names[i]);
      }
      out.write("))");
      return;
  }
}

std::string show(const Exp& e) { return toText(e); }
std::string show(const Formula& f) { return toText(f); }
std::string show(const Command& c) { return toText(c); }

void showSMTInput(Sink& out, const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    show(out, c);
    out.put('\n');
  }
}

std::string showSMTInput(const std::vector<Command>& commands) {
  StringSink out;
  showSMTInput(out, commands);
  return out.take();
}

// ---- escaping ----

void escape(Sink& out, std::string_view name) {
  out.put('_');
  escapeBody(out, name);
}

std::string escape(std::string_view name) {
  StringSink out;
  escape(out, name);
  return out.take();
}

std::string escape_(std::string_view name) {
  StringSink out;
  escapeBody(out, name);
  return out.take();
}

namespace {

// The message for the code text of an "_x<digits>_" escape that names no
// character, or nothing when it names one. Only decimal digits are read, as
// that is all escape writes.
std::optional<std::string> readCode(std::string_view digits, std::int32_t& code) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return "unescape: not a number: " + std::string(digits);
  std::string_view value = digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
  if (value.size() <= 7) std::from_chars(value.data(), value.data() + value.size(), code);
  if (value.size() > 7 || code > kMaxCodePoint) return "unescape: bad character code: " + std::string(value);
  return std::nullopt;
}

// One step of unescaping a body: the character whose escaped form starts at
// body[i] is appended to `name` and i moves past that form. A malformed form
// gives its message instead.
std::optional<std::string> unescapeNext(std::string_view body, std::size_t& i, std::string& name) {
  if (body[i] != '_') {
    name += body[i++];
    return std::nullopt;
  }
  if (i + 1 == body.size()) return "unexpacted end of string";
  char kind = body[i + 1];
  if (kind == '_') {
    name += '_';
    i += 2;
    return std::nullopt;
  }
  if (kind != 'x') return "unknown escape code: " + std::string(body.substr(i + 1, decodeAt(body, i + 1).length));
  std::size_t close = body.find('_', i + 2);
  if (close == std::string_view::npos) return "unknown escape code: x";
  std::int32_t code = 0;
  if (auto error = readCode(body.substr(i + 2, close - i - 2), code)) return error;
  utf8proc_uint8_t bytes[4];
  utf8proc_ssize_t n = utf8proc_encode_char(code, bytes);
  name.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
  i = close + 1;
  return std::nullopt;
}

bool hasLeadingUnderscore(std::string_view symbol) { return !symbol.empty() && symbol.front() == '_'; }

[[noreturn]] void notASymbol(std::string_view symbol) { fatal("unexpected string: " + quotedForm(symbol)); }

}  // namespace

std::string unescape(std::string_view symbol) {
  if (!hasLeadingUnderscore(symbol)) notASymbol(symbol);
  return unescape_(symbol.substr(1));
}

std::string unescape_(std::string_view body) {
  std::string name;
  name.reserve(body.size());
  for (std::size_t i = 0; i < body.size();)
    if (auto error = unescapeNext(body, i, name)) fatal(*error);
  return name;
}

std::optional<std::string> tryUnescape(std::string_view symbol) {
  if (!hasLeadingUnderscore(symbol)) return std::nullopt;
  std::string name;
  name.reserve(symbol.size());
  for (std::size_t i = 1; i < symbol.size();)
    if (unescapeNext(symbol, i, name)) return std::nullopt;
  return name;
}

bool unescapesTo(std::string_view symbol, std::string_view name) {
  if (!hasLeadingUnderscore(symbol)) notASymbol(symbol);
  std::string_view body = symbol.substr(1);
  std::string next;
  std::size_t matched = 0;
  for (std::size_t i = 0; i < body.size();) {
    next.clear();
    if (auto error = unescapeNext(body, i, next)) fatal(*error);
    if (name.substr(matched, next.size()) != next) return false;
    matched += next.size();
  }
  return matched == name.size();
}

std::string quotedForm(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    Decoded d = decodeAt(text, i);
    characters += static_cast<char32_t>(d.code);
    i += d.length;
  }
  return Parse::quoted_form(characters);
}

}  // namespace ovrin::SMT
