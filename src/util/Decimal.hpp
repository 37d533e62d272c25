#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ovrin {

// The decimal form of a 64-bit integer, made without allocating: variable
// names and formula text write numbers millions of times.
class Decimal {
 public:
  // Room for any 64-bit integer, sign included.
  static constexpr std::size_t kMaxWidth = 20;

  explicit Decimal(std::int64_t n)
      : size_(static_cast<std::size_t>(std::to_chars(digits_, digits_ + kMaxWidth, n).ptr - digits_)) {}
  std::string_view text() const { return {digits_, size_}; }

 private:
  char digits_[kMaxWidth];
  std::size_t size_;
};

inline void appendDecimal(std::string& out, std::int64_t n) { out += Decimal(n).text(); }

}  // namespace ovrin
