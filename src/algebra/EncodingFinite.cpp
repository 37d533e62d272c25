#include "algebra/EncodingFinite.hpp"

#include <unordered_map>

#include "util/Distinct.hpp"
#include "util/Fatal.hpp"
#include "util/Stack.hpp"

namespace ovrin::EncodingFinite {

std::vector<Finite::Values> bitVectors(std::int64_t n) {
  if (n <= 0) return {Finite::Values{}};
  std::vector<Finite::Values> shorter = bitVectors(n - 1);
  std::vector<Finite::Values> out;
  out.reserve(2 * shorter.size());
  for (std::int64_t x : {0, 1})
    for (const Finite::Values& v : shorter) {
      Finite::Values b{x};
      b.insert(b.end(), v.begin(), v.end());
      out.push_back(std::move(b));
    }
  return out;
}

SMT::Formula var_f_A(std::int64_t k, const std::string& f, const Finite::Values& b) {
  std::string name = "fA_" + std::to_string(k) + "_" + f + "_";
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (i > 0) name += "_";
    name += std::to_string(b[i]);
  }
  return SMT::FVar(name);
}

SMT::Formula f_A(std::int64_t k, const std::string& f, const SMT::Formulas& args) {
  SMT::Formulas negated;
  negated.reserve(args.size());
  for (const SMT::Formula& a : args) negated.push_back(SMT::neg(a));
  SMT::Formulas clauses;
  for (const Finite::Values& b : bitVectors(static_cast<std::int64_t>(args.size()))) {
    SMT::Formulas match;
    match.reserve(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) match.push_back(b[i] == 0 ? negated[i] : args[i]);
    clauses.push_back(SMT::disj({SMT::neg(SMT::conj(std::move(match))), var_f_A(k, f, b)}));
  }
  return SMT::conj(std::move(clauses));
}

namespace {

// conj of element(T(u0w), T(u1w)) over the argument vectors u before and w
// after position i, u in the outer loop.
template <typename Element>
SMT::Formula perPosition(std::int64_t k, const Symbol& symbol, std::int64_t i, Element element) {
  const auto& [f, n] = symbol;
  std::vector<Finite::Values> after = bitVectors(n - i - 1);
  SMT::Formulas parts;
  for (const Finite::Values& u : bitVectors(i))
    for (const Finite::Values& w : after) {
      Finite::Values u0w = u;
      u0w.push_back(0);
      u0w.insert(u0w.end(), w.begin(), w.end());
      Finite::Values u1w = u0w;
      u1w[u.size()] = 1;
      parts.push_back(element(var_f_A(k, f, u0w), var_f_A(k, f, u1w)));
    }
  return SMT::conj(std::move(parts));
}

}  // namespace

SMT::Formula weakly_monotone(std::int64_t k, const Symbol& symbol, std::int64_t i) {
  return perPosition(k, symbol, i, [](const SMT::Formula& t0, const SMT::Formula& t1) {
    return SMT::disj({t1, SMT::Not(t0)});
  });
}

SMT::Formula weakly_simple(std::int64_t k, const Symbol& symbol, std::int64_t i) {
  return perPosition(k, symbol, i, [](const SMT::Formula&, const SMT::Formula& t1) { return t1; });
}

SMT::Formula strictly_monotone(std::int64_t k, const Symbol& symbol, std::int64_t i) {
  return perPosition(k, symbol, i, [](const SMT::Formula& t0, const SMT::Formula& t1) {
    return SMT::conj({t1, SMT::Not(t0)});
  });
}

SMT::Formula invariant(std::int64_t k, const Symbol& symbol, std::int64_t i) {
  return perPosition(k, symbol, i,
                     [](const SMT::Formula& t0, const SMT::Formula& t1) { return SMT::Iff(t0, t1); });
}

SMT::Formula strictly_simple(std::int64_t, const Symbol&, std::int64_t) { return SMT::bottom(); }

Finite::Graph decode_graph(std::int64_t k, const SMT::Assignment& m, const std::string& f, std::int64_t n) {
  Finite::Graph graph;
  for (Finite::Values& b : bitVectors(n)) {
    std::int64_t v = SMT::evalFormula(m, var_f_A(k, f, b)) ? 1 : 0;
    graph.emplace_back(std::move(b), v);
  }
  return graph;
}

std::pair<std::string, Finite::Graph> decode_interpretation(std::int64_t k, const SMT::Assignment& m,
                                                            const std::string& f, std::int64_t n) {
  return {f, decode_graph(k, m, f, n)};
}

Finite::FiniteAlgebra decode_algebra(std::int64_t k, const SMT::Assignment& m, const Term::Signature& sig) {
  Finite::FiniteAlgebra algebra{2, {}};
  algebra.interpretations.reserve(sig.size());
  for (const auto& [f, n] : sig) algebra.interpretations.push_back(decode_interpretation(k, m, f, n));
  return algebra;
}

SMT::Formula geq_B(const SMT::Formula& a, const SMT::Formula& b) { return SMT::disj({a, SMT::neg(b)}); }

SMT::Formula gt_B(const SMT::Formula& a, const SMT::Formula& b) { return SMT::conj({a, SMT::neg(b)}); }

SMT::Formula eq_B(const SMT::Formula& a, const SMT::Formula& b) { return SMT::iff(a, b); }

