/*
 * Builds the records of a small board in memory and turns them into files. The constructor fills
 * in defaults, a test alters the public records as it likes, and nothing reaches the directory
 * until Write is called. Bytes and ReadUser go back to the files, so they show what the program
 * under test left there and not the records held in memory.
 */
#include "support/TestBoard.h"

#include <algorithm>

namespace orv::test {

ProgramConfig TestConfig() {
  ProgramConfig c;
  const std::pair<Colour, std::uint8_t> colours[] = {
      {Colour::MainText, 0x17},    {Colour::Value, 0x1E},       {Colour::Highlight, 0x30},
      {Colour::Title, 0x1F},       {Colour::Counter, 0x1B},     {Colour::MainFrame, 0x19},
      {Colour::Shadow, 0x08},      {Colour::FieldActive, 0x4F}, {Colour::Border, 0x01},
      {Colour::InfoText, 0x3F},    {Colour::WindowTitle, 0x3E}, {Colour::WindowFrame, 0x3B},
      {Colour::List, 0x30},        {Colour::DialogText, 0x70},  {Colour::Pointer, 0x74},
      {Colour::ErrorTitle, 0x4E},  {Colour::ErrorFrame, 0x4C},  {Colour::ErrorSpare, 0x4D},
      {Colour::ErrorText, 0x4F},   {Colour::MenuFrame, 0x5B},   {Colour::MenuTitle, 0x5E},
      {Colour::MenuText, 0x5F},    {Colour::MenuBar, 0x2F},     {Colour::FlagText, 0x3A},
  };
  for (const auto& [field, attr] : colours) c.SetCol(field, attr);
  c.SetUpgradeLevel(100);
  return c;
}

UserRecord TestUser(const std::string& name, std::uint16_t level) {
  UserRecord u;
  u.SetName(name);
  u.SetCity("Bergen, Norway");
  u.SetPassword("secret");
  u.SetLastTime("12:34");
  u.SetLastDate("12-19-26");
  u.SetSecLvl(level);
  u.SetScreenLength(24);
  return u;
}

TestBoard::TestBoard() {
  bbs.SetSysopName("Sysop Sam");
  bbs.SetExtendedLastRead(true);
  sysInfo.SetCallCount(1234);
  sysInfo.SetLastCaller("Ola Nordmann");
  // The sysop comes first with a high level; the other two get the default level of 10.
  users = {TestUser("Sysop Sam", 32000), TestUser("Ola Nordmann"), TestUser("Kari Hansen")};
}

void TestBoard::WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  // The qualifier is needed: inside the class, the plain name means this member, not the free
  // function.
  test::WriteBytes(dir_ / name, bytes);
}

std::vector<std::uint8_t> TestBoard::Bytes(const std::string& name) const {
  return std::filesystem::exists(dir_ / name) ? ReadBytes(dir_ / name) : std::vector<std::uint8_t>{};
}

void TestBoard::Remove(const std::string& name) const { std::filesystem::remove(dir_ / name); }

void TestBoard::Write() {
  auto append = [](std::vector<std::uint8_t>& out, const auto& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); };
  std::vector<std::uint8_t> bytes;
  append(bytes, config.bytes());
  WriteBytes("ORV.CFG", bytes);
  // One buffer serves all the files, so without the clear the next file would begin with the bytes
  // of this one.
  bytes.clear();
  append(bytes, bbs.bytes());
  WriteBytes("CONFIG.BBS", bytes);
  bytes.clear();
  for (const auto& u : users) append(bytes, u.bytes());
  WriteBytes("USERS.BBS", bytes);
  bytes.clear();
  append(bytes, sysInfo.bytes());
  WriteBytes("SYSINFO.BBS", bytes);
  // Missing last-read records are added to the member itself, one for each user without one;
  // surplus records are written too. With the flag off, a LASTREAD.BBS from an earlier Write stays
  // in place.
  if (bbs.ExtendedLastRead()) {
    while (lastRead.size() < users.size()) lastRead.emplace_back();
    bytes.clear();
    for (const auto& l : lastRead) append(bytes, l.bytes());
    WriteBytes("LASTREAD.BBS", bytes);
  }
}

UserRecord TestBoard::ReadUser(int n) const {
  const auto bytes = Bytes("USERS.BBS");
  UserRecord::Bytes record{};
  // Counts from zero: n = 0 is the sysop of the default board, and n = 2 starts after two whole
  // records. The file must hold record n.
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n) * UserRecord::kSize, UserRecord::kSize, record.begin());
  return UserRecord(record);
}

}  // namespace orv::test
