// Qt looks up the session's runtime directory ($XDG_RUNTIME_DIR) while the
// application starts. Where the session sets none (a container, a plain
// ssh login), Qt warns on every start and falls back to a private directory
// of its own in the temporary folder. ProvideRuntimeDirectory, called
// before the application is created, makes that same directory quietly:
// /tmp/runtime-USER, a directory of ours with mode 0700, created when
// missing. Anything else there (another owner, a link, wider permissions)
// is left alone, and Qt then says what it finds. A session's own setting
// is never touched. Does nothing outside POSIX systems.
#pragma once

void ProvideRuntimeDirectory() noexcept;
