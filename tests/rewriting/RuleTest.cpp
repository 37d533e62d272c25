/*
 * Tests for single rewrite rules and for rule lists. They cover printing, flipping and size, and
 * symbol and variable lists in left-then-right first-occurrence order. They also cover the
 * variable-condition and non-duplication checks, renaming, substitution and subset. The TRS tests
 * repeat these on lists and check that asking for a missing symbol's arity ends the run with exit
 * code 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rewriting/Rule.hpp"
#include "rewriting/TRS.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin {
namespace {

using ovrin::testing::pair;
using ::testing::ElementsAre;

TEST(Rule, PrintedFormAndFlip) {
  EXPECT_EQ(Rule::showRule(pair("f(x) -> x")), "f(x) -> x");
  EXPECT_EQ(Rule::showRule(pair("a -> b")), "a -> b");
  EXPECT_EQ(Rule::flip(pair("f(x) -> x")), pair("x -> f(x)"));
  // Size counts the nodes of both sides: f(x) has two and x has one.
  EXPECT_EQ(Rule::size(pair("f(x) -> x")), 3);
}

TEST(Rule, UnionsKeepTheLeftSideFirst) {
  // x and y come from the left side and z only from the right.
  EXPECT_THAT(Rule::variables(pair("f(x,y) -> g(z,x)")), ElementsAre("x", "y", "z"));
  EXPECT_THAT(Rule::variables(pair("x -> f(y,x)")), ElementsAre("x", "y"));
  EXPECT_EQ(Rule::signatureOf(pair("f(a) -> f(a,b)")), (Term::Signature{{"f", 1}, {"a", 0}, {"f", 2}, {"b", 0}}));
  EXPECT_EQ(Rule::signatureOf(pair("x -> g(x)")), (Term::Signature{{"g", 1}}));
  EXPECT_THAT(Rule::functions(pair("f(a) -> g(f(b))")), ElementsAre("f", "a", "g", "b"));
  EXPECT_TRUE(Rule::functions(pair("x -> y")).empty());
}

TEST(Rule, Properties) {
  struct Case {
    const char* rule;
    bool variableCondition;
    bool nonDuplicating;
  };
  // variableCondition fails for a variable left side or for a right-side variable absent from the
  // left. non_duplicating fails when a variable occurs more often on the right than on the left,
  // which also catches y in f(x) -> y.
  for (const Case& c :
       {Case{"x -> f(x)", false, true}, Case{"f(x) -> g(x,y)", false, false}, Case{"f(x,y) -> y", true, true},
        Case{"a -> b", true, true}, Case{"f(x) -> g(x,x)", true, false}, Case{"f(x,x) -> g(x)", true, true},
        Case{"f(x) -> y", false, false}}) {
    EXPECT_EQ(Rule::variableCondition(pair(c.rule)), c.variableCondition) << c.rule;
    EXPECT_EQ(Rule::non_duplicating(pair(c.rule)), c.nonDuplicating) << c.rule;
  }
}

TEST(Rule, RenameNumbersVariablesInOrder) {
  // Variables are numbered by first occurrence across the whole rule, starting at the given
  // number: x, y, w become z1, z2, z3.
  EXPECT_EQ(Rule::rename("z", 1, pair("f(x,y) -> g(y,w)")), pair("f(z1,z2) -> g(z2,z3)"));
  // Numbering follows occurrence, not the old names, so x2 and x1 swap numbers.
  EXPECT_EQ(Rule::rename("x", 1, pair("f(x2,x1) -> x1")), pair("f(x1,x2) -> x2"));
  Rule::Rule negative = Rule::rename("z", -1, pair("f(x,y) -> y"));
  // A negative start prints its minus sign, giving z-1 and then z0.
  EXPECT_EQ(Rule::showRule(negative), "f(z-1,z0) -> z0");
}

TEST(Rule, SubstituteAndSubset) {
  // Only the first binding of x applies, and the unbound y stays.
  EXPECT_EQ(Rule::substitute(pair("f(x) -> g(x,y)"), {{"x", Term::F("a")}, {"x", Term::F("b")}}),
            pair("f(a) -> g(a,y)"));
  // subset ignores repetition: the empty list is a subset of anything, and {1,1} is a subset of
  // {1}.
  EXPECT_TRUE(Rule::subset<int>({}, {1}));
  EXPECT_TRUE(Rule::subset<int>({1, 1}, {1}));
  EXPECT_FALSE(Rule::subset<int>({1, 2}, {2}));
}

TEST(TRS, WorkedExample) {
  TRS::TRS rules = {pair("f(x,g(y)) -> h(x)"), pair("h(f(a,b)) -> g(k)")};
  EXPECT_EQ(TRS::signatureOf(rules),
            (Term::Signature{{"f", 2}, {"g", 1}, {"h", 1}, {"a", 0}, {"b", 0}, {"k", 0}}));
  EXPECT_THAT(TRS::functions(rules), ElementsAre("f", "g", "h", "a", "b", "k"));
  // Defined symbols are the root symbols of the left sides, in rule order.
  EXPECT_THAT(TRS::definedSymbols(rules), ElementsAre("f", "h"));
  EXPECT_THAT(TRS::variables(rules), ElementsAre("x", "y"));
  EXPECT_EQ(TRS::showTRS(rules), "  f(x,g(y)) -> h(x)\n  h(f(a,b)) -> g(k)\n");
  EXPECT_EQ(TRS::arity("g", rules), 1);
  // A symbol absent from the rules ends the run with exit code 1 and this one-line message on
  // standard error.
  EXPECT_EXIT(TRS::arity("d", rules), ::testing::ExitedWithCode(1),
              "^ovrin: something is wrong about the arity of the function symbol d\n$");
}

TEST(TRS, EdgeCases) {
  TRS::TRS empty;
  EXPECT_EQ(TRS::showTRS(empty), "");
  EXPECT_EQ(TRS::showES(empty), "");
  EXPECT_TRUE(TRS::signatureOf(empty).empty());
  EXPECT_TRUE(TRS::definedSymbols(empty).empty());
  // An empty list passes both checks.
  EXPECT_TRUE(TRS::non_duplicating(empty));
  EXPECT_TRUE(TRS::variableCondition(empty));

  TRS::TRS twoArities = {pair("f(x) -> f(x,x)")};
  EXPECT_EQ(TRS::signatureOf(twoArities), (Term::Signature{{"f", 1}, {"f", 2}}));
  EXPECT_THAT(TRS::functions(twoArities), ElementsAre("f"));
  // With two arities, arity gives the one from the left side, which is met first.
  EXPECT_EQ(TRS::arity("f", twoArities), 1);
  EXPECT_FALSE(TRS::non_duplicating(twoArities));

  TRS::TRS variableLeft = {pair("x -> f(x)")};
  EXPECT_TRUE(TRS::definedSymbols(variableLeft).empty());
  // One rule with a variable left side makes the whole list fail.
  EXPECT_FALSE(TRS::variableCondition(variableLeft));
  EXPECT_THAT(TRS::functions(variableLeft), ElementsAre("f"));

  TRS::TRS twice = {pair("a -> b"), pair("a -> b")};
  EXPECT_EQ(TRS::showTRS(twice), "  a -> b\n  a -> b\n");
  // showES prints each rule as an equation with = and the same indentation.
  EXPECT_EQ(TRS::showES(twice), "  a = b\n  a = b\n");
  EXPECT_EQ(TRS::showEq(pair("f(x) -> x")), "f(x) = x");
  EXPECT_THAT(TRS::functionsES(twice), ElementsAre("a", "b"));
  EXPECT_EQ(TRS::substitute(twice, {}).size(), 2u);
}

}  // namespace
}  // namespace ovrin
