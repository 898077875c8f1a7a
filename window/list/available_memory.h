// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// How many more bytes the program can take from the system now, as far as the system tells:
// the memory it has available (on Linux MemAvailable, on Windows the free physical memory),
// and no more than the program's own limits leave (on Linux its address space limit,
// RLIMIT_AS, less what it has taken of it; on Windows the free part of its address space). The
// largest size when the system tells nothing.
std::size_t availableMemory();
