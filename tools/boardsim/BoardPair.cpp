/*
 * Reads the board's user files and turns them into values that can be compared and logged. Opens
 * go through one function that counts them and notes the slow ones in a record shared by the whole
 * process. The bytes read are then cut into fixed-size records, kept whole for users and reduced
 * to digests for last-read data.
 */
#include "tools/boardsim/BoardPair.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace orv::boardsim {

namespace {
// Not locked, so opens have to come from one thread.
OpenWaits waits;
}

int OpenAsBoard(const std::filesystem::path& file, int flags) {
  const auto start = std::chrono::steady_clock::now();
  const int fd = ::open(file.c_str(), flags | O_CLOEXEC);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  // Failed opens count too.
  ++waits.opens;
  if (took.count() > 1.0) waits.waitedMs.push_back(took.count());
  return fd;
}

const OpenWaits& BoardOpenWaits() { return waits; }

std::optional<Bytes> ReadWhole(const std::filesystem::path& file) {
  const int fd = OpenAsBoard(file, O_RDONLY);
  if (fd < 0) return std::nullopt;
  Bytes bytes;
  std::uint8_t block[65536];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    // Zero bytes is the end of the file; a short read before it just goes round again.
    if (got == 0) break;
    bytes.insert(bytes.end(), block, block + got);
  }
  ::close(fd);
  return bytes;
}

std::vector<UserRecord> UserRecords(const Bytes& users) {
  // The division drops a part record at the end, which keeps each subspan below within the bytes.
  std::vector<UserRecord> records(users.size() / UserRecord::kSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].Assign(std::span(users).subspan(i * UserRecord::kSize, UserRecord::kSize));
  }
  return records;
}

std::string Digest(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
  // 16 hexadecimal digits and the closing null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::vector<std::string> LastReadDigests(const Bytes& lastRead) {
  std::vector<std::string> digests;
  // 900 bytes give two digests; the last 100 bytes are passed over.
  for (std::size_t at = 0; at + kLastReadSize <= lastRead.size(); at += kLastReadSize) {
    digests.push_back(Digest(lastRead.data() + at, kLastReadSize));
  }
  return digests;
}

std::string Hex(const std::string& text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char ch : text) {
    hex += kDigits[ch >> 4];
    hex += kDigits[ch & 15];
  }
  // A lone "-" keeps an empty name from vanishing between the spaces of a log line. "Al" becomes
  // "416c".
  return hex.empty() ? "-" : hex;
}

std::string Unhex(const std::string& hex) {
  std::string text;
  // Takes whole pairs only, so "-" comes back as the empty name. Characters that are not
  // hexadecimal digits make stoi throw.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return text;
}

}  // namespace orv::boardsim
