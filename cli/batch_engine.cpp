#include "cli/batch_engine.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "cli/input_text.h"
#include "cli/stop_signal.h"
#include "cli/system_io.h"

namespace {

constexpr std::size_t kReadSize = 1 << 16;    // bytes of problems read at a time
constexpr std::size_t kFlushAt = 1 << 16;     // bytes of answers gathered before a write
constexpr std::size_t kBlockBytes = 1 << 16;  // a block of lines is answered as one piece
// Blocks handed over at most: two a thread keep every thread busy, and at
// 64 KiB a block memory stays within some 40 MiB even at --jobs 1024.
constexpr std::size_t kMostInFlight = 258;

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

// Where the bytes come from: a descriptor, or text in memory.
class ByteSource {
 public:
  explicit ByteSource(const BatchStreams& streams) : fd_(streams.in), text_(streams.text) {}

  bool Ready() const noexcept { return fd_ < 0 || InputReady(fd_); }

  // The count read, 0 at the end, -1 with errno set.
  long Read(char* buffer, std::size_t size) noexcept {
    if (fd_ >= 0) return ReadSome(fd_, buffer, size);
    const std::size_t n = text_.size() < size ? text_.size() : size;
    std::memcpy(buffer, text_.data(), n);
    text_.remove_prefix(n);
    return static_cast<long>(n);
  }

 private:
  int fd_;
  std::string_view text_;
};

// A block's place in the pipeline.
struct Pending {
  std::unique_ptr<Block> block;
  bool answered = false;  // Answer has run
  bool ordered = false;   // Order has run
  bool finished = false;  // every stage has run: ready to write
};

struct Task {
  Pending* pending;
  bool finish;  // the second stage, else the first
};

class Engine {
 public:
  Engine(const BatchStreams& streams, const BatchLinesMaker& make, int jobs,
         std::size_t block_lines)
      : block_lines_(block_lines > 0 ? block_lines : 1),
        streams_(streams),
        source_(streams),
        make_(make),
        lines_(make()) {
    if (jobs > 1) {
      max_in_flight_ = std::min(2 * static_cast<std::size_t>(jobs) + 2, kMostInFlight);
      workers_.reserve(static_cast<std::size_t>(jobs));
      const StopSignalsBlocked blocked;  // the signals reach this thread only
      try {
        for (int i = 0; i < jobs; ++i) {
          std::unique_ptr<BatchLines> lines = make_();
          workers_.emplace_back([this, l = std::move(lines)]() mutable { Work(*l); });
        }
      } catch (const std::system_error&) {
        // Fewer threads than asked for (a process or memory limit): the
        // ones that started do the work, or this one alone.
      }
    }
    current_ = NewBlock();
  }

  ~Engine() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  BatchResult Run() {
    std::vector<char> chunk(kReadSize);
    std::string text;
    bool stopped = false;
    while (failure_.empty() && !stopped_by_block_) {
      if (StopSignal() != 0) {
        stopped = true;
        break;
      }
      if (!source_.Ready()) {
        // The writer is waiting for answers, or is slow: give it all we have.
        Submit();
        Drain();
        FlushOut();
        if (!failure_.empty() || stopped_by_block_) break;
      }
      const long got = source_.Read(chunk.data(), chunk.size());
      if (got < 0) {
        const int error = errno;
        if (StopSignal() != 0) {
          stopped = true;
          break;
        }
        Finish(text);
        if (failure_.empty()) {
          failure_ = std::string("cannot read the problems: ") + std::strerror(error);
        }
        break;
      }
      text.clear();
      if (got == 0) {
        Finish(text);
        break;
      }
      decoder_.Decode(std::string_view(chunk.data(), static_cast<std::size_t>(got)), text);
      Take(text);
    }
    if (stopped || stopped_by_block_) {
      // No more is read or answered: what is in flight winds down, and
      // every answer computed before the signal is written.
      Drain();
      FlushOut();
    }
    BatchResult result;
    if (!failure_.empty()) {
      result.status = kExitIo;
      result.failure = failure_;
    } else if (StopSignal() != 0) {
      result.status = StoppedStatus(StopSignal());
    } else {
      result.status = status_;
    }
    return result;
  }

