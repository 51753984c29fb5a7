// Damaged help files: the viewer shows what it can, skips what it cannot,
// and never reads outside the file; a file that cannot be read or holds no
// page gets the help error window.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "help/HelpFormat.h"
#include "help/HelpTestFile.h"
#include "help/HelpViewer.h"
#include "support/ScriptedConsole.h"
#include "support/Keys.h"

namespace orv::test {
namespace {

using namespace helpfile;

// Page 1 is INDEX with a single link to page 2, TWO; page 3 continues TWO. On the intact file
// Enter on page 1 therefore opens page 2, and the page limit is 4.
constexpr const char* kSource =
    ".page INDEX\n"
    "Index\n"
    "{Two|TWO}\n"
    ".page TWO\n"
    "Two\n"
    ".more\n"
    "Three\n";

// Words are stored low byte first: 999, which is 0x3E7, becomes E7 03. Both bytes must lie inside
// the vector, as nothing is checked here.
void SetWord(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The first link record of page 1.
std::size_t FirstLink(HelpTestFile& f) { return f.LinkCountAt(1) + 1; }

// One way to damage the compiled file, with what the viewer must still show. apply changes only
// the bytes in memory; the test writes them out afterwards.
struct Damage {
  const char* name;
  std::function<void(HelpTestFile&)> apply;
  const char* context;
  std::string firstTitle;  // empty: no page can be shown
  std::string afterEnter;  // the title after Enter on the selected link
};

// Pads the number to three digits, so page 2 gives "  Page 002  ", twelve characters. The page may
// have at most three digits, or the subtraction would wrap around.
std::string Title(int page) { return "  Page " + std::string(3 - std::to_string(page).size(), '0') + std::to_string(page) + "  "; }

const Damage kDamages[] = {
    {"page offset beyond the end",
     [](HelpTestFile& f) {
       // Table entries are three bytes, low byte first, and entry 0 is counted too, so page 2 is
       // at twice the entry size. Its link can no longer be followed, and Enter stays on page 1.
       const std::size_t entry = f.HeaderStart() + kPageTableOffset + kPageEntrySize * 2;
       f.bytes()[entry] = f.bytes()[entry + 1] = f.bytes()[entry + 2] = 0xFF;
     },
     "", Title(1), Title(1)},
    {"page offset in the last two bytes",
     [](HelpTestFile& f) {
       const std::size_t entry = f.HeaderStart() + kPageTableOffset + kPageEntrySize * 2;
       // The start lies inside the file but leaves only two bytes for the page; it must still open
       // under its own title.
       const std::size_t at = f.bytes().size() - 2;
       f.bytes()[entry] = static_cast<std::uint8_t>(at & 0xFF);
       f.bytes()[entry + 1] = static_cast<std::uint8_t>(at >> 8);
       f.bytes()[entry + 2] = 0;
     },
     "", Title(1), Title(2)},
    {"keyword block beyond the first read",
     [](HelpTestFile& f) { SetWord(f.bytes(), f.HeaderStart() + kKeywordDistanceOffset, 0xFFF0); }, "TWO", Title(1),
     Title(2)},
    {"keyword count beyond the block",
     [](HelpTestFile& f) {
       // The two real entries come before the count runs past the block, so TWO must still be
       // found.
       const std::size_t h = f.HeaderStart();
       SetWord(f.bytes(), h + kPageLimitOffset + Word(f.bytes(), h + kKeywordDistanceOffset) + kKeywordCountOffset,
               0xFFFF);
     },
     "TWO", Title(2), Title(2)},
    {"keyword pointing to page 0",
     [](HelpTestFile& f) {
       const std::size_t h = f.HeaderStart();
       const std::size_t block = h + kPageLimitOffset + Word(f.bytes(), h + kKeywordDistanceOffset);
       // Entries: INDEX, TWO; the page number of TWO is the last word of the block.
       const std::size_t two = block + kKeywordEntriesOffset + 1 + 5 + 2 + 1 + 3;
       // A keyword that is not found falls back to the index page, but one found with page 0 shows
       // no page at all.
       SetWord(f.bytes(), two, 0);
     },
     "TWO", "", ""},
    {"link count 40", [](HelpTestFile& f) { f.bytes()[f.LinkCountAt(1)] = 40; }, "", Title(1), Title(1)},
    {"link count 255", [](HelpTestFile& f) { f.bytes()[f.LinkCountAt(1)] = 255; }, "", Title(1), Title(1)},
    {"link count beyond the end of the file",
     [](HelpTestFile& f) {
       f.bytes()[f.LinkCountAt(3)] = 39;
       // The count promises 39 links, but the file ends four bytes into the second record. Pages 1
       // and 2 must work as before.
       f.bytes().resize(f.LinkCountAt(3) + 1 + kLinkSize + 4);
     },
     "", Title(1), Title(2)},
    {"link to page 0", [](HelpTestFile& f) { SetWord(f.bytes(), FirstLink(f) + 7, 0); }, "", Title(1), Title(1)},
    {"link to page N", [](HelpTestFile& f) { SetWord(f.bytes(), FirstLink(f) + 7, 4); }, "", Title(1), Title(1)},
    {"link neighbours 0 and 200",
     [](HelpTestFile& f) {
       // A link record is the row, first and last column, four neighbours from byte 3 and the
       // target page from byte 7. Neither 0 nor 200 is a link of this page, yet Enter must still
       // follow the target.
       for (std::size_t d = 0; d < 4; ++d) f.bytes()[FirstLink(f) + 3 + d] = d % 2 == 0 ? 0 : 200;
     },
     "", Title(1), Title(2)},
    {"link outside the window",
     [](HelpTestFile& f) {
       // Only the position is wrong, so the link still leads to page 2; the screen check further
       // down catches drawing outside the window.
       f.bytes()[FirstLink(f)] = 200;
       f.bytes()[FirstLink(f) + 1] = 0;
       f.bytes()[FirstLink(f) + 2] = 255;
     },
     "", Title(1), Title(2)},
    {"text longer than the page buffer",
     [](HelpTestFile& f) { SetWord(f.bytes(), f.PageStart(1) + kTextLengthOffset, 0xFFFF); }, "", Title(1), Title(1)},
    {"index page 0", [](HelpTestFile& f) { SetWord(f.bytes(), f.HeaderStart() + kIndexPageOffset, 0); }, "", "", ""},
    {"index page N", [](HelpTestFile& f) { SetWord(f.bytes(), f.HeaderStart() + kIndexPageOffset, 4); }, "", "", ""},
    {"page limit beyond the copied header",
     [](HelpTestFile& f) { SetWord(f.bytes(), f.HeaderStart() + kPageLimitOffset, 0xFFFF); }, "", Title(1), Title(2)},
    {"next page out of range",
     [](HelpTestFile& f) {
       const std::size_t start = f.PageStart(2);
       // The next-page word lies behind the packed text, so its place is found through the text
       // length. PgDn in the key sequence below then meets page 999.
       SetWord(f.bytes(), start + Word(f.bytes(), start + kTextLengthOffset) + kNextAfterText, 999);
     },
     "TWO", Title(2), Title(2)},
};

// Outside the help's background box and its shadow nothing may change.
bool InsideHelpArea(int row, int column) { return row >= 4 && row <= 23 && column >= 10 && column <= 69; }

// The whole session is queued first and played when ShowHelp runs, so the checks are made while
// the help is open. The callbacks capture by reference, which works because ShowHelp is called in
// the same scope.
TEST(HelpDamageTest, DamagedFilesNeverCrashAndShowWhatTheyCan) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    HelpTestFile file;
    file.Compile(kSource);
    d.apply(file);
    // Compile has already written the intact file; without this second write the damage would
    // never reach the viewer.
    file.Write();

    ScriptedConsole console;
    Tui ui{console};
    // A patterned background makes a stray write show up as a changed cell.
    ui.screen.FillRect(1, 1, 25, 80, '\xB0', 0x17);
    const Frame before = ui.screen.frame();
    HelpHistory history;
    // Twelve characters from index 52 of row 5 are exactly what Title() builds.
    auto title = [](const Frame& f) { return RowText(f, 5).substr(52, 12); };
    console.Then([&](const Frame& f) {
      // Without a page to show, it is enough that no page title stands there; the rest of the keys
      // are sent all the same.
      if (d.firstTitle.empty()) {
        EXPECT_NE(title(f).substr(0, 7), "  Page ");
      } else {
        EXPECT_EQ(title(f), d.firstTitle);
      }
    });
    console.Press(kEnterKey).Then([&](const Frame& f) {
      if (!d.afterEnter.empty()) {
        EXPECT_EQ(title(f), d.afterEnter);
      }
    });
    for (const Key k : {Ext(scan::kRight), Ext(scan::kDown), Ext(scan::kLeft), Ext(scan::kUp), kEnterKey,
                        Ext(scan::kPgDn), Ext(scan::kPgUp), Ext(scan::kPgDn), Ext(scan::kAltF1), Ext(scan::kAltF1)}) {
      console.Press(k);
    }
    // After j comes a page number and after k a keyword, so damaged pages are also reached without
    // following links.
    console.Type("i").Type("ktwo").Press(kEnterKey).Type("j2").Press(kEnterKey).Type("j3").Press(kEnterKey);
    console.Then([&](const Frame& f) {
      for (int r = 1; r <= kScreenRows; ++r) {
        for (int c = 1; c <= kScreenCols; ++c) {
          if (!InsideHelpArea(r, c)) {
            EXPECT_EQ(f.at(r, c), before.at(r, c)) << r << "," << c;
          }
        }
      }
    });
    // Esc has to be last: scriptDone requires all the keys to be read before ShowHelp returns, so
    // none of the earlier ones may close the help, not even when no page can be shown.
    console.Press(kEscKey);
    ShowHelp(ui, history, file.path(), d.context);
    EXPECT_TRUE(console.scriptDone());
    // The check above covers the time the help is open; this one that closing it restores the
    // caller's screen.
    EXPECT_EQ(ui.screen.frame().cells, before.cells);
    EXPECT_EQ(ui.windows.depth(), 0);
  }
}

// The compiled file goes first, since neither a directory nor a socket can be created under a name
// that exists.
void Replace(HelpTestFile& f, const std::function<void(const std::filesystem::path&)>& make) {
  std::filesystem::remove(f.path());
  make(f.path());
}

void MakeSocket(const std::filesystem::path& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less leaves room for the terminating zero that strcpy adds; socket addresses hold
  // only short paths.
  ASSERT_LT(path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Closing the descriptor leaves the socket's entry in the directory, and that entry is what the
  // viewer must cope with.
  close(fd);
}

void WriteBytes(HelpTestFile& f, const std::string& text) {
  f.bytes().assign(text.begin(), text.end());
  f.Write();
}

// Unlike Damage, make must leave the path on disk in its final state, because nothing writes the
// file after it.
struct Unusable {
  const char* name;
  std::function<void(HelpTestFile&)> make;  // on the compiled file
};

const Unusable kUnusable[] = {
    {"a directory", [](HelpTestFile& f) { Replace(f, [](const auto& p) { std::filesystem::create_directory(p); }); }},
    {"a socket", [](HelpTestFile& f) { Replace(f, MakeSocket); }},
    {"empty", [](HelpTestFile& f) { WriteBytes(f, ""); }},
    {"text", [](HelpTestFile& f) {
       std::string text;
       // 200 lines of 26 characters give 5200 bytes: plenty to read, but no help page.
       for (int i = 0; i < 200; ++i) text += "This is not a help file.\r\n";
       WriteBytes(f, text);
     }},
    {"no end of the leading text", [](HelpTestFile& f) {
       // HeaderStart is one past the mark that ends the leading text, so the byte before it is the
       // mark itself.
       f.bytes()[f.HeaderStart() - 1] = 'x';
       f.Write();
     }},
    {"file cut inside the header", [](HelpTestFile& f) {
       f.bytes().resize(f.HeaderStart() + 30);
       f.Write();
     }},
    {"page limit 0", [](HelpTestFile& f) {
       SetWord(f.bytes(), f.HeaderStart() + kPageLimitOffset, 0);
       f.Write();
     }},
    {"every page beyond the end", [](HelpTestFile& f) {
       // With a single page out of reach the viewer still has others to offer; with all three gone
       // only the error window is left.
       for (int p = 1; p <= 3; ++p) {
         const std::size_t entry = f.HeaderStart() + kPageTableOffset + kPageEntrySize * static_cast<std::size_t>(p);
         f.bytes()[entry] = f.bytes()[entry + 1] = f.bytes()[entry + 2] = 0xFF;
       }
       f.Write();
     }},
};

// The help error window over the caller's screen, then the screen as it was.
void ExpectHelpError(HelpTestFile& file) {
  ScriptedConsole console;
  Tui ui{console};
  ui.screen.FillRect(1, 1, 25, 80, '\xB0', 0x17);
  const Frame before = ui.screen.frame();
  HelpHistory history;
  console.Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 8).find("  HELP Error  "), std::string::npos);
    // The same message serves for files that exist but cannot be used. Only the end of the path is
    // compared, as the directory in front has a random name.
    EXPECT_NE(RowText(f, 11).find("/ORV.HLP\" cannot be found!"), std::string::npos) << RowText(f, 11);
  });
  console.Press(kEscKey);
  ShowHelp(ui, history, file.path(), "TWO");
  EXPECT_TRUE(console.scriptDone());
  EXPECT_EQ(ui.screen.frame().cells, before.cells);
  EXPECT_EQ(ui.windows.depth(), 0);
  // The error signal must sound exactly once, not again for a second attempt.
  EXPECT_EQ(std::ranges::count(console.sounds(), Signal::Error), 1);
}

