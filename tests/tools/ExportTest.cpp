/*
 * Exports the users of a generated board as CSV and as JSON lines, turns the text back into user
 * records and compares them with those in USERS.BBS. FromCsv and FromJson both yield ExportedUser,
 * so RecordOf and ExpectSameFields serve the two formats alike. The fixture patches four records
 * with awkward values before it keeps its copy of the file, and that copy is what the exports are
 * held against. Further tests cover the formula guard, the passwords, the start-up errors shared
 * with the program, and the export tool run as a process of its own.
 */
#include "tools/export/BoardExport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "data/RecordFile.h"
#include "fuzz/ExportReader.h"
#include "platform/Cp437.h"
#include "platform/ProgramEnd.h"
#include "support/Keys.h"
#include "support/RunProgram.h"
#include "tools/export/UserExport.h"
#include "tools/mkboard/BoardMaker.h"

namespace orv::test {
namespace {

// An exported user: each column's text, the attributes as names.
struct ExportedUser {
  // Keyed by column name, so the order of the columns does not matter to RecordOf.
  std::map<std::string, std::string> values;
  std::vector<std::string> attributes;
};

// Board text from the export's UTF-8, byte by byte through the code page.
std::string BoardText(const std::string& utf8) {
  static const std::map<std::string, char> kBytes = [] {
    std::map<std::string, char> bytes;
    // Runs downwards so that the lowest byte wins where two bytes share a glyph: it is assigned
    // last. 00h is left out, and no character is read back as it.
    for (int b = 0xFF; b >= 0x01; --b) bytes[Cp437GlyphsToUtf8(std::string(1, static_cast<char>(b)))] = static_cast<char>(b);
    return bytes;
  }();
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    // The lead byte tells the length of a UTF-8 character: C3 B8 starts with C3h, which is below
    // E0h, so two bytes are looked up together. A character cut off at the end gives a shorter
    // string that is not in the table.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const auto it = kBytes.find(utf8.substr(i, length));
    // Throwing fails the test at once instead of dropping a character and leaving a puzzling
    // difference later.
    if (it == kBytes.end()) throw std::runtime_error("not a code page character in " + utf8);
    text += it->second;
    i += length;
  }
  return text;
}

// The record the exported values describe.
UserRecord RecordOf(const ExportedUser& e) {
  // at() throws for a column that is absent, so a user exported without passwords cannot be turned
  // into a record here.
  const auto text = [&](const char* name) { return BoardText(e.values.at(name)); };
  const auto number = [&](const char* name) { return std::stol(e.values.at(name)); };
  UserRecord u;
  u.SetName(text("Name"));
  u.SetCity(text("City"));
  u.SetPassword(text("Password"));
  u.SetDataPhone(text("DataPhone"));
  u.SetHomePhone(text("HomePhone"));
  u.SetLastTime(text("LastTime"));
  u.SetLastDate(text("LastDate"));
  std::uint8_t attrib = 0;
  const std::vector<std::string>& names = AttributeNames();
  for (const std::string& name : e.attributes) {
    // The position of a name in AttributeNames is its bit number: the name at index 3 sets 08h.
    const auto bit = std::find(names.begin(), names.end(), name) - names.begin();
    attrib |= static_cast<std::uint8_t>(1U << bit);
  }
  u.SetAttrib(attrib);
  const char* const flags[] = {"FlagA", "FlagB", "FlagC", "FlagD"};
  for (int bank = 0; bank < 4; ++bank) u.SetFlag(bank, FlagTextToByte(e.values.at(flags[bank])));
  u.SetCredit(static_cast<std::uint16_t>(number("Credit")));
  u.SetPending(static_cast<std::uint16_t>(number("Pending")));
  u.SetTimesPosted(static_cast<std::uint16_t>(number("TimesPosted")));
  u.SetHighMsgRead(static_cast<std::uint16_t>(number("HighMsgRead")));
  u.SetSecLvl(static_cast<std::uint16_t>(number("SecLvl")));
  u.SetTimes(static_cast<std::uint16_t>(number("Times")));
  u.SetUps(static_cast<std::uint16_t>(number("Ups")));
  u.SetDowns(static_cast<std::uint16_t>(number("Downs")));
  u.SetUpK(static_cast<std::uint16_t>(number("UpK")));
  u.SetDownK(static_cast<std::uint16_t>(number("DownK")));
  // TodayK and Elapsed are signed and may be written with a minus, unlike the counters above.
  u.SetTodayK(static_cast<std::int16_t>(number("TodayK")));
  u.SetElapsed(static_cast<std::int16_t>(number("Elapsed")));
  u.SetScreenLength(static_cast<std::uint16_t>(number("ScreenLength")));
  const std::string& extra = e.values.at("Extra");
  for (std::size_t i = 0; i < UserRecord::kExtraSize; ++i) {
    // Two hex digits per byte: for "F0F1..." byte 1 takes the characters 2 and 3, "F1", which is
    // 241.
    u.bytes()[UserRecord::kExtraAt + i] = static_cast<std::uint8_t>(std::stoi(extra.substr(2 * i, 2), nullptr, 16));
  }
  return u;
}

// Every field reads the same: the texts (bytes behind their lengths are no
// field), then every byte behind them.
void ExpectSameFields(const UserRecord& got, const UserRecord& want, int record) {
  // Read through the getters, which stop at a text's end; a raw comparison would also see
  // leftovers behind it.
  for (const auto text : {&UserRecord::Name, &UserRecord::City, &UserRecord::Password, &UserRecord::DataPhone,
                          &UserRecord::HomePhone, &UserRecord::LastTime, &UserRecord::LastDate}) {
    EXPECT_EQ((got.*text)(), (want.*text)()) << "record " << record;
  }
  // The offset at which the last text ends. From there on the bytes are compared raw, so a number
  // that RecordOf did not restore shows up as soon as it differs from the one in a new record.
  constexpr std::size_t kBehindTexts = 119;
  EXPECT_TRUE(std::equal(got.bytes().begin() + kBehindTexts, got.bytes().end(), want.bytes().begin() + kBehindTexts))
      << "record " << record;
}

// A CSV value with the guard against formulas taken off.
std::string Unguarded(const std::string& value) {
  // The quote is taken off only where the guard would have put it: "'-2+3" becomes "-2+3", while
  // "'tis" stays. The size is tested first because value[1] is read.
  const bool guarded = value.size() >= 2 && value[0] == '\'' && std::string_view("=+-@\t\r").find(value[1]) != std::string_view::npos;
  return guarded ? value.substr(1) : value;
}

std::vector<ExportedUser> FromCsv(const std::string& csv) {
  const auto records = fuzz::ParseCsv(csv);
  // Not an ASSERT, which needs a function returning void; the test below handles the missing
  // result.
  EXPECT_TRUE(records.has_value()) << csv;
  std::vector<ExportedUser> users;
  if (!records || records->empty()) return users;
  const std::vector<std::string>& header = records->front();
  for (std::size_t r = 1; r < records->size(); ++r) {
    ExportedUser user;
    // The first record names the columns and the others are matched to it by position. at() throws
    // when a row is shorter than the header.
    for (std::size_t c = 0; c < header.size(); ++c) user.values[header[c]] = Unguarded((*records)[r].at(c));
    std::istringstream names(user.values["Attrib"]);
    // Commas separate the names, and ws drops blanks in front of each, so "Screen Clear" keeps its
    // inner blank. An empty column yields no name.
    for (std::string name; std::getline(names >> std::ws, name, ',');) user.attributes.push_back(name);
    users.push_back(user);
  }
  return users;
}

std::vector<ExportedUser> FromJson(const std::string& json) {
  const auto objects = fuzz::ParseJsonLines(json);
  EXPECT_TRUE(objects.has_value()) << json;
  std::vector<ExportedUser> users;
  if (!objects) return users;
  for (const std::vector<UserField>& object : *objects) {
    ExportedUser user;
    for (const UserField& field : object) {
      // The attributes come as a list of names and go to their own member; the other kinds are
      // kept as text, numbers included.
      if (field.kind == UserField::Kind::Names) user.attributes = field.names;
      else user.values[field.name] = field.text;
    }
    users.push_back(user);
  }
  return users;
}

// The guard is on unless a test asks for raw texts, which is why FromCsv takes it off again.
std::string Export(const std::filesystem::path& board, ExportFormat format, bool withPasswords,
                   CsvTexts texts = CsvTexts::Guarded) {
  std::ostringstream out;
  ExportUsers(board, ExportOptions{format, withPasswords, texts}, out);
  return out.str();
}

class ExportTest : public testing::Test {
 protected:
  void SetUp() override {
    // The fixed seed gives the same users on each run.
    MakeBoard(dir_.path(), BoardOptions{.users = 40, .seed = 5});
    ASSERT_TRUE(file_.Open(dir_ / "USERS.BBS", UserRecord::kSize));
    // Texts that need quoting, and every number at its ends.
    Patch(1, [](UserRecord& u) {
      u.SetName("Ola \"Olsen\", Jr.");
      u.SetCity("Troms\x9B, \"Norway\"");
      u.SetPassword("p\"a,ss");
      u.SetAttrib(0xFF);
      // One flag at either end of a bank, a full bank and a mixed one, so that a reversed or
      // shifted bit order cannot go unnoticed.
      u.SetFlag(0, 0x01), u.SetFlag(1, 0x80), u.SetFlag(2, 0xFF), u.SetFlag(3, 0x5A);
      u.SetCredit(65535), u.SetTodayK(-1), u.SetElapsed(-32768), u.SetSecLvl(65535);
      for (std::size_t i = 0; i < UserRecord::kExtraSize; ++i) u.bytes()[UserRecord::kExtraAt + i] = 0xF0 + i;
    });
    Patch(2, [](UserRecord& u) {
      // The literal is split before "deg" because a hex escape swallows all hex digits behind it,
      // and d and e are such digits.
      u.SetName("\x8F" "se \x9D" "deg\x86rd, \x92sir");
      u.SetCity("\x91\x9B\x86\x92\x9D\x8F\x84\x94\x81\x8E\x99\x9A\x82");
      // No bit set: the list of names must come out empty.
      u.SetAttrib(0);
    });
    Patch(3, [](UserRecord& u) {
      // Outer blanks must survive, and 01h must come back from the glyph it is exported as.
      u.SetName("  Spaced \x01 out  ");
      u.SetCity("");
      u.SetPassword("");
    });
    Patch(4, [](UserRecord& u) {
      u.SetName("A name of thirty-five characters...");
      u.SetName("Short");
      // Byte 0 is the length of the name. At 200 it is beyond the field, so the name runs on past
      // "Short" to the full 35 characters.
      u.bytes()[0] = 200;  // a damaged length: the field's 35 characters
    });
    users_.resize(static_cast<std::size_t>(file_.Count()));
    // Read after the patches, so the copies hold the awkward values as the file does.
    for (int r = 0; r < file_.Count(); ++r) file_.ReadAt(r, users_[static_cast<std::size_t>(r)].bytes());
    file_.Close();
  }

