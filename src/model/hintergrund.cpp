#include "hintergrund.h"

#include <system_error>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// On Linux the nice value belongs to a thread and passes to the threads it starts.
void Nachrangig()
{
#if defined(__linux__)
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

THintergrund::~THintergrund() { Abwarten(); }

void THintergrund::Starte(std::function<void()> arbeit, std::function<void()> fertig)
{
  Abwarten();
  try {
    faden_ = Starter([arbeit, fertig] {
      Nachrangig();
      if (arbeit) arbeit();
      if (fertig) fertig();
    });
  } catch (const std::system_error&) {
    // Never the thread's own body here: it would lower this thread's priority for good.
    if (arbeit) arbeit();
    if (fertig) fertig();
  }
}

void THintergrund::Abwarten()
{
  if (faden_.joinable()) faden_.join();
}
