#pragma once
// Blocks of work done on worker threads and taken back in their order on the calling thread.
// The calling thread reads the blocks and takes over the results; at most `imFlug` blocks exist
// at a time, so the memory stays bounded whatever the size of the input.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Reads blocks with `lies` (nullptr: no more) and has `verarbeite` work on them on `helfer`
// threads; `uebernimm` takes each back in the order read (false: stop, the blocks still out are
// dropped). `lies` and `uebernimm` run on the calling thread only, which also works on the
// oldest block itself when no helper has started it. An exception of `verarbeite` comes back
// when its block would be taken over; every helper has ended when this returns or throws.
template <typename T>
void BlockLauf(unsigned helfer, size_t imFlug, const std::function<std::unique_ptr<T>()>& lies,
               const std::function<void(T&)>& verarbeite, const std::function<bool(T&)>& uebernimm)
{
  struct TAuftrag {
    std::unique_ptr<T> Block;
    std::exception_ptr Fehler;
    bool Fertig = false;
  };
  auto arbeite = [&verarbeite](TAuftrag& a) {
    try {
      verarbeite(*a.Block);
    } catch (...) {
      a.Fehler = std::current_exception();
    }
  };

  std::mutex mx;
  std::condition_variable arbeit, fertig;
  std::deque<TAuftrag*> offen;                   // read, not yet started, in order
  std::deque<std::unique_ptr<TAuftrag>> imLauf;  // read, not yet taken over, in order
  bool schluss = false;
  std::vector<std::thread> threads;
  // However this is left, the helpers end (finishing what they work on) before the blocks go.
  struct TEnde {
    std::mutex& mx;
    std::condition_variable& arbeit;
    bool& schluss;
    std::vector<std::thread>& threads;
    ~TEnde()
    {
      {
        std::lock_guard<std::mutex> l(mx);
        schluss = true;
      }
      arbeit.notify_all();
      for (std::thread& t : threads) t.join();
    }
  } ende{mx, arbeit, schluss, threads};

  try {
    for (unsigned i = 0; i < helfer; ++i)
      threads.emplace_back([&] {
        for (;;) {
          TAuftrag* a = nullptr;
          {
            std::unique_lock<std::mutex> l(mx);
            arbeit.wait(l, [&] { return schluss || !offen.empty(); });
            if (schluss) return;
            a = offen.front();
            offen.pop_front();
          }
          arbeite(*a);
          {
            std::lock_guard<std::mutex> l(mx);
            a->Fertig = true;
          }
          fertig.notify_all();
        }
      });
  } catch (const std::system_error&) {
    // No more threads to be had: the calling thread does the rest of the work.
  }

  bool alleGelesen = false;
  for (;;) {
    while (!alleGelesen && imLauf.size() < imFlug) {
      std::unique_ptr<T> b = lies();
      if (!b) {
        alleGelesen = true;
        break;
      }
      imLauf.push_back(std::make_unique<TAuftrag>());
      imLauf.back()->Block = std::move(b);
      {
        std::lock_guard<std::mutex> l(mx);
        offen.push_back(imLauf.back().get());
      }
      arbeit.notify_one();
    }
    if (imLauf.empty()) return;
    TAuftrag& a = *imLauf.front();
    bool selbst = false;
    {
      std::unique_lock<std::mutex> l(mx);
      if (!offen.empty() && offen.front() == &a) {
        offen.pop_front();
        selbst = true;
      } else {
        fertig.wait(l, [&] { return a.Fertig; });
      }
    }
    if (selbst) arbeite(a);
    if (a.Fehler) std::rethrow_exception(a.Fehler);
    if (!uebernimm(*a.Block)) return;
    imLauf.pop_front();
  }
}
