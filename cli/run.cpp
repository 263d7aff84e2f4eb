#include "cli/run.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "cli/batch_engine.h"
#ifdef LENSCALC_DIAGRAMS
#include "cli/diagram_command.h"
#endif
#include "cli/help.h"
#include "cli/message.h"
#include "cli/options.h"
#include "cli/picture_output.h"
#include "cli/solver.h"
#include "cli/solver_lines.h"
#include "cli/stop_signal.h"
#include "cli/svg_writer.h"
#include "cli/system_io.h"
#include "numeric/arith_fault.h"

#ifndef LENSCALC_VERSION
#define LENSCALC_VERSION "unknown"
#endif

namespace {

// A standard descriptor closed when the program started holds the null
// device opened the wrong way round, so that no file the program opens
// takes its number while reading a closed input or writing a closed output
// still fails (EBADF), as it would have.
void GuardStandardDescriptors() {
#ifdef _WIN32
  constexpr const char* kNullDevice = "NUL";
#else
  constexpr const char* kNullDevice = "/dev/null";
#endif
  for (int fd = 0; fd <= 2; ++fd) {
    if (DescriptorOpen(fd)) continue;
    const int null = ::open(kNullDevice, fd == 0 ? O_WRONLY : fd == 1 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

// Writes to standard output; a failed write is a message and kExitIo.
int WriteOut(std::string_view text, int status) {
  const int error = WriteAll(1, text);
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
int WriteLensPicture(const std::string& target, const std::optional<PictureCall>& picture,
                     int status) {
  if (!picture) {
    if (status != kExitUsage) {
      Complain(TargetName(target) + " was not written: " + std::string(NoPictureReason(status)));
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
  if (std::string failed = WritePicture(target, svg); !failed.empty()) {
    Complain(failed);
    return kExitIo;
  }
  return status;
}

int ShowHelpTopic(const Settings& settings) {
  std::string text;
  if (settings.values.empty()) {
    text = "Help topics (lenscalc-cli help TOPIC):\n";
    for (const HelpTopic& topic : HelpTopics()) {
      text += "  " + std::string(topic.name);
      text.append(topic.name.size() < 10 ? 10 - topic.name.size() : 1, ' ');
      text += std::string(topic.summary) + "\n";
    }
    return WriteOut(text, kExitOk);
  }
  const HelpTopic* topic = FindHelpTopic(settings.values.front());
  if (topic == nullptr) {
    std::string names;
    for (const HelpTopic& t : HelpTopics())
      names += (names.empty() ? "" : ", ") + std::string(t.name);
    Complain("no help on " + Quoted(settings.values.front()) + "; the topics are " + names);
    return kExitUsage;
  }
  return WriteOut(topic->text, kExitOk);
}

int RunProblem(const Settings& settings) {
  std::optional<PictureCall> picture;
  const Answer answer = Solve(settings.problem, picture);
  const std::string target = settings.pictures.empty() ? "" : settings.pictures.front().path;
  // With the picture on standard output the result line goes to standard error.
  int status = answer.status;
  if (!answer.out.empty()) {
    const std::string line = answer.out + "\n";
    if (target == "-") {
      static_cast<void>(WriteAll(2, line));
    } else {
      status = WriteOut(line, status);
    }
  }
  std::string messages = MessageLines(answer.messages);
  if (!answer.stats.empty()) messages += answer.stats + "\n";
  static_cast<void>(WriteAll(2, messages));
  if (status == kExitIo || target.empty()) return status;
  return WriteLensPicture(target, picture, status);
}

int RunSolverBatch(const Settings& settings) {
  const Problem& defaults = settings.problem;
  const BatchResult result = RunBatchLines(
      BatchStreams{}, [&] { return MakeSolverLines(defaults); }, settings.jobs, kSolverBlockLines);
  if (!result.failure.empty()) Complain(result.failure);
  return result.status;
}

int Run(std::span<const std::string_view> words) {
  if (words.empty()) {
    static_cast<void>(WriteAll(2, UsageText()));
    return kExitUsage;
  }
  Settings settings;
  if (const std::string error = ReadCommandLine(words, settings); !error.empty()) {
    Complain(error);
    return kExitUsage;
  }
  const bool batch = settings.kind == RunKind::kBatch || settings.kind == RunKind::kDiagramBatch;
  InstallStopSignals(batch ? StopMode::kAfterWholeLines : StopMode::kAtOnce);
  switch (settings.kind) {
    case RunKind::kHelp:
#ifdef LENSCALC_DIAGRAMS
      if (settings.problem.command == "diagram") return WriteOut(kDiagramHelp, kExitOk);
#endif
      return WriteOut(UsageText(), kExitOk);
    case RunKind::kHelpTopic:
      return ShowHelpTopic(settings);
    case RunKind::kVersion:
      return WriteOut("lenscalc-cli " LENSCALC_VERSION "\n", kExitOk);
    case RunKind::kBatch:
      return RunSolverBatch(settings);
    case RunKind::kDiagram:
    case RunKind::kDiagramBatch:
#ifdef LENSCALC_DIAGRAMS
      return RunDiagram(settings);
#else
      Complain("this build has no diagrams");
      return kExitUsage;
#endif
    case RunKind::kProblem:
      break;
  }
  return RunProblem(settings);
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> words) {
  GuardStandardDescriptors();
#ifdef SIGXFSZ
  // Past a file size limit a write fails with EFBIG, which is reported and
  // cleaned up after, instead of the signal ending the program mid-file.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  try {
    return Run(words);
  } catch (const std::bad_alloc&) {
    Complain("out of memory");
  } catch (const std::exception& fault) {
    Complain(std::string("stopped: ") + fault.what());
  }
  return kExitFault;
}