  // Reads the record, changes it and writes it back, so what the change leaves alone stays as the
  // board maker wrote it. The file must still be open.
  template <typename Change>
  void Patch(int record, Change change) {
    UserRecord u;
    file_.ReadAt(record, u.bytes());
    change(u);
    file_.WriteAt(record, u.bytes());
  }

  // Needs an export with passwords, since RecordOf looks that column up. The sizes are compared
  // fatally because both lists are indexed together below.
  void ExpectEveryUser(const std::vector<ExportedUser>& exported) {
    ASSERT_EQ(exported.size(), users_.size());
    for (std::size_t r = 0; r < users_.size(); ++r) {
      EXPECT_EQ(exported[r].values.at("Record"), std::to_string(r));
      ExpectSameFields(RecordOf(exported[r]), users_[r], static_cast<int>(r));
    }
  }

  TempDir dir_;
  RecordFile file_;
  // Index r is record r of USERS.BBS, the number the Record column shows.
  std::vector<UserRecord> users_;
};

TEST_F(ExportTest, CsvReadsBackToEveryFieldOfEveryUser) {
  const std::string csv = Export(dir_.path(), ExportFormat::Csv, true);
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "Record,Name,City,Password,DataPhone,HomePhone,LastTime,LastDate,Attrib,FlagA,FlagB,FlagC,FlagD,Credit,"
            "Pending,TimesPosted,HighMsgRead,SecLvl,Times,Ups,Downs,UpK,DownK,TodayK,Elapsed,ScreenLength,Extra");
  // Quotes inside a value are doubled and the value is quoted as a whole; the board's 9Bh has
  // become the UTF-8 pair C3 B8.
  EXPECT_NE(csv.find("\r\n1,\"Ola \"\"Olsen\"\", Jr.\",\"Troms\xC3\xB8, \"\"Norway\"\"\",\"p\"\"a,ss\","),
            std::string::npos);
  ExpectEveryUser(FromCsv(csv));
}

