#pragma once
// Work on every core with the standard library's threads: independent tasks, such as one
// channel's statistics each.

#include <cstddef>
#include <cstdint>
#include <functional>

// Worker threads worth starting besides the calling thread's own work: one per core, at
// least 1 (the calling thread counts as one of them).
unsigned Kerne();

// Runs aufgabe(0) .. aufgabe(anzahl - 1), on up to Kerne() threads (the calling thread among
// them), and returns when all are done. The tasks must not share what they change. An
// exception of a task is passed on after all have ended; of several, the one of the lowest
// index.
void ParallelFuer(size_t anzahl, const std::function<void(size_t)>& aufgabe);

// ParallelFuer for tasks over `samples` samples each, such as one channel's statistics over a
// range: on the calling thread alone where starting threads would cost more than they save.
void ParallelFuerSamples(size_t anzahl, int64_t samples, const std::function<void(size_t)>& aufgabe);