  std::unique_ptr<BatchLines> TakeLines() { return std::move(lines_); }

 private:
  // At the end of the input: an unfinished character, the last line
  // without its newline, and every answer still to come.
  void Finish(std::string& text) {
    text.clear();
    decoder_.Finish(text);
    Take(text);
    if (!skipping_ && !carry_.empty()) AddLine(carry_);
    carry_.clear();
    Submit();
    Drain();
    FlushOut();
  }

  // Splits decoded text into lines; a line may span reads.
  void Take(std::string_view data) {
    while (!data.empty()) {
      const std::size_t end = data.find('\n');
      if (end == std::string_view::npos) {
        if (skipping_) return;
        if (carry_.size() + data.size() > kMaxLineBytes + 1) {  // + 1: a CR may end it
          AddTooLong();
          carry_.clear();
          skipping_ = true;
        } else {
          carry_.append(data);
        }
        return;
      }
      const std::string_view piece = data.substr(0, end);
      data.remove_prefix(end + 1);
      if (skipping_) {
        skipping_ = false;  // the end of a line already answered as too long
      } else if (carry_.empty()) {
        AddLine(piece);
      } else {
        carry_.append(piece);
        AddLine(carry_);
        carry_.clear();
      }
    }
  }

  void AddLine(std::string_view line) {
    const std::size_t length = line.ends_with('\r') ? line.size() - 1 : line.size();
    if (length > kMaxLineBytes) {
      AddTooLong();
      return;
    }
    current_->text.append(line);
    current_->text += '\n';
    ++lines_in_block_;
    ++next_number_;
    if (current_->text.size() >= kBlockBytes || lines_in_block_ >= block_lines_) Submit();
  }

  void AddTooLong() {
    current_->too_long.push_back(static_cast<std::uint32_t>(lines_in_block_));
    current_->text += '\n';
    ++lines_in_block_;
    ++next_number_;
    if (lines_in_block_ >= block_lines_) Submit();
  }

  std::unique_ptr<Block> NewBlock() {
    std::unique_ptr<Block> block;
    if (spare_.empty()) {
      block = std::make_unique<Block>();
      block->text.reserve(kBlockBytes + kMaxLineBytes + 2);
    } else {
      block = std::move(spare_.back());
      spare_.pop_back();
    }
    block->first_number = next_number_;
    block->text.clear();
    block->too_long.clear();
    block->out.clear();
    block->err.clear();
    block->status = kExitOk;
    block->interrupted = false;
    block->state.reset();
    lines_in_block_ = 0;
    return block;
  }

  // Hands the current block over to be answered, and starts the next.
  void Submit() {
    if (lines_in_block_ == 0 || !failure_.empty() || stopped_by_block_) return;
    if (workers_.empty()) {  // one job: every stage here, at once
      lines_->Answer(*current_);
      if (lines_->Order(*current_)) lines_->Finish(*current_);
      Retire(*current_);
      std::unique_ptr<Block> done = std::move(current_);
      spare_.push_back(std::move(done));
      current_ = NewBlock();
      return;
    }
    {
      std::lock_guard lock(mutex_);
      in_flight_.push_back(Pending{std::move(current_)});
      tasks_.push_back(Task{&in_flight_.back(), false});
    }
    work_ready_.notify_one();
    current_ = NewBlock();
    Advance(in_flight_.size() >= max_in_flight_);
  }

