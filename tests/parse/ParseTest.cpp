/*
 * Tests the parser combinators on inputs named "(test)". It covers column counting with tab stops
 * and UTF-8 decoding, merging errors by position, and quoting characters in messages. It also
 * checks the rendered text of a parse error and how labels, literals, choice, attempt and
 * repetition decide which error survives. The helpers at and error build expected positions and
 * errors. report runs a reader over a string and reduces the outcome to "ok" or the rendered
 * message, so most tests compare whole messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parse/Parse.hpp"

namespace ovrin {
namespace {

using Parse::Input;
using Parse::Label;
using Parse::ParseError;
using Parse::Reply;
using Parse::SourcePosition;
using Parse::Unit;

// Every position names the source "(test)", the same name the inputs below are built with, so the
// positions match those the parser produces.
SourcePosition at(std::int64_t line, std::int64_t column) { return {"(test)", line, column}; }

// Unexpected characters and expected labels are added in the given order. Labels are passed
// through Parse::intern before being stored in the messages.
ParseError error(SourcePosition p, std::vector<char32_t> unexpected, std::vector<std::string> expected) {
  ParseError e{p, {}};
  for (char32_t c : unexpected) e.messages.addUnexpected(c);
  for (const std::string& l : expected) e.messages.addExpected(Parse::intern(l));
  return e;
}

// Only the error alternative of the result is looked at; any successful value is ignored.
template <typename R>
std::string report(const std::string& text, R reader) {
  Input in = Input::fromString("(test)", text);
  auto result = Parse::run(in, reader);
  if (auto* e = std::get_if<ParseError>(&result)) return Parse::render_parse_error(*e);
  return "ok";
}

// Only blank and newline count as space here; tab is deliberately left out.
bool isSpace(char32_t c) { return c == U' ' || c == U'\n'; }

TEST(Parse, NextPositionUsesTabStopsAndCountsCharacters) {
  auto after = [](std::int64_t column, char32_t c) { return Parse::next_position(at(1, column), c).column; };
  // Tab stops fall every 8 columns: columns 1, 5 and 8 all advance to 9, and columns 9 and 16
  // advance to 17.
  for (std::int64_t column : {1, 5, 8}) EXPECT_EQ(after(column, U'\t'), 9) << column;
  for (std::int64_t column : {9, 16}) EXPECT_EQ(after(column, U'\t'), 17) << column;
  EXPECT_EQ(after(17, U'\t'), 25);
  // A carriage return moves one column like any ordinary character, not back to column 1.
  EXPECT_EQ(after(4, U'\r'), 5);
  SourcePosition p = Parse::next_position(at(3, 12), U'\n');
  EXPECT_EQ(p.line, 4);
  EXPECT_EQ(p.column, 1);

  // Through the input: a, b, tab, c puts c at column 9; characters of two and
  // three bytes move one column each.
  Input in = Input::fromString("(test)", "ab\tc\xC3\xA9\xE3\x80\x80z");
  std::vector<std::int64_t> columns;
  // The column is recorded before each advance, and the loop stops once peek returns kEndOfInput.
  for (char32_t c = in.peek(); c != Parse::kEndOfInput; c = in.peek()) {
    columns.push_back(in.position().column);
    in.advance();
  }
  // a is at 1, b at 2 and the tab at 3, so c lands at 9. The two-byte character is at 10, the
  // three-byte one at 11 and z at 12, leaving the end at 13.
  EXPECT_EQ(columns, (std::vector<std::int64_t>{1, 2, 3, 9, 10, 11, 12}));
  EXPECT_EQ(in.position().column, 13);
}

TEST(Parse, MergeKeepsTheFurthestErrorAndJoinsErrorsAtOnePlace) {
  ParseError a = error(at(2, 5), {U'x'}, {"a"});
  ParseError b = error(at(2, 7), {U'y'}, {"b"});
  EXPECT_EQ(Parse::merge_errors(a, b).messages, b.messages);
  EXPECT_EQ(Parse::merge_errors(b, a).messages, b.messages);
  ParseError line3 = error(at(3, 1), {U'z'}, {"c"});
  // A later line wins even against a larger column on an earlier line.
  EXPECT_EQ(Parse::merge_errors(error(at(2, 80), {U'x'}, {"a"}), line3).messages, line3.messages);

  // At one position the expected labels are joined, a then b, with the repeated a kept once. The
  // result compares equal to messages holding x as the only unexpected item.
  ParseError joined = Parse::merge_errors(a, error(at(2, 5), {U'q'}, {"b", "a"}));
  EXPECT_EQ(joined.messages, error(at(2, 5), {U'x'}, {"a", "b"}).messages);

  // An error without messages loses whatever its position.
  ParseError empty{at(9, 9), {}};
  // empty carries no messages, so a wins in both orders even though empty stands further on.
  EXPECT_EQ(Parse::merge_errors(empty, a).position.line, 2);
  EXPECT_EQ(Parse::merge_errors(a, empty).position.line, 2);
}

TEST(Parse, QuotedForms) {
  struct Case {
    char32_t c;
    const char* quoted;
  };
  // Printable characters stand as they are, while quote and backslash get a backslash. Control
  // characters take named escapes. Characters above 0x7F print as decimal codes, so 0xE9 becomes
  // \233.
  for (const Case& c : std::vector<Case>{{U'X', "\"X\""},
                                         {U' ', "\" \""},
                                         {U'"', "\"\\\"\""},
                                         {U'\\', "\"\\\\\""},
                                         {U'\t', "\"\\t\""},
                                         {U'\n', "\"\\n\""},
                                         {0x07, "\"\\a\""},
                                         {0x0D, "\"\\r\""},
                                         {0x00, "\"\\NUL\""},
                                         {0x01, "\"\\SOH\""},
                                         {0x0E, "\"\\SO\""},
                                         {0x0F, "\"\\SI\""},
                                         {0x1F, "\"\\US\""},
                                         {0x7F, "\"\\DEL\""},
                                         {0xE9, "\"\\233\""},
                                         {0x3000, "\"\\12288\""},
                                         {0xFEFF, "\"\\65279\""}})
    EXPECT_EQ(Parse::quoted_form(c.c), c.quoted) << static_cast<std::uint32_t>(c.c);
  // A string is quoted as a whole, with one pair of quotes around all its characters.
  EXPECT_EQ(Parse::quoted_form(U"infeasible?"), "\"infeasible?\"");
  EXPECT_EQ(Parse::quoted_form(U"\n"), "\"\\n\"");
  // An escape that the next character would extend is closed with "\&".
  EXPECT_EQ(Parse::quoted_form(U"\u00e91\u00e9x\x0eH"), "\"\\233\\&1\\233x\\SO\\&H\"");
}

TEST(Parse, ReportText) {
  struct Case {
    ParseError error;
    const char* text;
  };
  // Expected labels form a comma list with "or" before the last one, and empty labels are dropped.
  // With no items at all, "unknown parse error" follows the position directly, without a newline.
  std::vector<Case> cases = {
      {error(at(1, 1), {Parse::kEndOfInput}, {"space", "\";\"", "\"(\""}),
       "\"(test)\" (line 1, column 1):\nunexpected end of input\nexpecting space, \";\" or \"(\""},
      {error(at(2, 3), {U'\t'}, {"\"sat\""}),
       "\"(test)\" (line 2, column 3):\nunexpected \"\\t\"\nexpecting \"sat\""},
      {error(at(1, 3), {Parse::kEndOfInput}, {"space", "\"unsat\""}),
       "\"(test)\" (line 1, column 3):\nunexpected end of input\nexpecting space or \"unsat\""},
      // Only the first unexpected item is shown; a text met again keeps its
      // first place.
      {error(at(4, 2), {U'"', U'y'}, {"a", "b", "a", "a", "c"}),
       "\"(test)\" (line 4, column 2):\nunexpected \"\\\"\"\nexpecting a, b or c"},
      {error(at(1, 1), {0x1}, {}), "\"(test)\" (line 1, column 1):\nunexpected \"\\SOH\""},
      {error(at(1, 1), {}, {"digit"}), "\"(test)\" (line 1, column 1):\nexpecting digit"},
      {error(at(1, 1), {U'x'}, {"", "a"}), "\"(test)\" (line 1, column 1):\nunexpected \"x\"\nexpecting a"},
      {error(at(1, 1), {U'x'}, {""}), "\"(test)\" (line 1, column 1):\nunexpected \"x\""},
      {error(at(7, 1), {}, {}), "\"(test)\" (line 7, column 1):unknown parse error"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse::render_parse_error(c.error), c.text);
}

// White space in the style of the solver answer: a repetition labelled as a
// whole, whose single characters carry their own label.
const auto whiteSpace =
    Parse::label("white space", Parse::skipMany(Parse::label("space", Parse::satisfy(isSpace))));
const Parse::Literal sat("sat");

// Reads optional white space and then "sat". On failure the sequence reports the error gathered
// across both steps.
Reply<Unit> spacedSat(Input& in) {
  Parse::Sequence seq(in);
  if (!seq(whiteSpace) || !seq(sat)) return seq.failure<Unit>();
  return seq.success(Unit{});
}

TEST(Parse, LabelOfARepetitionAppliesOnlyWhereItReadNothing) {
  // On empty input the repetition read nothing, so its own label "white space" appears beside
  // "sat".
  EXPECT_EQ(report("", spacedSat),
            "\"(test)\" (line 1, column 1):\nunexpected end of input\nexpecting white space or \"sat\"");
  // After two spaces the repetition has read something, so the inner label "space" appears
  // instead, at column 3.
  EXPECT_EQ(report("  ", spacedSat),
            "\"(test)\" (line 1, column 3):\nunexpected end of input\nexpecting space or \"sat\"");
  EXPECT_EQ(report(" \n sat", spacedSat), "ok");
  // The fast character runs give what the repetition of labelled tests gives.
  auto digits = Parse::many1Satisfy([](char32_t c) { return c >= U'0' && c <= U'9'; }, "digit");
  // After "12", the x at column 3 is reported with "digit" from the character run and ")" from the
  // literal.
  EXPECT_EQ(report("12x",
                   [&](Input& in) {
                     Parse::Sequence seq(in);
                     if (!seq(digits) || !seq(Parse::Literal(")"))) return seq.failure<Unit>();
                     return seq.success(Unit{});
                   }),
            "\"(test)\" (line 1, column 3):\nunexpected \"x\"\nexpecting digit or \")\"");
}

TEST(Parse, LiteralMatchingInPartIsReportedWhereItBegan) {
  Input in = Input::fromString("(test)", "infeasibilities");
  // The literal matches a long prefix and then differs. The reply counts as consuming, yet the
  // error stands at column 1 and names the whole literal.
  Reply<Unit> r = Parse::Literal("infeasibility")(in);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.consumed);
  EXPECT_EQ(Parse::render_parse_error(r.error),
            "\"(test)\" (line 1, column 1):\nunexpected \"i\"\nexpecting \"infeasibility\"");

  Input other = Input::fromString("(test)", "rule");
  r = Parse::Literal("infeasible?")(other);
  // "rule" differs at its first character, so nothing is consumed and the input stays at column 1.
  EXPECT_FALSE(r.consumed);
  EXPECT_EQ(other.position().column, 1);
}

TEST(Parse, ChoiceTriesTheNextAlternativeOnlyAfterAFailureWithoutConsuming) {
  auto abc = Parse::Literal("abc");
  auto abd = Parse::Literal("abd");
  // The first alternative consumed "ab": the second is not tried.
  EXPECT_EQ(report("abd", Parse::choice(abc, abd)),
            "\"(test)\" (line 1, column 1):\nunexpected \"d\"\nexpecting \"abc\"");
  // Restarted, the first alternative's failure lets the second run from the
  // start.
  EXPECT_EQ(report("abd", Parse::choice(Parse::attempt(abc), abd)), "ok");
  // Both alternatives fail without consuming here, so their expected labels merge at column 1.
  EXPECT_EQ(report("xyz", Parse::choice(Parse::attempt(abc), abd)),
            "\"(test)\" (line 1, column 1):\nunexpected \"x\"\nexpecting \"abc\" or \"abd\"");
}

TEST(Parse, RestartKeepsTheErrorOfTheFurthestAlternative) {
  // "(a" then "b", restarted: its error stands at column 3, beyond the start,
  // and wins the merge against the second alternative's error at column 1.
  auto ab = [](Input& in) {
    Parse::Sequence seq(in);
    if (!seq(Parse::Literal("(a")) || !seq(Parse::Literal("b"))) return seq.failure<Unit>();
    return seq.success(Unit{});
  };
  Input in = Input::fromString("(test)", "(ax");
  // attempt rewinds the input to column 1 and reports no consumption, but keeps the error from
  // column 3.
  Reply<Unit> r = Parse::choice(Parse::attempt(ab), Parse::Literal("z"))(in);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.consumed);
  EXPECT_EQ(in.position().column, 1);
  EXPECT_EQ(Parse::render_parse_error(r.error),
            "\"(test)\" (line 1, column 3):\nunexpected \"x\"\nexpecting \"b\"");
}

TEST(Parse, RepetitionKeepsOnlyTheErrorOfItsLastAttempt) {
  auto item = [](Input& in) {
    Parse::Sequence seq(in);
    if (!seq(Parse::Literal("a")) || !seq(whiteSpace)) return seq.failure<Unit>();
    return seq.success(Unit{});
  };
  auto items = [&](Input& in) {
    Parse::Sequence seq(in);
    if (!seq(Parse::many(item)) || !seq(Parse::Literal(")"))) return seq.failure<Unit>();
    return seq.success(Unit{});
  };
  // After "a a ", the repetition's last try fails at x without consuming. Only that try's "a"
  // joins ")"; errors from earlier items are not kept.
  EXPECT_EQ(report("a a x", items), "\"(test)\" (line 1, column 5):\nunexpected \"x\"\nexpecting \"a\" or \")\"");
  // A repetition whose item fails after consuming fails with it.
  EXPECT_EQ(report("aa", Parse::many(Parse::Literal("ab"))),
            "\"(test)\" (line 1, column 1):\nunexpected \"a\"\nexpecting \"ab\"");
  Input in = Input::fromString("(test)", "aaab");
  // many1 collects the three a's and stops at b without failing.
  auto r = Parse::many1(Parse::satisfy([](char32_t c) { return c == U'a'; }))(in);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.value->size(), 3u);
}

TEST(Parse, InputPullsOnlyWhatTheReaderLooksAt) {
  std::string text = "sat \xE2\x80\x83((x 1))";
  std::size_t pulled = 0;
  // One byte at a time, as a slow pipe might give them.
  Input in("(stdin)", "the answer", [&](char* buffer, std::size_t) -> std::size_t {
    if (pulled == text.size()) return 0;
    buffer[0] = text[pulled++];
    return 1;
  });
  ASSERT_TRUE(Parse::Literal("sat")(in).ok);
  // Matching "sat" pulls exactly its three bytes, with no further lookahead.
  EXPECT_EQ(pulled, 3u);
  EXPECT_EQ(in.peek(), U' ');
  in.advance();
  EXPECT_EQ(in.peek(), U'\u2003');  // decoded across three pulls
  // The blank and the three bytes of U+2003 bring the count from 3 to 7.
  EXPECT_EQ(pulled, 7u);
  // all() returns the whole text, pulling the rest, and leaves the current character where it was.
  EXPECT_EQ(in.all(), text);
  EXPECT_EQ(in.peek(), U'\u2003');
}

TEST(ParseDeathTest, BytesThatAreNotUTF8EndTheRun) {
  // Each input has a valid first line followed by bytes that do not form valid UTF-8.
  for (const char* bad :
       {"ab\n\xFF", "ab\n\xC0\x80", "ab\n\xED\xA0\x80", "ab\n\xF4\x90\x80\x80", "ab\n\xE2\x82"}) {
    Input in = Input::fromString("(test)", bad);
    in.advance();
    in.advance();
    in.advance();
    EXPECT_EXIT(in.peek(), ::testing::ExitedWithCode(1),
                "^ovrin: \\(test\\): the text is not valid UTF-8 \\(line 2, column 1\\)\n$");
  }
}

}  // namespace
}  // namespace ovrin
