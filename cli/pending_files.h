// Placeholder until the temporary-file registry lands.
#pragma once
inline void RemovePendingFiles() noexcept {}
