/*
 * Packs page text into 4-bit codes, two to a byte. BuildCharTable picks the characters that get a
 * code of their own, and PackText writes the lines with that table through a NibbleWriter;
 * unpacking needs the same table, as the codes are places in it.
 */
#include "tools/helpc/TextPacker.h"

#include <algorithm>
#include <array>

#include "help/HelpFormat.h"

namespace orv::helpc {

using namespace helpfile;

namespace {

class NibbleWriter {
 public:
  // Takes a code of 0 to 15 and fills the low half of a byte first: 3 and then 5 give 0x53.
  void Put(int code) {
    if (odd_) bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | code << 4);
    else bytes_.push_back(static_cast<std::uint8_t>(code));
    odd_ = !odd_;
  }
  // An odd count of codes leaves 0 in the last high half: a line end before
  // an empty last line, which shows nothing.
  std::vector<std::uint8_t> Finish() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
  bool odd_ = false;
};

// Table codes start at 1, which leaves 0 free to mean that the character has none.
int TableCode(const HelpCharTable& table, std::uint8_t ch) {
  for (int code = 1; code <= kTableCodes; ++code) {
    if (table[static_cast<std::size_t>(code)] == ch) return code;
  }
  return 0;
}

void PutChar(NibbleWriter& out, const HelpCharTable& table, std::uint8_t ch) {
  if (const int code = TableCode(table, ch)) {
    out.Put(code);
  } else {
    out.Put(kLiteralCode);
    out.Put(ch & 0x0F);
    out.Put(ch >> 4);
  }
}

}  // namespace

HelpCharTable BuildCharTable(const std::vector<std::string>& texts) {
  std::array<long, 256> counts{};
  for (const std::string& text : texts) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    for (const char c : text) ++counts[static_cast<std::uint8_t>(c)];
  }
  std::array<int, 256> order{};
  for (int i = 0; i < 256; ++i) order[static_cast<std::size_t>(i)] = i;
  // The order starts out ascending and the sort is stable, which is what leaves ties in byte
  // order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
  });
  HelpCharTable table{};
  for (int code = 1; code <= kTableCodes; ++code) {
    const int ch = order[static_cast<std::size_t>(code - 1)];
    if (counts[static_cast<std::size_t>(ch)] > 0) table[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(ch);
  }
  return table;
}

std::vector<std::uint8_t> PackText(const std::vector<std::string>& lines, const HelpCharTable& table) {
  NibbleWriter out;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (n > 0) out.Put(kLineEndCode);
    const std::string& line = lines[n];
    for (std::size_t i = 0; i < line.size();) {
      const auto ch = static_cast<std::uint8_t>(line[i]);
      std::size_t run = 1;
      while (i + run < line.size() && line[i + run] == line[i] && run < kMaxRepeat) ++run;
      const std::size_t cost = TableCode(table, ch) ? 1 : 3;
      // A repeat costs two codes plus the character. A table character gains from a run of 4 (3
      // codes against 4), a literal already from 2 (5 against 6), as far as kMinRepeat allows.
      if (run >= kMinRepeat && 2 + cost < run * cost) {
        out.Put(kRepeatCode);
        out.Put(static_cast<int>(run) - kMinRepeat);
        PutChar(out, table, ch);
      } else {
        // Only one character goes out; the rest of the run is measured again from the next
        // position.
        run = 1;
        PutChar(out, table, ch);
      }
      i += run;
    }
  }
  return out.Finish();
}

}  // namespace orv::helpc
