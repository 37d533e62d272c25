#include "smt/SMT.hpp"

#include <optional>
#include <string_view>
#include <unordered_set>

#include "smt/SMTText.hpp"
#include "util/Assert.hpp"
#include "util/Stack.hpp"

namespace ovrin::SMT {

namespace {

// Node layouts, one per shape; the kind in the common header says which, and
// each layout's `holds` names the kinds it is used for.
// A variable keeps its solver symbol next to its name: variables are
// interned and mentioned many times in one formula (the path order's
// comparison variables, whose names hold printed terms, hundreds of thousands
// of times), so each name is escaped once, when its node is made.
struct VarNode : Exp::Node {
  static bool holds(ExpKind k) { return k == ExpKind::Var; }
  std::string name;
  std::string symbol;
};
struct ValNode : Exp::Node {
  static bool holds(ExpKind k) { return k == ExpKind::Val; }
  std::int64_t value;
};
struct ExpListNode : Exp::Node {
  static bool holds(ExpKind k) { return k == ExpKind::Plus || k == ExpKind::Times; }
  Exps operands;
};
struct IteNode : Exp::Node {
  static bool holds(ExpKind k) { return k == ExpKind::Ite; }
  Formula condition;
  Exp thenExp, elseExp;
};

struct FVarNode : Formula::Node {
  static bool holds(FormulaKind k) { return k == FormulaKind::FVar; }
  std::string name;
  std::string symbol;
};
struct FormulaListNode : Formula::Node {
  static bool holds(FormulaKind k) { return k == FormulaKind::And || k == FormulaKind::Or; }
  Formulas operands;
};
struct NotNode : Formula::Node {
  static bool holds(FormulaKind k) { return k == FormulaKind::Not; }
  Formula operand;
};
struct IffNode : Formula::Node {
  static bool holds(FormulaKind k) { return k == FormulaKind::Iff; }
  Formula left, right;
};
struct DistinctNode : Formula::Node {
  static bool holds(FormulaKind k) { return k == FormulaKind::Distinct; }
  Exps operands;
};
struct CompareNode : Formula::Node {
  static bool holds(FormulaKind k) {
    return k == FormulaKind::Geq || k == FormulaKind::Gt || k == FormulaKind::Eq;
  }
  Exp left, right;
};

// The node behind a handle, as the layout its kind says it has. Asking a
// node for a part its kind does not have (a sum for its name) is a fault of
// the caller, caught here in checked builds.
template <typename N, typename Base>
const N& as(const Base* node) {
  OVRIN_ASSERT(N::holds(node->kind));
  return *static_cast<const N*>(node);
}

std::int64_t wrapAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t wrapMul(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

}  // namespace

// ---- accessors ----

const std::string& Exp::name() const { return as<VarNode>(node_.get()).name; }
const std::string& Exp::symbol() const { return as<VarNode>(node_.get()).symbol; }
std::int64_t Exp::value() const { return as<ValNode>(node_.get()).value; }
const Exps& Exp::operands() const { return as<ExpListNode>(node_.get()).operands; }
const Formula& Exp::condition() const { return as<IteNode>(node_.get()).condition; }
const Exp& Exp::thenExp() const { return as<IteNode>(node_.get()).thenExp; }
const Exp& Exp::elseExp() const { return as<IteNode>(node_.get()).elseExp; }

const std::string& Formula::name() const { return as<FVarNode>(node_.get()).name; }
const std::string& Formula::symbol() const { return as<FVarNode>(node_.get()).symbol; }
const Formulas& Formula::operands() const { return as<FormulaListNode>(node_.get()).operands; }
const Formula& Formula::operand() const { return as<NotNode>(node_.get()).operand; }
const Formula& Formula::left() const { return as<IffNode>(node_.get()).left; }
const Formula& Formula::right() const { return as<IffNode>(node_.get()).right; }
const Exps& Formula::exps() const { return as<DistinctNode>(node_.get()).operands; }
const Exp& Formula::leftExp() const { return as<CompareNode>(node_.get()).left; }
const Exp& Formula::rightExp() const { return as<CompareNode>(node_.get()).right; }

bool Formula::isTop() const { return kind() == FormulaKind::And && operands().empty(); }
bool Formula::isBottom() const { return kind() == FormulaKind::Or && operands().empty(); }

// ---- structural equality ----

bool operator==(const Exp& a, const Exp& b) {
  if (a.id() == b.id()) return true;
  if (a.kind() != b.kind()) return false;
  checkStack();
  switch (a.kind()) {
    case ExpKind::Var:
      return a.name() == b.name();
    case ExpKind::Val:
      return a.value() == b.value();
    case ExpKind::Plus:
    case ExpKind::Times:
      return a.operands() == b.operands();
    case ExpKind::Ite:
      return a.condition() == b.condition() && a.thenExp() == b.thenExp() && a.elseExp() == b.elseExp();
  }
  OVRIN_UNREACHABLE();
}

bool operator==(const Formula& a, const Formula& b) {
  if (a.id() == b.id()) return true;
  if (a.kind() != b.kind()) return false;
  checkStack();
  switch (a.kind()) {
    case FormulaKind::And:
    case FormulaKind::Or:
      return a.operands() == b.operands();
    case FormulaKind::Not:
      return a.operand() == b.operand();
    case FormulaKind::Distinct:
      return a.exps() == b.exps();
    case FormulaKind::Geq:
    case FormulaKind::Gt:
    case FormulaKind::Eq:
      return a.leftExp() == b.leftExp() && a.rightExp() == b.rightExp();
    case FormulaKind::Iff:
      return a.left() == b.left() && a.right() == b.right();
    case FormulaKind::FVar:
      return a.name() == b.name();
  }
  OVRIN_UNREACHABLE();
}

// ---- raw constructors ----

namespace {

// Variables are shared per name: the encoders name the same variable in many
// places, and one node per name keeps long names out of memory many times.
// The table's keys view the names held by the nodes, which never move, so each
// name is stored once. Since a name has exactly one node of each sort, node
// identity is name identity (variable collection relies on that). The tables
// hold a handle to every node and are never cleared, so a variable node lives
// until the program ends and its address is never reused for another node:
// callers may key caches by a variable's id() (the {0,1} encoding does).
template <typename Handle, typename N, typename Kind>
Handle interned(std::unordered_map<std::string_view, Handle>& table, const std::string& name, Kind kind) {
  auto it = table.find(name);
  if (it != table.end()) return it->second;
  auto node = std::make_shared<N>();
  node->kind = kind;
  node->name = name;
  node->symbol = escape(name);
  std::string_view key = node->name;
  Handle h(std::move(node));
  table.emplace(key, h);
  return h;
}

Exp expList(ExpKind kind, Exps operands) {
  auto node = std::make_shared<ExpListNode>();
  node->kind = kind;
  node->operands = std::move(operands);
  return Exp(std::move(node));
}

Formula formulaList(FormulaKind kind, Formulas operands) {
  auto node = std::make_shared<FormulaListNode>();
  node->kind = kind;
  node->operands = std::move(operands);
  return Formula(std::move(node));
}

Formula compare(FormulaKind kind, Exp left, Exp right) {
  auto node = std::make_shared<CompareNode>(CompareNode{{kind}, std::move(left), std::move(right)});
  return Formula(std::move(node));
}

}  // namespace

Exp Var(const std::string& name) {
  static std::unordered_map<std::string_view, Exp> table;
  return interned<Exp, VarNode>(table, name, ExpKind::Var);
}

Exp Val(std::int64_t value) { return Exp(std::make_shared<ValNode>(ValNode{{ExpKind::Val}, value})); }

Exp Plus(Exps operands) { return expList(ExpKind::Plus, std::move(operands)); }
Exp Times(Exps operands) { return expList(ExpKind::Times, std::move(operands)); }

Exp Ite(Formula condition, Exp thenExp, Exp elseExp) {
  return Exp(std::make_shared<IteNode>(
      IteNode{{ExpKind::Ite}, std::move(condition), std::move(thenExp), std::move(elseExp)}));
}

Formula And(Formulas operands) {
  if (operands.empty()) return top();
  return formulaList(FormulaKind::And, std::move(operands));
}

Formula Or(Formulas operands) {
  if (operands.empty()) return bottom();
  return formulaList(FormulaKind::Or, std::move(operands));
}

Formula Not(Formula operand) {
  return Formula(std::make_shared<NotNode>(NotNode{{FormulaKind::Not}, std::move(operand)}));
}

Formula Distinct(Exps operands) {
  return Formula(std::make_shared<DistinctNode>(DistinctNode{{FormulaKind::Distinct}, std::move(operands)}));
}

Formula Geq(Exp left, Exp right) { return compare(FormulaKind::Geq, std::move(left), std::move(right)); }
Formula Gt(Exp left, Exp right) { return compare(FormulaKind::Gt, std::move(left), std::move(right)); }
Formula Eq(Exp left, Exp right) { return compare(FormulaKind::Eq, std::move(left), std::move(right)); }

Formula Iff(Formula left, Formula right) {
  return Formula(std::make_shared<IffNode>(IffNode{{FormulaKind::Iff}, std::move(left), std::move(right)}));
}

Formula FVar(const std::string& name) {
  static std::unordered_map<std::string_view, Formula> table;
  return interned<Formula, FVarNode>(table, name, FormulaKind::FVar);
}

const Formula& top() {
  static const Formula t = formulaList(FormulaKind::And, {});
  return t;
}

const Formula& bottom() {
  static const Formula b = formulaList(FormulaKind::Or, {});
  return b;
}

const Exp& zero() {
  static const Exp z = Val(0);
  return z;
}

// ---- simplifying constructors ----

namespace {

// conj and disj, which are duals: unit elements are dropped, an absorbing
// element decides the result, nothing left gives the unit, and one element
// left is returned itself.
Formula fold(Formulas operands, FormulaKind kind, const Formula& unit, const Formula& absorbing) {
  const bool isAnd = kind == FormulaKind::And;
  Formulas kept;
  kept.reserve(operands.size());
  for (Formula& f : operands) {
    if (isAnd ? f.isTop() : f.isBottom()) continue;
    if (isAnd ? f.isBottom() : f.isTop()) return absorbing;
    kept.push_back(std::move(f));
  }
  if (kept.empty()) return unit;
  if (kept.size() == 1) return kept.front();
  return formulaList(kind, std::move(kept));
}

}  // namespace

Formula conj(Formulas operands) { return fold(std::move(operands), FormulaKind::And, top(), bottom()); }

Formula disj(Formulas operands) { return fold(std::move(operands), FormulaKind::Or, bottom(), top()); }

Formula neg(const Formula& f) {
  if (f.isTop()) return bottom();
  if (f.isBottom()) return top();
  if (f.kind() == FormulaKind::Not) return f.operand();
  return Not(f);
}

Formula implies(const Formula& a, const Formula& b) { return disj({neg(a), b}); }

Formula iff(const Formula& a, const Formula& b) {
  if (b.isTop()) return a;
  if (a.isTop()) return b;
  if (b.isBottom()) return Not(a);
  if (a.isBottom()) return Not(b);
  return Iff(a, b);
}

Formula boolToFormula(bool value) { return value ? top() : bottom(); }

Exp plus(Exps operands) {
  Exps kept;
  kept.reserve(operands.size());
  for (Exp& e : operands)
    if (!(e.kind() == ExpKind::Val && e.value() == 0)) kept.push_back(std::move(e));
  if (kept.empty()) return zero();
  if (kept.size() == 1) return kept.front();
  return expList(ExpKind::Plus, std::move(kept));
}

Exp ite(const Formula& c, const Exp& a, const Exp& b) {
  checkStack();  // a merge re-enters once per level of a nested chain
  if (c.isTop()) return a;
  if (c.isBottom()) return b;
  if (a.kind() == ExpKind::Ite && a.elseExp().kind() == ExpKind::Val && b.kind() == ExpKind::Val &&
      a.elseExp().value() == b.value())
    return ite(conj({c, a.condition()}), a.thenExp(), b);
  return Ite(c, a, b);
}

Exp times01(const Formula& c, const Exp& e) { return ite(c, e, zero()); }

Formula eq(const Exp& a, const Exp& b) {
  if (a.kind() == ExpKind::Val && b.kind() == ExpKind::Val) return boolToFormula(a.value() == b.value());
  return Eq(a, b);
}

Formula gt(const Exp& a, const Exp& b) {
  if (a.kind() == ExpKind::Val && b.kind() == ExpKind::Val) return boolToFormula(a.value() > b.value());
  return Gt(a, b);
}

Formula geq(const Exp& a, const Exp& b) {
  if (a.kind() == ExpKind::Val && b.kind() == ExpKind::Val) return boolToFormula(a.value() >= b.value());
  return Geq(a, b);
}

// ---- commands ----

Command DeclareInt(std::string name) { return {CommandKind::DeclareInt, std::move(name), {}, {}}; }
Command DeclareBool(std::string name) { return {CommandKind::DeclareBool, std::move(name), {}, {}}; }
Command Assert(Formula f) { return {CommandKind::Assert, {}, std::move(f), {}}; }
Command AssertSoft(Formula f) { return {CommandKind::AssertSoft, {}, std::move(f), {}}; }
Command CheckSat() { return {CommandKind::CheckSat, {}, {}, {}}; }
Command GetValue(std::vector<std::string> names) { return {CommandKind::GetValue, {}, {}, std::move(names)}; }

// ---- variables and sizes ----

namespace {

// Collects typed variables in order of first occurrence. A node that has
// more than one parent is walked once: meeting it again adds nothing new, and
// formulas share subformulas heavily. Variable nodes are one per name and
// sort, so a variable is new exactly when its node is, and no name is hashed.
class VariableCollector {
 public:
  void exp(const Exp& e) {
    if (e.kind() == ExpKind::Val) return;
    if (e.kind() == ExpKind::Var) {
      if (visited_.insert(e.id()).second) result_.push_back({true, e.name()});
      return;
    }
    if (e.shared() && !visited_.insert(e.id()).second) return;
    checkStack();
    switch (e.kind()) {
      case ExpKind::Var:
      case ExpKind::Val:
        break;
      case ExpKind::Plus:
      case ExpKind::Times:
        for (const Exp& x : e.operands()) exp(x);
        break;
      case ExpKind::Ite:
        formula(e.condition());
        exp(e.thenExp());
        exp(e.elseExp());
        break;
    }
  }

