#pragma once
// Damages to a board's files, each a function that damages one file of a
// test board: missing, cut short, grown, garbage, a byte changed, a
// directory, FIFO or dangling link in its place, its permissions. The
// damaged-input table and the board check's table are made of them.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestBoard.h"

namespace orv::test::damaged {

using Damage = std::function<void(TestBoard&)>;

inline Damage Missing(std::string name) {
  return [name](TestBoard& b) { b.Remove(name); };
}
inline Damage CutTo(std::string name, std::size_t size) {
  return [name, size](TestBoard& b) { std::filesystem::resize_file(b.file(name), size); };
}
inline Damage Empty(std::string name) { return CutTo(std::move(name), 0); }
inline Damage Appended(std::string name, std::vector<std::uint8_t> tail) {
  return [name, tail](TestBoard& b) {
    auto bytes = b.Bytes(name);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    b.WriteBytes(name, bytes);
  };
}
// Bytes of a fixed pseudo-random sequence, the same in every run.
inline std::vector<std::uint8_t> Noise(std::size_t size) {
  std::mt19937 random(size);
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}
inline Damage Garbage(std::string name, std::size_t size) {
  return [name, size](TestBoard& b) { b.WriteBytes(name, Noise(size)); };
}
inline Damage ByteAt(std::string name, std::size_t offset, std::uint8_t value) {
  return [name, offset, value](TestBoard& b) {
    auto bytes = b.Bytes(name);
    bytes.at(offset) = value;
    b.WriteBytes(name, bytes);
  };
}
// The file made of `count` copies of its first record.
inline Damage Records(std::string name, std::size_t size, std::size_t count) {
  return [name, size, count](TestBoard& b) {
    const auto first = b.Bytes(name);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size * count);
    for (std::size_t i = 0; i < count; ++i) bytes.insert(bytes.end(), first.begin(), first.begin() + size);
    b.WriteBytes(name, bytes);
  };
}
inline Damage DirectoryInstead(std::string name) {
  return [name](TestBoard& b) {
    b.Remove(name);
    std::filesystem::create_directory(b.file(name));
  };
}
inline Damage DanglingLink(std::string name) {
  return [name](TestBoard& b) {
    b.Remove(name);
    std::filesystem::create_symlink(b.file("gone-" + name), b.file(name));
  };
}
// Opening a FIFO for reading waits for a writer: no reader may.
inline Damage FifoInstead(std::string name) {
  return [name](TestBoard& b) {
    b.Remove(name);
    if (::mkfifo(b.file(name).c_str(), 0600) != 0) throw std::runtime_error("no FIFO");
  };
}
inline Damage Permissions(std::string name, std::filesystem::perms perms) {
  return [name, perms](TestBoard& b) { std::filesystem::permissions(b.file(name), perms); };
}
// For rows that run as an ordinary user, who then cannot open the file.
inline Damage Unreadable(std::string name) { return Permissions(std::move(name), std::filesystem::perms::none); }
inline Damage ReadOnly(std::string name) {
  using std::filesystem::perms;
  return Permissions(std::move(name), perms::owner_read | perms::group_read | perms::others_read);
}
inline Damage Both(Damage first, Damage second) {
  return [first, second](TestBoard& b) {
    first(b);
    second(b);
  };
}
inline Damage CopyOf(std::string name, std::string copy) {
  return [name, copy](TestBoard& b) { b.WriteBytes(copy, b.Bytes(name)); };
}

}  // namespace orv::test::damaged
