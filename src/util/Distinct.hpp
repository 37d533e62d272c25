#pragma once

#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ovrin {

// Mixes the hash x into h (the usual golden-ratio combine), for hashes of
// composite values.
inline std::size_t hashCombine(std::size_t h, std::size_t x) {
  return h ^ (x + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// Hashes the element types that the program keeps in distinct lists: anything
// std::hash knows, and pairs of such.
struct Hasher {
  template <typename T>
  std::size_t operator()(const T& x) const {
    return std::hash<T>{}(x);
  }
  template <typename A, typename B>
  std::size_t operator()(const std::pair<A, B>& p) const {
    return hashCombine((*this)(p.first), (*this)(p.second));
  }
};

// A list without duplicates in order of first occurrence, built in linear
// time: an element already present is dropped.
template <typename T>
class DistinctList {
 public:
  DistinctList() = default;
  explicit DistinctList(const std::vector<T>& xs) { addAll(xs); }

  bool add(const T& x) {
    if (!seen_.insert(x).second) return false;
    items_.push_back(x);
    return true;
  }
  void addAll(const std::vector<T>& xs) {
    for (const T& x : xs) add(x);
  }
  bool contains(const T& x) const { return seen_.count(x) != 0; }
  const std::vector<T>& items() const& { return items_; }
  std::vector<T> items() && { return std::move(items_); }

 private:
  std::vector<T> items_;
  std::unordered_set<T, Hasher> seen_;
};

// `xs` followed by the elements of `ys` that do not occur before them.
template <typename T>
std::vector<T> unite(const std::vector<T>& xs, const std::vector<T>& ys) {
  DistinctList<T> out(xs);
  out.addAll(ys);
  return std::move(out).items();
}

}  // namespace ovrin
