#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <stdexcept>
#include <type_traits>

namespace kestrune {

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// Comparers return -1, 0 or 1 from Compare and order a std::sort through operator() (less).
struct Comparer {
  template <class T>
  struct ComparisonComparer {
    std::function<int(const T&, const T&)> comparison;
    int Compare(const T& x, const T& y) const { return comparison(x, y); }
    bool operator()(const T& x, const T& y) const { return comparison(x, y) < 0; }
  };

  // A missing function throws std::invalid_argument naming "comparison".
  template <class T>
  static ComparisonComparer<T> Create(std::function<int(const T&, const T&)> comparison) {
    if (!comparison) throw std::invalid_argument("Value cannot be null. (Parameter 'comparison')");
    return {std::move(comparison)};
  }

  // -1, 0 or 1; NaN sorts before every number and equals itself.
  static int CompareFloats(float a, float b);
};

// Gives a comparer with Compare(a, b) the operator() (less) that std::sort takes; lists of
// pointers compare what they point at.
template <class Derived>
struct LessFromCompare {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    const Derived& self = static_cast<const Derived&>(*this);
    if constexpr (std::is_pointer_v<T>)
      return self.Compare(*a, *b) < 0;
    else
      return self.Compare(a, b) < 0;
  }
};

// Orders points by how far they lie along `direction` (objects by their world x, y; components
// by their objects); `invert` reverses it.
class CompareAlongDirection : public LessFromCompare<CompareAlongDirection> {
 public:
  glm::vec2 direction{1.0f, 0.0f};
  bool invert = false;

  int Compare(const glm::vec2& a, const glm::vec2& b) const;
  int Compare(const engine::Component& a, const engine::Component& b) const;
  int Compare(const engine::GameObject& a, const engine::GameObject& b) const;
};

// Orders points by their squared distance to `referencePoint`, nearer first; `invert` reverses it.
class CompareDistanceToReferencePoint : public LessFromCompare<CompareDistanceToReferencePoint> {
 public:
  glm::vec2 referencePoint{0.0f};
  bool invert = false;

  int Compare(const glm::vec2& a, const glm::vec2& b) const;
  int Compare(const engine::Component& a, const engine::Component& b) const;
  int Compare(const engine::GameObject& a, const engine::GameObject& b) const;
};

}  // namespace kestrune