  void formula(const Formula& f) {
    if (f.kind() == FormulaKind::FVar) {
      if (visited_.insert(f.id()).second) result_.push_back({false, f.name()});
      return;
    }
    if (f.shared() && !visited_.insert(f.id()).second) return;
    checkStack();
    switch (f.kind()) {
      case FormulaKind::And:
      case FormulaKind::Or:
        for (const Formula& g : f.operands()) formula(g);
        break;
      case FormulaKind::Not:
        formula(f.operand());
        break;
      case FormulaKind::Distinct:
        for (const Exp& x : f.exps()) exp(x);
        break;
      case FormulaKind::Geq:
      case FormulaKind::Gt:
      case FormulaKind::Eq:
        exp(f.leftExp());
        exp(f.rightExp());
        break;
      case FormulaKind::Iff:
        formula(f.left());
        formula(f.right());
        break;
      case FormulaKind::FVar:
        break;
    }
  }

  TypedVariables take() { return std::move(result_); }

 private:
  std::unordered_set<const void*> visited_;
  TypedVariables result_;
};

}  // namespace

TypedVariables variablesInExp(const Exp& e) {
  VariableCollector c;
  c.exp(e);
  return c.take();
}

TypedVariables variablesInExps(const Exps& es) {
  VariableCollector c;
  for (const Exp& e : es) c.exp(e);
  return c.take();
}

TypedVariables variablesInFormula(const Formula& f) {
  VariableCollector c;
  c.formula(f);
  return c.take();
}

TypedVariables variablesInFormulas(const Formulas& fs) {
  VariableCollector c;
  for (const Formula& f : fs) c.formula(f);
  return c.take();
}

std::pair<std::vector<std::string>, std::vector<std::string>> variables(const Formula& f) {
  std::pair<std::vector<std::string>, std::vector<std::string>> out;
  for (TypedVariable& v : variablesInFormula(f)) (v.isInt ? out.first : out.second).push_back(std::move(v.name));
  return out;
}

std::int64_t sizeExp(const Exp& e) {
  checkStack();
  switch (e.kind()) {
    case ExpKind::Var:
    case ExpKind::Val:
      return 1;
    case ExpKind::Plus:
    case ExpKind::Times: {
      std::int64_t n = 1;
      for (const Exp& x : e.operands()) n += sizeExp(x);
      return n;
    }
    case ExpKind::Ite:
      return 1 + sizeFormula(e.condition()) + sizeExp(e.thenExp()) + sizeExp(e.elseExp());
  }
  OVRIN_UNREACHABLE();
}

std::int64_t sizeFormula(const Formula& f) {
  checkStack();
  std::int64_t n = 1;
  switch (f.kind()) {
    case FormulaKind::And:
    case FormulaKind::Or:
      for (const Formula& g : f.operands()) n += sizeFormula(g);
      break;
    case FormulaKind::Not:
      n += sizeFormula(f.operand());
      break;
    case FormulaKind::Distinct:
      for (const Exp& x : f.exps()) n += sizeExp(x);
      break;
    case FormulaKind::Geq:
    case FormulaKind::Gt:
    case FormulaKind::Eq:
      n += sizeExp(f.leftExp()) + sizeExp(f.rightExp());
      break;
    case FormulaKind::Iff:
      n += sizeFormula(f.left()) + sizeFormula(f.right());
      break;
    case FormulaKind::FVar:
      break;
  }
  return n;
}

// ---- evaluation ----

Assignment::Assignment(Pairs pairs) : pairs_(std::move(pairs)) {
  for (std::size_t i = 0; i < pairs_.size(); ++i) first_.emplace(pairs_[i].first, i);
}

Assignment Assignment::fromEscaped(Pairs pairs) {
  // Names that unescape are looked up in the index; a model from the solver
  // normally holds no others, and each one that it does hold costs every
  // lookup that passes it a comparison.
  Assignment m;
  m.pairs_ = std::move(pairs);
  for (std::size_t i = 0; i < m.pairs_.size(); ++i) {
    if (std::optional<std::string> name = tryUnescape(m.pairs_[i].first))
      m.first_.emplace(std::move(*name), i);
    else
      m.malformed_.push_back(i);
  }
  return m;
}

const std::int64_t* Assignment::find(const std::string& name) const {
  auto it = first_.find(name);
  std::size_t found = it == first_.end() ? pairs_.size() : it->second;
  for (std::size_t i : malformed_) {
    if (i > found) break;
    if (unescapesTo(pairs_[i].first, name)) return &pairs_[i].second;
  }
  return found == pairs_.size() ? nullptr : &pairs_[found].second;
}

std::int64_t evalExp(const Assignment& m, const Exp& e) {
  checkStack();
  switch (e.kind()) {
    case ExpKind::Var: {
      const std::int64_t* v = m.find(e.name());
      return v ? *v : 0;
    }
    case ExpKind::Val:
      return e.value();
    case ExpKind::Plus: {
      std::int64_t sum = 0;
      for (const Exp& x : e.operands()) sum = wrapAdd(sum, evalExp(m, x));
      return sum;
    }
    case ExpKind::Times: {
      std::int64_t product = 1;
      for (const Exp& x : e.operands()) product = wrapMul(product, evalExp(m, x));
      return product;
    }
    case ExpKind::Ite:
      return evalFormula(m, e.condition()) ? evalExp(m, e.thenExp()) : evalExp(m, e.elseExp());
  }
  OVRIN_UNREACHABLE();
}

bool evalFormula(const Assignment& m, const Formula& f) {
  checkStack();
  switch (f.kind()) {
    case FormulaKind::And:
      for (const Formula& g : f.operands())
        if (!evalFormula(m, g)) return false;
      return true;
    case FormulaKind::Or:
      for (const Formula& g : f.operands())
        if (evalFormula(m, g)) return true;
      return false;
    case FormulaKind::Not:
      return !evalFormula(m, f.operand());
    case FormulaKind::Distinct: {
      std::vector<std::int64_t> values;
      for (const Exp& x : f.exps()) values.push_back(evalExp(m, x));
      return distinct(values);
    }
    case FormulaKind::Geq:
      return evalExp(m, f.leftExp()) >= evalExp(m, f.rightExp());
    case FormulaKind::Gt:
      return evalExp(m, f.leftExp()) > evalExp(m, f.rightExp());
    case FormulaKind::Eq:
      return evalExp(m, f.leftExp()) == evalExp(m, f.rightExp());
    case FormulaKind::Iff:
      return evalFormula(m, f.left()) == evalFormula(m, f.right());
    case FormulaKind::FVar: {
      const std::int64_t* v = m.find(f.name());
      return !v || *v != 0;
    }
  }
  OVRIN_UNREACHABLE();
}

}  // namespace ovrin::SMT