// Texts a spreadsheet would run as formulas get a ' in front in CSV; numbers
// stay numbers; --raw and JSON write the texts as they are.
TEST(ExportCsv, TextsASpreadsheetWouldRunAreGuarded) {
  UserRecord u;
  u.SetName("=HYPERLINK(\"http://x\")");
  u.SetCity("+cmd|' /C calc'!A0");
  u.SetPassword("-2+3");
  u.SetDataPhone("@SUM(A1)");
  u.SetHomePhone("\t=1");
  u.SetLastTime("\r=1");
  u.SetLastDate("01-02-80");
  // A number that begins with a minus: it must stay unguarded although "-2+3" as a text is not.
  u.SetTodayK(-1);
  const std::vector<UserField> fields = UserFields(0, u, true);
  std::map<std::string, std::string> guarded, raw;
  // The values stand in the order of the fields, so one index serves the field and both its forms.
  const std::vector<std::string> values = CsvValues(fields), rawValues = CsvValues(fields, CsvTexts::Raw);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    guarded[fields[i].name] = values[i];
    raw[fields[i].name] = rawValues[i];
  }
  const struct {
    const char* field;
    const char* written;
  } cases[] = {
      {"Name", "'=HYPERLINK(\"http://x\")"}, {"City", "'+cmd|' /C calc'!A0"}, {"Password", "'-2+3"},
      {"DataPhone", "'@SUM(A1)"},
      // A tab or a CR of the record is written as its glyph, no formula.
      {"HomePhone", "\xE2\x97\x8B=1"}, {"LastTime", "\xE2\x99\xAA=1"},
      {"LastDate", "01-02-80"},              {"TodayK", "-1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(guarded[c.field], c.written) << c.field;
    // The result is dereferenced unchecked, so the names in the table have to be fields of
    // UserFields.
    const UserField& field = *std::find_if(fields.begin(), fields.end(), [&](const UserField& f) { return f.name == c.field; });
    EXPECT_EQ(raw[c.field], field.text) << c.field;
  }
  // The equals sign follows the opening quote directly: no guard in JSON.
  EXPECT_NE(JsonLine(fields).find("\"Name\":\"=HYPERLINK("), std::string::npos);
}

