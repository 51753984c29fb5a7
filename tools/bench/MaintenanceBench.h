#pragma once
// The whole-file commands' figures on a board: pack, sort and the global
// flag set against copying USERS.BBS and LASTREAD.BBS with a flush to the
// disk, and the peak memory of a sort.
#include <filesystem>

namespace orv::bench {

// Times each command on copies of the board's files.
void MaintenanceFigures(const std::filesystem::path& board, const char* program);
// In a fresh process: runs a sort, then reports the process's peak memory.
int SortMemory(const std::filesystem::path& board);

}  // namespace orv::bench
