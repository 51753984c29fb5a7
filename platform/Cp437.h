#pragma once
// Code page 437 with the Nordic letters of code page 865, as the board's
// texts and the program's screens use it, and its conversion to and from
// Unicode for the terminal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// The Unicode character a code page byte shows as, including the PC glyphs
// of the control codes (01h is a smiling face, 10h a right-pointing
// triangle); 00h shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The code page byte (80h..FFh) of a non-ASCII character, if the code page
// has it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// Appends the UTF-8 form of a character.
void AppendUtf8(std::string& out, char32_t character);

// A field's code page text as UTF-8, every byte as the glyph the screen
// shows for it (control codes included).
std::string Cp437GlyphsToUtf8(std::string_view text);

// The reverse of Cp437GlyphsToUtf8: a UTF-8 text as code page bytes, each
// character by the glyph it is (a smiling face is 01h). Nothing when the text
// holds a character the code page lacks, a control character or bytes that
// are not UTF-8; `refused` then names the first such.
std::optional<std::string> Utf8GlyphsToCp437(std::string_view text, std::string& refused);

// A text of code page bytes as UTF-8 for a terminal or a printer: tab, line
// feed, form feed and carriage return keep their meaning, other bytes show
// as their glyphs, and an end-of-file mark (1Ah) closing the text is left out.
std::string Cp437TextToUtf8(std::string_view text);

}  // namespace orv
