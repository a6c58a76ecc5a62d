// While it lives, every write of this process into a file past its first `bytes` bytes fails, as
// on a full disk (the write reports EFBIG; the signal the kernel would send is ignored). Works
// when the tests run as root, where a read-only folder would not stop a write.
#pragma once
#include <sys/resource.h>

#include <csignal>

namespace fakes {

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes = 0) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace fakes
