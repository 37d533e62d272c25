#pragma once

#include <functional>
#include <string>

#include "smt/SMT.hpp"

namespace ovrin::testing {

// Writes a formula in the bracket notation used to state expected formulas:
// And[a, b], Or[a, b], Not(a), Iff(a, b), Distinct[x, y], Geq(x, y), Gt(x, y),
// Eq(x, y), FVar(name); expressions as Var(name), Val(n), Plus[x, y],
// Times[x, y], Ite(c, x, y). `variable` may abbreviate Boolean variables.
using VariableNotation = std::function<std::string(const std::string& name)>;
std::string notation(const SMT::Formula& f, const VariableNotation& variable = {});
std::string notation(const SMT::Exp& e);

}  // namespace ovrin::testing
