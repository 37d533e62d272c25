/*
 * Holds the out-of-line parts of the reading machinery: a process-wide table that interns expected
 * texts as labels, the storage and merging of error messages, the quoted form and rendering of
 * reports, and the Input's buffered, on-demand UTF-8 decoding. The header's inline Input::peek and
 * advance handle ASCII bytes already in the buffer and leave everything else to peekSlow and fill
 * here. Errors that readers raise are combined by mergeInto and turned into text by
 * render_parse_error, which looks labels up in the same table that intern filled.
 */
#include "parse/Parse.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "util/Decimal.hpp"
#include "util/Fatal.hpp"

namespace ovrin::Parse {

namespace {

// Never destroyed: labels may be rendered until the very end of the run.
struct LabelTable {
  std::mutex lock;
  std::deque<std::string> texts;  // stable addresses for the index's keys
  std::unordered_map<std::string_view, Label> index;
};

LabelTable& labels() {
  // Allocated once and never freed, so label texts stay readable even during static destruction.
  static auto* table = new LabelTable();
  return *table;
}

}  // namespace

// The lookup and the insertion happen under one lock, so two threads interning the same text get
// one label. The label is the text's index in the deque. The map key views the deque element,
// which emplace_back at the end never moves.
Label intern(std::string_view text) {
  LabelTable& t = labels();
  std::lock_guard<std::mutex> guard(t.lock);
  auto found = t.index.find(text);
  if (found != t.index.end()) return found->second;
  t.texts.emplace_back(text);
  auto label = static_cast<Label>(t.texts.size() - 1);
  t.index.emplace(t.texts.back(), label);
  return label;
}

std::string_view labelText(Label label) {
  LabelTable& t = labels();
  std::lock_guard<std::mutex> guard(t.lock);
  // at() throws std::out_of_range for a label that was never interned. The view stays valid after
  // unlocking because texts are never removed.
  return t.texts.at(label);
}

// The copy constructor goes through here; more_ is copied deeply, so the two objects never share a
// vector.
Messages& Messages::operator=(const Messages& other) {
  unexpected_ = other.unexpected_;
  count_ = other.count_;
  std::copy(std::begin(other.inline_), std::end(other.inline_), inline_);
  more_ = other.more_ ? std::make_unique<std::vector<Label>>(*other.more_) : nullptr;
  return *this;
}

// The first spill copies the count_ inline labels into the vector, and from then on expected()
// reads only the vector. For example, the 7th label builds a vector of 6 and then appends itself.
Messages& Messages::spill(Label label) {
  if (!more_) more_ = std::make_unique<std::vector<Label>>(inline_, inline_ + count_);
  more_->push_back(label);
  ++count_;
  return *this;
}

// addUnexpected keeps the first item, so other's unexpected item counts only if this has none. Its
// expected labels follow these, skipping duplicates.
void Messages::append(const Messages& other) {
  addUnexpected(other.unexpected_);
  for (Label l : other.expected()) addExpected(l);
}

// Dropping more_ sends the following labels back to inline storage.
void Messages::setExpected(Label label) {
  more_.reset();
  count_ = 0;
  addExpected(label);
}

bool operator==(const Messages& a, const Messages& b) {
  return a.unexpected_ == b.unexpected_ && std::ranges::equal(a.expected(), b.expected());
}

void mergeInto(ParseError& e1, ParseError&& e2) {
  if (e2.messages.empty() && !e1.messages.empty()) return;
  if (e1.messages.empty() && !e2.messages.empty()) {
    e1 = std::move(e2);
  } else if (before(e1.position, e2.position)) {
    e1 = std::move(e2);
  } else if (!before(e2.position, e1.position)) {
    e1.messages.append(e2.messages);
  }
}

ParseError merge_errors(const ParseError& e1, const ParseError& e2) {
  ParseError merged = e1;
  mergeInto(merged, ParseError(e2));
  return merged;
}

namespace {

// Indexed by code 0 to 31; the escape is a backslash followed by the entry.
constexpr const char* kControlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",   "t",  "n",   "v",   "f",  "r",  "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};

}  // namespace

std::string quoted_form(char32_t c) { return quoted_form(std::u32string_view(&c, 1)); }

std::string quoted_form(std::u32string_view text) {
  std::string out = "\"";
  // A decimal code, or \SO, that the next character would extend is closed
  // by the empty escape "\&": "\233\&1" is U+00E9 then "1", not U+2331.
  bool afterCode = false, afterSO = false;
  for (char32_t c : text) {
    if ((afterCode && isDigit(c)) || (afterSO && c == U'H')) out += "\\&";
    afterCode = afterSO = false;
    if (c == U'"') {
      out += "\\\"";
    } else if (c == U'\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      out += '\\';
      out += kControlNames[c];
      // Only U+000E sets afterSO, so that a following 'H' is separated from the escape by "\&".
      afterSO = c == 0x0E;
    } else if (c == 0x7F) {
      out += "\\DEL";
    } else {
      out += '\\';
      appendDecimal(out, c);
      afterCode = true;
    }
  }
  out += '"';
  return out;
}

