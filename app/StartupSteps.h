#pragma once
// Start-up steps of the program's modules that run once the application
// object exists and before the main sequence.

// Relocation from read-only media and the self-rewrite hand-over of the
// archive module; it arrives with its own piece of work and is empty until
// then.
inline void RunRelocationStep() {}
