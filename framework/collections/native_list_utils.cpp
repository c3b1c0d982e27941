/*
 * Throws the std::out_of_range errors for the list templates in the header, putting the rejected
 * size or position into the message.
 */
#include "framework/collections/native_list_utils.h"

#include <fmt/format.h>
#include <stdexcept>

namespace kestrune {

void NativeListUtils::NegativeSize(int size) {
  throw std::out_of_range(fmt::format("Can't resize a list to {} elements", size));
}

void NativeListUtils::InsertOutOfRange(int atPos, int length) {
  throw std::out_of_range(fmt::format("Can't insert at {} into a list of {}", atPos, length));
}

}  // namespace kestrune
