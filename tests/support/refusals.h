#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace kestrune::testing {

// One input that must be refused and a part of the message the refusal must give (usually the
// file, object, component or field it names): {input, message} or {input, message, label}.
template <class Input = std::string>
struct Refusal {
  Input input;
  std::string message;
  std::string label = {};  // names the row in a failure; else its input if text, else its message
};

// What a failure calls a row.
template <class Row>
std::string RefusalName(const Row& row, std::size_t index) {
  if (!row.label.empty()) return row.label;
  if constexpr (std::is_convertible_v<const decltype(row.input)&, std::string_view>) {
    const std::string_view text = row.input;
    return std::string(text.substr(0, 200));
  } else {
    return "row " + std::to_string(index) + " (" + row.message + ")";
  }
}

// The message of the exception being handled.
inline std::string CurrentErrorText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is no std::exception";
  }
}

struct NoRefusalCheck {
  template <class Row>
  void operator()(const Row&, const std::string&) const {}
};

// Hands each row's input to load, which must throw an Error whose message holds the row's
// message; a row that loads, throws something else or says something else fails under its name.
// check(row, message) then runs after every row, with the refusal's message (empty when there was
// none), for what each refusal must also say or leave behind.
template <class Error = std::exception, class Rows, class Load, class Check = NoRefusalCheck>
void ExpectRefusals(const Rows& rows, Load&& load, Check&& check = {}) {
  std::size_t index = 0;
  for (const auto& row : rows) {
    const std::string name = RefusalName(row, index++);
    SCOPED_TRACE(name);
    std::string message;
    try {
      load(row.input);
      ADD_FAILURE() << name << ": accepted, expected an error saying \"" << row.message << '"';
    } catch (const Error& e) {
      message = e.what();
      if (message.find(row.message) == std::string::npos)
        ADD_FAILURE() << name << ": the error does not say \"" << row.message << "\": " << message;
    } catch (...) {
      ADD_FAILURE() << name << ": refused with another kind of error: " << CurrentErrorText();
    }
    check(row, message);
  }
}

}  // namespace kestrune::testing
