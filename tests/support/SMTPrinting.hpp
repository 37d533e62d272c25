#pragma once

#include <ostream>

#include "smt/SMT.hpp"
#include "smt/SMTText.hpp"

// GoogleTest shows expressions and formulas in failure messages by their
// SMT-LIB text, which is how the shapes under test are easiest to read.
namespace ovrin::SMT {

inline void PrintTo(const Exp& e, std::ostream* out) { *out << show(e); }
inline void PrintTo(const Formula& f, std::ostream* out) { *out << show(f); }

}  // namespace ovrin::SMT
