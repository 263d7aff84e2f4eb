/*
 * Formats messages for a single run and for a batch, and writes urgent ones straight to standard
 * error.
 */
#include "cli/message.h"

#include <exception>

#include "cli/excerpt.h"
#include "cli/system_io.h"

std::string MessageLines(const std::vector<Message>& messages) {
  std::string text;
  for (const Message& message : messages) {
    if (message.from_program) {
      text += kProgramName;
      text += ": ";
    }
    text += message.text;
    text += '\n';
  }
  return text;
}

// Adds no newline, so the caller must end the line; from_program is not looked at here.
void AppendBatchMessages(const std::vector<Message>& messages, long number, bool numbered,
                         std::string& out) {
  if (numbered) {
    out += "line ";
    out += std::to_string(number);
    out += ": ";
  }
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (i > 0) out += "; ";
    out += messages[i].text;
  }
}

void Complain(std::string_view text) noexcept {
  try {
    std::string line(kProgramName);
    line += ": ";
    line += text;
    line += '\n';
    static_cast<void>(WriteAll(2, line));
  } catch (const std::exception&) {
    // Building the line may itself run out of memory, so this text is a literal, with the
    // program's name written out.
    static_cast<void>(WriteAll(2, "lenscalc-cli: out of memory\n"));
  }
}

std::string Quoted(std::string_view word) {
  std::string text = Excerpt(word);
  text.insert(text.begin(), '\'');
  text += '\'';
  return text;
}
