// Linked into every Windows program: the standard streams and every file the
// program opens are binary, so that what it reads and writes is byte for byte
// what it reads and writes on Linux (no CR added before each LF, none taken
// away, and Ctrl+Z is an ordinary byte).
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct BinaryStreams {
  BinaryStreams() noexcept {
    _fmode = _O_BINARY;
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
  }
};

const BinaryStreams binary_streams;

}  // namespace
