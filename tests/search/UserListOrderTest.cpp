/*
 * Checks the four orders of the user list against orders worked out here. FillBoard writes 32768
 * generated users, and ExpectedOrder sorts the same records in memory; the result is compared
 * first with OrderUsers, then with what a scripted run shows on screen. Sort keys are read from
 * the file on disk, so the board must be written first. The search by first letters is also tried
 * on four fixed names.
 */
#include "search/UserListOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <numeric>

#include "data/UserFigures.h"
#include "search/SearchScripts.h"

namespace orv::test {
namespace {

constexpr int kUsers = 32768;
const Key kF3 = Ext(scan::kF3);

// 32 768 users with names in both cases, levels and last calls that repeat
// (ties keep file order), some calls after today (12-20-26).
std::string NameOf(int i) {
  std::string name = "Name ";
  // The step of 7 shares no factor with 26, so 26 users in a row get 26 different first letters;
  // the second letter changes every 26 users. User 27 is "Name HL 27": 189 % 26 is 7, H, and 1 *
  // 11 is 11, L. The number keeps names distinct.
  name += static_cast<char>('A' + (i * 7) % 26);
  name += static_cast<char>('A' + (i / 26 * 11) % 26);
  name += " " + std::to_string(i);
  // Every fifth name is in lower case, user 5 being "name ja 5", so comparing raw bytes would put
  // these after all the others.
  if (i % 5 == 0) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

void FillBoard(TestBoard& board) {
  board.bbs.SetExtendedLastRead(false);
  board.users.clear();
  for (int i = 0; i < kUsers; ++i) {
    // 37 and 100 share no factor, so levels repeat only after 100 users: users 3 and 103 tie at
    // level 11.
    UserRecord user = TestUser(NameOf(i), static_cast<std::uint16_t>((i * 37) % 100));
    char date[9];
    // The days are 1, 8, 15 or 22, valid in any month. Only twelve dates result; user 11 and every
    // twelfth after it get 12-22-26, later than today.
    std::snprintf(date, sizeof date, "%02d-%02d-26", 1 + i % 12, 1 + (i * 7) % 28);
    user.SetLastDate(date);
    board.users.push_back(user);
  }
  board.Write();
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The order made here: a stable sort of the users by the key, file order
// for ties.
template <class Key>
std::vector<int> ExpectedOrder(const TestBoard& board, Key key) {
  std::vector<int> order(board.users.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return key(board.users[static_cast<std::size_t>(a)]) < key(board.users[static_cast<std::size_t>(b)]);
  });
  return order;
}

TEST(UserListOrder, TheFourOrdersOf32768Users) {
  TestBoard board;
  FillBoard(board);
  RecordFile users;
  ASSERT_TRUE(users.Open(board.file("USERS.BBS"), UserRecord::kSize));
  const ClockReading today = ScriptedConsole().Now();
  const std::vector<UserSortKey> keys = ReadUserSortKeys(users, today);
  ASSERT_EQ(keys.size(), static_cast<std::size_t>(kUsers));
  std::vector<int> fileOrder(kUsers);
  std::iota(fileOrder.begin(), fileOrder.end(), 0);
  EXPECT_EQ(OrderUsers(keys, ListOrder::File), fileOrder);
  EXPECT_EQ(OrderUsers(keys, ListOrder::Name),
            ExpectedOrder(board, [](const UserRecord& u) { return Upper(u.Name()); }));
  // The negated level puts the highest first and still leaves ties in file order; reversing an
  // ascending sort would reverse the ties too.
  EXPECT_EQ(OrderUsers(keys, ListOrder::Level), ExpectedOrder(board, [](const UserRecord& u) { return -u.SecLvl(); }));
  EXPECT_EQ(OrderUsers(keys, ListOrder::LastCall),
            ExpectedOrder(board, [&](const UserRecord& u) { return DaysSinceLastCall(u, today); }));
  EXPECT_EQ(NextListOrder(ListOrder::LastCall), ListOrder::File);
}

TEST(UserListOrder, TypeAheadFindsTheFirstNameInTheOrderShown) {
  const std::vector<UserSortKey> keys = {{"PER LUND"}, {"JENS ANDERSEN"}, {"JENNY BERG"}, {"ANDERS OHLSEN"}};
  const std::vector<int> file = {0, 1, 2, 3}, byName = {3, 2, 1, 0};
  EXPECT_EQ(FirstNameBeginningWith(keys, file, "jen"), 1u);
  // The result is a position in the given order, not a record number: position 1 by name is record
  // 2.
  EXPECT_EQ(FirstNameBeginningWith(keys, byName, "jen"), 1u);  // JENNY BERG
  EXPECT_EQ(FirstNameBeginningWith(keys, byName, "jens"), 2u);
  EXPECT_EQ(FirstNameBeginningWith(keys, file, "x"), std::nullopt);
  EXPECT_EQ(FirstNameBeginningWith(keys, file, "ANDERSEN"), std::nullopt);  // the beginning only
}

// The record of the first line shown and the list's title.
struct ListShown {
  int firstRecord;
  std::string title;
};

TEST(UserListOrder, F3CyclesTheOrderAndLettersJumpOn32768Users) {
  TestBoard board;
  FillBoard(board);
  const BoardFilesUnchanged files(board);
  const ClockReading today = ScriptedConsole().Now();
  const std::vector<int> byName = ExpectedOrder(board, [](const UserRecord& u) { return Upper(u.Name()); });
  const std::vector<int> byLevel = ExpectedOrder(board, [](const UserRecord& u) { return -u.SecLvl(); });
  const std::vector<int> byCall =
      ExpectedOrder(board, [&](const UserRecord& u) { return DaysSinceLastCall(u, today); });
  ScriptedConsole console;
  std::vector<ListShown> shown;
  const auto note = [&] {
    // This only queues a step that runs inside RunToExitShowing, so what it captures must live
    // until then. std::stoi skips the blanks before a right-aligned number.
    console.Then([&](const Frame& f) { shown.push_back({std::stoi(TextAt(f, 3, 5, 5)), RowText(f, 2)}); });
  };
  console.Press(Letter('L'));
  console.Then([](const Frame& f) { EXPECT_EQ(RowText(f, 25).substr(16, 7), "3 Order"); });  // F3 on the bar
  note();
  for (int i = 0; i < 4; ++i) {
    console.Press(kF3);
    note();
  }
  console.Press(kF3);  // by name
  // The first name that begins with "name q", then with "name qa": the bar
  // goes to it; a letter that no name goes on with buzzes and changes nothing.
  int barRecord = -1;
  console.Type("name q");
  console.Type("A");
  console.Type("#");
  console.Then([&](const Frame& f) {
    for (int row = 3; row <= 23; ++row) {
      if (f.at(row, 5).attr == 0x0E) barRecord = std::stoi(TextAt(f, row, 5, 5));
    }
    EXPECT_NE(RowText(f, 2).find("by name: name qA"), std::string::npos) << RowText(f, 2);
  });
  console.Press(kEnterKey);
  const int picked = RunToExitShowing(board, console);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].firstRecord, 0);
  EXPECT_NE(shown[0].title.find("List of 32768 users  "), std::string::npos);
  // Record 0 leads by name as well, as NAME AA 0, so the title is what tells this list from the
  // one in file order.
  EXPECT_EQ(shown[1].firstRecord, byName[0]);
  EXPECT_NE(shown[1].title.find("List of 32768 users, by name  "), std::string::npos);
  EXPECT_EQ(shown[2].firstRecord, byLevel[0]);
  EXPECT_NE(shown[2].title.find("by level"), std::string::npos);
  EXPECT_EQ(shown[3].firstRecord, byCall[0]);
  EXPECT_NE(shown[3].title.find("by last call"), std::string::npos);
  EXPECT_EQ(shown[4].firstRecord, 0);
  // Names compare as text, so among users 6, 682, 1358 and so on the first is NAME QA 10146, not
  // NAME QA 6.
  const auto first = std::ranges::find_if(byName, [](int n) { return Upper(NameOf(n)).starts_with("NAME QA"); });
  ASSERT_NE(first, byName.end());
  EXPECT_EQ(barRecord, *first);
  EXPECT_EQ(picked, *first);
  EXPECT_EQ(std::ranges::count(console.sounds(), Signal::Error), 1);
  files.Check("L");
}

}  // namespace
}  // namespace orv::test
