#pragma once
// Where the user list goes besides the screen: a report file named by the
// sysop, or the printer.
#include <string>

#include "session/Session.h"

namespace orv {

// Asks for the file name (default USERLIST, ".ORV" added) and writes the
// report there; Esc in the name field writes nothing. A file that cannot be
// written gets error 4 and stays as it was. A list that holds passwords is
// readable by its owner only.
void ListToFile(Session& s, const std::string& reportText, bool holdsPasswords);
// Hands the report to the printer, or shows error 15 when it is not ready
// or does not take it.
void ListToPrinter(Session& s, const std::string& reportText);

}  // namespace orv
