/*
 * Implements the settings test helpers: whole-file reading and writing in binary mode, and a
 * scoped setting of the process's soft file-size limit that the destructor puts back.
 */
#include "hilfen.h"

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

std::string LeseDatei(const std::string& pfad)
{
  std::ifstream ein(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

void SchreibeDatei(const std::string& pfad, const std::string& inhalt)
{
  std::ofstream(pfad, std::ios::binary | std::ios::trunc) << inhalt;
}

TDateigrenzeFuerTest::TDateigrenzeFuerTest(unsigned long bytes)
{
  // SIGXFSZ is ignored so that a write past the limit fails with EFBIG instead of ending the
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit r{};
  getrlimit(RLIMIT_FSIZE, &r);
  alt_ = r.rlim_cur;
  r.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &r);
}

TDateigrenzeFuerTest::~TDateigrenzeFuerTest()
{
  rlimit r{};
  getrlimit(RLIMIT_FSIZE, &r);
  r.rlim_cur = alt_;
  setrlimit(RLIMIT_FSIZE, &r);
}
