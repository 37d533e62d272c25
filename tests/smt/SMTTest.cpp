/*
 * Tests for the SMT formula and expression builders. Raw constructors such as And and Plus build
 * nodes exactly as written, and these nodes compare structurally in operand order. Lower-case
 * constructors such as conj, disj, iff, plus and ite fold constants away and return an operand's
 * own node when only that operand is left. Further tests fix the first-occurrence order of
 * variables, node counts, and evaluation under a model where missing names read as 0 and true.
 * They also check wrap-around 64-bit arithmetic and the internal check on accessors used on the
 * wrong kind of node.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "smt/SMT.hpp"
#include "support/SMTPrinting.hpp"
#include "util/Assert.hpp"

namespace ovrin::SMT {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Extremes of 64-bit integers, used for the folding and wrap-around cases.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Formulas that are neither top, bottom nor negations, and an expression that
// is not a constant: the operands the simplification rules leave alone.
const Formula x = FVar("x"), y = FVar("y"), z = FVar("z");
const Exp e = Var("e");

// Whether two handles refer to one node: a simplifying constructor that
// returns an operand returns that very value, not a copy.
bool same(const Formula& a, const Formula& b) { return a.id() == b.id(); }
bool same(const Exp& a, const Exp& b) { return a.id() == b.id(); }

// A typed variable pairs a flag with a name; true marks an integer and false marks a Boolean.
TypedVariable integer(const std::string& name) { return {true, name}; }
TypedVariable boolean(const std::string& name) { return {false, name}; }

// ---- structural equality ----

TEST(SMTEquality, ComparesAlternativesFieldsAndListsInOrder) {
  // With no operands, the raw constructors already give the constants: an empty And equals top and
  // an empty Or equals bottom.
  EXPECT_EQ(And({}), top());
  EXPECT_EQ(Or({}), bottom());
  EXPECT_TRUE(And({}).isTop());
  EXPECT_TRUE(Or({}).isBottom());
  EXPECT_FALSE(And({x}).isTop());
  EXPECT_FALSE(Or({x}).isBottom());
  EXPECT_EQ(Val(0), zero());
  EXPECT_EQ(And({x, Gt(Var("a"), Val(-1))}), And({x, Gt(Var("a"), Val(-1))}));
  EXPECT_EQ(Ite(x, Plus({e, Val(2)}), Times({})), Ite(x, Plus({e, Val(2)}), Times({})));

  // Equality never reorders or unwraps: operand order counts, a one-operand And is not its
  // operand, a double Not is not removed, and an empty Plus is not zero.
  EXPECT_NE(And({x, y}), And({y, x}));
  EXPECT_NE(And({x}), x);
  EXPECT_NE(And({x}), Or({x}));
  EXPECT_NE(Plus({}), zero());
  EXPECT_NE(Plus({e}), Times({e}));
  EXPECT_NE(Not(Not(x)), x);
  EXPECT_NE(Iff(x, y), Iff(y, x));
  EXPECT_NE(Eq(e, Val(1)), Geq(e, Val(1)));
  EXPECT_NE(Eq(e, Val(1)), Eq(Val(1), e));
  EXPECT_NE(Var("a"), Var("A"));
  // Names compare exactly, so case and trailing blanks count.
  EXPECT_NE(FVar("a"), FVar("a "));
  EXPECT_NE(Val(-1), Val(1));
  EXPECT_NE(Distinct({e}), Distinct({e, e}));
}

// ---- conj, disj ----

struct ListCase {
  // Label printed when a case fails.
  const char* name;
  Formulas operands;
  Formula expected;
};

TEST(SMTConstructors, ConjDropsTopAndFailsOnBottom) {
  // conj drops top and returns bottom if any operand is bottom, an empty Or included; with nothing
  // left it gives top, and it never removes duplicates or flattens. Worked example: x stays, top
  // goes, disj({y, bottom}) is y, and And({}) equals top and goes, which leaves And({x, y}).
  const ListCase cases[] = {
      {"empty", {}, top()},
      {"only top", {top()}, top()},
      {"tops", {top(), And({})}, top()},
      {"top between", {x, top(), y}, And({x, y})},
      {"bottom between", {x, bottom(), y}, bottom()},
      {"raw bottom", {x, Or({})}, bottom()},
      {"top before bottom", {top(), bottom()}, bottom()},
      {"duplicates stay", {x, x}, And({x, x})},
      {"no flattening", {And({x, y}), z}, And({And({x, y}), z})},
      {"singleton And stays", {And({x})}, And({x})},
      {"worked example", {x, top(), disj({y, bottom()}), And({})}, And({x, y})},
  };
  for (const ListCase& c : cases) EXPECT_EQ(conj(c.operands), c.expected) << c.name;
}

TEST(SMTConstructors, DisjDropsBottomAndSucceedsOnTop) {
  // disj mirrors conj: bottom and empty Or are dropped, any top gives top, and x together with
  // Not(x) is not recognised as always true.
  const ListCase cases[] = {
      {"empty", {}, bottom()},
      {"only bottom", {bottom()}, bottom()},
      {"bottoms", {bottom(), Or({})}, bottom()},
      {"bottom between", {x, bottom(), y}, Or({x, y})},
      {"top after", {x, top()}, top()},
      {"bottom before top", {bottom(), top()}, top()},
      {"no complement detection", {x, Not(x)}, Or({x, Not(x)})},
      {"no flattening", {Or({x, y}), z}, Or({Or({x, y}), z})},
  };
  for (const ListCase& c : cases) EXPECT_EQ(disj(c.operands), c.expected) << c.name;
}

TEST(SMTConstructors, SingleRemainingOperandIsReturnedItself) {
  // same checks identity of nodes, not just equality.
  Formula g = Gt(e, Val(0));
  EXPECT_TRUE(same(conj({g}), g));
  EXPECT_TRUE(same(conj({top(), g, top()}), g));
  EXPECT_TRUE(same(disj({g}), g));
  EXPECT_TRUE(same(disj({bottom(), g}), g));
  EXPECT_TRUE(same(neg(Not(g)), g));
  EXPECT_TRUE(same(iff(g, top()), g));
  EXPECT_TRUE(same(plus({zero(), e}), e));
  EXPECT_TRUE(same(ite(top(), e, zero()), e));
}

// ---- neg, implies, iff, boolToFormula ----

TEST(SMTConstructors, NegRemovesOneNegationOnly) {
  // neg folds the constants and strips exactly one outer Not; anything else, And and Or included,
  // is wrapped in Not.
  EXPECT_EQ(neg(top()), bottom());
  EXPECT_EQ(neg(bottom()), top());
  EXPECT_EQ(neg(Not(x)), x);
  EXPECT_EQ(neg(Not(Not(x))), Not(x));
  EXPECT_EQ(neg(And({x})), Not(And({x})));
  EXPECT_EQ(neg(Or({x, y})), Not(Or({x, y})));
  EXPECT_EQ(neg(x), Not(x));
}

TEST(SMTConstructors, ImpliesIsDisjunctionOfNegatedPremise) {
  // The results match disj of neg(premise) and the conclusion: a negated premise loses its Not, a
  // top premise leaves the conclusion, and a bottom premise or a top conclusion gives top.
  EXPECT_EQ(implies(x, y), Or({Not(x), y}));
  EXPECT_EQ(implies(Not(x), y), Or({x, y}));
  EXPECT_EQ(implies(top(), y), y);
  EXPECT_EQ(implies(bottom(), y), top());
  EXPECT_EQ(implies(x, top()), top());
  EXPECT_EQ(implies(x, bottom()), Not(x));
}

TEST(SMTConstructors, IffTestsRightTopFirstAndLeavesRawNegations) {
  // Top on either side gives the other side, and bottom on either side gives Not of the other
  // side.
  EXPECT_EQ(iff(x, top()), x);
  EXPECT_EQ(iff(top(), x), x);
  EXPECT_EQ(iff(x, bottom()), Not(x));
  EXPECT_EQ(iff(bottom(), x), Not(x));
  // Raw Not, not neg: a negation is not removed.
  EXPECT_EQ(iff(Not(x), bottom()), Not(Not(x)));
  // With two constants, a right-hand top gives the left side, so iff(bottom, top) is bottom;
  // iff(bottom, bottom) reaches a bottom rule and gives the raw Not(bottom), not top.
  EXPECT_EQ(iff(top(), top()), top());
  EXPECT_EQ(iff(bottom(), top()), bottom());
  EXPECT_EQ(iff(top(), bottom()), bottom());
  EXPECT_EQ(iff(bottom(), bottom()), Not(bottom()));
  // Non-constant operands, even equal ones, give a raw Iff.
  EXPECT_EQ(iff(x, x), Iff(x, x));
  EXPECT_EQ(iff(x, y), Iff(x, y));
}

TEST(SMTConstructors, BoolToFormula) {
  EXPECT_EQ(boolToFormula(true), top());
  EXPECT_EQ(boolToFormula(false), bottom());
}

// ---- plus, ite, times01 ----

TEST(SMTConstructors, PlusDropsOnlyLiteralZeros) {
  // Only literal Val(0) operands are dropped: no operands or only zeros give zero, constants are
  // not added up, and an empty Plus is not taken as zero.
  EXPECT_EQ(plus({}), zero());
  EXPECT_EQ(plus({Val(0), Val(0)}), zero());
  EXPECT_EQ(plus({Val(0), e}), e);
  EXPECT_EQ(plus({e, Val(0), Var("f")}), Plus({e, Var("f")}));
  EXPECT_EQ(plus({Val(1), Val(2)}), Plus({Val(1), Val(2)}));
  EXPECT_EQ(plus({Plus({}), e}), Plus({Plus({}), e}));
  EXPECT_EQ(plus({Plus({e, e}), e}), Plus({Plus({e, e}), e}));
}

TEST(SMTConstructors, IteFoldsConstantConditions) {
  Exp other = Ite(x, Val(1), Val(2));
  EXPECT_EQ(ite(top(), e, other), e);
  EXPECT_EQ(ite(bottom(), e, other), other);
  // With a non-constant condition, ite builds the node even when the else-branch is zero.
  EXPECT_EQ(ite(x, e, Val(0)), Ite(x, e, Val(0)));
}

TEST(SMTConstructors, IteMergesNestedThenBranchWithEqualConstantElse) {
  Exp a2 = Var("a");
  // When the then-branch is an Ite whose else-branch is the same constant as the outer
  // else-branch, the conditions merge through conj: ite(x, Ite(y, a, 0), 0) becomes Ite(And({x,
  // y}), a, 0).
  EXPECT_EQ(ite(x, Ite(y, a2, Val(0)), Val(0)), Ite(And({x, y}), a2, Val(0)));
  EXPECT_EQ(ite(x, Ite(y, a2, Val(-7)), Val(-7)), Ite(And({x, y}), a2, Val(-7)));
  // The merged condition folds like any conj.
  EXPECT_EQ(ite(x, Ite(top(), a2, Val(0)), Val(0)), Ite(x, a2, Val(0)));
  // A bottom inner condition makes the merged conj bottom, so ite returns the else-branch.
  EXPECT_EQ(ite(x, Ite(bottom(), a2, Val(0)), Val(0)), Val(0));
  // The merge keeps the outer else-branch, which equals the inner one only by value.
  Exp outer = Val(3);
  EXPECT_TRUE(same(ite(x, Ite(bottom(), a2, Val(3)), outer), outer));

  // Left alone: different constants, a non-constant else-branch on either
  // level, an Ite in the else-branch.
  EXPECT_EQ(ite(x, Ite(y, a2, Val(1)), Val(0)), Ite(x, Ite(y, a2, Val(1)), Val(0)));
  EXPECT_EQ(ite(x, Ite(y, a2, e), e), Ite(x, Ite(y, a2, e), e));
  EXPECT_EQ(ite(x, Ite(y, a2, Val(0)), e), Ite(x, Ite(y, a2, Val(0)), e));
  EXPECT_EQ(ite(x, Val(0), Ite(y, a2, Val(0))), Ite(x, Val(0), Ite(y, a2, Val(0))));
}

TEST(SMTConstructors, Times01ChainsCollapseIntoNestedConjunctions) {
  // times01(b, e) gives Ite(b, e, 0), so a chain merges from the inside out: y and z merge into
  // And({y, z}), and that then joins x.
  EXPECT_EQ(times01(x, e), Ite(x, e, Val(0)));
  EXPECT_EQ(times01(x, times01(y, times01(z, e))), Ite(And({x, And({y, z})}), e, Val(0)));
  EXPECT_EQ(times01(top(), e), e);
  EXPECT_EQ(times01(bottom(), e), zero());
  // Equal branches are not folded.
  EXPECT_EQ(times01(x, times01(bottom(), e)), Ite(x, Val(0), Val(0)));
}

// ---- comparisons ----

TEST(SMTConstructors, ComparisonsFoldOnlyTwoConstants) {
  // Only two Val operands are folded, by signed comparison, so kMax > kMin holds; eq(e, e) stays
  // symbolic, and Plus({}) is not read as 0.
  EXPECT_EQ(eq(Val(2), Val(2)), top());
  EXPECT_EQ(eq(Val(2), Val(3)), bottom());
  EXPECT_EQ(gt(Val(-1), Val(0)), bottom());
  EXPECT_EQ(gt(Val(kMax), Val(kMin)), top());
  EXPECT_EQ(gt(Val(5), Val(5)), bottom());
  EXPECT_EQ(geq(Val(5), Val(5)), top());
  EXPECT_EQ(geq(Val(kMin), Val(0)), bottom());
  EXPECT_EQ(gt(e, Val(0)), Gt(e, Val(0)));
  EXPECT_EQ(geq(Val(0), e), Geq(Val(0), e));
  EXPECT_EQ(eq(e, e), Eq(e, e));
  EXPECT_EQ(eq(Plus({}), Val(0)), Eq(Plus({}), Val(0)));
}

// ---- variables ----

TEST(SMTVariables, FirstOccurrenceOrderFixesTheDeclarations) {
  // Each variable is listed once, at its first occurrence in a left-to-right walk: y, then p and x
  // from the Ite, then q. variables splits this same order by sort.
  Exp vy = Var("y"), vx = Var("x");
  Formula p = FVar("p"), q = FVar("q");
  Formula f = And({Gt(Plus({vy, Ite(p, vx, Val(0))}), vx), Or({q, Not(p)}), Eq(vy, Val(1))});
  EXPECT_THAT(variablesInFormula(f), ElementsAre(integer("y"), boolean("p"), integer("x"), boolean("q")));
  auto [ints, bools] = variables(f);
  EXPECT_THAT(ints, ElementsAre("y", "x"));
  EXPECT_THAT(bools, ElementsAre("p", "q"));
}

TEST(SMTVariables, SortsAreKeptApartAndRepeatsDropped) {
  EXPECT_THAT(variablesInFormula(top()), IsEmpty());
  EXPECT_THAT(variablesInExp(Plus({Val(1), Times({})})), IsEmpty());

  // The same name used as a Boolean and as an integer gives two variables, one of each sort.
  Formula f = And({FVar("x"), Eq(Var("x"), Val(1))});
  EXPECT_THAT(variablesInFormula(f), ElementsAre(boolean("x"), integer("x")));
  auto [ints, bools] = variables(f);
  EXPECT_THAT(ints, ElementsAre("x"));
  EXPECT_THAT(bools, ElementsAre("x"));

  Formula p = FVar("p");
  EXPECT_THAT(variablesInFormula(And({p, p, Not(p)})), ElementsAre(boolean("p")));
  // An Ite's condition comes before its branches.
  EXPECT_THAT(variablesInExp(Ite(p, Var("x"), Var("y"))), ElementsAre(boolean("p"), integer("x"), integer("y")));
  EXPECT_THAT(variablesInFormula(Distinct({Var("b"), Times({Var("a"), Var("b")})})),
              ElementsAre(integer("b"), integer("a")));
  // Iff is walked left, then right, and the integer q is separate from the Boolean q.
  EXPECT_THAT(variablesInFormula(Iff(FVar("q"), Geq(Var("a"), Var("q")))),
              ElementsAre(boolean("q"), integer("a"), integer("q")));
}

TEST(SMTVariables, ListsAreJoinedBeforeRepeatsAreDropped) {
  // The items are walked in order as one sequence, and a name met again in a later item is
  // skipped.
  EXPECT_THAT(variablesInExps({Var("b"), Plus({Var("a"), Var("b")}), Var("c")}),
              ElementsAre(integer("b"), integer("a"), integer("c")));
  EXPECT_THAT(variablesInFormulas({FVar("q"), Gt(Var("a"), Val(0)), FVar("q"), FVar("p")}),
              ElementsAre(boolean("q"), integer("a"), boolean("p")));
}

// A subformula with several parents is walked once, yet every variable still
// comes at its first occurrence, also where the shared part is met first deep
// inside one parent and later at the top.
TEST(SMTVariables, SharedSubformulasKeepTheOrder) {
  Formula shared = And({Gt(Var("a"), Var("b")), FVar("p")});
  Formula f = Or({Not(And({FVar("q"), shared})), shared, Eq(Var("c"), Var("a")), Iff(shared, FVar("r"))});
  // q comes from the first operand, and a, b and p come from shared deep inside it; c is new, and
  // later uses of shared add nothing.
  EXPECT_THAT(variablesInFormula(f),
              ElementsAre(boolean("q"), integer("a"), integer("b"), boolean("p"), integer("c"), boolean("r")));
  Exp sharedExp = Ite(FVar("s"), Var("d"), Val(0));
  // s and d come from the first item and e follows; the later uses of sharedExp add nothing, while
  // f is new.
  EXPECT_THAT(variablesInExps({Plus({sharedExp, Var("e")}), sharedExp, Times({Var("f"), sharedExp})}),
              ElementsAre(boolean("s"), integer("d"), integer("e"), integer("f")));
}

// ---- sizes ----

TEST(SMTSizes, EveryNodeCountsOnceWhereverItOccurs) {
  // Every node counts once, leaves included: Gt, x and the empty Plus make 3, and Ite with top, 1
  // and 0 makes 4.
  EXPECT_EQ(sizeFormula(top()), 1);
  EXPECT_EQ(sizeFormula(Not(FVar("p"))), 2);
  EXPECT_EQ(sizeFormula(Gt(Var("x"), Plus({}))), 3);
  EXPECT_EQ(sizeExp(Ite(top(), Val(1), Val(0))), 4);
  EXPECT_EQ(sizeExp(Times({Var("a"), Val(2), Plus({Var("b")})})), 5);
  EXPECT_EQ(sizeFormula(Distinct({Var("a"), Var("b")})), 3);
  EXPECT_EQ(sizeFormula(Iff(FVar("p"), Eq(Var("a"), Val(1)))), 5);
  // A shared node counts at each of its occurrences.
  Formula s = Not(FVar("p"));
  // The And counts 1, and each of the two uses of s counts its 2 nodes, for 5 in all.
  EXPECT_EQ(sizeFormula(And({s, s})), 5);
}

TEST(SMTDistinct, ComparesEveryPair) {
  // Every pair is compared for equality, so a repeat anywhere gives false, and lists of zero or
  // one item give true.
  EXPECT_FALSE(distinct(std::vector<int>{1, 2, 1}));
  EXPECT_TRUE(distinct(std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(distinct(std::vector<int>{}));
  EXPECT_TRUE(distinct(std::vector<int>{7}));
  EXPECT_FALSE(distinct(std::vector<std::string>{"a", "b", "c", "b"}));
}

// ---- evaluation ----

TEST(SMTEvaluation, AbsentVariablesAreZeroAndTrue) {
  Assignment empty;
  // An absent name reads as 0 for an integer and true for a Boolean, so x > 0 fails, Distinct(x,
  // y) fails because both are 0, and p holds.
  EXPECT_EQ(evalExp(empty, Var("x")), 0);
  EXPECT_TRUE(evalFormula(empty, FVar("p")));
  EXPECT_FALSE(evalFormula(empty, Gt(Var("x"), Val(0))));
  EXPECT_FALSE(evalFormula(empty, Distinct({Var("x"), Var("y")})));
  // p reads as true, so the then-branch x is chosen, and it reads as 0.
  EXPECT_EQ(evalExp(empty, Ite(FVar("p"), Var("x"), Val(7))), 0);

  Assignment m({{"y", 4}, {"q", 0}});
  EXPECT_EQ(evalExp(m, Plus({Var("x"), Var("y")})), 4);
  EXPECT_TRUE(evalFormula(m, FVar("p")));
  EXPECT_FALSE(evalFormula(m, FVar("q")));
  // q is 0 and so false, which makes the else-branch y give 4.
  EXPECT_EQ(evalExp(m, Ite(FVar("q"), Val(1), Var("y"))), 4);
}

TEST(SMTEvaluation, BooleansAreNonZeroAndShareTheIntegerLookup) {
  // A Boolean is true for any nonzero value, negatives included.
  EXPECT_TRUE(evalFormula(Assignment({{"p", 1}}), FVar("p")));
  EXPECT_TRUE(evalFormula(Assignment({{"p", 2}}), FVar("p")));
  EXPECT_TRUE(evalFormula(Assignment({{"p", -1}}), FVar("p")));
  EXPECT_FALSE(evalFormula(Assignment({{"p", 0}}), FVar("p")));

  // An integer variable and a Boolean variable with the same name read the same model entry.
  Assignment zeroX({{"x", 0}});
  EXPECT_EQ(evalExp(zeroX, Var("x")), 0);
  EXPECT_FALSE(evalFormula(zeroX, FVar("x")));
  Assignment threeX({{"x", 3}});
  EXPECT_EQ(evalExp(threeX, Var("x")), 3);
  EXPECT_TRUE(evalFormula(threeX, FVar("x")));
}

TEST(SMTEvaluation, FirstPairOfANameCounts) {
  // A lookup uses the first pair for a name, so x is 3 and p is 0, which is false.
  Assignment m({{"x", 3}, {"p", 0}, {"x", 5}, {"p", 1}});
  EXPECT_EQ(evalExp(m, Var("x")), 3);
  EXPECT_FALSE(evalFormula(m, FVar("p")));
  EXPECT_EQ(m.pairs().size(), 4u);  // nothing is dropped from the model itself
}

TEST(SMTEvaluation, ConstantsAndEmptyLists) {
  Assignment m({{"a", 1}});
  for (const Assignment& model : {Assignment(), m}) {
    EXPECT_TRUE(evalFormula(model, top()));
    EXPECT_FALSE(evalFormula(model, bottom()));
    EXPECT_EQ(evalExp(model, Plus({})), 0);
    // An empty Plus is 0, an empty Times is 1, and Distinct of zero or one operand is true.
    EXPECT_EQ(evalExp(model, Times({})), 1);
    EXPECT_TRUE(evalFormula(model, Distinct({})));
    EXPECT_TRUE(evalFormula(model, Distinct({Var("a")})));
  }
}

TEST(SMTEvaluation, ConnectivesAndSignedComparisons) {
  Assignment m({{"a", 2}, {"b", -3}, {"p", 0}, {"q", 1}});
  Formula p = FVar("p"), q = FVar("q");
  EXPECT_FALSE(evalFormula(m, Gt(Val(-1), Val(0))));
  EXPECT_TRUE(evalFormula(m, Gt(Var("a"), Var("b"))));
  EXPECT_TRUE(evalFormula(m, Geq(Var("a"), Val(2))));
  EXPECT_FALSE(evalFormula(m, Gt(Var("a"), Val(2))));
  EXPECT_TRUE(evalFormula(m, Eq(Plus({Var("a"), Var("b")}), Val(-1))));
  EXPECT_EQ(evalExp(m, Times({Var("a"), Var("b"), Val(5)})), -30);
  EXPECT_TRUE(evalFormula(m, Or({p, q})));
  EXPECT_FALSE(evalFormula(m, And({q, p})));
  EXPECT_TRUE(evalFormula(m, Not(p)));
  // p is false and b > 0 is false, so their Iff holds.
  EXPECT_TRUE(evalFormula(m, Iff(p, Gt(Var("b"), Val(0)))));
  EXPECT_FALSE(evalFormula(m, Iff(p, q)));
  // The absent c reads as 0, which differs from 2 and -3; in the next case, Plus({1, 1}) is 2 and
  // equals a.
  EXPECT_TRUE(evalFormula(m, Distinct({Var("a"), Var("b"), Var("c")})));
  EXPECT_FALSE(evalFormula(m, Distinct({Var("a"), Var("b"), Plus({Val(1), Val(1)})})));
}

TEST(SMTEvaluation, ArithmeticWrapsAroundIn64Bits) {
  Assignment m({{"max", kMax}, {"min", kMin}});
  // Results wrap modulo 2^64: kMax + 1 is kMin, kMin times -1 is kMin, 2^62 times 4 is 0, and kMax
  // times 2 is -2.
  EXPECT_EQ(evalExp(m, Plus({Var("max"), Val(1)})), kMin);
  EXPECT_EQ(evalExp(m, Plus({Var("min"), Val(-1)})), kMax);
  EXPECT_EQ(evalExp(m, Times({Var("min"), Val(-1)})), kMin);
  EXPECT_EQ(evalExp(m, Times({Val(std::int64_t{1} << 62), Val(4)})), 0);
  EXPECT_EQ(evalExp(m, Times({Var("max"), Val(2)})), -2);
}

// Asking a node for a part its kind does not have is caught where internal
// checks are on, instead of reading another layout's memory.
TEST(SMTAccessorsDeathTest, WrongKindIsAnInternalError) {
  // Without internal checks these accessors are not guarded, so the test is skipped.
  if (!kInternalChecks) GTEST_SKIP() << "internal checks are off in this build";
  // Each call asks a node for a part its kind lacks, and each must fail this same check.
  const std::string message = "^ovrin: internal error: check failed: N::holds\\(node->kind\\)";
  EXPECT_EXIT(Plus({e, e}).name(), ::testing::ExitedWithCode(1), message);
  EXPECT_EXIT(Var("v").operands(), ::testing::ExitedWithCode(1), message);
  EXPECT_EXIT(And({x, y}).operand(), ::testing::ExitedWithCode(1), message);
  EXPECT_EXIT(Geq(e, e).exps(), ::testing::ExitedWithCode(1), message);
}

}  // namespace
}  // namespace ovrin::SMT
