#include "cli/batch.h"

#include <array>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/arguments.h"
#include "cli/exact_solver.h"
#include "cli/system_io.h"
#include "geometry/intersect_area.h"
#include "numeric/arith_fault.h"
#include "numeric/extended.h"
#include "numeric/result_text.h"

namespace {

constexpr std::size_t kReadSize = 1 << 16;    // bytes of problems read at a time
constexpr std::size_t kFlushAt = 1 << 16;     // bytes of answers gathered before a write
constexpr std::size_t kBlockBytes = 1 << 14;  // a block of lines is solved as one piece
constexpr std::size_t kBlockLines = 1024;     // of at most this many lines
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kProgramPrefix = "lenscalc-cli: ";

// The messages of an answer on one line: "No solution\nknown: 1\n" reads
// "No solution; known: 1", and the program's name gives way to the line number.
void AppendMessages(std::string_view err, long number, bool usage, std::string& buffer) {
  if (err.starts_with(kProgramPrefix)) err.remove_prefix(kProgramPrefix.size());
  if (usage) buffer += "line " + std::to_string(number) + ": ";
  bool first = true;
  while (!err.empty()) {
    const std::size_t end = err.find('\n');
    if (!first) buffer += "; ";
    buffer += err.substr(0, end);
    first = false;
    if (end == std::string_view::npos) break;
    err.remove_prefix(end + 1);
  }
}

// The common line, "area R1 R2 D" with no options, answered straight from
// its words: the resolution and the values read by Solve's own helpers, the
// same result text, and no Problem or Answer built. False when the line is
// anything else or needs Solve for a message, an error or a fault; nothing
// is written then.
bool AppendAreaResult(std::span<const std::string_view> words, const Problem& defaults,
                      std::string& buffer) {
  constexpr char kSeparator = '.';
  if (words.size() != 4 || words[0] != "area" || defaults.exact) return false;
  const int decimals = ResolutionDecimals(defaults.resolution);
  if (decimals == 0) return false;
  std::array<Extended, 3> v{};
  if (ReadValues(words.subspan(1), v) < v.size()) return false;
  try {
    buffer += ResultText(IntersectArea(v[0], v[1], v[2]), decimals, kSeparator);
  } catch (const ArithFault&) {
    return false;
  }
  return true;
}

// The characters that separate the words of a batch line.
bool IsBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r'; }

// The end of the word at `p`: the first blank from there, or `end`. Eight
// characters are looked at a time where the line has them: a word's
// characters are mostly above the space, and a byte at or below it is the
// first whose flag the subtraction sets (a borrow only reaches the bytes
// after it); only such a byte can be a blank.
const char* WordEnd(const char* p, const char* end) noexcept {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  while (end - p >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    const std::uint64_t low = (word - (' ' + 1) * kEveryByte) & ~word & (0x80 * kEveryByte);
    if (low == 0) {
      p += 8;
      continue;
    }
    p += std::countr_zero(low) / 8;
    if (IsBlank(*p)) return p;
    ++p;  // a control character other than a blank belongs to the word
  }
  while (p < end && !IsBlank(*p)) ++p;
  return p;
}

// A line of a block: its bytes in the block's text, or none for a line too long.
struct LineRef {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  bool too_long = false;
};

// Consecutive lines, solved as one piece by one thread. Its answers and
// status are read only once `done` is set.
struct Block {
  long first_number = 1;
  std::string text;
  std::vector<LineRef> lines;
  std::string out;
  std::string err;
  int status = kExitOk;
  bool done = false;

  void Reset(long first) {
    first_number = first;
    text.clear();
    lines.clear();
    out.clear();
    err.clear();
    status = kExitOk;
    done = false;
  }
  bool Full() const { return text.size() >= kBlockBytes || lines.size() >= kBlockLines; }
};

// One thread's means of answering lines: its own scratch words and problem,
// nothing shared.
class LineSolver {
 public:
  explicit LineSolver(const Problem& defaults)
      : defaults_(defaults),
        exact_lines_(defaults.exact && ResolutionDecimals(defaults.resolution) != 0) {}

  void SolveBlock(Block& block) {
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
      const LineRef& ref = block.lines[i];
      const long number = block.first_number + static_cast<long>(i);
      if (ref.too_long) {
        TooLong(number, block);
      } else {
        AnswerLine(std::string_view(block.text).substr(ref.offset, ref.length), number, block);
      }
    }
  }

  // Appends the answer to line `number` to the block's answers.
  void AnswerLine(std::string_view line, long number, Block& block) {
    try {
      SolveLine(line, number, block);
    } catch (const std::exception& fault) {
      block.out += "line " + std::to_string(number) + ": " + fault.what() + "\n";
      Raise(block, kExitFault);
    }
  }

