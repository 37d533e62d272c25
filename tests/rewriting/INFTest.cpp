/*
 * Tests for conditional rewrite systems and reachability problems. Rules with conditions are built
 * from text, then checked for their printed form, their signature, their symbol lists and their
 * conversion to plain rules. The INF part checks the printed problem for each kind word, and it
 * checks the tupling of queries into one condition.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rewriting/INF.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin {
namespace {

using ovrin::testing::pair;
using ovrin::testing::term;
using ::testing::ElementsAre;

// Builds a conditional rule from a rule text and zero or more condition texts, leaving the first
// member value-initialized; conditions keep the given order, which is the order showCRule joins
// them with /\.
CRule::CRule crule(const char* rule, std::vector<const char*> conditions = {}) {
  CRule::CRule out{{}, pair(rule)};
  for (const char* c : conditions) out.conditions.push_back(pair(c));
  return out;
}

TEST(CTRS, WorkedExample) {
  // The signature lists the symbols of every rule first and the condition's h and a last, while
  // functions puts each rule's condition symbols right after that rule's own.
  CTRS::CTRS system = {crule("f(x) -> g(x)", {"h(x) ->> a"}), crule("g(b) -> k")};
  EXPECT_EQ(CTRS::signatureOf(system),
            (Term::Signature{{"f", 1}, {"g", 1}, {"b", 0}, {"k", 0}, {"h", 1}, {"a", 0}}));
  EXPECT_THAT(CTRS::functions(system), ElementsAre("f", "g", "h", "a", "b", "k"));
  // Each rule line is indented by two spaces and ends with a newline; its conditions follow after
  // <==.
  EXPECT_EQ(CTRS::showCTRS(system), "  f(x) -> g(x) <== h(x) ->> a\n  g(b) -> k\n");
  // ctrs2trs drops the conditions and keeps the rules in order.
  EXPECT_EQ(CTRS::ctrs2trs(system), (TRS::TRS{pair("f(x) -> g(x)"), pair("g(b) -> k")}));
}

TEST(CTRS, EdgeCases) {
  EXPECT_EQ(CRule::showCRule(crule("f(x) -> x")), "f(x) -> x");
  EXPECT_EQ(CRule::showCRule(crule("f(x,y) -> x", {"x ->> a", "y ->> g(a)"})),
            "f(x,y) -> x <== x ->> a /\\ y ->> g(a)");
  // Entries are name-arity pairs, so f of arity 2 from the condition is a second entry, listed
  // last.
  EXPECT_EQ(CTRS::signatureOf({crule("f(x) -> a", {"f(x,x) ->> a"})}),
            (Term::Signature{{"f", 1}, {"a", 0}, {"f", 2}}));
  CRule::CRule variablesOnly = crule("f(x) -> x", {"x ->> y"});
  EXPECT_EQ(CRule::showCRule(variablesOnly), "f(x) -> x <== x ->> y");
  // Variables are not function symbols, so the condition x ->> y adds nothing.
  EXPECT_THAT(CRule::functions(variablesOnly), ElementsAre("f"));
  EXPECT_EQ(CRule::crule2rule(variablesOnly), pair("f(x) -> x"));
  CTRS::CTRS empty;
  EXPECT_EQ(CTRS::showCTRS(empty), "");
  EXPECT_TRUE(CTRS::signatureOf(empty).empty());
  EXPECT_TRUE(CTRS::functions(empty).empty());
  EXPECT_TRUE(CTRS::ctrs2trs(empty).empty());
  // Duplicate rules are kept and printed twice.
  CTRS::CTRS twice = {crule("f(x) -> x"), crule("f(x) -> x")};
  EXPECT_EQ(CTRS::showCTRS(twice), "  f(x) -> x\n  f(x) -> x\n");
}

TEST(CTRS, ConditionSymbolsComeLastInTheSignatureOnly) {
  CTRS::CTRS system = {crule("f(x) -> x", {"h(x) ->> x"}), crule("g(x) -> x")};
  // h, from the first rule's condition, comes after g here but between f and g in the function
  // list.
  EXPECT_EQ(CTRS::signatureOf(system), (Term::Signature{{"f", 1}, {"g", 1}, {"h", 1}}));
  EXPECT_THAT(CTRS::functions(system), ElementsAre("f", "h", "g"));
}

TEST(INF, ShowINF) {
  struct Case {
    CTRS::CTRS rules;
    INF::Queries queries;
    const char* expected;
  };
  // An empty query list leaves nothing after "queries: ", and an empty rule list ends the text
  // right after the header line.
  std::vector<Case> cases = {
      {{}, {pair("f(x) ->> a")}, "reachability problem:\nqueries: f(x) ->> a\nCTRS (oriented):\n"},
      {{}, {}, "reachability problem:\nqueries: \nCTRS (oriented):\n"},
      {{crule("f(x) -> x", {"x ->> a"})},
       {pair("f(x) ->> a"), pair("y ->> g(y,x)")},
       "reachability problem:\nqueries: f(x) ->> a /\\ y ->> g(y,x)\nCTRS (oriented):\n"
       "  f(x) -> x <== x ->> a\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(INF::showINF(c.rules, c.queries, "oriented"), c.expected);
}

TEST(INF, KindWords) {
  INF::Queries q = {pair("a ->> b")};
  // show takes the word in parentheses from the problem's kind.
  EXPECT_EQ(INF::show(INF::Join({}, q)), "reachability problem:\nqueries: a ->> b\nCTRS (join):\n");
  EXPECT_EQ(INF::show(INF::SemiEquational({}, q)),
            "reachability problem:\nqueries: a ->> b\nCTRS (semi-equational):\n");
  EXPECT_EQ(INF::show(INF::Oriented({}, q)), "reachability problem:\nqueries: a ->> b\nCTRS (oriented):\n");
}

TEST(INF, Tupling) {
  struct Case {
    std::vector<const char*> queries;
    const char* expected;
  };
  // No queries give the constant __tp on both sides, and one query is returned as it is. Two or
  // more queries wrap all left sides and all right sides in __tp, duplicates included, so three s
  // ->> t give arity 3.
  for (const Case& c : {Case{{}, "__tp ->> __tp"}, Case{{"x ->> a(x)"}, "x ->> a(x)"},
                        Case{{"f(x) ->> a", "y ->> g(y,x)"}, "__tp(f(x),y) ->> __tp(a,g(y,x))"},
                        Case{{"s ->> t", "s ->> t", "s ->> t"}, "__tp(s,s,s) ->> __tp(t,t,t)"}}) {
    INF::Queries queries;
    for (const char* q : c.queries) queries.push_back(pair(q));
    EXPECT_EQ(CRule::showCondition(INF::tupling(queries)), c.expected);
  }
  // With no queries both sides are the constant, not a variable.
  EXPECT_FALSE(INF::tupling({}).first.isVariable());
}

TEST(INF, SignatureListsRulesBeforeQueries) {
  CTRS::CTRS rules = {crule("f(x) -> x")};
  INF::Queries queries = {pair("f(x,c) ->> f(x)")};
  // f of arity 2 and c come only from the query, after the rule's f of arity 1.
  EXPECT_EQ(INF::signatureOf_(rules, queries), (Term::Signature{{"f", 1}, {"f", 2}, {"c", 0}}));
  EXPECT_EQ(INF::signatureOf(INF::Oriented(rules, queries)), INF::signatureOf_(rules, queries));
}

}  // namespace
}  // namespace ovrin