TEST(HelpDamageTest, FilesThatGiveNoHelpShowTheHelpError) {
  for (const Unusable& u : kUnusable) {
    SCOPED_TRACE(u.name);
    HelpTestFile file;
    file.Compile(kSource);
    u.make(file);
    ExpectHelpError(file);
  }
}

TEST(HelpDamageTest, AFileWithoutReadPermissionShowsTheHelpError) {
  HelpTestFile file;
  file.Compile(kSource);
  std::filesystem::permissions(file.path(), std::filesystem::perms::none);
  // The superuser can read the file whatever its permissions, so there the case cannot be set up.
  if (access(file.path().c_str(), R_OK) == 0) GTEST_SKIP() << "this user reads files without read permission";
  ExpectHelpError(file);
}

TEST(HelpDamageTest, ThePageNumberInputOffersOnlyThePagesOfTheFile) {
  // The highest number offered must come from the pages that can really be reached: a limit of 40
  // or 0xFFFF still gives 3, and losing page 3 gives 2.
  const struct {
    const char* name;
    std::function<void(HelpTestFile&)> apply;
    const char* highest;
  } cases[] = {
      {"intact", [](HelpTestFile&) {}, "3"},
      {"page limit beyond the copied header",
       [](HelpTestFile& f) { SetWord(f.bytes(), f.HeaderStart() + kPageLimitOffset, 0xFFFF); }, "3"},
      {"page limit beyond the page table",
       [](HelpTestFile& f) { SetWord(f.bytes(), f.HeaderStart() + kPageLimitOffset, 40); }, "3"},
      {"last page beyond the end",
       [](HelpTestFile& f) {
         const std::size_t entry = f.HeaderStart() + kPageTableOffset + kPageEntrySize * 3;
         f.bytes()[entry] = f.bytes()[entry + 1] = f.bytes()[entry + 2] = 0xFF;
       },
       "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HelpTestFile file;
    file.Compile(kSource);
    c.apply(file);
    file.Write();
    ScriptedConsole console;
    Tui ui{console};
    HelpHistory history;
    const std::string prompt = std::string("Enter pagenumber (1 - ") + c.highest + ") : ";
    console.Type("j").Then([&](const Frame& f) {
      EXPECT_NE(RowText(f, 13).find(prompt), std::string::npos) << RowText(f, 13);
    });
    // The first Esc leaves the number input, the second closes the help.
    console.Press(kEscKey).Press(kEscKey);
    ShowHelp(ui, history, file.path(), "");
    EXPECT_TRUE(console.scriptDone());
  }
}

}  // namespace
}  // namespace orv::test