  static void TooLong(long number, Block& block) {
    block.out += "line " + std::to_string(number) + ": line too long (more than " +
                 std::to_string(kMaxLineBytes) + " bytes)\n";
    Raise(block, kExitUsage);
  }

 private:
  static void Raise(Block& block, int status) {
    if (status > block.status) block.status = status;
  }

  void SolveLine(std::string_view line, long number, Block& block) {
    SplitWords(line, words_);
    if (words_.empty() || words_.front().starts_with('#')) return;
    if (AppendAreaResult(words_, defaults_, block.out) || AppendExactResult(block.out)) {
      block.out += '\n';
      return;
    }
    problem_ = defaults_;  // every line starts from the command line's settings
    const ParseResult parsed = ParseWords(words_, false, problem_, error_);
    if (parsed != ParseResult::kProblem) {
      block.out += "line " + std::to_string(number) + ": " + error_ + "\n";
      Raise(block, kExitUsage);
      return;
    }
    const Answer answer = Solve(problem_);
    if (answer.out.empty()) {
      AppendMessages(answer.err, number, answer.status == kExitUsage, block.out);
    } else {
      block.out += answer.out;
    }
    block.out += '\n';
    if (!answer.stats.empty()) {
      block.err += "line " + std::to_string(number) + ": " + answer.stats + "\n";
    }
    Raise(block, answer.status);
  }

  // With --exact on the command line, the common line "COMMAND V1 V2 V3"
  // with no options, answered from its words as Solve would answer it when
  // it is solved with one value; false, with nothing written, otherwise.
  bool AppendExactResult(std::string& buffer) const {
    if (!exact_lines_ || words_.size() != 4) return false;
    const CommandInfo* command = FindCommand(words_[0]);
    return command != nullptr &&
           AppendExactAnswer(*command, std::span(words_).subspan(1), defaults_, buffer);
  }

  const Problem& defaults_;
  const bool exact_lines_;  // lines are in exact mode without options of their own
  std::vector<std::string_view> words_;
  Problem problem_;
  std::string error_;
};

// Reads lines into blocks, has them solved (by worker threads, or at once
// with one job), and writes the blocks' answers in input order.
class BatchRun {
 public:
  BatchRun(const BatchStreams& streams, const Problem& defaults, int jobs)
      : streams_(streams), defaults_(defaults), solver_(defaults) {
    if (jobs > 1) {
      max_in_flight_ = 2 * static_cast<std::size_t>(jobs) + 2;
      workers_.reserve(static_cast<std::size_t>(jobs));
      try {
        for (int i = 0; i < jobs; ++i) workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // Fewer threads than asked for (a process or memory limit): the
        // ones that started do the work, or this one alone.
      }
    }
    current_ = NewBlock();
  }

