#pragma once

#include <vector>

namespace kestrune::engine {

// The job system's growable array. Jobs read and write its elements in place; only the main
// thread changes its length, and never while a job that uses it is running.
template <class T>
using NativeList = std::vector<T>;

}  // namespace kestrune::engine
