#include "smt/SMTAnswer.hpp"

#include <cstdint>
#include <utility>
#include <vector>

#include "util/Fatal.hpp"

namespace ovrin::SMT {

using Parse::Input;
using Parse::Reply;
using Parse::Sequence;
using Parse::Unit;

namespace {

using Pair = std::pair<std::string, std::int64_t>;

// The character classes are function objects, not functions, so that the
// character loops of the readers inline them.

// Only these end a name: vertical tab, form feed and the other space
// separators belong to a name they touch, as do bars and quotes.
constexpr auto isNameCharacter = [](char32_t c) {
  switch (c) {
    case U' ':
    case U'\t':
    case U'\n':
    case U'\r':
    case U'\0':
    case U',':
    case U'(':
    case U')':
      return false;
    default:
      return true;
  }
};

constexpr auto isWhiteSpace = [](char32_t c) { return Parse::isWhiteSpace(c); };

// Never fails. Where it reads nothing it expects "white space"; where it read
// some, each character attempt expected a "space".
const auto whiteSpace = Parse::label("white space", Parse::skipManySatisfy(isWhiteSpace, "space"));

// The literal between white space.
auto keyword(std::string_view text) {
  return [literal = Parse::Literal(text)](Input& in) {
    Sequence seq(in);
    if (!seq(whiteSpace) || !seq(literal) || !seq(whiteSpace)) return seq.failure<Unit>();
    return seq.success(Unit{});
  };
}

const auto kOpen = keyword("(");
const auto kClose = keyword(")");
const auto kMinus = keyword("-");
const auto kSat = keyword("sat");
const auto kUnsat = keyword("unsat");
const auto kTrue = keyword("true");
const auto kFalse = keyword("false");

// Digits of any length, taken modulo 2^64 as a two's-complement value.
const auto digits = Parse::map(Parse::many1Satisfy(Parse::isDigit, "digit"), [](std::string text) {
  std::uint64_t value = 0;
  for (char c : text) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return value;
});

const auto name = Parse::many1Satisfy(isNameCharacter);

template <typename R>
auto betweenWhiteSpace(R reader) {
  return [reader](Input& in) {
    Sequence seq(in);
    std::optional<Parse::ValueOf<R>> value;
    if (!seq(whiteSpace) || !(value = seq(reader)) || !seq(whiteSpace)) return seq.failure<Parse::ValueOf<R>>();
    return seq.success(std::move(*value));
  };
}

const auto parseVar = betweenWhiteSpace(name);

const auto parseNonnegative =
    Parse::map(betweenWhiteSpace(digits), [](std::uint64_t v) { return static_cast<std::int64_t>(v); });

// "(- 5)": the sign only ever stands in parentheses.
Reply<std::int64_t> parseNegative(Input& in) {
  Sequence seq(in);
  std::optional<std::uint64_t> value;
  if (!seq(kOpen) || !seq(kMinus) || !(value = seq(digits)) || !seq(kClose)) return seq.failure<std::int64_t>();
  return seq.success(static_cast<std::int64_t>(std::uint64_t{0} - *value));
}

const auto parseInt = Parse::choice(parseNegative, parseNonnegative);
const auto parseBool = Parse::choice(Parse::map(kTrue, [](Unit) { return std::int64_t{1}; }),
                                     Parse::map(kFalse, [](Unit) { return std::int64_t{0}; }));
// A value that begins like "true" or like "(-" but is not one is taken back
// and read as the other kind, so both kinds' expectations are reported.
const auto parseValue = Parse::choice(Parse::attempt(parseBool), Parse::attempt(parseInt));

Reply<Pair> parsePair(Input& in) {
  Sequence seq(in);
  std::optional<std::string> var;
  std::optional<std::int64_t> value;
  if (!seq(kOpen) || !(var = seq(parseVar)) || !(value = seq(parseValue)) || !seq(kClose))
    return seq.failure<Pair>();
  return seq.success(Pair{std::move(*var), *value});
}

// A pair that fails after its "(" fails the whole list.
Reply<std::vector<Pair>> parseModel(Input& in) {
  Sequence seq(in);
  std::optional<std::vector<Pair>> pairs;
  if (!seq(kOpen) || !(pairs = seq(Parse::many(parsePair))) || !seq(kClose))
    return seq.failure<std::vector<Pair>>();
  return seq.success(std::move(*pairs));
}

Reply<std::optional<Assignment>> parseSat(Input& in) {
  Sequence seq(in);
  std::optional<std::vector<Pair>> pairs;
  if (!seq(kSat) || !(pairs = seq(parseModel))) return seq.failure<std::optional<Assignment>>();
  return seq.success(std::optional<Assignment>(Assignment::fromEscaped(std::move(*pairs))));
}

const auto parseUnsat = Parse::map(kUnsat, [](Unit) { return std::optional<Assignment>(); });

// Whatever goes wrong in the "sat" answer, "unsat" is tried from the start.
const auto answer = Parse::choice(Parse::attempt(parseSat), parseUnsat);

}  // namespace

std::variant<std::optional<Assignment>, Parse::ParseError> parseSMTOutput(Input& in) {
  return Parse::run(in, answer);
}

std::optional<Assignment> parseAll(std::string text) {
  Input in = Input::fromString(kAnswerSourceName, std::move(text));
  auto result = parseSMTOutput(in);
  if (auto* error = std::get_if<Parse::ParseError>(&result)) fatal(Parse::render_parse_error(*error));
  return std::move(std::get<std::optional<Assignment>>(result));
}

}  // namespace ovrin::SMT
