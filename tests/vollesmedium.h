#pragma once
// A file system that takes only a few bytes more, for the time of a scope: writes beyond the
// limit fail as on a full disk (the signal of a too large file is ignored meanwhile).

#include <sys/resource.h>

#include <csignal>

struct TVollesMedium {
  rlimit vorher{};
  explicit TVollesMedium(rlim_t bytes)
  {
    getrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit eng = vorher;
    eng.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &eng);
  }
  ~TVollesMedium()
  {
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, SIG_DFL);
  }
  TVollesMedium(const TVollesMedium&) = delete;
  TVollesMedium& operator=(const TVollesMedium&) = delete;
};
