#include "prover/GWPO.hpp"

#include <utility>

#include "util/Decimal.hpp"
#include "util/Distinct.hpp"
#include "util/Fatal.hpp"

namespace ovrin::GWPO {

namespace {

// The copy's letter, the family digit, "_", i, "_", s, "_", t, with room for
// `extra` more bytes. Names hold whole printed terms and are built for every
// mention of a comparison, so each is built with one allocation from the
// terms' cached printed forms.
std::string pairName(bool b, char family, std::int64_t i, const Rule::Rule& p, std::size_t extra) {
  const std::string& s = p.first.str();
  const std::string& t = p.second.str();
  std::string name;
  name.reserve(2 + Decimal::kMaxWidth + 3 + s.size() + t.size() + extra);
  name += b ? 'G' : 'C';
  name += family;
  name += '_';
  appendDecimal(name, i);
  name += '_';
  name += s;
  name += '_';
  name += t;
  return name;
}

SMT::Formula lexVariable(bool b, char family, std::int64_t i, const Rule::Rule& p, std::int64_t j,
                         std::int64_t k) {
  std::string name = pairName(b, family, i, p, 2 + 2 * Decimal::kMaxWidth);
  name += '_';
  appendDecimal(name, j);
  name += '_';
  appendDecimal(name, k);
  return SMT::FVar(name);
}

bool hasVariableSide(const Rule::Rule& p) { return p.first.isVariable() || p.second.isVariable(); }

// The variables that the lexicographic definitions of a pair of applications
// (s, t) mention in one copy, each named once although the definitions of
// neighbouring positions mention it again: the status variables of the
// argument positions of s and of t, the weak and strict variables of every
// pair of arguments, and the lexicographic variables of every pair of
// positions, the ends included.
struct Lex {
  std::size_t n, m;
  SMT::Formulas inS, inT;
  SMT::Formulas weak, strict;        // [j * m + k] for the arguments s_j, t_k
  SMT::Formulas lexWeak, lexStrict;  // [j * (m + 1) + k], 0 <= j <= n, 0 <= k <= m

