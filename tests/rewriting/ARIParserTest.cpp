#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rewriting/ARIParser.hpp"

namespace ovrin {
namespace {

using Term::F;
using Term::V;

const std::string kHeader = "(format TRS :problem infeasibility)\n";

std::variant<INF::INFProblem, Parse::ParseError> readText(const std::string& text) {
  Parse::Input in = Parse::Input::fromString(ARIParser::kSourceName, text);
  return Parse::run(in, ARIParser::ari_file);
}

std::string report(const std::string& text) {
  auto result = readText(text);
  if (auto* e = std::get_if<Parse::ParseError>(&result)) return Parse::render_parse_error(*e);
  return "accepted:\n" + INF::show(std::get<INF::INFProblem>(result));
}

INF::INFProblem problem(const std::string& text) {
  auto result = readText(text);
  if (auto* e = std::get_if<Parse::ParseError>(&result)) {
    ADD_FAILURE() << Parse::render_parse_error(*e);
    return INF::Oriented({}, {});
  }
  return std::get<INF::INFProblem>(result);
}

// The report lines after the first one, which names the source and position.
std::string at(int line, int column, const std::string& rest) {
  return "\"(readARI)\" (line " + std::to_string(line) + ", column " + std::to_string(column) + "):\n" + rest;
}

const std::string kBlanksOrOpen = "expecting space, \";\" or \"(\"";

TEST(ARIParser, HeaderReports) {
  struct Case {
    std::string text;
    std::string report;
  };
  std::vector<Case> cases = {
      {"", at(1, 1, "unexpected end of input\n" + kBlanksOrOpen)},
      {"  \n\t", at(2, 9, "unexpected end of input\n" + kBlanksOrOpen)},
      {"(format XTRS :problem infeasibility)",
       at(1, 9, "unexpected \"X\"\nexpecting space, \";\", \"TRS\" or \"CTRS\"")},
      {"(formatXTRS :problem infeasibility)",
       at(1, 8, "unexpected \"X\"\nexpecting space, \";\", \"TRS\" or \"CTRS\"")},
      {"(format TRX :problem infeasibility)", at(1, 9, "unexpected \"X\"\nexpecting \"TRS\"")},
      {"(format CTRX oriented :problem infeasibility)", at(1, 9, "unexpected \"X\"\nexpecting \"CTRS\"")},
      {"(format CTRS orient :problem infeasibility)", at(1, 14, "unexpected \" \"\nexpecting \"oriented\"")},
      {"(format CTRS Oriented :problem infeasibility)",
       at(1, 14, "unexpected \"O\"\nexpecting space, \";\", \"oriented\", \"join\" or \"semi-equational\"")},
      {"(format CTRS :problem infeasibility)",
       at(1, 14, "unexpected \":\"\nexpecting space, \";\", \"oriented\", \"join\" or \"semi-equational\"")},
      {"(format CTRS joint :problem infeasibility)",
       at(1, 18, "unexpected \"t\"\nexpecting space, \";\" or \":problem\"")},
      {"(format TRS :problem infeasibilities)", at(1, 22, "unexpected \"i\"\nexpecting \"infeasibility\"")},
      {"(format TRS :problem infeasibility)", at(1, 36, "unexpected end of input\n" + kBlanksOrOpen)},
      // A byte order mark is no blank.
      {"\xEF\xBB\xBF" + kHeader + "(infeasible? (= x y))\n", at(1, 1, "unexpected \"\\65279\"\n" + kBlanksOrOpen)},
      // The tab after TRS (column 12) moves to column 17.
      {"(format TRS\t:problem infeasibility)", at(1, 40, "unexpected end of input\n" + kBlanksOrOpen)},
  };
  for (const Case& c : cases) EXPECT_EQ(report(c.text), c.report) << c.text;
}

TEST(ARIParser, FormReports) {
  const std::string infeasibleExpected = "expecting space, \";\" or \"infeasible?\"";
  struct Case {
    std::string forms;
    std::string report;
  };
  std::vector<Case> cases = {
      // A malformed fun or rule form is reported at its keyword, as the query
      // form that was tried last sees it.
      {"(fun f x)", at(2, 2, "unexpected \"f\"\n" + infeasibleExpected)},
      {"(fun f -1)", at(2, 2, "unexpected \"f\"\n" + infeasibleExpected)},
      {"(fun f)", at(2, 2, "unexpected \"f\"\n" + infeasibleExpected)},
      {"(fun f 2 3)", at(2, 2, "unexpected \"f\"\n" + infeasibleExpected)},
      {"(fun f 1.5)", at(2, 2, "unexpected \"f\"\n" + infeasibleExpected)},
      {"(fun f \uFF11)", at(2, 2, "unexpected \"f\"\n" + infeasibleExpected)},
      {"(FUN f 1)", at(2, 2, "unexpected \"F\"\n" + infeasibleExpected)},
      {"(rule)", at(2, 2, "unexpected \"r\"\n" + infeasibleExpected)},
      {"( rule)", at(2, 3, "unexpected \"r\"\n" + infeasibleExpected)},
      {"(rule a)", at(2, 2, "unexpected \"r\"\n" + infeasibleExpected)},
      {"(rule a b (>= a b))", at(2, 2, "unexpected \"r\"\n" + infeasibleExpected)},
      {"(sort S)", at(2, 2, "unexpected \"s\"\n" + infeasibleExpected)},
      // A keyword that matches "infeasible?" in part.
      {"(in f 2)", at(2, 2, "unexpected \" \"\nexpecting \"infeasible?\"")},
      {"(infeasible (= x y))", at(2, 2, "unexpected \" \"\nexpecting \"infeasible?\"")},
      {"(infeasibility (= x y))", at(2, 2, "unexpected \"i\"\nexpecting \"infeasible?\"")},
      // No query form at all.
      {"(rule a b)\n", at(3, 1, "unexpected end of input\n" + kBlanksOrOpen)},
      {"(fun f 2))", at(2, 10, "unexpected \")\"\n" + kBlanksOrOpen)},
      {"x", at(2, 1, "unexpected \"x\"\n" + kBlanksOrOpen)},
      // Faults inside the query form are reported where they lie.
      {"(infeasible?)", at(2, 13, "unexpected \")\"\n" + kBlanksOrOpen)},
      {"(infeasible? (f x))", at(2, 15, "unexpected \"f\"\nexpecting space, \";\" or \"=\"")},
      // A comment after the query must end with a line feed.
      {"(infeasible? (= x y))\n; done", at(3, 7, "unexpected end of input\nexpecting \"\\n\"")},
  };
  for (const Case& c : cases) EXPECT_EQ(report(kHeader + c.forms), c.report) << c.forms;
}

TEST(ARIParser, TermReports) {
  // The term under test is the left side of the query's condition, which
  // starts at line 2, column 17.
  const std::string prefix = kHeader + "(infeasible? (= ";
  struct Case {
    std::string term;
    int column;
    std::string rest;
  };
  std::vector<Case> cases = {
      {")", 17, "unexpected \")\"\n" + kBlanksOrOpen},
      {":", 17, "unexpected \":\"\n" + kBlanksOrOpen},
      {"", 17, "unexpected end of input\n" + kBlanksOrOpen},
      {"()", 18, "unexpected \")\"\nexpecting space or \";\""},
      {"((f x) y)", 18, "unexpected \"(\"\nexpecting space or \";\""},
      {"(f)", 19, "unexpected \")\"\n" + kBlanksOrOpen},
      {"(f x", 21, "unexpected end of input\nexpecting space, \";\", \"(\" or \")\""},
      {"(f x y", 23, "unexpected end of input\nexpecting \"(\", space, \";\" or \")\""},
      {"(f x :", 22, "unexpected \":\"\nexpecting space, \";\", \"(\" or \")\""},
      {"(f x y :", 24, "unexpected \":\"\nexpecting \"(\", space, \";\" or \")\""},
      // U+00A0 belongs to the head, which is then left without arguments.
      {"(f\u00A0x)", 21, "unexpected \")\"\n" + kBlanksOrOpen},
  };
  for (const Case& c : cases) EXPECT_EQ(report(prefix + c.term), at(2, c.column, c.rest)) << c.term;
}

TEST(ARIParser, WorkedExample) {
  INF::INFProblem p = problem(kHeader +
                              "(fun f 1)\n(fun a 0)\n(rule (f x) x (= x a))\n(rule a b)\n"
                              "(infeasible? (= (f y) b) (= y a))\n");
  EXPECT_EQ(p.kind, INF::Kind::Oriented);
  // The last rule of the file comes first; b is declared nowhere, so it is a
  // variable.
  ASSERT_EQ(p.rules.size(), 2u);
  EXPECT_TRUE(p.rules[0].conditions.empty());
  EXPECT_EQ(p.rules[0].rule, Rule::Rule(F("a"), V("b")));
  EXPECT_EQ(p.rules[1].rule, Rule::Rule(F("f", {V("x")}), V("x")));
  EXPECT_EQ(p.rules[1].conditions, (std::vector<CRule::Condition>{{V("x"), F("a")}}));
  EXPECT_EQ(p.queries, (INF::Queries{{F("f", {V("y")}), V("b")}, {V("y"), F("a")}}));
}

TEST(ARIParser, OrderOfRulesConditionsAndDeclarations) {
  INF::INFProblem p = problem(
      "(format CTRS oriented :problem infeasibility)\n"
      "(rule (r1 c) c)\n"
      "(fun c 0)\n"
      "(rule (r2 c) c (= a b) (= c d))\n"
      "(rule (r3 c) c)\n"
      "(infeasible? (= c x) (= y c))\n");
  EXPECT_EQ(INF::show(p),
            "reachability problem:\nqueries: c ->> x /\\ y ->> c\nCTRS (oriented):\n"
            "  r3(c) -> c\n  r2(c) -> c <== a ->> b /\\ c ->> d\n  r1(c) -> c\n");
  // c is a variable before its declaration and a constant after it.
  EXPECT_TRUE(p.rules[2].rule.second.isVariable());
  EXPECT_FALSE(p.rules[1].rule.second.isVariable());
  EXPECT_FALSE(p.queries[0].first.isVariable());
}

TEST(ARIParser, AcceptedTexts) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::string xy = "accepted:\nreachability problem:\nqueries: x ->> y\nCTRS (oriented):\n";
  std::vector<Case> cases = {
      {kHeader + "(infeasible? (= x y))\n", xy},
      {"(formatTRS:probleminfeasibility)(infeasible?(= x y))", xy},
      {"(format TRS :problem infeasibility)\r\n(infeasible? (= x y))\r\n", xy},
      {"; leading comment\n(\tformat\fTRS\u3000:problem ;c\n infeasibility\u00A0)(infeasible? (= x y)) ; end\n",
       xy},
      // Nothing after the query is read.
      {kHeader + "(infeasible? (= x y)) (infeasible? (= a b)) (rule ))) garbage", xy},
      {kHeader + "(infeasible? (= x y))\n; done\n", xy},
      // No blank is needed after a keyword; the arity is never evaluated.
      {kHeader + "(funny 2)(fun f 0000000000000000000000000000000000000001)(rule(f ny)ny)(infeasible?(= x y))",
       "accepted:\nreachability problem:\nqueries: x ->> y\nCTRS (oriented):\n  f(ny) -> ny\n"},
      // Keywords and = are ordinary names inside terms.
      {kHeader + "(infeasible? (= (= rule fun) (infeasible? f#)))",
       "accepted:\nreachability problem:\nqueries: =(rule,fun) ->> infeasible?(f#)\nCTRS (oriented):\n"},
      // A TRS header keeps conditions; the other kinds are read too.
      {kHeader + "(rule a b (= a b))(infeasible? (= x y))",
       "accepted:\nreachability problem:\nqueries: x ->> y\nCTRS (oriented):\n  a -> b <== a ->> b\n"},
      {"(format CTRS join :problem infeasibility)(infeasible? (= x y))",
       "accepted:\nreachability problem:\nqueries: x ->> y\nCTRS (join):\n"},
      {"(format CTRS semi-equational :problem infeasibility)(infeasible? (= x y))",
       "accepted:\nreachability problem:\nqueries: x ->> y\nCTRS (semi-equational):\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(report(c.text), c.shown) << c.text;
}

TEST(ARIParser, NamesHoldWhatOnlyTheirDelimitersEnd) {
  // A carriage return after a name belongs to it; U+00A0 and U+2028 are name
  // characters; ";" and ":" end a name.
  INF::INFProblem p = problem(kHeader +
                              "(fun a 0)\n"
                              "(rule (f x) x\r\n)\n"
                              "(infeasible? (= a\u00A0b (g\u2028x a)) (= a;note\nz))\n");
  ASSERT_EQ(p.rules.size(), 1u);
  EXPECT_EQ(p.rules[0].rule.second, V("x\r"));
  EXPECT_EQ(p.rules[0].rule.first, F("f", {V("x")}));
  ASSERT_EQ(p.queries.size(), 2u);
  EXPECT_EQ(p.queries[0].first, V("a\u00A0b"));
  EXPECT_EQ(p.queries[0].second, F("g\u2028x", {F("a")}));
  EXPECT_EQ(p.queries[1], INF::Query(F("a"), V("z")));
  // A ":" ends the name z and is then no token at all.
  EXPECT_EQ(report(kHeader + "(infeasible? (= a z:))\n"),
            at(2, 20, "unexpected \":\"\nexpecting space, \";\" or \")\""));
}

TEST(ARIParser, DeeplyNestedTerms) {
  const int depth = 100000;
  std::string nested;
  for (int i = 0; i < depth; ++i) nested += "(f ";
  nested += "x";
  std::string text = kHeader + "(infeasible? (= " + nested + std::string(depth, ')') + " y))\n";
  INF::INFProblem p = problem(text);
  ASSERT_EQ(p.queries.size(), 1u);
  EXPECT_EQ(Term::size(p.queries[0].first), depth + 1);

  // Unbalanced: the report stands at the end of the input.
  std::string open = kHeader + "(infeasible? (= " + nested;
  std::string r = report(open);
  EXPECT_EQ(r.substr(0, r.find(':')),
            "\"(readARI)\" (line 2, column " + std::to_string(open.size() - kHeader.size() + 1) + ")");
}

class ARIFileTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& content) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  void SetUp() override {
    // Named after the test, not the process: death tests rerun the test in a
    // new process, which must see the same paths.
    dir_ = ::testing::TempDir() + "ovrin-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(ARIFileTest, ReadsAFile) {
  std::string path = write("p.ari",
                           "(format CTRS oriented :problem infeasibility)\r\n(fun a 0)\r\n"
                           "(rule (f x) a (= x a))\r\n(infeasible? (= (f a) x))\r\n");
  auto result = ARIParser::readARI(path);
  ASSERT_TRUE(std::holds_alternative<INF::INFProblem>(result));
  EXPECT_EQ(INF::show(std::get<INF::INFProblem>(result)),
            "reachability problem:\nqueries: f(a) ->> x\nCTRS (oriented):\n  f(x) -> a <== x ->> a\n");

