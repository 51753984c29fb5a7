#pragma once
// The window of an information or a report: a framed box with the left
// shadow in the configured shadow colour, its text, frame and titles in the
// configured colours (the information text in the window frame, the titles
// in the window title colour, unless told otherwise). Its wait for Enter or
// Esc gives F1 help meanwhile.
#include <cstdint>
#include <string>

#include "data/ProgramConfig.h"
#include "session/Services.h"
#include "tui/ScopedWindow.h"

namespace orv {

struct ReportBox {
  int row, column, height, width;
  std::string title{};  // on the top frame line; none when empty
  int frameStyle = kDoubleFrame;
  Colour text = Colour::InfoText;
  Colour frame = Colour::WindowFrame;
  Colour titles = Colour::WindowTitle;
  bool padded = true;  // a margin inside the frame
};

class ReportWindow {
 public:
  ReportWindow(Services& s, const ReportBox& box);

  // The title on the bottom frame line.
  void BottomTitle(const std::string& text);
  // Waits for Enter or Esc and returns its character; F1 shows the help page
  // meanwhile and the wait goes on.
  std::uint8_t WaitEnterOrEsc(HelpTopic help);
  // Closes the window before the end of the scope.
  void Close() { window_.Close(); }

 private:
  Services& s_;
  std::uint8_t titleAttr_;
  ScopedWindow window_;
};

}  // namespace orv