  Lex(bool b, std::int64_t i, const Rule::Rule& p) : n(p.first.args().size()), m(p.second.args().size()) {
    const Term::Terms& ss = p.first.args();
    const Term::Terms& ts = p.second.args();
    for (std::size_t j = 0; j < n; ++j) inS.push_back(varStatus(i, p.first.name(), static_cast<std::int64_t>(j)));
    for (std::size_t k = 0; k < m; ++k) inT.push_back(varStatus(i, p.second.name(), static_cast<std::int64_t>(k)));
    weak.reserve(n * m);
    strict.reserve(n * m);
    for (const Term::Term& sj : ss)
      for (const Term::Term& tk : ts) {
        weak.push_back(varGeq_(b, i, {sj, tk}));
        strict.push_back(varGt_(b, i, {sj, tk}));
      }
    lexWeak.reserve((n + 1) * (m + 1));
    lexStrict.reserve((n + 1) * (m + 1));
    for (std::size_t j = 0; j <= n; ++j)
      for (std::size_t k = 0; k <= m; ++k) {
        lexWeak.push_back(lexVariable(b, '3', i, p, static_cast<std::int64_t>(j), static_cast<std::int64_t>(k)));
        lexStrict.push_back(lexVariable(b, '4', i, p, static_cast<std::int64_t>(j), static_cast<std::int64_t>(k)));
      }
  }
};

// The definition of the weak (or strict) lexicographic variable at (j, k).
SMT::Formula lexDefinition(const Lex& v, std::size_t j, std::size_t k, bool strict) {
  if (strict) {
    if (j == v.n) return SMT::bottom();
    if (k == v.m) return SMT::disj(SMT::Formulas(v.inS.begin() + static_cast<std::ptrdiff_t>(j), v.inS.end()));
  } else if (j == v.n || k == v.m) {
    SMT::Formulas outside;
    for (std::size_t q = k; q < v.m; ++q) outside.push_back(SMT::Not(v.inT[q]));
    return SMT::conj(std::move(outside));
  }
  const SMT::Formulas& lex = strict ? v.lexStrict : v.lexWeak;
  auto at = [&](std::size_t x, std::size_t y) -> const SMT::Formula& { return lex[x * (v.m + 1) + y]; };
  return SMT::disj({
      SMT::conj({v.inS[j], v.inT[k],
                 SMT::disj({v.strict[j * v.m + k], SMT::conj({v.weak[j * v.m + k], at(j + 1, k + 1)})})}),
      SMT::conj({SMT::Not(v.inS[j]), at(j + 1, k)}),
      SMT::conj({SMT::Not(v.inT[k]), at(j, k + 1)}),
  });
}

SMT::Formula checkedLexDefinition(bool b, std::int64_t i, const Rule::Rule& p, std::int64_t j, std::int64_t k,
                                  bool strict) {
  if (hasVariableSide(p)) fatal(strict ? "lexGt': undefined case" : "lexGeq': undefined case");
  return lexDefinition(Lex(b, i, p), static_cast<std::size_t>(j), static_cast<std::size_t>(k), strict);
}

// A weak and a strict formula built side by side.
struct Both {
  SMT::Formula weak, strict;
};

// lexGeq and lexGt of a pair of applications over the further quintuples
// from `from` on, together: each quintuple's components are asked once.
// Operands that cannot change a result are not built.
Both chains(bool b, std::int64_t i, const Quintuples& es, std::size_t from, const Rule::Rule& p) {
  if (from == es.size()) return {varLexGeq(b, i, p, 0, 0), varLexGt(b, i, p, 0, 0)};
  const Quintuple& x = es[from];
  SMT::Formula qs = gt_crq(b, x)(p);
  if (qs.isTop()) return {qs, qs};
  SMT::Formula qw = geq_crq(b, x)(p);
  if (qw.isBottom()) return {qs, qs};
  Both rest = chains(b, i, es, from + 1, p);
  return {SMT::disj({qs, SMT::conj({qw, rest.weak})}), SMT::disj({qs, SMT::conj({qw, rest.strict})})};
}

// The definitions of the weak and the strict variable of p apart from the
// equality case of the weak one. They differ only in the last resort, so the
// head quintuple's components, sub and args are built once for both.
Both definitions(bool b, std::int64_t i, const Quintuple& e, const Quintuples& es, const Rule::Rule& p) {
  SMT::Formula qs = gt_crq(b, e)(p);
  if (qs.isTop()) return {qs, qs};
  SMT::Formula qw = geq_crq(b, e)(p);
  if (qw.isBottom()) return {qs, qs};
  SMT::Formula below = sub(b, i, p);
  SMT::Formula above = args(b, i, p);
  // args is false exactly when a side is a variable, and so are the chains.
  Both last = above.isBottom() ? Both{SMT::bottom(), SMT::bottom()} : chains(b, i, es, 0, p);
  auto definition = [&](const SMT::Formula& lex) {
    return SMT::disj({qs, SMT::conj({qw, SMT::disj({below, SMT::conj({above, lex})})})});
  };
  return {definition(last.weak), definition(last.strict)};
}

// "Not(v) or definition": the variable implies its definition.
SMT::Formula implication(const SMT::Formula& v, const SMT::Formula& definition) {
  return SMT::disj({SMT::Not(v), definition});
}

}  // namespace

const Relation& geq_crq(bool b, const Quintuple& x) { return b ? x._geq : x._cogeq; }
const Relation& gt_crq(bool b, const Quintuple& x) { return b ? x._gt : x._cogt; }

SMT::Formula varStatus(std::int64_t i, const std::string& f, std::int64_t j) {
  std::string name;
  name.reserve(3 + Decimal::kMaxWidth + 1 + f.size() + 1 + Decimal::kMaxWidth);
  name += "G0_";
  appendDecimal(name, i);
  name += '_';
  name += f;
  name += '_';
  appendDecimal(name, j);
  return SMT::FVar(name);
}

SMT::Formula varGeq_(bool b, std::int64_t i, const Rule::Rule& p) { return SMT::FVar(pairName(b, '1', i, p, 0)); }
SMT::Formula varGt_(bool b, std::int64_t i, const Rule::Rule& p) { return SMT::FVar(pairName(b, '2', i, p, 0)); }

SMT::Formula varLexGeq(bool b, std::int64_t i, const Rule::Rule& p, std::int64_t j, std::int64_t k) {
  return lexVariable(b, '3', i, p, j, k);
}

SMT::Formula varLexGt(bool b, std::int64_t i, const Rule::Rule& p, std::int64_t j, std::int64_t k) {
  return lexVariable(b, '4', i, p, j, k);
}

SMT::Formula sub(bool b, std::int64_t i, const Rule::Rule& p) {
  const auto& [s, t] = p;
  if (s.isVariable()) return SMT::bottom();
  SMT::Formulas some;
  some.reserve(s.args().size());
  for (std::size_t j = 0; j < s.args().size(); ++j)
    some.push_back(
        SMT::conj({varStatus(i, s.name(), static_cast<std::int64_t>(j)), varGeq_(b, i, {s.args()[j], t})}));
  return SMT::disj(std::move(some));
}

SMT::Formula args(bool b, std::int64_t i, const Rule::Rule& p) {
  const auto& [s, t] = p;
  if (hasVariableSide(p)) return SMT::bottom();
  SMT::Formulas every;
  every.reserve(t.args().size());
  for (std::size_t k = 0; k < t.args().size(); ++k)
    every.push_back(
        implication(varStatus(i, t.name(), static_cast<std::int64_t>(k)), varGt_(b, i, {s, t.args()[k]})));
  return SMT::conj(std::move(every));
}

SMT::Formula lexGeq(bool b, std::int64_t i, const Quintuples& es, const Rule::Rule& p) {
  if (hasVariableSide(p)) return SMT::bottom();
  return chains(b, i, es, 0, p).weak;
}

SMT::Formula lexGt(bool b, std::int64_t i, const Quintuples& es, const Rule::Rule& p) {
  if (hasVariableSide(p)) return SMT::bottom();
  return chains(b, i, es, 0, p).strict;
}

SMT::Formula geq_(bool b, std::int64_t i, const Quintuple& e, const Quintuples& es, const Rule::Rule& p) {
  if (p.first == p.second) return SMT::top();
  return definitions(b, i, e, es, p).weak;
}

SMT::Formula gt_(bool b, std::int64_t i, const Quintuple& e, const Quintuples& es, const Rule::Rule& p) {
  return definitions(b, i, e, es, p).strict;
}

SMT::Formula lexGeq_(bool b, std::int64_t i, const Rule::Rule& p, std::int64_t j, std::int64_t k) {
  return checkedLexDefinition(b, i, p, j, k, false);
}

SMT::Formula lexGt_(bool b, std::int64_t i, const Rule::Rule& p, std::int64_t j, std::int64_t k) {
  return checkedLexDefinition(b, i, p, j, k, true);
}

SMT::Formula geq(std::int64_t i, const Quintuple& e, const Quintuples& es, const Rule::Rule& p) {
  SMT::Formulas all{varGeq_(true, i, p), e._geq_(p)};
  for (const Quintuple& x : es) all.push_back(x._geq_(p));
  return SMT::conj(std::move(all));
}

SMT::Formula cogt(std::int64_t i, const Rule::Rule& p) { return varGt_(false, i, p); }

std::vector<Rule::Rule> comparisonPairs(const INF::INFProblem& problem) {
  DistinctList<Rule::Rule> pairs;
  auto over = [&](const Term::Term& x, const Term::Term& y) {
    const Term::Terms ys = Term::subterms(y);
    for (const Term::Term& a : Term::subterms(x))
      for (const Term::Term& c : ys) pairs.add({a, c});
  };
  for (const auto& [s, t] : problem.queries) over(t, s);
  for (const CRule::CRule& crule : problem.rules) {
    over(crule.rule.first, crule.rule.second);
    for (const auto& [u, v] : crule.conditions) over(v, u);
  }
  return std::move(pairs).items();
}

SMT::Formula side_condition(std::int64_t i, const Quintuple& e, const Quintuples& es,
                            const INF::INFProblem& problem, const Term::Signature& sig) {
  if (problem.kind != INF::Kind::Oriented) fatal("assumes oriented CTRS");
  const std::vector<Rule::Rule> pairs = comparisonPairs(problem);
  SMT::Formulas all;
  all.push_back(e._side_condition(problem, sig));
  for (const Quintuple& x : es) all.push_back(x._side_condition(problem, sig));
  for (const Algebra::Symbol& symbol : sig)
    for (std::int64_t j = 0; j < symbol.second; ++j)
      all.push_back(implication(varStatus(i, symbol.first, j), e._weakly_simple(symbol, j)));
  for (const Rule::Rule& p : pairs) {
    const bool equal = p.first == p.second;
    for (bool b : {true, false}) {
      Both d = definitions(b, i, e, es, p);
      all.push_back(SMT::conj(
          {implication(varGeq_(b, i, p), equal ? SMT::top() : d.weak), implication(varGt_(b, i, p), d.strict)}));
    }
  }
  for (const Rule::Rule& p : pairs) {
    if (hasVariableSide(p)) continue;
    const Lex lex[2] = {Lex(true, i, p), Lex(false, i, p)};
    for (std::size_t j = 0; j <= lex[0].n; ++j)
      for (std::size_t k = 0; k <= lex[0].m; ++k)
        for (const Lex& v : lex) {
          const std::size_t at = j * (v.m + 1) + k;
          all.push_back(SMT::conj({implication(v.lexWeak[at], lexDefinition(v, j, k, false)),
                                   implication(v.lexStrict[at], lexDefinition(v, j, k, true))}));
        }
  }
  return SMT::conj(std::move(all));
}

std::vector<bool> decodeAF(std::int64_t i, const Algebra::Symbol& f, const SMT::Assignment& model) {
  std::vector<bool> flags;
  for (std::int64_t j = 0; j < f.second; ++j) flags.push_back(SMT::evalFormula(model, varStatus(i, f.first, j)));
  return flags;
}

Status::Status decodeArgumentFiltering(std::int64_t i, const Term::Signature& sig, const SMT::Assignment& model) {
  Status::Status status;
  status.reserve(sig.size());
  for (const Algebra::Symbol& symbol : sig) status.push_back({symbol.first, decodeAF(i, symbol, model)});
  return status;
}

Param decode(std::int64_t i, const Quintuple& e, const Quintuples& es, const SMT::Assignment& model,
             const Term::Signature& sig) {
  std::vector<CorewriteQuintuple::CorewriteQuintuple> further;
  further.reserve(es.size());
  for (const Quintuple& x : es) further.push_back(x._decode(model, sig));
  return Param{e._decode(model, sig), std::move(further), decodeArgumentFiltering(i, sig, model)};
}

std::string showParam(const Param& param) {
  std::string out = "GWPO:\nco-rewrite quintuple 1:\n";
  out += CorewriteQuintuple::show(param.head);
  for (std::size_t k = 0; k < param.further.size(); ++k) {
    if (k) out += '\n';
    out += "co-rewrite quintuple 2-";
    out += std::to_string(k + 1);
    out += '\n';
    out += CorewriteQuintuple::show(param.further[k]);
  }
  out += Status::showStatus(param.status);
  return out;
}

}  // namespace ovrin::GWPO
