// Running a batch on text in memory: the input and both outputs go through
// temporary files, as a shell redirection would give them.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/batch_engine.h"
#include "cli/solver_lines.h"

struct BatchRunOutput {
  BatchResult result;
  std::string out;
  std::string err;
};

// The solver's batch on the one engine, as lenscalc-cli --batch runs it.
inline BatchResult RunSolverBatch(const BatchStreams& streams, const Problem& defaults, int jobs) {
  return RunBatchLines(
      streams, [&] { return MakeSolverLines(defaults); }, jobs, kSolverBlockLines);
}

inline std::string ReadWholeFile(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, got);
  }
  return text;
}

inline BatchRunOutput RunBatchOnText(const std::string& input, const Problem& defaults = Problem{},
                                     int jobs = 1) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  BatchRunOutput run;
  if (in == nullptr || out == nullptr || err == nullptr) {
    run.result.failure = "no temporary file";
  } else {
    std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    std::rewind(in);
    run.result =
        RunSolverBatch(BatchStreams{fileno(in), fileno(out), fileno(err), {}}, defaults, jobs);
    run.out = ReadWholeFile(out);
    run.err = ReadWholeFile(err);
  }
  for (std::FILE* file : {in, out, err}) {
    if (file != nullptr) std::fclose(file);
  }
  return run;
}
