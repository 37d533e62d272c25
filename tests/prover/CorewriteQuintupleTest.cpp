/*
 * Tests the five co-rewrite quintuple encoders slot by slot: trivial, prec, from_algebra,
 * from_algebra' and model. recording turns each algebra operation into a variable that names the
 * operation and its rule or symbol. The printed formula therefore shows which algebra call a slot
 * delegates to, and whether roots were marked with #. The tests cover the relation slots,
 * rejection of variables, side conditions over a signature or its marked extension, decoding to
 * each variant, and printing. The last test repeats key checks with real finite and polynomial
 * encoders.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prover/CorewriteQuintuple.hpp"
#include "support/FormulaNotation.hpp"
#include "support/SMTPrinting.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin {
namespace {

using ovrin::testing::notation;
using ovrin::testing::pair;

// Each symbol is written as " f/n" in signature order, so a side-condition variable shows which
// signature it was built over.
std::string signatureText(const Term::Signature& sig) {
  std::string out;
  for (const auto& [f, n] : sig) out += " " + f + "/" + std::to_string(n);
  return out;
}

// An algebra encoder whose every operation answers with a variable named by
// the operation and its arguments, so that a formula shows which operation
// produced it and on what. Its decoded algebra lists the signature it was
// decoded over. With `monotoneIsTop` weak monotonicity is top, as in the
// polynomial algebras.
Algebra::Encoder recording(bool monotoneIsTop = false) {
  // Each relation slot becomes a Boolean variable "op lhs rhs", built from the printed sides of
  // the rule it receives.
  auto relation = [](std::string op) {
    return [op](const Rule::Rule& p) { return SMT::FVar(op + " " + p.first.str() + " " + p.second.str()); };
  };
  // With isTop the slot returns top for every symbol and position; otherwise it returns a variable
  // naming the symbol, its arity and the position.
  auto positional = [](std::string op, bool isTop) {
    return [op, isTop](const Algebra::Symbol& f, std::int64_t i) {
      if (isTop) return SMT::top();
      return SMT::FVar(op + " " + f.first + "/" + std::to_string(f.second) + " " + std::to_string(i));
    };
  };
  // The lambdas fill Algebra::Encoder's members in declaration order. The decode function ignores
  // the assignment and returns a PolyNat with one coefficient-free entry per signature symbol.
  return Algebra::Encoder{
      [](const Term::Signature& sig) { return SMT::FVar("wd" + signatureText(sig)); },
      relation("eq"),
      relation("geq"),
      relation("gt"),
      relation("nlt"),
      relation("nleq"),
      positional("ws", false),
      positional("wm", monotoneIsTop),
      [](const SMT::Assignment&, const Term::Signature& sig) -> Algebra::Algebra {
        Polynomial::LinearInterpretation p;
        for (const auto& [f, n] : sig) p.push_back({f, n, {}});
        return Algebra::PolyNat{p};
      },
  };
}

// Prints variable names unchanged, unlike the short names used in the precedence tests.
std::string bare(const SMT::Formula& f) {
  return notation(f, [](const std::string& name) { return name; });
}

const INF::INFProblem problem = INF::Oriented({}, {pair("a -> b")});
const Term::Signature fb = {{"f", 2}, {"b", 0}};

struct Builder {
  const char* name;
  CorewriteQuintuple::Encoder encoder;
};

// The order of this list matches the rows of the expected tables below, which are indexed by
// position in it.
std::vector<Builder> builders() {
  return {{"trivial", CorewriteQuintuple::trivial()},
          {"prec", CorewriteQuintuple::prec(3)},
          {"from_algebra", CorewriteQuintuple::from_algebra(recording())},
          {"from_algebra'", CorewriteQuintuple::from_algebra_(recording())},
          {"model", CorewriteQuintuple::model(recording())}};
}

TEST(CorewriteQuintuple, RelationSlots) {
  // Slots _geq', _geq, _gt, _cogeq, _cogt on (f(x,b), g(y)), then
  // _weakly_simple of (f, 2) at position 1.
  const std::vector<std::vector<std::string>> expected = {
      {"And[]", "And[]", "Or[]", "And[]", "Or[]", "And[]"},
      {"And[]", "W_3_f_g", "S_3_f_g", "Not(S_3_g_f)", "Not(W_3_g_f)", "Or[]"},
      {"geq f(x,b) g(y)", "geq f(x,b) g(y)", "gt f(x,b) g(y)", "nlt f(x,b) g(y)", "nleq f(x,b) g(y)", "ws f/2 1"},
      {"geq f(x,b) g(y)", "geq f#(x,b) g#(y)", "gt f#(x,b) g#(y)", "nlt f#(x,b) g#(y)", "nleq f#(x,b) g#(y)",
       "Or[]"},
      {"eq f(x,b) g(y)", "geq f#(x,b) g#(y)", "gt f#(x,b) g#(y)", "geq f#(x,b) g#(y)", "gt f#(x,b) g#(y)", "Or[]"},
  };
  const Rule::Rule p = pair("f(x,b) -> g(y)");
  std::vector<Builder> bs = builders();
  // Row b of expected belongs to builder b. trivial gives fixed top and bottom, and prec compares
  // roots through the instance-3 precedence variables. from_algebra passes the rule on unchanged.
  // from_algebra' marks both roots after the first slot, and model uses eq first and reuses geq
  // and gt for the co-relations. Only from_algebra asks the algebra for weak simplicity.
  for (std::size_t b = 0; b < bs.size(); ++b) {
    const CorewriteQuintuple::Encoder& e = bs[b].encoder;
    std::vector<std::string> actual = {bare(e._geq_(p)),  bare(e._geq(p)),  bare(e._gt(p)),
                                       bare(e._cogeq(p)), bare(e._cogt(p)), bare(e._weakly_simple({"f", 2}, 1))};
    EXPECT_EQ(actual, expected[b]) << bs[b].name;
  }
}

TEST(CorewriteQuintuple, FirstRelationAndTrivialRelationsAcceptVariables) {
  const Rule::Rule p = pair("x -> f(y)");
  // Every builder accepts a variable in the first slot. trivial and prec give top there, the
  // algebra builders pass the rule through unmarked, and model uses eq.
  const std::vector<std::string> first = {"And[]", "And[]", "geq x f(y)", "geq x f(y)", "eq x f(y)"};
  std::vector<Builder> bs = builders();
  for (std::size_t b = 0; b < bs.size(); ++b) EXPECT_EQ(bare(bs[b].encoder._geq_(p)), first[b]) << bs[b].name;

  CorewriteQuintuple::Encoder t = CorewriteQuintuple::trivial();
  for (const Rule::Rule& q : {p, pair("x -> y"), pair("f(x) -> y")}) {
    EXPECT_TRUE(t._geq(q).isTop() && t._cogeq(q).isTop());
    EXPECT_TRUE(t._gt(q).isBottom() && t._cogt(q).isBottom());
  }
  // The unmarked algebra relations hand variables on to the algebra.
  EXPECT_EQ(bare(CorewriteQuintuple::from_algebra(recording())._gt(pair("x -> y"))), "gt x y");
}

TEST(CorewriteQuintupleDeathTest, MarkedRelationsRejectVariables) {
  struct Case {
    CorewriteQuintuple::Relation relation;
    const char* message;
  };
  CorewriteQuintuple::Encoder marked = CorewriteQuintuple::from_algebra_(recording());
  CorewriteQuintuple::Encoder model = CorewriteQuintuple::model(recording());
  CorewriteQuintuple::Encoder prec = CorewriteQuintuple::prec(1);
  // The model's co-relations reuse geq and gt, so its messages name those operations. They carry
  // the same "(from_algebra')" tag as the marked builder.
  const std::vector<Case> cases = {
      {marked._geq, "geq \\(from_algebra'\\): not applicable to variables"},
      {marked._gt, "gt \\(from_algebra'\\): not applicable to variables"},
      {marked._cogeq, "nlt \\(from_algebra'\\): not applicable to variables"},
      {marked._cogt, "nleq \\(from_algebra'\\): not applicable to variables"},
      {model._geq, "geq \\(from_algebra'\\): not applicable to variables"},
      {model._gt, "gt \\(from_algebra'\\): not applicable to variables"},
      {model._cogeq, "geq \\(from_algebra'\\): not applicable to variables"},
      {model._cogt, "gt \\(from_algebra'\\): not applicable to variables"},
  };
  // Each relation is tried with a variable on the left, on the right and on both sides.
  for (const Case& c : cases)
    for (const char* p : {"x -> f(y)", "f(y) -> x", "x -> y"})
      EXPECT_EXIT(c.relation(pair(p)), ::testing::ExitedWithCode(1), std::string("^ovrin: ") + c.message + "\n$")
          << c.message << " on " << p;

  // The precedence quintuple keeps the messages of the precedence atoms.
  const std::vector<Case> precedence = {
      {prec._geq, "geq: should not be called to x and f\\(y\\)"},
      {prec._gt, "gt: should not be called to x and f\\(y\\)"},
      {prec._cogeq, "cogeq: should not be called to x and f\\(y\\)"},
      {prec._cogt, "cogt: should not be called to x and f\\(y\\)"},
  };
  for (const Case& c : precedence)
    EXPECT_EXIT(c.relation(pair("x -> f(y)")), ::testing::ExitedWithCode(1),
                std::string("^ovrin: ") + c.message + "\n$");
}

TEST(CorewriteQuintuple, SideConditions) {
  // from_algebra requires well-definedness over fb plus weak monotonicity of f in positions 0 and
  // 1; b has arity 0 and adds none. from_algebra' works over the extended signature and adds f#.
  // model asserts only well-definedness there.
  const std::vector<std::string> expected = {
      "And[]",
      bare(Precedence::side_condition(3, fb)),
      "And[wd f/2 b/0, wm f/2 0, wm f/2 1]",
      "And[wd f/2 b/0 f#/2 b#/0, wm f/2 0, wm f/2 1, wm f#/2 0, wm f#/2 1]",
      "wd f/2 b/0 f#/2 b#/0",
  };
  std::vector<Builder> bs = builders();
  for (std::size_t b = 0; b < bs.size(); ++b)
    EXPECT_EQ(bare(bs[b].encoder._side_condition(problem, fb)), expected[b]) << bs[b].name;

  // Monotonicity constraints that are top drop out of the smart conjunction;
  // a lone remaining formula is returned itself.
  EXPECT_EQ(bare(CorewriteQuintuple::from_algebra(recording(true))._side_condition(problem, fb)), "wd f/2 b/0");
  // With an empty signature no monotonicity conjunct is left, and the lone well-definedness
  // variable is returned by itself instead of inside a one-element And.
  EXPECT_EQ(bare(CorewriteQuintuple::from_algebra(recording())._side_condition(problem, {})), "wd");
  EXPECT_EQ(bare(CorewriteQuintuple::model(recording())._side_condition(problem, {})), "wd");
}

TEST(CorewriteQuintuple, MarkedSignatureExtension) {
  // Each symbol gets a #-marked copy of the same arity, appended after all the originals.
  EXPECT_EQ(CorewriteQuintuple::model_sigext(fb), (Term::Signature{{"f", 2}, {"b", 0}, {"f#", 2}, {"b#", 0}}));
  EXPECT_TRUE(CorewriteQuintuple::model_sigext({}).empty());
  // Marking only appends '#', so g# becomes g##, and "g#" then appears twice in the result.
  EXPECT_EQ(CorewriteQuintuple::model_sigext({{"g#", 1}, {"g", 1}}),
            (Term::Signature{{"g#", 1}, {"g", 1}, {"g##", 1}, {"g#", 1}}));
}

// The symbols of the decoded recording algebra, i.e. the signature it was
// decoded over.
std::string decodedSymbols(const Algebra::Algebra& a) {
  // std::get throws unless the algebra holds a PolyNat, which the recording decoder always
  // returns.
  std::string out;
  for (const Polynomial::Interpretation& entry : std::get<Algebra::PolyNat>(a).interpretation)
    out += " " + entry.symbol;
  return out;
}

TEST(CorewriteQuintuple, Decode) {
  // Instance 3 matches prec(3). Among the strict variables only S_3_f_b is true. The weak
  // variables not listed are absent and read as true, which yields f >= b, f >= f and b >= b.
  const SMT::Assignment m({{"S_3_f_b", 1}, {"S_3_b_f", 0}, {"W_3_b_f", 0}, {"S_3_f_f", 0}, {"S_3_b_b", 0}});
  std::vector<Builder> bs = builders();
  std::vector<CorewriteQuintuple::CorewriteQuintuple> q;
  for (const Builder& b : bs) q.push_back(b.encoder._decode(m, fb));

  EXPECT_TRUE(std::holds_alternative<CorewriteQuintuple::Trivial>(q[0]));
  EXPECT_EQ(std::get<CorewriteQuintuple::Precedence>(q[1]).precedence.strict, (Precedence::Relation{{"f", "b"}}));
  EXPECT_EQ(decodedSymbols(std::get<CorewriteQuintuple::Algebra>(q[2]).algebra), " f b");
  EXPECT_EQ(decodedSymbols(std::get<CorewriteQuintuple::Marked>(q[3]).algebra), " f b f# b#");
  EXPECT_EQ(decodedSymbols(std::get<CorewriteQuintuple::Model>(q[4]).algebra), " f b f# b#");

  EXPECT_EQ(CorewriteQuintuple::show(q[0]), "trivial (neutral) co-rewrite quintuple.\n\n");
  EXPECT_EQ(CorewriteQuintuple::show(q[1]),
            "co-rewrite quintuple induced by the following precedence:\n"
            "b >= b; f >= b; f >= f\nf > b\n");
}

TEST(CorewriteQuintuple, PrintedAlgebraQuintuples) {
  const Algebra::Algebra empty = Algebra::PolyNat{{}};
  EXPECT_EQ(CorewriteQuintuple::show(CorewriteQuintuple::Algebra{empty}),
            "co-rewrite quintuple (⩾A, ⩾A, >A, ⩾A, >A) induced by following algebra A.\n\n"
            "linear polynomial interpretations on natural numbers:\n\n\n");
  // A finite algebra with carrier size 2 and no interpretations prints its carrier as {0,1}.
  EXPECT_EQ(CorewriteQuintuple::show(CorewriteQuintuple::Marked{Algebra::Finite{{2, {}}}}),
            "co-rewrite quintuple (⩾A, ⩾A#, >A#, ⩾A#, >A#) induced by following algebra A.\n\n"
            "finite algebra:\n\ncarrier: {0,1}\ninterpretations:\n");
  const Algebra::Algebra negative = Algebra::PolyNeg{{{"f", -2, {1}}}};
  EXPECT_EQ(CorewriteQuintuple::show(CorewriteQuintuple::Model{negative}),
            "model based co-rewrite quintuple (=A, ⩾A#, >A#, ⩾A#, >A#) induced by following algebra A.\n\n" +
                Algebra::show(negative));

  // A marked quintuple decoded over sig lists sig's symbols, then their
  // marked copies.
  CorewriteQuintuple::CorewriteQuintuple decoded =
      CorewriteQuintuple::from_algebra_(Algebra::encoder(2, Algebra::Class::PNat))._decode(SMT::Assignment(), fb);
  // Even with a real PNat encoder and an empty assignment, the marked decode covers fb followed by
  // its marked copies.
  EXPECT_EQ(decodedSymbols(std::get<CorewriteQuintuple::Marked>(decoded).algebra), " f b f# b#");
  EXPECT_THAT(CorewriteQuintuple::show(decoded),
              ::testing::MatchesRegex("co-rewrite quintuple .*\n\n"
                                      "linear polynomial interpretations on natural numbers:\n\n"
                                      "  f_A.*\n  b_A.*\n  f#_A.*\n  b#_A.*\n\n"));
}

TEST(CorewriteQuintuple, OverRealAlgebras) {
  const Algebra::Encoder fin = Algebra::encoder(2, Algebra::Class::Fin);
  const Algebra::Encoder nat = Algebra::encoder(2, Algebra::Class::PNat);
  // {0,1}: well-definedness is top, so only monotonicity remains, and the
  // model quintuple asserts nothing.
  EXPECT_TRUE(CorewriteQuintuple::model(fin)._side_condition(problem, fb).isTop());
  EXPECT_EQ(CorewriteQuintuple::from_algebra(fin)._side_condition(problem, fb),
            SMT::conj({fin._weakly_monotone({"f", 2}, 0), fin._weakly_monotone({"f", 2}, 1)}));
  // Polynomials: monotonicity is top, so well-definedness remains.
  EXPECT_EQ(CorewriteQuintuple::from_algebra_(nat)._side_condition(problem, fb),
            nat._well_defined(CorewriteQuintuple::model_sigext(fb)));
  // The marked geq equals the algebra's geq on the same rule with both roots marked.
  EXPECT_EQ(CorewriteQuintuple::from_algebra_(nat)._geq(pair("f(x,b) -> g(y)")),
            nat._geq(pair("f#(x,b) -> g#(y)")));
}

}  // namespace
}  // namespace ovrin
