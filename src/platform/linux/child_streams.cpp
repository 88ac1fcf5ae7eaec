#include "platform/linux/child_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostavel {
namespace {

// A terminal, /dev/null or a log file: nobody waits for it to be closed.
bool can_share(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && (S_ISCHR(info.st_mode) || S_ISREG(info.st_mode));
}

}  // namespace

ChildStreams::ChildStreams()
    : null_(::open("/dev/null", O_RDWR | O_CLOEXEC)),
      output_(can_share(STDOUT_FILENO) ? -1 : null_),
      error_(can_share(STDERR_FILENO) ? -1 : null_) {}

ChildStreams::~ChildStreams() {
    if (null_ >= 0) ::close(null_);
}

}  // namespace ostavel
