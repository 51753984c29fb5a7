/*
 * Writes the questionnaire answers as text, one entry for each user who is drawn to have answered.
 * WriteAnswers walks the users, WriteEntry adds a header and the answer lines, and the small
 * helpers supply dates, lists and line ends. One BoardRandom runs through the whole text, so an
 * added, dropped or moved draw changes what comes after it for the same seed.
 */
#include "tools/mkboard/AnswersWriter.h"

#include "tools/mkboard/UserGenerator.h"

#include <cstdio>
#include <string_view>

namespace orv {

namespace {

using Words = std::span<const std::string_view>;

constexpr std::string_view kComputers[] = {"IBM PC/XT",  "386SX-16",     "486DX2-66", "Pentium 90",
                                           "Amiga 500",  "Atari ST",     "Commodore 64", "Macintosh SE",
                                           "Tandon 286", "Compaq Deskpro"};
constexpr std::string_view kModems[] = {"1200 bps", "2400 bps", "9600 bps", "14400 bps", "28800 bps", "33600 bps"};
constexpr std::string_view kSources[] = {"A friend", "Local BBS list", "FidoNet nodelist", "Computer club",
                                         "Newspaper", "Another board's bulletin"};
// A hex escape runs on for as long as hex digits follow. Here m and r end it; before a letter from
// a to f the string has to be split in two.
constexpr std::string_view kJobs[] = {"Student", "Programmer", "Teacher", "Engineer", "Retired",
                                      "Nurse",   "Fisherman",  "Farmer",  "Sj\x9Bmann", "L\x91rer"};
constexpr std::string_view kInterests[] = {"programming", "games", "ham radio", "music", "fishing",
                                           "skiing", "graphics", "chess", "electronics", "astronomy",
                                           "hiking", "f\x9Btball", "sailing", "literature"};
// These texts must not contain "**", which marks the header lines.
constexpr std::string_view kComments[] = {
    "Nice board!",
    "Keep up the good work.",
    "Please add more file areas for Pascal source code, and maybe a few more door games for the evenings.",
    "Hilsen fra Troms\x9B. Fint system, men nedlastingsgrensen er litt lav for oss som har 2400 bps modem.",
    "None",
    "I would like access to the echomail areas as soon as possible, I run a point system at home and read "
    "mail offline with a QWK reader every night.",
};

// Arguments are drawn one statement at a time: the order in which a call's
// arguments are evaluated differs between compilers.
std::string Date(BoardRandom& random) {
  // Days stop at 28, so the date exists in any month. The year is printed with two digits: 2007
  // gives 07.
  const int month = random.Between(1, 12);
  const int day = random.Between(1, 28);
  const int year = random.Between(1988, 2025);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", month, day, year % 100);
  return buf;
}

std::string Interests(BoardRandom& random) {
  std::string text;
  // A pass can choose nothing, so passes repeat until one does. The loop ends after the first pass
  // that adds something, so no interest appears twice.
  while (text.empty()) {
    for (std::string_view interest : kInterests) {
      if (!random.Percent(30)) continue;
      if (!text.empty()) text += ", ";
      text += interest;
    }
  }
  return text;
}

void Line(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

void WriteEntry(std::string& out, const std::string& name, BoardRandom& random) {
  if (random.Percent(15)) {
    // The date gets its own statement because RandomTime draws from the same stream below; within
    // one expression either call could come first.
    const std::string date = Date(random);
    Line(out, "*** " + name + " completed the questionnaire " + date + " " + RandomTime(random));
  } else {
    Line(out, "** " + name + " answered the questionnaire on " + Date(random) + ".");
  }
  Line(out, "Computer type: " + std::string(random.Pick(Words(kComputers))));
  Line(out, "Modem speed: " + std::string(random.Pick(Words(kModems))));
  Line(out, "How did you hear about this BBS: " + std::string(random.Pick(Words(kSources))));
  Line(out, "Age: " + std::to_string(random.Between(12, 75)));
  Line(out, "Occupation: " + std::string(random.Pick(Words(kJobs))));
  Line(out, "Interests: " + Interests(random));
  // The answer is drawn only if the question appears at all: about 30 percent of entries say Yes,
  // 20 percent No, and half leave the line out.
  if (random.Percent(50)) Line(out, "Would you like to join the local conference: " + std::string(random.Percent(60) ? "Yes" : "No"));
  if (random.Percent(40)) Line(out, "Do you run a BBS yourself: " + std::string(random.Percent(20) ? "Yes" : "No"));
  Line(out, "Comments: " + std::string(random.Pick(Words(kComments))));
  // The blank line is occasional, so only the header marks where the next entry begins.
  if (random.Percent(30)) Line(out, "");
}

}  // namespace

WrittenAnswers WriteAnswers(std::span<const UserRecord> users, BoardRandom& random) {
  WrittenAnswers file;
  // Starts at 1 because user 0 is the sysop; with no other user the text stays empty. The percent
  // draw stands before the i != 1 test, so the first user takes a draw from the stream too.
  for (std::size_t i = 1; i < users.size(); ++i) {
    // A quarter of the users answered, always the first after the sysop.
    if (!random.Percent(25) && i != 1) continue;
    const std::string name = users[i].Name();
    WriteEntry(file.text, name, random);
    ++file.entries;
    // Now and then a user answered twice.
    if (random.Percent(1)) {
      // The second entry has the same name but fresh draws, and it counts in entries as well, so
      // entries can exceed the number of users who answered.
      WriteEntry(file.text, name, random);
      ++file.entries;
    }
  }
  return file;
}

}  // namespace orv