// The report reads: quoted name, "(line L, column C):", then an optional "unexpected" line and an
// "expecting" line.
std::string render_parse_error(const ParseError& error) {
  std::string out = "\"";
  out += error.position.name;
  out += "\" (line " + std::to_string(error.position.line) + ", column " + std::to_string(error.position.column) +
         "):";
  if (error.messages.empty()) return out + "unknown parse error";
  if (error.messages.hasUnexpected()) {
    char32_t c = error.messages.unexpected();
    out += "\nunexpected ";
    out += c == kEndOfInput ? "end of input" : quoted_form(c);
  }
  std::vector<std::string_view> texts;
  for (Label l : error.messages.expected())
    if (!labelText(l).empty()) texts.push_back(labelText(l));
  if (texts.empty()) return out;
  out += "\nexpecting ";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The last two texts are joined by " or " and the others by ", ": the texts a, b, c give "a, b
    // or c".
    if (i > 0) out += i + 1 == texts.size() ? " or " : ", ";
    out += texts[i];
  }
  return out;
}

Input::Input(std::string_view name, std::string origin, Pull pull)
    : origin_(std::move(origin)), pull_(std::move(pull)) {
  position_.name = name;
}

Input Input::fromString(std::string_view name, std::string text) {
  // The name also serves as the origin. With ended_ set, fill never calls the null pull.
  Input in(name, std::string(name), nullptr);
  in.buffer_ = std::move(text);
  in.ended_ = true;
  return in;
}

Input Input::fromFileDescriptor(std::string_view name, std::string origin, int fd) {
  // A read interrupted by a signal (EINTR) is retried; any other error is fatal and names the
  // origin.
  Pull pull = [fd, origin](char* buffer, std::size_t capacity) -> std::size_t {
    for (;;) {
      ssize_t n = ::read(fd, buffer, capacity);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) fatal(origin + ": cannot read: " + std::strerror(errno));
    }
  };
  Input in(name, std::move(origin), std::move(pull));
  // A file's size is known: one buffer of that size (and room for the read
  // that meets the end) spares the copies of a growing one.
  struct stat info;
  // Only a regular, non-empty file gets the reservation; pipes and terminals grow the buffer as
  // they are read.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    in.buffer_.reserve(static_cast<std::size_t>(info.st_size) + kChunk);
  return in;
}

// Returns whether the buffer now holds at least wanted bytes, which is false only once the source
// has ended short of that.
bool Input::fill(std::size_t wanted) {
  while (buffer_.size() < wanted && !ended_) {
    std::size_t old = buffer_.size();
    // All the room already reserved is offered, so that a buffer sized for
    // the whole source never grows.
    std::size_t chunk = std::max(kChunk, buffer_.capacity() - old);
    // The buffer is grown to give the pull room to write, then cut back to the bytes actually
    // read. A read of 0 bytes marks the end.
    buffer_.resize(old + chunk);
    std::size_t n = pull_(buffer_.data() + old, chunk);
    buffer_.resize(old + n);
    ended_ = n == 0;
  }
  return buffer_.size() >= wanted;
}

std::string_view Input::all() {
  while (!ended_) fill(buffer_.size() + 1);
  return buffer_;
}

// Lead bytes 0x80 to 0xC1 (continuation bytes and overlong two-byte leads) and 0xF5 and above give
// 0, which peekSlow treats as invalid.
std::size_t Input::sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

char32_t Input::peekSlow() {
  // No byte left at the offset means the end of the input.
  if (!fill(offset_ + 1)) return kEndOfInput;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(buffer_[offset_ + i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return lead;
  std::size_t length = sequenceLength(lead);
  bool valid = length != 0 && fill(offset_ + length);
  char32_t c = 0;
  if (valid) {
    // The second byte's range also rules out overlong forms, surrogates and
    // code points above U+10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    valid = byte(1) >= low && byte(1) <= high;
    // The lead keeps 7 - length bits: masks 0x1F, 0x0F and 0x07. For example, 0xC3 0xA9 gives
    // (0x03 << 6) | 0x29 = 0xE9.
    c = lead & (0x7F >> length);
    for (std::size_t i = 1; valid && i < length; ++i) {
      valid = (byte(i) & 0xC0) == 0x80;
      c = (c << 6) | (byte(i) & 0x3F);
    }
  }
  // A sequence cut short by the end of the input fails here too.
  if (!valid)
    fatal(origin_ + ": the text is not valid UTF-8 (line " + std::to_string(position_.line) + ", column " +
          std::to_string(position_.column) + ")");
  return c;
}

Literal::Literal(std::string_view text) {
  // The text is decoded through an Input so that it is matched by code points. The label is its
  // quoted form, so "sat" is expected as "\"sat\"".
  Input in = Input::fromString({}, std::string(text));
  for (char32_t c = in.peek(); c != kEndOfInput; c = in.peek()) {
    text_ += c;
    in.advance();
  }
  label_ = intern(quoted_form(text_));
}

// Any mismatch is reported at the literal's start, and counts as consumed when at least one
// character had matched.
Reply<Unit> Literal::operator()(Input& in) const {
  SourcePosition start = in.position();
  for (std::size_t i = 0; i < text_.size(); ++i) {
    char32_t c = in.peek();
    if (c != text_[i]) {
      ParseError e = unexpectedAt(start, c);
      e.messages.addExpected(label_);
      return failed<Unit>(i > 0, std::move(e));
    }
    in.advance();
  }
  // Only a non-empty text counts as consumed, which keeps an empty literal usable in choices.
  return succeeded<Unit>(!text_.empty(), Unit{}, {in.position(), {}});
}

namespace detail {
void emptyRepetition() { fatal("internal error: a repeated reader succeeded without reading"); }
}  // namespace detail

}  // namespace ovrin::Parse
