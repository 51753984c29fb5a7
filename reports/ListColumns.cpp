#include "reports/ListColumns.h"

#include "tui/TextHelpers.h"
#include "tui/UserFigures.h"

namespace orv {

namespace {

constexpr int kMostRatioPart = 999;

std::string Number(std::uint16_t n) { return RightAligned(n, 6); }

// A side of the ratio above 999 is written as 999.
std::string RatioPart(const std::string& part) {
  return StrToLong(part) > kMostRatioPart ? LongToStr(kMostRatioPart) : part;
}

std::string RatioColumn(const UserRecord& u, const ClockReading&) {
  const RatioText ratio = DownloadUploadRatio(u.UpK(), u.DownK());
  return PadLeft(RatioPart(ratio.left), 6) + ":" + PadRight(RatioPart(ratio.right), 3);
}

}  // namespace

const std::array<ListColumn, kListColumns>& ListColumns() {
  using U = const UserRecord&;
  using T = const ClockReading&;
  static const std::array<ListColumn, kListColumns> kColumns{{
      // The city is written as wide as its heading, so that the columns
      // after it stand under their headings.
      {"City                           (18)", 18, "City              ",
       [](U u, T) { return PadRight(u.City(), 18); }},
      {"Password                       (16)", 16, "Password       ", [](U u, T) { return PadRight(u.Password(), 15); }},
      {"Last time online               ( 6)", 6, "LastT", [](U u, T) { return PadRight(u.LastTime(), 5); }},
      {"Last date online               (10)", 10, " LastD   ", [](U u, T) { return PadRight(u.LastDate(), 9); }},
      {"Times user has posted a msg.   ( 6)", 6, "  Msgs", [](U u, T) { return Number(u.TimesPosted()); }},
      {"Highest read message number    ( 6)", 6, " HiMsg", [](U u, T) { return Number(u.HighMsgRead()); }},
      {"Times online                   ( 6)", 6, " Times", [](U u, T) { return Number(u.Times()); }},
      {"Number of uploads              ( 6)", 6, "   #UL", [](U u, T) { return Number(u.Ups()); }},
      {"Uploads in Kb.                 ( 6)", 6, "    UL", [](U u, T) { return Number(u.UpK()); }},
      {"Number of downloads            ( 6)", 6, "   #DL", [](U u, T) { return Number(u.Downs()); }},
      {"Downloads in Kb.               ( 6)", 6, "    DL", [](U u, T) { return Number(u.DownK()); }},
      {"No. of days since last logon   ( 6)", 6, "  Days",
       [](U u, T today) { return RightAligned(DaysSinceDate(u.LastDate(), today), 6); }},
      {"Download:Upload ratio          (10)", 10, "   Ratio", RatioColumn},
      {"Security level                 ( 6)", 6, "   SecLv", [](U u, T) { return Number(u.SecLvl()); }},
  }};
  return kColumns;
}

int OutputLength(const ColumnChoice& chosen) {
  int total = kBaseOutputLength;
  for (int i = 0; i < kListColumns; ++i) {
    if (chosen[static_cast<std::size_t>(i)]) total += ListColumns()[static_cast<std::size_t>(i)].countedWidth;
  }
  return total;
}

}  // namespace orv