  ~BatchRun() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  BatchResult Run() {
    std::vector<char> chunk(kReadSize);
    while (failure_.empty()) {
      if (!InputReady(streams_.in)) {
        // The writer is waiting for answers, or is slow: give it all we have.
        Submit();
        Drain();
        FlushOut();
        if (!failure_.empty()) break;
      }
      const long got = ReadSome(streams_.in, chunk.data(), chunk.size());
      if (got < 0) {
        const int error = errno;
        FinishLines();
        if (failure_.empty()) {
          failure_ = std::string("cannot read the problems: ") + std::strerror(error);
        }
        break;
      }
      if (got == 0) {
        FinishLines();
        break;
      }
      TakeChunk(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
    BatchResult result;
    result.status = failure_.empty() ? status_ : kExitIo;
    result.failure = failure_;
    return result;
  }

 private:
  // Splits a chunk of input into lines; a line may span chunks.
  void TakeChunk(std::string_view data) {
    std::size_t start = 0;
    for (std::size_t end; (end = data.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
      const std::string_view piece = data.substr(start, end - start);
      if (skipping_) {
        skipping_ = false;  // the end of a line already answered as too long
      } else if (carry_.size() + piece.size() > kMaxLineBytes) {
        AddTooLong();
      } else if (carry_.empty()) {
        AddLine(piece);
      } else {
        carry_ += piece;
        AddLine(carry_);
      }
      carry_.clear();
      if (!failure_.empty()) return;
    }
    const std::string_view tail = data.substr(start);
    if (skipping_) return;
    if (carry_.size() + tail.size() > kMaxLineBytes) {
      AddTooLong();
      carry_.clear();
      skipping_ = true;
    } else {
      carry_ += tail;
    }
  }

  // At the end of the input or a failed read: the last line without its
  // newline, and every answer still to come.
  void FinishLines() {
    if (!skipping_ && !carry_.empty()) AddLine(carry_);
    carry_.clear();
    Submit();
    Drain();
    FlushOut();
  }

  void AddLine(std::string_view line) {
    if (next_number_ == 1 && line.starts_with(kByteOrderMark)) {
      line.remove_prefix(kByteOrderMark.size());
    }
    Block& block = *current_;
    if (workers_.empty()) {
      // One job: the line is answered where it lies, in the read.
      solver_.AnswerLine(line, next_number_++, block);
      if (block.out.size() >= kFlushAt) Submit();
      return;
    }
    block.lines.push_back(LineRef{static_cast<std::uint32_t>(block.text.size()),
                                  static_cast<std::uint32_t>(line.size()), false});
    block.text.append(line);
    ++next_number_;
    if (block.Full()) Submit();
  }

  void AddTooLong() {
    if (workers_.empty()) {
      LineSolver::TooLong(next_number_++, *current_);
      return;
    }
    current_->lines.push_back(LineRef{0, 0, true});
    ++next_number_;
    if (current_->Full()) Submit();
  }

  std::unique_ptr<Block> NewBlock() {
    std::unique_ptr<Block> block;
    if (spare_.empty()) {
      block = std::make_unique<Block>();
      block->text.reserve(kBlockBytes + kMaxLineBytes);
    } else {
      block = std::move(spare_.back());
      spare_.pop_back();
    }
    block->Reset(next_number_);
    return block;
  }

  // Hands the current block over to be solved, and starts the next.
  void Submit() {
    if (!failure_.empty()) return;
    if (workers_.empty()) {  // the block holds the answers so far
      Retire(*current_);
      current_->Reset(next_number_);
      return;
    }
    if (current_->lines.empty()) return;
    {
      std::lock_guard lock(mutex_);
      in_flight_.push_back(std::move(current_));
      to_solve_.push_back(in_flight_.back().get());
    }
    work_ready_.notify_one();
    current_ = NewBlock();
    RetireSolved(in_flight_.size() >= max_in_flight_);
  }

  // Writes the solved blocks at the front, in order; with `wait`, waits for
  // the first one first.
  void RetireSolved(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait && !in_flight_.empty()) {
      block_done_.wait(lock, [&] { return in_flight_.front()->done; });
    }
    while (!in_flight_.empty() && in_flight_.front()->done) {
      std::unique_ptr<Block> block = std::move(in_flight_.front());
      in_flight_.pop_front();
      lock.unlock();
      Retire(*block);
      spare_.push_back(std::move(block));
      lock.lock();
    }
  }

  // Waits until every block handed over has been solved and written.
  void Drain() {
    while (!in_flight_.empty()) RetireSolved(true);
  }

  void Retire(const Block& block) {
    if (block.status > status_) status_ = block.status;
    if (!block.err.empty()) static_cast<void>(WriteAll(streams_.err, block.err));
    out_ += block.out;
    if (out_.size() >= kFlushAt) FlushOut();
  }

  void FlushOut() {
    if (out_.empty() || !failure_.empty()) return;
    if (const int error = WriteAll(streams_.out, out_); error != 0) {
      failure_ = std::string("cannot write the answers: ") + std::strerror(error);
    }
    out_.clear();
  }

  void Work() {
    LineSolver solver(defaults_);
    std::unique_lock lock(mutex_);
    for (;;) {
      work_ready_.wait(lock, [&] { return stopping_ || !to_solve_.empty(); });
      if (stopping_) return;
      Block* block = to_solve_.front();
      to_solve_.pop_front();
      lock.unlock();
      solver.SolveBlock(*block);
      lock.lock();
      block->done = true;
      block_done_.notify_one();
    }
  }

  const BatchStreams streams_;
  const Problem& defaults_;
  LineSolver solver_;  // this thread's, with one job

  long next_number_ = 1;
  std::unique_ptr<Block> current_;
  std::string carry_;  // the start of a line whose newline has not come yet
  bool skipping_ = false;
  std::string out_;
  int status_ = kExitOk;
  std::string failure_;

  // Shared with the workers, under mutex_.
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable block_done_;
  std::deque<std::unique_ptr<Block>> in_flight_;  // handed over, in input order
  std::deque<Block*> to_solve_;                   // of those, not yet taken by a worker
  bool stopping_ = false;
  std::size_t max_in_flight_ = 0;
  std::vector<std::unique_ptr<Block>> spare_;  // this thread's, for reuse
  std::vector<std::thread> workers_;
};

}  // namespace

void SplitWords(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  const char* p = begin;
  while (p < end) {
    while (p < end && IsBlank(*p)) ++p;
    const char* const start = p;
    p = WordEnd(p, end);
    if (p > start) words.emplace_back(start, static_cast<std::size_t>(p - start));
  }
}

BatchResult RunBatch(const BatchStreams& streams, const Problem& defaults, int jobs) {
  try {
    BatchRun run(streams, defaults, jobs);
    return run.Run();
  } catch (const std::exception& fault) {
    return BatchResult{kExitFault, std::string("the batch stopped: ") + fault.what()};
  }
}
