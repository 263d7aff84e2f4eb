// lenscalc-cli: the two-circle intersection solver without a window.
#include <string>
#include <string_view>
#include <vector>

#include "cli/run.h"

#ifdef _WIN32
#include "cli/utf16_text.h"

// Windows gives the command line in UTF-16 here (linked with -municode);
// the words go on as UTF-8, so that any name and label arrives whole.
int wmain(int argc, wchar_t** argv) {
  const std::vector<std::string> texts = [&] {
    std::vector<std::string> made;
    for (int i = 1; i < argc; ++i) made.push_back(Utf8FromWide(argv[i]));
    return made;
  }();
  const std::vector<std::string_view> words(texts.begin(), texts.end());
  return RunCommandLine(words);
}

#else

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  return RunCommandLine(words);
}

#endif
