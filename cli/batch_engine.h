// The one batch engine of the command line: it reads problems a line at a
// time, has blocks of lines answered on worker threads, and writes the
// answers in input order. What a line means is the business of a
// BatchLines object (the solver's lines, the diagram's lines); reading,
// threads, order, memory, interactive use, failures and signals are the
// engine's, the same for every command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/solver.h"

// The longest line a batch reads, in bytes without its newline (and
// without the carriage return before it); a longer one is answered
// "line N: line too long (more than 4096 bytes)" and skipped to its newline.
inline constexpr std::size_t kMaxLineBytes = 4096;

// The words of a batch line, split at spaces, tabs and carriage returns
// (a line from a Windows file ends in one): " area\t2 1 \r" -> area, 2, 1.
// The words point into `line`.
void SplitWords(std::string_view line, std::vector<std::string_view>& words);

// Whether a line holds nothing to answer: blank, or a "#" comment.
bool IsSkippedLine(std::string_view line) noexcept;

// Extra state a block carries between the stages of a BatchLines.
struct BlockState {
  virtual ~BlockState() = default;
};

// Consecutive lines, answered as one piece on one thread.
struct Block {
  long first_number = 1;  // the number of its first line
  std::string text;       // its lines, each ending in '\n'
  // Lines (by index in the block) that were too long and are held in `text`
  // as empty lines.
  std::vector<std::uint32_t> too_long;
  std::string out;  // the answers, whole lines
  std::string err;  // lines for standard error, already numbered
  int status = kExitOk;
  // A signal stopped the answering: `out` holds the answers before it only.
  bool interrupted = false;
  std::unique_ptr<BlockState> state;

  // Calls fn(line, number, too_long) for each line, without its newline.
  template <class Fn>
  void ForEachLine(const Fn& fn) const {
    std::size_t start = 0, next_too_long = 0;
    for (std::uint32_t index = 0; start < text.size(); ++index) {
      const std::size_t end = text.find('\n', start);
      const bool cut = next_too_long < too_long.size() && too_long[next_too_long] == index;
      if (cut) ++next_too_long;
      if (!fn(std::string_view(text).substr(start, end - start), first_number + index, cut)) {
        return;
      }
      start = end + 1;
    }
  }
  void Raise(int s) noexcept {
    if (s > status) status = s;
  }
};

// What a batch does with its lines. The engine makes one for each thread
// that answers, so an object needs no locks for its own scratch.
class BatchLines {
 public:
  virtual ~BatchLines() = default;
  // Answers every line of the block into block.out, block.err and
  // block.status, in order; stops early with block.interrupted set when
  // StopSignal() says a signal came (cli/stop_signal.h).
  virtual void Answer(Block& block) = 0;
  // On the reading thread, for each block in input order once it is
  // answered: true when the block has a second stage (Finish) to run.
  virtual bool Order(Block& /*block*/) { return false; }
  // The second stage, on any thread: work that needs Order's results.
  virtual void Finish(Block& /*block*/) {}
};

using BatchLinesMaker = std::function<std::unique_ptr<BatchLines>()>;

// Where the lines come from and where the answers go: descriptors, or the
// lines already in memory (`text`, when `in` is -1).
struct BatchStreams {
  int in = 0;
  int out = 1;
  int err = 2;
  std::string_view text;
};

struct BatchResult {
  int status = kExitOk;  // the highest status of the lines, kExitIo, or 128 + a signal
  // Empty, or why the batch stopped early: "cannot write the answers:
  // Broken pipe", "cannot read the problems: Is a directory".
  std::string failure;
};

// Runs the batch: reads every line of `in`, has it answered by the
// BatchLines `make` gives (one for this thread, one for each worker) and
// writes the answers to `out` in input order.
//
// Input: UTF-8, or UTF-16 with a byte-order mark (a file Notepad saved as
// "Unicode"), which is read as the same text in UTF-8; a UTF-8 byte-order
// mark before the first line is ignored; a line ends in LF or CRLF; a
// final line without a newline counts.
//
// `jobs` threads answer blocks of lines while this one reads and writes; 1
// answers on this thread alone. Memory stays within a fixed bound whatever
// the input. Before each read that would wait (an interactive writer, a slow
// pipe) every answer so far is written, so a program that writes one line
// and waits gets its answer.
//
// A failed read ends the batch after the answers of the lines before it are
// written; a failed write (EPIPE once the reader has gone and SIGPIPE is
// ignored, ENOSPC) ends it at once. Either gives kExitIo and the failure.
// After a stop signal no more is read; every answer already computed is
// written as whole lines, and the status is 128 + the signal. Never throws.
// A block holds at most `block_lines` lines (and about 16 KiB): many for
// lines answered in a microsecond, few for lines that draw pictures.
// `first` receives the BatchLines of this thread after the run, when given.
BatchResult RunBatchLines(const BatchStreams& streams, const BatchLinesMaker& make, int jobs,
                          std::size_t block_lines, std::unique_ptr<BatchLines>* first = nullptr);

// Reads the whole input as RunBatchLines would (UTF-16 read as UTF-8, the
// byte-order mark dropped) into `text`, for a batch that needs every line
// before it answers any. False with `failure` set when the read fails or a
// signal stops it.
bool ReadWholeInput(int in, std::string& text, std::string& failure);
