/*
 * Points file descriptor 2 at /dev/null for the object's lifetime and then restores the saved
 * duplicate; saved_ stays -1 when nothing was redirected.
 */
#include "engine/platform/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine::platform {

QuietStderr::QuietStderr(bool quiet) {
  if (!quiet) return;
  // Text already buffered must leave before the descriptor changes.
  std::fflush(stderr);
  const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nothing < 0) return;
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ >= 0) ::dup2(nothing, STDERR_FILENO);
  ::close(nothing);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace engine::platform
