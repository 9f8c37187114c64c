/*
 * Keeps a process-wide list of named start-up moments. Each moment's milliseconds are counted from
 * the first mark.
 */
#include "StartupPhases.h"

#include <chrono>

namespace kalv
{
namespace
{

std::vector<StartupPhase>& phases()
{
    static std::vector<StartupPhase> list;
    return list;
}

} // namespace

void markStartupPhase(const char* name)
{
    // Initialised on the first call, so the first mark records close to zero.
    static const auto first = std::chrono::steady_clock::now();
    phases().push_back({name, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count()});
}

const std::vector<StartupPhase>& startupPhases()
{
    return phases();
}

} // namespace kalv
