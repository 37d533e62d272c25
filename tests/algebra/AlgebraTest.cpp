/*
 * Checks the layer that picks an encoding by algebra class: an Encoder made by encoder(index,
 * class) must return, for each slot, exactly the formula of the matching polynomial or finite
 * encoding function, keep some slots constant, give each index its own variable names, and decode
 * a model into an algebra that prints with its class header.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "algebra/Algebra.hpp"
#include "algebra/EncodingFinite.hpp"
#include "algebra/PolynomialEncoding.hpp"
#include "support/SMTPrinting.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin::Algebra {
namespace {

using ovrin::testing::pair;
using SMT::Formula;

const Class classes[] = {Class::PNat, Class::PNeg, Class::Fin};

TEST(Algebra, SlotsCallTheirClassesEncodings) {
  namespace P = PolynomialEncoding;
  namespace E = EncodingFinite;
  Rule::Rule p = pair("f(x,c) -> g(x)");
  Term::Signature sig{{"f", 2}, {"c", 0}, {"g", 1}};
  Symbol f{"f", 2};
  struct Row {
    Class cls;
    Formula wellDefined, eq, geq, gt, weaklySimple, weaklyMonotone;
  };
  // PNat and PNeg share encodeEqA and differ in the other slots; Fin has no well-definedness
  // condition (top), and the polynomial classes have no monotonicity condition.
  const Row rows[] = {
      {Class::PNat, P::well_defined(3, sig), P::encodeEqA(3, p), P::encodeGeqA(3, p), P::encodeGtA(3, p),
       P::weakly_simple(3, f, 1), SMT::top()},
      {Class::PNeg, P::well_defined_negint(3, sig), P::encodeEqA(3, p), P::encodeGeqA_negint(3, p),
       P::encodeGtA_negint(3, p), P::weakly_simple_negint(3, f, 1), SMT::top()},
      {Class::Fin, SMT::top(), E::eq_A(3, p), E::geq_A(3, p), E::gt_A(3, p), E::weakly_simple(3, f, 1),
       E::weakly_monotone(3, f, 1)},
  };
  for (const Row& r : rows) {
    Encoder e = encoder(3, r.cls);
    SCOPED_TRACE(static_cast<int>(r.cls));
    EXPECT_EQ(e._well_defined(sig), r.wellDefined);
    EXPECT_EQ(e._eq(p), r.eq);
    EXPECT_EQ(e._geq(p), r.geq);
    EXPECT_EQ(e._gt(p), r.gt);
    // The negated-less slots are expected to give the very formulas of the comparisons, _nlt that
    // of _geq and _nleq that of _gt.
    EXPECT_EQ(e._nlt(p), r.geq);
    EXPECT_EQ(e._nleq(p), r.gt);
    EXPECT_EQ(e._weakly_simple(f, 1), r.weaklySimple);
    EXPECT_EQ(e._weakly_monotone(f, 1), r.weaklyMonotone);
  }
}

TEST(Algebra, ConstantSlots) {
  // Constant slots stay top for every index tried, including negative and zero ones.
  for (std::int64_t k : {-1, 0, 1, 7}) {
    EXPECT_TRUE(encoder(k, Class::Fin)._well_defined({}).isTop());
    EXPECT_TRUE(encoder(k, Class::Fin)._well_defined({{"f", 2}}).isTop());
    for (Class c : {Class::PNat, Class::PNeg})
      for (std::int64_t i : {0, 1, 5}) EXPECT_TRUE(encoder(k, c)._weakly_monotone({"g", 1}, i).isTop());
  }
}

TEST(Algebra, IndexesSeparateTheVariables) {
  Rule::Rule p = pair("f(x,c) -> g(x)");
  for (Class c : classes) {
    auto [ints1, bools1] = SMT::variables(encoder(1, c)._gt(p));
    auto [ints2, bools2] = SMT::variables(encoder(2, c)._gt(p));
    // Integer and Boolean variable names are merged so that a clash of either kind is caught.
    ints1.insert(ints1.end(), bools1.begin(), bools1.end());
    ints2.insert(ints2.end(), bools2.begin(), bools2.end());
    // Without at least one variable the check below would pass vacuously.
    ASSERT_FALSE(ints1.empty());
    for (const std::string& name : ints1) EXPECT_THAT(ints2, ::testing::Not(::testing::Contains(name)));
  }
}

TEST(Algebra, DecodedAlgebrasPrintWithTheirHeader) {
  // At index 1, a_1_f_1 is absent and decodes to coefficient 1 while a_0_f_1 is 0, so f_A = x2; in
  // the finite table, fA_1_f_0_0 = 0 and the three absent rows become 1.
  SMT::Assignment m({{"a0_c_1", -1}, {"a_0_f_1", 0}, {"fA_1_f_0_0", 0}, {"fA_1_c_", 0}});
  Term::Signature sig{{"f", 2}, {"c", 0}};
  EXPECT_EQ(show(encoder(1, Class::PNat)._decode(m, sig)),
            "linear polynomial interpretations on natural numbers:\n\n"
            "  f_A(x1,x2) = x2\n  c_A = -1\n\n");
  // Decoding does not reject c_A = -1 under PNeg or PNat; only the header changes.
  EXPECT_EQ(show(encoder(1, Class::PNeg)._decode(m, sig)),
            "linear polynomial interpretations on integers below 0:\n\n"
            "  f_A(x1,x2) = x2\n  c_A = -1\n\n");
  EXPECT_EQ(show(encoder(1, Class::Fin)._decode(m, sig)),
            "finite algebra:\n\ncarrier: {0,1}\ninterpretations:\n"
            "f_A(0,0) = 0\nf_A(0,1) = 1\nf_A(1,0) = 1\nf_A(1,1) = 1\nc_A = 0\n");
  // A model of another instance leaves every parameter at its default.
  EXPECT_EQ(show(encoder(2, Class::PNat)._decode(m, {{"c", 0}})),
            "linear polynomial interpretations on natural numbers:\n\n  c_A = 0\n\n");
  // With no symbols only the headers are printed.
  EXPECT_EQ(show(PolyNat{}), "linear polynomial interpretations on natural numbers:\n\n\n");
  EXPECT_EQ(show(Finite{{2, {}}}), "finite algebra:\n\ncarrier: {0,1}\ninterpretations:\n");
}

}  // namespace
}  // namespace ovrin::Algebra
