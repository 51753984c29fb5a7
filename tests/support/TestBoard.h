#pragma once
// A small board in a temporary directory, written field by field, for
// screen and file tests.
#include <filesystem>
#include <string>
#include <vector>

#include "data/CompanionRecords.h"
#include "data/ProgramConfig.h"
#include "data/UserRecord.h"
#include "support/TempDir.h"

namespace orv::test {

// Distinct colours, so that tests can tell the roles apart.
ProgramConfig TestConfig();
UserRecord TestUser(const std::string& name, std::uint16_t level = 10);

class TestBoard {
 public:
  TestBoard();

  const std::filesystem::path& dir() const { return dir_.path(); }
  std::filesystem::path file(const std::string& name) const { return dir_ / name; }

  // Writes every file of the board; LASTREAD.BBS only with extended last-read.
  void Write();
  void Remove(const std::string& name) const;
  // The file's bytes; none for a missing file.
  std::vector<std::uint8_t> Bytes(const std::string& name) const;
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  UserRecord ReadUser(int n) const;

  ProgramConfig config = TestConfig();
  BbsConfig bbs;
  std::vector<UserRecord> users;
  std::vector<LastReadRecord> lastRead;  // filled to users.size() when short
  SysInfoRecord sysInfo;

 private:
  TempDir dir_;
};

}  // namespace orv::test
