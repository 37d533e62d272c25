/*
 * Fills an Encoder's function slots with the finite or polynomial encodings, each bound to one
 * instance index, and prints decoded algebras with a header naming their kind. The caller first
 * picks the slots with encoder; wellDefinedMonotone then calls that encoder's _well_defined and
 * _weakly_monotone slots to build the side condition. After solving, _decode turns a model into
 * the variant alternative that matches the class.
 */
#include "algebra/Algebra.hpp"

#include "algebra/EncodingFinite.hpp"
#include "algebra/PolynomialEncoding.hpp"
#include "util/Overloaded.hpp"

namespace ovrin::Algebra {

std::string show(const Algebra& algebra) {
  // std::visit runs the lambda for the variant's active alternative; each lambda returns a
  // std::string.
  return std::visit(
      Overloaded{
          [](const PolyNat& p) {
            return "linear polynomial interpretations on natural numbers:\n\n" +
                   Polynomial::showAlgebra(p.interpretation);
          },
          [](const PolyNeg& p) {
            return "linear polynomial interpretations on integers below 0:\n\n" +
                   Polynomial::showAlgebra(p.interpretation);
          },
          [](const Finite& f) { return "finite algebra:\n\n" + ovrin::Finite::show_algebra(f.algebra); },
      },
      algebra);
}

namespace {

using PairEncoding = SMT::Formula (*)(std::int64_t, const Rule::Rule&);
using SymbolEncoding = SMT::Formula (*)(std::int64_t, const Symbol&, std::int64_t);

std::function<SMT::Formula(const Rule::Rule&)> bind(std::int64_t k, PairEncoding encode) {
  // k and the function pointer are captured by value, so the returned function stays valid after
  // bind returns.
  return [k, encode](const Rule::Rule& pair) { return encode(k, pair); };
}

std::function<SMT::Formula(const Symbol&, std::int64_t)> bind(std::int64_t k, SymbolEncoding encode) {
  return [k, encode](const Symbol& symbol, std::int64_t i) { return encode(k, symbol, i); };
}

// The polynomial encoders use this for weak monotonicity, so every symbol passes in every
// position.
SMT::Formula alwaysTop(const Symbol&, std::int64_t) { return SMT::top(); }

// The two polynomial classes share the equality; everything else that
// depends on the carrier has a `_negint` variant.
Encoder polynomialEncoder(std::int64_t k, bool negint) {
  using namespace PolynomialEncoding;
  Encoder e;
  e._well_defined = [k, negint](const Term::Signature& sig) {
    return negint ? well_defined_negint(k, sig) : well_defined(k, sig);
  };
  e._eq = bind(k, encodeEqA);
  e._geq = bind(k, negint ? encodeGeqA_negint : encodeGeqA);
  e._gt = bind(k, negint ? encodeGtA_negint : encodeGtA);
  // These copy the std::function objects, so they must come after _geq and _gt are set; otherwise
  // they would copy empty functions.
  e._nlt = e._geq;
  e._nleq = e._gt;
  e._weakly_simple = bind(k, negint ? weakly_simple_negint : weakly_simple);
  e._weakly_monotone = alwaysTop;
  // Both carriers decode the same coefficients; negint only picks the variant alternative.
  e._decode = [k, negint](const SMT::Assignment& m, const Term::Signature& sig) -> Algebra {
    if (negint) return PolyNeg{decode(k, m, sig)};
    return PolyNat{decode(k, m, sig)};
  };
  return e;
}

Encoder finiteEncoder(std::int64_t k) {
  Encoder e;
  // The finite carrier needs no condition on its parameters, so well-definedness is always top.
  e._well_defined = [](const Term::Signature&) { return SMT::top(); };
  e._eq = bind(k, EncodingFinite::eq_A);
  e._geq = bind(k, EncodingFinite::geq_A);
  e._gt = bind(k, EncodingFinite::gt_A);
  e._nlt = e._geq;
  e._nleq = e._gt;
  e._weakly_simple = bind(k, EncodingFinite::weakly_simple);
  e._weakly_monotone = bind(k, EncodingFinite::weakly_monotone);
  e._decode = [k](const SMT::Assignment& m, const Term::Signature& sig) -> Algebra {
    return Finite{EncodingFinite::decode_algebra(k, m, sig)};
  };
  return e;
}

}  // namespace

Encoder encoder(std::int64_t index, Class cls) {
  // Only Fin goes to tables; PNat and PNeg both use polynomials, and only PNeg selects the
  // negative variants.
  if (cls == Class::Fin) return finiteEncoder(index);
  return polynomialEncoder(index, cls == Class::PNeg);
}

SMT::Formula wellDefinedMonotone(const Encoder& a, const Term::Signature& sig) {
  SMT::Formulas conjuncts{a._well_defined(sig)};
  // symbol.second is the arity. For example, sig {(f,2),(c,0)} gives well_defined, then mono(f,0)
  // and mono(f,1); c adds nothing.
  for (const auto& symbol : sig)
    for (std::int64_t i = 0; i < symbol.second; ++i) conjuncts.push_back(a._weakly_monotone(symbol, i));
  return SMT::conj(std::move(conjuncts));
}

}  // namespace ovrin::Algebra
