#pragma once
// A small sound board, made once per process with the project's own board
// maker (and ORV.CFG beside it), copied afresh for each input and then
// damaged as the input says: files removed, cut or grown, bytes written
// over, files replaced or put beside them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"

namespace orv::fuzz {

// Every file of a directory by name.
using DirectoryFiles = std::map<std::string, std::vector<std::uint8_t>>;
DirectoryFiles ReadDirectoryFiles(const std::filesystem::path& dir);

// The sound board, copied into a fresh directory of the scratch directory;
// its path.
std::filesystem::path FreshBoard();

// The files a damage may touch, by number: USERS.BBS and LASTREAD.BBS
// first, then the other board files, the program's ORV.CFG and the files a
// stopped pass leaves (a temporary among them).
std::span<const char* const> DamageableFiles();

// Damages the board's files until the input ends, each step naming one of
// the first `files` of DamageableFiles (modulo that number) and what is done
// to it: 0 removed, 1 cut or grown with zeros to a length (a word), 2 bytes
// written over from an offset (a word, a count byte, the bytes), 3 replaced
// by bytes (a word's count).
void Damage(const std::filesystem::path& board, FuzzInput& in, std::size_t files);

}  // namespace orv::fuzz