TEST_F(ExportTest, JsonLinesReadBackToEveryFieldOfEveryUser) {
  const std::string json = Export(dir_.path(), ExportFormat::Json, true);
  EXPECT_NE(json.find("\n{\"Record\":1,\"Name\":\"Ola \\\"Olsen\\\", Jr.\","), std::string::npos);
  // Names and flags run from the lowest bit up: 5Ah has the bits 1, 3, 4 and 6 set and is written
  // "-X-XX-X-".
  EXPECT_NE(json.find("\"Attrib\":[\"Deleted\",\"Screen Clear\",\"More?\",\"ANSI\",\"No-Kill\","
                      "\"Ignore Download hours\",\"ANSI Editor\",\"Bit 7\"],\"FlagA\":\"X-------\","
                      "\"FlagB\":\"-------X\",\"FlagC\":\"XXXXXXXX\",\"FlagD\":\"-X-XX-X-\",\"Credit\":65535,"),
            std::string::npos);
  EXPECT_NE(json.find("\"TodayK\":-1,\"Elapsed\":-32768,"), std::string::npos);
  EXPECT_NE(json.find("\"Extra\":\"F0F1F2F3F4F5F6F7\"}\n"), std::string::npos);
  ExpectEveryUser(FromJson(json));
}

TEST_F(ExportTest, PasswordsOnlyWhenAskedFor) {
  for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Json}) {
    const std::string text = Export(dir_.path(), format, false);
    EXPECT_EQ(text.find("Password"), std::string::npos);
    EXPECT_EQ(text.find("p\"a,ss"), std::string::npos);
    // Record 5 was not patched, so this is a password from the board maker.
    EXPECT_EQ(text.find(Cp437GlyphsToUtf8(users_[5].Password())), std::string::npos);
    // The counterpart to the line above: it proves that the search finds the password when it is
    // there.
    EXPECT_NE(Export(dir_.path(), format, true).find(Cp437GlyphsToUtf8(users_[5].Password())), std::string::npos);
  }
}

