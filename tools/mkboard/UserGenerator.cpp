/*
 * Fills a sample board with user records and gives a matching last-read record for a finished
 * user. GenerateUsers makes the sysop first and then ordinary users, each built by MakeUser from a
 * drawn level and city that steer the attributes, flags and phone numbers. Every draw comes from
 * the one BoardRandom passed along, and some draws happen only when an earlier one came out a
 * certain way, so adding, dropping or moving a draw changes what follows for the same seed.
 * GenerateLastRead reads the attributes and highest message number back, so it needs a user that
 * is already filled in.
 */
#include "tools/mkboard/UserGenerator.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>
#include <unordered_set>

#include "tools/mkboard/BoardText.h"

namespace orv {

namespace {

using Words = std::span<const std::string_view>;

// Code page 865 bytes: 91h æ, 9Bh ø, 86h å, 92h Æ, 9Dh Ø, 8Fh Å; 94h ö.
constexpr std::string_view kFirstNames[] = {
    "John", "Mary", "Robert", "Linda", "Michael", "Susan", "David", "Karen", "James", "Nancy",
    "William", "Lisa", "Richard", "Betty", "Thomas", "Sandra", "Charles", "Donna", "Steven", "Carol",
    "Kevin", "Sharon", "Brian", "Laura", "Gary", "Cynthia", "Mark", "Amy", "Paul", "Angela",
    "Bj\x9Brn", "S\x9Bren", "J\x9Brgen", "\x8Fse", "\x9Dystein", "\x9Dyvind", "Kjell", "Lars", "Ingrid",
    "Sigrid", "Astrid", "Torbj\x9Brn", "H\x86kon", "P\x86l", "\x8Fke", "Kristoffer", "Mette", "Hanne",
    "Liv", "Ragnhild", "Gunnar", "Nils", "Per", "Ole", "Anders", "Henrik", "Mads", "Frida", "Tove",
    "Solveig", "M\x86ns", "Bodil", "Kirsten", "Terje", "Geir", "Svein", "Randi", "Turid", "Jan", "Eirik",
};

// Some literals are split because a hex escape swallows every hex digit after it: the d and e of
// "deg" would join \x9D. Keep the split wherever the next character is a digit or a letter from a
// to f.
constexpr std::string_view kLastNames[] = {
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Miller", "Davis", "Wilson", "Anderson", "Taylor",
    "Thomas", "Moore", "Jackson", "Martin", "Lee", "Thompson", "White", "Harris", "Clark", "Lewis",
    "Walker", "Hall", "Young", "King", "Wright", "Hansen", "Johansen", "Olsen", "Larsen", "Andersen",
    "Pedersen", "Nilsen", "Kristiansen", "Jensen", "Karlsen", "S\x9Brensen", "Bj\x9Brnstad", "Fl\x86tten",
    "Haaland", "Str\x9Bm", "Dahl", "L\x9Bvaas", "\x9D" "deg\x86rd", "\x8Fsheim", "\x8F" "berg", "Kj\x91r",
    "Br\x91kke", "N\x91ss", "S\x91ther", "M\x9Bller", "Lindstr\x9Bm", "Holm", "Berg", "Lund", "Eriksen",
    "Bakke", "Rasmussen", "Fjeld", "Sk\x86nland", "Gr\x9Bnli", "Tr\x91" "dal", "Haugen", "Lie", "Moen",
};

struct City {
  std::string_view name;
  std::string_view phonePrefix;  // empty: a North American number
};
constexpr City kCities[] = {
    {"Springfield, IL", ""}, {"Austin, TX", ""}, {"Portland, OR", ""}, {"Denver, CO", ""},
    {"Madison, WI", ""}, {"Boise, ID", ""}, {"Tucson, AZ", ""}, {"Dayton, OH", ""}, {"Albany, NY", ""},
    {"Raleigh, NC", ""}, {"Omaha, NE", ""}, {"Tulsa, OK", ""}, {"Fresno, CA", ""}, {"Reno, NV", ""},
    {"Salem, MA", ""}, {"Duluth, MN", ""}, {"Mobile, AL", ""}, {"Macon, GA", ""}, {"Provo, UT", ""},
    {"Akron, OH", ""}, {"Oslo", "+47"}, {"Bergen", "+47"}, {"Troms\x9B", "+47"}, {"Bod\x9B", "+47"},
    {"\x8Flesund", "+47"}, {"Trondheim", "+47"}, {"Stavanger", "+47"}, {"Drammen", "+47"},
    {"Lillehammer", "+47"}, {"Fredrikstad", "+47"}, {"T\x9Bnsberg", "+47"}, {"Kristiansand", "+47"},
    {"Hamar", "+47"}, {"Molde", "+47"}, {"Bergen, Norway", "+47"}, {"Troms\x9B, Norway", "+47"},
    {"\x8Frhus", "+45"}, {"\x8Flborg", "+45"}, {"Odense", "+45"}, {"K\x9B" "benhavn", "+45"},
    {"N\x91stved", "+45"}, {"Esbjerg", "+45"}, {"Roskilde", "+45"}, {"\x92r\x9Bsk\x9B" "bing", "+45"},
    {"Helsing\x9Br", "+45"}, {"Svendborg", "+45"}, {"Odense, Denmark", "+45"}, {"G\x94teborg", "+46"},
    {"Malm\x94", "+46"}, {"Uppsala", "+46"},
};

constexpr std::string_view kPasswordWords[] = {
    "SECRET", "DRAGON", "QWERTY", "MODEM", "ZMODEM", "FIDONET", "SUNSHINE", "MONKEY", "LETMEIN",
    "TROLL", "VIKING", "FJORD", "ELG", "HACKER", "AMIGA", "TURBO", "PASCAL", "BASIC", "GALAXY", "MUSIC",
};

constexpr std::string_view kOddPasswords[] = {"OPEN SESAME", "my password", "1234", "x", "NO PASSWORD"};

struct LevelShare {
  std::uint16_t level;
  std::uint32_t weight;
};
// The weights add up to 100 here, but PickLevel sums them itself, so an entry can change without
// keeping that total.
constexpr LevelShare kLevels[] = {{0, 2},    {5, 10},  {10, 28}, {20, 20},   {30, 5},
                                  {50, 14},  {100, 12}, {255, 6}, {1000, 2}, {32700, 1}};
constexpr std::uint16_t kSysopLevel = 32700;

std::string Text(std::string_view v) { return std::string(v); }

// Random numbers are drawn one statement at a time throughout: the order in
// which a call's arguments are evaluated differs between compilers.
std::uint16_t PickLevel(BoardRandom& random) {
  std::uint32_t total = 0;
  for (const LevelShare& s : kLevels) total += s.weight;
  // Each weight is taken off r until r falls inside a share. A draw of 45 goes 45 - 2 = 43, 43 -
  // 10 = 33, 33 - 28 = 5, and 5 < 20 gives level 20.
  std::uint32_t r = random.Below(total);
  for (const LevelShare& s : kLevels) {
    if (r < s.weight) return s.level;
    r -= s.weight;
  }
  // r starts below the total, so the loop has returned before this point; the line only gives
  // every path a value.
  return kLevels[0].level;
}

// Draws names until one fits kNameMax and is new to taken, which then keeps it. Names that are too
// long and duplicates both use up an attempt; from attempt 20 on the attempt number is appended,
// so a crowded set still yields fresh names.
std::string MakeName(BoardRandom& random, std::unordered_set<std::string>& taken) {
  for (int attempt = 0;; ++attempt) {
    std::string name = Text(random.Pick(Words(kFirstNames)));
    if (random.Percent(25)) {
      name += ' ';
      name += static_cast<char>('A' + random.Below(26));
      name += '.';
    }
    name += ' ';
    name += random.Pick(Words(kLastNames));
    if (random.Percent(3)) {
      name += '-';
      name += random.Pick(Words(kLastNames));
    }
    if (attempt >= 20) name += " " + std::to_string(attempt);
    // Checked once all parts are on, number included. The size is in bytes, and a code page letter
    // takes one byte.
    if (name.size() > UserRecord::kNameMax) continue;
    if (random.Percent(2)) name = BoardUpperCase(name);
    if (taken.insert(name).second) return name;
  }
}

// The odd passwords are returned untouched. Others may get a number from 0 to 999 without leading
// zeros and may then be lowered, so TROLL with 42 can end as troll42. That makes 11 characters at
// most.
std::string MakePassword(BoardRandom& random) {
  if (random.Percent(4)) return Text(random.Pick(Words(kOddPasswords)));
  std::string password = Text(random.Pick(Words(kPasswordWords)));
  if (random.Percent(60)) password += std::to_string(random.Below(1000));
  if (random.Percent(20)) std::transform(password.begin(), password.end(), password.begin(), [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
  return password;
}

// With a prefix the number has eight digits, 20000000 to 99999998; the precision in %.3s stops the
// read after three characters, so the view needs no terminator. Without one, the area runs from
// 201 to 988 and the other parts are padded with zeros, 7 becoming 007.
std::string MakePhone(BoardRandom& random, std::string_view prefix) {
  char buf[40];
  if (!prefix.empty()) {
    std::snprintf(buf, sizeof buf, "%.3s %08u", prefix.data(), 20000000 + random.Below(79999999));
  } else {
    const std::uint32_t area = 201 + random.Below(788);
    const std::uint32_t exchange = random.Below(1000);
    const std::uint32_t line = random.Below(10000);
    std::snprintf(buf, sizeof buf, "%03u-%03u-%04u", area, exchange, line);
  }
  return buf;
}

// month must be 1 to 12, as it indexes the table. The year 2000 fails the test on 100 but passes
// the one on 400, so its February has 29 days.
int DaysInMonth(int month, int year) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// MM-DD-YY with the year's last two digits, from 1987 to 2025.
std::string MakeDate(BoardRandom& random) {
  // Each half of the draws goes to one span, so a single year before 2000 (one of 13) comes up
  // twice as often as a later one (one of 26). The day is drawn last because its range depends on
  // month and year.
  const int year = random.Percent(50) ? random.Between(1987, 1999) : random.Between(2000, 2025);
  const int month = random.Between(1, 12);
  const int day = random.Between(1, DaysInMonth(month, year));
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", month, day, year % 100);
  return buf;
}

std::uint16_t Clamp16(std::uint32_t v) { return static_cast<std::uint16_t>(std::min<std::uint32_t>(v, 65535)); }

// The ANSI editor bit is drawn only for users who have ANSI, so it never stands alone. Higher
// levels get kNoKill (from 100) and kIgnoreDownloadHours (from 255) far more often.
std::uint8_t MakeAttrib(BoardRandom& random, std::uint16_t level) {
  std::uint8_t a = 0;
  if (random.Percent(70)) a |= attrib::kScreenClear;
  if (random.Percent(80)) a |= attrib::kMore;
  if (random.Percent(60)) {
    a |= attrib::kAnsi;
    if (random.Percent(30)) a |= attrib::kAnsiEditor;
  }
  if (random.Percent(7)) a |= attrib::kDeleted;
  if (random.Percent(level >= 100 ? 40 : 5)) a |= attrib::kNoKill;
  if (random.Percent(level >= 255 ? 50 : 3)) a |= attrib::kIgnoreDownloadHours;
  if (random.Percent(2)) a |= 0x80;
  return a;
}

std::uint8_t MakeFlagByte(BoardRandom& random, std::uint16_t level) {
  if (random.Percent(level >= 100 ? 20 : 50)) return 0;
  // A bit survives only if both bytes have it, so about a quarter are set: 0xCC & 0xAA gives 0x88.
  // The two calls may run in either order, which does no harm here because & gives the same result
  // both ways.
  return static_cast<std::uint8_t>(random.Byte() & random.Byte());
}

// Uploads and downloads are bounded by the number of calls, so the figures agree with each other.
// The + 1 in the bounds keeps Below's argument at 1 or more: a single call gives Below(1), which
// is 0. Fields whose draws fail are not set and keep what the record held.
void FillCounters(UserRecord& u, BoardRandom& random) {
  const std::uint32_t times = 1 + random.Skewed(4000);
  u.SetTimes(static_cast<std::uint16_t>(times));
  const std::uint32_t ups = random.Below(times / 15 + 1);
  const std::uint32_t downs = random.Below(times / 3 + 1);
  u.SetUps(static_cast<std::uint16_t>(ups));
  u.SetDowns(static_cast<std::uint16_t>(downs));
  u.SetUpK(Clamp16(ups * (20 + random.Below(400))));
  // The product can pass 16 bits: 4001 calls allow 1333 downloads, and 1333 * 419 = 558527, which
  // is stored as 65535 instead of wrapping round.
  u.SetDownK(Clamp16(downs * (20 + random.Below(400))));
  u.SetTimesPosted(static_cast<std::uint16_t>(random.Skewed(2500)));
  u.SetHighMsgRead(static_cast<std::uint16_t>(random.Below(12000)));
  if (random.Percent(3)) {
    u.SetTodayK(static_cast<std::int16_t>(-1 - static_cast<int>(random.Below(500))));
  } else if (random.Percent(20)) {
    u.SetTodayK(static_cast<std::int16_t>(1 + random.Below(2000)));
  }
  if (random.Percent(1)) {
    u.SetElapsed(static_cast<std::int16_t>(-1 - static_cast<int>(random.Below(60))));
  } else if (random.Percent(25)) {
    u.SetElapsed(static_cast<std::int16_t>(1 + random.Below(120)));
  }
  if (random.Percent(1)) {
    u.SetCredit(65535);
  } else if (random.Percent(15)) {
    // Gives multiples of 50 from 100 to 5000.
    u.SetCredit(static_cast<std::uint16_t>(50 * (2 + random.Below(99))));
  }
  if (random.Percent(10)) u.SetPending(static_cast<std::uint16_t>(1 + random.Below(500)));
  u.SetScreenLength(24);
}

void FillExtra(UserRecord& u, BoardRandom& random) {
  if (!random.Percent(30)) return;
  // Written by offset, not through setters: in about 30 percent of the records, every byte from
  // 150 to the end is replaced.
  for (std::size_t i = 150; i < UserRecord::kSize; ++i) u.bytes()[i] = random.Byte();
}

UserRecord MakeUser(BoardRandom& random, std::unordered_set<std::string>& taken) {
  UserRecord u;
  const std::uint16_t level = PickLevel(random);
  const City& city = random.Pick(std::span<const City>(kCities));
  // Some records were edited before: a shorter text lies over a longer one.
  if (random.Percent(5)) {
    // These must come before the real values are set, or they would replace them. Both are longer
    // than anything drawn below: 22 characters against 15 for a city, 15 against 11 for a
    // password.
    u.SetCity("Somewhere Far Away, XY");
    u.SetPassword("FORGOTTENPASS99");
  }
  u.SetName(MakeName(random, taken));
  u.SetCity(random.Percent(2) ? "" : Text(city.name));
  u.SetPassword(MakePassword(random));
  u.SetDataPhone(MakePhone(random, city.phonePrefix));
  u.SetHomePhone(random.Percent(30) ? "" : MakePhone(random, city.phonePrefix));
  u.SetLastTime(RandomTime(random));
  u.SetLastDate(MakeDate(random));
  u.SetSecLvl(level);
  u.SetAttrib(MakeAttrib(random, level));
  for (int bank = 0; bank < 4; ++bank) u.SetFlag(bank, MakeFlagByte(random, level));
  FillCounters(u, random);
  FillExtra(u, random);
  return u;
}

UserRecord MakeSysop(const std::string& name, BoardRandom& random) {
  UserRecord u;
  u.SetName(name);
  u.SetCity("Troms\x9B");
  u.SetPassword("NORDLYS");
  u.SetDataPhone("+47 77600001");
  u.SetHomePhone("+47 77600002");
  u.SetLastTime("23:58");
  u.SetLastDate("01-15-25");
  u.SetSecLvl(kSysopLevel);
  u.SetAttrib(attrib::kScreenClear | attrib::kMore | attrib::kAnsi | attrib::kNoKill |
              attrib::kIgnoreDownloadHours | attrib::kAnsiEditor);
  u.SetFlag(0, 0xFF);
  for (int bank = 1; bank < 4; ++bank) u.SetFlag(bank, random.Byte());
  FillCounters(u, random);
  // Has to follow FillCounters, which sets the call count too. The uploads and downloads still
  // come from the count drawn there.
  u.SetTimes(static_cast<std::uint16_t>(2000 + random.Below(3000)));
  return u;
}

}  // namespace

// The sysop is added before count is looked at, so count should be at least 1; a negative one
// would turn into a huge size in reserve.
std::vector<UserRecord> GenerateUsers(int count, const std::string& sysopName, BoardRandom& random) {
  std::vector<UserRecord> users;
  users.reserve(static_cast<std::size_t>(count));
  // Holding the sysop's name from the start keeps MakeName from giving it to another user.
  std::unordered_set<std::string> taken{sysopName};
  users.push_back(MakeSysop(sysopName, random));
  while (static_cast<int>(users.size()) < count) users.push_back(MakeUser(random, taken));
  return users;
}

// A deleted user gets a record with no entries set. Otherwise the first 0 to 40 boards are
// visited, and about 30 percent of them are skipped.
LastReadRecord GenerateLastRead(const UserRecord& user, BoardRandom& random) {
  LastReadRecord r;
  if (user.Attrib() & attrib::kDeleted) return r;
  const int boards = static_cast<int>(random.Below(41));
  for (int board = 1; board <= boards; ++board) {
    if (random.Percent(30)) continue;
    // The 1U makes the highest message itself a possible result and keeps the bound at 1 or more
    // when nothing was read.
    r.SetEntry(board, static_cast<std::uint16_t>(random.Below(user.HighMsgRead() + 1U)));
  }
  // This may hit any board, also one past those visited, and replaces an entry set above.
  if (random.Percent(2)) r.SetEntry(1 + static_cast<int>(random.Below(LastReadRecord::kBoards)), 0xFFFF);
  return r;
}

std::string RandomTime(BoardRandom& random) {
  const int hour = random.Between(0, 23);
  const int minute = random.Between(0, 59);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
  return buf;
}

}  // namespace orv
