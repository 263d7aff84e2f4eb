// lenscalc-cli: the two-circle intersection solver without a window.
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch.h"
#ifdef LENSCALC_DIAGRAMS
#include "cli/diagram_command.h"
#endif
#include "cli/excerpt.h"
#include "cli/help.h"
#include "cli/safe_file.h"
#include "cli/solver.h"
#include "cli/svg_writer.h"
#include "cli/system_io.h"
#include "numeric/arith_fault.h"

namespace {

constexpr std::string_view kProgram = "lenscalc-cli: ";

// Whether standard input and output were closed when the program started.
// A closed standard descriptor then holds the null device, so no file the
// program opens takes its number, while reading a closed input or writing a
// closed output is still reported as the failure it is.
bool stdin_closed = false;
bool stdout_closed = false;

void GuardStandardDescriptors() {
#ifdef _WIN32
  constexpr const char* kNullDevice = "NUL";
#else
  constexpr const char* kNullDevice = "/dev/null";
#endif
  for (int fd = 0; fd <= 2; ++fd) {
    if (DescriptorOpen(fd)) continue;
    if (fd == 0) stdin_closed = true;
    if (fd == 1) stdout_closed = true;
    const int null = ::open(kNullDevice, fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

void Complain(std::string_view message) {
  std::string line(kProgram);
  line += message;
  line += '\n';
  static_cast<void>(WriteAll(2, line));
}

// Writes to standard output; a failed write is a message and kExitIo.
int WriteOut(std::string_view text, int status) {
  const int error = stdout_closed ? EBADF : WriteAll(1, text);
  if (error == 0) return status;
  Complain(std::string("cannot write to standard output: ") + std::strerror(error));
  return kExitIo;
}

// Why a problem that ended with this status has no picture.
std::string_view NoPictureReason(int status) {
  switch (status) {
    case kExitNoSolution:
      return "there is no solution to draw";
    case kExitFault:
      return "the solving ended in an arithmetic fault";
    case kExitNoRadius:
      return "the radius search found no radius to draw";
    case kExitGaveUp:
      return "the search gave up before an answer";
    default:
      return "the answer has no single value to draw";
  }
}

// Writes the picture of a solved problem after its result; a picture that
// cannot be drawn or written changes the exit status, not the result.
int WriteSvg(const std::string& file, const std::optional<PictureCall>& picture, int status) {
  const bool to_stdout = file == "-";
  const std::string shown = to_stdout ? "standard output" : file;
  if (!picture) {
    if (status != kExitUsage) {
      Complain(shown + " was not written: " + std::string(NoPictureReason(status)));
    }
    return status;
  }
  std::string svg;
  try {
    svg = PictureSvg(*picture);
  } catch (const ArithFault& fault) {
    Complain(std::string("the picture cannot be drawn: ") + fault.what() + ".");
    return kExitFault;
  } catch (const PictureOutOfRange& refusal) {
    Complain(std::string("the picture cannot be drawn: ") + refusal.what() + ".");
    return kExitFault;
  }
  if (to_stdout) return WriteOut(svg, status);
  std::string reason;
  if (!WriteFileReplacing(file, svg, reason)) {
    Complain("cannot write " + file + ": " + reason);
    return kExitIo;
  }
  return status;
}

int ShowHelpTopic(const Problem& problem) {
  std::string text;
  if (problem.values.empty()) {
    text = "Help topics (lenscalc-cli help TOPIC):\n";
    for (const HelpTopic& topic : HelpTopics()) {
      text += "  " + std::string(topic.name);
      text.append(topic.name.size() < 10 ? 10 - topic.name.size() : 1, ' ');
      text += std::string(topic.summary) + "\n";
    }
    return WriteOut(text, kExitOk);
  }
  const HelpTopic* topic = FindHelpTopic(problem.values.front());
  if (topic == nullptr) {
    std::string names;
    for (const HelpTopic& t : HelpTopics())
      names += (names.empty() ? "" : ", ") + std::string(t.name);
    Complain("no help on '" + Excerpt(problem.values.front()) + "'; the topics are " + names);
    return kExitUsage;
  }
  return WriteOut(topic->text, kExitOk);
}

int Run(const std::vector<std::string_view>& words) {
  if (words.empty()) {
    static_cast<void>(WriteAll(2, UsageText()));
    return kExitUsage;
  }
#ifdef LENSCALC_DIAGRAMS
  if (words.front() == "diagram") {
    const int status = RunDiagram(std::span(words).subspan(1), stdin, stdout, stderr);
    // The diagram writes through the C streams: a write they could not do
    // (a full disk, a closed output) shows at the final flush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || stdout_closed) {
      const int error = stdout_closed ? EBADF : errno;
      Complain(std::string("cannot write to standard output: ") + std::strerror(error));
      return kExitIo;
    }
    return status;
  }
#endif
  Problem problem;
  std::string error;
  CommandLineOptions options;
  switch (ParseWords(words, true, problem, error, &options)) {
    case ParseResult::kHelp:
      return WriteOut(UsageText(), kExitOk);
    case ParseResult::kHelpTopic:
      return ShowHelpTopic(problem);
    case ParseResult::kVersion:
      return WriteOut("lenscalc-cli " LENSCALC_VERSION "\n", kExitOk);
    case ParseResult::kError:
      Complain(error);
      return kExitUsage;
    case ParseResult::kBatch: {
      if (stdout_closed) return WriteOut("answers", kExitOk);  // fails: nowhere to answer
      if (stdin_closed) {
        Complain(std::string("cannot read the problems: ") + std::strerror(EBADF));
        return kExitIo;
      }
      const int jobs = options.jobs > 0 ? options.jobs : ProcessorCount();
      const BatchResult result = RunBatch(BatchStreams{}, problem, jobs);
      if (!result.failure.empty()) Complain(result.failure);
      return result.status;
    }
    case ParseResult::kProblem:
      break;
  }
  std::optional<PictureCall> picture;
  const Answer answer = Solve(problem, picture);
  // With the picture on standard output the result line goes to standard error.
  const bool svg_to_stdout = options.svg_file == "-";
  int status = answer.status;
  if (!answer.out.empty()) {
    const std::string line = answer.out + "\n";
    if (svg_to_stdout) {
      static_cast<void>(WriteAll(2, line));
    } else {
      status = WriteOut(line, status);
    }
  }
  std::string messages = answer.err;
  if (!answer.stats.empty()) messages += answer.stats + "\n";
  static_cast<void>(WriteAll(2, messages));
  if (status == kExitIo || options.svg_file.empty()) return status;
  return WriteSvg(options.svg_file, picture, status);
}

}  // namespace

int main(int argc, char** argv) {
  GuardStandardDescriptors();
#ifdef SIGXFSZ
  // Past a file size limit a write fails with EFBIG, which is reported and
  // cleaned up after, instead of the signal ending the program mid-file.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  try {
    return Run(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    Complain("out of memory");
  } catch (const std::exception& fault) {
    Complain(std::string("stopped: ") + fault.what());
  }
  return kExitFault;
}