  // Orders the answered blocks in input order, writes the finished ones at
  // the front; with `wait`, waits until the front block is written.
  void Advance(bool wait) {
    std::unique_lock lock(mutex_);
    const std::size_t before = in_flight_.size();
    for (;;) {
      for (Pending& p : in_flight_) {
        if (!p.answered) break;
        if (p.ordered) continue;
        p.ordered = true;
        lock.unlock();
        const bool second = lines_->Order(*p.block);
        lock.lock();
        if (second) {
          tasks_.push_back(Task{&p, true});
          work_ready_.notify_one();
        } else {
          p.finished = true;
        }
      }
      while (!in_flight_.empty() && in_flight_.front().finished) {
        std::unique_ptr<Block> block = std::move(in_flight_.front().block);
        in_flight_.pop_front();
        lock.unlock();
        Retire(*block);
        spare_.push_back(std::move(block));
        lock.lock();
      }
      if (!wait || in_flight_.empty() || in_flight_.size() < before) return;
      block_done_.wait(lock);
    }
  }

  // Waits until every block handed over has been answered and written.
  void Drain() {
    while (!in_flight_.empty()) Advance(true);
  }

  void Retire(const Block& block) {
    if (stopped_by_block_) return;  // an earlier block was cut short by a signal
    if (block.status > status_) status_ = block.status;
    if (!block.err.empty()) static_cast<void>(WriteAll(streams_.err, block.err));
    out_ += block.out;
    if (block.interrupted) stopped_by_block_ = true;
    if (out_.size() >= kFlushAt) FlushOut();
  }

  void FlushOut() {
    if (out_.empty() || !failure_.empty()) return;
    if (const int error = WriteAll(streams_.out, out_); error != 0) {
      failure_ = std::string("cannot write the answers: ") + std::strerror(error);
    }
    out_.clear();
  }

  void Work(BatchLines& lines) {
    std::unique_lock lock(mutex_);
    for (;;) {
      work_ready_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      const Task task = tasks_.front();
      tasks_.pop_front();
      lock.unlock();
      if (task.finish) {
        lines.Finish(*task.pending->block);
      } else {
        lines.Answer(*task.pending->block);
      }
      lock.lock();
      if (task.finish) {
        task.pending->finished = true;
      } else {
        task.pending->answered = true;
      }
      block_done_.notify_one();
    }
  }

  const std::size_t block_lines_;  // the most lines a block holds
  const BatchStreams streams_;
  ByteSource source_;
  InputDecoder decoder_;
  const BatchLinesMaker& make_;
  std::unique_ptr<BatchLines> lines_;  // this thread's

  long next_number_ = 1;
  std::size_t lines_in_block_ = 0;
  std::unique_ptr<Block> current_;
  std::string carry_;  // the start of a line whose newline has not come yet
  bool skipping_ = false;
  std::string out_;
  int status_ = kExitOk;
  std::string failure_;
  bool stopped_by_block_ = false;  // a block was cut short by a signal

  // Shared with the workers, under mutex_.
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable block_done_;
  std::deque<Pending> in_flight_;  // handed over, in input order
  std::deque<Task> tasks_;         // stages waiting for a worker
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

bool IsSkippedLine(std::string_view line) noexcept {
  for (const char c : line) {
    if (IsBlank(c)) continue;
    return c == '#';
  }
  return true;
}

BatchResult RunBatchLines(const BatchStreams& streams, const BatchLinesMaker& make, int jobs,
                          std::size_t block_lines, std::unique_ptr<BatchLines>* first) {
  try {
    Engine engine(streams, make, jobs, block_lines);
    BatchResult result = engine.Run();
    if (first != nullptr) *first = engine.TakeLines();
    return result;
  } catch (const std::exception& fault) {
    return BatchResult{kExitFault, std::string("the batch stopped: ") + fault.what()};
  }
}

bool ReadWholeInput(int in, std::string& text, std::string& failure) {
  InputDecoder decoder;
  std::vector<char> chunk(kReadSize);
  for (;;) {
    const long got = ReadSome(in, chunk.data(), chunk.size());
    if (got == 0) break;
    if (got < 0) {
      if (StopSignal() == 0) {
        failure = std::string("cannot read the problems: ") + std::strerror(errno);
      }
      return false;
    }
    decoder.Decode(std::string_view(chunk.data(), static_cast<std::size_t>(got)), text);
  }
  decoder.Finish(text);
  return StopSignal() == 0;
}
