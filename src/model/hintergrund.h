#pragma once
// One job at a time on a worker thread that yields to its owner's thread: the owner's pictures
// keep up while the job runs, and the job still has every core while the owner waits.

#include <functional>
#include <thread>

class THintergrund {
 public:
  THintergrund() = default;
  THintergrund(const THintergrund&) = delete;
  THintergrund& operator=(const THintergrund&) = delete;
  ~THintergrund();  // waits for a running job

  // Runs `arbeit`, then `fertig`, on a worker thread at a lower priority than the caller's; a
  // job still running is waited for first. With no thread to be had, both run here, at this
  // thread's own priority.
  void Starte(std::function<void()> arbeit, std::function<void()> fertig);
  // Waits until the job has ended; at once when none runs.
  void Abwarten();
  bool Laeuft() const { return faden_.joinable(); }

  // Starts the worker thread; tests give one that throws std::system_error as a system out of
  // threads does.
  std::function<std::thread(std::function<void()>)> Starter = [](std::function<void()> f) {
    return std::thread(std::move(f));
  };

 private:
  std::thread faden_;
};