// What the program itself writes to stderr and ends with for the board.
RunResult ProgramStartUp(TestBoard& board) {
  ScriptedConsole console;
  console.Press(kEnterKey);
  return RunOn(board, console);
}

TEST(Export, EndsWithTheProgramsStartUpErrors) {
  struct Case {
    const char* what;
    std::function<void(TestBoard&)> damage;
    int code;
  };
  const Case cases[] = {
      {"no USERS.BBS", [](TestBoard& b) { b.Remove("USERS.BBS"); }, 1},
      {"a directory", [](TestBoard& b) {
         b.Remove("USERS.BBS");
         std::filesystem::create_directory(b.file("USERS.BBS"));
       }, 1},
      {"a FIFO", [](TestBoard& b) {
         b.Remove("USERS.BBS");
         // The ASSERT leaves just this lambda; the test goes on with the board as it is.
         ASSERT_EQ(::mkfifo(b.file("USERS.BBS").c_str(), 0600), 0);
       }, 1},
      {"32 769 records", [](TestBoard& b) {
         // One record over the maximum. Growing the file by its size alone is enough, as the count
         // follows from the size.
         std::filesystem::resize_file(b.file("USERS.BBS"), (kMaxRecords + 1) * UserRecord::kSize);
       }, 26},
  };
  for (const Case& c : cases) {
    TestBoard board;
    board.Write();
    c.damage(board);
    const RunResult program = ProgramStartUp(board);
    // The program itself is asked first, so the code in the table is confirmed by it before the
    // export is measured against it.
    ASSERT_EQ(program.exitCode, c.code) << c.what;
    try {
      Export(board.dir(), ExportFormat::Csv, false);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.code(), c.code) << c.what;
      // The export's exception carries the message without the line end that the program prints
      // after it.
      EXPECT_EQ(end.what() + std::string("\n"), program.errors) << c.what;
    }
  }
}

struct ToolRun {
  int exitCode;
  std::string out, errors;
};

// The arguments go to the shell as they are, so the caller puts quotes around paths.
ToolRun RunExportTool(const std::string& arguments) {
  // Has to live until both files have been read, which happens in the return statement.
  TempDir outputs;
  const std::string command = std::string("'") + ORV_EXPORT_PROGRAM + "' " + arguments + " > '" +
                              (outputs / "out").string() + "' 2> '" + (outputs / "err").string() + "'";
  const int status = std::system(command.c_str());
  const auto text = [&](const char* name) {
    const std::vector<std::uint8_t> bytes = ReadBytes(outputs / name);
    return std::string(bytes.begin(), bytes.end());
  };
  // -1 stands for a tool that did not exit by itself, such as one ended by a signal.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text("out"), text("err")};
}

TEST(ExportTool, WritesTheBoardOfItsDirectoryAndExitsWithTheErrorNumber) {
  TestBoard board;
  board.Write();
  const ToolRun json = RunExportTool("--format json --with-passwords '" + board.dir().string() + "'");
  EXPECT_EQ(json.exitCode, 0) << json.errors;
  EXPECT_EQ(json.out, Export(board.dir(), ExportFormat::Json, true));
  // With no options the tool writes CSV without passwords.
  EXPECT_EQ(RunExportTool("'" + board.dir().string() + "'").out, Export(board.dir(), ExportFormat::Csv, false));

  board.Remove("USERS.BBS");
  const ToolRun missing = RunExportTool("'" + board.dir().string() + "'");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  // rfind with position 0 matches at the start only, so the message may go on after this text.
  EXPECT_EQ(missing.errors.rfind("Error #1: The userfile USERS.BBS can not be found", 0), 0U) << missing.errors;
  // Wrong arguments end with 2, apart from the 1 of the missing user file.
  EXPECT_EQ(RunExportTool("--format xml").exitCode, 2);
  EXPECT_EQ(RunExportTool("one two").exitCode, 2);
}

}  // namespace
}  // namespace orv::test
