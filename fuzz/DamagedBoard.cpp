/*
 * Damage works in memory: it loads the board's files into a map, applies each step there, and at
 * the end writes or removes just the files the steps named. Callers first take a copy from
 * FreshBoard and damage that, so the board it is copied from stays whole. File errors throw
 * runtime_error, not FuzzFinding.
 */
#include "fuzz/DamagedBoard.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

#include "fuzz/FuzzScratch.h"
#include "tools/mkboard/BoardMaker.h"
#include "tools/setup/SetupFile.h"

namespace orv::fuzz {

namespace {

// The order is part of the input format, since Damage picks a name by index: with all 15 in play,
// byte 17 gives index 2, CONFIG.BBS. Moving an entry changes what stored inputs do.
constexpr std::array<const char*, 15> kFiles{
    "USERS.BBS",  "LASTREAD.BBS", "CONFIG.BBS", "SYSINFO.BBS", "MSGINFO.BBS",  "MSGIDX.BBS",   "MSGHDR.BBS",
    "MSGTOIDX.BBS", "MSGTXT.BBS", "ORV.CFG",    "USERS.ORV",   "LASTREAD.ORV", "USERS.RPL",    ".USERS.ORV.a1B2c3",
    "QUESTION.ANS"};

const std::filesystem::path& SoundBoard() {
  static const std::filesystem::path board = [] {
    const std::filesystem::path dir = ScratchDirectory() / "sound-board";
    std::filesystem::create_directory(dir);
    MakeBoard(dir, BoardOptions{.users = 6, .seed = 5});
    if (!WriteSetupFile(dir / "ORV.CFG", false).error.empty()) throw std::runtime_error("cannot write ORV.CFG");
    return dir;
  }();
  return board;
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushed before the test, because an error first met in the destructor would go unnoticed.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

DirectoryFiles ReadDirectoryFiles(const std::filesystem::path& dir) {
  DirectoryFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::vector<std::uint8_t>& bytes = files[entry.path().filename().string()];
    bytes.resize(entry.file_size());
    std::ifstream in(entry.path(), std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) throw std::runtime_error("cannot read " + entry.path().string());
  }
  return files;
}

std::filesystem::path FreshBoard() {
  const std::filesystem::path dir = ScratchDirectory() / "board";
  // Clears what the previous input left; the copy below would also fail on files that already
  // exist.
  std::filesystem::remove_all(dir);
  std::filesystem::copy(SoundBoard(), dir);
  return dir;
}

std::span<const char* const> DamageableFiles() { return kFiles; }

void Damage(const std::filesystem::path& board, FuzzInput& in, std::size_t files) {
  DirectoryFiles damaged = ReadDirectoryFiles(board);
  std::map<std::string, bool> removed;
  while (!in.AtEnd()) {
    const std::string name = kFiles[in.Byte() % std::min(files, kFiles.size())];
    std::vector<std::uint8_t>& bytes = damaged[name];
    // A later step on a removed file brings it back, so the last step decides.
    removed[name] = false;
    switch (in.Byte() % 4) {
      case 0:
        removed[name] = true;
        bytes.clear();
        break;
      case 1: bytes.resize(in.Word()); break;
      case 2: {
        const std::size_t at = in.Word();
        const FuzzBytes over = in.Bytes(in.Byte());
        // Makes room before the copy and fills any gap with zeros: 4 bytes at offset 20 of a
        // 10-byte file give 24 bytes, 10 to 19 zero.
        if (bytes.size() < at + over.size()) bytes.resize(at + over.size());
        std::copy(over.begin(), over.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      }
      default: {
        const FuzzBytes with = in.Bytes(in.Word());
        bytes.assign(with.begin(), with.end());
      }
    }
  }
  for (const auto& [name, gone] : removed) {
    // Removing a file that was never there is no error.
    if (gone) std::filesystem::remove(board / name);
    else WriteBytes(board / name, damaged[name]);
  }
}

}  // namespace orv::fuzz
