#pragma once

#include <string>
#include <vector>

// Moments of the start-up, kept for the start-up benchmark: each mark holds its name and the milliseconds
// since the first mark of the process.
namespace kalv
{

struct StartupPhase {
    std::string name;
    double ms = 0;
};

void markStartupPhase(const char* name);
const std::vector<StartupPhase>& startupPhases();

} // namespace kalv
