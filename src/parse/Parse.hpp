#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace ovrin::Parse {

// The reading machinery shared by the two readers of text in the program (the
// problem-file reader and the reader of the solver's answer). Both must give
// byte-for-byte the same kind of error report, so the rules of how errors
// arise, flow and merge live here once.
//
// How to write a reader with it
// -----------------------------
// A reader is any callable `Reply<T>(Input&)`. It reads from the Input's
// current position and ends in one of four ways: success or failure, each
// after consuming input or without. A failure that consumed nothing leaves the
// Input where it was; that is what lets a choice try its next alternative.
//
//   Parse::Input in = Parse::Input::fromString("(stdin)", text);   // or
//   Parse::Input in = Parse::Input::fromFileDescriptor("(stdin)", "z3 output", fd);
//   auto result = Parse::run(in, myReader);   // std::variant<T, ParseError>
//   if (auto* e = std::get_if<Parse::ParseError>(&result)) fatal(render_parse_error(*e));
//
// Building blocks (each returns a reader):
//   Literal("sat")        the fixed text; reports its quoted form. A text that
//                         matches in part fails after consuming, reported
//                         where it began.
//   satisfy(pred)         one character with pred(c); no label.
//   many1Satisfy(pred, L) one or more such characters, giving their UTF-8
//   skipManySatisfy(pred, L)  text (or zero or more, giving nothing); each
//                         character attempt is labelled L ("" for none). They
//                         give what many1(label(L, satisfy(pred))) gives, fast.
//   label(L, r)           where r fails (or succeeds with error information)
//                         without consuming, its expected texts become L.
//   choice(r1, r2, ...)   tries the next alternative only while the earlier
//                         ones failed without consuming; their errors merge.
//   attempt(r)            restart from the start: a failure of r after
//                         consuming returns the Input to where r began and
//                         counts as one without consuming, keeping r's error.
//   many(r), many1(r), skipMany(r)   repetition; r must consume when it
//                         succeeds.
//   map(r, f)             r with its value passed through f.
// Sequences are written as plain code with a Sequence, which applies the
// error rules of a sequence to every step:
//
//   Reply<Pair> parsePair(Input& in) {
//     Sequence seq(in);
//     std::optional<std::string> name;
//     std::optional<std::int64_t> value;
//     if (!seq(kOpen) || !(name = seq(parseVar)) || !(value = seq(parseValue)) || !seq(kClose))
//       return seq.failure<Pair>();
//     return seq.success(Pair{*name, *value});
//   }
//
// Labels are interned when a reader is built, so build the readers of a hot
// path once (e.g. as constants), not on every call. Source names are kept as
// string_views: pass string literals.
// The Input keeps every byte it has pulled, so a restart point stays valid for
// the whole run; bytes are pulled from the source only when a reader looks at
// them, which lets the answer reader stop early on a pipe.

// The character value that stands for the end of the input.
inline constexpr char32_t kEndOfInput = 0xFFFFFFFF;

struct SourcePosition {
  std::string_view name;  // permanent text, e.g. "(readARI)"
  std::int64_t line = 1;
  std::int64_t column = 1;
};

