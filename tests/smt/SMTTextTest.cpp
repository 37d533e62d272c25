/*
 * Tests the text layer that turns formulas into solver input: the escaping that maps any name to
 * an ASCII symbol and back, the quoted string form, the rendering of expressions, formulas and
 * commands, and the sink that buffers long output. Each escape case runs through every entry point
 * (escape, escape_, unescape, tryUnescape, unescapesTo), so one table checks the round trip both
 * ways. Malformed symbols are checked in death tests. These expect the process to end with status
 * 1 and an exact message on standard error, while tryUnescape returns no value for the same input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "smt/SMTText.hpp"

namespace ovrin::SMT {
namespace {

using ::testing::ExitedWithCode;

// ---- names ----

struct EscapeCase {
  std::string name;
  std::string escaped;
};

// Each escaped form starts with one underscore, and an underscore in the name doubles. Any other
// character that is not an ASCII letter or digit becomes "_x", its decimal code, "_". For example,
// "x-1" gives "_x_x45_1", since '-' has code 45, and the empty name is the lone prefix "_".
const EscapeCase kEscapes[] = {
    {"S_1_f_g", "_S__1__f__g"},
    {"f#", "_f_x35_"},
    {"v_1_f(x,y)", "_v__1__f_x40_x_x44_y_x41_"},
    {"x-1", "_x_x45_1"},
    {"a b", "_a_x32_b"},
    {"_", "___"},
    {"", "_"},
    {"G1_0_f(x,c)_g(x)", "_G1__0__f_x40_x_x44_c_x41___g_x40_x_x41_"},
    {"\n\t\x7f", "__x10__x9__x127_"},
    {std::string("a\0b", 3), "_a_x0_b"},
    // Outside ASCII every character is a code, letters and digits included.
    {"\u00e9", "__x233_"},  // é, a letter
    {"f_\u00e9", "_f___x233_"},
    {"\u0301", "__x769_"},                 // a lone combining accent
    {"\u0663", "__x1635_"},                // an Arabic-Indic digit
    {"\u2a7e\u2229", "__x10878__x8745_"},  // ⩾∩
    {"\U0001D465x", "__x119909_x"},        // a mathematical italic x
    {"\U0010FFFF", "__x1114111_"},
};

// escape_ is escape without its leading underscore, as substr(1) shows. The two unescapesTo checks
// with an extra last character and a missing first character show that it compares the whole name,
// not a prefix.
TEST(SMTEscape, NamesBecomeAsciiSymbolsAndBack) {
  for (const EscapeCase& c : kEscapes) {
    EXPECT_EQ(escape(c.name), c.escaped) << c.name;
    EXPECT_EQ(escape_(c.name), c.escaped.substr(1)) << c.name;
    EXPECT_EQ(unescape(c.escaped), c.name) << c.escaped;
    EXPECT_EQ(tryUnescape(c.escaped), c.name) << c.escaped;
    EXPECT_TRUE(unescapesTo(c.escaped, c.name)) << c.escaped;
    EXPECT_FALSE(unescapesTo(c.escaped, c.name + "x")) << c.escaped;
    // The empty name has no first character to drop.
    if (!c.name.empty()) {
      EXPECT_FALSE(unescapesTo(c.escaped, c.name.substr(1))) << c.escaped;
    }
  }
}

// Malformed UTF-8 cannot come from the problem reader, but escaping it must
// not fail: each stray byte is written as a code of its own value.
TEST(SMTEscape, StrayBytesBecomeCodesOfTheirValue) {
  // 0xff can never occur in UTF-8, so it is written as its byte value 255.
  EXPECT_EQ(escape("\xff"), "__x255_");
  EXPECT_EQ(escape("a\xc3"), "_a_x195_");                    // a sequence cut short
  EXPECT_EQ(escape("\xc3(b"), "__x195__x40_b");              // a lead byte without continuation
  EXPECT_EQ(escape("\xed\xa0\x80"), "__x237__x160__x128_");  // an encoded surrogate
  EXPECT_EQ(escape("\xc0\xaf"), "__x192__x175_");            // an overlong "/"
}

// Codes may carry leading zeros and may be 0, which escape writes for a NUL byte.
TEST(SMTEscape, UnescapeAcceptsAnyCode) {
  EXPECT_EQ(unescape("__x65_"), "A");
  EXPECT_EQ(unescape("__x0065_"), "A");
  EXPECT_EQ(unescape("__x0_"), std::string(1, '\0'));
  // After the prefix, "ab" is copied, "__" gives "_", "_x233_" gives é, and "c" is copied.
  EXPECT_EQ(unescape("_ab___x233_c"), "ab_\u00e9c");
  // Characters that escape never writes are copied.
  EXPECT_EQ(unescape("_\u00e9|;"), "\u00e9|;");
}

// One malformed symbol and the message it must produce.
struct UnescapeError {
  std::string symbol;
  std::string message;  // a regular expression for the whole of standard error
};

// The message is anchored with ^ and $, so nothing else may reach standard error. This is also why
// the '|' in the case text is escaped for the regular expression.
TEST(SMTEscapeDeathTest, MalformedSymbolsEndTheRun) {
  // A symbol without the leading underscore is rejected whole. After an underscore only another
  // underscore or x may follow, and the code must be plain decimal digits with no sign or space.
  // Its value must not exceed 1114111, the last Unicode code point, even when the digits overflow
  // 64 bits.
  const UnescapeError cases[] = {
      {"x", R"(unexpected string: "x")"},
      {"", R"(unexpected string: "")"},
      {"|ab|", R"(unexpected string: "\|ab\|")"},
      {"_a_", "unexpacted end of string"},
      {"_a_y", "unknown escape code: y"},
      {"_a_y_b_", "unknown escape code: y"},  // the first malformed escape counts
      {"_a_\u00e9", "unknown escape code: \u00e9"},
      {"__x65", "unknown escape code: x"},
      {"__x_", "unescape: not a number: "},
      {"__xAB_", "unescape: not a number: AB"},
      {"__x-1_", "unescape: not a number: -1"},
      {"__x 65_", "unescape: not a number:  65"},
      {"__x1114112_", "unescape: bad character code: 1114112"},
      {"__x00099999999999999999999999_", "unescape: bad character code: 99999999999999999999999"},
  };
  for (const UnescapeError& c : cases) {
    EXPECT_EXIT(unescape(c.symbol), ExitedWithCode(1), "^ovrin: " + c.message + "\n$") << c.symbol;
    EXPECT_EQ(tryUnescape(c.symbol), std::nullopt) << c.symbol;
  }
  // escape_ text has no prefix, so "a_" reaches a trailing underscore with nothing after it.
  EXPECT_EXIT(unescape_("a_"), ExitedWithCode(1), "^ovrin: unexpacted end of string\n$");
}

// Control characters get short names or backslash letters, DEL is \DEL, and other non-ASCII
// characters become their decimal code point. "\&" is inserted where the next character would
// otherwise extend the escape: a digit after a numeric code, or 'H' after \SO, which would read as
// \SOH.
TEST(SMTEscape, QuotedFormEscapesLikeStringLiterals) {
  const std::pair<std::string, std::string> cases[] = {
      {"x", R"("x")"},
      {"", R"("")"},
      {"a \"b\\", R"("a \"b\\")"},
      {"\a\b\t\n\v\f\r", R"("\a\b\t\n\v\f\r")"},
      {std::string("\0\x01\x06", 3), R"("\NUL\SOH\ACK")"},
      {"\x0e\x0f\x1b\x1f", R"("\SO\SI\ESC\US")"},
      {"\x0eH\x0eh", R"("\SO\&H\SOh")"},
      {"\x7f", R"("\DEL")"},
      {"\u00e9", R"("\233")"},
      {"\u00e91x", R"("\233\&1x")"},
      {"\u30001", R"("\12288\&1")"},
      {"\xff", R"("\255")"},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(quotedForm(text), quoted) << quoted;
}

// ---- expressions, formulas, commands ----

struct TextCase {
  std::string text;
  std::string expected;
};

// Integers print in plain decimal, negatives included, across the whole int64 range. An empty Plus
// is 0 and an empty Times is 1. A one-operand sum or product prints as its operand, so a nested
// one-operand Plus collapses to "_a".
TEST(SMTShow, Expressions) {
  Exp a = Var("a"), b = Var("b");
  const TextCase cases[] = {
      {show(a), "_a"},
      {show(Var("f(x)")), "_f_x40_x_x41_"},
      {show(Val(-3)), "-3"},
      {show(Val(42)), "42"},
      {show(Val(std::numeric_limits<std::int64_t>::min())), "-9223372036854775808"},
      {show(Val(std::numeric_limits<std::int64_t>::max())), "9223372036854775807"},
      {show(Plus({})), "0"},
      {show(Plus({a})), "_a"},
      {show(Plus({a, b, Val(1)})), "(+ _a _b 1)"},
      {show(Plus({Plus({a})})), "_a"},
      {show(Times({})), "1"},
      {show(Times({b})), "_b"},
      {show(Times({a, Plus({a, b})})), "(* _a (+ _a _b))"},
      {show(Ite(top(), a, Val(0))), "(ite true _a 0)"},
      {show(Ite(FVar("p"), Ite(bottom(), a, b), Val(-1))), "(ite _p (ite false _a _b) -1)"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(c.text, c.expected);
}

// An empty Or is false and an empty And is true, and one-operand And and Or print as their
// operand. Not is never simplified. Distinct of none is true, but Distinct of one is kept. Iff is
// written as "=".
TEST(SMTShow, Formulas) {
  Formula p = FVar("p"), q = FVar("q");
  Exp x = Var("x"), e = Var("e");
  const TextCase cases[] = {
      {show(p), "_p"},
      {show(top()), "true"},
      {show(bottom()), "false"},
      {show(And({p})), "_p"},
      {show(Or({q})), "_q"},
      {show(And({p, q})), "(and _p _q)"},
      {show(Or({p, And({q, p}), q})), "(or _p (and _q _p) _q)"},
      {show(And({Or({}), And({})})), "(and false true)"},
      {show(Not(p)), "(not _p)"},
      {show(Not(Not(top()))), "(not (not true))"},
      {show(Distinct({})), "true"},
      {show(Distinct({e})), "(distinct _e)"},
      {show(Distinct({e, x, Val(0)})), "(distinct _e _x 0)"},
      {show(Geq(x, Val(-1))), "(>= _x -1)"},
      {show(Gt(x, Plus({}))), "(> _x 0)"},
      {show(Eq(x, Val(1))), "(= _x 1)"},
      {show(Iff(p, Not(q))), "(= _p (not _q))"},
      {show(Iff(Eq(x, e), top())), "(= (= _x _e) true)"},
      {show(Gt(Ite(p, x, Val(0)), Times({x, e}))), "(> (ite _p _x 0) (* _x _e))"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(c.text, c.expected);
}

// No sharing is introduced: the same formula object is printed in full wherever it occurs.
TEST(SMTShow, SharedSubformulasAreWrittenAtEachOccurrence) {
  Formula s = Gt(Var("x"), Val(0));
  EXPECT_EQ(show(And({s, Not(s), s})), "(and (> _x 0) (not (> _x 0)) (> _x 0))");
}

// Names in get-value are escaped like variables, so the empty name becomes "_".
TEST(SMTShow, Commands) {
  Formula f = Or({FVar("p"), Geq(Var("x"), Val(1))});
  const TextCase cases[] = {
      {show(DeclareInt("x")), "(declare-fun _x () Int)"},
      {show(DeclareBool("p#")), "(declare-fun _p_x35_ () Bool)"},
      {show(Assert(f)), "(assert (or _p (>= _x 1)))"},
      {show(Assert(top())), "(assert true)"},
      {show(AssertSoft(FVar("p"))), "(assert-soft _p)"},
      {show(CheckSat()), "(check-sat)"},
      {show(GetValue({})), "(get-value ())"},
      {show(GetValue({"x", "p"})), "(get-value (_x _p))"},
      {show(GetValue({""})), "(get-value (_))"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(c.text, c.expected);
}

// Every command is followed by a line feed, and an empty list gives empty text.
TEST(SMTShow, SolverInputIsOneLinePerCommand) {
  EXPECT_EQ(showSMTInput({}), "");
  EXPECT_EQ(showSMTInput({DeclareInt("x"), CheckSat()}), "(declare-fun _x () Int)\n(check-sat)\n");
  Formula f = Or({FVar("p"), Geq(Var("x"), Val(1))});
  EXPECT_EQ(showSMTInput({DeclareInt("x"), DeclareBool("p"), Assert(f), CheckSat(), GetValue({"x", "p"})}),
            "(declare-fun _x () Int)\n"
            "(declare-fun _p () Bool)\n"
            "(assert (or _p (>= _x 1)))\n"
            "(check-sat)\n"
            "(get-value (_x _p))\n");
}

// The elements may be of any shown type; they follow the head, separated by single spaces, inside
// one pair of parentheses.
TEST(SMTShow, ApplicationOfAnyTextForm) {
  EXPECT_EQ(showApplication("op", std::vector<Exp>{}), "(op)");
  EXPECT_EQ(showApplication("op", std::vector<Exp>{Var("a"), Val(2)}), "(op _a 2)");
  EXPECT_EQ(showApplication("seq", std::vector<Command>{CheckSat(), DeclareInt("x")}),
            "(seq (check-sat) (declare-fun _x () Int))");
}

// ---- scale ----

// Text far larger than the sink's buffer arrives complete and in order,
// whether it comes in small pieces or in one name longer than the buffer.
TEST(SMTShow, LongTextPassesThroughTheBufferIntact) {
  // A 200000-character name with '-' at position 100000 exercises an escape in the middle of a
  // long name.
  std::string longName(200000, 'n');
  longName[100000] = '-';
  std::string escapedName(1, '_');
  // The expected form is "_", the first 100000 characters, "_x45_" for the '-', then the remaining
  // 99999 characters.
  escapedName.append(longName, 0, 100000).append("_x45_").append(longName, 100001);

  Formulas atoms;
  std::string expected = "(and";
  // Even i gives the atom "(> _vi i)" and odd i gives "_vi". The long name follows atom 10000,
  // which is even and so a comparison.
  for (int i = 0; i < 20000; ++i) {
    // "v19999" plus its terminator fits in 16 bytes.
    char digits[16];
    std::snprintf(digits, sizeof digits, "v%d", i);
    const std::string name = digits;
    atoms.push_back(i % 2 ? FVar(name) : Gt(Var(name), Val(i)));
    if (i % 2) {
      expected.append(" _").append(name);
    } else {
      expected.append(" (> _").append(name).append(" ").append(std::to_string(i)).append(")");
    }
    if (i == 10000) {
      atoms.push_back(FVar(longName));
      expected += " " + escapedName;
    }
  }
  expected += ")";
  EXPECT_EQ(show(And(atoms)), expected);
}

// Records each chunk the Sink base hands on, so the test can count them.
struct ChunkSink final : Sink {
  std::vector<std::string> chunks;
  void drain(std::string_view chunk) override { chunks.emplace_back(chunk); }
};

// Small writes reach the destination in a few large chunks, not one by one.
TEST(SMTShow, SinkHandsOnLargeChunks) {
  ChunkSink sink;
  // "(not _p)" is 8 characters, so 10000 writes make 80000.
  for (int i = 0; i < 10000; ++i) show(sink, Not(FVar("p")));
  EXPECT_EQ(sink.chunks.size(), 1u);  // 80,000 characters: one full buffer so far
  // The first flush hands on the remainder as the second chunk.
  sink.flush();
  sink.flush();  // nothing left, so no empty chunk
  ASSERT_EQ(sink.chunks.size(), 2u);
  std::string expected;
  for (int i = 0; i < 10000; ++i) expected += "(not _p)";
  // The two chunks joined must equal the whole text, so nothing is lost or reordered at the
  // boundary.
  EXPECT_EQ(sink.chunks[0] + sink.chunks[1], expected);
}

TEST(SMTShow, DeeplyNestedFormulasRender) {
  constexpr int kDepth = 100000;
  Exp sum = Var("x");
  // Each step puts a two-operand Plus around the sum, which prints as "(+ 1 ".
  for (int i = 0; i < kDepth; ++i) sum = Plus({Val(1), sum});
  Formula f = Gt(sum, Val(0));
  // The outermost wrap has i = 99999, which is odd, so the text starts with "(not ".
  for (int i = 0; i < kDepth; ++i) f = i % 2 ? Not(f) : Or({FVar("p"), f});

  std::string text = show(f);
  std::string expected;
  // Built from the outermost wrap inward, which is why i counts down.
  for (int i = kDepth - 1; i >= 0; --i) expected += i % 2 ? "(not " : "(or _p ";
  expected += "(> ";
  for (int i = 0; i < kDepth; ++i) expected += "(+ 1 ";
  expected += "_x";
  expected += std::string(kDepth, ')');
  expected += " 0)";
  expected += std::string(kDepth, ')');
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace ovrin::SMT
