/*
 * Opens the framed box of a report and keeps it for the object's life. The box's colours are
 * looked up in the configuration first, then the window opens with or without a margin, and only
 * then can a title be written on its frame.
 */
#include "session/ReportWindow.h"

namespace orv {

namespace {

BoxSpec ReportBoxFrame(const Services& s, const ReportBox& box) {
  return BoxSpec{.row = box.row, .column = box.column, .height = box.height, .width = box.width,
                 .textAttr = s.Col(box.text), .frameAttr = s.Col(box.frame), .frameStyle = box.frameStyle,
                 .shadowAttr = s.Col(Colour::Shadow), .shadowType = kLeftShadow};
}

ScopedWindow OpenReportBox(Services& s, const ReportBox& box) {
  const BoxSpec frame = ReportBoxFrame(s, box);
  return box.padded ? ScopedWindow::Padded(s.ui.windows, frame) : ScopedWindow::Plain(s.ui.windows, frame);
}

}  // namespace

ReportWindow::ReportWindow(Services& s, const ReportBox& box)
    : s_(s), titleAttr_(s.Col(box.titles)), window_(OpenReportBox(s, box)) {
  if (!box.title.empty()) s_.ui.windows.WriteTitle(2, titleAttr_, box.title);
}

void ReportWindow::BottomTitle(const std::string& text) { s_.ui.windows.WriteTitle(5, titleAttr_, text); }

std::uint8_t ReportWindow::WaitEnterOrEsc(HelpTopic help) {
  // F1 runs this callback inside the wait, so capturing the topic by reference is sound: the wait
  // ends before the parameter does.
  return s_.ui.keyboard.WaitEnterOrEsc([&] { s_.Help(help); });
}

}  // namespace orv
