#pragma once
// The main screen's record display: the fixed labels and box, the values of
// the current record and the function-key bar on row 25.
#include <cstdint>
#include <string>

#include "session/Session.h"

namespace orv {

enum class KeyBar { Main, Alt, Ctrl, Blank };

void DrawRecordLabels(Session& s);
void ShowRecordValues(Session& s);
void ShowKeyBar(Session& s, KeyBar bar);

struct RatioText {
  std::string left, right, percent;
};
// The download:upload ratio of the record screen.
RatioText DownloadUploadRatio(std::uint16_t upK, std::uint16_t downK);

}  // namespace orv
