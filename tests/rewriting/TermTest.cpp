/*
 * Tests for terms, covering printing without blanks and structural equality in which a variable
 * never equals a constant. They also cover preorder positions, node counts, subterm lists, access
 * and replacement at positions, substitution, symbol and variable lists, and marking the root with
 * #. Misused positions end the run with exit code 1, and a final test runs the operations on a
 * term 100,000 levels deep.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rewriting/Term.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin::Term {
namespace {

using ovrin::testing::term;
using ::testing::ElementsAre;

// Turns a term list into printed strings so that the matchers can compare whole lists.
std::vector<std::string> shown(const Terms& ts) {
  std::vector<std::string> out;
  for (const Term& t : ts) out.push_back(show(t));
  return out;
}

TEST(Term, PrintedFormHasNoBlanks) {
  EXPECT_EQ(show(F("f", {V("x"), F("g", {F("a")})})), "f(x,g(a))");
  EXPECT_EQ(show(V("x")), "x");
  EXPECT_EQ(show(F("x")), "x");
  EXPECT_EQ(F("f", {V("x"), F("a")}).str(), "f(x,a)");
  // An empty function name still prints its parentheses, and an empty variable name prints
  // nothing.
  EXPECT_EQ(show(F("", {V("")})), "()");
}

TEST(Term, EqualityIsStructural) {
  EXPECT_EQ(term("f(x,g(a))"), term("f(x,g(a))"));
  EXPECT_NE(V("x"), F("x"));  // a variable never equals a constant of the same name
  EXPECT_NE(term("f(a)"), term("f(a,b)"));
  EXPECT_NE(term("f(a,b)"), term("f(b,a)"));
  EXPECT_NE(term("f(x)"), term("g(x)"));
}

TEST(Term, PositionsInPreorder) {
  Term t = term("f(x,g(y))");
  // Positions are paths of zero-based argument indices, with the root as the empty path; a
  // constant counts as a function position and a variable does not.
  EXPECT_THAT(positions(t), ElementsAre(Position{}, Position{0}, Position{1}, Position{1, 0}));
  EXPECT_THAT(functionPositions(t), ElementsAre(Position{}, Position{1}));
  EXPECT_THAT(positions(V("x")), ElementsAre(Position{}));
  EXPECT_TRUE(functionPositions(V("x")).empty());
  EXPECT_THAT(positions(F("a")), ElementsAre(Position{}));
  EXPECT_THAT(functionPositions(F("a")), ElementsAre(Position{}));
}

TEST(Term, SizesCountNodes) {
  EXPECT_EQ(size(V("x")), 1);
  EXPECT_EQ(size(F("a")), 1);
  // f, x, g and a make four nodes.
  EXPECT_EQ(size(term("f(x,g(a))")), 4);
}

TEST(Term, SubtermsKeepFirstOccurrences) {
  // Subterms come in preorder without repeats, so the b and a inside h(b,a) are not listed again.
  EXPECT_THAT(shown(subterms(term("f(g(a,b),h(b,a))"))),
              ElementsAre("f(g(a,b),h(b,a))", "g(a,b)", "a", "b", "h(b,a)"));
  EXPECT_THAT(shown(subterms(term("f(a,a)"))), ElementsAre("f(a,a)", "a"));
  // properSubterms leaves out the root but keeps repeats.
  EXPECT_THAT(shown(properSubterms(term("f(a,a)"))), ElementsAre("a", "a"));
  EXPECT_THAT(shown(subterms(V("x"))), ElementsAre("x"));
  EXPECT_TRUE(properSubterms(V("x")).empty());
  EXPECT_TRUE(properSubterms(F("a")).empty());
  // A variable and a constant of one name are different subterms.
  EXPECT_EQ(subterms(F("f", {V("x"), F("x")})).size(), 3u);
}

TEST(Term, SubtermAtAndReplace) {
  EXPECT_EQ(subtermAt(term("f(x,b)"), {1}), F("b"));
  EXPECT_EQ(subtermAt(V("x"), {}), V("x"));
  // At a function node, replace ignores an index that is too large or negative and returns the
  // term unchanged; at a constant, index 0 is ignored as well.
  EXPECT_EQ(replace(term("f(a,b)"), F("c"), {5}), term("f(a,b)"));
  EXPECT_EQ(replace(term("f(a,b)"), F("c"), {-1}), term("f(a,b)"));
  EXPECT_EQ(replace(F("a"), F("c"), {0}), F("a"));
  // The empty path replaces the whole term, even a variable.
  EXPECT_EQ(replace(V("x"), F("c"), {}), F("c"));
  EXPECT_EQ(replace(term("f(a,g(b))"), V("y"), {1, 0}), term("f(a,g(y))"));
}

TEST(TermDeathTest, MisusedPathsEndTheRun) {
  // A path below a variable ends the run with the bare message, while an index too large for a
  // node or a negative index gets its own message.
  EXPECT_EXIT(subtermAt(term("f(x,b)"), {0, 0}), ::testing::ExitedWithCode(1), "^ovrin: subtermAt\n$");
  EXPECT_EXIT(subtermAt(term("f(x,b)"), {2}), ::testing::ExitedWithCode(1), "^ovrin: subtermAt: index too large");
  EXPECT_EXIT(subtermAt(term("f(x,b)"), {1, 0}), ::testing::ExitedWithCode(1), "index too large");
  EXPECT_EXIT(subtermAt(term("f(x,b)"), {-1}), ::testing::ExitedWithCode(1), "negative index");
  // Unlike a constant, a variable ends the run when replace goes below it, and a variable cannot
  // be marked with #.
  EXPECT_EXIT(replace(V("x"), F("c"), {0}), ::testing::ExitedWithCode(1), "^ovrin: replace\n$");
  EXPECT_EXIT(sharp(V("x")), ::testing::ExitedWithCode(1), "^ovrin: cannot sharp variables\n$");
}

TEST(Term, SubstitutionIsSimultaneousAndFirstBindingWins) {
  // Bindings apply at once, so y becomes x and not a; the first binding for x wins, and domain
  // lists each name once, in first order.
  Substitution sigma = {{"x", F("a")}, {"x", F("b")}, {"y", V("x")}};
  EXPECT_EQ(substitute(term("f(x,y)"), sigma), term("f(a,x)"));
  EXPECT_THAT(domain({{"x", F("a")}, {"y", F("b")}, {"x", F("c")}}), ElementsAre("x", "y"));
}

TEST(Term, SymbolAndVariableLists) {
  Term t = term("f(a,f(b))");
  // Entries are distinct name-arity pairs in preorder, and functions keeps each name once.
  EXPECT_EQ(signatureOf(t), (Signature{{"f", 2}, {"a", 0}, {"f", 1}, {"b", 0}}));
  EXPECT_THAT(functions(t), ElementsAre("f", "a", "b"));
  EXPECT_TRUE(signatureOf(V("x")).empty());
  EXPECT_THAT(variables(term("f(x,g(y,x),z)")), ElementsAre("x", "y", "z"));
  EXPECT_TRUE(variables(F("a")).empty());
  // count counts only variable occurrences, so the symbol x is not counted.
  EXPECT_EQ(count(F("x", {V("x")}), "x"), 1);
  EXPECT_EQ(count(term("f(x,g(x,y))"), "x"), 2);
}

TEST(Term, SharpMarksOnlyTheRoot) {
  EXPECT_EQ(sharp(term("f(g(x))")), F("f#", {term("g(x)")}));
  EXPECT_EQ(show(sharp(F("a"))), "a#");
}

// A term nested 100,000 levels deep goes through every operation.
TEST(Term, DeepTermsAreHandled) {
  const int depth = 100000;
  auto chain = [&](const char* leaf) {
    Term t = V(leaf);
    // Alternates g and f, so f ends at the root because the last i, 99999, is odd.
    for (int i = 0; i < depth; ++i) t = F(i % 2 ? "f" : "g", {t});
    return t;
  };
  Term t = chain("x");
  Term u = chain("x");
  Term w = chain("y");
  EXPECT_EQ(t, u);
  EXPECT_NE(t, w);
  std::string printed = show(t);
  // Each of the 100,000 unary nodes prints a letter and two parentheses, and the leaf adds one
  // letter: 3 × 100000 + 1.
  EXPECT_EQ(printed.size(), std::size_t{depth} * 3 + 1);
  EXPECT_EQ(printed.substr(0, 4), "f(g(");
  // Every level is a distinct subterm, and the leaf adds one more.
  EXPECT_EQ(subterms(t).size(), std::size_t{depth} + 1);
  EXPECT_THAT(variables(t), ElementsAre("x"));
  EXPECT_EQ(signatureOf(t), (Signature{{"f", 1}, {"g", 1}}));
  EXPECT_EQ(size(t), depth + 1);
  // Renaming the leaf from x to y gives exactly the chain that ends in y.
  EXPECT_EQ(substitute(t, {{"x", V("y")}}), w);
}

}  // namespace
}  // namespace ovrin::Term
