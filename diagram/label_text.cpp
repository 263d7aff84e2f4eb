/*
 * Turns labels into text that can stand in XML, LaTeX, JSON, a file name or one line of a picture.
 * The functions share no state. The escapers go through the label once, byte by byte, so what they
 * insert is not escaped again; the characters they look for are ASCII, whose bytes do not occur
 * inside a multi-byte UTF-8 character. ValidUtf8 and FileNamePart step by decoded character
 * instead and replace broken bytes, which the escapers pass through, so ValidUtf8 has to come
 * first where the output must be valid.
 */
#include "diagram/label_text.h"

#include <cstdint>
#include <cstdio>

#include "numeric/utf8.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsControl(char c) noexcept {
  // The cast matters where char is signed: bytes of non-ASCII text would be negative there and
  // pass for control characters.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t length = 0;
    DecodeUtf8(text, length);
    // Length 0 marks a byte that starts no valid sequence. Skipping just that byte keeps the loop
    // moving and lets the next one be tried as a start.
    if (length == 0) {
      out += kReplacement;
      text.remove_prefix(1);
    } else {
      out += text.substr(0, length);
      text.remove_prefix(length);
    }
  }
  return out;
}

std::size_t CodePointCount(std::string_view utf8) noexcept {
  std::size_t count = 0;
  for (const char c : utf8) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so C3 A9 counts as one.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string PictureLabel(std::string_view utf8) {
  std::string out(utf8);
  for (char& c : out) {
    if (IsControl(c)) c = ' ';
  }
  return out;
}

std::string XmlText(std::string_view label) {
  std::string out;
  for (const char c : label) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += IsControl(c) ? ' ' : c;  // XML 1.0 has no place for them
    }
  }
  return out;
}

std::string LatexText(std::string_view label) {
  std::string out;
  for (const char c : label) {
    switch (c) {
      case '\\':
        // The {} ends the command name; without it a following letter would join the name, or a
        // following space would be swallowed.
        out += "\\textbackslash{}";
        break;
      case '{':
        out += "\\{";
        break;
      case '}':
        out += "\\}";
        break;
      case '$':
        out += "\\$";
        break;
      case '&':
        out += "\\&";
        break;
      case '#':
        out += "\\#";
        break;
      case '%':
        out += "\\%";
        break;
      case '_':
        out += "\\_";
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '<':
        out += "\\textless{}";
        break;
      case '>':
        out += "\\textgreater{}";
        break;
      case '|':
        out += "\\textbar{}";
        break;
      default:
        out += IsControl(c) ? ' ' : c;  // a blank line would end the paragraph
    }
  }
  return out;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string FileNamePart(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto u = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 1;
    bool keep = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                u == '-' || u == '_' || u == '.';
    if (u >= 0x80) {
      DecodeUtf8(utf8.substr(i), length);
      keep = length != 0;  // non-ASCII text is kept, a byte that is not UTF-8 is not
      if (length == 0) length = 1;
    }
    // The limit is tested with the whole character before it is added: at 119 bytes a two-byte
    // character ends the name there, rather than leaving half of it.
    if (out.size() + (keep ? length : 1) > kMaxFileNameBytes) break;
    if (keep) {
      out.append(utf8.substr(i, length));
    } else {
      out += '_';
    }
    i += length;
  }
  if (!out.empty() && out.front() == '.') out.front() = '_';
  return out;
}
