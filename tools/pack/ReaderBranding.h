#pragma once
// The author's icon and version information in the copy of a Windows reader
// that a book carries.
#include "tools/pack/IconFile.h"
#include "tools/pack/VersionResource.h"

#include <optional>
#include <string>

// Returns the reader program `stub` with its icons replaced by `icon` (when
// given) and its version information replaced by `version`, in a new resource
// section behind the old one, and its header checksum set. The rest of its
// resources (the manifest) stay. Throws PackError naming `stubPath` when the
// stub is no Windows program, has no resources or is signed.
std::string BrandReader(const std::string& stub, const std::string& stubPath,
                        const std::optional<ProgramIcon>& icon, const VersionText& version);

// Sets the header checksum of a PE program held in memory.
void SetPeChecksum(std::string& program);
