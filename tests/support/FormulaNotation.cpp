/*
 * Renders SMT formulas and expressions in a bracket notation used to compare against expected
 * formulas in tests. A Writer appends to out through recursive write overloads: n-ary nodes go
 * through list as Head[a, b], and binary nodes go through call as Head(a, b). The formula entry
 * point may take a VariableNotation that replaces the FVar(name) text of Boolean variables; the
 * expression entry point always uses an empty one.
 */
#include "support/FormulaNotation.hpp"

#include <vector>

namespace ovrin::testing {

namespace {

// Holds a reference to the notation callback, so the callback must outlive the Writer; both entry
// points keep it on their stack.
struct Writer {
  const VariableNotation& variable;
  std::string out;

  // An empty vector gives "Head[]".
  template <typename T>
  void list(const char* head, const std::vector<T>& xs) {
    out += head;
    out += '[';
    for (std::size_t i = 0; i < xs.size(); ++i) {
      if (i) out += ", ";
      write(xs[i]);
    }
    out += ']';
  }

  template <typename A, typename B>
  void call(const char* head, const A& a, const B& b) {
    out += head;
    out += '(';
    write(a);
    out += ", ";
    write(b);
    out += ')';
  }

  // Names are written as they are, without SMT escaping, and values in decimal.
  void write(const SMT::Exp& e) {
    switch (e.kind()) {
      case SMT::ExpKind::Var:
        out += "Var(" + e.name() + ")";
        break;
      case SMT::ExpKind::Val:
        out += "Val(" + std::to_string(e.value()) + ")";
        break;
      case SMT::ExpKind::Plus:
        list("Plus", e.operands());
        break;
      case SMT::ExpKind::Times:
        list("Times", e.operands());
        break;
      case SMT::ExpKind::Ite:
        out += "Ite(";
        write(e.condition());
        out += ", ";
        write(e.thenExp());
        out += ", ";
        write(e.elseExp());
        out += ')';
        break;
    }
  }

  void write(const SMT::Formula& f) {
    switch (f.kind()) {
      case SMT::FormulaKind::And:
        list("And", f.operands());
        break;
      case SMT::FormulaKind::Or:
        list("Or", f.operands());
        break;
      case SMT::FormulaKind::Not:
        out += "Not(";
        write(f.operand());
        out += ')';
        break;
      case SMT::FormulaKind::Distinct:
        list("Distinct", f.exps());
        break;
      case SMT::FormulaKind::Geq:
        call("Geq", f.leftExp(), f.rightExp());
        break;
      case SMT::FormulaKind::Gt:
        call("Gt", f.leftExp(), f.rightExp());
        break;
      case SMT::FormulaKind::Eq:
        call("Eq", f.leftExp(), f.rightExp());
        break;
      case SMT::FormulaKind::Iff:
        call("Iff", f.left(), f.right());
        break;
      case SMT::FormulaKind::FVar:
        // An empty std::function converts to false, so FVar(name) is written when no abbreviation
        // is given.
        out += variable ? variable(f.name()) : "FVar(" + f.name() + ")";
        break;
    }
  }
};

}  // namespace

std::string notation(const SMT::Formula& f, const VariableNotation& variable) {
  Writer w{variable, {}};
  w.write(f);
  return w.out;
}

std::string notation(const SMT::Exp& e) {
  // An Ite condition is a formula, so the expression form can reach write(Formula) and needs this
  // empty notation.
  const VariableNotation plain;
  Writer w{plain, {}};
  w.write(e);
  return w.out;
}

}  // namespace ovrin::testing