namespace {

// iff(v, f_A(k, f, args)), built once and shared from then on. The path order
// compares every pair of subterms of a problem, and each comparison restates
// the constraints of all its ground instances, so the same constraint is asked
// for over and over; sharing keeps the formula's memory proportional to the
// distinct instances instead of its text. The key is the operand nodes (a
// variable is one node per name), not the instance's name: distinct instances
// may meet in one name, and their constraints differ. Keying by address is
// sound only because every operand is a variable node, and variable nodes are
// never freed.
SMT::Formula tableConstraint(std::int64_t k, const SMT::Formula& v, const std::string& f,
                             const SMT::Formulas& args) {
  struct Key {
    std::int64_t k;
    std::string f;
    std::vector<const void*> nodes;  // v, then the arguments
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      std::size_t h = hashCombine(std::hash<std::string>{}(key.f), static_cast<std::size_t>(key.k));
      for (const void* node : key.nodes) h = hashCombine(h, std::hash<const void*>{}(node));
      return h;
    }
  };
  static std::unordered_map<Key, SMT::Formula, KeyHash> built;
  Key key{k, f, {v.id()}};
  key.nodes.reserve(args.size() + 1);
  for (const SMT::Formula& a : args) key.nodes.push_back(a.id());
  auto found = built.find(key);
  if (found != built.end()) return found->second;
  SMT::Formula constraint = SMT::iff(v, f_A(k, f, args));
  built.emplace(std::move(key), constraint);
  return constraint;
}

// The ground instances of terms under one assignment. A subterm's instance
// name is built once and then reused by every term that contains it, so the
// names of one assignment cost no more than their own length.
class Instances {
 public:
  Instances(std::int64_t k, const Finite::VariableAssignment& sigma)
      : prefix_("v_" + std::to_string(k) + "_"), k_(k), sigma_(sigma) {}

  const std::string& name(const Term::Term& t) {
    auto found = names_.find(t);
    if (found != names_.end()) return found->second;
    std::string out;
    if (t.isVariable()) {
      const std::int64_t* value = lookup(t.name());
      if (value == nullptr) fatal("var_alpha_t'");
      out = 'a';
      out += std::to_string(*value);
    } else {
      checkStack();
      out = "f" + t.name();
      for (const Term::Term& a : t.args()) {
        out += "_";
        out += name(a);
      }
    }
    // Node-based map: the returned reference survives later insertions.
    return names_.emplace(t, std::move(out)).first->second;
  }

  SMT::Formula variable(const Term::Term& t) { return SMT::FVar(prefix_ + name(t)); }

  SMT::Formula value(const Term::Term& t) {
    if (t.isVariable()) {
      const std::int64_t* v = lookup(t.name());
      if (v == nullptr) fatal("value");
      return *v == 0 ? SMT::Not(variable(t)) : variable(t);
    }
    SMT::Formulas args;
    args.reserve(t.args().size());
    for (const Term::Term& a : t.args()) args.push_back(variable(a));
    return tableConstraint(k_, variable(t), t.name(), args);
  }

 private:
  // The first binding of x, or null.
  const std::int64_t* lookup(const std::string& x) const {
    for (const auto& [y, value] : sigma_)
      if (y == x) return &value;
    return nullptr;
  }

  std::string prefix_;
  std::int64_t k_;
  const Finite::VariableAssignment& sigma_;
  std::unordered_map<Term::Term, std::string> names_;
};

}  // namespace

std::string var_alpha_t_(const Finite::VariableAssignment& sigma, const Term::Term& t) {
  return Instances(0, sigma).name(t);
}

SMT::Formula var_alpha_t(std::int64_t k, const Finite::VariableAssignment& sigma, const Term::Term& t) {
  return Instances(k, sigma).variable(t);
}

SMT::Formula value(std::int64_t k, const Finite::VariableAssignment& sigma, const Term::Term& t) {
  return Instances(k, sigma).value(t);
}

SMT::Formula rel_A(Relation rel, std::int64_t k, const Rule::Rule& pair) {
  const auto& [s, t] = pair;
  Term::Terms subterms = unite(Term::subterms(s), Term::subterms(t));
  std::vector<Finite::VariableAssignment> sigmas = Finite::assignments(2, Rule::variables(pair));
  SMT::Formulas parts;
  parts.reserve(sigmas.size() * (subterms.size() + 1));
  SMT::Formulas relations;
  relations.reserve(sigmas.size());
  for (const Finite::VariableAssignment& sigma : sigmas) {
    Instances instances(k, sigma);
    for (const Term::Term& u : subterms) parts.push_back(instances.value(u));
    relations.push_back(rel(instances.variable(s), instances.variable(t)));
  }
  parts.insert(parts.end(), relations.begin(), relations.end());
  return SMT::conj(std::move(parts));
}

SMT::Formula eq_A(std::int64_t k, const Rule::Rule& pair) { return rel_A(SMT::iff, k, pair); }

SMT::Formula geq_A(std::int64_t k, const Rule::Rule& pair) { return rel_A(geq_B, k, pair); }

SMT::Formula gt_A(std::int64_t k, const Rule::Rule& pair) { return rel_A(gt_B, k, pair); }

}  // namespace ovrin::EncodingFinite
