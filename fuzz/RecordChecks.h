#pragma once
// Checks shared by the targets of the record files: a field read and stored
// back reads the same, and storing it back changes no byte but a length
// byte that was above its field's maximum (then clamped to it).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "data/RecordFile.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/FuzzTargets.h"
#include "platform/ProgramEnd.h"

namespace orv::fuzz {

template <typename Record>
void CheckText(const Record& record, std::string (Record::*get)() const, void (Record::*set)(const std::string&),
               std::size_t maxLength) {
  const std::string text = (record.*get)();
  FuzzCheck(text.size() <= maxLength, "a text read is longer than its field");
  Record copy = record;
  (copy.*set)(text);
  FuzzCheck((copy.*get)() == text, "a text stored back reads differently");
  const auto& before = record.bytes();
  const auto& after = copy.bytes();
  const auto changed = std::mismatch(before.begin(), before.end(), after.begin());
  if (changed.first == before.end()) return;
  FuzzCheck(*changed.first > maxLength && *changed.second == text.size(),
            "storing a text back changed a byte other than a damaged length");
  FuzzCheck(std::equal(changed.first + 1, before.end(), changed.second + 1), "storing a text back changed two bytes");
}

template <typename Record, typename Value>
void CheckNumber(const Record& record, Value (Record::*get)() const, void (Record::*set)(Value)) {
  Record copy = record;
  (copy.*set)((record.*get)());
  FuzzCheck(copy.bytes() == record.bytes(), "a number stored back changed the record");
}

// Runs the check on every whole record of the file's bytes; a part record
// at the end is never read, as in the program.
template <typename Record, typename Check>
void ForEachRecord(FuzzBytes data, Check check) {
  for (std::size_t at = 0; at + Record::kSize <= data.size(); at += Record::kSize) {
    Record record;
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), Record::kSize, record.bytes().begin());
    check(static_cast<int>(at / Record::kSize), record);
  }
}

// Record 0 of the bytes as a file of that name, read as the program reads
// its configuration files: a file shorter than the record ends the program
// with the run-time report "Runtime error 100 at NAME read" (none returned).
template <typename Record>
std::optional<Record> ReadRecordZero(const char* name, FuzzBytes data) {
  WriteScratchFile(name, data);
  RecordFile file;
  FuzzCheck(file.Open(ScratchDirectory() / name, Record::kSize, FileAccess::ReadOnly), "a file that is there cannot be opened");
  Record record;
  try {
    file.ReadAt(0, record.bytes());
  } catch (const ProgramEnd& end) {
    FuzzCheck(data.size() < Record::kSize, "a whole record could not be read");
    FuzzCheck(end.code() == 100 && std::string(end.what()) == "Runtime error 100 at " + std::string(name) + " read",
              "a short file does not end the program with the run-time report of a read past the end");
    return std::nullopt;
  }
  FuzzCheck(data.size() >= Record::kSize, "a record was read from a file shorter than it");
  FuzzCheck(std::equal(record.bytes().begin(), record.bytes().end(), data.begin()), "record 0 reads differently");
  return record;
}

}  // namespace orv::fuzz
