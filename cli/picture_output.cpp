/*
 * Hands finished bytes to descriptor 1 or to WriteFileReplacing, and turns a failure of either
 * into one line of text.
 */
#include "cli/picture_output.h"

#include <cstring>

#include "cli/excerpt.h"
#include "cli/safe_file.h"
#include "cli/system_io.h"

std::string TargetName(const std::string& target) {
  return target == "-" ? std::string("standard output") : Excerpt(target);
}

std::string WritePicture(const std::string& target, std::string_view bytes) {
  if (target == "-") {
    if (const int error = WriteAll(1, bytes); error != 0) {
      return std::string("cannot write to standard output: ") + std::strerror(error);
    }
    return "";
  }
  std::string reason;
  // WriteFileReplacing sets reason only when it returns false, so it is read only here.
  if (!WriteFileReplacing(target, bytes, reason)) {
    return "cannot write " + Excerpt(target) + ": " + reason;
  }
  return "";
}
