#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

unsigned Kerne()
{
  // Asking the system reads a file each time: once is enough.
  static const unsigned n = std::max(1u, std::thread::hardware_concurrency());
  return n;
}

void ParallelFuer(size_t anzahl, const std::function<void(size_t)>& aufgabe)
{
  std::vector<std::exception_ptr> fehler(anzahl);
  std::atomic<size_t> naechste{0};
  auto arbeite = [&] {
    for (size_t i; (i = naechste.fetch_add(1)) < anzahl;) {
      try {
        aufgabe(i);
      } catch (...) {
        fehler[i] = std::current_exception();
      }
    }
  };
  const size_t helfer = std::min<size_t>(Kerne(), anzahl) - (anzahl > 0 ? 1 : 0);
  std::vector<std::thread> threads;
  threads.reserve(helfer);
  try {
    for (size_t t = 0; t < helfer; ++t) threads.emplace_back(arbeite);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones there (and this one) do all the work.
  }
  arbeite();
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& f : fehler)
    if (f) std::rethrow_exception(f);
}

void ParallelFuerSamples(size_t anzahl, int64_t samples, const std::function<void(size_t)>& aufgabe)
{
  // Starting a thread costs about what the statistics of some ten thousand samples cost.
  if (anzahl > 1 && samples * static_cast<int64_t>(anzahl) >= 200000)
    ParallelFuer(anzahl, aufgabe);
  else
    for (size_t i = 0; i < anzahl; ++i) aufgabe(i);
}
