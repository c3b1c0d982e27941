#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrune::engine {

// Fields that a component written in a file must give: a file that leaves one out, or writes it
// null, is refused with an error naming the file, object, component and field. A class names them once, in its
// DescribeFields (which runs before any file reads the class), by its registry name.
namespace RequiredFields {
void Require(std::string_view type, std::string_view field);
// The required fields of the type; empty for most.
const std::vector<std::string>& Of(std::string_view type);
}  // namespace RequiredFields

}  // namespace kestrune::engine
