// The user's labels, made safe for each language they land in. A label is
// any text the user typed; these functions keep every character that is
// not special (non-ASCII text included) and escape or replace the rest, so
// that no label can end an element, run a command or break a string.
#pragma once

#include <string>
#include <string_view>

// The text as valid UTF-8: every byte that does not begin a well-formed
// sequence (overlong forms, surrogates and values past U+10FFFF included)
// becomes U+FFFD.   ValidUtf8("a\xffz") -> "a\uFFFDz"
std::string ValidUtf8(std::string_view text);

// Code points in valid UTF-8 text (for the width a label takes).
std::size_t CodePointCount(std::string_view utf8) noexcept;

// The label as a picture shows it on one line: control characters
// (newlines and tabs too) become spaces.   PictureLabel("a\nb") -> "a b"
std::string PictureLabel(std::string_view utf8);

// Character data and attribute values of XML (SVG): & < > " ' as entities.
//   XmlText("</text><script>") -> "&lt;/text&gt;&lt;script&gt;"
std::string XmlText(std::string_view label);

// Text for LaTeX (TikZ node text): the ten special characters and < > |
// written as the commands that print them, so no label can run a command,
// open a group, start a comment or a math mode.
//   LatexText("\\input{x} 50%") -> "\\textbackslash{}input\\{x\\} 50\\%"
std::string LatexText(std::string_view label);

// A JSON string literal with its quotes: " and \ escaped, control
// characters as \n, \t, ... or \u00XX, everything else as it is (UTF-8).
//   JsonString("a\"b\n") -> "\"a\\\"b\\n\""
std::string JsonString(std::string_view utf8);

// A label as part of a file name: letters, digits, '-', '_', '.' and
// non-ASCII text kept, every other character '_', no leading '.', at most
// kMaxFileNameBytes bytes (cut between characters), never a path.
//   FileNamePart("../Cats/Dogs") -> "_._Cats_Dogs"
inline constexpr std::size_t kMaxFileNameBytes = 120;
std::string FileNamePart(std::string_view utf8);