// Positions are ordered by line, then column; the name takes no part.
inline bool before(const SourcePosition& a, const SourcePosition& b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

// The position after the character c: tabs go to the next of the columns 1,
// 9, 17, ...; a line feed starts a new line; every other character, carriage
// return and multi-byte ones included, moves one column.
inline SourcePosition next_position(SourcePosition p, char32_t c) {
  if (c == U'\t') {
    p.column += 8 - (p.column - 1) % 8;
  } else if (c == U'\n') {
    ++p.line;
    p.column = 1;
  } else {
    ++p.column;
  }
  return p;
}

// White space as both readers see it: tab, line feed, vertical tab, form
// feed, carriage return and the space separators (Unicode category Zs).
inline bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// The ASCII digits, the only digits of both grammars.
inline bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// An expected text, kept as its index in the run's table of labels so that
// messages stay small: error information is built and moved on every step.
using Label = std::uint32_t;
// The label with this text; equal texts give the same label.
Label intern(std::string_view text);
std::string_view labelText(Label label);

// The messages of an error. A report shows only the first unexpected item and
// each expected text once, in the order of first mention, so that is all that
// is kept: merging and labelling give the same reports as on the full list,
// and error information, built and moved on every step, stays small.
class Messages {
 public:
  Messages() = default;
  Messages(const Messages& other) { *this = other; }
  Messages(Messages&&) noexcept = default;
  Messages& operator=(const Messages& other);
  Messages& operator=(Messages&&) noexcept = default;

  bool empty() const { return unexpected_ == kNone && count_ == 0; }
  bool hasUnexpected() const { return unexpected_ != kNone; }
  // The first unexpected item: a character or kEndOfInput.
  char32_t unexpected() const { return unexpected_; }
  std::span<const Label> expected() const { return {more_ ? more_->data() : inline_, count_}; }

  Messages& addUnexpected(char32_t c) {
    if (unexpected_ == kNone) unexpected_ = c;
    return *this;
  }
  Messages& addExpected(Label label) {
    for (Label l : expected())
      if (l == label) return *this;
    if (!more_ && count_ < kInline) {
      inline_[count_++] = label;
      return *this;
    }
    return spill(label);
  }
  // The messages of `other` after these.
  void append(const Messages& other);
  // Drops the expected texts and adds the single one given.
  void setExpected(Label label);
  friend bool operator==(const Messages& a, const Messages& b);

 private:
  static constexpr char32_t kNone = 0xFFFFFFFE;
  static constexpr std::size_t kInline = 6;
  Messages& spill(Label label);
  char32_t unexpected_ = kNone;
  std::uint32_t count_ = 0;
  Label inline_[kInline] = {};
  // All expected texts once there are more than kInline; rare, so kept out of
  // the way of the copies of the common case.
  std::unique_ptr<std::vector<Label>> more_;
};

struct ParseError {
  SourcePosition position;
  Messages messages;
};

// The error of a reader that met c (or the end of the input) at p.
inline ParseError unexpectedAt(const SourcePosition& p, char32_t c) {
  ParseError e{p, {}};
  e.messages.addUnexpected(c);
  return e;
}

// Keeps the error that stands further into the text; at one position the
// messages of both, e1's first. An error without messages never wins over one
// with messages.
ParseError merge_errors(const ParseError& e1, const ParseError& e2);
// e1 becomes merge_errors(e1, e2), without copying e1.
void mergeInto(ParseError& e1, ParseError&& e2);

// A double quote, the characters with escapes for quotes, backslashes,
// control characters and everything from U+007F up (its decimal code), and a
// double quote; "\&" separates an escape from a character that would extend
// it. Error reports and messages show untrusted text this way.
std::string quoted_form(char32_t c);
std::string quoted_form(std::u32string_view text);

// The report: the position line, then "unexpected ..." (the first unexpected
// item) and "expecting ..." (each expected text once), without a final line
// feed.
std::string render_parse_error(const ParseError& error);

// The characters that readers read: UTF-8 decoded on demand from a source of
// bytes that is pulled only as far as a reader looks. Everything pulled stays
// buffered, so any earlier place can be returned to.
class Input {
 public:
  // Fills the buffer with up to `capacity` (at least 64 KiB) more bytes and
  // gives their number; 0 means the end.
  using Pull = std::function<std::size_t(char* buffer, std::size_t capacity)>;

  // `name` starts the positions (line 1, column 1) and must be permanent;
  // `origin` names the source in the fatal error for bytes that are not UTF-8.
  Input(std::string_view name, std::string origin, Pull pull);
  static Input fromString(std::string_view name, std::string text);
  // Reads the descriptor (not closed here); a read error ends the run.
  static Input fromFileDescriptor(std::string_view name, std::string origin, int fd);

  // The character at the current place, or kEndOfInput. Bytes that do not
  // form UTF-8 there end the run with a fatal error naming the origin.
  char32_t peek() {
    if (offset_ < buffer_.size()) {
      auto b = static_cast<unsigned char>(buffer_[offset_]);
      if (b < 0x80) return b;
    }
    return peekSlow();
  }
  // Moves past the character that peek() has just returned (not the end).
  void advance() {
    auto b = static_cast<unsigned char>(buffer_[offset_]);
    if (b < 0x80) {
      position_ = next_position(position_, b);
      ++offset_;
    } else {
      ++position_.column;
      offset_ += sequenceLength(b);
    }
  }
  const SourcePosition& position() const { return position_; }

  struct Mark {
    std::size_t offset;
    SourcePosition position;
  };
  Mark mark() const { return {offset_, position_}; }
  void reset(const Mark& m) {
    offset_ = m.offset;
    position_ = m.position;
  }
  // The raw bytes from a mark to the current place.
  std::string_view textSince(const Mark& m) const {
    return std::string_view(buffer_).substr(m.offset, offset_ - m.offset);
  }
  // Pulls the source to its end and gives all its bytes, wherever reading
  // stopped (for echoing a whole answer).
  std::string_view all();

 private:
  // The least room offered to a pull.
  static constexpr std::size_t kChunk = std::size_t{1} << 16;
  char32_t peekSlow();
  bool fill(std::size_t wanted);  // pulls until the buffer holds `wanted` bytes
  static std::size_t sequenceLength(unsigned char lead);

  std::string origin_;
  Pull pull_;
  bool ended_ = false;
  std::string buffer_;
  std::size_t offset_ = 0;
  SourcePosition position_;
};

// The value of readers that give nothing.
struct Unit {};

// The outcome of a reader. On success `value` holds the result and `error`
// the error information left for merging; on failure `error` is the error.
template <typename T>
struct Reply {
  using value_type = T;
  bool ok = false;
  bool consumed = false;
  std::optional<T> value;
  ParseError error;
};

template <typename R>
using ReplyOf = std::invoke_result_t<R&, Input&>;
template <typename R>
using ValueOf = typename ReplyOf<R>::value_type;

template <typename T>
Reply<T> failed(bool consumed, ParseError error) {
  return {false, consumed, std::nullopt, std::move(error)};
}
template <typename T>
Reply<T> succeeded(bool consumed, T value, ParseError info) {
  return {true, consumed, std::move(value), std::move(info)};
}

// A sequence of readers, each starting where the one before stopped. A step
// that consumes input brings its own error information; one that does not is
// merged after what the steps before left. After a failed step the caller
// returns failure() at once.
class Sequence {
 public:
  explicit Sequence(Input& in) : in_(in), info_{in.position(), {}} {}

  template <typename R>
  std::optional<ValueOf<R>> operator()(R&& reader) {
    auto reply = reader(in_);
    if (reply.consumed) {
      consumed_ = true;
      info_ = std::move(reply.error);
    } else if (info_.messages.empty()) {
      info_ = std::move(reply.error);
    } else {
      mergeInto(info_, std::move(reply.error));
    }
    if (!reply.ok) return std::nullopt;
    return std::move(reply.value);
  }
  template <typename T>
  Reply<T> failure() {
    return failed<T>(consumed_, std::move(info_));
  }
  template <typename T>
  Reply<T> success(T value) {
    return succeeded<T>(consumed_, std::move(value), std::move(info_));
  }

 private:
  Input& in_;
  bool consumed_ = false;
  ParseError info_;
};

// Applies a reader to the input from its current place.
template <typename R>
std::variant<ValueOf<R>, ParseError> run(Input& in, R&& reader) {
  auto reply = reader(in);
  if (reply.ok) return std::move(*reply.value);
  return std::move(reply.error);
}

template <typename Pred>
auto satisfy(Pred pred) {
  return [pred](Input& in) -> Reply<char32_t> {
    char32_t c = in.peek();
    if (c == kEndOfInput || !pred(c)) return failed<char32_t>(false, unexpectedAt(in.position(), c));
    in.advance();
    return succeeded<char32_t>(true, c, {in.position(), {}});
  };
}

// A fixed text, matched character by character. A text that matches only in
// part fails after consuming what matched, reported where the text began.
class Literal {
 public:
  explicit Literal(std::string_view text);
  Reply<Unit> operator()(Input& in) const;
  // The quoted form, the literal's expected text.
  Label label() const { return label_; }

 private:
  std::u32string text_;
  Label label_;
};

namespace detail {
inline constexpr Label kNoLabel = 0xFFFFFFFF;
inline Label optionalLabel(std::string_view text) { return text.empty() ? kNoLabel : intern(text); }

// Reads characters with pred(c) while there are any; `label` is the expected
// text of each character attempt. Gives whether any were read, and leaves the
// error of the attempt that stopped it in `info`.
template <typename Pred>
bool scan(Input& in, const Pred& pred, Label label, ParseError& info) {
  bool any = false;
  for (char32_t c = in.peek(); c != kEndOfInput && pred(c); c = in.peek()) {
    in.advance();
    any = true;
  }
  info = unexpectedAt(in.position(), in.peek());
  if (label != kNoLabel) info.messages.setExpected(label);
  return any;
}
}  // namespace detail

template <typename Pred>
auto skipManySatisfy(Pred pred, std::string_view label = {}) {
  return [pred, label = detail::optionalLabel(label)](Input& in) -> Reply<Unit> {
    ParseError info;
    bool any = detail::scan(in, pred, label, info);
    return succeeded<Unit>(any, Unit{}, std::move(info));
  };
}

template <typename Pred>
auto many1Satisfy(Pred pred, std::string_view label = {}) {
  return [pred, label = detail::optionalLabel(label)](Input& in) -> Reply<std::string> {
    Input::Mark start = in.mark();
    ParseError info;
    if (!detail::scan(in, pred, label, info)) return failed<std::string>(false, std::move(info));
    return succeeded<std::string>(true, std::string(in.textSince(start)), std::move(info));
  };
}

template <typename R>
auto label(std::string_view text, R reader) {
  return [label = intern(text), reader](Input& in) {
    auto reply = reader(in);
    if (!reply.consumed && (!reply.ok || !reply.error.messages.empty())) reply.error.messages.setExpected(label);
    return reply;
  };
}

template <typename R, typename... Rs>
auto choice(R first, Rs... rest) {
  return [first, rest...](Input& in) {
    auto reply = first(in);
    // Each later alternative runs only while every earlier one has failed
    // without consuming; a non-consuming end carries all their errors.
    auto next = [&](const auto& alternative) {
      if (reply.ok || reply.consumed) return;
      auto other = alternative(in);
      if (!other.consumed) {
        mergeInto(reply.error, std::move(other.error));
        other.error = std::move(reply.error);
      }
      reply = std::move(other);
    };
    (next(rest), ...);
    return reply;
  };
}

template <typename R>
auto attempt(R reader) {
  return [reader](Input& in) {
    Input::Mark start = in.mark();
    auto reply = reader(in);
    if (!reply.ok && reply.consumed) {
      in.reset(start);
      reply.consumed = false;
    }
    return reply;
  };
}

namespace detail {
[[noreturn]] void emptyRepetition();

// Runs reader until it fails, handing each value to `keep`.
template <typename R, typename Keep>
Reply<Unit> repeat(Input& in, const R& reader, Keep keep) {
  bool any = false;
  for (;;) {
    auto reply = reader(in);
    if (reply.ok) {
      // A reader that succeeds on nothing would repeat forever.
      if (!reply.consumed) emptyRepetition();
      any = true;
      keep(std::move(*reply.value));
    } else if (reply.consumed) {
      return failed<Unit>(true, std::move(reply.error));
    } else {
      return succeeded<Unit>(any, Unit{}, std::move(reply.error));
    }
  }
}
}  // namespace detail

template <typename R>
auto many(R reader) {
  return [reader](Input& in) -> Reply<std::vector<ValueOf<R>>> {
    std::vector<ValueOf<R>> values;
    Reply<Unit> r = detail::repeat(in, reader, [&](ValueOf<R>&& v) { values.push_back(std::move(v)); });
    if (!r.ok) return failed<std::vector<ValueOf<R>>>(r.consumed, std::move(r.error));
    return succeeded(r.consumed, std::move(values), std::move(r.error));
  };
}

template <typename R>
auto skipMany(R reader) {
  return [reader](Input& in) { return detail::repeat(in, reader, [](auto&&) {}); };
}

// Once, then zero or more times.
template <typename R>
auto many1(R reader) {
  return [reader](Input& in) -> Reply<std::vector<ValueOf<R>>> {
    using Values = std::vector<ValueOf<R>>;
    Sequence seq(in);
    auto first = seq(reader);
    if (!first) return seq.failure<Values>();
    Values values;
    values.push_back(std::move(*first));
    auto rest = seq([&](Input& in) {
      return detail::repeat(in, reader, [&](ValueOf<R>&& v) { values.push_back(std::move(v)); });
    });
    if (!rest) return seq.failure<Values>();
    return seq.success(std::move(values));
  };
}

template <typename R, typename F>
auto map(R reader, F f) {
  return [reader, f](Input& in) {
    auto reply = reader(in);
    using U = std::invoke_result_t<F&, ValueOf<R>&&>;
    if (!reply.ok) return failed<U>(reply.consumed, std::move(reply.error));
    return succeeded<U>(reply.consumed, f(std::move(*reply.value)), std::move(reply.error));
  };
}

}  // namespace ovrin::Parse
