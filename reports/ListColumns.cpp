/*
 * Holds the table that drives the optional part of the user list: for each column the chooser's
 * line, the width counted against the limit, the heading and a function that appends one user's
 * data. The chooser and OutputLength walk the same table by index, and ColumnChoice uses that
 * index too. A change of order therefore also moves the chooser's rows and must keep
 * kPasswordColumn pointing at the password entry.
 */
#include "reports/ListColumns.h"

#include <algorithm>

#include "data/UserFigures.h"

namespace orv {

namespace {

using Line = ReportLine&;
using User = const UserRecord&;
using Today = const ClockReading&;

// Three digits are the most that fit the right side of the ratio, which is three wide.
constexpr long kMostRatioPart = 999;

// The texts are copied as fields of the record read whole.
static_assert(UserRecord::kTextReach >= ReportLine::kFieldReach);

// Shared by the plain counters, whose counted width of 6 matches the 6 written here.
void Number(Line line, std::uint16_t n) { line.RightAligned(n, 6); }

// A side of the ratio above 999 is written as 999.
void Ratio(Line line, User u, Today) {
  // The unnamed Today parameter is there so that the function fits ListColumn::append and can
  // stand in the table directly.
  const RatioParts ratio = DownloadUploadParts(u.UpK(), u.DownK());
  // The parts take 6 + 1 + 3 = 10 places, the width the table counts for this column. A left part
  // of 1500 is cut to 999 first.
  line.RightAligned(std::min(ratio.left, kMostRatioPart), 6);
  line.Append(':');
  line.LeftAligned(std::min(ratio.right, kMostRatioPart), 3);
}

}  // namespace

const std::array<ListColumn, kListColumns>& ListColumns() {
  // Built on the first call and shared afterwards, so the reference returned stays valid while the
  // program runs. An entry's text functions capture nothing, which lets them convert to plain
  // function pointers.
  static const std::array<ListColumn, kListColumns> kColumns{{
      // The city is written as wide as its heading, so that the columns
      // after it stand under their headings.
      {"City                           (18)", 18, "City              ",
       [](Line line, User u, Today) { line.PaddedField(u.CityView(), 18); }},
      {"Password                       (16)", 16, "Password       ",
       [](Line line, User u, Today) { line.PaddedField(u.PasswordView(), 15); }},
      {"Last time online               ( 6)", 6, "LastT",
       [](Line line, User u, Today) { line.PaddedField(u.LastTimeView(), 5); }},
      {"Last date online               (10)", 10, " LastD   ",
       [](Line line, User u, Today) { line.PaddedField(u.LastDateView(), 9); }},
      {"Times user has posted a msg.   ( 6)", 6, "  Msgs",
       [](Line line, User u, Today) { Number(line, u.TimesPosted()); }},
      {"Highest read message number    ( 6)", 6, " HiMsg",
       [](Line line, User u, Today) { Number(line, u.HighMsgRead()); }},
      {"Times online                   ( 6)", 6, " Times", [](Line line, User u, Today) { Number(line, u.Times()); }},
      {"Number of uploads              ( 6)", 6, "   #UL", [](Line line, User u, Today) { Number(line, u.Ups()); }},
      {"Uploads in Kb.                 ( 6)", 6, "    UL", [](Line line, User u, Today) { Number(line, u.UpK()); }},
      {"Number of downloads            ( 6)", 6, "   #DL", [](Line line, User u, Today) { Number(line, u.Downs()); }},
      {"Downloads in Kb.               ( 6)", 6, "    DL", [](Line line, User u, Today) { Number(line, u.DownK()); }},
      {"No. of days since last logon   ( 6)", 6, "  Days",
       [](Line line, User u, Today today) { line.RightAligned(DaysSinceDate(u.LastDate(), today), 6); }},
      {"Download:Upload ratio          (10)", 10, "   Ratio", Ratio},
      {"Security level                 ( 6)", 6, "   SecLv",
       [](Line line, User u, Today) { Number(line, u.SecLvl()); }},
  }};
  return kColumns;
}

int OutputLength(const ColumnChoice& chosen) {
  // Starts from the 35 for record number and name, so an empty choice gives 35; City and the ratio
  // together give 35 + 18 + 10 = 63.
  int total = kBaseOutputLength;
  for (std::size_t i = 0; i < kListColumns; ++i) {
    if (chosen[i]) total += ListColumns()[i].countedWidth;
  }
  return total;
}

}  // namespace orv
