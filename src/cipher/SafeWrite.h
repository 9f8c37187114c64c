#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kalv::cipher {

enum class WriteStatus { Written, TargetExists, Failed };

struct WriteOutcome {
    WriteStatus status = WriteStatus::Failed;
    std::string detail; // the system's reason when it failed
};

// Writes the parts, in order, to a temporary file in the target's folder, flushes it to the disk, checks
// its length and only then gives it the target's name. An existing target is never replaced; on any
// failure the temporary file is removed and nothing else has changed.
WriteOutcome writeNewFile(const std::string& target, const std::vector<std::span<const uint8_t>>& parts,
                          unsigned permissions = 0644);

} // namespace kalv::cipher
