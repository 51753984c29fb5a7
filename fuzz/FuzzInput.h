#pragma once
// Reading a fuzz input in parts: numbers, runs of bytes and texts up to a
// delimiter. An input that ends early gives zeros and empty parts.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzTargets.h"

namespace orv::fuzz {

class FuzzInput {
 public:
  explicit FuzzInput(FuzzBytes data) : data_(data) {}

  bool AtEnd() const { return data_.empty(); }
  FuzzBytes Rest() const { return data_; }

  std::uint8_t Byte() {
    const FuzzBytes taken = Bytes(1);
    return taken.empty() ? 0 : taken[0];
  }
  std::uint16_t Word() {
    const unsigned low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
  }
  FuzzBytes Bytes(std::size_t n) {
    const FuzzBytes taken = data_.first(std::min(n, data_.size()));
    data_ = data_.subspan(taken.size());
    return taken;
  }
  std::string_view Text(std::size_t n) {
    const FuzzBytes taken = Bytes(n);
    return {reinterpret_cast<const char*>(taken.data()), taken.size()};
  }
  // The text up to the delimiter, which is taken too.
  std::string Until(char delimiter) {
    const auto end = std::find(data_.begin(), data_.end(), static_cast<std::uint8_t>(delimiter));
    std::string text(data_.begin(), end);
    data_ = data_.subspan(std::min(data_.size(), text.size() + 1));
    return text;
  }

 private:
  FuzzBytes data_;
};

}  // namespace orv::fuzz
