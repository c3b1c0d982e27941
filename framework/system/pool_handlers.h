#pragma once

namespace kestrune {

// Components of pooled objects put their state in order through these, since a pooled object
// keeps its components and values between uses (constructors set only defaults).

// Called on the way out of the pool, while the object is still inactive.
class IPoolInitHandler {
 public:
  virtual ~IPoolInitHandler() = default;
  virtual void InitFromPoolBeforeEnable() = 0;
};

// Called on the way back into the pool, once the object is inactive.
class IPoolReturnHandler {
 public:
  virtual ~IPoolReturnHandler() = default;
  virtual void ResetForPooling() = 0;
};

}  // namespace kestrune
