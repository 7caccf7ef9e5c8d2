#pragma once
// Small helpers shared by the settings tests.

#include <string>

// Reads a whole file; empty when it does not exist.
std::string LeseDatei(const std::string& pfad);
void SchreibeDatei(const std::string& pfad, const std::string& inhalt);

// While it lives, files may grow to at most `bytes` (writes beyond fail with EFBIG).
class TDateigrenzeFuerTest {
 public:
  explicit TDateigrenzeFuerTest(unsigned long bytes);
  ~TDateigrenzeFuerTest();

 private:
  unsigned long alt_;
};
