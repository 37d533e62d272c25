#pragma once

namespace ovrin {

// Lambdas joined into one visitor for std::visit, so that a variant's cases
// are written side by side and a new alternative without a case fails to
// compile.
template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace ovrin
