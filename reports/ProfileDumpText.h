#pragma once
// The text of a user's profile dump: the record's fields, flags and
// attributes, the user's questionnaire answers when there are any, and the
// closing box; lines end in CR LF and a Ctrl-Z ends the text.
#include <cstdint>
#include <optional>
#include <string>

#include "data/AnswersFile.h"
#include "data/UserRecord.h"

namespace orv {

std::string ProfileDumpText(const UserRecord& user, int recordNumber, std::int32_t daysSinceLastCall,
                            const std::optional<AnswersEntry>& answers);

}  // namespace orv
