#pragma once
// The text of a comment document: a ".rtf" comment is shown as plain text, so its control words,
// its groups of fonts, colours, styles and document information are left out and only what a
// reader of the document sees is kept.

#include <string>
#include <string_view>
#include <vector>

namespace ordvik {

/// True when the bytes begin (after blanks) with "{\rtf", the opening of an RTF document.
bool IsRtfDocument(std::string_view bytes);

/// The lines of text of an RTF document, UTF-8: "\par" and "\line" end a line, "\tab" is a tab,
/// "\'hh" is the byte hh of the Windows Western code page and "\uN" the character N. Groups that
/// hold no text to read (font and colour tables, style sheets, pictures, "\*" destinations) are
/// skipped whole. Unbalanced braces and cut-off escapes end the text without harm.
std::vector<std::string> RtfTextLines(std::string_view bytes);

}  // namespace ordvik