  std::string bad = write("bad.ari", "(format TRS :problem infeasibility)\n(rule a b)\n");
  result = ARIParser::readARI(bad);
  ASSERT_TRUE(std::holds_alternative<Parse::ParseError>(result));
  EXPECT_EQ(Parse::render_parse_error(std::get<Parse::ParseError>(result)),
            at(3, 1, "unexpected end of input\n" + kBlanksOrOpen));
}

TEST_F(ARIFileTest, FilesThatCannotBeReadEndTheRun) {
  std::string missing = dir_ + "/missing.ari";
  EXPECT_EXIT(ARIParser::readARI(missing), ::testing::ExitedWithCode(1),
              "^ovrin: " + missing + ": openFile: does not exist \\(No such file or directory\\)\n$");
  EXPECT_EXIT(ARIParser::readARI(dir_), ::testing::ExitedWithCode(1),
              "^ovrin: " + dir_ + ": openFile: inappropriate type \\(is a directory\\)\n$");
  // Root reads any file, so the message is checked on its own.
  EXPECT_EQ(ARIParser::openFileError("p.ari", EACCES), "p.ari: openFile: permission denied (Permission denied)");

  std::string latin1 = write("latin1.ari", kHeader + "(infeasible? (= caf\xE9 y))\n");
  EXPECT_EXIT(ARIParser::readARI(latin1), ::testing::ExitedWithCode(1),
              "^ovrin: " + latin1 + ": the text is not valid UTF-8 \\(line 2, column 20\\)\n$");
}

}  // namespace
}  // namespace ovrin
